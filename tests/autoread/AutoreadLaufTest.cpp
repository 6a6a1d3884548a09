// The Autoread runner on the simulated bus with a virtual clock: whole jobs
// from the timer tick to the data file, the export and the report line, the
// schedule moving on, and every failure written to the report.
#include "AutoreadLaufHilfe.h"

#include "autoread/AutoreadSperre.h"

#include <gtest/gtest.h>

using namespace autoreadtest;

// Three overlap settings go through the same day: the 08:00 run reads every record, the next day's
// run reads only new records plus the overlap, and a manual run on that second day writes a second
// file without moving the schedule.
TEST_F(AutoreadLaufTest, ADailyJobReadsAllDataFirstThenOnlyTheNewDataWithItsOverlap)
{
    // Each case pairs an overlap setting with where the second day's file should start, counted
    // from the last value of the first file.
    struct Fall
    {
        int daten;
        // Worked numbers: the first file ends at serie(t(10, 8)) = 7 days and 1 hour after 3 March
        // 07:00, which is 169 hours, plus 1, giving 170. The second file then starts at 171 with
        // no overlap, 169 with one hour and 146 with one day.
        int ersteNachEinemTag;   // relative to the last value of the first run
    } faelle[] = {
        {AutoreadAuftrag::OhneUeberlappung, +1},
        {AutoreadAuftrag::EineStunde, -1},
        {AutoreadAuftrag::EinTag, -24},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.daten);
        // Every case reuses the same folder and file names, so the files left by the previous case
        // are deleted first; otherwise the names checked below would already be taken.
        for (const QString &n : QDir(ordner.path()).entryList(QDir::Files))
            QFile::remove(ordner.filePath(n));
        bericht.clear();
        auftraege.auftraege.clear();
        // neuerAuftrag plans from the current clock, so the clock goes back to 07:00 before each
        // job is created; the job is then first due at 08:00 that day.
        uhr.setze(t(10, 7));
        const int i = neuerAuftrag(QStringLiteral("Kühlhaus"), {{0x01200101, 1}}, f.daten);
        // Export is switched on after planning. It is what makes the .csv beside the .lx1 expected
        // below.
        auftraege.auftraege[i].Export = true;

        // Created at 07:00: not due before 08:00.
        tick(t(10, 7, 30));
        EXPECT_TRUE(bericht.isEmpty());
        EXPECT_TRUE(umgebung.anzeigen.isEmpty());

        // 08:00: everything the logger holds.
        tick(t(10, 8));
        // gelaufeneAuftraege counts the jobs that actually ran; the 07:30 tick added none.
        EXPECT_EQ(lauf.gelaufeneAuftraege, 1);
        const Werte erster = werte(QStringLiteral("kalt_01200101__10_03_2025.lx1"));
        // With serial values, record n holds n, so the first full read holds records 1 to 170 and
        // its count equals its last value.
        EXPECT_EQ(erster.anzahl, serie(t(10, 8)));
        EXPECT_EQ(erster.erste, 1);
        EXPECT_EQ(erster.letzte, serie(t(10, 8)));
        EXPECT_TRUE(QFile::exists(ordner.filePath(QStringLiteral("kalt_01200101__10_03_2025.csv"))));
        ASSERT_EQ(bericht.size(), 1) << qPrintable(zeilen());
        // The report line carries the tick time, the job name, connection\logger ID, the result,
        // the nominal due time and the data file's native path.
        EXPECT_EQ(bericht[0], QStringLiteral("10.03.2025 08:00:00 Auto read of Kühlhaus: Lab\\01200101: Success, "
                                             "nominal point of time 10.03.2025 08:00:00, ")
                                  + QDir::toNativeSeparators(ordner.filePath(QStringLiteral("kalt_01200101__10_03_2025.lx1"))));
        // The report file gets the same line, ended by CRLF. It is read back as Windows-1252.
        EXPECT_EQ(berichtsDatei(), bericht[0] + QStringLiteral("\r\n"));
        // The runner shows that it is running and then clears that state, so one tick records true
        // followed by false.
        EXPECT_EQ(umgebung.anzeigen, (QList<bool>{true, false}));
        EXPECT_FALSE(verbindung->AnschlussOffen);
        // One minute after the run the job is no longer due, because its next due time has moved
        // to the following day.
        EXPECT_FALSE(auftraege.Faellig(i, t(10, 8, 1)));

        // A day later: only what is new, with the chosen overlap.
        tick(t(11, 8));
        const Werte zweiter = werte(QStringLiteral("kalt_01200101__11_03_2025.lx1"));
        // Applies the case's offset from the table above, for example 170 - 1 = 169 with one hour
        // of overlap.
        EXPECT_EQ(zweiter.erste, erster.letzte + f.ersteNachEinemTag);
        EXPECT_EQ(zweiter.letzte, serie(t(11, 8)));
        // The count matching the span of values shows that the second read has no gaps.
        EXPECT_EQ(zweiter.anzahl, zweiter.letzte - zweiter.erste + 1);
        EXPECT_EQ(bericht.size(), 2) << qPrintable(zeilen());

        // The same job again on the same day, by hand: a second file "_2",
        // and the schedule stays.
        uhr.setze(t(11, 9, 30));
        EXPECT_TRUE(lauf.auftragAusfuehren(i));
        const Werte dritter = werte(QStringLiteral("kalt_01200101__11_03_2025_2.lx1"));
        EXPECT_EQ(dritter.letzte, serie(t(11, 9)));
        EXPECT_TRUE(QFile::exists(ordner.filePath(QStringLiteral("kalt_01200101__11_03_2025_2.csv"))));
        // The manual run leaves the due time at 12 March 08:00, the one set by the 11 March tick.
        // Both sides are compared as text.
        EXPECT_EQ(QDateTime(datum::zuQDateTime(auftraege.NaechsteFaelligkeit(i, 0))).toString(),
                  datum::zuQDateTime(t(12, 8)).toString());
        // The manual run also adds to anzeigen, so the list is cleared to let the next case's
        // emptiness check see only its own ticks.
        umgebung.anzeigen.clear();
    }
}

