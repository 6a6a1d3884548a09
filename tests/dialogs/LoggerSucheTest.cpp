// The connect dialog's search against simulated buses: level converters,
// the bus master, Pavor, modem lines; conflicts, factory addresses and the
// bus master's system initialisation.
#include "VerbindenTestHilfe.h"

#include "bus/KovinetBefehle.h"
#include "ablauf/LoggerSuche.h"

using namespace verbindentest;

namespace {

// The default scenario's level converter on COM2 (kind 6).
const QStringList Com2Liste = {
    QStringLiteral("01200101 Kovilog KL-12@1|Office"),
    QStringLiteral("04200207 Kovilog KTF-42@2|Greenhouse|Greenhouse humidity"),
    QStringLiteral("05200109 Kovilog KML-52@4|Line A|Line B|Supply pressure"),
    QStringLiteral("06200301 Kovilog KL-62@7|Transport box"),
    QStringLiteral("02300412 Kovilog KT-23@8|Cellar (clock 17 min fast)"),
    QStringLiteral("04200518 Kovilog KTF-42@9|---|---"),
    QStringLiteral("03200611 Kovimod KIM-32@11|Water meter"),
    QStringLiteral("07200713 Kovimod KNS-72@12|Tank level"),
    QStringLiteral("38100815 Kovimod KAM-381@13|Reference probe"),
};

// Two single-channel modules on port 5 that both answer at address 7. The conflict test expects
// the search to move them to addresses 1 and 2 when the user answers Yes.
const char *ZweiAnSieben = R"({"ports": [{"port": 5, "modules": [
    {"id": "01201101", "channels": [{"address": 7, "designation": "Freezer 1"}]},
    {"id": "01201102", "channels": [{"address": 7, "designation": "Freezer 2"}]}]}]})";

// Two single-channel modules on port 6, both at address 0. The factory-address test compares the
// outcome for this bus with the outcome for the standard scenario.
const char *WerksadresseEinkanalig = R"({"ports": [{"port": 6, "modules": [
    {"id": "01201201", "channels": [{"address": 0, "designation": "New 1"}]},
    {"id": "01201202", "channels": [{"address": 0, "designation": "New 2"}]}]}]})";

// Builds a port-1 scenario with a bus master of the given version and init time. Two modules share
// address 1 and a third sits at 3. The version goes in without quotes, so "1.5" or "2.3" becomes a
// JSON number. The init time is a quoted string such as "40s" or "10m".
QString busmasterKollision(const char *version, const char *initZeit)
{
    return QStringLiteral(R"({"ports": [{"port": 1, "busMaster": {"version": %1, "initTime": "%2"}, "modules": [
        {"id": "01201001", "channels": [{"address": 1, "designation": "A"}]},
        {"id": "01201002", "channels": [{"address": 1, "designation": "B"}]},
        {"id": "01201003", "channels": [{"address": 3, "designation": "C"}]}]}]})")
        .arg(QLatin1String(version), QLatin1String(initZeit));
}

} // namespace

// A fast search and a full search on the standard COM2 level converter must both produce exactly
// Com2Liste, with every row ticked and no message shown. The list must also be stored under the
// connection name "Test", and the wait texts must have been shown.
TEST_F(AmBus, LevelConverterListsEveryLoggerWithItsDesignationsFastOrFull)
{
    for (bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast" : "full");
        // The port is reopened on each pass because the end of the loop closes it.
        oeffne(2, 6);
        suche(fast);
        EXPECT_TRUE(meldungen.gezeigt.isEmpty()) << qPrintable(meldungen.gezeigt.value(0).text);
        EXPECT_EQ(zeilen(), Com2Liste);
        EXPECT_TRUE(dialog->OkAktiv);
        EXPECT_FALSE(dialog->WarteSichtbar);
        for (const LoggerListenEintrag &e : dialog->Liste.eintraege)
            EXPECT_TRUE(e.Checked);
        // The list is kept for the connection.
        LoggerListe gespeichert;
        // GetRecentLoggers returns the number of stored entries, and asserting it first makes the
        // at(2) below valid. Entry 2 is the KML-52 at address 4, whose third label is "Supply
        // pressure".
        ASSERT_EQ(einstellungen.GetRecentLoggers(QStringLiteral("Test"), gespeichert), Com2Liste.size());
        EXPECT_EQ(gespeichert.eintraege.at(2).Label[2], QStringLiteral("Supply pressure"));
        // The first wait text is T(251) followed by the connection name and "...".
        EXPECT_TRUE(ansicht.warteTexte.contains(T(251) + QStringLiteral("Test...")));
        EXPECT_TRUE(ansicht.warteTexte.contains(T(263)));
        verbindung.SchliesseAnschluss();
    }
}

