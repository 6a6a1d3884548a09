/*
 * Adapts the program's logger sessions to the runner's AutoreadSitzung interface. oeffnen opens a
 * logger silently in a workspace slot, with the job's report sink, and wraps that slot in an
 * AutoreadLogger. The wrapper owns the slot: its destructor closes it, so the returned pointer's
 * lifetime is the session's. Reading goes through an AusleseAblauf for a fixed range. speichern
 * remembers the data file, and drucken hands that file to the pipeline's printer hook.
 */
#include "autoread/AutoreadLoggerPipeline.h"

#include "ablauf/AusleseAblauf.h"
#include "ablauf/LeseBereich.h"
#include "autoread/AutoreadTexte.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "bus/BusVerbindung.h"
#include "files/DateiExport.h"
#include "files/DateiFehler.h"
#include "files/ExportFormat.h"
#include "logger/BerichtSenke.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSitzung.h"
#include "logger/LoggerSpeicherLesen.h"

#include <algorithm>

namespace {

// One logger of a job: a silent session of the pipeline's workspace, closed
// again when the job is done with it.
class AutoreadLogger final : public AutoreadSitzung
{
public:
    // The session and model references are bound once, from a slot that must be open; oeffnen only
    // builds this object for slots of 1 or more.
    AutoreadLogger(Kontext &ctx, Arbeitsbereich &arbeit, int slot, BerichtSenke &bericht,
                   const AutoreadLoggerPipeline::Drucker &drucker)
        : m_ctx(ctx), m_arbeit(arbeit), m_slot(slot), m_s(*arbeit.logger(slot)), m(m_s.modell()), m_ablauf(ctx),
          m_drucker(drucker)
    {
        m_ablauf.bericht = &bericht;
    }
    ~AutoreadLogger() override { m_arbeit.loggerSchliessen(m_slot); }

    // True either for plain records or for recordings of a multi-recording logger.
    bool hatAufzeichnungen() const override { return m.P_Datensaetze > 0 || m.Info_LMA_Anzahl > 0; }
    Datum loggerStart() const override { return m.P_LoggerStart(); }
    Datum loggerStopp() const override { return m.P_LoggerStopp(); }
    double zyklusSekunden() const override { return m.P_Zykluszeit; }

    bool leseStartBerechnen(Datum &start, Datum &ersterDatensatz) override
    {
        // The start is passed through the model's field. After the call, `start` holds the snapped
        // value and `ersterDatensatz` the model's StartZeit, even when the calculation fails.
        m.LLS_ReadStartTime = start;
        const bool ok = m_s.leser().LLS_CalcReadStartTime();
        start = m.LLS_ReadStartTime;
        ersterDatensatz = m.StartZeit;
        return ok;
    }

    void lesen(Datum von, Datum bis) override
    {
        const LeseBereich bereich = LeseBereich::zwischen(von, bis);
        // The remaining time shown counts the values of this logger.
        if (BusVerbindung *v = m_ctx.verbindung) {
            // The remaining-values count is capped by the logger's capacity: with 50000 values in
            // range, 10000 records at most and 3 series, it is 30000. It is then clamped to
            // 0..INT32_MAX for the 32-bit field.
            qint64 n = bereich.werte(m_s);
            if (m.LoggerMaxDatensaetze > 0)
                n = std::min<qint64>(n, qint64(m.LoggerMaxDatensaetze) * m.P_Serien());
            v->RestWerte = int32_t(std::clamp<qint64>(n, 0, INT32_MAX));
        }
        // A read-out runs: the menus and the main window's close wait for it,
        // as they do for the read-out dialog's.
        struct Auslesen
        {
            // Sets the read-out flag for the duration of the read and restores its earlier value
            // when the scope is left in any way, including by an exception.
            bool &flag;
            bool vorher;
            explicit Auslesen(bool &f) : flag(f), vorher(f) { flag = true; }
            ~Auslesen() { flag = vorher; }
        } auslesen(m_ctx.flags.AuslesenAktiv);
        m_ablauf.bereich = bereich;
        m_ablauf.lesen(m_s);
    }

    // The unsaved flag alone does not count; the session must also hold data records.
    bool ungespeichert() const override { return m_s.ungespeichert() && m.daten.P_Daten_Datensaetze() > 0; }
    void ungespeichertLoeschen() override { m_s.setzeUngespeichert(false); }
    Datum letzterWert() const override { return m.daten.DatenStopp(); }
    bool lesefehler() const override { return !m_ablauf.vollstaendig(); }
    int16_t fehlercode() const override { return m_s.leser().AutoreadFehlercode; }

    // On success the unsaved mark is cleared and the path is kept for drucken. On failure the
    // writer fills `grund` and the mark stays.
    bool speichern(const QString &pfad, QString &grund) override
    {
        if (!AusleseAblauf::datenDateiSchreiber()(m_ctx, m, pfad, grund))
            return false;
        m_s.setzeUngespeichert(false);
        m_datei = pfad;
        return true;
    }

    bool exportieren(const QString &pfad, QString &grund) override
    {
        // The stored export settings, as the export dialog left them.
        ExportFormat format;
        // The export settings are read again for every export; without settings the default
        // ExportFormat is used.
        if (Einstellungen *e = m_ctx.einstellungen) {
            e->ReadExportSettings();
            e->ExportDecimalCharSetzen();
            format = ExportFormat::aus(*e);
        }
        const DateiFehler f = ExportSchreiben(m_ctx, pfad, LoggerExportQuelle(m_ctx, m, m_s.titel()), format);
        if (!f.ok()) {
            grund = FehlerText(m_ctx, f);
            return false;
        }
        return true;
    }

    bool drucken(QString &grund) override
    {
        // With no printer hook the reason is text NichtGedruckt. m_datei stays empty when
        // speichern has not succeeded on this session.
        if (!m_drucker) {
            grund = m_ctx.Text(text::NichtGedruckt);
            return false;
        }
        return m_drucker(m, m_s.titel(), m_datei, grund);
    }

private:
    Kontext &m_ctx;
    Arbeitsbereich &m_arbeit;
    int m_slot;
    LoggerSitzung &m_s;
    LoggerModell &m;
    AusleseAblauf m_ablauf;
    // A reference to the pipeline's hook, so the pipeline must outlive every session it opened.
    const AutoreadLoggerPipeline::Drucker &m_drucker;
    QString m_datei;   // the data file written for this run
};

} // namespace

std::unique_ptr<AutoreadSitzung> AutoreadLoggerPipeline::oeffnen(const QString &caption, int16_t adresse,
                                                                 BerichtSenke &bericht)
{
    // A slot below 1 means the logger could not be opened, and the runner gets null.
    const int slot = m_arbeit.loggerOeffnen(caption, adresse, true, &bericht);
    if (slot < 1)
        return nullptr;
    return std::make_unique<AutoreadLogger>(m_ctx, m_arbeit, slot, bericht, drucker);
}
