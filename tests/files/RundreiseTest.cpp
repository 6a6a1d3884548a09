// The whole way of read data: a simulated logger is read out, saved, opened
// again and exported; the reopened record equals the original (values to 8
// decimals) and a spreadsheet reader finds the values in the export.
#include "logger/LeseTestHilfe.h"

#include "base/Einstellungen.h"
#include "base/SpeicherImSpeicher.h"
#include "files/DateiExport.h"
#include "files/DatenDatei.h"
#include "files/LoggerDatei.h"
#include "logger/LoggerSteuerung.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace lesetest;

namespace {

// Two channels with designations, decimals 2 and 1, alarms and measuring errors.
const QByteArray Logger = einPort(
    R"({"id": "04200207", "cycle": 60, "state": "halted", "recordingSince": "1d", "records": 500,
        "channels": [{"address": 1, "designation": "Innen", "unit": 1, "kind": 1, "decimals": 2,
                      "alarm": {"min": 5, "max": 25, "delay": "5m"},
                      "signal": {"mean": 20, "amplitude": 3, "noise": 0.3, "errorRate": 0.05}},
                     {"designation": "Feuchte", "unit": 10, "kind": 10, "decimals": 1,
                      "signal": {"mean": 55, "amplitude": 10, "period": "4h"}}]})");

// Reuses the simulator fixture unchanged; the test uses its ctx, modell, meldungen and verbindung.
struct Rundreise : AmSimulator
{
};

} // namespace

