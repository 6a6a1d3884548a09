// Connection handling and transfers against a scripted bus library.
#include "FakeBus.h"
#include "VerbindungsDoubles.h"

#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "bus/BusVerbindung.h"
#include "bus/KommunikationsLog.h"
#include "bus/PasswortAbfrage.h"
#include "bus/PasswortForm.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Umgebung : ::testing::Test
{
    FakeBus bus;
    TestMeldungen meldungen;
    TestUhr uhr;
    SpeicherImSpeicher speicher;
    Fenster fenster;
    Anzeige anzeige;
    Abfrage abfrage;
    QTemporaryDir ordner;
    // Declared after ordner because members are initialised in declaration order and this path
    // needs the temporary folder.
    KommunikationsLog log{ordner.filePath(QStringLiteral("log/Kommunikation.log"))};
    Kontext ctx;
    // Declared after ctx so ctx exists when v is built from it; ctx's pointers are filled in the
    // constructor body.
    BusVerbindung v{ctx};
    int menuePruefungen = 0;

    Umgebung()
    {
        ctx.bus = &bus;
        ctx.meldungen = &meldungen;
        ctx.uhr = &uhr;
        ctx.speicher = &speicher;
        ctx.fortschritt = &fenster;
        v.setzeAnzeige(&anzeige);
        v.setzePasswortAbfrage(&abfrage);
        v.setzeLog(&log);
        // Counts menu refreshes so a test can see that closing a line triggers exactly one.
        v.PruefeMenues = [this] { ++menuePruefungen; };
    }

    // Dials on port 2 with converter 6 under the name Feld. Only the number, the stored-password
    // flag and whether messages are shown vary between tests.
    int16_t waehlen(QString nummer = QStringLiteral("0123456"), bool gespeichert = false, bool meldungenAn = true)
    {
        return v.OeffneFernverbindung(2, 6, nummer, QStringLiteral("Feld"), true, 10, meldungenAn, gespeichert);
    }

    QString logInhalt() const
    {
        QFile f(log.pfad());
        // Empty when nothing has been logged yet.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

// ------------------------------------------------------------ transfers

struct RetryFall
{
    bool modem;
    QList<int16_t> ergebnisse;
    int16_t erwartet;
    int aufrufe;
};

TEST_F(Umgebung, UebertragenRetryRuleRestoresArgumentsOnModemLinesOnly)
{
    // Each case gives the line type, the queued results, the expected final result and the number
    // of transmits. Repeats happen only on a modem line, for at most three attempts, and stop at
    // codes such as -38, -36, -44 or a positive status.
    const RetryFall faelle[] = {
        {false, {-23, 0}, -23, 1},          // local port: never repeated
        {true, {-23, -22, 0}, 0, 3},        // third attempt succeeds
        {true, {-23, -23, -23, 0}, -23, 3}, // three attempts at most
        {true, {-38}, -38, 1},              // unknown command: never repeated
        {true, {-36}, -36, 1},
        {true, {-23, -44}, -44, 2},         // stops at a final code
        {true, {5}, 5, 1},
    };
    // The case index appears in failure output, since the cases carry no name.
    int fallNr = 0;
    for (const RetryFall &f : faelle) {
        SCOPED_TRACE(fallNr++);
        v.FernverbindungOffen = f.modem;
        // Cleared per case so the count covers only that case's attempts; queued results are
        // consumed one per call.
        bus.transmits.clear();
        bus.transmitErgebnisse = f.ergebnisse;
        int16_t status = 0;
        double wert = 5.5;
        int32_t nummer = 42;
        EXPECT_EQ(v.Uebertragen(7, 224, status, wert, nummer), f.erwartet);
        ASSERT_EQ(bus.transmits.size(), f.aufrufe);
        // Every attempt must see the original arguments, even after a failed attempt has changed
        // them.
        for (const FakeBus::Aufruf &a : bus.transmits) {
            EXPECT_EQ(a.adresse, 7);
            EXPECT_EQ(a.befehl, 224);
            EXPECT_EQ(a.wert, 5.5);
            EXPECT_EQ(a.nummer, 42);
        }
    }
    // Only the modem cases with more than one attempt write a line: the success on the third
    // attempt, the give-up after three, and the stop at -44.
    const QStringList zeilen = logInhalt().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 3);
    // A retry that ends in success logs its first result; a give-up logs its last result and says
    // it was abandoned.
    EXPECT_TRUE(zeilen[0].endsWith(QStringLiteral(", a7, c224: 3 Versuche, erstes Ergebnis -23"))) << qPrintable(zeilen[0]);
    EXPECT_TRUE(zeilen[1].endsWith(QStringLiteral(", a7, c224: 3 Versuche, letztes Ergebnis -23 - Versuch abgebrochen.")));
    EXPECT_TRUE(zeilen[2].endsWith(QStringLiteral(": 2 Versuche, letztes Ergebnis -44 - Versuch abgebrochen.")));
}

TEST_F(Umgebung, UebertragenStringEncodesRefillsAndReadsAtMost255Bytes)
{
    // Writing: the text goes out in the code page of the language, cut to 255 bytes.
    ctx.Sprachbasis = 3000;
    int16_t status = 0;
    int32_t nummer = 0;
    // Č plus 300 letters is more than 255 bytes, so every attempt sends exactly 255.
    QString text = QStringLiteral("Čidlo ") + QString(300, QLatin1Char('a'));
    v.FernverbindungOffen = true;
    // Unlike Uebertragen, which gives up after three attempts, the string transfer makes a fourth
    // attempt here and reaches the 0.
    bus.stringErgebnisse = {-23, -23, -23, 0};
    EXPECT_EQ(v.UebertragenString(3, 2, status, text, nummer), 0);
    ASSERT_EQ(bus.strings.size(), 4);   // up to three further attempts
    for (const FakeBus::Aufruf &a : bus.strings) {
        ASSERT_EQ(a.text.size(), 255);
        EXPECT_EQ(static_cast<unsigned char>(a.text[0]), 0xC8);   // Č in Windows-1250
        EXPECT_EQ(a.nummer, 0);
    }
    EXPECT_TRUE(logInhalt().contains(QStringLiteral(", a3, str_c2: 4 Versuche, erstes Ergebnis -23")));

    // Reading: the buffer up to its zero; a buffer without one gives 255 bytes.
    ctx.Sprachbasis = 2000;
    bus.strings.clear();
    // The fake fills the read buffer with these bytes; they are decoded in the code page of base
    // 2000.
    bus.stringAntwort = "K\xfc" "hlraum";
    text = QStringLiteral("alt");
    EXPECT_EQ(v.UebertragenString(3, 1, status, text, nummer), 0);
    EXPECT_EQ(text, QStringLiteral("Kühlraum"));
    EXPECT_TRUE(bus.strings[0].text.isEmpty());   // a read starts with an empty buffer

    // Even with -38 the text is overwritten with what the buffer holds: 255 characters, since that
    // buffer had no zero.
    bus.stringErgebnisse = {-38};
    EXPECT_EQ(v.UebertragenString(3, 1, status, text, nummer), -38);
    EXPECT_EQ(bus.strings.size(), 2);   // -38 is not repeated
    EXPECT_EQ(text, QString(255, QLatin1Char('x')));

    // On a local port -23 is returned at once, so only one more call is recorded.
    v.FernverbindungOffen = false;
    bus.stringErgebnisse = {-23, 0};
    EXPECT_EQ(v.UebertragenString(3, 1, status, text, nummer), -23);
    EXPECT_EQ(bus.strings.size(), 3);
}

// ------------------------------------------------------------ local ports

TEST_F(Umgebung, OeffneAnschlussFailuresReportAndLeaveClosed)
{
    // pruefzeilen: whether the message adds a paragraph after a blank line. -2 and -3 add one, -9
    // does not.
    struct Fall
    {
        int16_t code;
        bool pruefzeilen;
    };
    for (const Fall f : {Fall{-2, true}, Fall{-3, true}, Fall{-9, false}}) {
        meldungen.leeren();
        bus.openErgebnis = f.code;
        EXPECT_EQ(v.OeffneAnschluss(4, 6), f.code);
        EXPECT_FALSE(v.AnschlussOffen);
        EXPECT_TRUE(v.AnschlussText.isEmpty());
        EXPECT_FALSE(fenster.sichtbar_);
        EXPECT_TRUE(bus.transmits.isEmpty());   // no wake-up on a failed open
        ASSERT_EQ(meldungen.gezeigt.size(), 1);
        const auto &m = meldungen.letzte();
        EXPECT_EQ(m.stil, mb::Exclamation);
        EXPECT_EQ(m.titel, produkt::Name);
        // The message starts with text 718, a colon and the bus error text for the code.
        EXPECT_TRUE(m.text.startsWith(ctx.Text(718) + QStringLiteral(": ") + v.BusFehlerText(f.code)));
        EXPECT_EQ(m.text.contains(QStringLiteral("\n\n")), f.pruefzeilen);
    }
    // Silence is the caller's choice.
    meldungen.leeren();
    EXPECT_EQ(v.OeffneAnschluss(4, 6, false), -9);
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
}

TEST_F(Umgebung, WithoutABusLibraryNothingOpensAndTheMessageSaysWhy)
{
    // Without a library, every entry point tested returns KeineBibliothek and the messages quote
    // text 892.
    ctx.bus = nullptr;
    EXPECT_EQ(v.OeffneAnschluss(3, 6), BusVerbindung::KeineBibliothek);
    QString nummer = QStringLiteral("0123456");
    EXPECT_EQ(v.OeffneFernverbindung(3, 6, nummer, QStringLiteral("Feld"), false, 0, true, false),
              BusVerbindung::KeineBibliothek);
    EXPECT_FALSE(v.AnschlussOffen);
    ASSERT_EQ(meldungen.gezeigt.size(), 2);
    for (const auto &m : meldungen.gezeigt)
        EXPECT_TRUE(m.text.contains(ctx.Text(892))) << qPrintable(m.text);
    int16_t status = 0;
    double wert = 0;
    int32_t zahl = 0;
    EXPECT_EQ(v.Uebertragen(1, 0, status, wert, zahl), BusVerbindung::KeineBibliothek);
    // The version text shows a dash when there is no library.
    EXPECT_EQ(v.BibliotheksVersion(), QStringLiteral("DLL-Version -"));
}

TEST_F(Umgebung, OeffneAnschlussWhileOpenReusesOnlyTheSamePort)
{
    // With converters 0 and 1 the port text carries a name in parentheses; with converter 6 it is
    // just the port.
    ASSERT_EQ(v.OeffneAnschluss(3, 0), 0);
    EXPECT_EQ(v.AnschlussText, QStringLiteral("COM3 (Hubrix)"));
    EXPECT_EQ(anzeige.bild, VerbindungsAnzeige::Bild::Oeffnen);
    EXPECT_TRUE(fenster.titel.endsWith(QStringLiteral("COM3")));
    EXPECT_FALSE(fenster.sichtbar_);

    EXPECT_EQ(v.OeffneAnschluss(3, 0), 0);
    EXPECT_EQ(bus.opens, 1);   // the port is not touched again

    // A different port while one is open is refused without touching the bus.
    EXPECT_EQ(v.OeffneAnschluss(5, 0, false), kv::PortBesetzt);
    EXPECT_EQ(bus.opens, 1);
    EXPECT_TRUE(v.AnschlussOffen);   // the open connection stays as it was
    EXPECT_EQ(v.Port(), 3);
    EXPECT_EQ(v.AnschlussText, QStringLiteral("COM3 (Hubrix)"));

    v.SchliesseAnschluss();
    EXPECT_EQ(v.OeffneAnschluss(5, 1), 0);
    EXPECT_EQ(v.AnschlussText, QStringLiteral("COM5 (Pavor)"));
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
}

TEST_F(Umgebung, ConverterSixIsPolledAwakeForAboutOneSecond)
{
    LaufendeUhr laufend;
    ctx.uhr = &laufend;
    // 500 queued non-answers are more than the polling uses, so the running clock, not the queue,
    // ends it.
    bus.transmitErgebnisse = QList<int16_t>(500, kv::KeineAntwort);   // never answers
    EXPECT_EQ(v.OeffneAnschluss(2, 6), 0);
    EXPECT_TRUE(v.AnschlussOffen);
    EXPECT_EQ(v.AnschlussText, QStringLiteral("COM2"));
    // The clock's time after the open lies between 1000 and 1200, so polling stopped shortly after
    // one second.
    EXPECT_GE(laufend.t, 1000);
    EXPECT_LT(laufend.t, 1200);
    ASSERT_GT(bus.transmits.size(), 10);
    for (const FakeBus::Aufruf &a : bus.transmits) {
        EXPECT_EQ(a.adresse, 255);
        EXPECT_EQ(a.befehl, 14);
        EXPECT_EQ(a.nummer, -1);
    }

    // Converter-specific codes end the polling at once.
    v.SchliesseAnschluss();
    bus.transmits.clear();
    // -25 after -23 ends the polling at once, so the third result is never used.
    bus.transmitErgebnisse = {-23, -25, -23};
    EXPECT_EQ(v.OeffneAnschluss(2, 6), 0);
    EXPECT_EQ(bus.transmits.size(), 2);
}

// ------------------------------------------------------------ modem lines

TEST_F(Umgebung, DiallingUpOpensTheLineAndLogsIt)
{
    v.ModemInitString = QStringLiteral("AT&F");
    QString nummer = QStringLiteral("0123456");
    EXPECT_EQ(v.OeffneFernverbindung(2, 6, nummer, QStringLiteral("Feld"), true, 10, true, false), 0);
    // The number is passed by reference and comes back with the dial prefix added.
    EXPECT_EQ(nummer, QStringLiteral("ATDT0123456"));
    EXPECT_EQ(bus.inits, QList<QByteArray>{"AT&F"});
    EXPECT_EQ(bus.waehlTexte, QList<QByteArray>{"ATDT0123456"});
    EXPECT_TRUE(v.AnschlussOffen);
    EXPECT_TRUE(v.FernverbindungOffen);
    EXPECT_EQ(v.AnschlussText, QStringLiteral("COM2"));
    EXPECT_EQ(v.VerbindungsName, QStringLiteral("Feld"));
    // The helper's 10 becomes 600 seconds, so the auto-disconnect argument is taken in minutes.
    EXPECT_EQ(v.AutoTrennenSekunden, 600);
    EXPECT_NEAR(v.VerbindungsBeginn, uhr.jetzt() - 3 * datum::Sekunde, 1e-9);
    EXPECT_EQ(ctx.LetzteAktivitaet, uhr.jetzt());
    EXPECT_EQ(v.LetzteVerbindung, QStringLiteral("Last connection ATDT0123456"));
    // A successful dial is followed by one wake-up transfer to address 1 with command 0.
    ASSERT_EQ(bus.transmits.size(), 1);
    EXPECT_EQ(bus.transmits[0].adresse, 1);
    EXPECT_EQ(bus.transmits[0].befehl, 0);
    EXPECT_EQ(anzeige.bild, VerbindungsAnzeige::Bild::Waehlen);
    EXPECT_FALSE(fenster.sichtbar_);
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    EXPECT_TRUE(logInhalt().contains(QStringLiteral(": ATDT0123456: 0 - ATDT0123456\n")));
    EXPECT_TRUE(logInhalt().startsWith(QStringLiteral("OpenRemote ")));

    // The same line again is reused; the prefix is not doubled.
    EXPECT_EQ(v.OeffneFernverbindung(2, 6, nummer, QStringLiteral("Feld"), true, 10, true, false), 0);
    EXPECT_EQ(bus.waehlTexte.size(), 1);
    // Another port while the line is up is refused.
    QString andere = QStringLiteral("999");
    EXPECT_EQ(v.OeffneFernverbindung(3, 6, andere, QStringLiteral("X"), false, 0, false, false), kv::PortBesetzt);
    EXPECT_TRUE(v.FernverbindungOffen);
    // So is the local bus of the modem's own port: the remote bus is not it.
    EXPECT_EQ(v.OeffneAnschluss(2, 6, false), kv::PortBesetzt);
    // No local open has been made at any point in this test, dialling included.
    EXPECT_EQ(bus.opens, 0);
    EXPECT_TRUE(v.FernverbindungOffen);

    v.SchliesseAnschluss();
    EXPECT_TRUE(logInhalt().contains(QStringLiteral("CloseCOM ")));
    EXPECT_FALSE(v.AnschlussOffen);
    EXPECT_TRUE(anzeige.text4.isEmpty());
    // Closing the line triggers the menu refresh exactly once.
    EXPECT_EQ(menuePruefungen, 1);
}

TEST_F(Umgebung, DiallingFailuresCleanUp)
{
    // Init string rejected: nothing dialled.
    v.ModemInitString = QStringLiteral("ATX9");
    // A rejected init stops before dialling. The message shows the text for -51, then the init
    // string on its own line.
    bus.initErgebnis = kv::InitAbgelehnt;
    EXPECT_EQ(waehlen(), kv::InitAbgelehnt);
    EXPECT_TRUE(bus.waehlTexte.isEmpty());
    EXPECT_EQ(meldungen.letzte().text, v.BusFehlerText(-51) + QStringLiteral("\nATX9"));
    EXPECT_FALSE(fenster.sichtbar_);

    // Another init failure is reported and dialling goes on.
    meldungen.leeren();
    // Any other init result is only reported, and the dial still succeeds.
    bus.initErgebnis = -7;
    EXPECT_EQ(waehlen(), 0);
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_TRUE(meldungen.letzte().text.startsWith(ctx.Text(706) + QLatin1Char('\n') + v.BusFehlerText(-7)));
    v.SchliesseAnschluss();

    // The dial fails: message, port closed.
    meldungen.leeren();
    v.ModemInitString.clear();
    bus.waehlErgebnis = -53;
    // Reset so the close count belongs to this failing dial alone.
    bus.closes = 0;
    EXPECT_EQ(waehlen(), -53);
    EXPECT_FALSE(v.AnschlussOffen);
    EXPECT_EQ(bus.closes, 1);
    // The last-connection text is set even though the dial failed.
    EXPECT_EQ(v.LetzteVerbindung, QStringLiteral("Last connection ATDT0123456"));
    EXPECT_EQ(meldungen.letzte().text, v.BusFehlerText(-53) + QStringLiteral("\nATDT0123456"));

    // Silent callers see no box.
    meldungen.leeren();
    EXPECT_EQ(waehlen(QStringLiteral("0123456"), false, false), -53);
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());

    // A number that is not a phone number is never sent to the modem.
    bus.waehlTexte.clear();
    // A separator with a command, a control character, an empty number and letters are all refused
    // before anything reaches the modem.
    for (const char *falsch : {"123;ATZ", "12\r34", "", "0800 ABC"}) {
        EXPECT_EQ(waehlen(QString::fromLatin1(falsch)), BusVerbindung::RufnummerUngueltig) << falsch;
        EXPECT_TRUE(meldungen.letzte().text.startsWith(ctx.Text(714) + QLatin1Char('\n'))) << falsch;
    }
    EXPECT_TRUE(bus.waehlTexte.isEmpty());
    // Digits with + ( ) - , # * W and spaces are accepted.
    EXPECT_TRUE(BusVerbindung::RufnummerZulaessig(QStringLiteral("+49 (30) 123-45,,6#*W9")));
}

