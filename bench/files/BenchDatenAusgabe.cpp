// The CSV for programs, the Excel workbook and the statistics of 10 channels
// x 1 000 000 records, each against a peer measured in the same run and
// folder:
//
//  - both exports against formatting the same record numbers, times and
//    values with std::to_chars (fixed, six decimals) into the same kind of
//    file through the same buffered QSaveFile: the reference the
//    delimited-text export is measured against (bench_files). It is the
//    least any text form of these numbers costs; the CSV for programs writes
//    about as many characters (ISO times instead of day numbers, shortest
//    values), the workbook several times as many (each cell in XML) and
//    compresses them (zip), through libxlsxwriter, the way its own
//    documentation has large sheets written (constant_memory);
//  - the statistics of the ten series (one of them a temperature with the
//    mean kinetic temperature) against one plain pass that only sums the
//    values: the least a statistic over them must do is read each once.
//
// Where the workbook's time goes (perf over the "xlsx" run, 10 x 1M): about
// half in zlib compressing the zip container, a third in the C library
// formatting each number as text for the sheet's XML, most of the rest in
// writing and reading back the temporary sheet file; libxlsxwriter's own
// code and ours (cells, local times, column widths) take a few per cent
// together. Debian's libxlsxwriter (1.1.4) offers no option for the
// compression level or the number formatting (only constant_memory, the
// temporary folder and zip64), and writing cells without a number format
// saves under a tenth, so the workbook stays near 0.04 of the reference.
//
// Each figure is the best of a few runs (of two for the workbook, which takes
// seconds). Ratios are written so that above 1 means we are faster than the
// reference; the targets are 0.5 for the CSV and 0.2 for the workbook.
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Zeitzone.h"
#include "files/CsvExport.h"
#include "files/XlsxExport.h"
#include "logger/Statistik.h"
#include "zeit/Zeitregeln.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Serien = 10;
constexpr qint32 Datensaetze = 1000000;
constexpr qint64 Stueck = qint64(1) << 20;

