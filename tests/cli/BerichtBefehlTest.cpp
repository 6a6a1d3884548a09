// `ostrani-cli report`: data files read out by `ostrani-cli read` written as
// PDF reports by the program itself without a display, and the verb's
// options and failures in-process; `ostrani-cli autoread` printing a job's
// diagrams the same way.
#include "autoread/AutoreadAuftraege.h"
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "cli/BerichtBefehl.h"
#include "cli/CliProgramm.h"
#include "files/LoggerDatei.h"
#include "base/Zeittexte.h"
#include "logger/LoggerModell.h"
#include "platform/SystemLocale.h"
#include "support/TestMeldungen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Read-out bench, used both by the child process and by the in-process runs.
const QString Bank = QStringLiteral(OSTRANI_TEST_DATA "/auslesen.json");

// Extracts the PDF's text with pdftotext in raw order as UTF-8 on stdout; the result is whatever
// the tool wrote within 60 seconds, and empty if the tool could not start.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                          QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A record's date and time as the report writes them in this machine's locale.
QString datumZeit(Datum t)
{
    // Date order and separators come from the system locale, so the expected text matches the
    // report on any machine.
    const LocaleWerte l = LeseSystemLocale();
    const QTime z = datum::zuZeit(t);
    // Hours, minutes and seconds are two digits each, joined by the locale's time separator, e.g.
    // 08:10:00 with ':'.
    return DatumText(t, l.iDate, l.sDate) + QLatin1Char(' ')
           + QStringList{z.toString(QStringLiteral("HH")), z.toString(QStringLiteral("mm")),
                         z.toString(QStringLiteral("ss"))}
                 .join(l.sTime);
}