TEST_F(Umgebung, StoredPasswordIsUnscrambledAndARefusalHangsUp)
{
    // The scrambling key comes from the store, so a password scrambled with it here is one the
    // connection can unscramble.
    const quint8 k = passwort::Schluessel(&speicher);
    struct Fall
    {
        QString gespeichert;
        QList<QByteArray> gesendet;
        int gefragt;
    };
    // A saved password that cannot be had ("0", empty: the credential store
    // gave none) is never sent empty: the dialog asks (and sends its own).
    const Fall faelle[] = {
        {QStringLiteral("0"), {}, 1},
        {QString(), {}, 1},
        {passwort::Verschluesseln("Gr\xfcn42", k), {QByteArray("Gr\xfcn42")}, 0},
    };
    // Every dial reports that a password is needed, so each case takes the password path.
    bus.waehlErgebnis = kv::PasswortNoetig;
    for (const Fall &f : faelle) {
        bus.passwoerter.clear();
        abfrage.gefragt = 0;
        abfrage.gespeichert = f.gespeichert;
        EXPECT_EQ(waehlen(QStringLiteral("0123456"), true), 0);   // the line is up: success
        EXPECT_EQ(bus.passwoerter, f.gesendet);
        EXPECT_TRUE(v.AnschlussOffen);
        EXPECT_EQ(abfrage.gefragt, f.gefragt);
        v.SchliesseAnschluss();
    }
    // No part of the password reaches the log.
    EXPECT_FALSE(logInhalt().contains(QStringLiteral("Gr")));

    // Refused: the line is hung up before the error is returned.
    bus.passwortErgebnis = -58;
    bus.closes = 0;
    EXPECT_EQ(waehlen(QStringLiteral("0123456"), true), -58);
    EXPECT_FALSE(v.AnschlussOffen);
    EXPECT_FALSE(v.FernverbindungOffen);
    EXPECT_EQ(bus.closes, 1);
    EXPECT_TRUE(bus.transmits.size() == 3);   // one wake-up transfer per successful dial only
    EXPECT_EQ(meldungen.letzte().text, v.BusFehlerText(-58) + QStringLiteral("\nATDT0123456"));
}

