// `ostrani-cli read` against a simulated bench: every logger read and handed
// to the data-file writer under the Autoread file name, one line per file.
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "cli/CliProgramm.h"
#include "cli/LeseBefehl.h"
#include "files/DatenDatei.h"
#include "logger/LoggerModell.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The default bench used by every run that does not name its own --bus-scenario.
const QString Bank = QStringLiteral(OSTRANI_TEST_DATA "/auslesen.json");

// Fixture for the read command. It has its own settings folder and in-memory store, and it swaps
// the data-file writer for a recording stub.
struct Lesen : ::testing::Test
{
    QTemporaryDir ordner;
    SpeicherImSpeicher speicher;
    QString aus, fehler;
    QByteArray alteKonfiguration = qgetenv("XDG_CONFIG_HOME");
    // The writer hook is changed through a reference and stays changed for later tests, so the one
    // in place is saved here and restored by the destructor.
    LeseBefehl::Schreiber alterSchreiber = LeseBefehl::schreiber();
    // What the writer was handed: file -> first value of each series, records.
    QStringList geschrieben;

    Lesen()
    {
        qputenv("XDG_CONFIG_HOME", ordner.path().toLocal8Bit());
        // A stub writer that writes one summary line to the given path and also collects it in
        // geschrieben. The line holds the file name, the record count and, for each series, its
        // first and last values joined by "-".
        LeseBefehl::schreiber() = [this](Kontext &, const LoggerModell &m, const QString &pfad, QString &) {
            QFile f(pfad);
            // Returning false is how a writer reports failure to the command.
            if (!f.open(QIODevice::WriteOnly))
                return false;
            const LoggerDaten &d = m.daten;
            QString zeile = QFileInfo(pfad).fileName() + QLatin1Char(' ') + QString::number(d.P_Daten_Datensaetze());
            for (int s = 0; s < d.P_Daten_Serien(); ++s)
                zeile += QLatin1Char(' ') + QString::number(d.P_Daten_Y(s, 0)) + QLatin1Char('-') +
                         QString::number(d.P_Daten_Y(s, d.P_Daten_Datensaetze() - 1));
            geschrieben << zeile;
            f.write(zeile.toUtf8());
            return true;
        };
    }
    ~Lesen() override
    {
        qputenv("XDG_CONFIG_HOME", alteKonfiguration);
        LeseBefehl::schreiber() = alterSchreiber;
    }

    int lauf(QStringList argumente)
    {
        // The default bench is added only when the caller names none, so tests with their own
        // bench can pass it themselves.
        if (!argumente.contains(QStringLiteral("--bus-scenario")))
            argumente << QStringLiteral("--bus-scenario") << Bank;
        // English messages, so the error texts can be compared literally.
        argumente << QStringLiteral("--lang") << QStringLiteral("en");
        aus.clear();
        fehler.clear();
        QTextStream a(&aus), f(&fehler);
        CliUmgebung u;
        u.speicher = &speicher;
        return CliProgramm(argumente, a, f, u);
    }
    QList<QJsonObject> zeilen() const
    {
        QList<QJsonObject> l;
        // Parses each non-empty line of standard output into a JSON object, one per logger.
        for (const QString &z : aus.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            l << QJsonDocument::fromJson(z.toUtf8()).object();
        return l;
    }
    // The output folder inside the temporary folder. The tests assume it starts empty.
    QString ziel() const { return ordner.filePath(QStringLiteral("daten")); }
    QStringList lesenArgs() const
    {
        // Reads every logger on port 3 through converter 6, takes all data (--full) and writes to
        // the output folder.
        return {QStringLiteral("read"), QStringLiteral("--port"), QStringLiteral("3"), QStringLiteral("--converter"),
                QStringLiteral("6"), QStringLiteral("--full"), QStringLiteral("--out"), ziel()};
    }
};

} // namespace

