// ostrani-cli info --stats and export --format on data and function files.
#include "base/SpeicherImSpeicher.h"
#include "cli/CliProgramm.h"
#include "files/DatenDatei.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Fixture that writes two files into a temporary folder, a logger data file "a.lx1" and a function
// file "f.lx1", with the same five records in both. The records differ only where the third
// temperature is marked as bad.
struct DatenAusgabeCli : ::testing::Test
{
    DatenAusgabeCli()
    {
        // Points the settings folder at the temporary folder so that the command's settings stay
        // there. The old value in alteKonfiguration is taken by its member initializer before this
        // body runs, and the destructor puts it back.
        qputenv("XDG_CONFIG_HOME", ordner.path().toLocal8Bit());
        // A logger file: a temperature (kind 1, °C) with an error value, and a humidity.
        DateiBeschreibung b;
        b.ID = 0x23000059;
        b.ProgVersion = 52;
        b.LoggerBezeichner = true;
        b.setzeSerien(2);
        // For this channel, Einheit 1 and Messart 1 make it a temperature, which the statistics
        // use to decide whether a kinetic temperature is computed.
        b.kanal[0].Einheit = 1;
        b.kanal[0].Messart = 1;
        b.kanal[0].DP = 1;
        b.kanal[0].Bezeichner = QStringLiteral("Innen");
        // Einheit 10 is the unit that the CSV header later shows as "%rH".
        b.kanal[1].Einheit = 10;
        b.kanal[1].Messart = 10;
        b.kanal[1].DP = 0;
        b.kanal[1].Bezeichner = QStringLiteral("Feuchte");
        LoggerDaten d;
        // Makes room for the two series and the five records the loop fills. Records are 600
        // apart, which the expected times bear out: index 1 is 12:10 and index 2 is 12:20.
        d.anlegen(2, 5, 45356.5, 600);
        // 16355 is the error value the comment above mentions. The four good temperatures 20, 30,
        // 20 and 30 give the expected mean 25 and a sample standard deviation of sqrt(4·25/3) ≈
        // 5.7735.
        const double t[] = {20, 30, 16355, 20, 30}, f[] = {50, 55, 60, 55, 50};
        for (int j = 0; j < 5; ++j) {
            d.serie(0)[j] = t[j];
            d.serie(1)[j] = f[j];
        }
        EXPECT_TRUE(datendatei::Schreiben(pfad("a.lx1"), b, d, ansi::CodePage::Win1252).ok());
        // A function file: a dew point in °C with a failure marker.
        b.art = DateiBeschreibung::Art::Funktion;
        // A function file takes its unit and kind from these texts instead of the codes, so the
        // CSV header reads "Taupunkt [°C]".
        b.kanal[0].EinheitText = QStringLiteral("°C");
        b.kanal[0].MessartText = QStringLiteral("Taupunkt");
        b.kanal[1].EinheitText = QStringLiteral("g/m3");
        b.kanal[1].MessartText = QStringLiteral("absolut");
        // Replaces the error value with the failure marker. The bad record stays at index 2, so
        // both files give the same statistics.
        d.serie(0)[2] = 1e307;
        EXPECT_TRUE(datendatei::Schreiben(pfad("f.lx1"), b, d, ansi::CodePage::Win1252).ok());
    }
    ~DatenAusgabeCli() override { qputenv("XDG_CONFIG_HOME", alteKonfiguration); }

    QString pfad(const QString &name) const { return ordner.filePath(name); }
    // Runs the command with fresh output and error buffers and an in-memory settings store, and
    // returns the exit code.
    int lauf(const QStringList &argumente)
    {
        aus.clear();
        fehler.clear();
        QTextStream a(&aus), f(&fehler);
        CliUmgebung u;
        u.speicher = &speicher;
        return CliProgramm(argumente, a, f, u);
    }
    // Parses the i-th non-empty output line as JSON. An index past the end gives an empty string,
    // which parses to an empty object.
    QJsonObject zeile(int i = 0) const
    {
        const QStringList z = aus.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return QJsonDocument::fromJson(z.value(i).toUtf8()).object();
    }
    QByteArray datei(const QString &name) const
    {
        // If the file cannot be opened, readAll yields an empty array, so later checks fail
        // instead of crashing.
        QFile f(pfad(name));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    QByteArray alteKonfiguration = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir ordner;
    SpeicherImSpeicher speicher;
    QString aus, fehler;
};

} // namespace

