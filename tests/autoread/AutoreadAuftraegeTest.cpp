// The Autoread jobs without a bus: the schedule's due times, the store
// section with its checks, the job list text, the report file and the names
// of the files a run writes.
#include "autoread/AutoreadAuftraege.h"
#include "autoread/AutoreadDateien.h"
#include "autoread/AutoreadPlan.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a Datum from a calendar date and a time of day, with hour, minute and second defaulting
// to zero.
Datum t(int jahr, int monat, int tag, int h = 0, int mi = 0, int s = 0)
{
    return datum::aus(QDate(jahr, monat, tag), QTime(h, mi, s));
}

// Formats with weekday and seconds, so a failed check shows a readable date. Comparing the texts
// also ignores any difference finer than one second.
QString text(Datum d)
{
    return datum::zuQDateTime(d).toString(QStringLiteral("ddd dd.MM.yyyy HH:mm:ss"));
}

// Turns the hour into a fraction of a day, as ZyklusZeit holds it; for example, 8 gives 8/24, one
// third of a day.
AutoreadPlan plan(int zyklus, int tag, int stunde, Qt::DayOfWeek erster = Qt::Monday)
{
    AutoreadPlan p;
    p.zyklus = zyklus;
    p.zyklusTag = tag;
    p.zyklusZeit = stunde / 24.0;
    p.ersterWochentag = erster;
    return p;
}

// Short names for the three cycles, used in the tables below.
constexpr int M = AutoreadAuftrag::Monatlich, W = AutoreadAuftrag::Woechentlich, T = AutoreadAuftrag::Taeglich;

} // namespace

// 10 March 2025 is a Monday.
TEST(AutoreadPlanTest, TheMostRecentDueTimeIsTheLastNominalOneNotAfterNow)
{
    // Each case gives a plan, the present and the due time LetzteFaelligkeit must return: the
    // latest nominal time not after the present. Daily at 08:00, asked at 07:00 on the 10th, gives
    // 9 March 08:00, since today's 08:00 still lies ahead.
    struct Fall
    {
        const char *was;
        AutoreadPlan p;
        Datum jetzt, erwartet;
    } faelle[] = {
        {"daily at 08:00, created at 07:00: yesterday", plan(T, 0, 8), t(2025, 3, 10, 7), t(2025, 3, 9, 8)},
        {"daily, at the minute itself: today", plan(T, 0, 8), t(2025, 3, 10, 8), t(2025, 3, 10, 8)},
        {"weekly Wednesday, on Monday", plan(W, 2, 8), t(2025, 3, 10, 7), t(2025, 3, 5, 8)},
        {"weekly Wednesday, on Wednesday before the time", plan(W, 2, 8), t(2025, 3, 12, 7, 59), t(2025, 3, 5, 8)},
        {"weekly Wednesday, on Wednesday at the time", plan(W, 2, 8), t(2025, 3, 12, 8), t(2025, 3, 12, 8)},
        {"weekly, day 0 of a week that starts on Sunday", plan(W, 0, 8, Qt::Sunday), t(2025, 3, 10, 7),
         t(2025, 3, 9, 8)},
        {"monthly 15th, on the 15th before the time", plan(M, 15, 8), t(2025, 3, 15, 7), t(2025, 2, 15, 8)},
        {"monthly 31st: February's run rolled over to 3 March lies ahead", plan(M, 31, 8), t(2025, 3, 2, 10),
         t(2025, 1, 31, 8)},
        {"monthly 31st: February's run on 3 March", plan(M, 31, 8), t(2025, 3, 3, 9), t(2025, 3, 3, 8)},
    };
    // For the monthly 31st, February's run rolls past February's 28 days to 3 March. Asked on 2
    // March, that run still lies ahead, so 31 January is the latest; asked on 3 March at 09:00, it
    // is 3 March 08:00.
    for (const Fall &f : faelle)
        EXPECT_EQ(text(f.p.LetzteFaelligkeit(f.jetzt)), text(f.erwartet)) << f.was;
}

