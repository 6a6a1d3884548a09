// ostrani-cli: its command line, and `search` against a simulated test bench.
#include "base/Einstellungen.h"
#include "base/SpeicherImSpeicher.h"
#include "bus/PasswortForm.h"
#include "cli/CliProgramm.h"
#include "platform/Schluesselbund.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

// Readable texts in failure reports.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Scenario of the simulated bench, appended by lauf unless mitSzenario is false.
const QString Werkbank = QStringLiteral(OSTRANI_TEST_DATA "/werkbank.json");

// The credential store, in memory.
class Bund final : public Schluesselbund
{
public:
    // Counts every read, even when no store answers, so a test can show the store was never asked.
    Ergebnis lesen(const QString &schluessel, QString &geheimnis) override
    {
        ++gelesen;
        // While antwortet is false, reads and writes report that there is no store.
        if (!antwortet)
            return Ergebnis::KeinSpeicher;
        // For an unknown key, geheimnis is left as it was.
        if (!werte.contains(schluessel))
            return Ergebnis::NichtGefunden;
        geheimnis = werte.value(schluessel);
        return Ergebnis::Ok;
    }
    Ergebnis schreiben(const QString &schluessel, const QString &geheimnis) override
    {
        if (!antwortet)
            return Ergebnis::KeinSpeicher;
        werte.insert(schluessel, geheimnis);
        return Ergebnis::Ok;
    }
    Ergebnis loeschen(const QString &schluessel) override
    {
        // Always Ok, whether the key was there or not and whether the store answers or not.
        werte.remove(schluessel);
        return Ergebnis::Ok;
    }
    // Stored values; the tests use the connection name as the key.
    QMap<QString, QString> werte;
    int gelesen = 0;
    bool antwortet = true;   // false: no credential store answers
};

// Fixture: each test gets a fresh config folder plus the in-memory settings and credential stores,
// both handed to every run.
struct Cli : ::testing::Test
{
    Bund bund;
    QTemporaryDir ordner;   // the simulator keeps its state beside the settings
    SpeicherImSpeicher speicher;
    QString aus, fehler;
    QByteArray alteKonfiguration = qgetenv("XDG_CONFIG_HOME");

    Cli() { qputenv("XDG_CONFIG_HOME", ordner.path().toLocal8Bit()); }
    ~Cli() override { qputenv("XDG_CONFIG_HOME", alteKonfiguration); }

    // Runs ostrani-cli in-process with fresh streams; mitSzenario false leaves out the bench, for
    // usage checks or for a scenario the caller gives.
    int lauf(QStringList argumente, bool mitSzenario = true)
    {
        if (mitSzenario)
            argumente << QStringLiteral("--bus-scenario") << Werkbank;
        aus.clear();
        fehler.clear();
        QTextStream a(&aus), f(&fehler);
        CliUmgebung u;
        u.speicher = &speicher;
        u.schluesselbund = &bund;
        return CliProgramm(argumente, a, f, u);
    }

    // One JSON object per non-empty output line, that is one per logger found.
    QList<QJsonObject> logger() const
    {
        QList<QJsonObject> l;
        for (const QString &zeile : aus.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            l << QJsonDocument::fromJson(zeile.toUtf8()).object();
        return l;
    }

    // Last non-empty line of the error stream, where a failing search gives its reason; empty when
    // nothing was written.
    QString letzteFehlerzeile() const
    {
        const QStringList z = fehler.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return z.isEmpty() ? QString() : z.last();
    }
};

} // namespace

