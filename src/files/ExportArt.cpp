#include "files/ExportArt.h"

#include "base/Kontext.h"
#include "files/CsvExport.h"
#include "files/XlsxExport.h"

#include <QSet>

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

QStringList ExportSerienNamen(const ExportQuelle &q, const QString &ersatz, const QStringList &vergeben)
{
    const int n = q.daten ? q.daten->P_Daten_Serien() : int(q.einheiten.size());
    QSet<QString> genommen(vergeben.begin(), vergeben.end());
    QStringList namen;
    for (int s = 0; s < n; ++s) {
        QString name = q.namen.value(s).trimmed();
        if (name.isEmpty())
            name = q.spaltenKoepfe.value(s).trimmed();
        if (name.isEmpty())
            name = ersatz + QLatin1Char(' ') + QString::number(s + 1);
        QString frei = name;
        for (int k = 2; genommen.contains(frei); ++k)
            frei = name + QStringLiteral(" (%1)").arg(k);
        genommen.insert(frei);
        namen << frei;
    }
    return namen;
}