TEST_F(AutoreadLaufTest, MissedPeriodsAreCaughtUpOnePerTick)
{
    const int i = neuerAuftrag(QStringLiteral("Kühlhaus"), {{0x01200101, 1}}, AutoreadAuftrag::OhneUeberlappung);
    // Stores 7 March 08:00 as both dates of logger 0, so the periods ending on 8, 9 and 10 March
    // are all outstanding.
    auftraege.AutoreadMerken(t(7, 8), t(7, 8), i, 0);   // the program did not run for three days

    for (int tag : {8, 9, 10}) {
        // All three ticks fall at 10 March 09:00. The tiny offset in days makes each one a later
        // moment than the one before, and each catches up only the oldest missed period.
        tick(t(10, 9) + tag * 1e-6);
        const Werte w = werte(QStringLiteral("kalt_01200101__%1_03_2025.lx1").arg(tag, 2, 10, QLatin1Char('0')));
        // Without overlap the file starts at the record after the last one read (09:00 the day
        // before) and ends at that period's nominal 08:00, not at the tick time. The file name
        // also carries the nominal day.
        EXPECT_EQ(w.erste, serie(t(tag - 1, 9)));
        EXPECT_EQ(w.letzte, serie(t(tag, 8)));
    }
    const int vorher = bericht.size();
    // Once the periods are caught up, a further tick finds nothing due and writes no line.
    tick(t(10, 9, 30));
    EXPECT_EQ(bericht.size(), vorher);
    EXPECT_EQ(vorher, 3);
    EXPECT_EQ(auftraege.auftraege[i].logger[0].Letzter, t(10, 8));
}

