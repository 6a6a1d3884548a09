// The bus library loader over the simulator built as a shared library.
#include "bus/BusLader.h"

#include "SimTestHilfe.h"

#include <QLibraryInfo>
#include <QTemporaryDir>

using namespace simtest;

// Writes a one-module scenario to a temporary file and names it in the environment before loading.
// It then loads the simulator as a shared library and reads 300 serially numbered records through
// the loaded functions.
TEST(BusLader, ReadsOutALoggerThroughTheSharedSimulator)
{
    QTemporaryDir dir;
    const QString szenario = dir.filePath(QStringLiteral("szenario.json"));
    QFile f(szenario);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"latency":0,"libraryVersion":530,"ports":[{"port":2,"modules":[{"id":"01200101","state":"recording",
        "recordingSince":"1d","cycle":60,"memory":100000,"serialValues":true,"channels":[{"address":1}]}]}]})");
    f.close();
    qputenv("KOVINET_SCENARIO", szenario.toLocal8Bit());
    qputenv("KOVINET_STATE", "-");

    QString fehler;
    auto bus = BusLader::laden(QStringLiteral(KOVINET_SIM_BIBLIOTHEK), &fehler);
    ASSERT_TRUE(bus) << qPrintable(fehler);
    EXPECT_EQ(bus->GetVersionNumber(), 530);
    ASSERT_EQ(bus->KVOpenCom(2, 4800, 6), 0);
    EXPECT_EQ(tx(*bus, 1, 12).zahl, 0x01200101);
    const int32_t n = tx(*bus, 1, 228).zahl;
    // One day at a 60 s cycle gives 86400 / 60 = 1440 intervals plus the record at the start, so
    // 1441 or more.
    ASSERT_GE(n, 1441);
    // Command 230 with 299 must echo 299 before the blocks are read. The loop then asks for
    // offsets 0 and 255: 255 values, then min(255, 45) = 45, for 300 in all.
    ASSERT_EQ(tx(*bus, 1, 230, 0, 299).zahl, 299);
    std::vector<double> werte;
    for (int start = 0; start < 300; start += 255) {
        double block[256];
        // block[0] carries the start offset in; the same array returns the values and anzahl the
        // count delivered.
        block[0] = start;
        int32_t anzahl = std::min(255, 300 - start);
        int16_t status = 0;
        ASSERT_EQ(bus->KVTransmit(1, 224, &status, block, &anzahl), 0);
        werte.insert(werte.end(), block, block + anzahl);
    }
    EXPECT_EQ(tx(*bus, 1, 230, 0, -1).ergebnis, 0);
    ASSERT_EQ(werte.size(), 300u);
    // The newest record may have come in between; the walk is still consecutive.
    for (size_t i = 1; i < werte.size(); ++i)
        ASSERT_EQ(werte[i], werte[0] + double(i));
    // The last value may exceed n when a record arrived after the count was read.
    EXPECT_GE(werte.back(), n);
    char text[256];
    // Unit 1 with the 4096 language offset must give a non-empty text, which is checked byte for
    // byte below.
    EXPECT_GT(bus->GetUnit(1 + 4096, text), 0);
    EXPECT_STREQ(text, "\xB0" "C");
    bus->KVCloseCom();
}

// A path that cannot be loaded fails with a load message. The Qt core library loads but lacks the
// bus functions, so the error names the missing ones and every call falls back to a failure value.
TEST(BusLader, ClearErrorForAMissingLibraryOrFunction)
{
    QString fehler;
    EXPECT_FALSE(BusLader::laden(QStringLiteral("/nonexistent/libkovin.so"), &fehler));
    EXPECT_TRUE(fehler.contains(QLatin1String("could not be loaded"))) << qPrintable(fehler);

    const QString qtKern = QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6");
    BusLader lader(qtKern);
    EXPECT_FALSE(lader.geladen());
    EXPECT_TRUE(lader.fehler().contains(QLatin1String("KVOpenCom"))) << qPrintable(lader.fehler());
    EXPECT_TRUE(lader.fehler().contains(QLatin1String("SearchForComPorts")));
    EXPECT_EQ(lader.KVOpenCom(2, 4800, 6), -1);
    // The buffer is pre-filled so the test can see GetUnit empty it on an unloaded library.
    char text[256] = "x";
    EXPECT_EQ(lader.GetUnit(1, text), 0);
    EXPECT_STREQ(text, "");
}
