// ostrani-cli info and export on data files written by the program's writer.
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "bus/BusVerbindung.h"
#include "cli/CliProgramm.h"
#include "files/DatenDatei.h"
#include "functions/Arithmetikfunktionen.h"
#include "functions/FunktionsDatei.h"
#include "functions/FunktionsFensterModell.h"
#include "functions/FunktionsTabelle.h"
#include "sim/SimBus.h"
#include "support/TestFenster.h"
#include "support/TestMeldungen.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Fixture that writes two data files into a fresh temporary folder before each test and runs the
// command-line program on them in-process, capturing stdout and stderr as strings so each test can
// check the exit status, the JSON lines and the files written.
struct DateiCli : ::testing::Test
{
    DateiCli()
    {
        // Points the config home at the temporary folder, so any configuration the program reads
        // or writes during the test stays inside it; the destructor puts the saved value back.
        qputenv("XDG_CONFIG_HOME", ordner.path().toLocal8Bit());
        DateiBeschreibung b;
        b.ID = 0x23000059;
        b.ProgVersion = 52;
        b.LoggerBezeichner = true;
        b.setzeSerien(2);
        b.kanal[0].Einheit = 1;
        b.kanal[0].DP = 1;
        b.kanal[0].Bezeichner = QStringLiteral("Innen");
        b.kanal[1].Einheit = 10;
        b.kanal[1].DP = 2;
        b.kanal[1].Bezeichner = QStringLiteral("Feuchte");
        b.Kommentar = QStringLiteral("Lager");
        b.Name = QStringLiteral("Halle");
        LoggerDaten d;
        // Two series of three records starting at day number 45356.5 with a 600 second cycle; the
        // tests expect the first time to fall on 2024-03-05 and record 2 to read 12:10:00, ten
        // minutes after noon.
        d.anlegen(2, 3, 45356.5, 600);
        for (int j = 0; j < 3; ++j) {
            d.serie(0)[j] = 20.5 + j;
            d.serie(1)[j] = 55.25;
        }
        EXPECT_TRUE(datendatei::Schreiben(pfad("a.lx1"), b, d, ansi::CodePage::Win1252).ok());
        // f.lx1 reuses the same description and data, so it differs from a.lx1 only in being a
        // function file with text unit and kind, and in the one value changed below.
        b.art = DateiBeschreibung::Art::Funktion;
        b.kanal[0].EinheitText = QStringLiteral("°C");
        b.kanal[0].MessartText = QStringLiteral("Taupunkt");
        // The value 1e307 is what the third test calls "no result" in a function file.
        d.serie(1)[1] = 1e307;
        EXPECT_TRUE(datendatei::Schreiben(pfad("f.lx1"), b, d, ansi::CodePage::Win1252).ok());
    }
    // Runs after the members' initialisers, so alteKonfiguration still holds the value read before
    // the constructor body overwrote the variable.
    ~DateiCli() override { qputenv("XDG_CONFIG_HOME", alteKonfiguration); }

