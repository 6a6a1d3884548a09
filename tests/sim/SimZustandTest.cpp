// The state file, the scenario reader and the clock of the default loggers.
#include "SimTestHilfe.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

using namespace simtest;
using sim::SimBus;
using sim::VirtuelleUhr;

namespace {
// One logger on port 2 at address 1 with a single channel named Room and a cycle of 60; a test
// that finds Room or 60 afterwards knows no saved state was applied.
const char *EinLogger = R"({"ports":[{"port":2,"modules":[{"id":"01200101","cycle":60,"memory":1000,
    "channels":[{"address":1,"designation":"Room","alarm":{"min":10,"max":30}}]}]}]})";
}

TEST(SimZustand, WhatTheUserChangesSurvivesARestart)
{
    QTemporaryDir dir;
    // The state file lies in a folder that does not exist yet, and the test later expects the file
    // to be there, so saving must create the folder.
    const QString datei = dir.filePath(QStringLiteral("sub/state.json"));
    VirtuelleUhr uhr;
    {
        // The first bus lives only inside this block, so it is destroyed, and its port released,
        // before the second one opens the same file.
        auto bus = ausJson(EinLogger, &uhr, datei);
        ASSERT_TRUE(bus);
        ASSERT_EQ(bus->KVOpenCom(2, 4800, 6), 0);
        int16_t r = 0;
        // The name holds a byte outside ASCII, and the restarted bus must return it byte for byte.
        txString(*bus, 1, 2, &r, "K\xFC" "hlraum");
        EXPECT_EQ(r, 0);
        EXPECT_EQ(tx(*bus, 1, 102, 12.5).ergebnis, 0);
        EXPECT_EQ(tx(*bus, 1, 226, 0, 300).ergebnis, 0);
        // The value written with 234 is now plus 0.5/24 of a day, half an hour on; after the
        // restart, 233 must still read half an hour ahead of the virtual clock.
        EXPECT_EQ(tx(*bus, 1, 234, uhr.jetzt() + 0.5 / 24).ergebnis, 0);
        EXPECT_EQ(tx(*bus, 1, 227, 0, 6).ergebnis, 0);
        EXPECT_EQ(tx(*bus, 1, 13, 0, 0x01200101).ergebnis, 0);
        EXPECT_TRUE(bus->zustandsFehler().isEmpty());
    }
    EXPECT_TRUE(QFile::exists(datei));
    // The virtual clock moves on 3000 seconds while no bus exists.
    uhr.vorSekunden(3000);
    auto bus = ausJson(EinLogger, &uhr, datei);
    ASSERT_TRUE(bus);
    EXPECT_TRUE(bus->zustandsFehler().isEmpty()) << qPrintable(bus->zustandsFehler());
    ASSERT_EQ(bus->KVOpenCom(2, 4800, 6), 0);
    int16_t r = 0;
    EXPECT_EQ(txString(*bus, 1, 1, &r), QByteArray("K\xFC" "hlraum"));
    EXPECT_EQ(tx(*bus, 1, 22).wert, 12.5);
    EXPECT_EQ(tx(*bus, 1, 225).zahl, 300);
    EXPECT_EQ(tx(*bus, 1, 229).zahl, 1);
    // 11 matches the 3000 seconds that passed at the cycle of 300 written before: 3000 / 300 = 10
    // steps, plus the first entry.
    EXPECT_EQ(tx(*bus, 1, 228).zahl, 11) << "recorded on while the program was closed";
    EXPECT_NEAR(tx(*bus, 1, 233).wert - uhr.jetzt(), 0.5 / 24, 1e-6);
}