TEST_F(Cli, WrongUsageEndsWithStatusTwoAndAReason)
{
    // Arguments, and the reason expected on the first error line after "ostrani-cli: ".
    struct Fall { QStringList argumente; QString grund; };
    const Fall faelle[] = {
        {{}, QStringLiteral("No command given.")},
        {{QStringLiteral("fly")}, QStringLiteral("Unknown command: fly")},
        {{QStringLiteral("search"), QStringLiteral("--port"), QStringLiteral("2")},
         QStringLiteral("Give either --connection NAME, or --port N together with --converter K.")},
        {{QStringLiteral("search"), QStringLiteral("--connection"), QStringLiteral("X"), QStringLiteral("--port=2"),
          QStringLiteral("--converter=6")},
         QStringLiteral("Give either --connection NAME, or --port N together with --converter K.")},
        {{QStringLiteral("search"), QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--converter"),
          QStringLiteral("6")},
         QStringLiteral("Not a valid value: --port 0")},
        {{QStringLiteral("search"), QStringLiteral("--port=2"), QStringLiteral("--converter=3")},
         QStringLiteral("Not a valid value: --converter 3")},
        {{QStringLiteral("search"), QStringLiteral("--port=2"), QStringLiteral("--converter=6"), QStringLiteral("--fast"),
          QStringLiteral("--full")},
         QStringLiteral("Only one of --fast, --full and --recent can be given.")},
        {{QStringLiteral("search"), QStringLiteral("--port=2"), QStringLiteral("--converter=6"), QStringLiteral("--recent")},
         QStringLiteral("--recent needs --connection.")},
        {{QStringLiteral("search"), QStringLiteral("--port=2"), QStringLiteral("--converter=6"), QStringLiteral("--bogus")},
         QStringLiteral("Unknown option: --bogus")},
        {{QStringLiteral("search"), QStringLiteral("--connection")}, QStringLiteral("The option needs a value: --connection")},
        {{QStringLiteral("search"), QStringLiteral("--port=2"), QStringLiteral("--converter=6"), QStringLiteral("--lang=xx")},
         QStringLiteral("Not a valid value: --lang xx")},
    };
    // Every case: status 2, nothing on the output, and the reason on the first error line.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.argumente.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(lauf(f.argumente, false), 2);
        EXPECT_TRUE(aus.isEmpty());
        EXPECT_EQ(fehler.split(QLatin1Char('\n')).value(0), QStringLiteral("ostrani-cli: ") + f.grund);
    }
    // The reason comes in the language asked for.
    EXPECT_EQ(lauf({QStringLiteral("suche"), QStringLiteral("--lang"), QStringLiteral("de")}, false), 2);
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("ostrani-cli: Unbekannter Befehl: suche")));
}

// Every time option reads its value the same strict way: a time that does not
// exist is wrong usage before anything is opened or written, never midnight.
TEST_F(Cli, AnUnreadableTimeIsWrongUsageForEveryTimeOption)
{
    // Output folder for read; it must still not exist after all these runs.
    const QString leer = ordner.filePath(QStringLiteral("nie"));
    const QStringList lesen{"read", "--port", "2", "--converter", "6", "--out", leer};
    const QStringList starten{"start", "--port", "2", "--converter", "6", "--address", "1"};
    // Each time option with a command it belongs to: read takes --from and --to, start takes --at.
    const struct { QStringList aufruf; const char *option; } optionen[] = {
        {lesen, "--from"}, {lesen, "--to"}, {starten, "--at"}};
    // Fields out of range, a dangling T, a word, an hour without minutes, a day the month lacks, a
    // zone suffix and a relative word must all be refused.
    const char *zeiten[] = {"2026-12-14T99:99", "2026-12-13T25:00", "2026-12-13T", "2026-12-13Tmorning",
                            "2026-12-13T08", "2026-02-30", "2026-12-13T08:00Z", "tomorrow"};
    for (const auto &o : optionen)
        for (const char *zeit : zeiten) {
            const QString option = QString::fromLatin1(o.option), wert = QString::fromLatin1(zeit);
            SCOPED_TRACE((option + QLatin1Char(' ') + wert).toStdString());
            // Both "--option value" and "--option=value" must be refused with status 2.
            EXPECT_EQ(lauf(QStringList(o.aufruf) << option << wert), 2);
            EXPECT_TRUE(aus.isEmpty());
            EXPECT_EQ(fehler.split(QLatin1Char('\n')).value(0),
                      QStringLiteral("ostrani-cli: Not a valid value: ") + option + QLatin1Char(' ') + wert);
            // the same with "="
            EXPECT_EQ(lauf(QStringList(o.aufruf) << option + QLatin1Char('=') + wert), 2);
        }
    // A range that ends before it begins is wrong usage too; one that is a
    // single moment is not refused here.
    EXPECT_EQ(lauf(QStringList(lesen) << "--from" << "2026-12-14" << "--to" << "2026-12-13T23:59:59"), 2);
    // --from 2026-12-14 lies after the --to time on the day before, so the range is refused and
    // both values are quoted.
    EXPECT_EQ(fehler.split(QLatin1Char('\n')).value(0),
              QStringLiteral("ostrani-cli: The range ends before it begins: --from 2026-12-14 --to 2026-12-13T23:59:59"));
    // Wrong usage must be found before read creates its output folder.
    EXPECT_FALSE(QFileInfo::exists(leer)) << "nothing is created on wrong usage";
}

