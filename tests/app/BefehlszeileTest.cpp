/*
 * Tests the command-line handling. It splits a tab-separated command line into a limited number of
 * pieces and picks data files out of the arguments by their quotes and extensions. It takes the
 * program's own options out of the argument list. It answers help, version and wrong options with
 * output, error text and exit status before the program starts. It also builds the version text
 * from the known component versions.
 */
#include "app/Befehlszeile.h"
#include "app/SoftInfo.h"

#include <gtest/gtest.h>

using namespace befehlszeile;

TEST(Befehlszeile, SplitsAtTabsAndKeepsOnlyQuotedOrBareDataFiles)
{
    // With a limit of 2 the third tab-separated piece is dropped; quotes are still kept at this
    // stage.
    EXPECT_EQ(BefehlsZeileAbrufen(QStringLiteral("\"C:\\my data\\a.lx1\"\tb.lx1\tc.lx1"), 2),
              (QStringList{QStringLiteral("\"C:\\my data\\a.lx1\""), QStringLiteral("b.lx1")}));
    // Spaces do not split, so the whole line comes back as one piece.
    EXPECT_EQ(BefehlsZeileAbrufen(QStringLiteral("a b c")), QStringList{QStringLiteral("a b c")});
    // An empty line gives no pieces, not one empty piece.
    EXPECT_TRUE(BefehlsZeileAbrufen(QString(), 2).isEmpty());

    struct Fall { QStringList argumente; QStringList dateien; };
    // Surrounding quotes are stripped, and the extensions lx1, lxf and osv count in any case. An
    // unbalanced quote, a name that is only ".lx1", another final extension (".osv.txt") or any
    // argument past the second gives nothing.
    const Fall faelle[] = {
        {{QStringLiteral("\"/home/u/x y.lx1\"")}, {QStringLiteral("/home/u/x y.lx1")}},
        {{QStringLiteral("/home/u/x.lx1")}, {QStringLiteral("/home/u/x.lx1")}},
        {{QStringLiteral("\"/home/u/x.csv\"")}, {}},
        {{QStringLiteral("\"/home/u/x.lx1")}, {}},        // unbalanced quote
        // the older data files too; only the first two arguments count
        {{QStringLiteral("a.LXF"), QStringLiteral("b.lx1"), QStringLiteral("c.lx1")},
         {QStringLiteral("a.LXF"), QStringLiteral("b.lx1")}},
        {{QStringLiteral("\"/home/u/alt.lxf\"")}, {QStringLiteral("/home/u/alt.lxf")}},
        {{QStringLiteral(".lx1")}, {}},
        {{QStringLiteral("\"/home/u/werk statt.OSV\""), QStringLiteral("b.lx1")},
         {QStringLiteral("/home/u/werk statt.OSV"), QStringLiteral("b.lx1")}},
        {{QStringLiteral("/home/u/a.osv.txt")}, {}},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(datenDateien(f.argumente), f.dateien) << f.argumente.join(QLatin1Char('|')).toStdString();
    // Only the osv extension, in any case, marks a view file.
    EXPECT_TRUE(istAnsicht(QStringLiteral("/a/b.Osv")));
    EXPECT_FALSE(istAnsicht(QStringLiteral("/a/b.lx1")));
}

TEST(Befehlszeile, TheProgramsOwnOptionsAreTakenOut)
{
    // An option's value is taken either from the next argument or after "=". Everything that is
    // not an option stays in rest, in order.
    const Optionen o = optionenLesen({QStringLiteral("--bus-library"), QStringLiteral("/x/lib.so"),
                                      QStringLiteral("a.lx1"), QStringLiteral("--bus-scenario=/s.json")});
    EXPECT_EQ(o.busBibliothek, QStringLiteral("/x/lib.so"));
    EXPECT_EQ(o.busSzenario, QStringLiteral("/s.json"));
    EXPECT_EQ(o.rest, QStringList{QStringLiteral("a.lx1")});
    // An option that needs a value but comes last without it is named in fehler.
    EXPECT_EQ(optionenLesen({QStringLiteral("--bus-library")}).fehler, QStringLiteral("--bus-library"));
}

// --help and --version answer on stdout with status 0, a wrong option with a
// line and the usage on stderr and status 2; anything else starts the program.
TEST(Befehlszeile, HelpVersionAndWrongOptionsAreAnsweredBeforeTheProgramStarts)
{
    // Message n renders as "<n %1>", so the output shows which message numbers were used and where
    // the argument went.
    const auto text = [](int n) { return QStringLiteral("<%1 %2>").arg(n).arg(QStringLiteral("%1")); };
    struct Fall { QStringList argv; int status; const char *ausgabe; const char *fehler; };
    // Status -1 means the program starts normally. A file after -h still gets the help, a wrong
    // option after --help is still an error (2), "--" makes the next argument a file, and "-" and
    // "-12.lx1" are files, not options.
    const Fall faelle[] = {
        {{QStringLiteral("--help")}, 0, "<580", ""},
        {{QStringLiteral("-h"), QStringLiteral("a.lx1")}, 0, "<580", ""},
        {{QStringLiteral("--version")}, 0, "Ostrani V9.99", ""},
        {{QStringLiteral("--frob")}, 2, "", "<585 --frob>"},
        {{QStringLiteral("a.lx1"), QStringLiteral("-x")}, 2, "", "<585 -x>"},
        {{QStringLiteral("--help"), QStringLiteral("--frob")}, 2, "", "<585 --frob>"},
        {{QStringLiteral("--bus-scenario")}, 2, "", "<586 --bus-scenario>"},
        {{QStringLiteral("a.lx1"), QStringLiteral("-12.lx1"), QStringLiteral("-")}, -1, "", ""},
        {{QStringLiteral("--"), QStringLiteral("--help")}, -1, "", ""},   // a file of that name
        {{QStringLiteral("--version=2")}, 2, "", "<585 --version=2>"},
        {{QStringLiteral("--lang"), QStringLiteral("de")}, 2, "", "<585 --lang>"},   // ostrani-cli's, not the program's
        {{}, -1, "", ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.argv.join(QLatin1Char(' ')).toStdString());
        const Antwort a = beantworten(optionenLesen(f.argv), text, QStringLiteral("V9.99"));
        EXPECT_EQ(a.status, f.status);
        const auto beginntMit = [](const QString &ist, const char *soll) {
            // An empty expectation requires the output to be empty, not merely to start with "".
            return *soll ? ist.startsWith(QString::fromUtf8(soll)) : ist.isEmpty();
        };
        EXPECT_TRUE(beginntMit(a.ausgabe, f.ausgabe)) << a.ausgabe.toStdString();
        EXPECT_TRUE(beginntMit(a.fehler, f.fehler)) << a.fehler.toStdString();
        // Each status-2 answer puts the usage on a new line after the error line.
        if (f.status == 2) {
            EXPECT_TRUE(a.fehler.contains(QStringLiteral("\n<580"))) << "the usage follows the line";
        }
        // Checks two lines of the usage, including the column where the description starts.
        if (!a.ausgabe.isEmpty() && f.ausgabe[0] == '<') {
            // the usage lists the program's options, as the option table has them
            EXPECT_TRUE(a.ausgabe.contains(QStringLiteral("  --bus-library PATH       <458 %1>\n")));
            EXPECT_TRUE(a.ausgabe.contains(QStringLiteral("  -h, --help               <460 %1>\n")));
        }
    }
}

// The bus library line comes first until a diagram version is known, which then goes before it.
// Empty fields such as the last connection are left out, and the last connection, once set, comes
// at the end.
TEST(SoftInfo, VersionLinesStartWithTheBusLibraryAndSkipWhatIsUnknown)
{
    SoftInfoDaten d;
    d.busVersion = QStringLiteral("DLL-Version 2.06");
    QString text = softinfo::versionsText(d);
    EXPECT_TRUE(text.startsWith(d.busVersion));
    EXPECT_FALSE(text.contains(QStringLiteral("Last connection")));
    d.diagrammVersion = QStringLiteral("Plotvane 1.0");
    d.letzteVerbindung = QStringLiteral("Last connection ATDT123");
    text = softinfo::versionsText(d);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Plotvane 1.0\nDLL-Version 2.06")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\nLast connection ATDT123")));
}