TEST_F(Lesen, EveryLoggerIsReadAndSavedUnderItsAutoreadName)
{
    ASSERT_EQ(lauf(lesenArgs()), 0) << qPrintable(fehler);
    const auto z = zeilen();
    // The bench holds two loggers, so there is one output line for each.
    ASSERT_EQ(z.size(), 2);
    EXPECT_EQ(z[0][QStringLiteral("id")].toString(), QStringLiteral("01200301"));
    EXPECT_EQ(z[0][QStringLiteral("records")].toInt(), 300);
    EXPECT_EQ(z[0][QStringLiteral("series")].toInt(), 2);
    EXPECT_TRUE(z[0][QStringLiteral("complete")].toBool());
    EXPECT_EQ(z[1][QStringLiteral("records")].toInt(), 1000);
    for (const QJsonObject &o : z) {
        const QString datei = o[QStringLiteral("file")].toString();
        EXPECT_TRUE(QFile::exists(datei)) << qPrintable(datei);
        // The Autoread name starts with the logger id followed by two underscores.
        EXPECT_TRUE(QFileInfo(datei).fileName().startsWith(o[QStringLiteral("id")].toString() + QStringLiteral("__")));
        EXPECT_TRUE(datei.endsWith(QStringLiteral(".lx1")));
    }
    ASSERT_EQ(geschrieben.size(), 2);
    // The first logger has 300 records in two series, each running from 1 to 300. The second
    // logger has 1000 records in one series.
    EXPECT_TRUE(geschrieben[0].endsWith(QStringLiteral(" 300 1-300 1-300"))) << qPrintable(geschrieben[0]);
    EXPECT_TRUE(geschrieben[1].endsWith(QStringLiteral(" 1000 1-1000"))) << qPrintable(geschrieben[1]);
    // Progress goes to the error stream and reaches 100%.
    EXPECT_TRUE(fehler.contains(QStringLiteral("100%")));

    // The same day again: the names get "_2".
    ASSERT_EQ(lauf(lesenArgs() << QStringLiteral("--from") << QStringLiteral("2000-01-01T00:00")), 0);
    const auto z2 = zeilen();
    ASSERT_EQ(z2.size(), 2);
    EXPECT_TRUE(z2[0][QStringLiteral("file")].toString().endsWith(QStringLiteral("_2.lx1")));
    EXPECT_EQ(z2[0][QStringLiteral("records")].toInt(), 300);
}

TEST_F(Lesen, ABadRangeOrAMissingWriterFailsWithAReason)
{
    // A text that is not an ISO time is a usage error, with exit code 2. It is rejected before
    // anything is printed to standard output.
    EXPECT_EQ(lauf(lesenArgs() << QStringLiteral("--from") << QStringLiteral("gestern")), 2);
    EXPECT_TRUE(fehler.contains(QStringLiteral("Not a valid value: --from gestern")));
    EXPECT_TRUE(aus.isEmpty());

    // The same read without --out is also a usage error, and the message names the missing option.
    EXPECT_EQ(lauf({QStringLiteral("read"), QStringLiteral("--port"), QStringLiteral("3"),
                    QStringLiteral("--converter"), QStringLiteral("6")}),
              2);
    EXPECT_TRUE(fehler.contains(QStringLiteral("--out")));

    // Without any writer, the run fails with exit code 1 and reports that data files cannot be
    // written.
    LeseBefehl::schreiber() = nullptr;
    EXPECT_EQ(lauf(lesenArgs()), 1);
    EXPECT_TRUE(fehler.contains(QStringLiteral("Data files cannot be written")));
}