TEST_F(Cli, HelpAndVersion)
{
    // Top-level help lists the commands.
    EXPECT_EQ(lauf({QStringLiteral("--help")}, false), 0);
    EXPECT_TRUE(aus.contains(QStringLiteral("search")));
    // A verb's help in French, with its options and the exit codes.
    EXPECT_EQ(lauf({QStringLiteral("search"), QStringLiteral("--help"), QStringLiteral("--lang=fr")}, false), 0);
    EXPECT_TRUE(aus.contains(QStringLiteral("--recent")));
    EXPECT_TRUE(aus.contains(QStringLiteral("Code de sortie")));
    // The version line starts with the program name followed by V.
    EXPECT_EQ(lauf({QStringLiteral("--version")}, false), 0);
    EXPECT_TRUE(aus.startsWith(QStringLiteral("ostrani-cli V")));
}

TEST_F(Cli, SearchWritesOneObjectPerLogger)
{
    // --fast and --full must give the same per-logger objects.
    for (const char *art : {"--fast", "--full"}) {
        SCOPED_TRACE(art);
        ASSERT_EQ(lauf({QStringLiteral("search"), QStringLiteral("--port"), QStringLiteral("2"), QStringLiteral("--converter"),
                        QStringLiteral("6"), QLatin1String(art)}),
                  0)
            << qPrintable(fehler);
        const QList<QJsonObject> l = logger();
        // Port 2 of the bench has two loggers, the first at address 1.
        ASSERT_EQ(l.size(), 2);
        const QJsonObject &office = l[0];
        EXPECT_EQ(office[QStringLiteral("address")].toInt(), 1);
        EXPECT_EQ(office[QStringLiteral("id")].toString(), QStringLiteral("01200101"));
        EXPECT_EQ(office[QStringLiteral("type")].toString(), QStringLiteral("Kovilog KL-12"));
        EXPECT_EQ(office[QStringLiteral("program")].toInt(), 32);
        EXPECT_EQ(office[QStringLiteral("version")].toDouble(), 7.5);
        EXPECT_EQ(office[QStringLiteral("state")].toString(), QStringLiteral("Logger is recording"));
        EXPECT_EQ(office[QStringLiteral("cycle")].toInt(), 60);
        EXPECT_GE(office[QStringLiteral("records")].toInt(), 1440);
        EXPECT_EQ(office[QStringLiteral("battery")].toInt(), 90);
        const QDateTime erste = QDateTime::fromString(office[QStringLiteral("first")].toString(), Qt::ISODate);
        const QDateTime letzte = QDateTime::fromString(office[QStringLiteral("last")].toString(), Qt::ISODate);
        ASSERT_TRUE(erste.isValid() && letzte.isValid());
        // first and last lie records - 1 cycles of 60 seconds apart, e.g. 1440 records give 1439 *
        // 60 seconds; one second of slack allows for rounding.
        EXPECT_NEAR(erste.secsTo(letzte), (office[QStringLiteral("records")].toInt() - 1) * 60, 1);
        const QJsonObject greenhouse = l[1];
        EXPECT_EQ(greenhouse[QStringLiteral("address")].toInt(), 2);
        // A logger without records has a null first time.
        EXPECT_EQ(greenhouse[QStringLiteral("records")].toInt(), 0);
        EXPECT_TRUE(greenhouse[QStringLiteral("first")].isNull());
        // Each channel has its own id, address, designation, unit, kind and display range.
        const QJsonArray kanaele = greenhouse[QStringLiteral("channels")].toArray();
        ASSERT_EQ(kanaele.size(), 2);
        const QJsonObject feuchte = kanaele[1].toObject();
        EXPECT_EQ(feuchte[QStringLiteral("id")].toString(), QStringLiteral("04200208"));
        EXPECT_EQ(feuchte[QStringLiteral("address")].toInt(), 3);
        EXPECT_EQ(feuchte[QStringLiteral("designation")].toString(), QStringLiteral("Greenhouse humidity"));
        EXPECT_EQ(feuchte[QStringLiteral("unit")].toString(), QStringLiteral("%rH"));
        EXPECT_EQ(feuchte[QStringLiteral("kind")].toString(), QStringLiteral("relative humidity"));
        EXPECT_EQ(feuchte[QStringLiteral("display")].toObject()[QStringLiteral("max")].toDouble(), 70.0);
        EXPECT_EQ(feuchte[QStringLiteral("decimals")].toInt(), 1);
        // Progress went to the error stream.
        EXPECT_TRUE(fehler.contains(QStringLiteral("searching for loggers at COM2...")));
    }
}

