/*
 * Converts between the stored export settings and the dialog's option indices, and renders the
 * preview text for each date option.
 */
#include "files/ExportAuswahl.h"

#include "base/Einstellungen.h"
#include "base/Zahlen.h"
#include "base/Zeittexte.h"
#include "files/ExportFormat.h"

ExportAuswahl ExportAuswahl::aus(const Einstellungen &e)
{
    ExportAuswahl a;
    // Out-of-range values fall back to the defaults: divider 2 (semicolon) and decimal 1 (comma).
    // EndOfLine 3 sets both CR and LF, and 0 sets neither.
    a.trenner = e.ColumnDivider >= 0 && e.ColumnDivider <= 3 ? e.ColumnDivider : 2;
    a.dezimal = e.DecimalPoint == 2 ? 2 : 1;
    a.cr = e.EndOfLine == 3 || e.EndOfLine == 1;
    a.lf = e.EndOfLine == 3 || e.EndOfLine == 2;
    // DateFormatUnix -1 is checked first, so ISO wins when both values are -1.
    if (e.DateFormatUnix == -1)
        a.datumsform = OptionIso;
    else if (e.DateFormat == -1)
        a.datumsform = OptionText;
    else
        a.datumsform = OptionZahl;
    a.dateiformat = e.ExportFileFormat >= 0 && e.ExportFileFormat <= 2 ? e.ExportFileFormat : 0;
    return a;
}

void ExportAuswahl::uebernehmen(Einstellungen &e) const
{
    e.ColumnDivider = trenner;
    e.DecimalPoint = dezimal == 1 ? 1 : 2;
    e.ExportDecimalCharSetzen();
    // Reverses the split in aus: CR alone stores 1, LF alone stores 2, and both store 3.
    e.EndOfLine = (cr ? 1 : 0) + (lf ? 2 : 0);
    e.DateFormat = datumsform == OptionText ? -1 : 0;
    e.DateFormatUnix = datumsform == OptionIso ? -1 : 0;
    e.ExportFileFormat = dateiformat;
}

QString ExportAuswahl::vorschau(const Kontext &ctx, int datumsOption, Datum t) const
{
    const QChar q = QLatin1Char('"');
    switch (datumsOption) {
    case OptionIso:
        return q + ::datum::zuQDateTime(t).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + q;
    case OptionText:
    {
        const char s = ExportFormat::trennerAus(trenner);
        const QString teiler = s == '\t' ? QString(8, QLatin1Char(' ')) : QString(QLatin1Char(s));
        return q + DatumText(ctx, t) + q + teiler + q + UhrzeitText(ctx, t) + q;
    }
    default:
        // In the number form the time is written by ExportZahl with the chosen decimal character,
        // and its outer blanks are trimmed.
        return ExportZahl(t, dezimal == 1 ? QLatin1Char(',') : QLatin1Char('.')).trimmed();
    }
}