TEST(AutoreadPlanTest, TheNextDueTimeIsTheFirstNominalOneAfterTheLastRun)
{
    // Each case gives a plan, the last run and the first nominal time after it. A run at 08:00:05
    // counts as past that day's 08:00, so the next run is tomorrow; one at 06:30 leaves today's
    // 08:00 still to come.
    struct Fall
    {
        const char *was;
        AutoreadPlan p;
        Datum letzter, erwartet;
    } faelle[] = {
        {"daily", plan(T, 0, 8), t(2025, 3, 9, 8), t(2025, 3, 10, 8)},
        {"daily, a failure noted a few seconds late", plan(T, 0, 8), t(2025, 3, 10, 8, 0, 5), t(2025, 3, 11, 8)},
        {"daily, a failure before the time of day", plan(T, 0, 8), t(2025, 3, 10, 6, 30), t(2025, 3, 10, 8)},
        // A late run that noted the present must not move the weekday.
        {"weekly Wednesday after a run on Thursday", plan(W, 2, 8), t(2025, 3, 13, 9), t(2025, 3, 19, 8)},
        {"weekly Wednesday", plan(W, 2, 8), t(2025, 3, 12, 8), t(2025, 3, 19, 8)},
        // No calendar month is left without its run.
        {"monthly 31st after January: 3 March", plan(M, 31, 8), t(2025, 1, 31, 8), t(2025, 3, 3, 8)},
        {"monthly 31st after February's run: 31 March", plan(M, 31, 8), t(2025, 3, 3, 8), t(2025, 3, 31, 8)},
        {"monthly 31st in a leap year: 2 March", plan(M, 31, 8), t(2024, 1, 31, 8), t(2024, 3, 2, 8)},
        {"monthly 31st after March: 1 May", plan(M, 31, 8), t(2025, 3, 31, 8), t(2025, 5, 1, 8)},
        {"monthly 31st after April's run: 31 May", plan(M, 31, 8), t(2025, 5, 1, 8), t(2025, 5, 31, 8)},
        {"monthly 31st after a late run on 1 April", plan(M, 31, 8), t(2025, 4, 1, 12), t(2025, 5, 1, 8)},
        {"monthly across the year", plan(M, 5, 23), t(2025, 12, 5, 23), t(2026, 1, 5, 23)},
        // A time read back from its stored text compares equal to the computed one.
        {"daily, last run read from the store", plan(T, 0, 8),
         AutoreadAuftraege::DatumAusText(AutoreadAuftraege::DatumsText(t(2025, 3, 9, 8))), t(2025, 3, 10, 8)},
    };
    // For the monthly 31st in leap year 2024, February's 29 days roll the run to 2 March. After 31
    // March, April's 30 days give 1 May, and the next is 31 May.
    for (const Fall &f : faelle)
        EXPECT_EQ(text(f.p.NaechsteFaelligkeit(f.letzter)), text(f.erwartet)) << f.was;
}

// ------------------------------------------------------------------ store

namespace {

// The clock stands at Monday 10 March 2025 07:00. The in-memory store, the recorded messages and
// the settings are wired into the context, so jobs save and load with no files and no dialogs.
struct Auftraege : ::testing::Test
{
    TestUhr uhr{t(2025, 3, 10, 7)};
    SpeicherImSpeicher speicher;
    TestMeldungen meldungen;
    Kontext ctx;
    Einstellungen einstellungen{ctx};
    QTemporaryDir ordner;

    Auftraege()
    {
        ctx.uhr = &uhr;
        ctx.speicher = &speicher;
        ctx.meldungen = &meldungen;
        ctx.einstellungen = &einstellungen;
    }

    // A job at 08:00 with two loggers. The first has a last success at 07:59; the second has a
    // last success of 0.
    static AutoreadAuftrag auftrag(const QString &name, int zyklus = T, int tag = 0)
    {
        AutoreadAuftrag a;
        a.Auftragsname = name;
        a.Anschluss = QStringLiteral("Lab");
        a.Datei = QStringLiteral("/daten/kalt");
        a.Export = true;
        a.Zyklus = int16_t(zyklus);
        a.ZyklusTag = int16_t(tag);
        a.ZyklusZeit = 8.0 / 24.0;
        a.Daten = AutoreadAuftrag::EineStunde;
        a.logger << AutoreadLogger{0x01200101, 1, t(2025, 3, 9, 8), t(2025, 3, 9, 7, 59)}
                 << AutoreadLogger{0x01200105, 5, t(2025, 3, 9, 8), 0};
        return a;
    }
    // The default "<fehlt>" tells a missing key apart from one stored with an empty value.
    QString wert(const QString &schluessel) const
    {
        return speicher.lesen(QStringLiteral("Ostrani"), QStringLiteral("Autoread"), schluessel,
                              QStringLiteral("<fehlt>"));
    }
    void setze(const QString &schluessel, const QString &w)
    {
        speicher.schreiben(QStringLiteral("Ostrani"), QStringLiteral("Autoread"), schluessel, w);
    }
};

} // namespace