// Each failure ends with status 1, an empty output and the reason as the last error line,
// translated when --lang de is given.
TEST_F(Cli, SearchFailuresEndWithStatusOneAndOneLine)
{
    struct Fall { QStringList argumente; QString zeile; };
    // Port 4 is busy, port 8 with converter 7 has no loggers, and port 5 has two modules set to
    // address 7.
    const Fall faelle[] = {
        {{QStringLiteral("--port=4"), QStringLiteral("--converter=6")},
         QStringLiteral("Error occurred while opening interface: Error -2: interface busy")},
        {{QStringLiteral("--port=8"), QStringLiteral("--converter=7")}, QStringLiteral("No Loggers found")},
        {{QStringLiteral("--port=8"), QStringLiteral("--converter=7"), QStringLiteral("--lang=de")},
         QStringLiteral("Keine Logger gefunden")},
        {{QStringLiteral("--port=5"), QStringLiteral("--converter=6")},
         QStringLiteral("There are several modules with the bus address set to '7'")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.argumente.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(lauf(QStringList{QStringLiteral("search")} + f.argumente), 1);
        EXPECT_TRUE(aus.isEmpty());
        EXPECT_EQ(letzteFehlerzeile(), f.zeile) << qPrintable(fehler);
    }
}

TEST_F(Cli, YesLetsTheSearchAssignNewAddresses)
{
    // With --yes the question about the doubled address is answered Yes, and the loggers come back
    // at addresses 1 and 2.
    ASSERT_EQ(lauf({QStringLiteral("search"), QStringLiteral("--port=5"), QStringLiteral("--converter=6"),
                    QStringLiteral("--yes")}),
              0)
        << qPrintable(fehler);
    const QList<QJsonObject> l = logger();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0][QStringLiteral("address")].toInt(), 1);
    EXPECT_EQ(l[1][QStringLiteral("address")].toInt(), 2);
    EXPECT_TRUE(fehler.contains(QStringLiteral("-> Yes")));
}

