// `ostrani-cli autoread` over the program's job store and a simulated bench:
// due jobs run once, a job by name runs whatever its schedule, report lines
// go to the output and the report file, and a job held by the program or a
// busy port is reported.
#include "autoread/AutoreadAuftraege.h"
#include "autoread/AutoreadSperre.h"
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "cli/CliProgramm.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The read-out bench (two halted loggers on port 3) and a port another
// program holds.
const QByteArray Bank = R"({"latency": 0, "ports": [
  {"port": 3, "modules": [
    {"id": "01200301", "state": "halted", "recordingSince": "1d", "records": 300, "cycle": 60, "serialValues": true,
     "channels": [{"address": 1, "designation": "Cold store"}, {"designation": "Door"}]},
    {"id": "01200305", "state": "halted", "recordingSince": "2d", "records": 1000, "cycle": "2m",
     "channels": [{"address": 3}]}]},
  {"port": 4, "busy": true}
]})";

// The fixture writes the bench into a temporary folder, stores two connections and two Autoread
// jobs in the in-memory settings and points XDG_CONFIG_HOME at a config subfolder; every lauf then
// runs `autoread` against this state.
struct AutoreadBefehl : ::testing::Test
{
    QTemporaryDir ordner;
    SpeicherImSpeicher speicher;
    QString aus, fehler;
    QByteArray alteKonfiguration = qgetenv("XDG_CONFIG_HOME");
    QString szenario;
    // Total seconds the command asked to wait, summed by the warten hook instead of sleeping.
    double gewartet = 0;

    AutoreadBefehl()
    {
        // The config lives in a subfolder of ordner, apart from the daten folder whose files the
        // tests count.
        qputenv("XDG_CONFIG_HOME", ordner.filePath(QStringLiteral("config")).toLocal8Bit());
        szenario = ordner.filePath(QStringLiteral("bank.json"));
        QFile f(szenario);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bank);
        f.close();
        // Connection list entries are numbered from 1 as Name, Port and Converter, and Count says
        // how many there are; the jobs name their connection by these names.
        const QString app = QStringLiteral("Ranconn_Connections"), liste = QStringLiteral("List");
        auto verbindung = [&](int i, const char *name, int port) {
            const QString n = QString::number(i);
            speicher.schreiben(app, liste, QStringLiteral("Name") + n, QString::fromUtf8(name));
            speicher.schreiben(app, liste, QStringLiteral("Port") + n, QString::number(port));
            speicher.schreiben(app, liste, QStringLiteral("Converter") + n, QStringLiteral("6"));
        };
        // Kühlraum is on port 3 with the halted loggers; Halle is on port 4, which the bench marks
        // busy.
        verbindung(1, "Kühlraum", 3);
        verbindung(2, "Halle", 4);
        speicher.schreiben(app, liste, QStringLiteral("Count"), QStringLiteral("2"));

        // Two jobs, daily at midnight, last run yesterday: due today.
        Kontext ctx;
        ctx.speicher = &speicher;
        AutoreadAuftraege a(ctx);
        a.BerichtDatei = ordner.filePath(QStringLiteral("bericht.txt"));
        // Both jobs read the same logger into the same base file name with export on; only the
        // connection sets them apart, so only the busy port makes one fail.
        for (const auto &[name, anschluss] : {std::pair{"Kühlhaus", "Kühlraum"}, std::pair{"Halle", "Halle"}}) {
            AutoreadAuftrag x;
            x.Auftragsname = QString::fromUtf8(name);
            x.Anschluss = QString::fromUtf8(anschluss);
            x.Datei = QDir::toNativeSeparators(ordner.filePath(QStringLiteral("daten/kalt")));
            x.Export = true;
            x.logger << AutoreadLogger{0x01200301, 1, datum::aus(QDate::currentDate().addDays(-1)), 0};
            a.auftraege << x;
        }
        // Saved before any run, so every run of the command reads these jobs from the store.
        EXPECT_TRUE(a.AutoreadSpeichern());
    }
    ~AutoreadBefehl() override { qputenv("XDG_CONFIG_HOME", alteKonfiguration); }

    // Runs `autoread` in-process with the bench file and English texts; waiting is only counted,
    // so no run is delayed.
    int lauf(QStringList argumente)
    {
        argumente.prepend(QStringLiteral("autoread"));
        argumente << QStringLiteral("--bus-scenario") << szenario << QStringLiteral("--lang") << QStringLiteral("en");
        aus.clear();
        fehler.clear();
        QTextStream a(&aus), f(&fehler);
        CliUmgebung u;
        u.speicher = &speicher;
        u.warten = [this](double s) { gewartet += s; };
        return CliProgramm(argumente, a, f, u);
    }
    // Names of the files in daten that match a wildcard pattern; the list is empty while the
    // folder does not exist.
    QStringList dateien(const char *muster) const
    {
        return QDir(ordner.filePath(QStringLiteral("daten"))).entryList({QLatin1String(muster)}, QDir::Files);
    }
};

} // namespace

