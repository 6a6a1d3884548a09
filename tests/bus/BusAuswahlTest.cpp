/*
 * Checks how the bus library is chosen. With no library path and no scenario, the built-in
 * simulator is returned. A scenario file that does not parse still yields the built-in library,
 * together with an error that names the file. A library path that cannot be loaded yields no
 * library and an error framed by two program texts.
 */
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "bus/BusAuswahl.h"
#include "bus/BusBibliothek.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
struct BusAuswahlFixture : ::testing::Test
{
    Kontext ctx;
    SpeicherImSpeicher speicher;
    QTemporaryDir ordner;

    // Qt's test mode points the standard paths at test locations, so no real user settings are
    // read.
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
    // Truncated JSON, so the scenario cannot be parsed.
    f.write("{ \"ports\": [ 1, 2");
    f.close();
    // The setting names it; the option would win over it.
    speicher.schreiben(QStringLiteral("Ostrani"), QStringLiteral("Bus"), QStringLiteral("Scenario"), pfad);
    const BusAuswahl a = BusAuswahl::waehle(ctx, speicher, {}, {});
    ASSERT_NE(a.bibliothek(), nullptr);
    // The error starts with text 893 and then names the broken file.
    EXPECT_TRUE(a.fehler().startsWith(ctx.Text(893))) << a.fehler().toStdString();
    EXPECT_TRUE(a.fehler().contains(pfad));
}

TEST_F(BusAuswahlFixture, ALibraryThatCannotBeLoadedLeavesNoBusAndSaysWhy)
{
    const QString pfad = ordner.filePath(QStringLiteral("gibtsnicht.so"));
    const BusAuswahl a = BusAuswahl::waehle(ctx, speicher, pfad, {});
    EXPECT_EQ(a.bibliothek(), nullptr);
    EXPECT_TRUE(a.fehler().startsWith(ctx.Text(891)));
    EXPECT_TRUE(a.fehler().endsWith(ctx.Text(892)));
}