    QString pfad(const QString &name) const { return ordner.filePath(name); }
    // Each run starts with empty buffers, so aus and fehler reflect only the latest call; the
    // environment's store is the fixture's in-memory one, so values put there with
    // speicher.schreiben are what the program sees as saved settings.
    int lauf(const QStringList &argumente)
    {
        aus.clear();
        fehler.clear();
        QTextStream a(&aus), f(&fehler);
        CliUmgebung u;
        u.speicher = &speicher;
        return CliProgramm(argumente, a, f, u);
    }
    // Parses each non-empty output line as one JSON object; a line that is not valid JSON becomes
    // an empty object, so its field checks fail instead of crashing.
    QList<QJsonObject> zeilen() const
    {
        QList<QJsonObject> l;
        for (const QString &z : aus.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            l << QJsonDocument::fromJson(z.toUtf8()).object();
        return l;
    }
    // Returns an empty array when the file cannot be opened, which lets tests compare contents or
    // check for absence without a separate existence check.
    QByteArray datei(const QString &name) const
    {
        QFile f(pfad(name));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // Declared before ordner so it is initialised first and captures the variable before the
    // constructor changes it.
    QByteArray alteKonfiguration = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir ordner;
    SpeicherImSpeicher speicher;
    QString aus, fehler;
};

} // namespace

TEST_F(DateiCli, InfoBeschreibtJedeDateiAlsEinObjekt)
{
    // Both files are given in one call, and one JSON object per file is expected, in argument
    // order.
    EXPECT_EQ(lauf({"info", pfad("a.lx1"), pfad("f.lx1"), "--lang", "en"}), 0) << fehler.toStdString();
    const QList<QJsonObject> z = zeilen();
    ASSERT_EQ(z.size(), 2);
    const QJsonObject &a = z[0];
    EXPECT_EQ(a["kind"].toString(), QStringLiteral("logger"));
    // The test expects the same version, 4, whatever ProgVersion the description was written with.
    EXPECT_EQ(a["version"].toInt(), 4);
    EXPECT_EQ(a["id"].toString(), QStringLiteral("23000059"));
    EXPECT_EQ(a["records"].toInt(), 3);
    EXPECT_EQ(a["cycle"].toInt(), 600);
    EXPECT_EQ(a["comment"].toString(), QStringLiteral("Lager"));
    EXPECT_EQ(a["name"].toString(), QStringLiteral("Halle"));
    // Only the date part is checked, since the text after the T depends on how the time is
    // rendered.
    EXPECT_TRUE(a["first"].toString().startsWith(QStringLiteral("2024-03-05T")));
    const QJsonArray s = a["series"].toArray();
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].toObject()["unit"].toString(), QStringLiteral("°C"));
    EXPECT_EQ(s[1].toObject()["unit"].toString(), QStringLiteral("%rH"));
    EXPECT_EQ(s[1].toObject()["label"].toString(), QStringLiteral("Feuchte"));
    // The test expects the second series to be reported with id 23000060 while the file's id reads
    // 23000059.
    EXPECT_EQ(s[1].toObject()["id"].toString(), QStringLiteral("23000060"));
    EXPECT_EQ(s[1].toObject()["decimals"].toInt(), 2);
    EXPECT_EQ(z[1]["kind"].toString(), QStringLiteral("function"));
    EXPECT_EQ(z[1]["series"].toArray()[0].toObject()["kind"].toString(), QStringLiteral("Taupunkt"));

    // A file that is missing or foreign: a line on stderr, status 1, the others still reported.
    QFile x(pfad("x.txt"));
    x.open(QIODevice::WriteOnly);
    x.write("fremd");
    x.close();
    // The options may come before the verb; the German messages are expected here because of
    // --lang de.
    EXPECT_EQ(lauf({"--lang", "de", "info", pfad("fehlt.lx1"), pfad("x.txt"), pfad("a.lx1")}), 1);
    EXPECT_EQ(zeilen().size(), 1);
    EXPECT_TRUE(fehler.contains(pfad("fehlt.lx1") + QStringLiteral(": Fehler 53: Datei nicht gefunden")))
        << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(pfad("x.txt") + QStringLiteral(": Die Datei konnte nicht gelesen werden")));
}