TEST_F(AutoreadLaufTest, ALoggerThatDoesNotAnswerOrIsAnotherOneIsReportedAndMovesOn)
{
    // 01200199 at address 9 does not exist on port 1, address 5 belongs to 01200105 rather than
    // 01200177, and only 01200101 matches.
    const int i = neuerAuftrag(QStringLiteral("Kühlhaus"),
                               {{0x01200199, 9}, {0x01200177, 5}, {0x01200101, 1}}, AutoreadAuftrag::AlleDaten);
    tick(t(10, 8));
    ASSERT_EQ(bericht.size(), 3) << qPrintable(zeilen());
    // A logger that does not answer is reported with error -23, and the runner goes on to the next
    // logger.
    EXPECT_TRUE(bericht[0].contains(QStringLiteral("Lab\\01200199: Error -23")));
    // A mismatch names the ID that actually answered.
    EXPECT_TRUE(bericht[1].endsWith(QStringLiteral("Lab\\01200177: Another logger answers at address 5: 01200105")));
    EXPECT_TRUE(bericht[2].contains(QStringLiteral("Lab\\01200101: Success")));
    // fehler stays set even though the last logger succeeded.
    EXPECT_TRUE(lauf.fehler);
    // Each has its next due time tomorrow: the job is done for today.
    EXPECT_FALSE(auftraege.Faellig(i, t(10, 8, 1)));
    EXPECT_TRUE(auftraege.Faellig(i, t(11, 8)));
}

TEST_F(AutoreadLaufTest, AJobDueWhileAConnectionIsInUseAsksAndCancelPostponesIt)
{
    neuerAuftrag(QStringLiteral("Kühlhaus"), {{0x01200101, 1}}, AutoreadAuftrag::AlleDaten);
    // The user works on another connection.
    ASSERT_EQ(umgebung.verbindungOeffnen(QStringLiteral("Büro"), *std::make_unique<bool>()), 0);
    umgebung.inBenutzung = true;

    // A false answer stands for cancel: the job is postponed and not reported.
    umgebung.antworten = {false};
    tick(t(10, 8));
    EXPECT_EQ(umgebung.gefragt, 1);
    EXPECT_EQ(umgebung.frage, QStringLiteral("Autoread operation has to be carried out. Proceed immediately?\n"
                                             "(cancel postpones the operation for 5 minutes)"));
    // AutoreadVerschobenSeit keeps the due time the postponement started from.
    EXPECT_EQ(auftraege.AutoreadVerschobenSeit, t(10, 8));
    EXPECT_TRUE(bericht.isEmpty());
    EXPECT_EQ(umgebung.anzeigen, (QList<bool>{true, false}));
    // Cancelling leaves the user's connection on port 3 untouched.
    EXPECT_EQ(verbindung->Port(), 3);

    // Five minutes later it is accepted: the other connection is closed,
    // the job runs, and the user's connection is back.
    umgebung.antworten = {true};
    // Five minutes on the runner asks again, and this time the job runs.
    tick(t(10, 8, 5));
    EXPECT_EQ(umgebung.gefragt, 2);
    EXPECT_EQ(auftraege.AutoreadVerschobenSeit, 0);
    ASSERT_EQ(bericht.size(), 1) << qPrintable(zeilen());
    EXPECT_TRUE(bericht[0].contains(QStringLiteral("Success")));
    // After the run the runner reopens Büro, so the user's port 3 is open again.
    EXPECT_TRUE(verbindung->AnschlussOffen);
    EXPECT_EQ(verbindung->Port(), 3);
    EXPECT_EQ(umgebung.geoeffnet.last(), QStringLiteral("Büro"));
    // The runner also waited at least five seconds of virtual time while switching connections.
    EXPECT_GE(umgebung.gewartet, 5.0);
}

TEST_F(AutoreadLaufTest, OpenDialogsAreClosedFirstAndTheJobRunsOnALaterTickWithoutAskingAgain)
{
    neuerAuftrag(QStringLiteral("Kühlhaus"), {{0x01200101, 1}}, AutoreadAuftrag::AlleDaten);
    umgebung.inBenutzung = true;
    // The question is answered yes by default, because antworten is empty. With a dialog still
    // open, the first tick closes it and stops without running the job.
    umgebung.offeneDialoge = 1;
    tick(t(10, 8));
    EXPECT_EQ(umgebung.gefragt, 1);
    EXPECT_TRUE(bericht.isEmpty());
    EXPECT_EQ(umgebung.anzeigen, (QList<bool>{true, false}));
    // The tick 0.4 seconds later runs the job without asking, since the earlier answer still
    // counts for this job.
    tick(t(10, 8, 0) + 0.4 * datum::Sekunde);
    EXPECT_EQ(umgebung.gefragt, 1);
    ASSERT_EQ(bericht.size(), 1);
    EXPECT_TRUE(bericht[0].contains(QStringLiteral("Success")));
    // The answer was for that job: the next day's run asks again.
    tick(t(11, 8));
    // The next day's due run is a new job run, so it asks again.
    EXPECT_EQ(umgebung.gefragt, 2);
}

