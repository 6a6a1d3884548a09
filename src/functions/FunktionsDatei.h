#pragma once
// Function files: a function window's series saved in the data-file layout
// with the function header, and read back into a window (which then knows
// the values but not the definitions). Save, Save As with its dialog, and
// loading, with progress and messages through the context.
//
//   FunktionsDatei datei(ctx, modell);
//   datei.DateiLaden(pfad);              // a window opened from a file
//   datei.mnu_DSpeichern_Click(dialog, andere);
#include "files/ExportArt.h"

#include <QString>

#include <functional>

struct Kontext;
class DateiDialog;
class ExportDialogAnzeige;
class FunktionsFensterModell;
class LoggerDaten;

class FunktionsDatei
{
public:
    static constexpr int Abgebrochen = 2;

    FunktionsDatei(Kontext &ctx, FunktionsFensterModell &modell);

    // Another open function window shows this file (its caption is the path).
    using AnderesFenster = std::function<bool(const QString &pfad)>;

    // Reads the file into the window; false after a message when it cannot.
    bool DateiLaden(const QString &pfad);
    // Writes the window's series; 0 or the error number (shown).
    int FILE_DateiSpeichern(const QString &dateiname);
    // The dialog, then the file; 0, Abgebrochen or the error number.
    int DateiSpeichernUnter(DateiDialog &dialog, const AnderesFenster &anderes);
    // Save: to the window's file when it has one, else Save As.
    int mnu_DSpeichern_Click(DateiDialog &dialog, const AnderesFenster &anderes);

    // Export: the settings dialog, the file dialog, the file in the chosen
    // form (delimited text unless another is asked for).
    void DateiExportieren(DateiDialog &dialog, ExportDialogAnzeige &exportDialog);
    bool DateiExport(const QString &dateiname, ExportArt art = ExportArt::Text);

    // The series as a data file's values (start, cycle, one series each).
    bool alsLoggerDaten(LoggerDaten &d) const;

private:
    Kontext &m_ctx;
    FunktionsFensterModell &m;
};
