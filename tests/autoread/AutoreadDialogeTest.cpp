// The rules of the job list and the job editor without their widgets:
// refusals, the report file, switching on and off, and the editor's checks.
#include "autoread/AutoreadAuftraege.h"
#include "autoread/AutoreadEingabe.h"
#include "autoread/AutoreadListe.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/SpeicherImSpeicher.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// All dates here fall in March 2025; 10 March is a Monday.
Datum t(int tag, int h, int mi = 0)
{
    return datum::aus(QDate(2025, 3, tag), QTime(h, mi));
}

// The clock stands at Monday 10 March 07:00. The job list uses the German locale, so weekday names
// come out in German.
struct AutoreadDialoge : ::testing::Test
{
    TestUhr uhr{t(10, 7)};
    SpeicherImSpeicher speicher;
    TestMeldungen meldungen;
    Kontext ctx;
    Einstellungen einstellungen{ctx};
    QTemporaryDir ordner;
    AutoreadAuftraege auftraege{ctx, QLocale(QLocale::German, QLocale::Germany)};

    AutoreadDialoge()
    {
        ctx.uhr = &uhr;
        ctx.speicher = &speicher;
        ctx.meldungen = &meldungen;
        ctx.einstellungen = &einstellungen;
    }
    // Adds n daily jobs at 08:00 on connection Lab, each with one logger, and saves them to the
    // store.
    void auftraegeAnlegen(int n)
    {
        for (int i = 0; i < n; ++i) {
            AutoreadAuftrag a;
            a.Auftragsname = QStringLiteral("Auftrag %1").arg(i);
            a.Anschluss = QStringLiteral("Lab");
            a.ZyklusZeit = 8.0 / 24;
            a.logger << AutoreadLogger{0x01200101, 1, t(9, 8), t(9, 8)};
            auftraege.auftraege << a;
        }
        auftraege.AutoreadSpeichern();
    }
    // The default "<fehlt>" marks a key that is not in the store.
    QString gespeichert(const char *schluessel) const
    {
        return speicher.lesen(QStringLiteral("Ostrani"), QStringLiteral("Autoread"), QLatin1String(schluessel),
                              QStringLiteral("<fehlt>"));
    }
    QString datei(const QString &pfad) const
    {
        QFile f(pfad);
        // A file that cannot be opened reads as "<fehlt>". Otherwise the content is read as
        // Latin-1.
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<fehlt>");
    }
};

} // namespace

TEST_F(AutoreadDialoge, TheTwentyFirstJobAndAJobWhileAConnectionIsInUseAreRefused)
{
    auftraegeAnlegen(19);
    AutoreadListe liste(ctx, auftraege);
    EXPECT_EQ(liste.auswahl, 0);
    // With true, adding is refused with the message about open logger windows; with false it is
    // allowed.
    EXPECT_FALSE(liste.Hinzufuegen(true));
    EXPECT_EQ(meldungen.letzte().text,
              QStringLiteral("Before adding autoread operations all logger windows have to be closed!"));
    EXPECT_TRUE(liste.Hinzufuegen(false));

    AutoreadEingabe zwanzigster(ctx, auftraege);
    zwanzigster.name = QStringLiteral("Zwanzig");
    zwanzigster.pfad = ordner.path();
    zwanzigster.loggerGewaehlt(QStringLiteral("Lab"), {{0x01200101, 1}});
    // The editor's Ok saves a 20th job, filling the limit.
    ASSERT_EQ(zwanzigster.Ok(), AutoreadEingabe::Feld::Keins);
    EXPECT_EQ(auftraege.Anzahl(), 20);

    meldungen.leeren();
    // At 20 jobs the list refuses to add another.
    EXPECT_FALSE(liste.Hinzufuegen(false));
    EXPECT_EQ(meldungen.letzte().text, QStringLiteral("Only up to 20 autoread operations are allowed"));
    // The editor holds to the limit as well.
    AutoreadEingabe einundzwanzigster(ctx, auftraege);
    einundzwanzigster.name = QStringLiteral("Zu viel");
    einundzwanzigster.pfad = ordner.path();
    einundzwanzigster.loggerGewaehlt(QStringLiteral("Lab"), {{0x01200101, 1}});
    // Ok fails, and neither the job count nor the stored Anzahl changes.
    EXPECT_NE(einundzwanzigster.Ok(), AutoreadEingabe::Feld::Keins);
    EXPECT_EQ(auftraege.Anzahl(), 20);
    EXPECT_EQ(gespeichert("Anzahl"), QStringLiteral("20"));
}

