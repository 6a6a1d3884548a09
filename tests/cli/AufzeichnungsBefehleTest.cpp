// `ostrani-cli start`, `stop` and `clear` against a simulated bench whose
// loggers keep their state between runs: usage, the interval the logger
// took, a start at a time, restarts only with --yes, and stop then clear.
#include "base/SpeicherImSpeicher.h"
#include "cli/CliProgramm.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Scenario of the simulated bench that lauf appends with --bus-scenario, unless the arguments
// already name a scenario of their own.
const QString Bank = QStringLiteral(OSTRANI_TEST_DATA "/aufzeichnung.json");

// Each test builds a fresh fixture with its own temporary folder, so the logger state the
// simulator keeps there lasts across the lauf calls of one test and starts afresh in the next.
struct Aufzeichnen : ::testing::Test
{
    QTemporaryDir ordner;   // the simulator keeps its state beside the settings
    // Settings store handed to every run; it is not emptied between runs of one test.
    SpeicherImSpeicher speicher;
    QString aus, fehler;
    // Initialised before the constructor body overrides XDG_CONFIG_HOME, so the destructor can put
    // back the value the process had.
    QByteArray alteKonfiguration = qgetenv("XDG_CONFIG_HOME");

    Aufzeichnen() { qputenv("XDG_CONFIG_HOME", ordner.path().toLocal8Bit()); }
    ~Aufzeichnen() override { qputenv("XDG_CONFIG_HOME", alteKonfiguration); }

    // Runs one verb in-process with the verb first, then the caller's options, then port 4,
    // converter 6 and English texts, and returns CliProgramm's exit status.
    int lauf(const QString &verb, QStringList argumente)
    {
        argumente.prepend(verb);
        argumente << QStringLiteral("--port") << QStringLiteral("4") << QStringLiteral("--converter")
                  << QStringLiteral("6") << QStringLiteral("--lang") << QStringLiteral("en");
        // A test that brings its own scenario file keeps it, so the option is never given twice.
        if (!argumente.contains(QStringLiteral("--bus-scenario")))
            argumente << QStringLiteral("--bus-scenario") << Bank;
        // Both streams are emptied first, so aus and fehler hold only this run's output.
        aus.clear();
        fehler.clear();
        QTextStream a(&aus), f(&fehler);
        CliUmgebung u;
        u.speicher = &speicher;
        return CliProgramm(argumente, a, f, u);
    }
    // Parses each non-empty output line as one JSON object; a line that is not JSON gives an empty
    // object, so checks on it fail instead of crashing.
    QList<QJsonObject> zeilen() const
    {
        QList<QJsonObject> l;
        for (const QString &z : aus.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            l << QJsonDocument::fromJson(z.toUtf8()).object();
        return l;
    }
};

} // namespace

TEST_F(Aufzeichnen, WrongUsageIsRefusedWithStatusTwo)
{
    // One case of wrong usage: the verb, its options and the first error line expected after the
    // "ostrani-cli: " prefix.
    struct Fall
    {
        QString verb;
        QStringList argumente;
        QString grund;
    };
    const Fall faelle[] = {
        {"start", {}, "Choose the loggers with --address or --id."},
        {"clear", {"--address", "3"}, "Clearing erases the recorded data: give --yes to clear."},
        {"start", {"--address", "1", "--at", "2030-01-01T08:00", "--now"}, "These options exclude each other: --at --now"},
        {"start", {"--address", "1", "--ring", "--stop-when-full"},
         "These options exclude each other: --ring --stop-when-full"},
        {"start", {"--address", "1", "--interval", "2 Std"}, "Not a valid value: --interval 2 Std"},
        {"start", {"--address", "1", "--at", "tomorrow"}, "Not a valid value: --at tomorrow"},
        {"stop", {"--address", "1", "--interval", "5 min"}, "Unknown option: --interval"},
        {"stop", {"--id", "0120040A"}, "Not a valid value: --id 0120040A"},
        {"stop", {"--address", "300"}, "Not a valid value: --address 300"},
    };
    // Every case must end with status 2, write nothing to the output and give its reason on the
    // first line of the error stream.
    for (const Fall &f : faelle) {
        SCOPED_TRACE((f.verb + " " + f.argumente.join(' ')).toStdString());
        EXPECT_EQ(lauf(f.verb, f.argumente), 2);
        EXPECT_TRUE(aus.isEmpty());
        EXPECT_EQ(fehler.split(QLatin1Char('\n')).value(0), "ostrani-cli: " + f.grund);
    }
    // --help is not wrong usage: it succeeds, and the start help lists --stop-when-full.
    EXPECT_EQ(lauf("start", {"--help"}), 0);
    EXPECT_TRUE(aus.contains("--stop-when-full"));
}

