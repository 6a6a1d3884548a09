// The logger command set as the program uses it, against the simulator.
#include "SimTestHilfe.h"
#include "sim/SimModul.h"

#include <cmath>
#include <vector>

using namespace simtest;
using sim::SimBus;
using sim::VirtuelleUhr;

namespace {

// Identification and properties, step by step as the logger window reads
// them; every answer must be 0 or a tolerated -38.
void identifiziere(SimBus &bus, int adresse, const QString &wo)
{
    // Tags every failure inside this helper with the port and address it was called for.
    SCOPED_TRACE(qPrintable(wo));
    Antwort a = tx(bus, adresse, 208);
    ASSERT_TRUE(a.ergebnis == 0 || a.ergebnis == -38) << a.ergebnis;
    // A -1 from 208 is what non-first channels answer (see the k > 0 check below). The helper then
    // looks up another address through broadcast address 255 with command 14 and reads 208 again
    // there.
    if (a.ergebnis == 0 && a.zahl == -1) {
        const Antwort id = tx(bus, adresse, 12);
        ASSERT_EQ(id.ergebnis, 0);
        const Antwort ad = tx(bus, 255, 14, 0, int32_t(sim::kanalId(uint32_t(id.zahl), 0) - 1));
        ASSERT_EQ(ad.ergebnis, 0);
        adresse = ad.zahl;
        a = tx(bus, adresse, 208);
    }
    // 208 gives the channel count; anything below 1 is treated as one channel, and more than 10
    // fails the test.
    const int kanaele = std::max(1, a.zahl);
    ASSERT_LE(kanaele, 10);
    EXPECT_EQ(tx(bus, adresse, 230, 0, -1).ergebnis, 0);
    EXPECT_EQ(tx(bus, adresse, 3).ergebnis, 0);
    EXPECT_EQ(tx(bus, adresse, 254).ergebnis, 0);
    const Antwort id = tx(bus, adresse, 12);
    ASSERT_EQ(id.ergebnis, 0);
    char typ[256];
    EXPECT_GT(bus.GetType(id.zahl, typ), 0);
    const Antwort mehrfach = tx(bus, adresse, 237);
    // Modules that answer 237 (the multi-recording kind in MultiRecordingLogger) report their
    // memory under 264, all others under 236.
    const Antwort groesse = tx(bus, adresse, mehrfach.ergebnis == 0 ? 264 : 236);
    EXPECT_TRUE(groesse.ergebnis == 0 || groesse.ergebnis == -38);
    for (int k = 0; k < kanaele; ++k) {
        // Each channel ID from kanalId must resolve through 255/14 to an address, and channel 0
        // must resolve to the address being identified.
        const Antwort ad = tx(bus, 255, 14, 0, int32_t(sim::kanalId(uint32_t(id.zahl), k)));
        ASSERT_EQ(ad.ergebnis, 0) << "channel " << k;
        if (k == 0) {
            EXPECT_EQ(ad.zahl, adresse);
        }
        EXPECT_EQ(tx(bus, ad.zahl, 12).zahl, int32_t(sim::kanalId(uint32_t(id.zahl), k)));
        EXPECT_EQ(tx(bus, ad.zahl, 204).ergebnis, 0);
        // These reads are optional per module, so an unsupported -38 passes as well as 0.
        for (int befehl : {200, 201, 202, 199}) {
            const int16_t r = tx(bus, ad.zahl, befehl).ergebnis;
            EXPECT_TRUE(r == 0 || r == -38) << befehl;
        }
        int16_t r = 0;
        txString(bus, ad.zahl, 1, &r);
        EXPECT_TRUE(r == 0 || r == -38);
        if (k > 0) {
            EXPECT_EQ(tx(bus, ad.zahl, 208).zahl, -1);
        }
    }
    EXPECT_EQ(tx(bus, adresse, 225).ergebnis, 0);
    // Flag 49 is read through command 32. Only when a module supports it is flag 48 expected to
    // answer too.
    const Antwort ring = tx(bus, adresse, 32, 49);
    ASSERT_TRUE(ring.ergebnis == 0 || ring.ergebnis == -38);
    if (ring.ergebnis == 0) {
        EXPECT_EQ(tx(bus, adresse, 32, 48).ergebnis, 0);
    }
    EXPECT_EQ(tx(bus, adresse, 229).ergebnis, 0);
}

} // namespace

