// Ports, search primitives, collisions, the bus master, modem lines, fault
// knobs and the library's texts.
#include "SimTestHilfe.h"

#include <cstring>

using namespace simtest;
using sim::SimBus;
using sim::VirtuelleUhr;

namespace {
// Builds a bus over the default scenario with the given clock and no latency, so bus time moves
// only when the test moves it.
std::unique_ptr<SimBus> standardBus(sim::SimUhr *uhr)
{
    sim::SimOptionen o;
    o.uhr = uhr;
    o.latenz = 0.0;
    return std::make_unique<SimBus>(sim::Szenario::standard(), o);
}

// Reads the first n entries of the last search as (ID, address) pairs.
std::vector<std::pair<uint32_t, int>> tabelle(SimBus &bus, int n)
{
    std::vector<std::pair<uint32_t, int>> t;
    for (int i = 0; i < n; ++i)
        t.emplace_back(uint32_t(bus.KVReadID(int16_t(i))), bus.KVReadAddress(int16_t(i)));
    return t;
}
} // namespace

// Port 9 is missing (-3) and port 4 busy (-2), and a transfer before any port opens gives -4. The
// port list holds 7 entries, with a 0 after the last. The knobs below make a port busy or its
// wake-up poll silent.
TEST(SimSuche, PortsOpenBusyOrMissing)
{
    VirtuelleUhr uhr;
    auto bus = standardBus(&uhr);
    EXPECT_EQ(bus->KVOpenCom(9, 4800, 6), -3);
    EXPECT_EQ(bus->KVOpenCom(4, 4800, 6), -2);
    EXPECT_EQ(tx(*bus, 1, 12).ergebnis, -4) << "nothing open";
    int16_t ports[257];
    int16_t anzahl = 0;
    ASSERT_EQ(bus->SearchForComPorts(ports, &anzahl), 0);
    ASSERT_EQ(anzahl, 7);
    EXPECT_EQ(ports[0], 1);
    EXPECT_EQ(ports[6], 7);
    EXPECT_EQ(ports[7], 0);
    bus->setzePortBesetzt(2, true);
    EXPECT_EQ(bus->KVOpenCom(2, 4800, 6), -2);
    bus->setzePortBesetzt(2, false);
    ASSERT_EQ(bus->KVOpenCom(2, 4800, 6), 0);
    // Broadcast address 255 with command 14 and -1 is the wake-up poll, and 4092 answers only on a
    // port where it is present, as port 7 shows.
    EXPECT_EQ(tx(*bus, 255, 14, 0, -1).ergebnis, 0) << "wake-up poll";
    EXPECT_EQ(tx(*bus, 4092, 14, 0, -1).ergebnis, -23) << "no Pavor here";
    EXPECT_EQ(tx(*bus, 99, 12).ergebnis, -23);
    bus->setzeWeckenOhneAntwort(2, true);
    EXPECT_EQ(tx(*bus, 255, 14, 0, -1).ergebnis, -23);
    ASSERT_EQ(bus->KVOpenCom(7, 4800, 1), 0);
    EXPECT_EQ(tx(*bus, 4092, 14, 0, -1).ergebnis, 0) << "Pavor present";
    ASSERT_EQ(bus->KVOpenCom(6, 4800, 6), 0);
    EXPECT_EQ(tx(*bus, 255, 14, 0, -1).ergebnis, 0);
}

// Port 2 holds 13 channel addresses, found alike by the fast search and by KVSysinit. A forced
// search result applies once only, and reads past the table give 0 and -1. On port 5 two modules
// share address 7 and collide with -26, until command 13 assigns each a new address by ID.
TEST(SimSuche, FastAndFullSearchAndTheCollisionAtAddressSeven)
{
    VirtuelleUhr uhr;
    auto bus = standardBus(&uhr);
    ASSERT_EQ(bus->KVOpenCom(2, 4800, 6), 0);
    // Fast: rising addresses until a gap; every channel address is an entry.
    EXPECT_EQ(bus->KVSearchAddresses(1), 13);
    EXPECT_EQ(tabelle(*bus, 3)[2], std::make_pair(0x04200208u, 3));
    EXPECT_EQ(bus->KVSysinit(255), 13);
    bus->setzeSuchErgebnis(-47);
    EXPECT_EQ(bus->KVSysinit(255), -47);
    EXPECT_EQ(bus->KVSysinit(255), 13) << "only once";
    EXPECT_EQ(bus->KVReadID(99), 0);
    EXPECT_EQ(bus->KVReadAddress(99), -1);

    ASSERT_EQ(bus->KVOpenCom(5, 4800, 6), 0);
    EXPECT_EQ(bus->KVSearchAddresses(1), -26);
    EXPECT_EQ(tx(*bus, 7, 12).ergebnis, -26);
    ASSERT_EQ(bus->KVSysinit(255), 2);
    const auto t = tabelle(*bus, 2);
    EXPECT_EQ(t[0].second, 7);
    EXPECT_EQ(t[1].second, 7);
    // Fresh addresses by ID resolve it.
    EXPECT_EQ(tx(*bus, 1, 13, 0, int32_t(t[0].first)).ergebnis, 0);
    EXPECT_EQ(tx(*bus, 2, 13, 0, int32_t(t[1].first)).ergebnis, 0);
    EXPECT_EQ(tx(*bus, 1, 12).zahl, int32_t(t[0].first));
    EXPECT_EQ(tx(*bus, 2, 12).zahl, int32_t(t[1].first));
    EXPECT_EQ(tx(*bus, 7, 12).ergebnis, -23);
    EXPECT_EQ(tx(*bus, 3, 13, 0, 0x01999999).ergebnis, -23) << "unknown ID";
}

