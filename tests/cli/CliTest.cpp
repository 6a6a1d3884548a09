// ostrani-cli: its command line, and `search` against a simulated test bench.
#include "base/Einstellungen.h"
#include "base/SpeicherImSpeicher.h"
#include "cli/CliProgramm.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Readable texts in failure reports.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

const QString Werkbank = QStringLiteral(OSTRANI_TEST_DATA "/werkbank.json");

struct Cli : ::testing::Test
{
    QTemporaryDir ordner;   // the simulator keeps its state beside the settings
    SpeicherImSpeicher speicher;
    QString aus, fehler;
    QByteArray alteKonfiguration = qgetenv("XDG_CONFIG_HOME");

    Cli() { qputenv("XDG_CONFIG_HOME", ordner.path().toLocal8Bit()); }
    ~Cli() override { qputenv("XDG_CONFIG_HOME", alteKonfiguration); }

    int lauf(QStringList argumente, bool mitSzenario = true)
    {
        if (mitSzenario)
            argumente << QStringLiteral("--bus-scenario") << Werkbank;
        aus.clear();
        fehler.clear();
        QTextStream a(&aus), f(&fehler);
        CliUmgebung u;
        u.speicher = &speicher;
        return CliProgramm(argumente, a, f, u);
    }

    QList<QJsonObject> logger() const
    {
        QList<QJsonObject> l;
        for (const QString &zeile : aus.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            l << QJsonDocument::fromJson(zeile.toUtf8()).object();
        return l;
    }

    QString letzteFehlerzeile() const
    {
        const QStringList z = fehler.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return z.isEmpty() ? QString() : z.last();
    }
};

} // namespace

TEST_F(Cli, WrongUsageEndsWithStatusTwoAndAReason)
{
    struct Fall { QStringList argumente; QString grund; };
    const Fall faelle[] = {
        {{}, QStringLiteral("No command given.")},
        {{QStringLiteral("read")}, QStringLiteral("Unknown command: read")},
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

TEST_F(Cli, HelpAndVersion)
{
    EXPECT_EQ(lauf({QStringLiteral("--help")}, false), 0);
    EXPECT_TRUE(aus.contains(QStringLiteral("search")));
    EXPECT_EQ(lauf({QStringLiteral("search"), QStringLiteral("--help"), QStringLiteral("--lang=fr")}, false), 0);
    EXPECT_TRUE(aus.contains(QStringLiteral("--recent")));
    EXPECT_TRUE(aus.contains(QStringLiteral("Code de sortie")));
    EXPECT_EQ(lauf({QStringLiteral("--version")}, false), 0);
    EXPECT_TRUE(aus.startsWith(QStringLiteral("ostrani-cli V")));
}

TEST_F(Cli, SearchWritesOneObjectPerLogger)
{
    for (const char *art : {"--fast", "--full"}) {
        SCOPED_TRACE(art);
        ASSERT_EQ(lauf({QStringLiteral("search"), QStringLiteral("--port"), QStringLiteral("2"), QStringLiteral("--converter"),
                        QStringLiteral("6"), QLatin1String(art)}),
                  0)
            << qPrintable(fehler);
        const QList<QJsonObject> l = logger();
        ASSERT_EQ(l.size(), 2);
        EXPECT_EQ(l[0][QStringLiteral("address")].toInt(), 1);
        EXPECT_EQ(l[0][QStringLiteral("id")].toString(), QStringLiteral("01200101"));
        EXPECT_EQ(l[1][QStringLiteral("address")].toInt(), 2);
        EXPECT_EQ(l[1][QStringLiteral("channels")].toArray().size(), 2);
        // Progress went to the error stream.
        EXPECT_TRUE(fehler.contains(QStringLiteral("searching for loggers at COM2...")));
    }
}

TEST_F(Cli, SearchFailuresEndWithStatusOneAndOneLine)
{
    struct Fall { QStringList argumente; QString zeile; };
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
