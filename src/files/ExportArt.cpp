#include "files/ExportArt.h"

#include "base/Kontext.h"
#include "files/CsvExport.h"
#include "files/XlsxExport.h"

namespace {
constexpr int TextExportFilter = 402, TextArbeitsmappenFilter = 440;
}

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

QString ExportEndung(ExportArt art)
{
    return art == ExportArt::Arbeitsmappe ? QStringLiteral("xlsx") : QStringLiteral("csv");
}