TEST(SimZustand, CorruptStateFileIsReportedAndReplaced)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("state.json"));
    // Three kinds of broken file: not JSON at all, JSON that is not an object, and an object whose
    // modules member has the wrong type.
    for (const QByteArray &inhalt : {QByteArray("{ not json"), QByteArray("[1,2,3]"), QByteArray("{\"modules\": 5}")}) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        f.close();
        VirtuelleUhr uhr;
        auto bus = ausJson(EinLogger, &uhr, datei);
        ASSERT_TRUE(bus);
        // The message must name the file with the platform's own separators.
        EXPECT_TRUE(bus->zustandsFehler().contains(QDir::toNativeSeparators(datei))) << qPrintable(bus->zustandsFehler());
        ASSERT_EQ(bus->KVOpenCom(2, 4800, 6), 0);
        int16_t r = 0;
        // Startup still goes on, with the scenario's own name for the channel.
        EXPECT_EQ(txString(*bus, 1, 1, &r), QByteArray("Room"));
        // The broken file is kept beside the new one with a .corrupt suffix.
        EXPECT_TRUE(QFile::exists(datei + QStringLiteral(".corrupt")));
        auto wieder = ausJson(EinLogger, &uhr, datei);
        // A second bus on the same path must read the rewritten file without a message.
        EXPECT_TRUE(wieder->zustandsFehler().isEmpty()) << "the replacement reads back";
    }
    // Values out of range in an otherwise good file are ignored, not trusted.
    const QByteArray unsinn[] = {
        R"({"modules":{"port2#0":{"id":"01200101","state":99,"cycle":-5,"recordings":[[1,0,5],"x"],
            "channels":[{"address":9999,"decimals":400},{},{}]}}})",
        R"({"modules":{"port2#0":{"id":"01200101","state":1,"clockOffset":1e300,"planned":1e308,
            "recordings":[[-1e300,60,0],[0,1e-300,0],[0,60,1e300]]}}})",
    };
    // These files parse, so only the values inside them are judged: each answer must be as if
    // nothing were saved, with 229 and 228 at 0, 233 equal to the virtual clock and the cycle of
    // 60 from EinLogger.
    for (const QByteArray &inhalt : unsinn) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        f.close();
        VirtuelleUhr uhr;
        auto bus = ausJson(EinLogger, &uhr, datei);
        ASSERT_EQ(bus->KVOpenCom(2, 4800, 6), 0);
        EXPECT_EQ(tx(*bus, 1, 229).zahl, 0);
        EXPECT_EQ(tx(*bus, 1, 228).zahl, 0);
        EXPECT_NEAR(tx(*bus, 1, 233).wert, uhr.jetzt(), 1e-6);
        EXPECT_EQ(tx(*bus, 1, 225).zahl, 60);
        EXPECT_EQ(tx(*bus, 1, 204).zahl, 1);
    }
}