// Reads the simulated logger's identity, properties, state and whole memory. It then saves,
// reopens and exports the data, checking each stage against the data read out.
TEST_F(Rundreise, AuslesenSpeichernOeffnenExportieren)
{
    oeffne(Logger);
    SpeicherImSpeicher speicher;
    // The in-memory storage goes into the context before Einstellungen is built from it. The
    // settings are then put in the context for the save and export below.
    ctx.speicher = &speicher;
    Einstellungen einstellungen(ctx);
    ctx.einstellungen = &einstellungen;
    // A fresh model, so nothing from earlier fixture use reaches the read-out.
    modell = LoggerModell{};
    LoggerSteuerung steuerung(ctx, modell);
    steuerung.setzeAdresse(1);
    ASSERT_TRUE(steuerung.LeseKennung());
    ASSERT_TRUE(steuerung.LeseEigenschaften());
    steuerung.LeseLoggerZustand();
    LoggerSpeicherLesen lesen(ctx, modell);
    // A no-op, so the read-out does not pause in real time.
    lesen.Warten = [](double) {};
    Datum von = modell.P_LoggerStart(), bis = modell.P_LoggerStopp();
    ASSERT_TRUE(lesen.LLS_LeseLoggerspeicher(von, bis));
    const LoggerDaten &d = modell.daten;
    ASSERT_EQ(d.P_Daten_Serien(), 2);
    ASSERT_EQ(d.P_Daten_Datensaetze(), 500);
    int fehlerwerte = 0;
    for (qint32 j = 0; j < 500; ++j)
        fehlerwerte += LoggerDaten::istFehlerwert(d.P_Daten_Y(0, j));
    // Channel 1 has an error rate of 0.05 over 500 records, so the data holds error values and the
    // round trip must carry them too.
    ASSERT_GT(fehlerwerte, 0);
    // The semicolon and quotes in the comment exercise the save and the ';'-separated export.
    modell.P_DatenKommentar = QStringLiteral("Kühlhaus; \"Nord\"");

    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("halle.lx1"));
    ASSERT_EQ(LoggerDatei(ctx, modell).FILE_DateiSpeichern(pfad, true), 0);

    LoggerModell wieder;
    wieder.Filename = pfad;
    ASSERT_TRUE(LoggerDatei(ctx, wieder).DateiLaden());
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    EXPECT_EQ(wieder.ID, modell.ID);
    EXPECT_EQ(wieder.ProgVersion, modell.ProgVersion);
    EXPECT_EQ(wieder.P_LoggerTyp, modell.P_LoggerTyp);
    EXPECT_EQ(wieder.LoggerBezeichner, modell.LoggerBezeichner);
    EXPECT_EQ(wieder.P_DatenKommentar, modell.P_DatenKommentar);
    EXPECT_EQ(wieder.MyName, modell.MyName);
    ASSERT_EQ(wieder.P_Serien(), 2);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(wieder.kanal[k].Bezeichner, modell.kanal[k].Bezeichner);
        EXPECT_EQ(wieder.kanal[k].EinheitText, modell.kanal[k].EinheitText);
        EXPECT_EQ(wieder.kanal[k].MessartText, modell.kanal[k].MessartText);
        EXPECT_EQ(wieder.kanal[k].DP, modell.kanal[k].DP);
        EXPECT_EQ(wieder.kanal[k].AnzeigeMin, modell.kanal[k].AnzeigeMin);
        EXPECT_EQ(wieder.kanal[k].IDText, modell.kanal[k].IDText);
        EXPECT_EQ(wieder.alarm[k].AlarmVorhanden, modell.alarm[k].AlarmVorhanden);
        EXPECT_EQ(wieder.alarm[k].AlarmMax, modell.alarm[k].AlarmMax);
    }
    const LoggerDaten &w = wieder.daten;
    ASSERT_EQ(w.P_Daten_Datensaetze(), 500);
    EXPECT_EQ(w.DatenZyklus(), 60);
    // Start and stop are floating-point dates, so they are compared within 1e-9.
    EXPECT_NEAR(w.DatenStart(), d.DatenStart(), 1e-9);
    EXPECT_NEAR(w.DatenStopp(), d.DatenStopp(), 1e-9);
    for (int s = 0; s < 2; ++s)
        for (qint32 j = 0; j < 500; ++j)
            ASSERT_EQ(w.P_Daten_Y(s, j), datendatei::AchtStellen(d.P_Daten_Y(s, j))) << s << "/" << j;

    // The export of the reopened window, read by Python's csv module.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // Without python3 the test stops here; the read-out and file checks above have already run.
    if (python.isEmpty())
        GTEST_SKIP() << "python3 not installed";
    einstellungen.ColumnDivider = 2;
    einstellungen.DecimalPoint = 2;
    einstellungen.EndOfLine = 3;
    einstellungen.DateFormat = 0;
    einstellungen.DateFormatUnix = -1;
    const QString csv = dir.filePath(QStringLiteral("halle.csv"));
    // Exports the reopened model, not the original, with the format taken from the settings above.
    ASSERT_TRUE(ExportSchreiben(ctx, csv, LoggerExportQuelle(ctx, wieder, pfad), ExportFormat::aus(einstellungen)).ok());
    // Prints, per record line, the value cells; an error text stays text.
    const char *skript = R"(
import csv, sys
with open(sys.argv[1], newline='', encoding='cp1252') as f:
    for z in csv.reader(f, delimiter=';'):
        if z and z[0].strip().isdigit():
            print('|'.join(v.strip() for v in z[2:]))
)";
    // The script keeps only lines whose first cell is a number, i.e. record lines, and prints
    // their cells after the first two, joined with '|'.
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QString::fromLatin1(skript), csv});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QStringList zeilen = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One printed line per record. On a mismatch, Python's error output is shown.
    ASSERT_EQ(zeilen.size(), 500) << p.readAllStandardError().toStdString();
    for (qint32 j = 0; j < 500; ++j) {
        const QStringList zellen = zeilen[j].split(QLatin1Char('|'));
        ASSERT_EQ(zellen.size(), 2);
        for (int s = 0; s < 2; ++s) {
            const double wert = w.P_Daten_Y(s, j);
            // A value above ExportFehlerGrenze is an error marker and must appear as the
            // connection's error text. Every other cell must parse as a number within 5e-7 of the
            // reopened value.
            if (wert > ExportFehlerGrenze) {
                EXPECT_EQ(zellen[s], verbindung->FehlerwertText(wert)) << j;
            } else {
                bool ok = false;
                EXPECT_NEAR(zellen[s].toDouble(&ok), wert, 5e-7) << j;
                EXPECT_TRUE(ok) << zellen[s].toStdString();
            }
        }
    }
}
