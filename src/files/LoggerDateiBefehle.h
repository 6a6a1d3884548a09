#pragma once
// The file commands of a logger window: Save, Save As and Export, with their
// dialogs and messages. The window hands in what only it knows (caption,
// tables, the other windows) through DateiFensterSicht.
#include "files/ExportArt.h"

#include <QList>
#include <QString>
#include <QStringList>

struct Kontext;
class DateiDialog;
class LoggerDatei;
class LoggerModell;

// What the file commands need of their window.
class DateiFensterSicht
{
public:
    virtual ~DateiFensterSicht() = default;
    virtual QString caption() const = 0;
    virtual void setzeCaption(const QString &caption) = 0;
    // Another open logger window that shows a data file has this path as caption.
    virtual bool anderesDateiFenster(const QString &pfad) const = 0;
    // The visible rows of the settings table and of the information table.
    virtual QList<QStringList> einstellungsTabelle() const { return {}; }
    virtual QList<QStringList> infoTabelle() const { return {}; }
};

// The export settings dialog (frm_ConfigExport), modal; true after OK.
class ExportDialogAnzeige
{
public:
    virtual ~ExportDialogAnzeige() = default;
    virtual bool zeigen(const QString &caption) = 0;
};

class LoggerDateiBefehle
{
public:
    LoggerDateiBefehle(Kontext &ctx, LoggerModell &modell, LoggerDatei &datei, DateiFensterSicht &fenster,
                       DateiDialog &dialog, ExportDialogAnzeige *exportDialog = nullptr);

    // Results of DateiSpeichernUnter besides 0 and the writer's error number.
    static constexpr int Abgebrochen = 2;

    void mnu_DSpeichern_Click();
    void mnu_DSpeichernUnter_Click();
    // Save (neuerName false) or Save As as the window's menus run them;
    // true when the file was written.
    bool speichern(bool neuerName);
    int DateiSpeichernUnter();
    // Save as the closing question asks for it: in place for a file window
    // of the current format, else with the dialog. 0 when saved.
    int SpeichernVorSchliessen();

    void mnu_DExport_Click();
    void DateiExportierenUnter();
    // Writes the export with the stored settings, as delimited text unless
    // another form is asked for; false after a failure, which is shown unless
    // Autoread runs and kept in LetzterExportFehler.
    bool DateiExport(const QString &dateiname, ExportArt art = ExportArt::Text);
    QString LetzterExportFehler;

    // A window opened from an older-format file (".lxf") is never saved in place.
    static bool istAltDatei(const QString &dateiname);

private:
    void aktivitaet();

    Kontext &m_ctx;
    LoggerModell &m;
    LoggerDatei &m_datei;
    DateiFensterSicht &m_fenster;
    DateiDialog &m_dialog;
    ExportDialogAnzeige *m_exportDialog;
};