// Walks every port of the default scenario. Busy ports must refuse with -2, and modem ports are
// dialled line by line, entering the password when -57 asks for it. Other ports are opened
// directly, and every module found on them is identified, at least 15 in all.
TEST(SimProtokoll, IdentifiesEveryModuleOfTheDefaultScenario)
{
    VirtuelleUhr uhr;
    sim::SimOptionen o;
    o.uhr = &uhr;
    o.latenz = 0.0;
    const sim::Szenario szenario = sim::Szenario::standard();
    SimBus bus(szenario, o);
    int identifiziert = 0;
    for (const sim::PortKonfig &p : szenario.ports) {
        auto pruefe = [&](const sim::BusKonfig &b, const QString &wo) {
            for (const sim::ModulKonfig &m : b.module) {
                // A module is identified through its first channel's address.
                const int a = m.kanaele.front().adresse;
                if (bus.modulAn(a) == nullptr)
                    continue;   // shared or factory address: the search resolves those
                identifiziere(bus, a, wo + QStringLiteral(" address %1").arg(a));
                ++identifiziert;
            }
        };
        if (p.besetzt) {
            EXPECT_EQ(bus.KVOpenCom(int16_t(p.port), 4800, 6), -2);
            continue;
        }
        if (p.modem) {
            for (const sim::ModemLeitung &l : p.leitungen) {
                const QByteArray waehlen = "ATDT" + l.nummer.toLatin1();
                int16_t r = bus.KVModemOpenCom(int16_t(p.port), 6, waehlen.constData());
                // -57 means the line is up but waits for its password.
                if (r == -57)
                    r = bus.KVModemEnterPassword(l.passwort.toLatin1().constData());
                ASSERT_EQ(r, 0) << qPrintable(l.name);
                pruefe(l.bus, l.name);
                bus.KVCloseCom();
            }
            continue;
        }
        ASSERT_EQ(bus.KVOpenCom(int16_t(p.port), 4800, 6), 0);
        pruefe(p.bus, QStringLiteral("COM%1").arg(p.port));
        bus.KVCloseCom();
    }
    EXPECT_GE(identifiziert, 15);
}

// Reads the newest 100000 of 150000 ring records in 255-value blocks. It moves the read position
// once along the way, so that no block offset reaches W.
TEST(SimProtokoll, ReadsOneHundredThousandRecordsThroughPointerShifts)
{
    VirtuelleUhr uhr;
    auto bus = ausJson(R"({"ports":[{"port":2,"modules":[{"id":"01200101","state":"recording",
        "recordingSince":"200000s","cycle":1,"memory":150000,"ring":true,
        "channels":[{"address":1,"decimals":2,"signal":{"mean":20,"amplitude":5,"period":"1h"}}]}]}]})",
                       &uhr);
    ASSERT_TRUE(bus);
    ASSERT_EQ(bus->KVOpenCom(2, 4800, 6), 0);
    // Ring memory: 200001 records made, the newest 150000 kept.
    ASSERT_EQ(tx(*bus, 1, 228).zahl, 150000);
    const Antwort letzter = tx(*bus, 1, 231);
    // W is the largest multiple of B not above 65535; here 65535 / 255 = 257 exactly, so W =
    // 65535.
    const int N = 100000, B = 255, W = (65535 / B) * B;

    auto lies = [&](std::vector<double> &werte) {
        werte.assign(N, 0.0);
        ASSERT_EQ(tx(*bus, 1, 230, 0, N - 1).zahl, N - 1);
        int verschiebungen = 0;
        // Rounds up: (100000 + 254) / 255 = 393 blocks, the last holding 100000 - 392 * 255 = 40
        // values.
        const int bloecke = (N + B - 1) / B;
        for (int w = 0; w < bloecke; ++w) {
            // Block 257 starts at 257 * 255 = 65535 = W, so one shift of -W happens there. The
            // highest start, 99960, leaves 34425 < W, so no second shift is needed.
            if (w * B - W * verschiebungen >= W) {
                ASSERT_EQ(tx(*bus, 1, 230, 0, -W).ergebnis, 0);
                ++verschiebungen;
            }
            const int n = std::min(B, N - w * B);
            double block[256];
            // The offset is relative to the current read position, which each shift has moved back
            // by W.
            block[0] = w * B - W * verschiebungen;
            int32_t anzahl = n;
            int16_t status = 0;
            ASSERT_EQ(bus->KVTransmit(1, 224, &status, block, &anzahl), 0);
            ASSERT_EQ(anzahl, n);
            std::copy(block, block + n, werte.begin() + w * B);
        }
        EXPECT_EQ(tx(*bus, 1, 230, 0, -1).ergebnis, 0);
    };

    bus->setzeSeriennummerWerte(true);
    std::vector<double> serien;
    lies(serien);
    for (int x = 0; x < N; ++x)
        ASSERT_EQ(serien[size_t(x)], 200001.0 - N + 1 + x) << "index " << x;

    bus->setzeSeriennummerWerte(false);
    std::vector<double> werte, nochmal;
    lies(werte);
    lies(nochmal);
    EXPECT_EQ(werte, nochmal);   // a re-read gives the same values
    // The values follow the signal: within amplitude and noise of the mean,
    // rounded to two decimals, and with the hourly swing of the sine.
    const double zeitErster = letzter.wert * 86400.0 - (N - 1);
    double min = 1e9, max = -1e9;
    for (int x = 0; x < N; ++x) {
        const double v = werte[size_t(x)];
        ASSERT_NEAR(v, std::round(v * 100) / 100, 1e-9);
        const double sinus = 20 + 5 * std::sin(2 * M_PI * std::fmod(zeitErster + x, 3600.0) / 3600.0);
        // The tolerance of 0.11 covers the two-decimal rounding and the signal noise.
        ASSERT_NEAR(v, sinus, 0.11) << "index " << x;
        min = std::min(min, v);
        max = std::max(max, v);
    }
    // 100000 s span many one-hour periods, so the values come within 0.2 of both extremes, 15 and
    // 25.
    EXPECT_LT(min, 15.2);
    EXPECT_GT(max, 24.8);
}

