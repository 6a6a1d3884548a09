#include "autoread/AutoreadLoggerPipeline.h"

#include "autoread/AutoreadTexte.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "bus/BusVerbindung.h"
#include "files/DateiExport.h"
#include "files/DateiFehler.h"
#include "files/DatenDatei.h"
#include "files/ExportFormat.h"
#include "files/LoggerDatei.h"
#include "logger/BerichtSenke.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSpeicherLesen.h"
#include "logger/LoggerSteuerung.h"
#include "texts/Ansi.h"

#include <algorithm>

namespace {

class LoggerSitzung final : public AutoreadSitzung
{
public:
    LoggerSitzung(Kontext &ctx, const QString &caption, BerichtSenke &bericht,
                  const AutoreadLoggerPipeline::Drucker &drucker)
        : m_ctx(ctx), m_caption(caption), st(ctx, m, true, &bericht), leser(ctx, m), m_drucker(drucker)
    {
        leser.Caption = caption;
        leser.Still = true;
        leser.Bericht = [&bericht](const QString &titel, const QString &text) { bericht.melde(titel, text); };
        leser.SetzeUngespeichert = [this](bool u) { m_ungespeichert = u; };
    }

    bool laden(int16_t adresse)
    {
        st.setzeAdresse(adresse);
        return st.Laden();
    }

    bool hatAufzeichnungen() const override { return m.P_Datensaetze > 0 || m.Info_LMA_Anzahl > 0; }
    Datum loggerStart() const override { return m.P_LoggerStart(); }
    Datum loggerStopp() const override { return m.P_LoggerStopp(); }
    double zyklusSekunden() const override { return m.P_Zykluszeit; }

    bool leseStartBerechnen(Datum &start, Datum &ersterDatensatz) override
    {
        m.LLS_ReadStartTime = start;
        const bool ok = leser.LLS_CalcReadStartTime();
        start = m.LLS_ReadStartTime;
        ersterDatensatz = m.StartZeit;
        return ok;
    }

    void lesen(Datum von, Datum bis) override
    {
        if (m.Info_LoggerMehrfach && m.Info_LMA_Anzahl > 0 && leser.LLS_SetzeFileZeiger() < 0)
            return;
        // The remaining time shown counts the values of this logger.
        if (BusVerbindung *v = m_ctx.verbindung) {
            qint64 n = leser.LLS_CalcNrOfValuesWanted(von, bis);
            if (m.LoggerMaxDatensaetze > 0)
                n = std::min<qint64>(n, m.LoggerMaxDatensaetze);
            v->RestWerte = int32_t(std::clamp<qint64>(n * m.P_Serien(), 0, INT32_MAX));
        }
        // A read-out runs: the menus and the main window's close wait for it,
        // as they do for the read-out dialog's.
        struct Auslesen
        {
            bool &flag;
            bool vorher;
            explicit Auslesen(bool &f) : flag(f), vorher(f) { flag = true; }
            ~Auslesen() { flag = vorher; }
        } auslesen(m_ctx.flags.AuslesenAktiv);
        leser.LLS_LeseLoggerspeicher(von, bis);
    }

    bool ungespeichert() const override { return m_ungespeichert && m.daten.P_Daten_Datensaetze() > 0; }
    void ungespeichertLoeschen() override { m_ungespeichert = false; }
    Datum letzterWert() const override { return m.daten.DatenStopp(); }
    bool lesefehler() const override { return leser.AutoreadLesefehler; }
    int16_t fehlercode() const override { return leser.AutoreadFehlercode; }

    bool speichern(const QString &pfad, QString &grund) override
    {
        const DateiFehler f = datendatei::Schreiben(pfad, LoggerDatei::Beschreibung(m), m.daten,
                                                    ansi::fuerSprache(m_ctx.Sprachbasis));
        if (!f.ok()) {
            grund = FehlerText(m_ctx, f);
            return false;
        }
        m_ungespeichert = false;
        return true;
    }

    bool exportieren(const QString &pfad, QString &grund) override
    {
        // The stored export settings, as the export dialog left them.
        ExportFormat format;
        if (Einstellungen *e = m_ctx.einstellungen) {
            e->ReadExportSettings();
            e->ExportDecimalCharSetzen();
            format = ExportFormat::aus(*e);
        }
        const DateiFehler f = ExportSchreiben(m_ctx, pfad, LoggerExportQuelle(m_ctx, m, m_caption), format);
        if (!f.ok()) {
            grund = FehlerText(m_ctx, f);
            return false;
        }
        return true;
    }

    bool drucken(QString &grund) override
    {
        if (!m_drucker) {
            grund = m_ctx.Text(text::NichtGedruckt);
            return false;
        }
        return m_drucker(m, m_caption, grund);
    }

private:
    Kontext &m_ctx;
    QString m_caption;
    LoggerModell m;
    LoggerSteuerung st;
    LoggerSpeicherLesen leser;
    const AutoreadLoggerPipeline::Drucker &m_drucker;
    bool m_ungespeichert = false;
};

} // namespace

std::unique_ptr<AutoreadSitzung> AutoreadLoggerPipeline::oeffnen(const QString &caption, int16_t adresse,
                                                                 BerichtSenke &bericht)
{
    auto s = std::make_unique<LoggerSitzung>(m_ctx, caption, bericht, drucker);
    if (!s->laden(adresse))
        return nullptr;
    return s;
}
