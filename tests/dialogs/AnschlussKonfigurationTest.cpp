// The connection configuration dialog's rules: its uses, what opening for a
// connection does when one is in use, OK for each use and kind of
// connection, and the recent loggers that follow a connection's name.
#include "FakeAnschlussliste.h"
#include "bus/FakeBus.h"
#include "bus/VerbindungsDoubles.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "bus/PasswortForm.h"
#include "dialogs/AnschlussKonfiguration.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <gtest/gtest.h>

namespace {

using V = AnschlussKonfiguration::Verwendung;
using A = AnschlussKonfiguration::Aktivierung;

// One context is wired to bus, messages, clock, memory store, settings and the progress window,
// with a BusVerbindung whose password query is abfrage. The callbacks from umfeld write into
// verbinden, fensterGeoeffnet and pruefungen, and live decides what liveLoggerOffen answers.
struct Konfiguration : ::testing::Test
{
    FakeBus bus;
    TestMeldungen meldungen;
    TestUhr uhr;
    SpeicherImSpeicher speicher;
    Fenster fenster;
    Abfrage abfrage;
    Kontext ctx;
    BusVerbindung v{ctx};
    Einstellungen einstellungen{ctx};
    FakeAnschlussliste liste;

    bool live = false;
    QStringList verbinden;   // "name autoread"
    QStringList fensterGeoeffnet;
    int pruefungen = 0;

