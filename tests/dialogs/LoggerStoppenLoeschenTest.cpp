// The stop and clear dialogs' cores against the simulated bus: which loggers
// they list, their questions and their passes.
#include "SteuerTestHilfe.h"

#include "base/Meldungen.h"
#include "bus/KovinetBefehle.h"
#include "dialogs/LoggerLoeschen.h"
#include "dialogs/LoggerStoppen.h"

using namespace steuertest;
namespace bf = kv::befehl;

namespace {

struct StoppLoesch : AmBus
{
    // Hands the fixture's windows, live and file ones alike, to a stop or clear dialog.
    template<typename Dialog> void fenster_in(Dialog &d) { einsetzen(d, fenster); }
    // A data-file window beside the live ones.
    TestFenster &dateiFenster()
    {
        // A window at the data-file address, with a file name and ten records, is marked active so
        // the dialogs can be checked to leave it out.
        fenster.push_back(std::make_unique<TestFenster>(ctx, LoggerModell::DateiAdresse));
        TestFenster &f = *fenster.back();
        f.m.Filename = QStringLiteral("/tmp/a.lx1");
        f.m.P_Datensaetze = 10;
        f.m.LoggerAktiv = true;
        return f;
    }
    int befehle(int16_t adresse, int32_t nummer) const
    {
        // Counts the recording commands of one kind, such as stop or clear, sent to one address;
        // each match adds 1.
        int n = 0;
        for (const Transfer &t : bus->nur(bf::Aufzeichnung))
            n += t.adresse == adresse && t.nummerVorher == nummer;
        return n;
    }
};

} // namespace

TEST_F(StoppLoesch, OneRecordingLoggerIsAskedAtOnceWithoutTheList)
{
    oeffne(einPort(R"({"id": "01200101", "state": "recording", "recordingSince": "1h", "channels": [{"address": 1}]})"));
    logger(1);
    dateiFenster();
    LoggerStoppen d(ctx);
    fenster_in(d);
    d.Laden();
    // Loading sets the reading-dialog flag, and Ok() clears it again.
    EXPECT_TRUE(ctx.flags.LeseDialogAktiv);
    EXPECT_EQ(d.caption, ctx.Text(15));
    // Only the live logger counts; the file window does not.
    EXPECT_EQ(d.liveAnzahl, 1);
    // With a single logger the question comes at once, without the list.
    ASSERT_TRUE(d.sofort());
    meldungen.antworte(mb::Yes);
    EXPECT_EQ(d.Ok(), LoggerStoppen::Ausgang::Entladen);
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(780));
    EXPECT_EQ(meldungen.letzte().stil, mb::YesNo | mb::Question);
    EXPECT_EQ(meldungen.letzte().titel, fenster[0]->caption());
    // The stopped logger reports state 7.
    EXPECT_EQ(zustand(1), 7);
    EXPECT_FALSE(ctx.flags.LeseDialogAktiv);
}