TEST_F(Cli, ConnectionsComeFromTheConnectionList)
{
    // Writes connection i into the connection list and sets Count to i; a remote connection is
    // stored as -1, a local one as 0.
    auto anschluss = [&](int i, const char *name, int port, int konverter, bool fern, const char *nummer) {
        const QString app = Einstellungen::AppVerbindungen, n = QString::number(i);
        speicher.schreiben(app, QStringLiteral("List"), QStringLiteral("Name") + n, QLatin1String(name));
        speicher.schreiben(app, QStringLiteral("List"), QStringLiteral("Port") + n, QString::number(port));
        speicher.schreiben(app, QStringLiteral("List"), QStringLiteral("Converter") + n, QString::number(konverter));
        speicher.schreiben(app, QStringLiteral("List"), QStringLiteral("ConnectionIsRemote") + n,
                           fern ? QStringLiteral("-1") : QStringLiteral("0"));
        speicher.schreiben(app, QStringLiteral("List"), QStringLiteral("Number") + n, QLatin1String(nummer));
        speicher.schreiben(app, QStringLiteral("List"), QStringLiteral("Count"), n);
    };
    // Bench is local on port 2; Mast and Locked are remote lines on port 3 with numbers of their
    // own.
    anschluss(1, "Bench", 2, 6, false, "0");
    anschluss(2, "Mast", 3, 6, true, "0301111");
    anschluss(3, "Locked", 3, 6, true, "0302222");

    // Nothing stored yet for the bench: --recent has nothing to take.
    EXPECT_EQ(lauf({QStringLiteral("search"), QStringLiteral("--connection"), QStringLiteral("Bench"), QStringLiteral("--recent")}), 1);
    // --recent with nothing stored fails with status 1.
    EXPECT_EQ(letzteFehlerzeile(), QStringLiteral("No loggers are stored for this connection."));
    // A search keeps what it found under the connection's name ...
    ASSERT_EQ(lauf({QStringLiteral("search"), QStringLiteral("--connection"), QStringLiteral("Bench"), QStringLiteral("--fast")}), 0)
        << qPrintable(fehler);
    // The search stores its two loggers under Bench.
    EXPECT_EQ(logger().size(), 2);
    // ... and --recent takes it without searching.
    ASSERT_EQ(lauf({QStringLiteral("search"), QStringLiteral("--connection=Bench"), QStringLiteral("--recent")}), 0);
    EXPECT_EQ(logger().size(), 2);
    // --recent prints the stored loggers without the search's progress line.
    EXPECT_FALSE(fehler.contains(QStringLiteral("searching")));

    // A modem line is dialled and scanned address by address.
    ASSERT_EQ(lauf({QStringLiteral("search"), QStringLiteral("--connection"), QStringLiteral("Mast")}), 0) << qPrintable(fehler);
    // The modem line has one logger.
    ASSERT_EQ(logger().size(), 1);
    EXPECT_EQ(logger()[0][QStringLiteral("id")].toString(), QStringLiteral("01200951"));
    EXPECT_TRUE(fehler.contains(QStringLiteral("searching for loggers at connection Mast, address 1")));

    // Nobody can type a password here: only a saved one is sent.
    EXPECT_EQ(lauf({QStringLiteral("search"), QStringLiteral("--connection"), QStringLiteral("Locked")}), 1);
    // Locked without a saved password: the remote side refuses with error -57 and status 1.
    EXPECT_TRUE(letzteFehlerzeile().startsWith(QStringLiteral("Error occurred while opening interface: Error -57")))
        << qPrintable(fehler);
    EXPECT_EQ(bund.gelesen, 0) << "no password saved: the credential store is not asked";
    // PWC3 is the password field of list entry 3, Locked; with the marker there, the password is
    // looked up in the credential store under the connection's name.
    const QString pwc = QStringLiteral("PWC3");
    const QString app = Einstellungen::AppVerbindungen;
    speicher.schreiben(app, QStringLiteral("List"), pwc, QStringLiteral("\u2713"));
    bund.werte.insert(QStringLiteral("Locked"), QStringLiteral("secret"));
    EXPECT_EQ(lauf({QStringLiteral("search"), QStringLiteral("--connection"), QStringLiteral("Locked")}), 0) << qPrintable(fehler);
    // With the password sent, the logger behind Locked answers.
    EXPECT_EQ(logger().value(0)[QStringLiteral("id")].toString(), QStringLiteral("01200961"));
    // The scrambled form an older version kept in the record serves as well.
    speicher.schreiben(app, QStringLiteral("List"), pwc,
                       passwort::Verschluesseln(QByteArrayLiteral("secret"), passwort::Schluessel(&speicher)));
    // With the store empty, the older form in PWC3 is the only source of the password.
    bund.werte.clear();
    EXPECT_EQ(lauf({QStringLiteral("search"), QStringLiteral("--connection"), QStringLiteral("Locked")}), 0) << qPrintable(fehler);
    // An unknown connection name fails with status 1.
    EXPECT_EQ(lauf({QStringLiteral("search"), QStringLiteral("--connection"), QStringLiteral("Nowhere")}), 1);
    EXPECT_EQ(letzteFehlerzeile(), QStringLiteral("The connection list holds no connection named Nowhere"));
}

