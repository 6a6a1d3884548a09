/*
 * Connects the shell's file commands to the file layer. The constructor fills the MDI's open,
 * recent-file and save callbacks, and the logger-window manager's Speichern and Exportieren hooks,
 * with lambdas into this object. Each Save or Export builds a short-lived LoggerDatei and
 * LoggerDateiBefehle over the slot's window model, with FensterSicht as the window's view, and
 * drops them when the call returns. m_oeffner is given this object as its DateiFensterFabrik,
 * whose overrides below bring an existing window forward or open a new one. Function windows go
 * through two std::function hooks that may be left empty.
 */
#include "app/ui/DateiAnbindung.h"

#include "app/Hauptsteuerung.h"
#include "app/ui/LoggerFensterVerwaltung.h"
#include "app/ui/MDI.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "files/LoggerDatei.h"
#include "files/LoggerDateiBefehle.h"
#include "logger/LoggerModell.h"
#include "logger/ui/frm_Logger.h"

#include <QFileInfo>

namespace {

// What the file commands need of one logger window.
class FensterSicht final : public DateiFensterSicht
{
public:
    FensterSicht(frm_Logger &f, LoggerFensterVerwaltung &v) : m_f(f), m_v(v) {}
    QString caption() const override { return m_f.caption(); }
    void setzeCaption(const QString &c) override { m_f.setWindowTitle(c); }
    bool anderesDateiFenster(const QString &pfad) const override
    {
        // fensterFuerDatei gives 0 when no window shows the path. So the result is true only when
        // some other window holds the file: with the path open in slot 3, window 3 gets false and
        // window 5 gets true.
        const int slot = m_v.fensterFuerDatei(pfad);
        return slot != 0 && slot != m_f.MyIndex();
    }

private:
    frm_Logger &m_f;
    LoggerFensterVerwaltung &m_v;
};

} // namespace

// m_dialog is declared before m_oeffner, so it is already built when m_oeffner is handed a
// reference to it.
DateiAnbindung::DateiAnbindung(Kontext &ctx, MDI &mdi, LoggerFensterVerwaltung &loggerFenster,
                               Hauptsteuerung &steuerung)
    : m_ctx(ctx), m_mdi(mdi), m_loggerFenster(loggerFenster), m_steuerung(steuerung), m_dialog(&mdi),
      m_exportDialog(ctx, &mdi), m_oeffner(ctx, *this, m_dialog)
{
    mdi.befehle.dateiOeffnen = [this] { m_oeffner.DateiOeffnenDialog(); };
    mdi.befehle.zuletztOeffnen = [this](const QString &pfad) {
        m_oeffner.DateiOeffnen(pfad);
        // The recent-file menus are rebuilt only when the settings object exists; the file is
        // opened either way.
        if (m_ctx.einstellungen)
            m_ctx.einstellungen->RefreshRecentFileMenus();
    };
    // Toolbar button 2: the active logger window's Save.
    mdi.befehle.speichern = [this] {
        // LoggerIsActiveForm is 0 while no logger window is active. Saving needs both a positive
        // slot and a window still in it, and it keeps the current name.
        const int slot = m_steuerung.LoggerIsActiveForm;
        if (slot > 0 && m_loggerFenster.fenster(slot))
            speichern(slot, false);
    };
    // The hook returns the save result, so a caller can tell when a save failed or was cancelled.
    loggerFenster.Speichern = [this](int slot, bool neuerName) { return speichern(slot, neuerName); };
    loggerFenster.Exportieren = [this](int slot) { exportieren(slot); };
}

QStringList DateiAnbindung::absolut(const QStringList &pfade)
{
    QStringList ergebnis;
    // Each path is resolved against the current folder, for example "a.dat" in /home/u becomes
    // /home/u/a.dat; an empty list gives an empty list.
    for (const QString &p : pfade)
        ergebnis << QFileInfo(p).absoluteFilePath();
    return ergebnis;
}

void DateiAnbindung::oeffnen(const QStringList &dateien)
{
    // Files open in list order, and a file that fails does not stop the ones after it.
    for (const QString &pfad : dateien)
        m_oeffner.DateiOeffnen(pfad);
}

bool DateiAnbindung::speichern(int slot, bool neuerName)
{
    frm_Logger *f = m_loggerFenster.fenster(slot);
    if (!f)
        return false;
    FensterSicht sicht(*f, m_loggerFenster);
    LoggerDatei datei(m_ctx, f->modell());
    // When the file layer reports a successful write, the slot's unsaved mark is cleared.
    datei.gespeichert = [this, slot] { m_loggerFenster.setzeUngespeichert(slot, false); };
    LoggerDateiBefehle befehle(m_ctx, f->modell(), datei, sicht, m_dialog, &m_exportDialog);
    const bool ok = befehle.speichern(neuerName);
    // Menus are re-evaluated only after a successful save.
    if (ok)
        f->CheckMenues();
    return ok;
}

void DateiAnbindung::exportieren(int slot)
{
    frm_Logger *f = m_loggerFenster.fenster(slot);
    if (!f)
        return;
    FensterSicht sicht(*f, m_loggerFenster);
    LoggerDatei datei(m_ctx, f->modell());
    LoggerDateiBefehle befehle(m_ctx, f->modell(), datei, sicht, m_dialog, &m_exportDialog);
    // Export uses the same objects as Save, but without the gespeichert callback.
    befehle.mnu_DExport_Click();
}

bool DateiAnbindung::loggerFensterVorholen(const QString &pfad)
{
    const int slot = m_loggerFenster.fensterFuerDatei(pfad);
    // Slot 0 means no logger window shows this file, so the opener goes on to open one.
    if (slot == 0)
        return false;
    m_loggerFenster.fokussiere(slot);
    return true;
}

bool DateiAnbindung::funktionsFensterVorholen(const QString &pfad)
{
    // Gives false when the hook is unset.
    return FunktionsFensterVorholen && FunktionsFensterVorholen(pfad);
}

void DateiAnbindung::loggerDateiFensterOeffnen(const QString &pfad)
{
    // The file is read before its window shows (reading lets events run): the
    // window opens with all the file holds, device tab included, or not at all.
    LoggerModell gelesen;
    gelesen.Filename = pfad;
    // If the load fails, no window is created at all.
    if (!LoggerDatei(m_ctx, gelesen).DateiLaden())
        return;
    const int slot = m_loggerFenster.NeuesLoggerFenster(pfad, LoggerModell::DateiAdresse, false, nullptr);
    // NeuesLoggerFenster returns a slot above 0 on success; anything else leaves no model to fill.
    LoggerModell *m = slot > 0 ? m_loggerFenster.modell(slot) : nullptr;
    if (!m)
        return;
    const int index = m->MyIndex;
    *m = std::move(gelesen);
    m->MyIndex = index;
    // FILE_ZeigeDaten: everything shown, the window counts as saved.
    m_loggerFenster.setzeUngespeichert(slot, false);
    m_loggerFenster.zeigeDaten(slot);
    if (frm_Logger *f = m_loggerFenster.fenster(slot))
        f->CheckMenues();
}

void DateiAnbindung::funktionsDateiFensterOeffnen(const QString &pfad)
{
    // Does nothing when no function-window hook is set.
    if (FunktionsDateiOeffnen)
        FunktionsDateiOeffnen(pfad);
}