TEST_F(Umgebung, PasswordDialogDecidesWhenNothingIsStored)
{
    bus.waehlErgebnis = kv::PasswortNoetig;
    EXPECT_EQ(waehlen(), 0);
    EXPECT_EQ(abfrage.gefragt, 1);
    // Asking for the password also beeps once.
    EXPECT_EQ(meldungen.piepse, 1);
    EXPECT_TRUE(v.AnschlussOffen);
    v.SchliesseAnschluss();

    // A cancelled dialog returns PasswortNoetig and hangs up.
    abfrage.erfolg = false;
    bus.closes = 0;
    EXPECT_EQ(waehlen(), kv::PasswortNoetig);
    EXPECT_FALSE(v.AnschlussOffen);
    EXPECT_EQ(bus.closes, 1);
    EXPECT_FALSE(fenster.sichtbar_);
}

TEST_F(Umgebung, AFailureInsideDiallingIsReportedAndCleanedUp)
{
    // The fake throws during dialling. The failure becomes result -1, a critical box whose text
    // starts with "Error 1: ", and a closed port.
    bus.wirft = true;
    EXPECT_EQ(waehlen(), -1);
    const auto &m = meldungen.letzte();
    EXPECT_EQ(m.stil, mb::Critical);
    EXPECT_EQ(m.titel, QStringLiteral("Password 30"));
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("Error 1: ")));
    EXPECT_FALSE(v.AnschlussOffen);
    EXPECT_EQ(bus.closes, 1);
    EXPECT_FALSE(fenster.sichtbar_);
}