TEST_F(AutoreadLaufTest, ABusyPortIsReportedOnceAndTriedAgainAtTheNextTick)
{
    const int i = neuerAuftrag(QStringLiteral("Halle"), {{0x01200201, 1}}, AutoreadAuftrag::AlleDaten,
                               QStringLiteral("Halle"));
    tick(t(10, 8));
    ASSERT_EQ(bericht.size(), 1);
    EXPECT_TRUE(bericht[0].contains(QStringLiteral("Auto read of Halle: Error -2")));
    EXPECT_TRUE(bericht[0].endsWith(QStringLiteral("The port is held by another program; the job is tried again later.")));
    EXPECT_TRUE(lauf.fehler);
    // A busy port is reported but leaves the job due, so the next tick tries again; nothing is
    // waited for.
    EXPECT_TRUE(auftraege.Faellig(i, t(10, 8, 1)));
    EXPECT_EQ(umgebung.gewartet, 0);

    tick(t(10, 8, 1));
    EXPECT_EQ(bericht.size(), 1);
    // The second tick opens the port again but writes no second report line.
    EXPECT_EQ(umgebung.geoeffnet.size(), 2);

    // Once the port is free, the next tick succeeds.
    sim->setzePortBesetzt(2, false);
    tick(t(10, 8, 2));
    ASSERT_EQ(bericht.size(), 2);
    EXPECT_TRUE(bericht[1].contains(QStringLiteral("Success")));
}

TEST_F(AutoreadLaufTest, AConnectionThatDoesNotOpenEndsItsJobButNotTheLaterOnes)
{
    // Gelöscht is not in the scripted connection list, so it fails as unknown. Nirgends maps to
    // port 9, which the scenario does not have, so opening it fails.
    const int weg = neuerAuftrag(QStringLiteral("Weg"), {{0x01200101, 1}}, AutoreadAuftrag::AlleDaten,
                                 QStringLiteral("Gelöscht"));
    const int nirgends = neuerAuftrag(QStringLiteral("Nirgends"), {{0x01200101, 1}}, AutoreadAuftrag::AlleDaten,
                                      QStringLiteral("Nirgends"));
    neuerAuftrag(QStringLiteral("Kühlhaus"), {{0x01200101, 1}}, AutoreadAuftrag::AlleDaten);
    tick(t(10, 8));
    // Seven lines in all: two for Weg, three attempts, a summary and a termination for Nirgends,
    // and the success of Kühlhaus.
    ASSERT_EQ(bericht.size(), 7) << qPrintable(zeilen());
    EXPECT_TRUE(bericht[0].endsWith(QStringLiteral("Auto read of Weg: The connection list holds no connection named Gelöscht")));
    EXPECT_TRUE(bericht[1].endsWith(QStringLiteral("Auto read of Weg: Action terminated")));
    for (int versuch = 1; versuch <= 3; ++versuch)
        EXPECT_TRUE(bericht[1 + versuch].contains(QStringLiteral("Auto read of Nirgends: %1 Error -3").arg(versuch)))
            << qPrintable(bericht[1 + versuch]);
    EXPECT_TRUE(bericht[4].endsWith(QStringLiteral("Connection could not be opened, attempt")));
    EXPECT_TRUE(bericht[5].endsWith(QStringLiteral("Action terminated")));
    EXPECT_TRUE(bericht[6].contains(QStringLiteral("Kühlhaus: Lab\\01200101: Success")));
    // This is the total waiting time over all the attempts in this tick.
    EXPECT_EQ(umgebung.gewartet, 20 + 0.2);
    // The failed jobs move on to their next due time.
    for (int i : {weg, nirgends}) {
        // A job whose connection failed still records its due time as the last date and is not due
        // again an hour later.
        EXPECT_EQ(auftraege.auftraege[i].logger[0].Letzter, t(10, 8));
        EXPECT_FALSE(auftraege.Faellig(i, t(10, 9)));
    }
}