// Behind a bus master (port 1, kind 0) the scan asks for the ID at addresses 1 to 9 exactly once
// each and never asks address 10. Only the three real loggers at 1, 2 and 5 appear in the list.
TEST_F(AmBus, BusMasterScanTakesLoggersAtOneToNineOnly)
{
    oeffne(1, 0);
    suche(true);
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    // 3 holds a sensor module (family 13), 6 is the second channel of 5.
    EXPECT_EQ(zeilen(), (QStringList{QStringLiteral("01201001 Kovilog KL-12@1|Boiler room"),
                                     QStringLiteral("02301002 Kovilog KT-23@2|Cold store"),
                                     QStringLiteral("04201003 Kovilog KTF-42@5|Workshop|Workshop humidity")}));
    for (int a = 1; a <= 9; ++a)
        EXPECT_EQ(bus->aufrufe(a, kv::befehl::IdNummer), 1) << a;
    // Address 10 must never be asked, which shows the scan ends at 9.
    EXPECT_EQ(bus->aufrufe(10, kv::befehl::IdNummer), 0);
}

// A three-channel module with an address given only for its first channel must give a single row
// at address 1. That row carries all three designations, and the channels without an address are
// asked through the broadcast address 255.
TEST_F(AmBus, ChannelIdsOfAListedLoggerCountOnInDecimal)
{
    // Only the first channel has an address. Channels "two" and "three" must be found through the
    // module's ID.
    szenario(R"({"ports": [{"port": 2, "modules": [{"id": "04200009", "channels": [
        {"address": 1, "designation": "one"}, {"designation": "two"}, {"designation": "three"}]}]}]})");
    oeffne(2, 7);
    suche(true);
    EXPECT_TRUE(meldungen.gezeigt.isEmpty()) << qPrintable(meldungen.gezeigt.value(0).text);
    ASSERT_EQ(zeilen().size(), 1);
    // endsWith is used so that only the address and the joined designations are checked, not the
    // ID and type text in front of them.
    EXPECT_TRUE(zeilen().at(0).endsWith(QStringLiteral("@1|one|two|three"))) << qPrintable(zeilen().at(0));
    // Addresses of channels 2 and 3 asked by the IDs 23000010 and 23000011.
    EXPECT_EQ(bus->aufrufe(255, kv::befehl::AdresseLesen), 2);
}