TEST_F(Cli, ASavedPasswordThatCannotBeReadIsSaidSoAndOldFormsMoveIntoTheCredentialStore)
{
    // The password field is written and checked in both the List entry and the Selected section.
    const QString app = Einstellungen::AppVerbindungen, liste = QStringLiteral("List"),
                  gewaehlt = QStringLiteral("Selected");
    // Older form, scrambled with the key taken from the settings store.
    const QString alt = passwort::Verschluesseln(QByteArrayLiteral("secret"), passwort::Schluessel(&speicher));
    const QString marke = QStringLiteral("\u2713");
    struct Fall
    {
        const char *wie;
        QString pwc;
        bool bundAntwortet;
        int status;
        QString meldung;        // a line of stderr
        QString pwcDanach;      // the record's field afterwards (List and Selected)
        QString imBundDanach;   // what the credential store holds under the name
    };
    // Marker or older form, each with a store that answers and with none.
    const Fall faelle[] = {
        {"marker, no credential store", marke, false, 1,
         QStringLiteral("The saved password of connection Locked could not be read: no credential store of the system "
                        "answers."),
         marke, QString()},
        {"marker, nothing in the store", marke, true, 1,
         QStringLiteral("The system's credential store holds no password for connection Locked. Please save it again "
                        "in the program."),
         marke, QString()},
        {"older form, store answers", alt, true, 0, QString(), marke, QStringLiteral("secret")},
        {"older form, no credential store", alt, false, 0,
         QStringLiteral("The password of connection Locked that an older version kept in the connection list could not "
                        "be moved into a credential store (none answers). It has been removed from the list; please "
                        "save it again in the program."),
         QString(), QString()},
    };
    // Every case starts from empty settings and credential stores, then writes one remote
    // connection, Locked.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.wie);
        speicher.leeren();
        bund.werte.clear();
        bund.antwortet = f.bundAntwortet;
        // Locked becomes list entry 1 on port 3, with the case's password field in List and in
        // Selected.
        for (const auto &[abschnitt, schluessel, wert] :
             {std::tuple{liste, QStringLiteral("Count"), QStringLiteral("1")},
              {liste, QStringLiteral("Name1"), QStringLiteral("Locked")}, {liste, QStringLiteral("Port1"), QStringLiteral("3")},
              {liste, QStringLiteral("Converter1"), QStringLiteral("6")},
              {liste, QStringLiteral("ConnectionIsRemote1"), QStringLiteral("-1")},
              {liste, QStringLiteral("Number1"), QStringLiteral("0302222")}, {liste, QStringLiteral("PWC1"), f.pwc},
              {gewaehlt, QStringLiteral("Name"), QStringLiteral("Locked")}, {gewaehlt, QStringLiteral("PWC"), f.pwc}})
            speicher.schreiben(app, abschnitt, schluessel, wert);

        EXPECT_EQ(lauf({QStringLiteral("search"), QStringLiteral("--connection"), QStringLiteral("Locked")}), f.status)
            << qPrintable(fehler);
        if (!f.meldung.isEmpty()) {
            EXPECT_TRUE(fehler.split(QLatin1Char('\n')).contains(f.meldung)) << qPrintable(fehler);
        }
        // Never the remote side's refusal of an empty password.
        EXPECT_FALSE(fehler.contains(QStringLiteral("Error -57"))) << qPrintable(fehler);
        if (f.status == 0) {
            EXPECT_EQ(logger().value(0)[QStringLiteral("id")].toString(), QStringLiteral("01200961"));
        }
        // Afterwards a marker stays as it was; the older form becomes the marker once the store
        // holds it, and is removed when no store answers.
        EXPECT_EQ(speicher.lesen(app, liste, QStringLiteral("PWC1")), f.pwcDanach);
        EXPECT_EQ(speicher.lesen(app, gewaehlt, QStringLiteral("PWC")), f.pwcDanach);
        EXPECT_EQ(bund.werte.value(QStringLiteral("Locked")), f.imBundDanach);
    }
}