TEST_F(Auftraege, TheTableGoesIntoTheStoreAndComesBackWhole)
{
    AutoreadAuftraege a(ctx);
    a.AutoreadAktiv = true;
    a.BerichtDatei = QStringLiteral("/daten/bericht.txt");
    a.auftraege << auftrag(QStringLiteral("Kühlhaus")) << auftrag(QStringLiteral("Lager"), M, 31);
    a.auftraege[1].SingleFile = true;
    a.auftraege[1].DiagrammDruck = true;
    a.auftraege[1].logger.removeLast();
    ASSERT_TRUE(a.AutoreadSpeichern());
    // Flags are stored as "-1" for true and "0" for false.
    EXPECT_EQ(wert(QStringLiteral("Aktiv")), QStringLiteral("-1"));
    EXPECT_EQ(wert(QStringLiteral("Anzahl")), QStringLiteral("2"));
    EXPECT_EQ(wert(QStringLiteral("0_Export")), QStringLiteral("-1"));
    EXPECT_EQ(wert(QStringLiteral("0_SingleFile")), QStringLiteral("0"));
    // The time of day alone is stored as a date-time text on 30.12.1899, as the expected value
    // shows.
    EXPECT_EQ(wert(QStringLiteral("0_ZyklusZeit")), QStringLiteral("30.12.1899 08:00:00"));
    // Logger ids are stored as decimal number text.
    EXPECT_EQ(wert(QStringLiteral("0_1_LoggerID")), QString::number(0x01200105));
    EXPECT_EQ(wert(QStringLiteral("0_0_Letzter")), QStringLiteral("09.03.2025 08:00:00"));
    // A time of 0 is stored as the text "0".
    EXPECT_EQ(wert(QStringLiteral("0_1_LetzterErfolgreich")), QStringLiteral("0"));
    // Job 1 had its second logger removed, so only one logger is stored for it.
    EXPECT_EQ(wert(QStringLiteral("1_Loggerzahl")), QStringLiteral("1"));

    // A job fewer: no keys of the old second job remain.
    a.auftraege.removeLast();
    ASSERT_TRUE(a.AutoreadSpeichern());
    // After saving one job, no key of the old job 1 is left behind.
    EXPECT_EQ(wert(QStringLiteral("1_Auftragsname")), QStringLiteral("<fehlt>"));
    a.auftraege << auftrag(QStringLiteral("Lager"), M, 31);
    a.auftraege[1].SingleFile = true;
    // The second job is added again, so two jobs are read back into a fresh object below.
    ASSERT_TRUE(a.AutoreadSpeichern());

    AutoreadAuftraege b(ctx);
    ASSERT_TRUE(b.AutoreadLaden());
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    EXPECT_TRUE(b.AutoreadAktiv);
    // Loading also sets the context's AutoreadEingeschaltet from the stored flag.
    EXPECT_TRUE(ctx.AutoreadEingeschaltet);
    EXPECT_EQ(b.BerichtDatei, a.BerichtDatei);
    ASSERT_EQ(b.Anzahl(), 2);
    for (int i = 0; i < 2; ++i) {
        const AutoreadAuftrag &x = a.auftraege.at(i), &y = b.auftraege.at(i);
        EXPECT_EQ(y.Auftragsname, x.Auftragsname);
        EXPECT_EQ(y.Anschluss, x.Anschluss);
        EXPECT_EQ(y.Datei, x.Datei);
        EXPECT_EQ(y.SingleFile, x.SingleFile);
        EXPECT_EQ(y.Export, x.Export);
        EXPECT_EQ(y.DiagrammDruck, x.DiagrammDruck);
        EXPECT_EQ(y.Zyklus, x.Zyklus);
        EXPECT_EQ(y.ZyklusTag, x.ZyklusTag);
        // Times are compared through their text, to the second.
        EXPECT_EQ(text(y.ZyklusZeit), text(x.ZyklusZeit));
        EXPECT_EQ(y.Daten, x.Daten);
        ASSERT_EQ(y.logger.size(), x.logger.size());
        for (int j = 0; j < x.logger.size(); ++j) {
            EXPECT_EQ(y.logger[j].LoggerID, x.logger[j].LoggerID);
            EXPECT_EQ(y.logger[j].Loggeradresse, x.logger[j].Loggeradresse);
            EXPECT_EQ(text(y.logger[j].Letzter), text(x.logger[j].Letzter));
            EXPECT_EQ(text(y.logger[j].LetzterErfolgreich), text(x.logger[j].LetzterErfolgreich));
        }
    }
}