TEST_F(StoppLoesch, CancelAtTheFirstOfTwoQuestionsStopsNothingAndShowsTheDialogAgain)
{
    oeffne(einPort(R"(
        {"id": "01200101", "state": "recording", "channels": [{"address": 1}]},
        {"id": "01200102", "clock": false, "state": "recording", "channels": [{"address": 2}]},
        {"id": "01200103", "state": "halted", "recordingSince": "1h", "channels": [{"address": 3}]},
        {"id": "01200104", "state": "stopped", "channels": [{"address": 4}]})"));
    for (qint16 a : {1, 2, 3, 4})
        logger(a);
    LoggerStoppen d(ctx);
    fenster_in(d);
    d.Laden();
    // Only the two recording loggers are listed; the halted and the stopped one are not.
    ASSERT_EQ(d.zeilen.size(), 2);
    EXPECT_FALSE(d.sofort());
    meldungen.antworte(mb::Cancel);
    // Cancel at the first question stops nothing and asks for the dialog to be shown again, with
    // the reading flag still set.
    EXPECT_EQ(d.Ok(), LoggerStoppen::Ausgang::WiederZeigen);
    EXPECT_EQ(meldungen.letzte().stil, mb::YesNoCancel | mb::Question);
    EXPECT_EQ(befehle(1, kv::aufzeichnung::Stopp) + befehle(2, kv::aufzeichnung::Stopp), 0);
    EXPECT_TRUE(ctx.flags.LeseDialogAktiv);

    // No for the first, Yes for the second: the one without clock warns
    // that its data go.
    meldungen.leeren();
    meldungen.antworte(mb::No);
    meldungen.antworte(mb::Yes);
    EXPECT_EQ(d.Ok(), LoggerStoppen::Ausgang::Entladen);
    ASSERT_EQ(meldungen.gezeigt.size(), 2);
    // The logger without clock adds text 779 above the stop question 780. The first logger,
    // answered No, keeps recording (state 1).
    EXPECT_EQ(meldungen.gezeigt[1].text, ctx.Text(779) + "\n" + ctx.Text(780));
    EXPECT_EQ(zustand(1), 1);
    EXPECT_EQ(zustand(2), 7);
}

TEST_F(StoppLoesch, UnsavedDataAreOfferedForSavingBeforeTheStop)
{
    oeffne(einPort(R"({"id": "01200101", "state": "recording", "channels": [{"address": 1}]})"));
    TestFenster &f = logger(1);
    f.sitzung.setzeUngespeichert(true);
    LoggerStoppen d(ctx);
    fenster_in(d);
    d.Laden();
    meldungen.antworte(mb::Yes);
    meldungen.antworte(mb::Yes);
    EXPECT_EQ(d.Ok(), LoggerStoppen::Ausgang::Entladen);
    ASSERT_EQ(meldungen.gezeigt.size(), 2);
    // The save question 722, with Yes and No only, comes before the stop question. Its Yes saves
    // the window once.
    EXPECT_EQ(meldungen.gezeigt[0].text, ctx.Text(722));
    EXPECT_EQ(meldungen.gezeigt[0].stil, mb::YesNo);
    EXPECT_EQ(f.gespeichert, 1);
    EXPECT_EQ(zustand(1), 7);
}

TEST_F(StoppLoesch, ClearingStopsARecordingLoggerAndClearsItInTheSecondPass)
{
    // Logger 1 records, and 2 waits for its start and holds old recordings. Logger 3 is stopped
    // with recordings, and 4 is stopped and empty.
    oeffne(einPort(R"(
        {"id": "01200101", "state": "recording", "recordingSince": "1h", "channels": [{"address": 1}]},
        {"id": "01200102", "multiRecording": true, "state": "waiting-time", "startIn": "1h",
         "recordings": [{"startAgo": "2d", "cycle": 60, "records": 100}], "channels": [{"address": 2}]},
        {"id": "01200103", "multiRecording": true, "state": "stopped",
         "recordings": [{"startAgo": "2d", "cycle": 60, "records": 100}], "channels": [{"address": 3}]},
        {"id": "01200104", "state": "stopped", "channels": [{"address": 4}]})"));
    for (qint16 a : {1, 2, 3, 4})
        logger(a);
    dateiFenster();
    LoggerLoeschen d(ctx);
    fenster_in(d);
    d.Laden();
    EXPECT_EQ(d.caption, ctx.Text(602));
    EXPECT_EQ(d.busAnzahl, 4);
    // Rows come in slot order 1 to 3.
    ASSERT_EQ(d.zeilen.size(), 3);   // not the empty logger, never the file
    EXPECT_EQ(d.zeilen[0].slot, 1);
    EXPECT_EQ(d.zeilen[1].slot, 2);
    EXPECT_EQ(d.zeilen[2].slot, 3);
    EXPECT_FALSE(d.sofort());

    d.Ok();
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(603));
    // Question 603 offers OK and Cancel, with Cancel as the default.
    EXPECT_EQ(meldungen.letzte().stil, mb::OkCancel | mb::Question | mb::DefaultButton2);
    // Recording: stopped in the first pass, halted then, cleared in the second.
    EXPECT_EQ(befehle(1, kv::aufzeichnung::Stopp), 1);
    EXPECT_EQ(befehle(1, kv::aufzeichnung::Loeschen), 1);
    EXPECT_EQ(zustand(1), 0);
    EXPECT_EQ(fenster[0]->m.P_Datensaetze, 0);
    // Waiting for its start with old recordings: left alone.
    EXPECT_EQ(befehle(2, kv::aufzeichnung::Stopp) + befehle(2, kv::aufzeichnung::Loeschen), 0);
    EXPECT_EQ(zustand(2), 6);
    // Stopped with recordings: cleared.
    EXPECT_EQ(befehle(3, kv::aufzeichnung::Loeschen), 1);
    EXPECT_EQ(fenster[2]->m.Info_LMA_Anzahl, 0);
    // Only loggers 1 and 3 were cleared.
    EXPECT_EQ(d.geloescht, (QVector<int>{1, 3}));
    // Every listed logger's settings are read again, ticked or not.
    // (The stopped one read them after its stop as well.)
    EXPECT_EQ(fenster[0]->registerGelesen, 2);
    EXPECT_EQ(fenster[1]->registerGelesen, 1);
    EXPECT_EQ(fenster[3]->registerGelesen, 0);
}

TEST_F(StoppLoesch, CancelClearsNothingAndAFailedStateReadEndsThePass)
{
    oeffne(einPort(R"(
        {"id": "01200101", "state": "halted", "recordingSince": "1h", "channels": [{"address": 1}]},
        {"id": "01200102", "state": "halted", "recordingSince": "1h", "channels": [{"address": 2}]})"));
    logger(1);
    logger(2);
    LoggerLoeschen d(ctx);
    fenster_in(d);
    d.Laden();
    // Cancel at the clear question sends nothing, and the halted logger stays at state 7.
    meldungen.antworte(mb::Cancel);
    d.Ok();
    EXPECT_TRUE(bus->nur(bf::Aufzeichnung).empty());
    EXPECT_EQ(zustand(1), 7);

    // The state query of logger 1 alone is answered with status -23.
    bus->vorher = [](int16_t adresse, int16_t befehl, double *, int32_t *, int16_t &r) {
        r = -23;
        return adresse == 1 && befehl == bf::Zustand;
    };
    meldungen.leeren();
    d.Ok();
    ASSERT_EQ(meldungen.gezeigt.size(), 3);
    EXPECT_EQ(meldungen.gezeigt[1].titel, d.caption);
    // The failed read brings an exclamation message under the dialog caption and sets the error
    // flag. Logger 2 is never cleared and stays at 7.
    EXPECT_EQ(meldungen.gezeigt[1].stil, mb::Exclamation);
    EXPECT_TRUE(d.fehler);
    EXPECT_EQ(zustand(2), 7);
}

TEST_F(StoppLoesch, ThePortClosesWhenNoConnectionIsInUse)
{
    oeffne(einPort(R"({"id": "01200101", "state": "halted", "recordingSince": "1h", "channels": [{"address": 1}]})"));
    logger(1);
    LoggerLoeschen d(ctx);
    fenster_in(d);
    d.Laden();
    ASSERT_TRUE(d.sofort());
    d.Abbrechen();
    EXPECT_EQ(zustand(1), 7);   // still open: the connection is in use
    // Marks the connection as no longer in use, so the next cancel may close the port.
    verbindung->AnschlussOffen = false;
    d.Abbrechen();
    EXPECT_EQ(zustand(1), 0);   // the port is closed: nobody answers
    int16_t status = 0;
    double w = 0;
    int32_t n = 0;
    // With the port closed, a direct transmit is refused as not open.
    EXPECT_EQ(sim->KVTransmit(1, bf::Zustand, &status, &w, &n), kv::NichtOffen);
}