TEST(SimSzenario, RejectsBadScenariosWithThePlace)
{
    // Each case pairs a bad scenario with a fragment its error message must contain, most often
    // the place such as ports[0].modules[0].
    struct Fall { const char *json; const char *teil; };
    const Fall faelle[] = {
        {"[1]", "JSON object"},
        {"{\"ports\":[{\"port\":0}]}", "ports[0]"},
        {"{\"ports\":[{\"port\":2},{\"port\":2}]}", "twice"},
        {"{\"ports\":[{\"port\":2,\"modules\":[{\"id\":\"12AB0000\",\"channels\":[{\"address\":1}]}]}]}", "id"},
        {"{\"ports\":[{\"port\":2,\"modules\":[{\"id\":\"01200101\",\"channels\":[]}]}]}", "1 to 10 channels"},
        {"{\"ports\":[{\"port\":2,\"modules\":[{\"id\":\"01200101\",\"channels\":[{\"address\":300}]}]}]}", "channels[0]"},
        {"{\"ports\":[{\"port\":2,\"modules\":[{\"id\":\"01200101\",\"cycle\":\"5x\",\"channels\":[{\"address\":1}]}]}]}", "duration"},
        {"{\"ports\":[{\"port\":2,\"modules\":[{\"id\":\"01200101\",\"cycle\":1e30,\"channels\":[{\"address\":1}]}]}]}", "duration"},
        {"{\"ports\":[{\"port\":2,\"modules\":[{\"id\":\"01200101\",\"recordingSince\":\"99999999999d\",\"channels\":[{\"address\":1}]}]}]}", "recordingSince"},
        {"{\"ports\":[{\"port\":2,\"modules\":[{\"id\":\"01200101\",\"state\":\"running\",\"channels\":[{\"address\":1}]}]}]}", "state"},
        {"{\"ports\":[{\"port\":3,\"lines\":[{\"number\":\"123\"}]}]}", "modem"},
        // A member of the wrong type is an error naming the member and its place, never ignored.
        {"{\"ports\":{}}", "scenario: \"ports\" must be a list"},
        {"{\"ports\":[2]}", "ports[0]: must be an object"},
        {"{\"ports\":[{\"port\":2,\"modules\":\"x\"}]}", "ports[0]: \"modules\" must be a list"},
        {"{\"ports\":[{\"port\":2.5}]}", "ports[0]: \"port\" must be a whole number from 1 to 256"},
        {"{\"ports\":[{\"port\":2,\"modules\":[{\"id\":\"01200101\",\"channels\":{\"address\":1}}]}]}",
         "ports[0].modules[0]: \"channels\" must be a list"},
        {"{\"ports\":[{\"port\":2,\"modules\":[{\"id\":\"01200101\",\"channels\":[{\"address\":249},{},{}]}]}]}",
         "ports[0].modules[0].channels[2]: its address (the previous channel's + 1) is 251, past 250"},
        {"{\"ports\":[{\"port\":2,\"modules\":[{\"id\":\"01200101\",\"channels\":[{\"address\":1,\"display\":[70,-30]}]}]}]}",
         "ports[0].modules[0].channels[0]: \"display\" must be [min, max], two numbers with min below max"},
        {"{\"ports\":[{\"port\":2,\"modules\":[{\"id\":\"01200101\",\"channels\":[{\"address\":1,\"display\":[\"a\",5]}]}]}]}",
         "channels[0]: \"display\""},
        {"{\"ports\":[{\"port\":2,\"modules\":[{\"id\":\"01200101\",\"channels\":[{\"address\":1,\"alarm\":[1,2]}]}]}]}",
         "channels[0]: \"alarm\" must be an object"},
        {"{\"ports\":[{\"port\":2,\"modules\":[{\"id\":\"01200101\",\"channels\":[{\"address\":1,\"decimals\":1.5}]}]}]}",
         "channels[0]: \"decimals\" must be a whole number"},
        {"{\"ports\":[{\"port\":2,\"modules\":[{\"id\":\"01200101\",\"unsupported\":[\"x\"],\"channels\":[{\"address\":1}]}]}]}",
         "ports[0].modules[0].unsupported[0]: must be a command code"},
        {"{\"ports\":[{\"port\":3,\"modem\":true,\"lines\":{}}]}", "ports[0]: \"lines\" must be a list"},
        {"{\"ports\":[{\"port\":2,\"busMaster\":true}]}", "ports[0]: \"busMaster\" must be an object"},
    };
    for (const Fall &f : faelle) {
        QString fehler;
        EXPECT_FALSE(sim::Szenario::ausJson(QByteArray(f.json), &fehler).has_value()) << f.json;
        EXPECT_TRUE(fehler.contains(QLatin1String(f.teil))) << qPrintable(fehler);
    }
    // The factory address 0 puts every channel there, so no channel runs past 250.
    QString fehler;
    // By contrast, a start at 249 gives 249, 250 and 251, and the third channel is rejected.
    EXPECT_TRUE(sim::Szenario::ausJson(R"({"ports":[{"port":2,"modules":[{"id":"01200101",
        "channels":[{"address":0},{},{}]}]}]})", &fehler).has_value()) << qPrintable(fehler);
    EXPECT_FALSE(sim::Szenario::ausDatei(QStringLiteral("/nonexistent/x.json"), &fehler));
    EXPECT_FALSE(fehler.isEmpty());   // the reason alone: the caller names the file
    EXPECT_FALSE(fehler.contains(QLatin1String("/nonexistent/x.json")));
}