TEST_F(AutoreadDialoge, DeleteAsksAndTheLaterJobsMoveDown)
{
    AutoreadListe leer(ctx, auftraege);
    // With no jobs, editing is not possible, and trying it shows a message.
    EXPECT_FALSE(leer.bearbeitenMoeglich());
    EXPECT_FALSE(leer.Bearbeiten());
    EXPECT_EQ(meldungen.letzte().text, QStringLiteral("No element chosen!"));

    auftraegeAnlegen(3);
    AutoreadListe liste(ctx, auftraege);
    liste.auswahl = 1;
    // antworte sets the answer to the next question. No keeps all three jobs.
    meldungen.antworte(mb::No);
    EXPECT_FALSE(liste.Loeschen());
    EXPECT_EQ(auftraege.Anzahl(), 3);
    meldungen.antworte(mb::Yes);
    EXPECT_TRUE(liste.Loeschen());
    EXPECT_EQ(meldungen.letzte().text, QStringLiteral("Do You really want to delete the selected autoread operation?"));
    ASSERT_EQ(auftraege.Anzahl(), 2);
    // Deleting job 1 moves the old job 2 down to index 1, in memory and in the store, where the
    // key 2_Auftragsname is removed.
    EXPECT_EQ(auftraege.auftraege[1].Auftragsname, QStringLiteral("Auftrag 2"));
    EXPECT_EQ(gespeichert("1_Auftragsname"), QStringLiteral("Auftrag 2"));
    EXPECT_EQ(gespeichert("2_Auftragsname"), QStringLiteral("<fehlt>"));
    EXPECT_EQ(liste.eintraege().size(), 2);
}

TEST_F(AutoreadDialoge, OkStoresTheReportNameWithTxtAndWritesTheSwitchToTheNewReport)
{
    auftraegeAnlegen(1);
    auftraege.BerichtDatei = ordner.filePath(QStringLiteral("alt.txt"));
    AutoreadListe liste(ctx, auftraege);
    liste.aktiv = true;
    liste.berichtDatei = ordner.filePath(QStringLiteral("neu/bericht"));
    meldungen.antworte(mb::No);   // the folder "neu" is not created: the dialog stays
    // The switch is not applied while the dialog stays open.
    EXPECT_FALSE(liste.Ok());
    EXPECT_FALSE(auftraege.AutoreadAktiv);

    meldungen.antworte(mb::Yes);
    ASSERT_TRUE(liste.Ok());
    // Ok adds .txt to the report name and stores it under Protokoll.
    const QString neu = ordner.filePath(QStringLiteral("neu/bericht.txt"));
    EXPECT_EQ(auftraege.BerichtDatei, neu);
    EXPECT_EQ(gespeichert("Protokoll"), neu);
    EXPECT_EQ(gespeichert("Aktiv"), QStringLiteral("-1"));
    EXPECT_TRUE(ctx.AutoreadEingeschaltet);
    // The new report gets the activation line with the current time.
    EXPECT_EQ(datei(neu), QStringLiteral("Autoread was activated. - 10.03.2025 07:00:00\r\n"));
    // The old report name gets no file.
    EXPECT_FALSE(QFile::exists(ordner.filePath(QStringLiteral("alt.txt"))));
    // Switching on beeps once.
    EXPECT_EQ(meldungen.piepse, 1);
    // Switching on re-plans every job from its most recent due time.
    EXPECT_EQ(auftraege.auftraege[0].logger[0].Letzter, t(9, 8));
    // The last run is yesterday's 08:00, the most recent due time at 07:00, and the last success
    // is cleared.
    EXPECT_EQ(auftraege.auftraege[0].logger[0].LetzterErfolgreich, 0);

    // Off again, and the report box shows both lines; then the report is deleted.
    AutoreadListe wieder(ctx, auftraege);
    // Switching off appends the deactivation line to the same report.
    wieder.aktiv = false;
    ASSERT_TRUE(wieder.Ok());
    EXPECT_TRUE(datei(neu).endsWith(QStringLiteral("Autoread was deactivated. - 10.03.2025 07:00:00\r\n")));
    // The report box holds both lines, each ending in CRLF.
    EXPECT_EQ(wieder.berichtInhalt().count(QStringLiteral("\r\n")), 2);
    meldungen.antworte(mb::Yes);
    EXPECT_TRUE(wieder.BerichtLoeschen());
    EXPECT_FALSE(QFile::exists(neu));

    // An empty name stays empty: no report, nothing written.
    AutoreadListe ohne(ctx, auftraege);
    // An empty report name stays empty and is stored as an empty string, not left missing.
    ohne.berichtDatei.clear();
    ohne.aktiv = true;
    ASSERT_TRUE(ohne.Ok());
    EXPECT_TRUE(auftraege.BerichtDatei.isEmpty());
    EXPECT_EQ(gespeichert("Protokoll"), QString());
}