// Each case saves two jobs, then overwrites one key with a bad value. Loading must fail with a
// single message that starts with Error 380 and names the key. Jobs read before the bad key are
// kept: a bad Anzahl keeps none, and a bad key in job 1 keeps job 0.
TEST_F(Auftraege, AStoredValueOutOfRangeIsReportedAndWhatCameBeforeIsKept)
{
    struct Fall
    {
        const char *schluessel;
        QString wert;
        int erwarteteAuftraege;
    } faelle[] = {
        {"Anzahl", QStringLiteral("zwei"), 0},
        {"Anzahl", QStringLiteral("-1"), 0},
        {"1_Loggerzahl", QStringLiteral("-1"), 1},
        {"1_Loggerzahl", QStringLiteral("240"), 1},
        {"1_Loggerzahl", QStringLiteral("1e9"), 1},
        {"1_Zyklus", QStringLiteral("3"), 1},
        {"1_ZyklusTag", QStringLiteral("32"), 1},     // monthly
        {"1_ZyklusTag", QStringLiteral("0"), 1},
        {"1_Daten", QStringLiteral("6"), 1},
        {"1_Datei", QStringLiteral("/daten/a\x01" "b"), 1},
        {"1_0_LoggerID", QStringLiteral("99999999999"), 1},
        {"1_0_Loggeradresse", QStringLiteral("-5"), 1},
    };
    for (const Fall &f : faelle) {
        // The store is emptied for each case, so keys left by an earlier case cannot hide the bad
        // value.
        speicher.leeren();
        AutoreadAuftraege a(ctx);
        a.auftraege << auftrag(QStringLiteral("Eins")) << auftrag(QStringLiteral("Zwei"), M, 31);
        ASSERT_TRUE(a.AutoreadSpeichern());
        setze(QLatin1String(f.schluessel), f.wert);
        // Messages shown by earlier steps are cleared, so only the message from loading is
        // counted.
        meldungen.leeren();
        AutoreadAuftraege b(ctx);
        EXPECT_FALSE(b.AutoreadLaden()) << f.schluessel;
        EXPECT_EQ(b.Anzahl(), f.erwarteteAuftraege) << f.schluessel;
        ASSERT_EQ(meldungen.gezeigt.size(), 1) << f.schluessel;
        EXPECT_TRUE(meldungen.letzte().text.startsWith(QStringLiteral("Error 380: Fehler beim einlesen der Autoread-Daten:\n")))
            << qPrintable(meldungen.letzte().text);
        EXPECT_TRUE(meldungen.letzte().text.contains(QLatin1String(f.schluessel)));
    }

    // More than 20 jobs: the first 20 are kept.
    speicher.leeren();
    AutoreadAuftraege a(ctx);
    // Twenty-one jobs are saved. Loading keeps the first 20, returns false and reports the excess
    // once.
    for (int i = 0; i < 21; ++i)
        a.auftraege << auftrag(QStringLiteral("Auftrag %1").arg(i));
    ASSERT_TRUE(a.AutoreadSpeichern());
    meldungen.leeren();
    AutoreadAuftraege b(ctx);
    EXPECT_FALSE(b.AutoreadLaden());
    EXPECT_EQ(b.Anzahl(), 20);
    EXPECT_EQ(meldungen.gezeigt.size(), 1);
}

