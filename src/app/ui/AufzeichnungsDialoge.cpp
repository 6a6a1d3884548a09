/*
 * Runs the Start, Stop and Clear logger dialogs over the sessions of the open logger windows. Each
 * command collects shared references to those sessions, hands plain pointers to the dialog's core
 * object and runs the dialog. While Start or Clear runs, Pause raises LeseDialogAktiv and records
 * the dialog in m_offen, then restores both when it ends. Stop records only m_offen. entladen
 * rejects whichever dialog is recorded.
 */
#include "app/ui/AufzeichnungsDialoge.h"

#include "app/FensterListen.h"
#include "app/ui/LoggerFensterVerwaltung.h"
#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Kontext.h"
#include "dialogs/ui/frm_LoggerLoeschen.h"
#include "dialogs/ui/frm_LoggerStarten.h"
#include "dialogs/ui/frm_LoggerStoppen.h"
#include "logger/LoggerSitzung.h"

#include <QDialog>
#include <QPointer>

AufzeichnungsDialoge::AufzeichnungsDialoge(Kontext &ctx, FensterListen &listen, LoggerFensterVerwaltung &fenster,
                                           QWidget *eltern)
    : m_ctx(ctx), m_listen(listen), m_fenster(fenster), m_eltern(eltern)
{
}

AufzeichnungsDialoge::~AufzeichnungsDialoge() = default;

std::vector<std::shared_ptr<LoggerSitzung>> AufzeichnungsDialoge::offene() const
{
    std::vector<std::shared_ptr<LoggerSitzung>> v;
    // Slots run from 1 up to loggerObergrenze inclusive; an open slot whose shared session is null
    // is skipped.
    for (int i = 1; i <= m_listen.loggerObergrenze(); ++i)
        if (m_listen.loggerOffen(i))
            if (std::shared_ptr<LoggerSitzung> s = m_listen.arbeit().geteilterLogger(i))
                v.push_back(std::move(s));
    return v;
}

QVector<LoggerSitzung *> AufzeichnungsDialoge::zeiger(const std::vector<std::shared_ptr<LoggerSitzung>> &v)
{
    QVector<LoggerSitzung *> z;
    // The pointers stay valid only while the vector of shared pointers they came from lives.
    for (const auto &s : v)
        z.append(s.get());
    return z;
}

void AufzeichnungsDialoge::speichernUnter(LoggerSitzung &s)
{
    m_fenster.speichern(s.slot(), true);
}

// The live polling pauses while a dialog works on the windows, so that none
// of them closes under it (a logger that stops answering is closed by the poll).
class AufzeichnungsDialoge::Pause
{
public:
    // The previous flag value is saved, so a nested pause restores it instead of clearing it.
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
    // QPointer is null once the dialog is destroyed, so the call does nothing when no dialog is
    // open.
    if (m_offen)
        m_offen->reject();
}

void AufzeichnungsDialoge::starten()
{
    // Declared before the dialog, so the sessions outlive it.
    const auto sitzungen = offene();
    LoggerStarten kern(m_ctx);
    kern.sitzungen = zeiger(sitzungen);
    kern.speichernUnter = [this](LoggerSitzung &s) { speichernUnter(s); };
    frm_LoggerStarten dialog(m_ctx, kern, m_eltern);
    // Made after the dialog, so it is destroyed first: the flag and m_offen are reset before the
    // dialog itself goes.
    const Pause pause(*this, dialog);
    dialog.Ausfuehren();
}

void AufzeichnungsDialoge::stoppen()
{
    const auto sitzungen = offene();
    LoggerStoppen kern(m_ctx);
    kern.sitzungen = zeiger(sitzungen);
    kern.speichernUnter = [this](LoggerSitzung &s) { speichernUnter(s); };
    frm_LoggerStoppen dialog(m_ctx, kern, m_eltern);
    m_offen = &dialog;
    dialog.Ausfuehren();
    m_offen = nullptr;
}

void AufzeichnungsDialoge::loeschen()
{
    const auto sitzungen = offene();
    LoggerLoeschen kern(m_ctx);
    kern.sitzungen = zeiger(sitzungen);
    frm_LoggerLoeschen dialog(m_ctx, kern, m_eltern);
    const Pause pause(*this, dialog);
    dialog.Ausfuehren();
}
