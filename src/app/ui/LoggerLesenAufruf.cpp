#include "app/ui/LoggerLesenAufruf.h"

#include "app/FensterListen.h"
#include "app/Hauptsteuerung.h"
#include "app/ui/LoggerFensterVerwaltung.h"
#include "base/Kontext.h"
#include "dialogs/LeseFenster.h"
#include "dialogs/LoggerLesen.h"
#include "dialogs/ui/frm_LoggerLesen.h"
#include "logger/DatenEmpfaenger.h"
#include "logger/LoggerSpeicherLesen.h"
#include "logger/LoggerSteuerung.h"
#include "logger/ui/frm_Logger.h"

#include <QToolBar>

// A live logger window as the read-out dialog sees it, with the window's
// read-out.
class LoggerLesenAufruf::Fenster final : public LeseFenster
{
public:
    Fenster(Kontext &ctx, LoggerFensterVerwaltung &v, DatenEmpfaenger &verteiler, int slot, frm_Logger *f)
        : m_v(v), m_slot(slot), m_f(f), m_lesen(ctx, f->modell())
    {
        m_lesen.Caption = f->caption();
        m_lesen.Still = f->autoread();
        m_lesen.EinstellungenLesen = [this] {
            if (m_f)
                m_f->EinstellungenUndInfoLesen();
        };
        m_lesen.DatenVerbergen = [this] {
            if (m_f)
                m_f->datenVerbergen();
        };
        m_lesen.DatenZeigen = [this] {
            m_v.datenGelesen(m_slot);
            m_v.fokussiere(m_slot);   // the window just read comes to the front
        };
        m_lesen.SetzeUngespeichert = [this](bool ja) {
            m_v.setzeUngespeichert(m_slot, ja);
            if (!m_f)
                return;
            // Data gone (a failed read-out): the window shows that it holds none.
            if (m_f->modell().daten.leer())
                m_f->ZeigeTabelle();
            else
                m_f->CheckMenues();
        };
        m_lesen.Empfaenger = [&verteiler] { return QList<DatenEmpfaenger *>{&verteiler}; };
        // A multi-recording logger whose recordings were never listed reads its
        // newest recording, not its oldest, unless one is chosen.
        LoggerModell &m = f->modell();
        if (m.Info_LoggerMehrfach && m.aufzeichnungen.isEmpty() && m.Info_LMA_Anzahl > 0)
            m.Info_LMA_AufzeichnungsIndex = qint16(m.Info_LMA_Anzahl - 1);
    }

    int slot() const { return m_slot; }
    LoggerModell &modell() override { return m_f->modell(); }
    LoggerSpeicherLesen &leser() override { return m_lesen; }
    QString caption() const override { return m_f->caption(); }
    bool ungespeichert() const override { return m_v.ungespeichert(m_slot); }
    void AufzeichnungenDarstellen() override { m_f->steuerung().AufzeichnungenDarstellen(); }
    int DateiSpeichernUnter() override { return m_v.speichern(m_slot, true) ? 0 : 2; }

private:
    LoggerFensterVerwaltung &m_v;
    int m_slot;
    QPointer<frm_Logger> m_f;
    LoggerSpeicherLesen m_lesen;
};

LoggerLesenAufruf::LoggerLesenAufruf(Kontext &ctx, FensterListen &listen, LoggerFensterVerwaltung &fenster,
                                     Hauptsteuerung &steuerung, DatenEmpfaenger &verteiler, QWidget *eltern)
    : m_ctx(ctx), m_listen(listen), m_fenster(fenster), m_steuerung(steuerung), m_verteiler(verteiler),
      m_eltern(eltern)
{
}

LoggerLesenAufruf::~LoggerLesenAufruf() = default;

std::vector<std::unique_ptr<LoggerLesenAufruf::Fenster>> LoggerLesenAufruf::liveFenster()
{
    std::vector<std::unique_ptr<Fenster>> v;
    for (int i = 1; i <= m_listen.loggerObergrenze(); ++i)
        if (m_listen.loggerOffen(i))
            if (frm_Logger *f = m_fenster.fenster(i); f && !f->modell().P_DatenDatei())
                v.push_back(std::make_unique<Fenster>(m_ctx, m_fenster, m_verteiler, i, f));
    return v;
}

void LoggerLesenAufruf::lesen()
{
    zeigen(false, 0, 0);
}

void LoggerLesenAufruf::lesenEinzeln(int slot, int aufzeichnung)
{
    zeigen(true, slot, aufzeichnung);
    m_steuerung.PruefeAnschluss();
}

void LoggerLesenAufruf::zeigen(bool einzeln, int slot, int aufzeichnung)
{
    if (m_dialog)
        return;   // one at a time
    const auto fenster = liveFenster();
    LoggerLesen kern(m_ctx);
    kern.SingleFile = einzeln;
    kern.SF_LoggerIndex = slot;
    kern.SF_FileIndex = aufzeichnung;
    for (const auto &f : fenster)
        kern.fenster.append({f->slot(), f.get()});
    kern.werkzeugleiste = [this](bool an) { werkzeugleiste(an); };
    {
        frm_LoggerLesen dialog(m_ctx, kern, m_eltern);
        m_dialog = &dialog;
        dialog.Ausfuehren();
        m_dialog = nullptr;
    }
    // However the dialog went, it is unloaded now.
    kern.Entladen();
    if (m_ctx.flags.AuslesenAktiv) {
        m_ctx.flags.AuslesenAktiv = false;
        werkzeugleiste(true);
    }
    m_steuerung.PruefeMenues();
}

void LoggerLesenAufruf::werkzeugleiste(bool an)
{
    if (!m_eltern)
        return;
    for (QToolBar *t : m_eltern->findChildren<QToolBar *>())
        t->setEnabled(an);
}

frm_LoggerLesen *LoggerLesenAufruf::dialog() const
{
    return m_dialog;
}

void LoggerLesenAufruf::entladen()
{
    if (m_dialog && !m_ctx.flags.AuslesenAktiv)
        m_dialog->close();   // as Cancel
}
