#pragma once
// The state of the export settings dialog (frm_ConfigExport) without its
// widgets: which option of each group is chosen, read from and stored to the
// five export settings, and the three previews of the date forms.
#include "zeit/Datum.h"

#include <QString>

struct Kontext;
class Einstellungen;

struct ExportAuswahl
{
    // Option indices as the dialog numbers them.
    enum DatumsOption { OptionIso = 0, OptionText = 1, OptionZahl = 2 };

    int trenner = 2;      // opt_TZ: 0 comma, 1 tab, 2 semicolon, 3 space
    int dezimal = 1;      // opt_DP: 1 comma, 2 point
    bool cr = true;       // chk_ZE_CR
    bool lf = true;       // chk_ZE_LF
    int datumsform = OptionZahl; // opt_Datum
    int dateiformat = 0;  // opt_Format: 0 delimited text, 1 Excel workbook, 2 CSV for programs

    // On load: from the settings. "Text" is chosen only for DateFormat -1, so
    // the stored default 1 shows "Number".
    static ExportAuswahl aus(const Einstellungen &e);
    // OK: the six settings and ExportDecimalChar.
    void uebernehmen(Einstellungen &e) const;

    // The previews beside the date options for the kept time t: the ISO form
    // in quotes; date and time in quotes with the divider between (eight
    // blanks for the tab); the time as a number.
    QString vorschau(const Kontext &ctx, int datumsOption, Datum t) const;
};
