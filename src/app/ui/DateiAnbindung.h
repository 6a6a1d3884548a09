#pragma once
// The data-file commands wired into the shell: File / Open with its dialog,
// the recent files, a data file named on the command line or handed over by
// a second start, and the Save, Save As and Export commands of the logger
// windows (the main toolbar's Save included).
#include "files/DateiOeffnen.h"
#include "files/ui/QtDateiDialog.h"
#include "files/ui/frm_ConfigExport.h"

#include <QStringList>

#include <functional>

struct Kontext;
class Hauptsteuerung;
class LoggerFensterVerwaltung;
class MDI;

class DateiAnbindung final : public DateiFensterFabrik
{
public:
    DateiAnbindung(Kontext &ctx, MDI &mdi, LoggerFensterVerwaltung &loggerFenster, Hauptsteuerung &steuerung);

    // Opens data files one after the other (command line, second start).
    void oeffnen(const QStringList &dateien);
    DateiOeffner &oeffner() { return m_oeffner; }

    // Paths made absolute against the current folder (before the program
    // changes it, or before a second start hands them over).
    static QStringList absolut(const QStringList &pfade);

    // Function windows, when the program offers them: bring the one showing a
    // file to the front (false: none), open one for a file.
    std::function<bool(const QString &pfad)> FunktionsFensterVorholen;
    std::function<void(const QString &pfad)> FunktionsDateiOeffnen;

    // --- DateiFensterFabrik
    bool loggerFensterVorholen(const QString &pfad) override;
    bool funktionsFensterVorholen(const QString &pfad) override;
    void loggerDateiFensterOeffnen(const QString &pfad) override;
    void funktionsDateiFensterOeffnen(const QString &pfad) override;

private:
    bool speichern(int slot, bool neuerName);
    void exportieren(int slot);

    Kontext &m_ctx;
    MDI &m_mdi;
    LoggerFensterVerwaltung &m_loggerFenster;
    Hauptsteuerung &m_steuerung;
    QtDateiDialog m_dialog;
    ExportDialogFenster m_exportDialog;
    DateiOeffner m_oeffner;
};