    Konfiguration()
    {
        ctx.bus = &bus;
        ctx.meldungen = &meldungen;
        ctx.uhr = &uhr;
        ctx.speicher = &speicher;
        ctx.fortschritt = &fenster;
        ctx.verbindung = &v;
        ctx.einstellungen = &einstellungen;
        v.setzePasswortAbfrage(&abfrage);
    }
    // Passing false leaves verbindenDialog unset, while every other callback is always set. Window
    // entries are the title, " @" and the address.
    AnschlussKonfiguration::Umfeld umfeld(bool mitVerbindenDialog = true)
    {
        AnschlussKonfiguration::Umfeld u;
        if (mitVerbindenDialog)
            u.verbindenDialog = [this](const QString &n, bool a) { verbinden << n + (a ? " autoread" : ""); };
        u.liveLoggerOffen = [this] { return live; };
        u.pruefeAnschluss = [this] { ++pruefungen; };
        u.loggerFensterOeffnen = [this](const QString &t, int16_t a) { fensterGeoeffnet << t + " @" + QString::number(a); };
        return u;
    }
};

TEST_F(Konfiguration, EachUseHasItsCaptionButtonsAndEditButtons)
{
    struct Fall {
        V v;
        int titel, ok;
        bool abbrechen, edit;
    };
    // Each row holds the use, the text numbers of caption and OK button, and whether Cancel and
    // the edit buttons show. Only Konfigurieren offers edit buttons, and only Autoread hides
    // Cancel.
    const Fall faelle[] = {
        {V::Konfigurieren, 21, 200, true, true},
        {V::Verbinden, 20, 220, true, false},
        {V::Autoread, 22, 200, false, false},
    };
    for (const Fall &f : faelle) {
        AnschlussKonfiguration k(ctx, liste, f.v);
        EXPECT_EQ(k.Titel(), f.titel);
        EXPECT_EQ(k.OkText(), f.ok);
        EXPECT_EQ(k.AbbrechenSichtbar(), f.abbrechen);
        EXPECT_EQ(k.EditButtons(), f.edit);
    }
    AnschlussKonfiguration k(ctx, liste, V::Konfigurieren);
    // OK needs at least one connection in the list: 0 entries turn it off, 1 turns it on.
    liste.anzahl = 0;
    EXPECT_FALSE(k.OkAktiv());
    liste.anzahl = 1;
    EXPECT_TRUE(k.OkAktiv());
}

TEST_F(Konfiguration, OpeningForAConnectionWithOneOrWhileOneIsInUse)
{
    AnschlussKonfiguration k(ctx, liste, V::Verbinden, umfeld());
    liste.anzahl = 1;
    // With a single connection the choice is made at once; with two the dialog waits for the user,
    // and Autoread waits as well.
    EXPECT_EQ(k.Aktivieren(), A::SofortOk);
    liste.anzahl = 2;
    EXPECT_EQ(k.Aktivieren(), A::Warten);
    EXPECT_EQ(AnschlussKonfiguration(ctx, liste, V::Autoread, umfeld()).Aktivieren(), A::Warten);

    // A live logger window: the connect dialog again, no second connection.
    live = true;
    // With live on, Aktivieren answers SchonInBenutzung even with two entries.
    EXPECT_EQ(k.Aktivieren(), A::SchonInBenutzung);
    // Offering the connection in use opens the connect dialog for the list's current name ("Lab"
    // by default) without opening a port, so bus.opens stays 0.
    k.InBenutzungAnbieten();
    EXPECT_EQ(verbinden, QStringList{"Lab"});
    EXPECT_EQ(bus.opens, 0);

    // The USB converter in use: a beep only.
    ASSERT_EQ(v.OeffneAnschluss(5, 9), 0);
    k.InBenutzungAnbieten();
    EXPECT_EQ(meldungen.piepse, 1);
    EXPECT_EQ(verbinden.size(), 1);
}

TEST_F(Konfiguration, OkConfiguringSavesAndOpensNothing)
{
    AnschlussKonfiguration k(ctx, liste, V::Konfigurieren, umfeld());
    EXPECT_TRUE(k.Ok());
    EXPECT_EQ(liste.gespeichert, 1);
    EXPECT_EQ(bus.opens, 0);
    EXPECT_TRUE(verbinden.isEmpty());

    // Abbrechen runs the connection check only while the list has entries.
    k.Abbrechen();
    EXPECT_EQ(pruefungen, 1);
    liste.anzahl = 0;
    k.Abbrechen();
    EXPECT_EQ(pruefungen, 1);   // an empty list has nothing to check
}

TEST_F(Konfiguration, OkChoosingOpensTheConnectionAndHandsOverToTheConnectDialog)
{
    // Port and converter from the list reach the connection. OeffnenErgebnis 0 comes with
    // AnschlussOffen true, and KonverterArt and Port take the values 1 and 7.
    liste.port = 7;
    liste.konverter = 1;
    {
        AnschlussKonfiguration k(ctx, liste, V::Verbinden, umfeld());
        k.Ok();
        EXPECT_EQ(k.OeffnenErgebnis, 0);
        EXPECT_EQ(k.KonverterArt, 1);
        EXPECT_TRUE(v.AnschlussOffen);
        EXPECT_EQ(v.Port(), 7);
        EXPECT_EQ(verbinden, QStringList{"Lab"});
    }
    v.SchliesseAnschluss();
    {
        AnschlussKonfiguration k(ctx, liste, V::Autoread, umfeld());
        k.Ok();
        // Autoread keeps the connection name in AutoreadAnschluss and hands it on with the
        // autoread flag.
        EXPECT_EQ(k.AutoreadAnschluss, QStringLiteral("Lab"));
        EXPECT_EQ(verbinden.last(), QStringLiteral("Lab autoread"));
    }
    v.SchliesseAnschluss();
    // A port that cannot be opened: no connect dialog.
    bus.openErgebnis = kv::PortBesetzt;
    AnschlussKonfiguration k(ctx, liste, V::Verbinden, umfeld());
    k.Ok();
    EXPECT_EQ(k.OeffnenErgebnis, kv::PortBesetzt);
    EXPECT_EQ(verbinden.size(), 2);
}

TEST_F(Konfiguration, ARemoteLineUsesASavedPasswordAndAsksOnlyWithoutOne)
{
    // A remote connection whose dialling answers PasswortNoetig; the rows differ in the saved
    // password and in whether the store can be read.
    liste.fern = true;
    liste.nummer = QStringLiteral("0301234567");
    liste.init = QStringLiteral("ATZ");
    bus.waehlErgebnis = kv::PasswortNoetig;
    struct Fall {
        const char *was;
        QString gespeichert;
        bool tresor;
        int gefragt;
        bool gesagt;   // the user is told that the saved password cannot be read
    };
    // Row 1: a readable saved password is sent straight to the bus and nobody is asked. Row 2:
    // nothing is saved, so abfrage asks once. Row 3: a password is saved but the store does not
    // answer, so it reads as empty; abfrage asks, and a message with the connection's name is
    // shown.
    const Fall faelle[] = {
        {"saved", QStringLiteral("kovinet"), true, 0, false},
        {"none saved", QString(), true, 1, false},
        {"saved, store silent", QStringLiteral("kovinet"), false, 1, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // Counters, messages and sent passwords are reset so each row counts alone. abfrage's own
        // saved password is encrypted with the key from the fixture's memory store.
        abfrage.gefragt = 0;
        meldungen.leeren();
        liste.passwort = f.gespeichert;
        liste.tresorAntwortet = f.tresor;
        abfrage.gespeichert = passwort::Verschluesseln("kovinet", passwort::Schluessel(&speicher));
        bus.passwoerter.clear();
        AnschlussKonfiguration k(ctx, liste, V::Verbinden, umfeld());
        k.Ok();
        EXPECT_EQ(k.OeffnenErgebnis, 0);
        EXPECT_EQ(abfrage.gefragt, f.gefragt);
        EXPECT_EQ(bus.passwoerter.size(), 1 - f.gefragt);   // the dialog sends its own
        EXPECT_EQ(meldungen.gezeigt.size(), f.gesagt ? 1 : 0);
        if (f.gesagt) {
            EXPECT_EQ(meldungen.letzte().text, ctx.Text(593).arg(liste.name));
        }
        EXPECT_TRUE(liste.passwortGesetzt.isEmpty());   // the saved one is not forgotten
        // The remote init string from the list reaches the connection as ModemInitString.
        EXPECT_EQ(v.ModemInitString, QStringLiteral("ATZ"));
        // Closed again so the next row dials from a closed connection.
        v.SchliesseAnschluss();
    }
}

TEST_F(Konfiguration, ASavedPasswordTheConverterRefusesIsForgotten)
{
    liste.fern = true;
    liste.nummer = QStringLiteral("0301234567");
    liste.passwort = QStringLiteral("old");
    abfrage.gespeichert = passwort::Verschluesseln("old", passwort::Schluessel(&speicher));
    bus.waehlErgebnis = kv::PasswortNoetig;
    bus.passwortErgebnis = kv::PasswortFalsch;
    bool waehrendGesperrt = false;
    // The hook runs while a message is open and records VerbindenDialogAktiv at that moment.
    meldungen.waehrendOffen = [&] { waehrendGesperrt = ctx.flags.VerbindenDialogAktiv; };
    AnschlussKonfiguration k(ctx, liste, V::Verbinden, umfeld());
    k.Ok();
    EXPECT_TRUE(waehrendGesperrt);   // the main timer kept off the bus while dialling
    EXPECT_FALSE(ctx.flags.VerbindenDialogAktiv);
    EXPECT_EQ(k.OeffnenErgebnis, kv::PasswortFalsch);
    // The refused password is forgotten by saving an empty one, exactly once. The dialog then
    // shows text 589, the connection stays closed and no connect dialog follows.
    EXPECT_EQ(liste.passwortGesetzt, QStringList{QString()});
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(589));
    EXPECT_FALSE(v.AnschlussOffen);
    EXPECT_TRUE(verbinden.isEmpty());
}

TEST_F(Konfiguration, TheUsbConverterOpensItsOneLoggerDirectly)
{
    // Converter 9 with the first transmit answering 0: Ok asks address 1 for its ID number and
    // opens a logger window for it directly. No connect dialog follows, and the connection check
    // runs once.
    liste.konverter = 9;
    bus.transmitErgebnisse = {0};
    AnschlussKonfiguration k(ctx, liste, V::Verbinden, umfeld());
    k.Ok();
    EXPECT_EQ(fensterGeoeffnet, QStringList{"FFFFFC19 T#-999 @1"});   // the fake's identity and type
    EXPECT_EQ(bus.transmits.first().adresse, 1);
    EXPECT_EQ(bus.transmits.first().befehl, kv::befehl::IdNummer);
    EXPECT_TRUE(verbinden.isEmpty());
    EXPECT_FALSE(ctx.flags.VerbindenDialogAktiv);
    EXPECT_EQ(pruefungen, 1);

    v.SchliesseAnschluss();
    // With KeineAntwort the query fails. One OkCancel exclamation message, built by PruefMeldung
    // from text 729 and texts 751 to 753, appears with caption text 2, and no second window opens.
    bus.transmitErgebnisse = {kv::KeineAntwort};
    AnschlussKonfiguration k2(ctx, liste, V::Verbinden, umfeld());
    k2.Ok();
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.letzte().text, AnschlussKonfiguration::PruefMeldung(ctx, ctx.Text(729), {751, 752, 753}));
    EXPECT_EQ(meldungen.letzte().stil, mb::OkCancel | mb::Exclamation);
    EXPECT_EQ(meldungen.letzte().titel, ctx.Text(2));
    EXPECT_EQ(fensterGeoeffnet.size(), 1);
}