// Runs one case per answer to the address-conflict question. Yes, with the logger windows free to
// close, reassigns both modules and lists them. No leaves the list empty. Yes with a window
// refusing to close also leaves the list empty and assigns nothing.
TEST_F(AmBus, TwoModulesAtOneAddressAreReassignedOnYes)
{
    // antwort is the queued reply to the question, fensterGehen says whether open windows may
    // close, and liste is the expected result rows.
    struct Fall { int antwort; bool fensterGehen; QStringList liste; };
    const Fall faelle[] = {
        {mb::Yes, true, {QStringLiteral("01201101 Kovilog KL-12@1|Freezer 1"), QStringLiteral("01201102 Kovilog KL-12@2|Freezer 2")}},
        {mb::No, true, {}},
        {mb::Yes, false, {}},   // a logger window kept its unsaved data: no new addresses
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.antwort);
        szenario(ZweiAnSieben);
        // The fixture lives across the loop, so the messages, the close counter and the queued
        // answer are reset for each case.
        meldungen.leeren();
        fenster.schliessen = 0;
        fenster.schliessenErlaubt = f.fensterGehen;
        meldungen.antworte(f.antwort);
        oeffne(5, 6);
        suche(true);
        ASSERT_GE(meldungen.gezeigt.size(), 1);
        // The question names the shared address ("7") between T(787) and T(788), and is followed
        // by two more text lines.
        EXPECT_EQ(meldungen.gezeigt.at(0).text,
                  T(787) + QStringLiteral("7") + T(788) + QLatin1Char('\n') + T(789) + QLatin1Char('\n') + T(790));
        EXPECT_EQ(meldungen.gezeigt.at(0).stil, mb::YesNo | mb::Information);
        EXPECT_EQ(zeilen(), f.liste);
        // The windows are asked to close exactly once whenever the answer is Yes, even in the case
        // where they refuse.
        EXPECT_EQ(fenster.schliessen, f.antwort == mb::Yes ? 1 : 0);
        // An address is assigned at address 1 only when the search ended with a list. In both
        // other cases no AdresseZuweisen reaches the bus.
        EXPECT_EQ(bus->aufrufe(1, kv::befehl::AdresseZuweisen), f.liste.isEmpty() ? 0 : 1);
        verbindung.SchliesseAnschluss();
    }
}