// 227 writes the state and 229 reads it back, the number in zahl and a time in wert. Per the steps
// below, 6 waits to start and 1 records; 0 stops a recording logger, leaving it halted at 7 with
// its data. A second 7 then clears it to 0, and 4 waits for an external start.
TEST(SimProtokoll, RecordingStateMachine)
{
    VirtuelleUhr uhr;
    auto bus = ausJson(R"({"ports":[{"port":2,"modules":[
        {"id":"01200101","cycle":60,"memory":100,"ring":false,"channels":[{"address":1}]},
        {"id":"06200301","clock":false,"cycle":30,"cycleStep":10,"cycleMin":10,"memory":100,"channels":[{"address":2}]}]}]})",
                       &uhr);
    ASSERT_TRUE(bus);
    ASSERT_EQ(bus->KVOpenCom(2, 4800, 6), 0);

    // Clock logger: start time via 232, trigger 6, halts when full.
    const double start = uhr.jetzt() + 1.0 / 24;
    EXPECT_EQ(tx(*bus, 1, 232, start, 60).ergebnis, 0);
    EXPECT_EQ(tx(*bus, 1, 227, 0, 6).ergebnis, 0);
    Antwort z = tx(*bus, 1, 229);
    EXPECT_EQ(z.zahl, 6);
    EXPECT_NEAR(z.wert, start, 1e-6);
    EXPECT_EQ(tx(*bus, 1, 226, 0, 120).ergebnis, -38) << "settings are refused while not stopped";
    // 150 s past the start, at a 60 s cycle, gives records at 0, 60 and 120 s. That makes 3
    // records, with the last at start + 120 s and the next 30 s away.
    uhr.vorSekunden(3600 + 150);
    z = tx(*bus, 1, 229);
    EXPECT_EQ(z.zahl, 1);
    EXPECT_EQ(z.wert, 30);   // seconds to the next record
    EXPECT_EQ(tx(*bus, 1, 228).zahl, 3);
    EXPECT_NEAR(tx(*bus, 1, 231).wert, start + 120.0 / 86400, 1e-6);
    // 100 records at 60 s fill the memory after 99 minutes, so a day later the logger halts with
    // 100.
    uhr.vorTage(1);
    EXPECT_EQ(tx(*bus, 1, 229).zahl, 7) << "stop when full halts";
    EXPECT_EQ(tx(*bus, 1, 228).zahl, 100);
    EXPECT_EQ(tx(*bus, 1, 227, 0, 7).ergebnis, 0);
    EXPECT_EQ(tx(*bus, 1, 229).zahl, 0);
    EXPECT_EQ(tx(*bus, 1, 228).zahl, 0);

    // Logger without clock: delay in minutes, countdown in whole seconds.
    EXPECT_EQ(tx(*bus, 2, 233).ergebnis, -38);
    EXPECT_EQ(tx(*bus, 2, 231).ergebnis, -38);
    // Any number may come in; the answer is the nearest interval the module has.
    for (const auto &[gewollt, genommen] : {std::pair{INT32_MAX, 86400}, std::pair{INT32_MIN, 10}}) {
        const Antwort g = tx(*bus, 2, 226, 0, gewollt);
        EXPECT_EQ(g.ergebnis, -44);
        EXPECT_EQ(g.zahl, genommen);
    }
    // 7 lies below cycleMin 10, so 10 is taken and stays the cycle for the countdown below.
    Antwort c = tx(*bus, 2, 226, 0, 7);
    EXPECT_EQ(c.ergebnis, -44);
    EXPECT_EQ(c.zahl, 10);
    // The delay is in minutes: 4320 min is 3 days.
    EXPECT_EQ(tx(*bus, 2, 227, 4320, 6).ergebnis, 0);
    z = tx(*bus, 2, 229);
    EXPECT_EQ(z.zahl, 6);
    EXPECT_EQ(z.wert, 4320);
    // 3 days and 25 s, at the 10 s cycle set above, give records at 0, 10 and 20 s and 5 s to the
    // next.
    uhr.vorTage(3);
    uhr.vorSekunden(25);
    z = tx(*bus, 2, 229);
    EXPECT_EQ(z.zahl, 1);
    EXPECT_EQ(z.wert, 5);
    EXPECT_EQ(tx(*bus, 2, 228).zahl, 3);
    // Stop keeps the data (halted); clear empties it; a recording logger refuses the clear.
    EXPECT_EQ(tx(*bus, 2, 227, 0, 7).ergebnis, -36);
    EXPECT_EQ(tx(*bus, 2, 227, 0, 0).ergebnis, 0);
    EXPECT_EQ(tx(*bus, 2, 229).zahl, 7);
    EXPECT_EQ(tx(*bus, 2, 227, 0, 7).ergebnis, 0);
    EXPECT_EQ(tx(*bus, 2, 229).zahl, 0);

    // External start waits for the signal.
    EXPECT_EQ(tx(*bus, 2, 227, 0, 4).ergebnis, 0);
    uhr.vorTage(1);
    EXPECT_EQ(tx(*bus, 2, 229).zahl, 4);
    EXPECT_TRUE(bus->externerStart(2));
    EXPECT_EQ(tx(*bus, 2, 229).zahl, 1);
}