TEST_F(Aufzeichnen, StartReportsTheIntervalTheLoggerTookAndItsStart)
{
    // Asking for 7 seconds: the logger takes 10, and the notes on the conversion and on short
    // intervals go to the error stream, not the output.
    EXPECT_EQ(lauf("start", {"--address", "1", "--interval", "7 sec", "--stop-when-full"}), 0) << fehler.toStdString();
    ASSERT_EQ(zeilen().size(), 1);
    const QJsonObject z = zeilen()[0];
    EXPECT_EQ(z["id"].toString(), "01200401");
    EXPECT_TRUE(z["started"].toBool());
    EXPECT_EQ(z["interval"].toInt(), 10);
    EXPECT_FALSE(z["ring"].toBool());
    EXPECT_TRUE(fehler.contains("converted to the next possible value")) << fehler.toStdString();
    EXPECT_TRUE(fehler.contains("short logger intervals"));

    // At a time, chosen by ID.
    const QDateTime morgen(QDate::currentDate().addDays(1), QTime(8, 0));
    // The time is given to the minute and reported back with seconds, e.g. 08:00 becomes 08:00:00;
    // --yes is needed because the first start left this logger running.
    const QString um = morgen.toString("yyyy-MM-ddTHH:mm");
    EXPECT_EQ(lauf("start", {"--id", "01200401", "--at", um, "--interval", "5 min", "--yes"}), 0)
        << fehler.toStdString();
    ASSERT_EQ(zeilen().size(), 1);
    EXPECT_EQ(zeilen()[0]["start"].toString(), um + ":00");
    // 5 min is taken as it is: 300 seconds.
    EXPECT_EQ(zeilen()[0]["interval"].toInt(), 300);
}

TEST_F(Aufzeichnen, ARecordingLoggerRestartsOnlyWithYes)
{
    // Without --yes the restart question is answered No: status 1, and the logger is reported but
    // not started.
    EXPECT_EQ(lauf("start", {"--address", "2"}), 1);
    ASSERT_EQ(zeilen().size(), 1);
    EXPECT_FALSE(zeilen()[0]["started"].toBool());
    EXPECT_TRUE(fehler.contains("Restart nevertheless?") && fehler.contains("-> No")) << fehler.toStdString();

    EXPECT_EQ(lauf("start", {"--address", "2", "--yes"}), 0) << fehler.toStdString();
    EXPECT_TRUE(zeilen()[0]["started"].toBool());
    // No --interval is given, and the logger reports 900 seconds.
    EXPECT_EQ(zeilen()[0]["interval"].toInt(), 900);
}

TEST_F(Aufzeichnen, StopThenClearAskNothing)
{
    // A logger that is not recording is left as it is.
    EXPECT_EQ(lauf("stop", {"--address", "1", "--address", "2"}), 0) << fehler.toStdString();
    // Both loggers get a line of their own; only the one that was recording is stopped.
    ASSERT_EQ(zeilen().size(), 2);
    EXPECT_FALSE(zeilen()[0]["stopped"].toBool());
    EXPECT_TRUE(zeilen()[1]["stopped"].toBool());
    EXPECT_FALSE(zeilen()[1]["recording"].toBool());
    EXPECT_TRUE(fehler.contains("The logger is not recording."));

    // Clearing needs --yes; each of the three addresses gets a line, and a logger without data is
    // left uncleared with a note.
    EXPECT_EQ(lauf("clear", {"--address", "2", "--address", "3", "--address", "1", "--yes"}), 0)
        << fehler.toStdString();
    ASSERT_EQ(zeilen().size(), 3);
    EXPECT_TRUE(zeilen()[0]["cleared"].toBool());
    EXPECT_TRUE(zeilen()[1]["cleared"].toBool());
    EXPECT_EQ(zeilen()[1]["records"].toInt(), 0);
    EXPECT_FALSE(zeilen()[2]["cleared"].toBool());
    EXPECT_TRUE(fehler.contains("The logger holds no data."));

    // A logger that does not answer.
    EXPECT_EQ(lauf("stop", {"--address", "9"}), 1);
    EXPECT_TRUE(fehler.contains("No logger answers at this address or ID: 9"));
}

// A bench of its own, written into the test's folder, whose two loggers differ only in how they
// round an interval.
TEST_F(Aufzeichnen, EachLoggerReportsTheIntervalItTook)
{
    // Only the second logger rounds 7 seconds (to 10); the first takes them.
    const QString bank = ordner.filePath(QStringLiteral("zwei.json"));
    QFile f(bank);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"latency": 0, "ports": [{"port": 4, "modules": [
        {"id": "01200411", "state": "stopped", "cycle": "15m", "channels": [{"address": 1}]},
        {"id": "01200412", "state": "stopped", "cycle": "15m", "cycleStep": 10, "channels": [{"address": 2}]}]}]})");
    f.close();
    // lauf sees --bus-scenario in the arguments and does not add the shared bench.
    EXPECT_EQ(lauf("start", {"--address", "1", "--address", "2", "--interval", "7 sec", "--bus-scenario", bank}), 0)
        << fehler.toStdString();
    ASSERT_EQ(zeilen().size(), 2);
    EXPECT_EQ(zeilen()[0]["interval"].toInt(), 7);
    EXPECT_EQ(zeilen()[1]["interval"].toInt(), 10);
}