// For modules found at address 0, the message opens with a different text for each scenario: 786
// for the standard scenario, which includes the three-channel KML-52, and 785 for the
// single-channel pair. After Yes, the modules are listed at new addresses 1 and 2.
TEST_F(AmBus, ModulesAtTheFactoryAddressNameTheMultiChannelLogger)
{
    struct Fall { const char *json; int text; QStringList liste; };
    const Fall faelle[] = {
        {nullptr, 786, {QStringLiteral("01201201 Kovilog KL-12@1|New logger"),
                        QStringLiteral("05201209 Kovilog KML-52@2|New A|New B|New C")}},
        {WerksadresseEinkanalig, 785, {QStringLiteral("01201201 Kovilog KL-12@1|New 1"),
                                       QStringLiteral("01201202 Kovilog KL-12@2|New 2")}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        // A null json selects the built-in standard scenario instead of a JSON one.
        if (f.json)
            szenario(f.json);
        else
            szenario(sim::Szenario::standard());
        meldungen.leeren();
        meldungen.antworte(mb::Yes);
        oeffne(6, 6);
        suche(false);
        ASSERT_GE(meldungen.gezeigt.size(), 1);
        EXPECT_EQ(meldungen.gezeigt.at(0).text,
                  T(f.text) + QLatin1Char('\n') + T(789) + QLatin1Char('\n') + T(790));
        EXPECT_EQ(zeilen(), f.liste);
        verbindung.SchliesseAnschluss();
    }
}

// Covers a bus-master collision. A version 1.5 master only gets message 745. A 2.3 master gets
// 746, and it is initialised (one reset to address 254) only when the user answers Ok and the open
// window at address 1 may close. Only then do the three modules get listed.
TEST_F(AmBus, BusMasterCollisionInitialisesOnlyWhenItMayAndCan)
{
    // antworten are the queued replies in order, texte are the expected message numbers in the
    // order shown, and eintraege is the expected list size afterwards.
    struct Fall
    {
        const char *name;
        const char *version;
        QList<int> antworten;
        bool fensterGehen;
        QList<int> texte;     // messages in order
        bool initialisiert;
        int eintraege;
    };
    const Fall faelle[] = {
        {"version 1.5", "1.5", {}, true, {745}, false, 0},
        {"cancelled", "2.3", {mb::Cancel}, true, {746}, false, 0},
        {"a window stays open", "2.3", {mb::Ok}, false, {746}, false, 0},
        {"initialised", "2.3", {mb::Ok}, true, {746}, true, 3},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        szenario(qPrintable(busmasterKollision(f.version, "40s")));
        meldungen.leeren();
        for (int a : f.antworten)
            meldungen.antworte(a);
        fenster.schliessenErlaubt = f.fensterGehen;
        // A window is open on address 1, so initialisation must first close it. fensterGehen
        // decides whether that succeeds.
        fenster.live = {1};
        oeffne(1, 0);
        const qint64 vorher = uhr.tickMs();
        suche(true);
        // Only messages that start with one of the four texts of interest are collected, keeping
        // their order. Other messages do not disturb the comparison.
        QList<int> gezeigt;
        for (const auto &m : meldungen.gezeigt)
            for (int t : {745, 746, 749, 750})
                if (m.text.startsWith(T(t)))
                    gezeigt << t;
        EXPECT_EQ(gezeigt, f.texte);
        EXPECT_EQ(bus->aufrufe(254, kv::befehl::Ruecksetzen), f.initialisiert ? 1 : 0);
        EXPECT_EQ(dialog->Liste.eintraege.size(), f.eintraege);
        if (f.initialisiert) {
            // The bus master answered after its 40 s; then one more second.
            EXPECT_GE(uhr.tickMs() - vorher, 41000);
            EXPECT_LT(uhr.tickMs() - vorher, 45000);
            EXPECT_TRUE(ansicht.warteTexte.contains(T(262)));
        }
        verbindung.SchliesseAnschluss();
    }
}

// A bus master whose init time ("10m") is beyond LoggerSuche::InitGrenzeMs is given up on. The
// second message is 749 with the Critical icon, and the list stays empty. The elapsed time lies
// between the limit and the limit plus one second.
TEST_F(AmBus, BusMasterInitialisationGivesUpAfterFiveMinutes)
{
    szenario(qPrintable(busmasterKollision("2.3", "10m")));
    meldungen.antworte(mb::Ok);
    oeffne(1, 0);
    const qint64 vorher = uhr.tickMs();
    suche(true);
    // Exactly two messages are shown: the collision question answered with Ok, then the failure.
    ASSERT_EQ(meldungen.gezeigt.size(), 2);
    EXPECT_EQ(meldungen.letzte().text, T(749));
    EXPECT_EQ(meldungen.letzte().stil, mb::Critical);
    const qint64 dauer = uhr.tickMs() - vorher;
    EXPECT_GT(dauer, LoggerSuche::InitGrenzeMs);
    EXPECT_LT(dauer, LoggerSuche::InitGrenzeMs + 1000);
    EXPECT_TRUE(dialog->Liste.eintraege.isEmpty());
}

TEST_F(AmBus, SearchFailuresEndWithTheirCheckMessage)
{
    struct Fall
    {
        const char *name;
        int port, art;
        // vorher runs on the simulated bus after the port is opened and before the search, so a
        // forced result is in place when the search asks.
        std::function<void(sim::SimBus &)> vorher;
        QString erste;       // empty: BusFehlerText(code)
        int code;
        QList<int> zeilen;
        int symbol;
    };
    // Port 2 is a Pavor interface holding one logger at address 1. Port 8 exists with nothing
    // attached.
    const QString pavorJson = QStringLiteral(R"({"ports": [{"port": 2, "pavor": true, "modules": [
        {"id": "01200101", "channels": [{"address": 1}]}]}, {"port": 8}]})");
    const Fall faelle[] = {
        // Port 2 has a Pavor interface, port 8 nothing at all.
        {"Pavor on a level converter", 2, 6, {}, T(747), 0, {}, mb::Exclamation},
        {"Pavor on a bus master port", 2, 0, {}, T(747), 0, {}, mb::Exclamation},
        {"no Pavor on a Pavor port", 8, 1, {}, T(748), 0, {753}, mb::Exclamation},
        {"address search failed", 8, 7, [](sim::SimBus &b) { b.setzeSuchErgebnis(-47); }, {}, -47, {}, mb::Exclamation},
        {"empty bus", 8, 7, {}, T(750), 0, {753, 754}, mb::Information},
        {"empty bus behind a bus master", 8, 0, {}, T(750), 0, {753, 754, 755}, mb::Information},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        szenario(qPrintable(pavorJson));
        meldungen.leeren();
        oeffne(f.port, f.art);
        if (f.vorher)
            f.vorher(*bus);
        suche(false);
        ASSERT_EQ(meldungen.gezeigt.size(), 1);
        // Example for the "empty bus" case: T(750), T(751), T(752), T(753) and T(754), each
        // followed by '\n', so the text ends with a newline.
        QString erwartet = (f.erste.isEmpty() ? verbindung.BusFehlerText(f.code) : f.erste) + QLatin1Char('\n')
                           + T(751) + QLatin1Char('\n') + T(752) + QLatin1Char('\n');
        for (int z : f.zeilen)
            erwartet += T(z) + QLatin1Char('\n');
        EXPECT_EQ(meldungen.letzte().text, erwartet);
        EXPECT_EQ(meldungen.letzte().stil, f.symbol);
        EXPECT_EQ(meldungen.letzte().titel, T(2));
        EXPECT_TRUE(dialog->Liste.eintraege.isEmpty());
        EXPECT_FALSE(dialog->OkAktiv);
        verbindung.SchliesseAnschluss();
    }
}