// Every write in the table must be refused with -38 while the module records. After a stop (0) and
// a clear (7) all of them must succeed, and values off the module's grid must come back rounded
// with -44.
TEST(SimProtokoll, SettingsAnswerMinus38UnlessStoppedAndRoundWithMinus44)
{
    VirtuelleUhr uhr;
    auto bus = ausJson(R"({"ports":[{"port":2,"modules":[
        {"id":"38100815","state":"recording","recordingSince":"1h","alarmHold":false,"altitudeActive":false,
         "channels":[{"address":1,"decimals":1,"alarm":{"min":10,"max":30,"delay":60},"altitude":200,
                      "correction":{"offset":0.5,"slope":100,"slopeDecimals":2}}]},
        {"id":"07200713","program":75,"channels":[{"address":2,"decimals":1,"display":[0,100]}]}]}]})",
                       &uhr);
    ASSERT_TRUE(bus);
    ASSERT_EQ(bus->KVOpenCom(2, 4800, 6), 0);
    struct Fall { int befehl; double wert; int32_t zahl; };
    const Fall schreiben[] = {{102, 12.0, 0}, {103, 28.0, 0}, {104, 0, 120}, {160, 0, 1}, {160, 32, 1},
                              {221, 0, 300}, {217, 0.2, 0}, {215, 101.5, 0}, {226, 0, 120}, {160, 49, 0}};
    for (const Fall &f : schreiben)
        EXPECT_EQ(tx(*bus, 1, f.befehl, f.wert, f.zahl).ergebnis, -38) << f.befehl;
    // Stop first, then clear: a recording logger refuses the clear with -36, as
    // RecordingStateMachine shows.
    ASSERT_EQ(tx(*bus, 1, 227, 0, 0).ergebnis, 0);
    ASSERT_EQ(tx(*bus, 1, 227, 0, 7).ergebnis, 0);
    for (const Fall &f : schreiben)
        EXPECT_EQ(tx(*bus, 1, f.befehl, f.wert, f.zahl).ergebnis, 0) << f.befehl;
    EXPECT_EQ(tx(*bus, 1, 22).wert, 12.0);
    EXPECT_EQ(tx(*bus, 1, 32, 0).zahl, 1);
    EXPECT_EQ(tx(*bus, 1, 32, 49).zahl, 0);
    // The channel has one decimal, so 11.27 is stored as 11.3 and answered with -44.
    Antwort r = tx(*bus, 1, 102, 11.27);
    EXPECT_EQ(r.ergebnis, -44);
    EXPECT_DOUBLE_EQ(r.wert, 11.3);
    EXPECT_DOUBLE_EQ(tx(*bus, 1, 22).wert, 11.3);
    r = tx(*bus, 1, 221, 0, 12000);
    EXPECT_EQ(r.ergebnis, -44);
    EXPECT_EQ(r.zahl, 9000);
    EXPECT_EQ(tx(*bus, 1, 32, 47).ergebnis, -38) << "no key-stop lock on this module";

    // Display configuration of a normalized-signal input; other modules lack it.
    EXPECT_EQ(tx(*bus, 1, 192, 5.0).ergebnis, -38);
    EXPECT_EQ(tx(*bus, 2, 192, 4.25).ergebnis, -44);
    EXPECT_DOUBLE_EQ(tx(*bus, 2, 200).wert, 4.3);
    EXPECT_EQ(tx(*bus, 2, 195, 0, 3).ergebnis, 0);
    EXPECT_DOUBLE_EQ(tx(*bus, 2, 201).wert, 30.0) << "the range follows the decimals";
    EXPECT_EQ(tx(*bus, 2, 194, 0, 33).ergebnis, 0);
    EXPECT_EQ(tx(*bus, 2, 202).zahl, 33);
}