TEST_F(Auftraege, MissingFlagsReadAsOffAndAnUnknownLastRunIsPlannedAnew)
{
    AutoreadAuftraege a(ctx);
    a.auftraege << auftrag(QStringLiteral("Eins"));
    ASSERT_TRUE(a.AutoreadSpeichern());
    // With Export and Aktiv removed, loading must read both flags as off and show no message.
    speicher.loescheSchluessel(QStringLiteral("Ostrani"), QStringLiteral("Autoread"), QStringLiteral("0_Export"));
    speicher.loescheSchluessel(QStringLiteral("Ostrani"), QStringLiteral("Autoread"), QStringLiteral("Aktiv"));
    // A stored "0" and an unreadable text for Letzter are both replaced by a newly planned time.
    setze(QStringLiteral("0_0_Letzter"), QStringLiteral("0"));
    setze(QStringLiteral("0_1_Letzter"), QStringLiteral("kaputt"));

    AutoreadAuftraege b(ctx);
    ASSERT_TRUE(b.AutoreadLaden());
    // Unlike a value out of range, missing flags and an unusable last run are not reported.
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    EXPECT_FALSE(b.AutoreadAktiv);
    EXPECT_FALSE(b.auftraege[0].Export);
    // Planned from the most recent due time (yesterday 08:00 at 07:00), not
    // from 1899: the job is not due, and the success time stays.
    for (int j = 0; j < 2; ++j)
        EXPECT_EQ(text(b.auftraege[0].logger[j].Letzter), text(t(2025, 3, 9, 8)));
    // The last success of logger 0 is kept as it was stored.
    EXPECT_EQ(text(b.auftraege[0].logger[0].LetzterErfolgreich), text(t(2025, 3, 9, 7, 59)));
    // The newly planned time is also written back to the store.
    EXPECT_EQ(wert(QStringLiteral("0_1_Letzter")), QStringLiteral("09.03.2025 08:00:00"));
    // At 07:00 the job is not due; at 08:00 today it is.
    EXPECT_FALSE(b.Faellig(0, uhr.jetzt()));
    EXPECT_TRUE(b.Faellig(0, t(2025, 3, 10, 8)));
}

TEST_F(Auftraege, PlanningAJobCreatedAtSevenMakesItDueAtEight)
{
    AutoreadAuftraege a(ctx);
    a.auftraege << auftrag(QStringLiteral("Eins"));
    ASSERT_TRUE(a.AutoreadSpeichern());
    // Resetting sets each logger's last run to the most recent due time, yesterday 08:00, and
    // clears its last success in memory and in the store.
    a.AutoreadZuruecksetzen();
    for (const AutoreadLogger &l : std::as_const(a.auftraege[0].logger)) {
        EXPECT_EQ(text(l.Letzter), text(t(2025, 3, 9, 8)));
        EXPECT_EQ(l.LetzterErfolgreich, 0);
    }
    EXPECT_EQ(wert(QStringLiteral("0_0_LetzterErfolgreich")), QStringLiteral("0"));
    // One second before 08:00 the job is not yet due.
    EXPECT_FALSE(a.Faellig(0, t(2025, 3, 10, 7, 59, 59)));
    EXPECT_TRUE(a.Faellig(0, t(2025, 3, 10, 8)));

    // One logger noted on: the job stays due while the other one is.
    a.AutoreadMerken(t(2025, 3, 10, 8), t(2025, 3, 10, 7, 59), 0, 0);
    // The last two arguments of AutoreadMerken pick job 0 and a logger within it, as the stored
    // key 0_0_Letzter shows. Logger 1 still holds yesterday's run, so the job remains due.
    EXPECT_TRUE(a.Faellig(0, t(2025, 3, 10, 8, 1)));
    EXPECT_EQ(wert(QStringLiteral("0_0_Letzter")), QStringLiteral("10.03.2025 08:00:00"));
    a.AutoreadMerken(t(2025, 3, 10, 8), 0, 0, 1);
    // With both loggers noted at today's 08:00, the job is no longer due.
    EXPECT_FALSE(a.Faellig(0, t(2025, 3, 10, 8, 1)));
}