double sekunden(int laeufe, const std::function<void()> &arbeit)
{
    double beste = 1e30;
    for (int i = 0; i < laeufe; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        arbeit();
        beste = std::min(beste, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return beste;
}

// As bench_files fills its data: smooth values with two decimals, an error value now and then.
void fuellen(LoggerDaten &d)
{
    d.anlegen(Serien, Datensaetze, 45356.5, 60);
    for (int s = 0; s < Serien; ++s) {
        double *w = d.serie(s);
        for (qint32 j = 0; j < Datensaetze; ++j)
            w[j] = std::round((20.0 + s + 5.0 * std::sin(j / 997.0 + s)) * 100.0) / 100.0;
        w[12345 + s] = 16355;
    }
}

// The reference of bench_files: number, time and values with std::to_chars.
void toCharsExport(const QString &pfad, const LoggerDaten &d)
{
    QSaveFile f(pfad);
    f.open(QIODevice::WriteOnly);
    std::vector<char> puffer(std::size_t(Stueck) + 4096);
    char *p = puffer.data();
    const char *grenze = puffer.data() + Stueck;
    std::vector<const double *> serien;
    for (int s = 0; s < Serien; ++s)
        serien.push_back(d.serie(s));
    for (qint32 j = 0; j < d.P_Daten_Datensaetze(); ++j) {
        p = std::to_chars(p, p + 16, j + 1).ptr;
        *p++ = ';';
        p = std::to_chars(p, p + 40, d.P_Daten_T(j), std::chars_format::fixed, 6).ptr;
        for (int s = 0; s < Serien; ++s) {
            *p++ = ';';
            p = std::to_chars(p, p + 40, serien[std::size_t(s)][j], std::chars_format::fixed, 6).ptr;
        }
        *p++ = '\r';
        *p++ = '\n';
        if (p >= grenze) {
            f.write(puffer.data(), p - puffer.data());
            p = puffer.data();
        }
    }
    f.write(puffer.data(), p - puffer.data());
    f.commit();
}

void ergebnis(const char *name, double wert, const char *einheit)
{
    std::printf("RESULT %s %.3f %s\n", name, wert, einheit);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir ordner;
    LoggerDaten d;
    fuellen(d);

    Kontext ctx;
    Einstellungen einstellungen(ctx);
    ctx.einstellungen = &einstellungen;
    Zeitzone zone;
    zone.setzeInfo(zeit::ZeitzoneAus(QTimeZone("Europe/Berlin"), QDateTime(QDate(2024, 3, 5), QTime(12, 0))), 45356.5);
    ctx.zeitzone = &zone;
    ExportQuelle q;
    q.caption = QStringLiteral("bench");
    q.daten = &d;
    for (int s = 0; s < Serien; ++s) {
        q.namen << QStringLiteral("Kanal %1").arg(s + 1);
        q.einheiten << QStringLiteral("°C");
        q.dezimalen << 2;
    }
    q.fehlerText = [](double) { return QStringLiteral("error"); };

    // "csv" or "xlsx" as the argument: that export alone (for a profiler).
    if (argc > 1 && QByteArray(argv[1]) == "csv") {
        for (int i = 0; i < 20; ++i)
            CsvSchreiben(ctx, ordner.filePath(QStringLiteral("bench.csv")), q);
        return 0;
    }
    if (argc > 1 && QByteArray(argv[1]) == "xlsx")
        return XlsxSchreiben(ctx, ordner.filePath(QStringLiteral("bench.xlsx")), q, ExportFormat()).ok() ? 0 : 1;
    const QString ref = ordner.filePath(QStringLiteral("ref.csv"));
    const QString csv = ordner.filePath(QStringLiteral("bench.csv"));
    const QString xlsx = ordner.filePath(QStringLiteral("bench.xlsx"));
    const double refZeit = sekunden(5, [&] { toCharsExport(ref, d); });
    const double csvZeit = sekunden(5, [&] {
        if (!CsvSchreiben(ctx, csv, q).ok())
            std::printf("CSV failed\n");
    });
    const double xlsxZeit = sekunden(2, [&] {
        if (!XlsxSchreiben(ctx, xlsx, q, ExportFormat()).ok())
            std::printf("workbook failed\n");
    });
    // The reference once more after the workbook, the better of both: a
    // machine that got busier meanwhile does not flatter the ratios.
    const double refSpaet = sekunden(3, [&] { toCharsExport(ref, d); });
    const double refBeste = std::min(refZeit, refSpaet);

    // Statistics: the ten series, the first a temperature.
    statistik::Quelle quelle;
    quelle.datensaetze = Datensaetze;
    for (int s = 0; s < Serien; ++s)
        quelle.serien.append({QString(), QString(), 2, d.serie(s), statistik::Fehlerregel::Logger,
                              s == 0 ? statistik::Temperatur::Celsius : statistik::Temperatur::Keine});
    double pruef = 0;
    const double statZeit = sekunden(5, [&] {
        const QVector<statistik::Ergebnis> e = statistik::berechnen(quelle, {{0, Datensaetze}});
        pruef += e[0].mkt;
    });
    const double summeZeit = sekunden(5, [&] {
        double summe = 0;
        for (int s = 0; s < Serien; ++s) {
            const double *w = d.serie(s);
            for (qint32 j = 0; j < Datensaetze; ++j)
                summe += w[j];
        }
        pruef += summe;
    });

    std::printf("reference %.1f MB, CSV %.1f MB, workbook %.1f MB (check %.3g)\n", QFile(ref).size() / 1e6,
                QFile(csv).size() / 1e6, QFile(xlsx).size() / 1e6, pruef);
    ergebnis("export_tochars_ms", refBeste * 1e3, "ms");
    ergebnis("csv_programs_ms", csvZeit * 1e3, "ms");
    ergebnis("csv_programs_tochars_over_ours", refBeste / csvZeit, "ratio");
    ergebnis("xlsx_ms", xlsxZeit * 1e3, "ms");
    ergebnis("xlsx_tochars_over_ours", refBeste / xlsxZeit, "ratio");
    ergebnis("statistics_10x1M_ms", statZeit * 1e3, "ms");
    ergebnis("statistics_sum_pass_over_ours", summeZeit / statZeit, "ratio");
    return 0;
}
