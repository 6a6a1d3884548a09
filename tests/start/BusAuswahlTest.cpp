/*
 * Checks how the bus choice picks between a library path, a scenario option, a scenario from the
 * settings and the built-in simulator, and how its message is laid out when one of them fails.
 * Each test builds the choice from a fixture context and in-memory settings; the message is split
 * into lines and compared with texts from the context, so wording and layout are checked together.
 */
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "bus/BusBibliothek.h"
#include "start/BusAuswahl.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
struct BusAuswahlFixture : ::testing::Test
{
    Kontext ctx;
    SpeicherImSpeicher speicher;
    QTemporaryDir ordner;

    // Qt's test mode sends standard paths to test locations, so no real user files are read.
    BusAuswahlFixture() { QStandardPaths::setTestModeEnabled(true); }
};
} // namespace

TEST_F(BusAuswahlFixture, WithoutChoiceTheBuiltInSimulatorAnswers)
{
    const BusAuswahl a = BusAuswahl::waehle(ctx, speicher, {}, {});
    ASSERT_NE(a.bibliothek(), nullptr);
    EXPECT_TRUE(a.fehler().isEmpty()) << a.fehler().toStdString();
    EXPECT_GE(a.bibliothek()->GetVersionNumber(), 518);
}

TEST_F(BusAuswahlFixture, ABrokenScenarioFallsBackToTheBuiltInOneWithAMessage)
{
    const QString pfad = ordner.filePath(QStringLiteral("kaputt.json"));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{ \"ports\": [ 1, 2");
    f.close();
    // The setting names it; the option would win over it.
    speicher.schreiben(QStringLiteral("Ostrani"), QStringLiteral("Bus"), QStringLiteral("Scenario"), pfad);
    const BusAuswahl a = BusAuswahl::waehle(ctx, speicher, {}, {});
    ASSERT_NE(a.bibliothek(), nullptr);
    const QStringList zeilen = a.fehler().split(QLatin1Char('\n'));
    // Layout checked: Text 893, the native path, a non-empty reason from the reader, Text 894
    // last, and the path only once.
    ASSERT_GE(zeilen.size(), 5) << a.fehler().toStdString();
    EXPECT_EQ(zeilen[0], ctx.Text(893));
    EXPECT_EQ(zeilen[1], QDir::toNativeSeparators(pfad));
    EXPECT_FALSE(zeilen[2].isEmpty());
    EXPECT_EQ(a.fehler().count(pfad), 1);
    EXPECT_EQ(zeilen.last(), ctx.Text(894));
}

TEST_F(BusAuswahlFixture, ALibraryThatCannotBeLoadedLeavesNoBusAndSaysWhy)
{
    const QString pfad = ordner.filePath(QStringLiteral("gibtsnicht.so"));
    const BusAuswahl a = BusAuswahl::waehle(ctx, speicher, pfad, {});
    EXPECT_EQ(a.bibliothek(), nullptr);
    // Once, in the user's language: what failed, the path, and the system's
    // own reason on a line of its own; no English sentence repeats the first line.
    for (const int basis : {1000, 2000}) {
        ctx.Sprachbasis = basis;
        const BusAuswahl b = BusAuswahl::waehle(ctx, speicher, pfad, {});
        const QStringList zeilen = b.fehler().split(QLatin1Char('\n'));
        ASSERT_EQ(zeilen.size(), 5) << b.fehler().toStdString();
        EXPECT_EQ(zeilen[0], ctx.Text(891));
        EXPECT_EQ(zeilen[1], QDir::toNativeSeparators(pfad));
        EXPECT_TRUE(zeilen[2].contains(QLatin1String("No such file"))) << zeilen[2].toStdString();
        EXPECT_FALSE(zeilen[2].contains(QLatin1String("load library"))) << zeilen[2].toStdString();
        EXPECT_EQ(b.fehler().count(QLatin1String("gibtsnicht.so")), 1) << b.fehler().toStdString();
        EXPECT_EQ(zeilen[4], ctx.Text(892));
    }
}

TEST_F(BusAuswahlFixture, OhneErsatzSagtDieMeldungDassNichtsLaeuft)
{
    // ostrani-cli stops on a scenario its option names: the message says so,
    // and there is no bus. One from the settings still falls back, as said.
    const QString pfad = ordner.filePath(QStringLiteral("falsch.json"));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"ports":[{"port":2,"modules":"x"}]})");
    f.close();
    // With the scenario passed as the option, the fourth argument, and NichtFuerOption, a bad file
    // leaves no bus, and the reader's error appears with its place.
    const BusAuswahl a = BusAuswahl::waehle(ctx, speicher, {}, pfad, BusAuswahl::Ersatz::NichtFuerOption);
    EXPECT_EQ(a.bibliothek(), nullptr);
    EXPECT_TRUE(a.fehler().contains(QLatin1String("ports[0]: \"modules\" must be a list"))) << a.fehler().toStdString();
    EXPECT_TRUE(a.fehler().endsWith(QLatin1String("\n\nThe command is not run."))) << a.fehler().toStdString();
    EXPECT_FALSE(a.fehler().contains(ctx.Text(894)));

    speicher.schreiben(QStringLiteral("Ostrani"), QStringLiteral("Bus"), QStringLiteral("Scenario"), pfad);
    // The same file, named only in the settings, still gets the built-in fallback and ends with
    // Text 894.
    const BusAuswahl b = BusAuswahl::waehle(ctx, speicher, {}, {}, BusAuswahl::Ersatz::NichtFuerOption);
    EXPECT_NE(b.bibliothek(), nullptr);
    EXPECT_TRUE(b.fehler().endsWith(ctx.Text(894)));
}