TEST_F(DateiCli, ExportMitGespeichertenUndUeberschriebenenEinstellungen)
{
    // Stores "Date format" = "0" as a saved setting; with it the date column below shows the raw
    // day number 45356.5 rather than a formatted time.
    speicher.schreiben(QStringLiteral("Ostrani"), QStringLiteral("Exportsettings"), QStringLiteral("Date format"),
                       QStringLiteral("0"));
    EXPECT_EQ(lauf({"export", pfad("a.lx1"), "--divider", "comma", "--decimal", "point", "--eol", "lf"}), 0)
        << fehler.toStdString();
    ASSERT_EQ(zeilen().size(), 1);
    EXPECT_EQ(zeilen()[0]["file"].toString(), pfad("a.csv"));
    EXPECT_EQ(zeilen()[0]["records"].toInt(), 3);
    const QByteArray a = datei(QStringLiteral("a.csv"));
    // The unit byte \xB0 is the degree sign in Windows-1252, the code page a.lx1 was written with;
    // the header row, the unit row and the first record each end in a bare LF because of --eol lf.
    EXPECT_TRUE(a.contains("\"No\",\"Date\",\"Innen\",\"Feuchte\"\n,,\"[\xB0" "C]\",\"[%rH]\"\n1, 45356.5, 20.5, 55.25\n"))
        << a.toStdString();

    // Several files into a folder, ISO times; a function file writes its markers as text.
    QDir(ordner.path()).mkdir(QStringLiteral("aus"));
    // With several inputs, -o names a folder and each output keeps its input's base name with
    // .csv.
    EXPECT_EQ(lauf({"export", pfad("a.lx1"), pfad("f.lx1"), "-o", pfad("aus"), "--date=iso", "--eol=crlf", "--decimal=comma"}), 0);
    const QByteArray f = datei(QStringLiteral("aus/f.csv"));
    // Record 2 of f.lx1: 20.5 + 1 printed with a decimal comma, and the time 45356.5 plus 600
    // seconds shown as 2024-03-05 12:10:00.
    EXPECT_TRUE(f.contains(" 2 ;\"2024-03-05 12:10:00\"; 21,5;\"")) << f.toStdString();
    EXPECT_TRUE(QFile::exists(pfad("aus/a.csv")));

    // Wrong usage: status 2 and the reason.
    const struct { QStringList argumente; const char *grund; } falsch[] = {
        {{"export"}, "No file given."},
        {{"export", pfad("a.lx1"), "--divider", "pipe"}, "Not a valid value: --divider pipe"},
        {{"export", pfad("a.lx1"), pfad("f.lx1"), "-o", pfad("x.csv")}, "With several files, -o must name an existing folder."},
        {{"info", pfad("a.lx1"), "--eol", "lf"}, "Unknown option: --eol"},
        {{"export", pfad("a.lx1"), "--date"}, "The option needs a value: --date"},
    };
    // Every usage error must give status 2 and start stderr with the program name followed by the
    // reason.
    for (const auto &f2 : falsch) {
        EXPECT_EQ(lauf(f2.argumente), 2) << f2.grund;
        EXPECT_TRUE(fehler.startsWith(QStringLiteral("ostrani-cli: ") + QLatin1String(f2.grund))) << fehler.toStdString();
    }
    // A scenario the option names and that cannot be used stops the command, and says so.
    QFile szenario(pfad("falsch.json"));
    ASSERT_TRUE(szenario.open(QIODevice::WriteOnly));
    szenario.write(R"({"ports":{}})");
    szenario.close();
    // The scenario lacks a "ports" list, so the command is refused before it runs: stdout stays
    // empty and the last line says so.
    EXPECT_EQ(lauf({"info", pfad("a.lx1"), "--lang", "en", "--bus-scenario", pfad("falsch.json")}), 1);
    EXPECT_TRUE(aus.isEmpty());
    EXPECT_TRUE(fehler.contains(QLatin1String("scenario: \"ports\" must be a list"))) << fehler.toStdString();
    EXPECT_TRUE(fehler.trimmed().endsWith(QLatin1String("The command is not run."))) << fehler.toStdString();

    // Help exits with 0 and goes to stdout.
    EXPECT_EQ(lauf({"export", "--help"}), 0);
    EXPECT_TRUE(aus.contains(QStringLiteral("--divider")));
}

TEST_F(DateiCli, FunktionsMarkerWieDieTabelleDesFunktionsfensters)
{
    // f.lx1 holds "no result" (1e307) in record 2 of series 2 and an error
    // value of its source (16353) in record 3.
    {
        DateiBeschreibung b;
        b.art = DateiBeschreibung::Art::Funktion;
        b.setzeSerien(1);
        b.kanal[0].EinheitText = QStringLiteral("°C");
        b.kanal[0].MessartText = QStringLiteral("dew point");
        LoggerDaten d;
        // One series of three records: a normal value, a no-result marker and an error-value
        // marker, so the table and both exports have one row of each kind.
        d.anlegen(1, 3, 45356.5, 600);
        d.serie(0)[0] = 4.5;
        d.serie(0)[1] = arithmetik::KeinErgebnis;
        d.serie(0)[2] = arithmetik::FehlerwertMarker(16353);
        ASSERT_TRUE(datendatei::Schreiben(pfad("m.lx1"), b, d, ansi::CodePage::Win1252).ok());
    }
    ASSERT_EQ(lauf({"export", pfad("m.lx1"), "--lang", "en", "-o", pfad("cli.csv"), "--eol", "lf"}), 0)
        << fehler.toStdString();

    // The function window with the simulated bus library: table and export.
    Kontext ctx;
    TestMeldungen meldungen;
    ctx.meldungen = &meldungen;
    // The window model needs a bus connection in its context, provided here by the simulated bus
    // with its standard scenario.
    sim::SimBus bus(sim::Szenario::standard());
    ctx.bus = &bus;
    BusVerbindung verbindung(ctx);
    ctx.verbindung = &verbindung;
    TestFensterzugang fenster;
    // The model is shared by the file loader, the table and the window export below, so all three
    // see the data loaded once.
    FunktionsFensterModell f(ctx, fenster, 1);
    FunktionsDatei fdatei(ctx, f);
    ASSERT_TRUE(fdatei.DateiLaden(pfad("m.lx1")));
    FunktionsTabelle tabelle(ctx, f);
    const int spalte = FunktionsTabelle::ErsteSerienSpalte;
    EXPECT_EQ(tabelle.zelle(1, spalte), QStringLiteral("no result"));
    EXPECT_EQ(tabelle.zelle(2, spalte), QStringLiteral("sensor break"));
    // The marker text must count when column widths are computed, not only when the cell is drawn.
    EXPECT_TRUE(tabelle.breitesteTexte(spalte).contains(QStringLiteral("no result")));

    Einstellungen einstellungen(ctx);
    // Settings are attached to the context only after loading and before the window export, which
    // reads them.
    einstellungen.EndOfLine = 2;
    ctx.einstellungen = &einstellungen;
    ASSERT_TRUE(fdatei.DateiExport(pfad("fenster.csv")));
    const QByteArray cli = datei(QStringLiteral("cli.csv")), fenster2 = datei(QStringLiteral("fenster.csv"));
    // The CLI export and the window export must write the same marker texts, each as the last
    // field of its line.
    for (const QByteArray &text : {QByteArray(";\"no result\"\n"), QByteArray(";\"sensor break\"\n")}) {
        EXPECT_TRUE(cli.contains(text)) << cli.toStdString();
        EXPECT_TRUE(fenster2.contains(text)) << fenster2.toStdString();
    }
}

