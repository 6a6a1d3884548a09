// Two ostrani-cli processes that start loggers on one simulated port at the
// same moment: as on a real serial port, one gets the port and the other is
// told that it is busy, and no start is lost in the simulator's state.
#include "base/SpeicherImSpeicher.h"
#include "cli/CliProgramm.h"
#include "sim/SimBus.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

const QString Bank = QStringLiteral(OSTRANI_TEST_DATA "/wettlauf.json");

struct Lauf
{
    int status = -1;
    QByteArray aus, fehler;
};

} // namespace

TEST(PortSperre, ZweiStartsZugleichEinerStartetDerAndereHoertBesetzt)
{
    // Twenty rounds of two processes each; the rounds are apart (a settings
    // folder and a simulator state of their own), so five run side by side.
    constexpr int Runden = 20, Zugleich = 5;
    int besetzt = 0;
    for (int erste = 1; erste <= Runden; erste += Zugleich) {
        QTemporaryDir konfiguration[Zugleich];
        QProcess prozesse[Zugleich][2];
        for (int r = 0; r < Zugleich; ++r) {
            QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
            umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), konfiguration[r].path());
            for (int i = 0; i < 2; ++i) {
                prozesse[r][i].setProcessEnvironment(umgebung);
                prozesse[r][i].start(QStringLiteral(OSTRANI_CLI),
                                     {QStringLiteral("start"), QStringLiteral("--address"), QString::number(i + 1),
                                      QStringLiteral("--port"), QStringLiteral("4"), QStringLiteral("--converter"),
                                      QStringLiteral("6"), QStringLiteral("--bus-scenario"), Bank,
                                      QStringLiteral("--lang"), QStringLiteral("en")});
            }
        }
        for (int r = 0; r < Zugleich; ++r) {
            SCOPED_TRACE(erste + r);
            Lauf l[2];
            for (int i = 0; i < 2; ++i) {
                ASSERT_TRUE(prozesse[r][i].waitForFinished(120000));
                l[i] = {prozesse[r][i].exitCode(), prozesse[r][i].readAllStandardOutput(),
                        prozesse[r][i].readAllStandardError()};
            }

            // What the simulator keeps: the loggers as the next process sees them.
            QDirIterator suche(konfiguration[r].path(), {QStringLiteral("kovinet-sim-state*.json")}, QDir::Files,
                               QDirIterator::Subdirectories);
            ASSERT_TRUE(suche.hasNext());
            QString fehler;
            const auto szenario = sim::Szenario::ausDatei(Bank, &fehler);
            ASSERT_TRUE(szenario) << fehler.toStdString();
            sim::SimOptionen optionen;
            optionen.zustandsDatei = suche.next();
            optionen.latenz = 0.0;
            sim::SimBus bus(*szenario, optionen);
            ASSERT_EQ(bus.KVOpenCom(4, 4800, 6), 0);
            for (int i = 0; i < 2; ++i) {
                SCOPED_TRACE(l[i].fehler.toStdString());
                int16_t st = 0;
                double wert = 0;
                int32_t zustand = 0;
                ASSERT_EQ(bus.KVTransmit(int16_t(i + 1), 229, &st, &wert, &zustand), 0);
                if (l[i].status == 0) {
                    EXPECT_TRUE(QJsonDocument::fromJson(l[i].aus).object()[QStringLiteral("started")].toBool());
                    EXPECT_NE(zustand, 0) << "logger " << i + 1 << " reported started but is not recording";
                } else {
                    EXPECT_EQ(l[i].status, 1);
                    EXPECT_TRUE(l[i].fehler.contains("interface busy"));
                    EXPECT_EQ(zustand, 0);
                    ++besetzt;
                }
            }
            bus.KVCloseCom();
            EXPECT_TRUE(l[0].status == 0 || l[1].status == 0) << "one of them gets the port";
        }
    }
    // The two met on the port (each start holds it for about two seconds).
    RecordProperty("besetzt", besetzt);
    EXPECT_GT(besetzt, 0);
}

TEST(PortSperre, EinStartDenDerSimulatorNichtBehaeltIstKeinStart)
{
    // The simulator's state cannot be written (its folder is a file, as a
    // full disk would refuse it): start says so and does not claim success.
    QTemporaryDir konfiguration;
    const QByteArray alteKonfiguration = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", konfiguration.path().toLocal8Bit());
    const QString ordner = QFileInfo(sim::SimBus::standardZustandsDatei()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ordner).absolutePath()));
    QFile sperrig(ordner);
    ASSERT_TRUE(sperrig.open(QIODevice::WriteOnly));
    sperrig.close();

    SpeicherImSpeicher speicher;
    QString aus, fehler;
    QTextStream a(&aus), f(&fehler);
    CliUmgebung u;
    u.speicher = &speicher;
    const int status = CliProgramm({QStringLiteral("start"), QStringLiteral("--address"), QStringLiteral("1"),
                                    QStringLiteral("--port"), QStringLiteral("4"), QStringLiteral("--converter"),
                                    QStringLiteral("6"), QStringLiteral("--bus-scenario"),
                                    QStringLiteral(OSTRANI_TEST_DATA "/aufzeichnung.json"), QStringLiteral("--lang"),
                                    QStringLiteral("en")},
                                   a, f, u);
    qputenv("XDG_CONFIG_HOME", alteKonfiguration);
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(QJsonDocument::fromJson(aus.toUtf8()).object()[QStringLiteral("started")].toBool()) << aus.toStdString();
    EXPECT_TRUE(fehler.contains(QLatin1String("Error -60: simulator: change not kept"))) << fehler.toStdString();
}
