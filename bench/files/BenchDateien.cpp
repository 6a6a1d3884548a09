// Data files and export with 10 channels x 1 000 000 records, each against
// the physical work it cannot avoid, measured in the same run and folder:
//
//  - writing a data file against writing the same number of raw bytes from
//    one ready buffer, both through QSaveFile (temporary file, flush, rename:
//    the same safety, so the ratio shows what our layout work costs);
//  - reading it against reading the same bytes into one fresh buffer (the
//    memory a reader fills is new memory either way);
//  - the export (number form, times through the daylight-saving rules of a
//    zone that has them) against formatting the same record numbers, times
//    and values with std::to_chars (fixed, six decimals) into the same kind
//    of file through the same buffered QSaveFile;
//  - the peak memory of reading the file, measured in a child process (the
//    program started again with --lesen FILE), against 1.5 times its size.
//
// Each figure is the best of a few runs. Ratios are written so that above 1
// means we are faster or leaner than the reference; the targets are 0.5 for
// writing and reading, 0.33 for the export and 1 for the memory.
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Zeitzone.h"
#include "files/DateiExport.h"
#include "files/DatenDatei.h"
#include "zeit/Zeitregeln.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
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
constexpr int Laeufe = 5;
constexpr qint64 Stueck = qint64(1) << 20;