TEST(LeseBefehlTeile, IsoTimesAreLocalTimesOnly)
{
    Datum d = 0;
    // Accepts a 'T' or a space between date and time, with or without seconds, and treats a date
    // alone as midnight. A zone suffix such as "Z" and any other date order are refused.
    EXPECT_TRUE(LeseBefehl::isoZeit(QStringLiteral("2025-01-31T08:30"), d));
    EXPECT_DOUBLE_EQ(d, datum::aus(QDate(2025, 1, 31), QTime(8, 30)));
    EXPECT_TRUE(LeseBefehl::isoZeit(QStringLiteral("2025-01-31 08:30:15"), d));
    EXPECT_TRUE(LeseBefehl::isoZeit(QStringLiteral("2025-01-31"), d));
    EXPECT_DOUBLE_EQ(d, datum::aus(QDate(2025, 1, 31)));
    EXPECT_FALSE(LeseBefehl::isoZeit(QStringLiteral("2025-01-31T08:30Z"), d));
    EXPECT_FALSE(LeseBefehl::isoZeit(QStringLiteral("31.01.2025"), d));
}

namespace {

// A bench of its own, written beside the settings.
QString bank(const QTemporaryDir &ordner, const char *module)
{
    // Writes a bench file with no latency and a single port 3 holding the given modules. The path
    // is returned even if the write failed, and the run then reports the bad scenario.
    const QString pfad = ordner.filePath(QStringLiteral("bank.json"));
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly))
        f.write(QByteArray(R"({"latency": 0, "ports": [{"port": 3, "modules": [)") + module + "]}]}");
    return pfad;
}

QStringList dateien(const QString &ordner)
{
    // Returns only the file names of the folder's plain files. A folder that does not exist gives
    // an empty list.
    return QDir(ordner).entryList(QDir::Files);
}

} // namespace

TEST_F(Lesen, TheFileCarriesTheLoggersAlarmLimitsAndMeasuringRange)
{
    // Restores the real writer, so a genuine data file is written and can be read back.
    LeseBefehl::schreiber() = alterSchreiber;   // the data-file writer itself
    // A halted logger with 50 records and one channel. The channel has alarm limits 5 and 35 and a
    // measuring range of -40 to 85, apart from its display range.
    const QString b = bank(ordner, R"({"id": "01200301", "state": "halted", "recordingSince": "1d", "records": 50,
        "cycle": 60, "channels": [{"address": 1, "alarm": {"min": 5, "max": 35, "delay": "10m"}, "display": [-20, 60],
                                   "range": {"unit": 1, "kind": 1, "decimals": 2, "min": -40, "max": 85}}]})");
    ASSERT_EQ(lauf(lesenArgs() << QStringLiteral("--bus-scenario") << b), 0) << qPrintable(fehler);
    ASSERT_EQ(zeilen().size(), 1);
    DateiBereitstellung d;
    // Reads the file back as a logger file with the same code page the writer uses.
    ASSERT_TRUE(datendatei::Lesen(zeilen()[0][QStringLiteral("file")].toString(), d, DateiBeschreibung::Art::Logger,
                                  ansi::CodePage::Win1252)
                    .ok());
    ASSERT_EQ(d.beschreibung.alarm.size(), 1);
    EXPECT_TRUE(d.beschreibung.alarm[0].AlarmVorhanden);
    EXPECT_EQ(d.beschreibung.alarm[0].AlarmMin, 5);
    EXPECT_EQ(d.beschreibung.alarm[0].AlarmMax, 35);
    EXPECT_EQ(d.beschreibung.info[0].MessbereichMin, -40);
    EXPECT_EQ(d.beschreibung.info[0].MessbereichMax, 85);
}

TEST_F(Lesen, ARangeWithoutARecordSavesNoFileAndFails)
{
    const QString grund = QStringLiteral("The chosen range holds no record.");
    for (const char *option : {"--from", "--to"}) {
        SCOPED_TRACE(option);
        // A start far in the future with --from, or an end far in the past with --to, leaves the
        // chosen range without a single record.
        const QString zeit = QLatin1String(option) == QLatin1String("--from") ? QStringLiteral("2099-01-01T00:00")
                                                                                : QStringLiteral("2000-01-01T00:00");
        // No records is a failure with exit code 1. Nothing is printed on standard output, no file
        // is written, and the reason is given rather than an overflow.
        EXPECT_EQ(lauf(lesenArgs() << QLatin1String(option) << zeit), 1);
        EXPECT_TRUE(aus.isEmpty()) << qPrintable(aus);
        EXPECT_TRUE(fehler.contains(grund)) << qPrintable(fehler);
        EXPECT_FALSE(fehler.contains(QStringLiteral("Overflow")));
        EXPECT_TRUE(dateien(ziel()).isEmpty());
    }
}