TEST_F(Umgebung, BeendeNutzungAsksBeforeHangingUp)
{
    ASSERT_EQ(waehlen(), 0);
    // Answering No keeps the line up.
    meldungen.antworte(mb::No);
    v.BeendeNutzung();
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(733));
    EXPECT_EQ(meldungen.letzte().stil, mb::YesNo | mb::Question);
    EXPECT_TRUE(v.AnschlussOffen);
    EXPECT_TRUE(v.FernverbindungOffen);
    EXPECT_EQ(bus.closes, 0);

    meldungen.leeren();
    v.BeendeNutzung(true);   // silent: hangs up without asking
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    EXPECT_FALSE(v.AnschlussOffen);
    EXPECT_EQ(bus.closes, 1);

    // A line that is already down, and a local port, close without a question.
    ASSERT_EQ(waehlen(), 0);
    // -52 means the line is already down, so it is closed without a question.
    bus.leitungErgebnis = -52;
    v.BeendeNutzung();
    EXPECT_FALSE(v.AnschlussOffen);
    ASSERT_EQ(v.OeffneAnschluss(1, 0), 0);
    v.BeendeNutzung();
    EXPECT_FALSE(v.AnschlussOffen);
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    // 3 closes: the silent hang-up, the line that was down, and the local port.
    EXPECT_EQ(bus.closes, 3);
}

