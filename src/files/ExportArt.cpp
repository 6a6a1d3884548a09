/*
 * Maps the stored export setting to one of three export forms, then sends each form to its writer,
 * its dialog filter and its file ending. ExportVorschlag builds the suggested file name from a
 * window caption.
 */
#include "files/ExportArt.h"

#include "base/Kontext.h"
#include "files/CsvExport.h"
#include "files/XlsxExport.h"

#include <algorithm>

namespace {
constexpr int TextExportFilter = 402, TextArbeitsmappenFilter = 440;
}

// Setting 1 gives the workbook and 2 the CSV for programs; 0 and every other value fall back to
// the delimited text.
ExportArt ExportArtAus(int einstellung)
{
    switch (einstellung) {
    case 1: return ExportArt::Arbeitsmappe;
    case 2: return ExportArt::CsvProgramme;
    default: return ExportArt::Text;
    }
}

DateiFehler ExportSchreibenAls(ExportArt art, Kontext &ctx, const QString &pfad, const ExportQuelle &quelle,
                               const ExportFormat &format, const datendatei::Fortschritt &fortschritt)
{
    // The workbook and the program CSV return at once; Text leaves the switch, so the delimited
    // writer runs for it.
    switch (art) {
    case ExportArt::Arbeitsmappe: return XlsxSchreiben(ctx, pfad, quelle, format, fortschritt);
    case ExportArt::CsvProgramme: return CsvSchreiben(ctx, pfad, quelle, fortschritt);
    case ExportArt::Text: break;
    }
    return ExportSchreiben(ctx, pfad, quelle, format, fortschritt);
}

QString ExportFilter(const Kontext &ctx, ExportArt art)
{
    return ctx.Text(art == ExportArt::Arbeitsmappe ? TextArbeitsmappenFilter : TextExportFilter);
}

QString ExportVorschlag(const QString &caption, ExportArt art)
{
    QString name = caption.trimmed();
    const bool datei = name.endsWith(QLatin1String(".lx1"), Qt::CaseInsensitive)
                       || name.endsWith(QLatin1String(".lxf"), Qt::CaseInsensitive);
    if (datei)
        name.chop(4);
    // A data file's path stays as it is; a logger's title is a name only,
    // whose "/" belongs to a designation.
    const qsizetype schnitt =
        datei ? std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) : -1;
    // Only a data file's name is cut after its last slash or backslash; for a title schnitt stays
    // -1, so teil is the whole name. Example: "C:/d/run.lx1" keeps "C:/d/" and gives
    // "C:/d/run.csv", while the title "Log A/B" gives "Log A_B.csv".
    QString teil = name.mid(schnitt + 1);
    for (QChar &c : teil)
        if (c.unicode() < 32 || QStringLiteral(":*?\"<>|/\\").contains(c))
            c = QLatin1Char('_');
    return name.left(schnitt + 1) + teil + QLatin1Char('.') + ExportEndung(art);
}

QString ExportEndung(ExportArt art)
{
    return art == ExportArt::Arbeitsmappe ? QStringLiteral("xlsx") : QStringLiteral("csv");
}
