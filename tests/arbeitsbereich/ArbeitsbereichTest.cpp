// The workspace: its slots, the sessions, function and diagram documents in
// them, and the unsaved question.
#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Kontext.h"
#include "logger/LoggerSitzung.h"

#include <gtest/gtest.h>

TEST(Arbeitsbereich, SlotsAreReusedFirstFreeFirstAndTheListGrowsOtherwise)
{
    Kontext ctx;
    Arbeitsbereich l(ctx);
    EXPECT_EQ(l.loggerObergrenze(), 0);
    EXPECT_EQ(l.neuerLoggerSlot(), 1);
    EXPECT_EQ(l.neuerLoggerSlot(), 2);
    EXPECT_EQ(l.neuerLoggerSlot(), 3);
    l.loggerSchliessen(3);
    l.loggerSchliessen(2);
    EXPECT_EQ(l.neuerLoggerSlot(), 2);
    EXPECT_EQ(l.neuerLoggerSlot(), 3);
    EXPECT_EQ(l.neuerLoggerSlot(), 4);
    // Function documents do not keep the program open; diagrams do.
    for (int i = 1; i <= 4; ++i)
        l.loggerSchliessen(i);
    EXPECT_FALSE(l.dokumenteOffen());
    EXPECT_EQ(l.neuerFunktionsSlot(), 1);
    EXPECT_FALSE(l.dokumenteOffen());
    EXPECT_EQ(l.neuerDiagrammSlot(), 1);
    EXPECT_TRUE(l.dokumenteOffen());
    l.loggerSchliessen(99);   // out of range: ignored
    l.loggerSchliessen(0);
    EXPECT_FALSE(l.loggerSlotOffen(0));
    EXPECT_EQ(l.naechsterDiagrammSlot(), 2);
}

TEST(Arbeitsbereich, SessionsAreFoundByAddressOrFileAndAnswerTheUnsavedQuestion)
{
    Kontext ctx;
    Arbeitsbereich arbeit(ctx);
    const int live = arbeit.neuerLoggerSlot();
    arbeit.setzeLogger(live, std::make_shared<LoggerSitzung>(ctx, QStringLiteral("01200101 KL-12"), qint16(4)));
    const int datei = arbeit.dateiSitzung(QStringLiteral("/daten/a.lx1"));
    ASSERT_EQ(datei, 2);
    EXPECT_EQ(arbeit.logger(live)->slot(), live);
    EXPECT_EQ(arbeit.loggerFuerAdresse(4), live);
    EXPECT_EQ(arbeit.loggerFuerAdresse(5), 0);
    EXPECT_EQ(arbeit.loggerFuerDatei(QStringLiteral("/daten/a.lx1")), datei);
    EXPECT_EQ(arbeit.liveLogger(), QList<int>{live});
    EXPECT_FALSE(arbeit.ungespeichert());

    arbeit.logger(datei)->setzeUngespeichert(true);
    EXPECT_TRUE(arbeit.ungespeichert());
    EXPECT_EQ(arbeit.ungespeicherteLogger(), QList<int>{datei});

    // A session closed elsewhere leaves the workspace; its holder keeps it alive.
    const std::shared_ptr<LoggerSitzung> gehalten = arbeit.geteilterLogger(datei);
    QList<int> geschlossen;
    QObject::connect(&arbeit, &Arbeitsbereich::loggerGeschlossen, [&](int s) { geschlossen << s; });
    arbeit.loggerSchliessen(datei);
    EXPECT_EQ(geschlossen, QList<int>{datei});
    EXPECT_EQ(arbeit.logger(datei), nullptr);
    EXPECT_FALSE(arbeit.ungespeichert());
    EXPECT_TRUE(gehalten->ungespeichert());
}