// ------------------------------------------------------------ texts

TEST_F(Umgebung, LibraryTextsCarryTheLanguageOffset)
{
    // Library text numbers are shifted by 8192. Error -23 shows text 8169, unit 10 text 8202 and
    // measuring type 13 text 8205.
    ctx.BusSprachOffset = 8192;
    EXPECT_EQ(v.BusFehlerText(-23), ctx.FehlerWort() + QStringLiteral("-23: E#8169"));
    EXPECT_EQ(v.TextEinheit(10), QStringLiteral("U#8202"));
    EXPECT_EQ(v.TextMessart(13), QStringLiteral("M#8205"));
    EXPECT_EQ(v.TypText(0x12345678), QStringLiteral("T#305419896"));   // no offset for types
    // Error values count from 16352. Value 16357 is index 5, and 5 + 8192 = 8197 appears in the
    // fake's text.
    EXPECT_EQ(v.FehlerwertText(16352 + 5), QStringLiteral("F#100008197"));
    EXPECT_EQ(v.FehlerwertText(1e308), QString());   // out of range: no text, no overflow

    struct Fall
    {
        int status;
        QString text;
        bool fehler, batterie;
    };
    const Fall faelle[] = {
        {0, QString(), false, false},
        {3, QStringLiteral("S#8193"), false, false},
        {4, QStringLiteral("S#8194"), true, false},
        {0x8001, QStringLiteral("S#8207"), false, true},
        {0x9000, QStringLiteral("S#8207"), true, true},
    };
    for (const Fall &f : faelle) {
        // The flags start opposite to the expected values, so StatusText must write each one.
        bool fehler = !f.fehler, batterie = !f.batterie;
        EXPECT_EQ(v.StatusText(static_cast<int16_t>(f.status), fehler, batterie), f.text) << f.status;
        EXPECT_EQ(fehler, f.fehler) << f.status;
        EXPECT_EQ(batterie, f.batterie) << f.status;
    }

    // The version word is shown as the high byte, a dot, and the low byte in two hex digits:
    // 0x0A0F gives A.0F.
    EXPECT_EQ(v.BibliotheksVersion(), QStringLiteral("DLL-Version 2.06"));
    bus.version = 0x0A0F;
    EXPECT_EQ(v.BibliotheksVersion(), QStringLiteral("DLL-Version A.0F"));
}

