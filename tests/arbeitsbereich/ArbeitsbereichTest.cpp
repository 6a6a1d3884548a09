// The workspace: its slots, the sessions, function and diagram documents in
// them, the unsaved question, and the work on loggers with no window at all.
#include "ablauf/AusleseAblauf.h"
#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Kontext.h"
#include "bus/BusVerbindung.h"
#include "logger/LoggerSitzung.h"
#include "sim/SimBus.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

TEST(Arbeitsbereich, SlotsAreReusedFirstFreeFirstAndTheListGrowsOtherwise)
{
    Kontext ctx;
    Arbeitsbereich l(ctx);
    // An empty workspace reports 0 as its bound before any slot is handed out.
    EXPECT_EQ(l.loggerObergrenze(), 0);
    EXPECT_EQ(l.neuerLoggerSlot(), 1);
    EXPECT_EQ(l.neuerLoggerSlot(), 2);
    EXPECT_EQ(l.neuerLoggerSlot(), 3);
    l.loggerSchliessen(3);
    l.loggerSchliessen(2);
    // Slots 3 and 2 were freed. The lowest free slot is handed out first, so 2 and then 3 come
    // back before the list grows to 4.
    EXPECT_EQ(l.neuerLoggerSlot(), 2);
    EXPECT_EQ(l.neuerLoggerSlot(), 3);
    EXPECT_EQ(l.neuerLoggerSlot(), 4);
    // Function documents do not keep the program open; diagrams do.
    for (int i = 1; i <= 4; ++i)
        l.loggerSchliessen(i);
    // After all four logger slots are closed, nothing holds the program open, and a function slot
    // does not change that.
    EXPECT_FALSE(l.dokumenteOffen());
    EXPECT_EQ(l.neuerFunktionsSlot(), 1);
    EXPECT_FALSE(l.dokumenteOffen());
    EXPECT_EQ(l.neuerDiagrammSlot(), 1);
    EXPECT_TRUE(l.dokumenteOffen());
    l.loggerSchliessen(99);   // out of range: ignored
    // Slot 0 is never a valid slot either: closing it is accepted, and it never reads as open.
    l.loggerSchliessen(0);
    EXPECT_FALSE(l.loggerSlotOffen(0));
    // The one diagram slot already taken makes the next diagram slot 2.
    EXPECT_EQ(l.naechsterDiagrammSlot(), 2);
}

TEST(Arbeitsbereich, SessionsAreFoundByAddressOrFileAndAnswerTheUnsavedQuestion)
{
    Kontext ctx;
    Arbeitsbereich arbeit(ctx);
    const int live = arbeit.neuerLoggerSlot();
    // The live session is made with bus address 4, which loggerFuerAdresse finds below. An address
    // with no session, such as 5, gives 0.
    arbeit.setzeLogger(live, std::make_shared<LoggerSitzung>(ctx, QStringLiteral("01200101 KL-12"), qint16(4)));
    const int datei = arbeit.dateiSitzung(QStringLiteral("/daten/a.lx1"));
    // The file session takes slot 2 because slot 1 holds the live one.
    ASSERT_EQ(datei, 2);
    EXPECT_EQ(arbeit.logger(live)->slot(), live);
    EXPECT_EQ(arbeit.loggerFuerAdresse(4), live);
    EXPECT_EQ(arbeit.loggerFuerAdresse(5), 0);
    EXPECT_EQ(arbeit.loggerFuerDatei(QStringLiteral("/daten/a.lx1")), datei);
    // Only the session on the bus counts as live; the session loaded from a file does not.
    EXPECT_EQ(arbeit.liveLogger(), QList<int>{live});
    EXPECT_FALSE(arbeit.ungespeichert());

    arbeit.logger(datei)->setzeUngespeichert(true);
    EXPECT_TRUE(arbeit.ungespeichert());
    EXPECT_EQ(arbeit.ungespeicherteLogger(), QList<int>{datei});

    // A session closed elsewhere leaves the workspace; its holder keeps it alive.
    const std::shared_ptr<LoggerSitzung> gehalten = arbeit.geteilterLogger(datei);
    // The closed signal is recorded so the test can check it fires once, carrying the slot number.
    QList<int> geschlossen;
    QObject::connect(&arbeit, &Arbeitsbereich::loggerGeschlossen, [&](int s) { geschlossen << s; });
    arbeit.loggerSchliessen(datei);
    EXPECT_EQ(geschlossen, QList<int>{datei});
    EXPECT_EQ(arbeit.logger(datei), nullptr);
    // The unsaved question looks only at sessions still in the workspace, so the closed session no
    // longer counts even though the copy still held reports unsaved.
    EXPECT_FALSE(arbeit.ungespeichert());
    EXPECT_TRUE(gehalten->ungespeichert());
}

namespace {

// Two halted loggers on a level converter; each value is its record's number.
const char *Werkbank = R"({"latency": 0, "ports": [{"port": 3, "modules": [
    {"id": "01200301", "state": "halted", "recordingSince": "1d", "records": 300, "cycle": 60, "serialValues": true,
     "channels": [{"address": 1, "designation": "Cold store", "alarm": {"min": 2, "max": 8}}, {"designation": "Door"}]},
    {"id": "01200305", "state": "halted", "recordingSince": "2d", "records": 1000, "cycle": "2m", "serialValues": true,
     "channels": [{"address": 3, "designation": "Dispatch"}]}]}]})";

