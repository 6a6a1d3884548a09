/*
 * Runs the read-out dialog over the open live logger sessions, either for all of them (lesen) or
 * for one recording of one slot (lesenEinzeln). zeigen collects those sessions and keeps shared
 * pointers to them until it returns. It fills a LoggerLesen core with the sessions and with
 * callbacks for save-as and toolbar switching, then runs frm_LoggerLesen. Afterwards it unloads
 * the core, re-enables the toolbars if a read-out was left flagged, re-checks the menus and
 * records the activity time. m_dialog is set only while the dialog runs, which blocks a second
 * call and lets entladen close it.
 */
#include "app/ui/LoggerLesenAufruf.h"

#include "app/FensterListen.h"
#include "app/Hauptsteuerung.h"
#include "app/ui/LoggerFensterVerwaltung.h"
#include "base/Kontext.h"
#include "base/Uhr.h"
#include "arbeitsbereich/Arbeitsbereich.h"
#include "dialogs/LoggerLesen.h"
#include "dialogs/ui/frm_LoggerLesen.h"
#include "logger/DatenEmpfaenger.h"
#include "logger/LoggerSitzung.h"
#include "logger/LoggerSpeicherLesen.h"
#include "logger/LoggerSteuerung.h"
#include "logger/ui/frm_Logger.h"

#include <QToolBar>

LoggerLesenAufruf::LoggerLesenAufruf(Kontext &ctx, FensterListen &listen, LoggerFensterVerwaltung &fenster,
                                     Hauptsteuerung &steuerung, DatenEmpfaenger &verteiler, QWidget *eltern)
    : m_ctx(ctx), m_listen(listen), m_fenster(fenster), m_steuerung(steuerung), m_verteiler(verteiler),
      m_eltern(eltern)
{
}

LoggerLesenAufruf::~LoggerLesenAufruf() = default;

std::vector<std::shared_ptr<LoggerSitzung>> LoggerLesenAufruf::liveSitzungen()
{
    std::vector<std::shared_ptr<LoggerSitzung>> v;
    // Slots run from 1 to loggerObergrenze inclusive.
    for (int i = 1; i <= m_listen.loggerObergrenze(); ++i) {
        if (!m_listen.loggerOffen(i))
            continue;
        std::shared_ptr<LoggerSitzung> s = m_listen.arbeit().geteilterLogger(i);
        if (!s || !s->live())
            continue;
        // The read-out hands new data on to the diagram and function windows.
        s->Empfaenger = [this] { return QList<DatenEmpfaenger *>{&m_verteiler}; };
        // A multi-recording logger whose recordings were never listed reads its
        // newest recording, not its oldest, unless one is chosen.
        LoggerModell &m = s->modell();
        // A logger reporting 5 recordings gets index 4.
        if (m.Info_LoggerMehrfach && m.aufzeichnungen.isEmpty() && m.Info_LMA_Anzahl > 0)
            m.Info_LMA_AufzeichnungsIndex = qint16(m.Info_LMA_Anzahl - 1);
        v.push_back(std::move(s));
    }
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
    // Held while the dialog reads: a window may go meanwhile.
    const auto sitzungen = liveSitzungen();
    LoggerLesen kern(m_ctx);
    kern.SingleFile = einzeln;
    kern.SF_LoggerIndex = slot;
    kern.SF_FileIndex = aufzeichnung;
    for (const auto &s : sitzungen)
        kern.sitzungen.append(s.get());
    // A save requested from the dialog always asks for a new name, through the window manager and
    // for that session's slot.
    kern.speichernUnter = [this](LoggerSitzung &s) { return m_fenster.speichern(s.slot(), true); };
    kern.werkzeugleiste = [this](bool an) { werkzeugleiste(an); };
    {
        frm_LoggerLesen dialog(m_ctx, kern, m_eltern);
        // m_dialog is cleared before the dialog leaves this block, so entladen never sees a
        // destroyed dialog.
        m_dialog = &dialog;
        dialog.Ausfuehren();
        m_dialog = nullptr;
    }
    // However the dialog went, it is unloaded now.
    kern.Entladen();
    // A read-out flag still set at this point is cleared, and the toolbars are enabled again.
    if (m_ctx.flags.AuslesenAktiv) {
        m_ctx.flags.AuslesenAktiv = false;
        werkzeugleiste(true);
    }
    m_steuerung.PruefeMenues();
    if (m_ctx.uhr)
        m_ctx.LetzteAktivitaet = m_ctx.uhr->jetzt();
}

void LoggerLesenAufruf::werkzeugleiste(bool an)
{
    // Without a parent window there are no toolbars to switch.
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
    // Closes the dialog only while no read-out is running; during a read-out the call does
    // nothing.
    if (m_dialog && !m_ctx.flags.AuslesenAktiv)
        m_dialog->close();   // as Cancel
}