TEST_F(Umgebung, RestzeitEstimatesSecondsAndAddsBlockPausesOnModemLines)
{
    struct Fall
    {
        bool modem;
        int32_t block, n, sekunden;
    };
    // Time per item is about 0.0068125 s over n + 1 items, rounded up: 1001 items give 6.82, so 7.
    // Modem lines add 0.3 s per block, rounded: 1000 / 250 = 4 blocks gives 1.2, so 8. With block
    // size 0 each item counts as a block: 7 + round(1000 × 0.3) = 307.
    const Fall faelle[] = {
        {false, 255, 1, 1},       {false, 255, 146, 2},   // 0.0068125 * 147 = 1.0014...
        {false, 255, 1000, 7},    {true, 250, 1000, 8},   // + round(1.2)
        {true, 0, 1000, 307},     {true, 250, 1250, 11},  // 9 + round(1.5)
        {true, 250, 2250, 19},                            // 16 + round(2.7)
    };
    for (const Fall &f : faelle) {
        v.FernverbindungOffen = f.modem;
        v.Blockgroesse = f.block;
        EXPECT_EQ(v.RestzeitSekunden(f.n), f.sekunden) << f.n << " " << f.block;
    }
    // Zero or negative counts give a dash instead of a time.
    EXPECT_EQ(v.Restzeit(0), QStringLiteral("-"));
    EXPECT_EQ(v.Restzeit(-5), QStringLiteral("-"));
    v.FernverbindungOffen = false;
    // The 7 seconds of the local 1000-item case, followed by a unit.
    EXPECT_TRUE(v.Restzeit(1000).startsWith(QStringLiteral("7 ")));
}

} // namespace