// Builds a simulated bus from the JSON scenario, wires the test clock, the messages and the bus
// into the context, and opens a connection on port 3 before each test.
struct OhneFenster : ::testing::Test
{
    QTemporaryDir ordner;
    TestUhr uhr{45658.5};
    // The simulation reads and advances the test clock, so simulated time and the context's time
    // stay the same value.
    sim::FunktionsUhr simUhr{[this] { return uhr.jetzt(); }, [this](double ms) { uhr.vor(qint64(ms)); }};
    std::unique_ptr<sim::SimBus> bus;
    TestMeldungen meldungen;
    Kontext ctx;
    std::unique_ptr<BusVerbindung> verbindung;

    OhneFenster()
    {
        QString fehler;
        const auto s = sim::Szenario::ausJson(QByteArray(Werkbank), &fehler);
        EXPECT_TRUE(s.has_value()) << qPrintable(fehler);
        bus = std::make_unique<sim::SimBus>(*s, sim::SimOptionen{&simUhr, QString(), 0.0});
        ctx.uhr = &uhr;
        ctx.meldungen = &meldungen;
        ctx.bus = bus.get();
        // The connection is built only after the clock, messages and bus are in the context, since
        // it takes the context as it stands.
        verbindung = std::make_unique<BusVerbindung>(ctx);
        ctx.verbindung = verbindung.get();
        // The fixture expects 0 from opening port 3, the scenario's only port.
        EXPECT_EQ(verbindung->OeffneAnschluss(3, 6, false), 0);
    }
};

} // namespace

TEST_F(OhneFenster, AWorkspaceReadsOutAndSavesALoggerWithNoWindowAtAll)
{
    Arbeitsbereich arbeit(ctx);
    AusleseAblauf ablauf(ctx);
    ablauf.ordner = ordner.path();
    // The day is the whole part of the clock value, so 45658.5 gives 45658.
    ablauf.tag = std::floor(uhr.jetzt());

    // Two logger sessions on the bus, identified.
    const int kalt = ablauf.verbinden(arbeit, 1);
    // Channel addresses 1 and 3 belong to the scenario's two modules, and their sessions take
    // slots 1 and 2 in the order they connect.
    const int versand = ablauf.verbinden(arbeit, 3);
    ASSERT_EQ(kalt, 1);
    ASSERT_EQ(versand, 2);
    EXPECT_EQ(arbeit.liveLogger(), (QList<int>{1, 2}));
    // The title joins the module's two channel designations with " - ".
    EXPECT_EQ(arbeit.logger(kalt)->titel(), QStringLiteral("Cold store - Door"));
    // Two series, matching the two channels of the first module.
    EXPECT_EQ(arbeit.logger(kalt)->modell().P_Serien(), 2);

    // One of them read out through the pipeline and saved.
    LoggerSitzung &s = *arbeit.logger(kalt);
    // Reading goes through AusleseAblauf. The 300 records checked below are the scenario's record
    // count for this module.
    ASSERT_EQ(ablauf.lesen(s), AusleseAblauf::Stand::Gelesen);
    EXPECT_TRUE(ablauf.vollstaendig());
    EXPECT_TRUE(s.ungespeichert());
    EXPECT_EQ(s.modell().daten.P_Daten_Datensaetze(), 300);
    EXPECT_TRUE(s.modell().EinstellungenGeladen);
    QString pfad, grund;
    ASSERT_TRUE(ablauf.speichern(s, pfad, grund)) << qPrintable(grund);
    EXPECT_FALSE(s.ungespeichert());
    // The saved file name starts with the module id followed by two underscores.
    EXPECT_TRUE(QFileInfo(pfad).fileName().startsWith(QStringLiteral("01200301__")));
    EXPECT_TRUE(arbeit.logger(versand)->modell().daten.leer()) << "the other one is left alone";

    // The file opened again: a session without a bus address holding the same.
    const int datei = arbeit.dateiOeffnen(pfad);
    // Slots 1 and 2 are taken, so the reopened file lands in slot 3.
    ASSERT_EQ(datei, 3);
    const LoggerModell &d = arbeit.logger(datei)->modell();
    EXPECT_FALSE(arbeit.logger(datei)->live());
    // A session from a file carries DateiAdresse in place of a bus address.
    EXPECT_EQ(d.P_Basisadresse(), LoggerModell::DateiAdresse);
    EXPECT_EQ(d.daten.P_Daten_Datensaetze(), 300);
    // Compares the last of the 300 records in both copies.
    EXPECT_EQ(d.daten.P_Daten_Y(1, 299), s.modell().daten.P_Daten_Y(1, 299));
    EXPECT_DOUBLE_EQ(d.daten.DatenStart(), s.modell().daten.DatenStart());
    // The alarm maximum of 8 on the Cold store channel comes through both the save and the reload.
    EXPECT_EQ(d.alarm[0].AlarmMax, 8);
    // Opening the file adds no live session, and since the file was just saved nothing in the
    // workspace is unsaved.
    EXPECT_EQ(arbeit.liveLogger(), (QList<int>{1, 2}));
    EXPECT_FALSE(arbeit.ungespeichert());
    EXPECT_TRUE(meldungen.gezeigt.isEmpty()) << qPrintable(meldungen.gezeigt.value(0).text);
}