// Searches every port of the default scenario with --yes and checks the address and channel ids of
// each logger found.
TEST_F(Cli, EveryPortOfTheDefaultScenario)
{
    // The default scenario without its bus timing.
    QFile quelle(QStringLiteral(OSTRANI_STANDARD_SZENARIO));
    ASSERT_TRUE(quelle.open(QIODevice::ReadOnly));
    QJsonObject szenario = QJsonDocument::fromJson(quelle.readAll()).object();
    szenario[QStringLiteral("latency")] = 0;
    // The changed scenario is written to the test's folder, so the default scenario file is left
    // unchanged.
    const QString datei = ordner.filePath(QStringLiteral("standard.json"));
    QFile ziel(datei);
    ASSERT_TRUE(ziel.open(QIODevice::WriteOnly));
    ziel.write(QJsonDocument(szenario).toJson());
    ziel.close();

    // Port, converter, and the expected "address:channel ids" entries with the ids joined by '+'.
    struct Fall { int port, art; QStringList erwartet; };
    const Fall faelle[] = {
        {1, 0, {QStringLiteral("1:01201001"), QStringLiteral("2:02301002"), QStringLiteral("5:04201003+04201004")}},
        {2, 6, {QStringLiteral("1:01200101"), QStringLiteral("2:04200207+04200208"),
                QStringLiteral("4:05200109+05200110+05200111"), QStringLiteral("7:06200301"), QStringLiteral("8:02300412"),
                QStringLiteral("9:04200518+04200519"), QStringLiteral("11:03200611"), QStringLiteral("12:07200713"),
                QStringLiteral("13:38100815")}},
        {5, 6, {QStringLiteral("1:01201101"), QStringLiteral("2:01201102")}},
        {6, 6, {QStringLiteral("1:01201201"), QStringLiteral("2:05201209+05201210+05201211")}},
        {7, 1, {QStringLiteral("1:01201301")}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.port);
        ASSERT_EQ(lauf({QStringLiteral("search"), QStringLiteral("--port=%1").arg(f.port),
                        QStringLiteral("--converter=%1").arg(f.art), QStringLiteral("--yes"),
                        QStringLiteral("--bus-scenario"), datei},
                       false),
                  0)
            << qPrintable(fehler);
        QStringList gefunden;
        for (const QJsonObject &l : logger()) {
            QStringList ids;
            for (const QJsonValue &k : l[QStringLiteral("channels")].toArray())
                ids << k.toObject()[QStringLiteral("id")].toString();
            // A logger's id equals its first channel's id.
            EXPECT_EQ(ids.value(0), l[QStringLiteral("id")].toString());
            gefunden << QString::number(l[QStringLiteral("address")].toInt()) + QLatin1Char(':') + ids.join(QLatin1Char('+'));
        }
        // The loggers must come back in exactly this order.
        EXPECT_EQ(gefunden, f.erwartet);
    }
}