// The list text names the job, its connection, its cycle and the time, in the locale the job list
// was given.
TEST_F(Auftraege, TheListTextNamesConnectionCycleAndTime)
{
    const QLocale de(QLocale::German, QLocale::Germany), us(QLocale::English, QLocale::UnitedStates);
    AutoreadAuftraege a(ctx, de);
    a.auftraege << auftrag(QStringLiteral("Kühlhaus"), M, 31) << auftrag(QStringLiteral("Lager"), W, 0)
                << auftrag(QStringLiteral("Halle"), T);
    EXPECT_EQ(a.AutoreadText(0), QStringLiteral("Kühlhaus: connection Lab monthly at the 31. at 08:00 o'clock"));
    // Weekly day 0 names the locale's first weekday: Montag in the German locale, and Sunday in
    // the US locale below, which also writes the hour without a leading zero.
    EXPECT_EQ(a.AutoreadText(1), QStringLiteral("Lager: connection Lab weekly at the Montag at 08:00 o'clock"));
    EXPECT_EQ(a.AutoreadText(2), QStringLiteral("Halle: connection Lab daily at 08:00 o'clock"));
    AutoreadAuftraege b(ctx, us);
    b.auftraege = a.auftraege;
    EXPECT_TRUE(b.AutoreadText(1).contains(QStringLiteral("at the Sunday at 8:00")));

    // The status text has three states, and the running flag in the context outranks the active
    // flag.
    EXPECT_EQ(a.AutoreadAnzeige(), QStringLiteral("Autoread deactivated"));
    a.AutoreadAktiv = true;
    EXPECT_EQ(a.AutoreadAnzeige(), QStringLiteral("Autoread activated"));
    ctx.flags.AutoreadLaeuft = true;
    EXPECT_EQ(a.AutoreadAnzeige(), QStringLiteral("Autoread operation in progress"));
}

TEST_F(Auftraege, ReportLinesAreAppendedWithoutControlCharactersAndAnEmptyNameWritesNothing)
{
    AutoreadAuftraege a(ctx);
    QStringList mitgelesen;
    a.mitlesen = [&](const QString &z) { mitgelesen << z; };
    // With no report file, the line only goes to mitlesen, and no message is shown.
    a.Berichten(QStringLiteral("ohne Datei"));
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    EXPECT_EQ(mitgelesen.size(), 1);

    a.BerichtDatei = ordner.filePath(QStringLiteral("bericht.txt"));
    // Berichten puts a timestamp before the line and writes the newline as a space. The bell
    // character is dropped, and the non-ASCII letter is written as a single byte.
    a.Berichten(QStringLiteral("Auto read of Kalt\nhaus\x07: Übergabe"));
    // BerichtSchreiben appends the line as given, with no timestamp. Both calls end their lines
    // with CRLF.
    a.BerichtSchreiben(QStringLiteral("zweite"));
    QFile f(a.BerichtDatei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("10.03.2025 07:00:00 Auto read of Kalt haus: \xDC" "bergabe\r\nzweite\r\n"));
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());

    // A report that cannot be written is shown once, not for every line.
    a.BerichtDatei = ordner.path();
    // A folder path cannot be opened as a file, so both writes fail.
    EXPECT_FALSE(a.BerichtSchreiben(QStringLiteral("eins")));
    EXPECT_FALSE(a.BerichtSchreiben(QStringLiteral("zwei")));
    // Only the first failure is shown.
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_TRUE(meldungen.letzte().text.startsWith(QStringLiteral("Error ")));
    EXPECT_EQ(meldungen.letzte().titel, QStringLiteral("Save as"));
    EXPECT_EQ(meldungen.letzte().stil & 0x70, 16);
}

