#include "app/ui/DateiAnbindung.h"

#include "app/Hauptsteuerung.h"
#include "app/ui/LoggerFensterVerwaltung.h"
#include "app/ui/MDI.h"
#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "files/LoggerDatei.h"
#include "files/LoggerDateiBefehle.h"
#include "logger/ui/frm_Logger.h"

#include <QFileInfo>

namespace {

// What the file commands need of one logger window.
class FensterSicht final : public DateiFensterSicht
{
public:
    FensterSicht(frm_Logger &f, LoggerFensterVerwaltung &v) : m_f(f), m_v(v) {}
    QString caption() const override { return m_f.caption(); }
    void setzeCaption(const QString &c) override { m_f.sitzung().setzeTitel(c); }
    bool anderesDateiFenster(const QString &pfad) const override
    {
        const int slot = m_v.fensterFuerDatei(pfad);
        return slot != 0 && slot != m_f.MyIndex();
    }

private:
    frm_Logger &m_f;
    LoggerFensterVerwaltung &m_v;
};

} // namespace

DateiAnbindung::DateiAnbindung(Kontext &ctx, MDI &mdi, LoggerFensterVerwaltung &loggerFenster,
                               Hauptsteuerung &steuerung)
    : m_ctx(ctx), m_mdi(mdi), m_loggerFenster(loggerFenster), m_steuerung(steuerung), m_dialog(&mdi),
      m_exportDialog(ctx, &mdi), m_oeffner(ctx, *this, m_dialog)
{
    mdi.befehle.dateiOeffnen = [this] { m_oeffner.DateiOeffnenDialog(); };
    mdi.befehle.zuletztOeffnen = [this](const QString &pfad) {
        m_oeffner.DateiOeffnen(pfad);
        if (m_ctx.einstellungen)
            m_ctx.einstellungen->RefreshRecentFileMenus();
    };
    // Toolbar button 2: the active logger window's Save.
    mdi.befehle.speichern = [this] {
        const int slot = m_steuerung.LoggerIsActiveForm;
        if (slot > 0 && m_loggerFenster.fenster(slot))
            speichern(slot, false);
    };
    loggerFenster.Speichern = [this](int slot, bool neuerName) { return speichern(slot, neuerName); };
    loggerFenster.Exportieren = [this](int slot) { exportieren(slot); };
}

QStringList DateiAnbindung::absolut(const QStringList &pfade)
{
    QStringList ergebnis;
    for (const QString &p : pfade)
        ergebnis << QFileInfo(p).absoluteFilePath();
    return ergebnis;
}

void DateiAnbindung::oeffnen(const QStringList &dateien)
{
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
    datei.gespeichert = [this, slot] { m_loggerFenster.setzeUngespeichert(slot, false); };
    LoggerDateiBefehle befehle(m_ctx, f->modell(), datei, sicht, m_dialog, &m_exportDialog);
    const bool ok = befehle.speichern(neuerName);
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
    befehle.mnu_DExport_Click();
}

bool DateiAnbindung::loggerFensterVorholen(const QString &pfad)
{
    const int slot = m_loggerFenster.fensterFuerDatei(pfad);
    if (slot == 0)
        return false;
    m_loggerFenster.fokussiere(slot);
    return true;
}

bool DateiAnbindung::funktionsFensterVorholen(const QString &pfad)
{
    return FunktionsFensterVorholen && FunktionsFensterVorholen(pfad);
}

void DateiAnbindung::loggerDateiFensterOeffnen(const QString &pfad)
{
    // The file is read into a session of the workspace; the window shows it
    // (FILE_ZeigeDaten: everything shown, the session counts as saved).
    const int slot = m_loggerFenster.arbeit().dateiOeffnen(pfad);
    if (slot < 1)
        return;
    if (frm_Logger *f = m_loggerFenster.zeigen(slot)) {
        m_loggerFenster.zeigeDaten(slot);
        f->CheckMenues();
    }
}

void DateiAnbindung::funktionsDateiFensterOeffnen(const QString &pfad)
{
    if (FunktionsDateiOeffnen)
        FunktionsDateiOeffnen(pfad);
}