// On port 6 two modules sit at factory address 0 and collide. Parking one at 251 leaves the other
// answering alone, and 240 sent to 251 returns it to 0. Assigning address 1 to the three-channel
// module makes its channels 1, 2 and 3.
TEST(SimSuche, FactoryAddressParkingAndMultiChannelAssignment)
{
    VirtuelleUhr uhr;
    auto bus = standardBus(&uhr);
    ASSERT_EQ(bus->KVOpenCom(6, 4800, 6), 0);
    ASSERT_EQ(bus->KVSysinit(255), 2);
    const auto t = tabelle(*bus, 2);
    EXPECT_EQ(t[0], std::make_pair(0x01201201u, 0));
    EXPECT_EQ(t[1], std::make_pair(0x05201209u, 0));
    EXPECT_EQ(tx(*bus, 0, 12).ergebnis, -26);
    // Park the single-channel module: the three-channel one answers alone.
    EXPECT_EQ(tx(*bus, 251, 13, 0, int32_t(t[0].first)).ergebnis, 0);
    EXPECT_EQ(tx(*bus, 0, 12).zahl, 0x05201209);
    EXPECT_EQ(tx(*bus, 0, 208).zahl, 3);
    EXPECT_EQ(tx(*bus, 251, 240).ergebnis, 0);
    EXPECT_EQ(tx(*bus, 0, 12).ergebnis, -26) << "the reset brings it back to 0";
    // Assignment: the multi-channel module numbers its channels on.
    EXPECT_EQ(tx(*bus, 1, 13, 0, int32_t(t[1].first)).ergebnis, 0);
    EXPECT_EQ(tx(*bus, 4, 13, 0, int32_t(t[0].first)).ergebnis, 0);
    EXPECT_EQ(tx(*bus, 1, 208).zahl, 3);
    EXPECT_EQ(tx(*bus, 3, 12).zahl, 0x05201211);
    EXPECT_EQ(tx(*bus, 255, 14, 0, 0x05201210).zahl, 2);
    // Addresses 1 to 4 are now in use without a gap, so the fast search finds 4 entries.
    EXPECT_EQ(bus->KVSearchAddresses(1), 4);
}

// The bus master at 254 reports version 23. 240 sent to it starts a system initialisation, during
// which it answers -23: still busy after 39 s and ready after 41 s. Afterwards the modules sit at
// fresh addresses in ID order.
TEST(SimSuche, BusMasterVersionAndSystemInitialisation)
{
    VirtuelleUhr uhr;
    auto bus = standardBus(&uhr);
    ASSERT_EQ(bus->KVOpenCom(1, 4800, 0), 0);
    const Antwort v = tx(*bus, 254, 254);
    ASSERT_EQ(v.ergebnis, 0);
    EXPECT_EQ(v.wert, 23);
    for (int a : {1, 2, 5})
        EXPECT_EQ(tx(*bus, a, 12).ergebnis, 0) << a;
    EXPECT_EQ(tx(*bus, 4, 12).ergebnis, -23);
    ASSERT_EQ(tx(*bus, 254, 240).ergebnis, 0);
    EXPECT_EQ(tx(*bus, 254, 254).ergebnis, -23) << "busy while initialising";
    uhr.vorSekunden(39);
    EXPECT_EQ(tx(*bus, 254, 254).ergebnis, -23);
    uhr.vorSekunden(2);
    EXPECT_EQ(tx(*bus, 254, 254).ergebnis, 0);
    // Fresh addresses in ID order: 01201001, 01301004, 02301002, 04201003 (two channels).
    EXPECT_EQ(tx(*bus, 1, 12).zahl, 0x01201001);
    EXPECT_EQ(tx(*bus, 2, 12).zahl, 0x01301004);
    // The two-channel 04201003 gets addresses 4 and 5, so 5 answers with its second channel,
    // 04201004.
    EXPECT_EQ(tx(*bus, 5, 12).zahl, 0x04201004);
}