TEST_F(AutoreadLaufTest, TheRunnerNeverRunsInsideItselfNorWhileADialogOrViewIsLoading)
{
    neuerAuftrag(QStringLiteral("Kühlhaus"), {{0x01200101, 1}}, AutoreadAuftrag::AlleDaten);
    uhr.setze(t(10, 8));
    // Each flag is tried on its own through a pointer to member. With any of them set, the runner
    // returns at once.
    for (bool BesetztFlags::*flag : {&BesetztFlags::AutoreadLaeuft, &BesetztFlags::LeseDialogAktiv,
                                     &BesetztFlags::VerbindenDialogAktiv, &BesetztFlags::LoggerFensterLaedt,
                                     &BesetztFlags::AnsichtLaedt}) {
        // Resetting the flags each time ensures that only the flag being tested is set.
        ctx.flags = BesetztFlags{};
        ctx.flags.*flag = true;
        lauf.jobRunner();
        EXPECT_TRUE(bericht.isEmpty());
        EXPECT_TRUE(umgebung.anzeigen.isEmpty());
    }
    ctx.flags = BesetztFlags{};
    // A read-out of the user's is cancelled first; the job follows later.
    umgebung.inBenutzung = true;
    ctx.flags.AuslesenAktiv = true;
    fortschritt.zeigen();
    lauf.jobRunner();
    EXPECT_TRUE(fortschritt.cancel());
    EXPECT_TRUE(bericht.isEmpty());
    EXPECT_FALSE(ctx.flags.AutoreadLaeuft);
    EXPECT_EQ(umgebung.anzeigen, (QList<bool>{true, false}));
}

TEST_F(AutoreadLaufTest, AJobHeldOrAlreadyRunByTheOtherProcessIsLeftAlone)
{
    // Locks go into a folder of their own inside the temporary folder.
    lauf.sperrOrdner = ordner.filePath(QStringLiteral("sperren"));
    const int i = neuerAuftrag(QStringLiteral("Kühlhaus"), {{0x01200101, 1}}, AutoreadAuftrag::AlleDaten);
    {
        // The lock on the job name is held only inside this block. Meanwhile the runner skips the
        // job and counts it as locked.
        const auto andere = autoreadsperre::versuchen(lauf.sperrOrdner, QStringLiteral("Kühlhaus"));
        ASSERT_TRUE(andere);
        tick(t(10, 8));
        EXPECT_EQ(lauf.gesperrteAuftraege, 1);
        EXPECT_TRUE(bericht.isEmpty());
    }
    // Meanwhile the other process ran it and stored its dates.
    AutoreadAuftraege andere(ctx);
    ASSERT_TRUE(andere.AutoreadLaden());
    andere.AutoreadMerken(t(10, 8), t(10, 8), i, 0);
    tick(t(10, 8, 1));
    // The job still counts as due at the start of the tick, but the runner reads the stored dates
    // and does not run it, so afterwards its own list no longer has the job due.
    EXPECT_EQ(lauf.faelligeAuftraege, 1);
    EXPECT_EQ(lauf.gelaufeneAuftraege, 0);
    EXPECT_TRUE(bericht.isEmpty());
    EXPECT_FALSE(auftraege.Faellig(i, t(10, 8, 1)));
}

TEST_F(AutoreadLaufTest, ADiagramThatCannotBePrintedIsReportedAndTheDataAreKept)
{
    // The fixture gives the pipeline no printer, so printing cannot succeed in this run.
    const int i = neuerAuftrag(QStringLiteral("Kühlhaus"), {{0x01200101, 1}}, AutoreadAuftrag::AlleDaten);
    auftraege.auftraege[i].DiagrammDruck = true;
    tick(t(10, 8));
    ASSERT_EQ(bericht.size(), 2) << qPrintable(zeilen());
    // The print failure gets its own line before the success line, and the data file is still
    // written in full.
    EXPECT_TRUE(bericht[0].endsWith(QStringLiteral("01200101: automatischer Diagrammausdruck: Diagram could not be "
                                                   "printed (nothing can be printed in this run)")));
    EXPECT_TRUE(bericht[1].contains(QStringLiteral("Success")));
    EXPECT_EQ(werte(QStringLiteral("kalt_01200101__10_03_2025.lx1")).letzte, serie(t(10, 8)));
}