// A base name is the prefix, an underscore, the id as eight hex digits, two underscores and the
// date. reihenfolge picks the date order: 0 for month-day-year, 1 for day-month-year, 2 for
// year-month-day. A path ending in a separator has no prefix and so no underscore, and SingleFile
// drops the date.
TEST(AutoreadDateienTest, NamesFollowPrefixIdDateOrderAndSingleFile)
{
    struct Fall
    {
        QString datei;
        bool single;
        int reihenfolge;
        QString erwartet;
    } faelle[] = {
        {QStringLiteral("/d/kalt"), false, 1, QStringLiteral("/d/kalt_01200101__10_03_2025")},
        {QStringLiteral("/d/"), false, 1, QStringLiteral("/d/01200101__10_03_2025")},
        {QStringLiteral("/d/kalt"), false, 0, QStringLiteral("/d/kalt_01200101__03_10_2025")},
        {QStringLiteral("/d/kalt"), false, 2, QStringLiteral("/d/kalt_01200101__2025_03_10")},
        {QStringLiteral("/d/kalt"), true, 1, QStringLiteral("/d/kalt_01200101")},
    };
    for (const Fall &f : faelle) {
        AutoreadAuftrag a;
        a.Datei = f.datei;
        a.SingleFile = f.single;
        EXPECT_EQ(autoreaddatei::Basis(a, 0x01200101, t(2025, 3, 10, 8), f.reihenfolge), f.erwartet);
    }

    QTemporaryDir ordner;
    const QString basis = ordner.filePath(QStringLiteral("x"));
    EXPECT_EQ(autoreaddatei::Datendatei(basis, false), basis + QStringLiteral(".lx1"));
    for (const char *vorhanden : {"x.lx1", "x_2.lx1"}) {
        QFile f(ordner.filePath(QLatin1String(vorhanden)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // With x.lx1 and x_2.lx1 present, the next free name is x_3.lx1.
    EXPECT_EQ(autoreaddatei::Datendatei(basis, false), basis + QStringLiteral("_3.lx1"));
    // In single-file mode the plain name is returned even though it already exists.
    EXPECT_EQ(autoreaddatei::Datendatei(basis, true), basis + QStringLiteral(".lx1"));
    // The export name is the data file name with .lx1 replaced by .csv.
    EXPECT_EQ(autoreaddatei::Exportdatei(basis + QStringLiteral("_2.lx1")), basis + QStringLiteral("_2.csv"));

    // The preview writes placeholders for the id and the date in the chosen order.
    EXPECT_EQ(autoreaddatei::Vorschau(QStringLiteral("kalt"), false, 1), QStringLiteral("kalt_XXXXXXXX__DD_MM_YYYY.lx1"));
    EXPECT_EQ(autoreaddatei::Vorschau(QString(), false, 0), QStringLiteral("XXXXXXXX__MM_DD_YYYY.lx1"));
    EXPECT_EQ(autoreaddatei::Vorschau(QStringLiteral("k"), true, 2), QStringLiteral("k_XXXXXXXX.lx1"));
}

TEST(AutoreadDateienTest, APrefixHoldsNoSeparatorAndNoControlCharacter)
{
    // Spaces, umlauts, hyphens and the empty prefix are allowed. A slash, a backslash, tab,
    // newline and DEL are refused.
    EXPECT_TRUE(AutoreadAuftraege::PraefixZulaessig(QStringLiteral("Kühl haus-1")));
    EXPECT_TRUE(AutoreadAuftraege::PraefixZulaessig(QString()));
    for (const char *p : {"a/b", "a\\b", "a\tb", "a\nb", "\x7f"})
        EXPECT_FALSE(AutoreadAuftraege::PraefixZulaessig(QString::fromLatin1(p))) << p;
    // Ordner and Praefix split at the last separator, whether / or \. A path ending in a separator
    // has an empty prefix.
    EXPECT_EQ(AutoreadAuftraege::Ordner(QStringLiteral("/d/e/kalt")), QStringLiteral("/d/e"));
    EXPECT_EQ(AutoreadAuftraege::Praefix(QStringLiteral("/d/e/kalt")), QStringLiteral("kalt"));
    EXPECT_EQ(AutoreadAuftraege::Praefix(QStringLiteral("C:\\d\\")), QString());
    EXPECT_EQ(AutoreadAuftraege::Ordner(QStringLiteral("C:\\d\\kalt")), QStringLiteral("C:\\d"));
    // DateiAus joins folder and prefix and returns them in the platform's native separators.
    EXPECT_EQ(AutoreadAuftraege::DateiAus(QStringLiteral("/d/e/"), QStringLiteral("k")),
              QDir::toNativeSeparators(QStringLiteral("/d/e/k")));
}