TEST_F(Konfiguration, RecentLoggersFollowARenamedOrDeletedConnection)
{
    LoggerListe l;
    LoggerListenEintrag e;
    e.Address = 3;
    e.ID = 0x1234;
    e.Type = QStringLiteral("T");
    l.eintraege << e;
    // Recent loggers are stored under the connection name. GetRecentLoggers returns 1 for the
    // stored list and -1 when nothing is stored under that name.
    einstellungen.SaveRecentLoggers(1, QStringLiteral("Lab/1"), l);
    AnschlussKonfiguration k(ctx, liste, V::Konfigurieren, umfeld());
    // Renaming moves the stored list to the new name; deleting the connection removes it.
    k.Umbenannt(QStringLiteral("Lab/1"), QStringLiteral("Lab 2"));
    LoggerListe gelesen;
    EXPECT_EQ(einstellungen.GetRecentLoggers(QStringLiteral("Lab 2"), gelesen), 1);
    EXPECT_EQ(einstellungen.GetRecentLoggers(QStringLiteral("Lab/1"), gelesen), -1);
    k.Geloescht(QStringLiteral("Lab 2"));
    EXPECT_EQ(einstellungen.GetRecentLoggers(QStringLiteral("Lab 2"), gelesen), -1);
}

} // namespace