TEST(SimSzenario, DefaultLoggersClockOffsetsAndChannelIds)
{
    VirtuelleUhr uhr;
    sim::SimOptionen o;
    o.uhr = &uhr;
    o.latenz = 0.0;
    // The built-in scenario is used as it is, so each address answers as that scenario defines it;
    // the messages say which property a check is about.
    SimBus bus(sim::Szenario::standard(), o);
    ASSERT_EQ(bus.KVOpenCom(2, 4800, 6), 0);
    // Logger 1's clock must match the virtual clock within 1e-6 of a day, about 0.09 seconds.
    EXPECT_NEAR(tx(bus, 1, 233).wert, uhr.jetzt(), 1e-6);
    // The difference is in days; times 1440 gives minutes, so more than 10 means over ten minutes
    // ahead.
    EXPECT_GT((tx(bus, 8, 233).wert - uhr.jetzt()) * 1440.0, 10.0) << "a clock more than ten minutes off";
    // 43201 is 30 days of 1440 minutes, 43200, plus one.
    EXPECT_EQ(tx(bus, 1, 228).zahl, 43201) << "a minute logger for the last 30 days";
    EXPECT_EQ(tx(bus, 7, 233).ergebnis, -38) << "a logger without clock";
    int16_t r = 0;
    txString(bus, 9, 1, &r);
    EXPECT_EQ(r, -38) << "a logger without designations";
    // Masking with 0x9000 requires both of its bits to be set, whatever the other bits are.
    EXPECT_EQ(tx(bus, 9, 3).zahl & 0x9000, 0x9000) << "system error and battery low";
    EXPECT_EQ(tx(bus, 12, 254).zahl, 75);
    EXPECT_EQ(tx(bus, 11, 216).wert + 2048, 900) << "pulse period";
    EXPECT_EQ(tx(bus, 11, 218).zahl, 10);
    char b[256];
    // The number that 202 returns is handed to GetUnit, which writes the unit text into the
    // buffer; it is compared byte for byte.
    bus.GetUnit(tx(bus, 2, 202).zahl, b);
    EXPECT_STREQ(b, "\xB0" "C");
    EXPECT_EQ(tx(bus, 3, 202).zahl, 10);
    EXPECT_EQ(tx(bus, 3, 199).zahl, 10);
    EXPECT_EQ(tx(bus, 6, 12).zahl, 0x05200111);
}

namespace {
// Address 1 exists on both ports, so the state at address 1 shows which port's change was kept.
const char *ZweiPorts = R"({"ports":[
    {"port":2,"modules":[{"id":"01200101","cycle":60,"channels":[{"address":1}]},
                         {"id":"01200102","cycle":60,"channels":[{"address":2}]}]},
    {"port":5,"modules":[{"id":"01200501","cycle":60,"channels":[{"address":1}]}]}]})";

// Starts the logger at `adresse` in an hour: state 6 from then on.
void planen(SimBus &bus, sim::SimUhr &uhr, int adresse)
{
    // 232 takes the time one hour on as a fraction of a day, 1.0/24, and 60 as its number.
    EXPECT_EQ(tx(bus, adresse, 232, uhr.jetzt() + 1.0 / 24, 60).ergebnis, 0);
    EXPECT_EQ(tx(bus, adresse, 227, 0, 6).ergebnis, 0);
}
} // namespace

TEST(SimSperre, EinPortGehoertEinemProzessUndAenderungenWerdenZusammengefuehrt)
{
    // Two simulators on one state file stand for two processes (the program
    // and ostrani-cli); the locks work between processes and within one alike.
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("state.json"));
    VirtuelleUhr uhr;
    auto a = ausJson(ZweiPorts, &uhr, datei);
    auto b = ausJson(ZweiPorts, &uhr, datei);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->KVOpenCom(2, 4800, 6), 0);
    EXPECT_EQ(b->KVOpenCom(2, 4800, 6), -2) << "the port is held by the other one";
    ASSERT_EQ(b->KVOpenCom(5, 4800, 6), 0) << "another port is free";

    // Each changes its own bus; neither write loses the other's change.
    planen(*a, uhr, 1);
    // b holds port 5, so this plans address 1 there, while a planned address 1 on port 2.
    planen(*b, uhr, 1);
    // a saves again after b did, so its save must merge b's change rather than overwrite it.
    planen(*a, uhr, 2);
    EXPECT_EQ(b->KVCloseCom(), 0);
    EXPECT_EQ(a->KVCloseCom(), 0);

    // Closing frees the port, and opening reads what the other one changed.
    ASSERT_EQ(b->KVOpenCom(2, 4800, 6), 0);
    EXPECT_EQ(tx(*b, 1, 229).zahl, 6);
    EXPECT_EQ(tx(*b, 2, 229).zahl, 6);
    ASSERT_EQ(a->KVOpenCom(5, 4800, 6), 0);
    EXPECT_EQ(tx(*a, 1, 229).zahl, 6);
    b.reset();   // the end of a process frees its port as well
    a.reset();
    // A third bus starting from the file alone sees all three changes, so they reached the file
    // and not only memory.
    auto c = ausJson(ZweiPorts, &uhr, datei);
    ASSERT_EQ(c->KVOpenCom(2, 4800, 6), 0);
    EXPECT_EQ(tx(*c, 1, 229).zahl, 6);
    EXPECT_EQ(tx(*c, 2, 229).zahl, 6);
    ASSERT_EQ(c->KVOpenCom(5, 4800, 6), 0);
    EXPECT_EQ(tx(*c, 1, 229).zahl, 6);
    EXPECT_TRUE(c->zustandsFehler().isEmpty()) << qPrintable(c->zustandsFehler());
}