// One JSON object per non-empty output line.
QList<QJsonObject> jsonZeilen(const QString &aus)
{
    QList<QJsonObject> l;
    for (const QString &z : aus.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        l << QJsonDocument::fromJson(z.toUtf8()).object();
    return l;
}

// Runs the built CLI as a child process without display variables, so the PDF must be made with no
// display at all.
TEST(BerichtBefehl, ReadOutFilesBecomeAPdfWithoutADisplay)
{
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With these removed, Qt finds no display platform in the environment.
    for (const char *weg : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(weg));
    // Config, data and runtime folders point into the temporary folder, so the child writes only
    // there.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    // Runs the binary with the bench and English texts appended, waits up to 240 seconds and
    // returns the exit code with both streams captured.
    auto lauf = [&](const QStringList &argumente, QString &aus, QString &fehler) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(OSTRANI_CLI), argumente + QStringList{QStringLiteral("--bus-scenario"), Bank,
                                                                      QStringLiteral("--lang"), QStringLiteral("en")});
        EXPECT_TRUE(p.waitForFinished(240000));
        aus = QString::fromUtf8(p.readAllStandardOutput());
        fehler = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    };
    QString aus, fehler;
    const QString daten = dir.filePath(QStringLiteral("files"));
    // First a full read-out of port 3 into `daten`; each output line names one data file, and two
    // are expected.
    ASSERT_EQ(lauf({QStringLiteral("read"), QStringLiteral("--port"), QStringLiteral("3"), QStringLiteral("--converter"),
                    QStringLiteral("6"), QStringLiteral("--full"), QStringLiteral("--out"), daten},
                   aus, fehler),
              0)
        << fehler.toStdString();
    QStringList dateien;
    for (const QJsonObject &z : jsonZeilen(aus))
        dateien << z.value(QStringLiteral("file")).toString();
    ASSERT_EQ(dateien.size(), 2);

    const QString pdf = dir.filePath(QStringLiteral("nightly.pdf"));
    // Both files go into one PDF with table, diagram and info; of the four JSON lines, the first
    // is the first file's table, the second its one-page diagram, and the last names the output.
    ASSERT_EQ(lauf(QStringList{QStringLiteral("report")} + dateien
                       + QStringList{QStringLiteral("--table"), QStringLiteral("--diagram"), QStringLiteral("--info"),
                                     QStringLiteral("-o"), pdf},
                   aus, fehler),
              0)
        << fehler.toStdString();
    const QList<QJsonObject> berichte = jsonZeilen(aus);
    ASSERT_EQ(berichte.size(), 4);
    EXPECT_EQ(berichte[0].value(QStringLiteral("file")).toString(), dateien[0]);
    EXPECT_EQ(berichte[0].value(QStringLiteral("report")).toString(), QStringLiteral("table"));
    EXPECT_EQ(berichte[1].value(QStringLiteral("report")).toString(), QStringLiteral("diagram"));
    EXPECT_EQ(berichte[1].value(QStringLiteral("pages")).toInt(), 1);
    EXPECT_EQ(berichte[3].value(QStringLiteral("output")).toString(), pdf);
    // The pages summed over all lines give the page count the PDF must have.
    int seiten = 0;
    for (const QJsonObject &b : berichte)
        seiten += b.value(QStringLiteral("pages")).toInt();
    const QString text = pdfText(pdf);
    for (const char *feld : {"Cold store", "Door", "Dispatch", "01200301", "01200305", "Serial no.", "Page 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(feld))) << feld;
    // pdftotext ends each page with a form feed, so their number equals the pages reported.
    EXPECT_EQ(text.count(QLatin1Char('\f')), seiten);
}

// Autoread printing diagrams, run in-process: first with berichtbefehl::autoreadDiagramme as the
// print hook, then without any.
TEST(BerichtBefehl, AutoreadPrintsAJobsDiagramsBesideItsDataFile)
{
    QTemporaryDir dir;
    const QByteArray alteKonfiguration = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    SpeicherImSpeicher speicher;
    // One connection, Kühlraum, on port 3 with converter 6, the only entry in the list.
    const QString app = QStringLiteral("Ranconn_Connections"), liste = QStringLiteral("List");
    speicher.schreiben(app, liste, QStringLiteral("Name1"), QStringLiteral("Kühlraum"));
    speicher.schreiben(app, liste, QStringLiteral("Port1"), QStringLiteral("3"));
    speicher.schreiben(app, liste, QStringLiteral("Converter1"), QStringLiteral("6"));
    speicher.schreiben(app, liste, QStringLiteral("Count"), QStringLiteral("1"));
    {
        Kontext ctx;
        ctx.speicher = &speicher;
        AutoreadAuftraege a(ctx);
        AutoreadAuftrag x;
        x.Auftragsname = QStringLiteral("Kühlhaus");
        x.Anschluss = QStringLiteral("Kühlraum");
        x.Datei = QDir::toNativeSeparators(dir.filePath(QStringLiteral("daten/kalt")));
        // DiagrammDruck makes the job print its diagrams after the read.
        x.DiagrammDruck = true;
        x.logger << AutoreadLogger{0x01200301, 1, datum::aus(QDate::currentDate().addDays(-1)), 0};
        a.auftraege << x;
        ASSERT_TRUE(a.AutoreadSpeichern());
    }
    QString aus, fehler;
    // mitDruck decides whether the environment carries a diagram printer; waiting is a no-op.
    auto lauf = [&](bool mitDruck) {
        aus.clear();
        fehler.clear();
        QTextStream a(&aus), f(&fehler);
        CliUmgebung u;
        u.speicher = &speicher;
        u.warten = [](double) {};
        if (mitDruck)
            u.diagrammDruck = &berichtbefehl::autoreadDiagramme;
        return CliProgramm({QStringLiteral("autoread"), QStringLiteral("--job"), QStringLiteral("Kühlhaus"),
                            QStringLiteral("--bus-scenario"), Bank, QStringLiteral("--lang"), QStringLiteral("en")},
                           a, f, u);
    };
    const QDir daten(dir.filePath(QStringLiteral("daten")));

    // A diagram per channel, as PDF files named after the data file.
    EXPECT_EQ(lauf(true), 0) << qPrintable(fehler + aus);
    const QStringList lx1 = daten.entryList({QStringLiteral("*.lx1")}, QDir::Files);
    ASSERT_EQ(lx1.size(), 1) << qPrintable(aus);
    const QString basis = QFileInfo(lx1[0]).completeBaseName();
    // One PDF per channel, named after the data file with _1 and _2 appended.
    EXPECT_EQ(daten.entryList({QStringLiteral("*.pdf")}, QDir::Files),
              (QStringList{basis + QStringLiteral("_1.pdf"), basis + QStringLiteral("_2.pdf")}));
    EXPECT_TRUE(pdfText(daten.filePath(basis + QStringLiteral("_1.pdf"))).contains(QStringLiteral("Cold store")));
    EXPECT_TRUE(aus.contains(QStringLiteral("Success"))) << qPrintable(aus);

    // Without a way to print, the job says so and keeps its data.
    EXPECT_EQ(lauf(false), 1);
    EXPECT_TRUE(aus.contains(QStringLiteral("could not be printed"))) << qPrintable(aus);
    EXPECT_EQ(daten.entryList({QStringLiteral("*.lx1")}, QDir::Files).size(), 2);
    qputenv("XDG_CONFIG_HOME", alteKonfiguration);
}

// Fixture for `report`: the constructor writes a one-channel data file, and lauf runs the verb
// in-process with berichtbefehl::ausfuehren as the report hook.
struct BerichtVerb : ::testing::Test
{
    QTemporaryDir dir;
    SpeicherImSpeicher speicher;
    QString aus, fehler;
    QString datei;

    BerichtVerb()
    {
        // A data file of a cold store: 120 records a minute apart.
        TestMeldungen meldungen;
        // Messages raised while saving are caught by TestMeldungen.
        Kontext ctx;
        ctx.meldungen = &meldungen;
        LoggerModell m;
        m.setzeKanalzahl(1);
        m.ID = 0x01200301;
        m.LoggerBezeichner = true;
        m.kanal[0].Bezeichner = QStringLiteral("Cold store");
        m.kanal[0].DP = 1;
        m.MyName = QStringLiteral("Cold store");
        // 120 records of one series, 60 seconds apart, starting at day 46004 plus 8 hours; the
        // tests below give that start as 2025-12-13T08:00.
        EXPECT_TRUE(m.daten.anlegen(1, 120, 46004 + 8.0 / 24, 60));
        // Record i holds 4 + (i mod 7) * 0.1, so values cycle from 4.0 to 4.6; e.g. record 10
        // holds 4 + 3 * 0.1 = 4.3.
        for (int i = 0; i < 120; ++i)
            m.daten.serie(0)[i] = 4 + i % 7 * 0.1;
        datei = dir.filePath(QStringLiteral("cold.lx1"));
        // Status 0 means the file was written.
        EXPECT_EQ(LoggerDatei(ctx, m).FILE_DateiSpeichern(datei, false), 0);
    }

    // Runs `report` in English with fresh streams and returns its status.
    int lauf(QStringList argumente)
    {
        argumente.prepend(QStringLiteral("report"));
        argumente << QStringLiteral("--lang") << QStringLiteral("en");
        aus.clear();
        fehler.clear();
        QTextStream a(&aus), f(&fehler);
        CliUmgebung u;
        u.speicher = &speicher;
        u.bericht = &berichtbefehl::ausfuehren;
        return CliProgramm(argumente, a, f, u);
    }
    // Output path that no failing case may create.
    QString pdf() const { return dir.filePath(QStringLiteral("out.pdf")); }
};

TEST_F(BerichtVerb, OptionsAndFailures)
{
    struct Fall
    {
        QStringList argumente;
        int status;
        QString meldung;   // part of the error stream
    };
    const QString o = QStringLiteral("-o");
    // Status 2 marks wrong usage; status 1 marks a report that cannot be made, such as a range
    // without data or margins too large for the page.
    const Fall faelle[] = {
        {{datei}, 2, QStringLiteral("Give the PDF file with -o.")},
        {{datei, o, pdf(), QStringLiteral("--margins"), QStringLiteral("1,2,3")}, 2, QStringLiteral("Not a valid value")},
        {{datei, o, pdf(), QStringLiteral("--margins"), QStringLiteral("5,5,150,60")}, 2,
         QStringLiteral("Invalid page margins: Larger than printable range!")},
        {{datei, o, pdf(), QStringLiteral("--margins=5,x,15,5")}, 2, QStringLiteral("Invalid page margin")},
        {{datei, o, pdf(), QStringLiteral("--from"), QStringLiteral("yesterday")}, 2, QStringLiteral("--from yesterday")},
        {{datei, o, pdf(), QStringLiteral("--frobnicate")}, 2, QStringLiteral("Unknown option: --frobnicate")},
        {{datei, o, pdf(), QStringLiteral("--from"), QStringLiteral("2025-12-14T08:00")}, 1,
         QStringLiteral("No data existing for the entered table range!")},
        {{datei, o, pdf(), QStringLiteral("--from"), QStringLiteral("2025-12-13T08:10:30"), QStringLiteral("--to"),
          QStringLiteral("2025-12-13T08:10:50")},
         1, QStringLiteral("Start of table cannot be later than end of table!")},
        {{datei, o, pdf(), QStringLiteral("--margins"), QStringLiteral("140,140,15,5")}, 1, QStringLiteral("Error 764")},
    };
    // No case may write a JSON line or leave the PDF behind.
    for (const Fall &f : faelle) {
        EXPECT_EQ(lauf(f.argumente), f.status) << f.argumente.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(fehler.contains(f.meldung)) << fehler.toStdString();
        EXPECT_TRUE(aus.isEmpty());
        EXPECT_FALSE(QFile::exists(pdf()));
    }

    // A range typed to the second, a file that is missing beside a good one.
    EXPECT_EQ(lauf({datei, dir.filePath(QStringLiteral("missing.lx1")), o, pdf(), QStringLiteral("--from"),
                    QStringLiteral("2025-12-13T08:10:00"), QStringLiteral("--to"), QStringLiteral("2025-12-13T08:19:00"),
                    QStringLiteral("--landscape"), QStringLiteral("--no-comment")}),
              1);
    // The missing file is named in the error stream and makes the status 1, while the good file
    // still gets its one-page report.
    EXPECT_TRUE(fehler.contains(QStringLiteral("missing.lx1")));
    ASSERT_EQ(jsonZeilen(aus).size(), 1);
    EXPECT_EQ(jsonZeilen(aus)[0].value(QStringLiteral("pages")).toInt(), 1);
    const QString text = pdfText(pdf());
    // Records are a minute apart, so start + 10/1440 is record 10 at 08:10:00; the range ends at
    // 08:19, so 08:20 must not appear.
    const Datum start = 46004 + 8.0 / 24;
    EXPECT_TRUE(text.contains(datumZeit(start + 10 / 1440.0))) << text.toStdString();
    EXPECT_TRUE(text.contains(datumZeit(start + 19 / 1440.0)));
    EXPECT_FALSE(text.contains(datumZeit(start + 20 / 1440.0)));

    // --help lists the margin and statistics options.
    EXPECT_EQ(lauf({QStringLiteral("--help")}), 0);
    EXPECT_TRUE(aus.contains(QStringLiteral("--margins T,B,L,R")));
    EXPECT_TRUE(aus.contains(QStringLiteral("--stats, --no-stats")));
}

TEST_F(BerichtVerb, StatsCoverThePrintedRange)
{
    // Records 10 to 19 hold 4.3 4.4 4.5 4.6 4.0 4.1 4.2 4.3 4.4 4.5.
    ASSERT_EQ(lauf({datei, QStringLiteral("-o"), pdf(), QStringLiteral("--from"), QStringLiteral("2025-12-13T08:10:00"),
                    QStringLiteral("--to"), QStringLiteral("2025-12-13T08:19:00"), QStringLiteral("--stats")}),
              0)
        << fehler.toStdString();
    const QString text = pdfText(pdf());
    const Datum start = 46004 + 8.0 / 24;
    EXPECT_TRUE(text.contains(QStringLiteral("Statistics"))) << text.toStdString();
    // (4.3 + 4.4 + 4.5 + 4.6 + 4.0 + 4.1 + 4.2 + 4.3 + 4.4 + 4.5) / 10 = 43.3 / 10 = 4.33, with a
    // dot or a comma depending on the locale.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b4[.,]33\\b"))));   // the mean of the range
    // The statistics and the table stop at the end of the range: 08:19 is in it, 08:20 is not.
    EXPECT_TRUE(text.contains(datumZeit(start + 19 / 1440.0)));
    EXPECT_FALSE(text.contains(datumZeit(start + 20 / 1440.0)));
    // Stored print settings stay as they were: without --stats no statistics.
    ASSERT_EQ(lauf({datei, QStringLiteral("-o"), pdf()}), 0);
    EXPECT_FALSE(pdfText(pdf()).contains(QStringLiteral("Statistics")));
}

} // namespace