double sekunden(const std::function<void()> &arbeit)
{
    double beste = 1e30;
    for (int i = 0; i < Laeufe; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        arbeit();
        beste = std::min(beste, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return beste;
}

void fuellen(LoggerDaten &d)
{
    d.anlegen(Serien, Datensaetze, 45356.5, 60);
    for (int s = 0; s < Serien; ++s) {
        double *w = d.serie(s);
        for (qint32 j = 0; j < Datensaetze; ++j)
            w[j] = std::round((20.0 + s + 5.0 * std::sin(j / 997.0 + s)) * 100.0) / 100.0;
        w[12345 + s] = 16355;   // an error value now and then
    }
}

DateiBeschreibung beschreibung()
{
    DateiBeschreibung b;
    b.ID = 0x23000059;
    b.ProgVersion = 52;
    b.setzeSerien(Serien);
    for (int s = 0; s < Serien; ++s) {
        b.kanal[s].Einheit = 1;
        b.kanal[s].DP = 2;
        b.kanal[s].EinheitText = QStringLiteral("°C");
    }
    b.Kommentar = QStringLiteral("bench");
    return b;
}

// The raw reference: `groesse` bytes from one ready buffer through QSaveFile.
void rohSchreiben(const QString &pfad, const QByteArray &puffer)
{
    QSaveFile f(pfad);
    f.open(QIODevice::WriteOnly);
    for (qint64 p = 0; p < puffer.size(); p += Stueck)
        f.write(puffer.constData() + p, std::min(Stueck, puffer.size() - p));
    f.commit();
}

// Into fresh memory, as a reader must: the bytes have to land somewhere new.
void rohLesen(const QString &pfad, QByteArray &puffer)
{
    QFile f(pfad);
    f.open(QIODevice::ReadOnly);
    puffer = QByteArray(f.size(), Qt::Uninitialized);
    for (qint64 p = 0; p < puffer.size(); p += Stueck)
        f.read(puffer.data() + p, std::min(Stueck, puffer.size() - p));
}

// The export reference: number, time and values with std::to_chars.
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

qint64 kilobyte(const char *feld)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &zeile : f.readAll().split('\n'))
        if (zeile.startsWith(feld))
            return zeile.mid(qsizetype(std::strlen(feld))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Child process: reads the file and prints how far the peak memory rose.
int nurLesen(const QString &pfad)
{
    const qint64 vorher = kilobyte("VmRSS:");
    DateiBereitstellung b;
    const bool ok = datendatei::Lesen(pfad, b, DateiBeschreibung::Art::Logger, ansi::CodePage::Win1252).ok();
    const qint64 spitze = kilobyte("VmHWM:");
    std::printf("%lld %d\n", (spitze - vorher) * 1024, ok ? 1 : 0);
    return ok ? 0 : 1;
}

void ergebnis(const char *name, double wert, const char *einheit)
{
    std::printf("RESULT %s %.3f %s\n", name, wert, einheit);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--lesen")
        return nurLesen(QString::fromLocal8Bit(argv[2]));

    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("bench.lx1"));
    const QString roh = ordner.filePath(QStringLiteral("roh.bin"));
    LoggerDaten d;
    fuellen(d);
    const DateiBeschreibung b = beschreibung();

    // Writing.
    const double schreiben = sekunden([&] {
        if (!datendatei::Schreiben(datei, b, d, ansi::CodePage::Win1252).ok())
            std::printf("writing failed\n");
    });
    const qint64 groesse = QFile(datei).size();
    QByteArray puffer(groesse, '\x5a');
    const double rohS = sekunden([&] { rohSchreiben(roh, puffer); });

    // Reading.
    const double lesen = sekunden([&] {
        DateiBereitstellung r;
        if (!datendatei::Lesen(datei, r, DateiBeschreibung::Art::Logger, ansi::CodePage::Win1252).ok())
            std::printf("reading failed\n");
    });
    const double rohL = sekunden([&] { rohLesen(roh, puffer); });
    // What of the reading is making room for the values (LoggerDaten::anlegen).
    const double anlegen = sekunden([&] {
        LoggerDaten leer;
        leer.anlegen(Serien, Datensaetze, 45356.5, 60);
    });

    // Export, number form, through a zone with daylight saving.
    Kontext ctx;
    Einstellungen einstellungen(ctx);
    ctx.einstellungen = &einstellungen;
    Zeitzone zone;
    zone.setzeInfo(zeit::ZeitzoneAus(QTimeZone("Europe/Berlin"), QDateTime(QDate(2024, 3, 5), QTime(12, 0))), 45356.5);
    ctx.zeitzone = &zone;
    einstellungen.DateFormat = 0;
    einstellungen.DateFormatUnix = 0;
    ExportQuelle q;
    q.caption = datei;
    q.daten = &d;
    for (int s = 0; s < Serien; ++s)
        q.einheiten << QStringLiteral("°C");
    q.fehlerText = [](double) { return QStringLiteral("error"); };
    const QString csv = ordner.filePath(QStringLiteral("bench.csv"));
    const double exportZahl = sekunden([&] { ExportSchreiben(ctx, csv, q, ExportFormat::aus(einstellungen)); });
    const qint64 csvGroesse = QFile(csv).size();
    einstellungen.DateFormat = -1;
    const double exportText = sekunden([&] { ExportSchreiben(ctx, csv, q, ExportFormat::aus(einstellungen)); });
    const QString refCsv = ordner.filePath(QStringLiteral("ref.csv"));
    const double refExport = sekunden([&] { toCharsExport(refCsv, d); });

    // Peak memory of reading, in a fresh process.
    QProcess kind;
    kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--lesen"), datei});
    kind.waitForFinished(-1);
    const QList<QByteArray> antwort = kind.readAllStandardOutput().trimmed().split(' ');
    const double spitze = antwort.value(0).toDouble();

    std::printf("file %.1f MB, export %.1f MB (reference %.1f MB)\n", groesse / 1e6, csvGroesse / 1e6,
                QFile(refCsv).size() / 1e6);
    ergebnis("file_write_ms", schreiben * 1e3, "ms");
    ergebnis("file_write_raw_ms", rohS * 1e3, "ms");
    ergebnis("file_write_raw_over_ours", rohS / schreiben, "ratio");
    ergebnis("file_read_ms", lesen * 1e3, "ms");
    ergebnis("file_read_raw_ms", rohL * 1e3, "ms");
    ergebnis("file_read_raw_over_ours", rohL / lesen, "ratio");
    ergebnis("file_read_allocate_ms", anlegen * 1e3, "ms");
    ergebnis("export_number_ms", exportZahl * 1e3, "ms");
    ergebnis("export_text_ms", exportText * 1e3, "ms");
    ergebnis("export_tochars_ms", refExport * 1e3, "ms");
    ergebnis("export_tochars_over_ours", refExport / exportZahl, "ratio");
    ergebnis("export_text_tochars_over_ours", refExport / exportText, "ratio");
    ergebnis("read_peak_memory_mb", spitze / 1e6, "MB");
    ergebnis("read_peak_limit_over_peak", spitze > 0 ? 1.5 * double(groesse) / spitze : 0.0, "ratio");
    return 0;
}