TEST_F(DateiCli, DieAusgabeUeberschreibtKeineEingabeUndKeineAndereAusgabe)
{
    const QByteArray original = datei(QStringLiteral("a.lx1"));
    QDir d(ordner.path());
    // x, y and aus are created so the cases can use duplicate base names, a link to a folder and
    // an output folder that must stay empty.
    for (const char *o : {"x", "y", "aus"})
        ASSERT_TRUE(d.mkdir(QLatin1String(o)));
    ASSERT_TRUE(QFile::copy(pfad("a.lx1"), pfad("x/d.lx1")));
    ASSERT_TRUE(QFile::copy(pfad("a.lx1"), pfad("y/d.lx1")));
    ASSERT_TRUE(QFile::copy(pfad("a.lx1"), pfad("x/d.lxf")));
    // Symbolic links: the cases below must see through them and detect that two paths name the
    // same file or folder.
    ASSERT_TRUE(QFile::link(pfad("a.lx1"), pfad("verweis.lx1")));
    ASSERT_TRUE(QFile::link(pfad("x"), pfad("xverweis")));

    const struct { const char *was; QStringList argumente; const char *grund; } faelle[] = {
        {"the input as -o", {"export", pfad("a.lx1"), "-o", pfad("a.lx1")}, "The output would be one of the input files"},
        {"the input through a link", {"export", pfad("verweis.lx1"), "-o", pfad("a.lx1")},
         "The output would be one of the input files"},
        {"-o a link to the input", {"export", pfad("a.lx1"), "-o", pfad("verweis.lx1")},
         "The output would be one of the input files"},
        {"the same name from two folders", {"export", pfad("x/d.lx1"), pfad("y/d.lx1"), "-o", pfad("aus")},
         "Two inputs would give the same output file"},
        {".lx1 beside .lxf", {"export", pfad("x/d.lx1"), pfad("x/d.lxf")}, "Two inputs would give the same output file"},
        {"one folder by two names", {"export", pfad("x/d.lx1"), pfad("xverweis/d.lxf")},
         "Two inputs would give the same output file"},
    };
    // For each refused case: status 2, the reason on stderr, nothing on stdout, a.lx1 unchanged,
    // and no output written anywhere.
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(lauf(f.argumente), 2);
        EXPECT_TRUE(fehler.contains(QLatin1String(f.grund))) << fehler.toStdString();
        EXPECT_TRUE(aus.isEmpty());
        EXPECT_EQ(datei(QStringLiteral("a.lx1")), original);
        EXPECT_EQ(QDir(pfad("aus")).entryList(QDir::Files), QStringList());
        EXPECT_FALSE(QFile::exists(pfad("x/d.csv")));
    }
    // Distinct names still go into one folder.
    EXPECT_EQ(lauf({"export", pfad("x/d.lx1"), pfad("a.lx1"), "-o", pfad("aus")}), 0) << fehler.toStdString();
    EXPECT_EQ(QDir(pfad("aus")).entryList(QDir::Files), (QStringList{"a.csv", "d.csv"}));
}