// Port 3 has the modem, while port 2, a converter, answers -59. Init strings must be AT commands
// (-51), and dial strings need ATD and no illegal characters (-52); spaces and dashes pass. An
// unanswered number or a missing carrier gives -53, and a line that wants a password opens with
// -57, taking only the right one (-58 otherwise).
TEST(SimModem, InitDialPasswordAndLineLoss)
{
    VirtuelleUhr uhr;
    auto bus = standardBus(&uhr);
    EXPECT_EQ(bus->KVModemInitString(2, "ATZ"), -59) << "no modem on a converter port";
    EXPECT_EQ(bus->KVModemInitString(3, "XYZ"), -51);
    EXPECT_EQ(bus->KVModemInitString(3, "AT&F"), 0);
    EXPECT_EQ(bus->KVModemOpenCom(3, 6, "0301234567"), -52) << "no ATD";
    EXPECT_EQ(bus->KVModemOpenCom(3, 6, "ATDT0301234567P"), -52) << "illegal character";
    EXPECT_EQ(bus->KVModemOpenCom(3, 6, "ATDT0305555555"), -53);
    ASSERT_EQ(bus->KVModemOpenCom(3, 6, "ATDT030 123-4567"), -57);
    EXPECT_EQ(tx(*bus, 1, 12).ergebnis, -57) << "nothing before the password";
    EXPECT_EQ(bus->KVModemEnterPassword("wrong"), -58);
    EXPECT_EQ(bus->KVModemEnterPassword("kovinet"), 0);
    EXPECT_EQ(bus->KVModemCheckLine(), 0);
    EXPECT_EQ(tx(*bus, 1, 12).zahl, 0x01200901);
    // The remote scan stops at the first address nobody answers.
    EXPECT_EQ(tx(*bus, 4, 12).ergebnis, -23);
    // After two more successful transfers the line drops: the third fails, and the check reports
    // -54 even after the close.
    bus->setzeLeitungsabbruchNach(2);
    EXPECT_EQ(tx(*bus, 1, 228).ergebnis, 0);
    EXPECT_EQ(tx(*bus, 1, 228).ergebnis, 0);
    EXPECT_EQ(tx(*bus, 1, 228).ergebnis, -23);
    EXPECT_EQ(tx(*bus, 255, 14, 0, -1).ergebnis, -23) << "the remote poll finds nobody";
    EXPECT_EQ(bus->KVModemCheckLine(), -54);
    EXPECT_EQ(bus->KVCloseCom(), 0);
    EXPECT_EQ(bus->KVModemCheckLine(), -54);

    // -1 switches the line loss off again.
    bus->setzeLeitungsabbruchNach(-1);
    EXPECT_EQ(bus->KVModemOpenCom(3, 6, "ATDT0309876543"), 0) << "a line without password";
    bus->setzeModemOhneTraeger(true);
    EXPECT_EQ(bus->KVModemOpenCom(3, 6, "ATDT0309876543"), -53);
    bus->setzeModemOhneTraeger(false);
    // With this knob even the correct password is refused.
    bus->setzeFalschesPasswort(true);
    ASSERT_EQ(bus->KVModemOpenCom(3, 6, "ATDT0301234567"), -57);
    EXPECT_EQ(bus->KVModemEnterPassword("kovinet"), -58);
}

// At a rate of 0.3 about 300 of 1000 transfers fail with -21, and the bounds 230 to 370 allow for
// the spread. With latency on, the virtual clock advances by the transfer time, which the test
// reads back in seconds as days times 86400.
TEST(SimFehler, ErrorRateIsReproducibleAndLatencyTakesBusTime)
{
    VirtuelleUhr uhr;
    auto bus = standardBus(&uhr);
    ASSERT_EQ(bus->KVOpenCom(2, 4800, 6), 0);
    bus->setzeFehlerrate(0.3);
    int fehler = 0;
    for (int i = 0; i < 1000; ++i)
        fehler += tx(*bus, 1, 228).ergebnis == -21;
    EXPECT_GT(fehler, 230);
    EXPECT_LT(fehler, 370);
    bus->setzeFehlerrate(0);
    bus->setzeLatenz(1.0);
    const double vorher = uhr.jetzt();
    double block[256] = {0};
    int32_t n = 255;
    int16_t st = 0;
    ASSERT_EQ(tx(*bus, 1, 230, 0, 300).ergebnis, 0);
    ASSERT_EQ(bus->KVTransmit(1, 224, &st, block, &n), 0);
    // 255 values at 4800 baud take about 1.75 s (6.8 ms per value).
    EXPECT_NEAR((uhr.jetzt() - vorher) * 86400.0, 1.77, 0.1);
}