// A checksum error injected into one bus command during listing ends the search with
// BusFehlerText(kv::Pruefsumme). The title is T(2) plus a tag naming the command. The list keeps
// the loggers already read, so a failure at address 4, the third logger in Com2Liste, leaves two
// rows.
TEST_F(AmBus, AFailureWhileListingEndsWithTheTaggedBusError)
{
    struct Fall { int adresse, befehl; bool string; QString tag; int zeilen; };
    const Fall faelle[] = {
        {4, kv::befehl::BezeichnerLesen, true, QStringLiteral("(xString 1)"), 2},
        {4, kv::befehl::Kanalzahl, false, QStringLiteral("(Get#Channels)"), 2},
        {255, kv::befehl::AdresseLesen, false, QStringLiteral("(GetAddress 2)"), 1},
        {5, kv::befehl::BezeichnerLesen, true, QStringLiteral("(xString 2)"), 2},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.tag.toStdString());
        szenario(sim::Szenario::standard());
        meldungen.leeren();
        oeffne(2, 6);
        // String commands and numeric commands are failed through different setters of the
        // simulated bus.
        if (f.string)
            bus->setzeErgebnisString(f.adresse, f.befehl, 1, kv::Pruefsumme);
        else
            bus->setzeErgebnis(f.adresse, f.befehl, 1, kv::Pruefsumme);
        suche(true);
        ASSERT_EQ(meldungen.gezeigt.size(), 1);
        EXPECT_EQ(meldungen.letzte().text, verbindung.BusFehlerText(kv::Pruefsumme));
        EXPECT_EQ(meldungen.letzte().stil, mb::Information);
        // The title is T(2), a space and the tag, for example "(Get#Channels)".
        EXPECT_EQ(meldungen.letzte().titel, T(2) + QLatin1Char(' ') + f.tag);
        // The list stays as far as it was built: the loggers before the failing one.
        EXPECT_EQ(dialog->Liste.eintraege.size(), f.zeilen);
        EXPECT_FALSE(dialog->OkAktiv);
        verbindung.SchliesseAnschluss();
    }
}

// ---------------------------------------------------------------- modem lines

namespace {
// A modem on port 3 with two numbers. Line "111" has loggers at 1, a two-channel logger at 2, and
// one at 5, with nothing at 3 or 4. Line "222" has a single logger at address 4.
const char *ModemLinie = R"({"ports": [{"port": 3, "modem": true, "lines": [
    {"number": "111", "modules": [
        {"id": "01200901", "channels": [{"address": 1, "designation": "one"}]},
        {"id": "04200902", "channels": [{"address": 2, "designation": "two"}, {"designation": "two b"}]},
        {"id": "01200905", "channels": [{"address": 5, "designation": "five"}]}]},
    {"number": "222", "modules": [
        {"id": "01200951", "channels": [{"address": 4, "designation": "alone"}]}]}]}]})";
} // namespace