TEST_F(AutoreadBefehl, DueJobsRunOnceAndReportToTheOutputAndTheReportFile)
{
    // The busy port fails its job; the other job runs.
    EXPECT_EQ(lauf({}), 1) << qPrintable(fehler);
    // One report line per job: the successful read first, then the busy port's error.
    const QStringList zeilen = aus.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 2) << qPrintable(aus);
    EXPECT_TRUE(zeilen[0].contains(QStringLiteral("Auto read of Kühlhaus: Kühlraum\\01200301: Success, nominal point "
                                                  "of time ")))
        << qPrintable(zeilen[0]);
    EXPECT_TRUE(zeilen[1].contains(QStringLiteral("Auto read of Halle: Error -2")));
    EXPECT_TRUE(zeilen[1].endsWith(QStringLiteral("The port is held by another program; the job is tried again later.")));
    // One data file and, with Export set, one CSV file.
    EXPECT_EQ(dateien("*.lx1").size(), 1);
    EXPECT_EQ(dateien("*.csv").size(), 1);
    // The data file's name starts with the base name kalt and the logger id.
    EXPECT_TRUE(dateien("*.lx1").value(0).startsWith(QStringLiteral("kalt_01200301__")));
    QFile bericht(ordner.filePath(QStringLiteral("bericht.txt")));
    ASSERT_TRUE(bericht.open(QIODevice::ReadOnly));
    // The report file gets both lines, each ending in CR LF.
    EXPECT_EQ(QString::fromLatin1(bericht.readAll()).count(QStringLiteral("\r\n")), 2);

    // The read job is done for today; the busy one is tried again.
    EXPECT_EQ(lauf({}), 1);
    EXPECT_FALSE(aus.contains(QStringLiteral("Kühlhaus")));
    EXPECT_TRUE(aus.contains(QStringLiteral("Auto read of Halle: Error -2")));

    // A job by name runs whatever its schedule: a second file of the day.
    EXPECT_EQ(lauf({QStringLiteral("--job"), QStringLiteral("Kühlhaus")}), 0) << qPrintable(fehler);
    EXPECT_TRUE(aus.contains(QStringLiteral("Success")));
    EXPECT_EQ(dateien("*.lx1").size(), 2);
    EXPECT_EQ(dateien("*_2.lx1").size(), 1);
    EXPECT_EQ(dateien("*_2.csv").size(), 1);
}

TEST_F(AutoreadBefehl, AJobTheProgramRunsIsLeftToItAndNamesAreChecked)
{
    {
        // Takes the job's lock the way the program would; the lock object exists only inside this
        // block.
        const auto programm = autoreadsperre::versuchen(autoreadsperre::standardOrdner(), QStringLiteral("Kühlhaus"));
        ASSERT_TRUE(programm);
        // While the job is locked, the run fails with status 1, writes no report line and reads no
        // data.
        EXPECT_EQ(lauf({QStringLiteral("--job"), QStringLiteral("Kühlhaus")}), 1);
        EXPECT_TRUE(fehler.contains(QStringLiteral("The job is running in another process: Kühlhaus")));
        EXPECT_TRUE(aus.isEmpty());
        EXPECT_TRUE(dateien("*.lx1").isEmpty());
    }
    // An unknown job name fails with status 1.
    EXPECT_EQ(lauf({QStringLiteral("--job"), QStringLiteral("Keiner")}), 1);
    EXPECT_TRUE(fehler.contains(QStringLiteral("No Autoread job is named Keiner")));

    // --list gives one JSON line per stored job; the first job is due, and its next run is today
    // at midnight, because its last run was yesterday.
    EXPECT_EQ(lauf({QStringLiteral("--list")}), 0);
    const QStringList zeilen = aus.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 2);
    const QJsonObject o = QJsonDocument::fromJson(zeilen[0].toUtf8()).object();
    EXPECT_EQ(o[QStringLiteral("job")].toString(), QStringLiteral("Kühlhaus"));
    EXPECT_EQ(o[QStringLiteral("cycle")].toString(), QStringLiteral("daily"));
    EXPECT_TRUE(o[QStringLiteral("due")].toBool());
    EXPECT_EQ(o[QStringLiteral("next")].toString(), QDate::currentDate().toString(Qt::ISODate) + QStringLiteral("T00:00:00"));

    // A misspelt option is wrong usage, with status 2.
    EXPECT_EQ(lauf({QStringLiteral("--jobs")}), 2);
    EXPECT_TRUE(fehler.contains(QStringLiteral("Unknown option: --jobs")));
    EXPECT_EQ(lauf({QStringLiteral("--help")}), 0);
    EXPECT_TRUE(aus.startsWith(QStringLiteral("ostrani-cli autoread [--job NAME | --list]")));
}
