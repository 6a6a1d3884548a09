#include "app/ui/AufzeichnungsDialoge.h"

#include "app/FensterListen.h"
#include "app/ui/LoggerFensterVerwaltung.h"
#include "base/Kontext.h"
#include "dialogs/SteuerFenster.h"
#include "dialogs/ui/frm_LoggerLoeschen.h"
#include "dialogs/ui/frm_LoggerStarten.h"
#include "dialogs/ui/frm_LoggerStoppen.h"
#include "logger/LoggerSteuerung.h"
#include "logger/ui/frm_Logger.h"

#include <QDialog>
#include <QPointer>

// A logger window of the list as the dialogs see it.
class AufzeichnungsDialoge::Fenster final : public SteuerFenster
{
public:
    Fenster(LoggerFensterVerwaltung &v, int slot, frm_Logger *f) : m_v(v), m_slot(slot), m_f(f) {}

    int slot() const { return m_slot; }
    LoggerModell &modell() override { return m_f->modell(); }
    LoggerSteuerung &steuerung() override { return m_f->steuerung(); }
    QString caption() const override { return m_f->caption(); }
    bool ungespeichert() const override { return m_v.ungespeichert(m_slot); }
    int DateiSpeichernUnter() override { return m_v.speichern(m_slot, true) ? 0 : 2; }
    void CheckMenues() override { m_f->CheckMenues(); }
    bool Register_EinstellungenLesen() override
    {
        // The window's settings register reads again through its command sequences' hook.
        if (const auto &lesen = m_f->steuerung().EinstellungenNeuLesen)
            lesen();
        return true;
    }

private:
    LoggerFensterVerwaltung &m_v;
    int m_slot;
    QPointer<frm_Logger> m_f;
};

AufzeichnungsDialoge::AufzeichnungsDialoge(Kontext &ctx, FensterListen &listen, LoggerFensterVerwaltung &fenster,
                                           QWidget *eltern)
    : m_ctx(ctx), m_listen(listen), m_fenster(fenster), m_eltern(eltern)
{
}

AufzeichnungsDialoge::~AufzeichnungsDialoge() = default;

std::vector<std::unique_ptr<AufzeichnungsDialoge::Fenster>> AufzeichnungsDialoge::offene() const
{
    std::vector<std::unique_ptr<Fenster>> v;
    for (int i = 1; i <= m_listen.loggerObergrenze(); ++i)
        if (m_listen.loggerOffen(i))
            if (frm_Logger *f = m_fenster.fenster(i))
                v.push_back(std::make_unique<Fenster>(m_fenster, i, f));
    return v;
}

// The live polling pauses while a dialog works on the windows, so that none
// of them closes under it (a logger that stops answering is closed by the poll).
class AufzeichnungsDialoge::Pause
{
public:
    Pause(AufzeichnungsDialoge &d, QDialog &dialog) : m_d(d), m_vorher(d.m_ctx.flags.LeseDialogAktiv)
    {
        m_d.m_ctx.flags.LeseDialogAktiv = true;
        m_d.m_offen = &dialog;
    }
    ~Pause()
    {
        m_d.m_ctx.flags.LeseDialogAktiv = m_vorher;
        m_d.m_offen = nullptr;
    }

private:
    AufzeichnungsDialoge &m_d;
    bool m_vorher;
};

void AufzeichnungsDialoge::entladen()
{
    if (m_offen)
        m_offen->reject();
}

void AufzeichnungsDialoge::starten()
{
    const auto fenster = offene();
    LoggerStarten kern(m_ctx);
    for (const auto &f : fenster)
        kern.fenster.append({f->slot(), f.get()});
    frm_LoggerStarten dialog(m_ctx, kern, m_eltern);
    const Pause pause(*this, dialog);
    dialog.Ausfuehren();
}

void AufzeichnungsDialoge::stoppen()
{
    const auto fenster = offene();
    LoggerStoppen kern(m_ctx);
    for (const auto &f : fenster)
        kern.fenster.append({f->slot(), f.get()});
    frm_LoggerStoppen dialog(m_ctx, kern, m_eltern);
    m_offen = &dialog;
    dialog.Ausfuehren();
    m_offen = nullptr;
}

void AufzeichnungsDialoge::loeschen()
{
    const auto fenster = offene();
    LoggerLoeschen kern(m_ctx);
    for (const auto &f : fenster)
        kern.fenster.append({f->slot(), f.get()});
    frm_LoggerLoeschen dialog(m_ctx, kern, m_eltern);
    const Pause pause(*this, dialog);
    dialog.Ausfuehren();
}