// Adds waehle, which opens a remote connection on port 3 (kind 6) to the given number under the
// name "Remote" and builds a new dialog for it.
struct AmModem : AmBus
{
    void waehle(const char *nummer)
    {
        QString n = QString::fromLatin1(nummer);
        ASSERT_EQ(verbindung.OeffneFernverbindung(3, 6, n, QStringLiteral("Remote"), false, 10, false, false), 0);
        neuerDialog(6, QStringLiteral("Remote"));
    }
};

// On line "111" the search lists only the loggers at 1 and 2. Address 4 is asked but address 5
// never is, so the logger at 5 is not found. OK and Disconnect are enabled afterwards, and the
// progress wait texts are built from T(265), the name and T(266).
TEST_F(AmModem, RemoteScanStopsAtTheFirstSilentAddress)
{
    szenario(ModemLinie);
    waehle("111");
    EXPECT_TRUE(dialog->Modemleitung());
    dialog->Suchen();
    EXPECT_TRUE(meldungen.gezeigt.isEmpty()) << qPrintable(meldungen.gezeigt.value(0).text);
    EXPECT_EQ(zeilen(), (QStringList{QStringLiteral("01200901 Kovilog KL-12@1|one"),
                                     QStringLiteral("04200902 Kovilog KTF-42@2|two|two b")}));
    EXPECT_GE(bus->aufrufe(4, kv::befehl::IdNummer), 1);   // three tries on a modem line
    EXPECT_EQ(bus->aufrufe(5, kv::befehl::IdNummer), 0);
    EXPECT_TRUE(dialog->OkAktiv);
    EXPECT_TRUE(dialog->TrennenAktiv);
    const QString basis = T(265) + QStringLiteral("Remote") + T(266);
    EXPECT_TRUE(ansicht.warteTexte.contains(basis + QStringLiteral("1")));
    EXPECT_TRUE(ansicht.warteTexte.contains(basis + QStringLiteral("3...")));
    EXPECT_TRUE(ansicht.warteTexte.contains(T(263) + T(266) + QStringLiteral("2")));
}

TEST_F(AmModem, NoLoggerOnTheLineOffersToHangUp)
{
    for (int antwort : {mb::Yes, mb::No}) {
        SCOPED_TRACE(antwort);
        szenario(ModemLinie);
        meldungen.leeren();
        ansicht.entladen_ = false;
        // Two answers are queued in order: Ok for the failure message, then the Yes or No for the
        // hang-up question.
        meldungen.antworte(mb::Ok);
        meldungen.antworte(antwort);
        waehle("222");
        dialog->Suchen();
        ASSERT_EQ(meldungen.gezeigt.size(), 2);
        EXPECT_TRUE(meldungen.gezeigt.at(0).text.startsWith(T(750)));
        EXPECT_TRUE(meldungen.gezeigt.at(0).text.endsWith(T(758) + QLatin1Char('\n') + T(759) + QLatin1Char('\n')));
        EXPECT_EQ(meldungen.gezeigt.at(1).text, T(733));
        EXPECT_EQ(verbindung.AnschlussOffen, antwort == mb::No);
        EXPECT_EQ(ansicht.entladen_, antwort == mb::Yes);
        verbindung.SchliesseAnschluss();
    }
}

// Two loggers at address 1 on a modem line raise the same conflict question as on a local bus.
// After Yes they end up at 1 and 2.
TEST_F(AmModem, ACollisionOnTheLineIsResolvedFromTheLibrarysSearch)
{
    szenario(R"({"ports": [{"port": 3, "modem": true, "lines": [{"number": "111", "modules": [
        {"id": "01200901", "channels": [{"address": 1, "designation": "a"}]},
        {"id": "01200902", "channels": [{"address": 1, "designation": "b"}]}]}]}]})");
    meldungen.antworte(mb::Yes);
    waehle("111");
    dialog->Suchen();
    ASSERT_GE(meldungen.gezeigt.size(), 1);
    EXPECT_TRUE(meldungen.gezeigt.at(0).text.startsWith(T(787) + QStringLiteral("1") + T(788)));
    EXPECT_EQ(zeilen(), (QStringList{QStringLiteral("01200901 Kovilog KL-12@1|a"),
                                     QStringLiteral("01200902 Kovilog KL-12@2|b")}));
}