TEST_F(Lesen, AnEmptyLoggerIsALineWithoutAFileAndNoFailure)
{
    // The first logger is stopped and has no records. The second is halted with ten records.
    const QString b = bank(ordner, R"({"id": "01200301", "state": "stopped", "channels": [{"address": 1}]},
        {"id": "01200305", "state": "halted", "recordingSince": "2d", "records": 10, "cycle": "2m",
         "channels": [{"address": 3}]})");
    ASSERT_EQ(lauf(lesenArgs() << QStringLiteral("--bus-scenario") << b), 0) << qPrintable(fehler);
    const auto z = zeilen();
    ASSERT_EQ(z.size(), 2);
    EXPECT_EQ(z[0][QStringLiteral("id")].toString(), QStringLiteral("01200301"));
    // The empty logger still gets a line with records 0, and toInt(-1) makes sure the key exists.
    // It has no "file" key, and only one file is written.
    EXPECT_EQ(z[0][QStringLiteral("records")].toInt(-1), 0);
    EXPECT_FALSE(z[0].contains(QStringLiteral("file")));
    EXPECT_EQ(z[1][QStringLiteral("records")].toInt(), 10);
    EXPECT_EQ(dateien(ziel()).size(), 1);
}

TEST_F(Lesen, AnOutputFolderThatCannotBeWrittenStopsTheRunBeforeAnyLoggerIsRead)
{
    // A folder that exists and cannot take a file, whoever runs the test.
    const QString ordnerOhneRecht = QStringLiteral("/proc/self");
    if (!QFileInfo(ordnerOhneRecht).isDir())
        GTEST_SKIP() << "no /proc";
    QStringList args = lesenArgs();
    // Replaces the value that follows --out with the unusable folder.
    args[args.indexOf(ziel())] = ordnerOhneRecht;
    EXPECT_EQ(lauf(args), 1);
    EXPECT_TRUE(aus.isEmpty());
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("The output folder cannot be used: ") + ordnerOhneRecht))
        << qPrintable(fehler);
    // No progress percentage appears, which shows the folder was checked before any logger was
    // read.
    EXPECT_FALSE(fehler.contains(QLatin1Char('%'))) << "nothing was read";
}

TEST_F(Lesen, EachFileGetsTheCommentTemplateAsInTheProgram)
{
    // The template options as the program's settings keep them.
    const QString vorlage = ordner.filePath(QStringLiteral("vorlage.txt"));
    {
        QFile d(vorlage);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("Checked by:");
    }
    // A context on the same in-memory store that the command gets through CliUmgebung, so the
    // command sees these saved options.
    Kontext ctx;
    ctx.speicher = &speicher;
    Einstellungen e(ctx);
    e.StandardCommentAutomatic = true;
    e.StandardCommentFilename = vorlage;
    e.SaveStandardCommentOptions();

    QStringList kommentare;
    // A writer that only keeps each logger's comment. It still creates the file so that it reports
    // success.
    LeseBefehl::schreiber() = [&](Kontext &, const LoggerModell &m, const QString &pfad, QString &) {
        kommentare << m.P_DatenKommentar;
        QFile f(pfad);
        return f.open(QIODevice::WriteOnly);
    };
    ASSERT_EQ(lauf(lesenArgs()), 0) << qPrintable(fehler);
    // Both loggers get the template's text, with a newline added after it.
    EXPECT_EQ(kommentare, (QStringList{QStringLiteral("Checked by:\n"), QStringLiteral("Checked by:\n")}));
}