// Each case writes a limit (102 lower, 103 upper) and checks both the answer and the value read
// back through 22 or 23. The table spells out the edges: -30 to 70 on module 1, -40 to 85 on
// module 2, and 0 to 100 on module 3.
TEST(SimProtokoll, AnAlarmLimitOutsideTheSensorsRangeIsKeptAtItsEdgeWithMinus44)
{
    // 1: the display range only; 2: a wider measuring range in the same unit;
    // 3: a measuring range in another unit (mA): the display range counts.
    VirtuelleUhr uhr;
    auto bus = ausJson(R"({"ports":[{"port":2,"modules":[
        {"id":"01200101","state":"stopped","channels":[{"address":1,"decimals":1,"alarm":{"min":10,"max":30}}]},
        {"id":"01200102","state":"stopped","channels":[{"address":2,"decimals":1,"alarm":{"min":10,"max":30},
                                                         "range":{"unit":1,"min":-40,"max":85}}]},
        {"id":"07200713","program":75,"state":"stopped","channels":[{"address":3,"unit":10,"decimals":0,
            "display":[0,100],"alarm":{"min":20,"max":80},"range":{"unit":40,"min":4,"max":20}}]}]}]})",
                       &uhr);
    ASSERT_TRUE(bus);
    ASSERT_EQ(bus->KVOpenCom(2, 4800, 6), 0);
    struct Fall { int adresse, befehl; double wert; int16_t ergebnis; double behalten; };
    const Fall faelle[] = {
        {1, 103, 70.0, 0, 70.0},   {1, 103, 999.0, -44, 70.0}, {1, 102, -30.0, 0, -30.0}, {1, 102, -31.0, -44, -30.0},
        {2, 103, 80.0, 0, 80.0},   {2, 103, 85.5, -44, 85.0},  {2, 102, -45.0, -44, -40.0},
        {3, 103, 100.0, 0, 100.0}, {3, 103, 101.0, -44, 100.0}, {3, 102, 2.0, 0, 2.0},
    };
    for (const Fall &f : faelle) {
        const Antwort r = tx(*bus, f.adresse, f.befehl, f.wert);
        EXPECT_EQ(r.ergebnis, f.ergebnis) << f.adresse << " " << f.befehl << " " << f.wert;
        EXPECT_DOUBLE_EQ(r.wert, f.behalten) << f.adresse << " " << f.befehl << " " << f.wert;
        // 22 reads back the lower limit and 23 the upper one.
        EXPECT_DOUBLE_EQ(tx(*bus, f.adresse, f.befehl == 102 ? 22 : 23).wert, f.behalten);
    }
}