TEST(SimSperre, EinAbgestuerzterProzessGibtDenPortFrei)
{
    // The child: this test program again, holding port 2 until it is killed.
    const QByteArray kindDatei = qgetenv("OSTRANI_SIM_PORT_KIND");
    if (!kindDatei.isEmpty()) {
        VirtuelleUhr uhr;
        auto bus = ausJson(ZweiPorts, &uhr, QString::fromLocal8Bit(kindDatei));
        ASSERT_EQ(bus->KVOpenCom(2, 4800, 6), 0);
        // The marker line, flushed at once, tells the parent that the port is held; the sleep
        // keeps the child alive until it is killed.
        std::printf("PORT-OFFEN\n");
        std::fflush(stdout);
        QThread::sleep(120);
        return;
    }
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("state.json"));
    QProcess kind;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("OSTRANI_SIM_PORT_KIND"), datei);
    kind.setProcessEnvironment(umgebung);
    kind.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=SimSperre.EinAbgestuerzterProzessGibtDenPortFrei")});
    QByteArray ausgabe;
    QDeadlineTimer frist(60000);
    // Output is gathered in 200 ms steps until the marker arrives, 60 seconds pass, or the child
    // has exited.
    while (!ausgabe.contains("PORT-OFFEN") && !frist.hasExpired() && kind.state() != QProcess::NotRunning) {
        kind.waitForReadyRead(200);
        ausgabe += kind.readAllStandardOutput();
    }
    ASSERT_TRUE(ausgabe.contains("PORT-OFFEN")) << ausgabe.toStdString();

    VirtuelleUhr uhr;
    auto bus = ausJson(ZweiPorts, &uhr, datei);
    // While the child lives, its lock keeps port 2 from this bus.
    EXPECT_EQ(bus->KVOpenCom(2, 4800, 6), -2);
    kind.kill();   // a crash: nothing is closed, the lock file stays behind
    ASSERT_TRUE(kind.waitForFinished(30000));
    EXPECT_EQ(bus->KVOpenCom(2, 4800, 6), 0) << "the lock of a process that is gone is stale";
}

TEST(SimSperre, EineNichtGespeicherteAenderungWirdGemeldetUndZurueckgenommen)
{
    // A state file that cannot be written (its folder is a file: as a full
    // disk, and unlike a read-only folder also for root).
    QTemporaryDir dir;
    // A plain file named voll takes the place of the folder the state file should be in.
    QFile sperrig(dir.filePath(QStringLiteral("voll")));
    ASSERT_TRUE(sperrig.open(QIODevice::WriteOnly));
    sperrig.close();
    VirtuelleUhr uhr;
    auto bus = ausJson(ZweiPorts, &uhr, dir.filePath(QStringLiteral("voll/state.json")));
    ASSERT_EQ(bus->KVOpenCom(2, 4800, 6), 0);
    // Both steps of planning are refused with -60, and 229 afterwards still reads 0.
    EXPECT_EQ(tx(*bus, 1, 232, uhr.jetzt() + 1.0 / 24, 60).ergebnis, -60);
    EXPECT_EQ(tx(*bus, 1, 227, 0, 6).ergebnis, -60);
    EXPECT_EQ(tx(*bus, 1, 229).zahl, 0) << "the logger is as the file has it: stopped";
    int16_t r = 0;
    txString(*bus, 1, 2, &r, "Neu");
    EXPECT_EQ(r, -60);
    // The refused name is not applied, so the name read back stays empty.
    EXPECT_EQ(txString(*bus, 1, 1, &r), QByteArray());
    EXPECT_TRUE(bus->zustandsFehler().contains(QLatin1String("could not be written"))) << qPrintable(bus->zustandsFehler());
    char text[256];
    // GetErrorMessageRet must return a positive length and write the text for the -60 result.
    ASSERT_GT(bus->GetErrorMessageRet(-60 + 4096, text), 0);
    EXPECT_STREQ(text, "simulator: change not kept (the state file cannot be written)");
}