// A text index carries its language as an offset of 0, 4096, 8192 or 16384. The lookups return the
// text length, 9 for "dew point", and 0 where no text exists. For every listed result code a text
// containing "(" counts as a fallback rather than an own text.
TEST(SimTexte, LanguagesCodePagesAndEveryResultCode)
{
    VirtuelleUhr uhr;
    auto bus = standardBus(&uhr);
    char b[256];
    struct Fall { int32_t index; const char *erwartet; };
    const Fall einheiten[] = {{1, "\xB0" "C"}, {10 + 4096, "%rH"}, {10, "%rF"}, {10 + 8192, "%rv"}, {10 + 16384, "%HR"}};
    for (const Fall &f : einheiten) {
        EXPECT_GT(bus->GetUnit(f.index, b), 0);
        EXPECT_STREQ(b, f.erwartet) << f.index;
    }
    EXPECT_EQ(bus->GetUnit(4096 + 199, b), 0) << "no unit 199";
    EXPECT_EQ(bus->GetMeasurement(13 + 4096, b), 9);
    EXPECT_STREQ(b, "dew point");
    EXPECT_GT(bus->GetMeasurement(13 + 8192, b), 0);
    EXPECT_STREQ(b, "rosn\xFD" " bod");
    EXPECT_GT(bus->GetMeasurement(1 + 16384, b), 0);
    EXPECT_STREQ(b, "temp\xE9rature");
    EXPECT_GT(bus->GetStatusMessage(15 + 4096, b), 0);
    EXPECT_STREQ(b, "battery low");
    EXPECT_GT(bus->GetErrorMessageFL(100000001 + 4096, b), 0);
    EXPECT_STREQ(b, "sensor break");
    EXPECT_GT(bus->GetErrorMessageRet(-38 + 4096, b), 0);
    EXPECT_STREQ(b, "command not supported");
    for (int code : {-2, -3, -4, -14, -21, -22, -23, -24, -25, -26, -29, -34, -36, -37, -38, -44, -47, -51, -52, -53,
                     -54, -57, -58, -59}) {
        ASSERT_GT(bus->GetErrorMessageRet(code, b), 0);
        EXPECT_EQ(QByteArray(b).indexOf("("), -1) << "code " << code << " has no own text: " << b;
    }
    EXPECT_GT(bus->GetErrorMessageRet(-77 + 4096, b), 0) << "unknown codes still get a text";
    // Type names come from the module ID; the second ID yields a generic family name.
    EXPECT_GT(bus->GetType(0x38100815, b), 0);
    EXPECT_STREQ(b, "Kovimod KAM-381");
    EXPECT_GT(bus->GetType(0x09200000, b), 0);
    EXPECT_STREQ(b, "Kovilog");
    EXPECT_GE(bus->GetVersionNumber(), 518);
    // A negative additional delay is rejected with -36.
    EXPECT_EQ(bus->SetAdditionalDelay(-5), -36);
}

// The argument is 100000000 plus (value - 16352) plus the language offset. Only 16352 gives the
// bare text; others append the difference, so 13057 sends 100000000 - 3295 + offset and expects
// the error text followed by " (-3295)".
TEST(SimTexte, FehlerwerteUnterhalbDesFehlerbereichsBleibenInDerSprache)
{
    // Stored values from 13056 on are written as error texts; those below
    // 16352 reach the library as a negative code, which must not shift the
    // language of the answer.
    VirtuelleUhr uhr;
    auto bus = standardBus(&uhr);
    struct Sprache { int32_t versatz; const char *messfehler; const char *keinErgebnis; };
    const Sprache sprachen[] = {{0, "Messfehler", "kein Ergebnis"},
                                {4096, "measuring error", "no result"},
                                {8192, "chyba m\xEC\xF8" "en\xED", "\x9E\xE1" "dn\xFD v\xFDsledek"},
                                {16384, "erreur de mesure", "pas de r\xE9sultat"}};
    for (const Sprache &s : sprachen) {
        for (int wert : {13057, 13500, 14000, 14303, 14400, 15999, 16351, 16352, 16361}) {
            char b[256];
            ASSERT_GT(bus->GetErrorMessageFL(100000000 + wert - 16352 + s.versatz, b), 0);
            const QByteArray erwartet = wert == 16352 ? QByteArray(s.messfehler)
                                                      : QByteArray(s.messfehler) + " (" + QByteArray::number(wert - 16352) + ")";
            EXPECT_EQ(QByteArray(b), erwartet) << "value " << wert << ", offset " << s.versatz;
        }
        // The text of the failure marker a function window shows.
        char b[256];
        // Code 100000000 + 10 in each language must give that language's no-result text.
        ASSERT_GT(bus->GetErrorMessageFL(100000000 + 10 + s.versatz, b), 0);
        EXPECT_EQ(QByteArray(b), QByteArray(s.keinErgebnis)) << s.versatz;
    }
}
