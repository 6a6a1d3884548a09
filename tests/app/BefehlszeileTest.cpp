#include "app/Befehlszeile.h"
#include "app/SoftInfo.h"

#include <gtest/gtest.h>

using namespace befehlszeile;

TEST(Befehlszeile, SplitsAtTabsAndKeepsOnlyQuotedOrBareDataFiles)
{
    EXPECT_EQ(BefehlsZeileAbrufen(QStringLiteral("\"C:\\my data\\a.lx1\"\tb.lx1\tc.lx1"), 2),
              (QStringList{QStringLiteral("\"C:\\my data\\a.lx1\""), QStringLiteral("b.lx1")}));
    EXPECT_EQ(BefehlsZeileAbrufen(QStringLiteral("a b c")), QStringList{QStringLiteral("a b c")});
    EXPECT_TRUE(BefehlsZeileAbrufen(QString(), 2).isEmpty());

    struct Fall { QStringList argumente; QStringList dateien; };
    const Fall faelle[] = {
        {{QStringLiteral("\"/home/u/x y.lx1\"")}, {QStringLiteral("/home/u/x y.lx1")}},
        {{QStringLiteral("/home/u/x.lx1")}, {QStringLiteral("/home/u/x.lx1")}},
        {{QStringLiteral("\"/home/u/x.csv\"")}, {}},
        {{QStringLiteral("\"/home/u/x.lx1")}, {}},        // unbalanced quote
        {{QStringLiteral("a.lxf"), QStringLiteral("b.lx1"), QStringLiteral("c.lx1")}, {QStringLiteral("b.lx1")}},
        {{QStringLiteral(".lx1")}, {}},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(datenDateien(f.argumente), f.dateien) << f.argumente.join(QLatin1Char('|')).toStdString();
}

TEST(Befehlszeile, TheProgramsOwnOptionsAreTakenOut)
{
    const Optionen o = optionenLesen({QStringLiteral("--bus-library"), QStringLiteral("/x/lib.so"),
                                      QStringLiteral("a.lx1"), QStringLiteral("--bus-scenario=/s.json")});
    EXPECT_EQ(o.busBibliothek, QStringLiteral("/x/lib.so"));
    EXPECT_EQ(o.busSzenario, QStringLiteral("/s.json"));
    EXPECT_EQ(o.rest, QStringList{QStringLiteral("a.lx1")});
    EXPECT_EQ(optionenLesen({QStringLiteral("--bus-library")}).fehler, QStringLiteral("--bus-library"));
}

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