TEST_F(DatenAusgabeCli, InfoMitStatistik)
{
    ASSERT_EQ(lauf({"info", pfad("a.lx1")}), 0);
    // Without --stats, a series carries no "statistics" key at all.
    EXPECT_FALSE(zeile().value(QStringLiteral("series")).toArray().at(0).toObject().contains(QStringLiteral("statistics")));

    // With two files, the command prints one JSON line per file in argument order, which is what
    // zeile(datei) relies on.
    ASSERT_EQ(lauf({"info", "--stats", pfad("a.lx1"), pfad("f.lx1")}), 0) << fehler.toStdString();
    for (int datei = 0; datei < 2; ++datei) {
        const QJsonObject o = zeile(datei);
        // 83.144 is the activation energy used while no setting is stored.
        EXPECT_EQ(o.value(QStringLiteral("activation_energy")).toDouble(), 83.144);
        const QJsonArray serien = o.value(QStringLiteral("series")).toArray();
        ASSERT_EQ(serien.size(), 2);
        const QJsonObject t = serien[0].toObject().value(QStringLiteral("statistics")).toObject();
        // One of the five records is bad in each file, whether it holds the error value or the
        // failure marker, so four are valid and one is counted as an error.
        EXPECT_EQ(t.value(QStringLiteral("valid")).toInt(), 4) << datei;
        EXPECT_EQ(t.value(QStringLiteral("errors")).toInt(), 1) << datei;
        EXPECT_EQ(t.value(QStringLiteral("min")).toDouble(), 20);
        // The maximum 30 first occurs at index 1, ten minutes after the start, so the earliest
        // time of the extreme is the one reported.
        EXPECT_EQ(t.value(QStringLiteral("max_time")).toString(), QStringLiteral("2024-03-05T12:10:00"));
        EXPECT_EQ(t.value(QStringLiteral("mean")).toDouble(), 25);
        EXPECT_NEAR(t.value(QStringLiteral("stddev")).toDouble(), 5.7735, 1e-4);
        EXPECT_NEAR(t.value(QStringLiteral("mkt")).toDouble(), 26.26, 0.005) << datei;
        // Not a temperature: no kinetic temperature at all.
        const QJsonObject h = serien[1].toObject().value(QStringLiteral("statistics")).toObject();
        EXPECT_EQ(h.value(QStringLiteral("valid")).toInt(), 5);
        // The minimum 50 occurs at index 0 and again at index 4, and the expected time is the
        // first one.
        EXPECT_EQ(h.value(QStringLiteral("min_time")).toString(), QStringLiteral("2024-03-05T12:00:00"));
        EXPECT_FALSE(h.contains(QStringLiteral("mkt")));
    }

    // The activation energy is the stored setting.
    speicher.schreiben(QStringLiteral("Ostrani"), QStringLiteral("Statistics"), QStringLiteral("Activation energy"),
                       QStringLiteral("150"));
    // This run reads the activation energy that was just stored under Ostrani/Statistics.
    ASSERT_EQ(lauf({"info", "--stats", pfad("a.lx1")}), 0);
    EXPECT_EQ(zeile().value(QStringLiteral("activation_energy")).toDouble(), 150);
    // A larger activation energy gives a kinetic temperature above 26.5, higher than the 26.26
    // computed with the default.
    EXPECT_GT(zeile().value(QStringLiteral("series")).toArray().at(0).toObject().value(QStringLiteral("statistics"))
                  .toObject().value(QStringLiteral("mkt")).toDouble(),
              26.5);
    // --stats belongs to info.
    EXPECT_EQ(lauf({"export", "--stats", pfad("a.lx1")}), 2);
}

TEST_F(DatenAusgabeCli, ExportAlsArbeitsmappeUndCsvFuerProgramme)
{
    for (const char *name : {"a", "f"}) {
        const QString eingabe = pfad(QLatin1String(name) + QStringLiteral(".lx1"));
        // The output path is the input path with its extension replaced, and it is reported in the
        // "file" field of the output line.
        ASSERT_EQ(lauf({"export", "--format", "xlsx", eingabe}), 0) << fehler.toStdString();
        EXPECT_EQ(zeile().value(QStringLiteral("file")).toString(), pfad(QLatin1String(name) + QStringLiteral(".xlsx")));
        // An xlsx workbook is a ZIP container, whose data begins with "PK".
        EXPECT_TRUE(datei(QLatin1String(name) + QStringLiteral(".xlsx")).startsWith("PK"));

        // The option also works in the "--format=value" form.
        ASSERT_EQ(lauf({"export", "--format=csv", eingabe}), 0) << fehler.toStdString();
        const QList<QByteArray> csv = datei(QLatin1String(name) + QStringLiteral(".csv")).split('\n');
        // One header line, five record lines and an empty piece after the final newline. Each line
        // ends in CRLF, which is why "\r" remains after splitting on '\n'.
        ASSERT_EQ(csv.size(), 7);
        if (QLatin1String(name) == QLatin1String("a")) {
            EXPECT_EQ(csv[0], QString::fromUtf8("time,Innen [°C],Innen status,Feuchte [%rH]\r").toUtf8());
            // the offset is the machine's zone's
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^2024-03-05T12:20:00[+-]\\d\\d:\\d\\d,,[^,]+,60\r$"))
                            .match(QString::fromUtf8(csv[3]))
                            .hasMatch())
                << csv[3].toStdString();
        } else {
            EXPECT_EQ(csv[0], QString::fromUtf8("time,Taupunkt [°C],Taupunkt status,absolut [g/m3]\r").toUtf8());
        }
        // Record 0: the temperature 20, an empty status column because the value is good, then the
        // humidity 50.
        EXPECT_TRUE(csv[1].endsWith(",20,,50\r")) << csv[1].toStdString();
    }
    // The delimited text stays the default; an unknown form is wrong usage.
    ASSERT_EQ(lauf({"export", pfad("a.lx1")}), 0);
    // Without --format, the export writes the delimited text form, which overwrites the a.csv from
    // the loop and starts with a quoted banner line.
    EXPECT_TRUE(datei(QStringLiteral("a.csv")).startsWith("\"File generated by"));
    // An unknown format is a usage error, which has exit code 2, the same as an option given to
    // the wrong command.
    EXPECT_EQ(lauf({"export", "--format", "pdf", pfad("a.lx1")}), 2);
}