// Per the writes below, 0x9002 is 0x8000 for the low battery, 0x1000 for the configured status
// 4096 and 0x0002 for the constant 40 above the maximum 30. Writing 100 clears bits only where the
// module does not keep them set.
TEST(SimProtokoll, StatusWriteResetsBitsAndLeavesTheLiveOnesToTheModule)
{
    VirtuelleUhr uhr;
    auto bus = ausJson(R"({"ports":[{"port":2,"modules":[{"id":"01200101","battery":12,
        "channels":[{"address":1,"status":4096,"alarm":{"min":10,"max":30},
                     "signal":{"shape":"constant","mean":40,"noise":0}}]}]}]})",
                       &uhr);
    ASSERT_TRUE(bus);
    ASSERT_EQ(bus->KVOpenCom(2, 4800, 6), 0);
    const int32_t status = tx(*bus, 1, 3).zahl;
    ASSERT_EQ(status, 0x9002) << "battery low, system error, above the alarm maximum";
    // The system error is reset by writing the word back without it.
    ASSERT_EQ(tx(*bus, 1, 100, 0, status & ~0x1000).ergebnis, 0);
    EXPECT_EQ(tx(*bus, 1, 3).zahl, 0x8002);
    // Once the value is back within the limits, no alarm bit is left over.
    ASSERT_EQ(tx(*bus, 1, 103, 50.0).ergebnis, 0);
    // Raising the maximum to 50 puts the value of 40 inside the limits, so 0x0002 goes away
    // without a write.
    EXPECT_EQ(tx(*bus, 1, 3).zahl, 0x8000);
    ASSERT_EQ(tx(*bus, 1, 100, 0, 0).ergebnis, 0);
    EXPECT_EQ(tx(*bus, 1, 3).zahl, 0x8000) << "the battery is still low";
}