// The editor checks its fields in a fixed order: name, time, connection, path, prefix, then
// whether the folder exists, and last the loggers. Each step fixes the field that failed before
// and expects the next field to fail.
TEST_F(AutoreadDialoge, TheEditorChecksItsFieldsInOrder)
{
    AutoreadEingabe e(ctx, auftraege);
    struct Schritt
    {
        std::function<void()> vorher;
        AutoreadEingabe::Feld feld;
        const char *meldung;
    } schritte[] = {
        {[] {}, AutoreadEingabe::Feld::Name, "A name has to be stated!"},
        {[&] { e.name = QStringLiteral("Kühlhaus"); e.zeit = QStringLiteral("25:00"); }, AutoreadEingabe::Feld::Zeit,
         "Invalid Time!"},
        {[&] { e.zeit = QStringLiteral("08:00"); }, AutoreadEingabe::Feld::Anschluss, "A data source has to be chosen!"},
        {[&] { e.anschluss = QStringLiteral("Lab"); }, AutoreadEingabe::Feld::Pfad, "A file has to be chosen!"},
        {[&] { e.pfad = ordner.filePath(QStringLiteral("daten")); e.praefix = QStringLiteral("a/b"); },
         AutoreadEingabe::Feld::Praefix, "The prefix may contain neither folder separators (/ or \\) nor control characters!"},
        {[&] { e.praefix = QStringLiteral("kalt"); meldungen.antworte(mb::Cancel); }, AutoreadEingabe::Feld::Pfad,
         "The entered directory path does not exist, should it be generated?"},
        {[&] { meldungen.antworte(mb::Ok); }, AutoreadEingabe::Feld::Logger, "A data source has to be chosen!"},
    };
    for (const Schritt &s : schritte) {
        s.vorher();
        // Messages are cleared before each step, so the last message is the one this step
        // produced.
        meldungen.gezeigt.clear();
        EXPECT_EQ(e.Ok(), s.feld) << s.meldung;
        ASSERT_FALSE(meldungen.gezeigt.isEmpty());
        EXPECT_EQ(meldungen.letzte().text, QLatin1String(s.meldung));
        // Nothing is saved while any check fails.
        EXPECT_EQ(auftraege.Anzahl(), 0);
    }
    // The Ok answer to the folder question created the folder.
    EXPECT_TRUE(QFileInfo(ordner.filePath(QStringLiteral("daten"))).isDir());

    // The connect dialog's choice fills the connection and the loggers.
    e.loggerGewaehlt(QStringLiteral("Lab 2"), {{0x01200101, 1}, {0x01200105, 5}});
    // The connect dialog's choice sets the connection and the loggers, which are listed as
    // eight-digit hex ids.
    EXPECT_EQ(e.loggerZeilen(), (QStringList{QStringLiteral("01200101"), QStringLiteral("01200105")}));
    e.zyklus = AutoreadAuftrag::Woechentlich;
    e.wochentag = 2;
    e.alleDaten = false;
    e.ueberlappung = 1;
    e.exportieren = true;
    ASSERT_EQ(e.Ok(), AutoreadEingabe::Feld::Keins);
    ASSERT_EQ(auftraege.Anzahl(), 1);
    const AutoreadAuftrag &a = auftraege.auftraege[0];
    EXPECT_EQ(a.Anschluss, QStringLiteral("Lab 2"));
    // Datei is the chosen folder plus the prefix, in native separators.
    EXPECT_EQ(a.Datei, QDir::toNativeSeparators(ordner.filePath(QStringLiteral("daten/kalt"))));
    EXPECT_EQ(a.Zyklus, AutoreadAuftrag::Woechentlich);
    EXPECT_EQ(a.ZyklusTag, 2);
    // With alleDaten off and ueberlappung 1, the job stores EineStunde as its data setting.
    EXPECT_EQ(a.Daten, AutoreadAuftrag::EineStunde);
    EXPECT_TRUE(a.Export);
    // Wednesday 08:00 most recently on 5 March (created on Monday the 10th).
    for (const AutoreadLogger &l : a.logger) {
        // Created on Monday the 10th, the weekly Wednesday job plans from 5 March 08:00, and the
        // last success is cleared.
        EXPECT_EQ(l.Letzter, t(5, 8));
        EXPECT_EQ(l.LetzterErfolgreich, 0);
    }
    // Both loggers are stored with their bus addresses.
    EXPECT_EQ(gespeichert("0_Loggerzahl"), QStringLiteral("2"));
    EXPECT_EQ(gespeichert("0_1_Loggeradresse"), QStringLiteral("5"));

    // Opened again it shows what was stored.
    AutoreadEingabe wieder(ctx, auftraege, 0);
    // Opening the editor on job 0 splits Datei back into folder and prefix and shows the time as
    // 08:00.
    EXPECT_EQ(wieder.pfad, QDir::toNativeSeparators(ordner.filePath(QStringLiteral("daten"))));
    EXPECT_EQ(wieder.praefix, QStringLiteral("kalt"));
    EXPECT_EQ(wieder.zeit, QStringLiteral("08:00"));
    EXPECT_EQ(wieder.wochentag, 2);
    EXPECT_EQ(wieder.ueberlappung, 1);
    EXPECT_FALSE(wieder.alleDaten);
    EXPECT_EQ(wieder.vorschau(), QStringLiteral("kalt_XXXXXXXX__DD_MM_YYYY.lx1"));
    // In the German locale the weekdays start with Montag, the week help names it, and day index
    // 30 reads "31.".
    EXPECT_EQ(wieder.wochentage().first(), QStringLiteral("Montag"));
    EXPECT_TRUE(wieder.wochenHilfe().contains(QStringLiteral("(Montag)")));
    EXPECT_EQ(wieder.monatsTage().at(30), QStringLiteral("31."));
}