TEST_F(DateiCli, FeindlicheDateienWerdenAbgelehntUndExporteTragenKeineSteuerzeichen)
{
    // A header with a NaN first time, a folder and a pipe named like data files:
    // each refused with its message, none of them hangs.
    QByteArray kaputt = datei(QStringLiteral("a.lx1"));
    const double nan = std::nan("");
    // Overwrites eight bytes at offset 3999 of a copy of a.lx1 with a NaN; the test expects the
    // reader to refuse this file with error 321.
    std::memcpy(kaputt.data() + 3999, &nan, 8);
    QFile k(pfad("nan.lx1"));
    ASSERT_TRUE(k.open(QIODevice::WriteOnly));
    k.write(kaputt);
    k.close();
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("ordner.lx1")));
    QStringList fremde{pfad("ordner.lx1")};
    // The pipe is only tested where mkfifo exists and succeeds; the folder named like a data file
    // is always tested.
    if (QProcess::execute(QStringLiteral("mkfifo"), {pfad("rohr.lx1")}) == 0)
        fremde << pfad("rohr.lx1");
    for (const char *verb : {"info", "export"}) {
        EXPECT_EQ(lauf(QStringList{verb, pfad("nan.lx1"), "--lang", "en"} + fremde), 1);
        EXPECT_TRUE(aus.isEmpty()) << aus.toStdString();
        // Each file named on the command line is reported on its own stderr line, prefixed with
        // its path.
        EXPECT_TRUE(fehler.contains(pfad("nan") + QStringLiteral(".lx1: Error 321: Invalid file format")))
            << fehler.toStdString();
        for (const QString &p : fremde)
            EXPECT_TRUE(fehler.contains(p + QStringLiteral(": Error 75: Not a regular file"))) << fehler.toStdString();
    }

    // A NaN among the values: plain info reads the header only and reports the
    // file; info --stats reads every value and so refuses it.
    QByteArray wertNan = datei(QStringLiteral("a.lx1"));
    // A NaN written eight bytes past offset 4007, among the stored values rather than in the part
    // plain info reads.
    std::memcpy(wertNan.data() + 4007 + 8, &nan, 8);
    QFile w(pfad("wertnan.lx1"));
    ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    w.write(wertNan);
    w.close();
    // Plain info succeeds and still counts 3 records, while --stats must read every value and
    // rejects the same file with status 1.
    EXPECT_EQ(lauf({"info", pfad("wertnan.lx1"), "--lang", "en"}), 0) << fehler.toStdString();
    EXPECT_EQ(zeilen().value(0)["records"].toInt(), 3);
    EXPECT_EQ(lauf({"info", pfad("wertnan.lx1"), "--stats", "--lang", "en"}), 1);
    EXPECT_TRUE(fehler.contains(QLatin1String("Invalid file format"))) << fehler.toStdString();

    // Texts with control characters (a function file's unit with NUL bytes,
    // a comment with a bell): blanks in the export; the comment keeps its line
    // breaks. An error value below 16352 is written in the export's language.
    DateiBeschreibung b;
    b.art = DateiBeschreibung::Art::Funktion;
    b.setzeSerien(1);
    // A three-character unit with a NUL in the middle; the export is expected to show it as "m m".
    b.kanal[0].EinheitText = QString::fromLatin1("m\0m", 3);
    b.kanal[0].MessartText = QStringLiteral("H\x01he");
    b.Kommentar = QStringLiteral("Zeile 1\r\nZeile\a2");
    LoggerDaten d;
    d.anlegen(1, 2, 45356.5, 60);
    d.serie(0)[0] = 1.5;
    d.serie(0)[1] = arithmetik::FehlerwertMarker(14000);
    ASSERT_TRUE(datendatei::Schreiben(pfad("t.lx1"), b, d, ansi::CodePage::Win1252).ok());
    ASSERT_EQ(lauf({"export", pfad("t.lx1"), "--lang", "en", "--eol", "crlf"}), 0) << fehler.toStdString();
    const QByteArray t = datei(QStringLiteral("t.csv"));
    // Every byte must be printable, or a CR directly followed by LF, or an LF directly preceded by
    // CR; bytes from 0x80 up pass as well because they are compared as unsigned.
    for (qsizetype i = 0; i < t.size(); ++i) {
        const auto c = static_cast<unsigned char>(t.at(i));
        EXPECT_TRUE(c >= 0x20 || (c == '\r' && t.mid(i + 1, 1) == "\n") || (c == '\n' && i > 0 && t.at(i - 1) == '\r'))
            << "byte " << i << " is " << int(c);
    }
    EXPECT_TRUE(t.contains("\"H he\"")) << t.toStdString();
    EXPECT_TRUE(t.contains("\"[m m]\"")) << t.toStdString();
    EXPECT_TRUE(t.contains("Zeile 1\r\nZeile 2")) << t.toStdString();
    // The expected -2352 matches 14000 minus 16352, printed in English because of --lang en.
    EXPECT_TRUE(t.contains("\"measuring error (-2352)\"")) << t.toStdString();
}