TEST(SimProtokoll, MultiRecordingLogger)
{
    VirtuelleUhr uhr;
    auto bus = ausJson(R"({"ports":[{"port":2,"modules":[{"id":"05200109","multiRecording":true,
        "memory":1000,"cycle":60,"state":"recording","recordingSince":"599m",
        "recordings":[{"startAgo":"2d","cycle":"10m","records":100}],"channels":[{"address":4},{},{}]},
        {"id":"05200201","multiRecording":true,"memory":1000,
         "recordings":[{"startAgo":"30d","cycle":40000,"records":3000000000}],"channels":[{"address":7}]}]}]})",
                       &uhr);
    ASSERT_TRUE(bus);
    ASSERT_EQ(bus->KVOpenCom(2, 4800, 6), 0);
    // The three channels take addresses 4, 5 and 6; only the first answers 208 with the count, the
    // others with -1.
    EXPECT_EQ(tx(*bus, 4, 208).zahl, 3);
    EXPECT_EQ(tx(*bus, 5, 208).zahl, -1);
    // The third channel of 0x05200109 is 0x05200111, not 0x0520010B.
    EXPECT_EQ(tx(*bus, 6, 12).zahl, 0x05200111) << "channel IDs count in decimal";
    EXPECT_EQ(tx(*bus, 4, 236).ergebnis, -38);
    // Two recordings: the stored one and the running one.
    EXPECT_EQ(tx(*bus, 4, 237).zahl, 2);
    EXPECT_EQ(tx(*bus, 4, 264).zahl, 1000);
    // 599 minutes at a 60 s cycle give 599 intervals plus the start record, so 600.
    EXPECT_EQ(tx(*bus, 4, 228).zahl, 600);
    // 238 selects a recording by index; 239 then returns its record count in info[0] and its cycle
    // in seconds in info[2] (10m = 600).
    EXPECT_EQ(tx(*bus, 4, 238, 0, 0).ergebnis, 0);
    double info[4] = {};
    int32_t n = 4;
    int16_t st = 0;
    ASSERT_EQ(bus->KVTransmit(4, 239, &st, info, &n), 0);
    EXPECT_EQ(info[0], 100);
    EXPECT_EQ(info[2], 600);
    EXPECT_EQ(tx(*bus, 7, 238, 0, 0).ergebnis, 0);
    ASSERT_EQ(bus->KVTransmit(7, 239, &st, info, &n), 0);
    EXPECT_GE(info[0], 2147483648.0) << "out-of-range counts are reported as they are";
    EXPECT_EQ(info[2], 40000);
    // Only indices 0 and 1 exist, so 2 is rejected with -36.
    EXPECT_EQ(tx(*bus, 4, 238, 0, 2).ergebnis, -36);
    // The running recording fills the memory that is left and halts.
    uhr.vorTage(2);
    EXPECT_EQ(tx(*bus, 4, 229).zahl, 7);
    EXPECT_EQ(tx(*bus, 4, 262).zahl, 0);
    EXPECT_EQ(tx(*bus, 4, 227, 0, 0).ergebnis, 0);
    // Per the steps here, a start is refused while the memory is full. Clearing (7) drops every
    // recording (237 gives 0), and a new start makes one again.
    EXPECT_EQ(tx(*bus, 4, 227, 0, 6).ergebnis, -38) << "memory full";
    EXPECT_EQ(tx(*bus, 4, 227, 0, 7).ergebnis, 0);
    EXPECT_EQ(tx(*bus, 4, 237).zahl, 0);
    EXPECT_EQ(tx(*bus, 4, 227, 0, 6).ergebnis, 0);
    EXPECT_EQ(tx(*bus, 4, 237).zahl, 1);
}

TEST(SimProtokoll, TestApiScriptsResultsShortDeliveriesAndNewRecords)
{
    VirtuelleUhr uhr;
    auto bus = ausJson(R"({"ports":[{"port":2,"modules":[{"id":"01200101","state":"recording",
        "recordingSince":"1000s","cycle":10,"serialValues":true,"channels":[{"address":1}]}]}]})",
                       &uhr);
    ASSERT_TRUE(bus);
    ASSERT_EQ(bus->KVOpenCom(2, 4800, 6), 0);
    // Only the second call of 228 on address 1 answers -23; the call before and after it succeed,
    // and all three are counted.
    bus->setzeErgebnis(1, 228, 2, -23);
    EXPECT_EQ(tx(*bus, 1, 228).ergebnis, 0);
    EXPECT_EQ(tx(*bus, 1, 228).ergebnis, -23);
    EXPECT_EQ(tx(*bus, 1, 228).ergebnis, 0);
    EXPECT_EQ(bus->aufrufe(1, 228), 3);

    // The next transfer on address 1 delivers only 7 values; the one after it delivers the full
    // 20.
    bus->kurzeLieferung(1, 1, 7);
    double block[256] = {0};
    int32_t n = 20;
    int16_t st = 0;
    // 1000 s at a 10 s cycle give 101 serial-numbered records. The position 19 back makes the
    // block run from 101 - 19 = 82 to 101.
    ASSERT_EQ(tx(*bus, 1, 230, 0, 19).ergebnis, 0);
    EXPECT_EQ(bus->KVTransmit(1, 224, &st, block, &n), 0);
    EXPECT_EQ(n, 7);
    block[0] = 0;
    n = 20;
    EXPECT_EQ(bus->KVTransmit(1, 224, &st, block, &n), 0);
    EXPECT_EQ(n, 20);
    EXPECT_EQ(block[0], 101 - 19);
    EXPECT_EQ(block[19], 101);

    // A record appears between the count and the time read.
    bus->neuerDatensatzNach(1, 228, 1);
    const int32_t vorher = tx(*bus, 1, 228).zahl;
    EXPECT_EQ(tx(*bus, 1, 231).zahl, vorher + 1);
    EXPECT_EQ(tx(*bus, 1, 228).zahl, vorher + 1);
}
