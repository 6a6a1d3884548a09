// The connection handling against the simulated bus of the default scenario:
// port 2 a level converter with loggers, port 4 busy, port 3 a modem with the
// lines "Pumping station" (password) and "Weather mast" (none).
#include "VerbindungsDoubles.h"

#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "bus/BusVerbindung.h"
#include "bus/KommunikationsLog.h"
#include "bus/PasswortForm.h"
#include "sim/SimBus.h"
#include "support/TestMeldungen.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString PumpNummer = QStringLiteral("0301234567");   // password "kovinet"
const QString MastNummer = QStringLiteral("0309876543");   // no password

// Member order is construction order: ordner must exist before log takes a path inside it, and ctx
// must exist before v is built from it. The simulator runs on its own virtual clock, while
// LaufendeUhr is the clock handed to the connection through ctx.
struct AmSimulator : ::testing::Test
{
    sim::VirtuelleUhr simUhr;
    sim::SimBus bus{sim::Szenario::standard(), sim::SimOptionen{&simUhr, QString(), 0.0}};
    TestMeldungen meldungen;
    LaufendeUhr uhr;
    SpeicherImSpeicher speicher;
    Abfrage abfrage;
    QTemporaryDir ordner;
    KommunikationsLog log{ordner.filePath(QStringLiteral("Kommunikation.log"))};
    Kontext ctx;
    BusVerbindung v{ctx};

    // Points the context at the doubles and gives the connection the password dialog and the
    // communication log.
    AmSimulator()
    {
        ctx.bus = &bus;
        ctx.meldungen = &meldungen;
        ctx.uhr = &uhr;
        ctx.speicher = &speicher;
        v.setzePasswortAbfrage(&abfrage);
        v.setzeLog(&log);
    }

    // Copies the number because OeffneFernverbindung takes it by non-const reference. Port 3 is
    // the scenario's modem, and gespeichert is passed through as the last argument.
    int16_t waehlen(const QString &nummer, bool gespeichert = false)
    {
        QString n = nummer;
        return v.OeffneFernverbindung(3, 6, n, QStringLiteral("Linie"), false, 10, true, gespeichert);
    }

    // Returns an empty string when the log file cannot be opened, so contains checks on it then
    // simply fail.
    QString logInhalt() const
    {
        QFile f(log.pfad());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(AmSimulator, BusyAndMissingPortsAreReportedWithTheCheckList)
{
    // Messages are cleared for each port, so exactly one is expected per port: it contains the bus
    // error text and ends with library texts 761 and 762 on two lines.
    for (const auto &[port, code] : {std::pair{4, kv::PortBesetzt}, std::pair{99, kv::PortFalsch}}) {
        meldungen.leeren();
        EXPECT_EQ(v.OeffneAnschluss(int16_t(port), 6), code) << port;
        EXPECT_FALSE(v.AnschlussOffen);
        ASSERT_EQ(meldungen.gezeigt.size(), 1);
        EXPECT_TRUE(meldungen.letzte().text.endsWith(ctx.Text(761) + QLatin1Char('\n') + ctx.Text(762)));
        EXPECT_TRUE(meldungen.letzte().text.contains(v.BusFehlerText(code)));
    }
}

TEST_F(AmSimulator, OpeningWakesTheConverterAndOpeningAgainLeavesThePortAlone)
{
    ASSERT_EQ(v.OeffneAnschluss(2, 6), 0);
    EXPECT_EQ(bus.aufrufe(255, 14), 1);   // modules answer the first wake-up call
    EXPECT_EQ(v.OeffneAnschluss(2, 6), 0);
    EXPECT_EQ(bus.aufrufe(255, 14), 1);
    // Opening port 1 while port 2 is open is refused with PortBesetzt and does not close port 2.
    EXPECT_EQ(v.OeffneAnschluss(1, 0, false), kv::PortBesetzt);
    EXPECT_TRUE(bus.offen());
    EXPECT_EQ(v.Port(), 2);

    // A local transfer that fails is returned at once.
    bus.setzeErgebnis(1, 0, 0, kv::KeineAntwort);
    int16_t status = 0;
    double wert = 0;
    int32_t nummer = 0;
    EXPECT_EQ(v.Uebertragen(1, 0, status, wert, nummer), kv::KeineAntwort);
    // Only one call is made: a local failure gets no repeat, unlike the modem transfers below.
    EXPECT_EQ(bus.aufrufe(1, 0), 1);
}

TEST_F(AmSimulator, AConverterThatNeverWakesStillOpensAfterAboutASecond)
{
    bus.setzeWeckenOhneAntwort(2, true);
    EXPECT_EQ(v.OeffneAnschluss(2, 6), 0);
    EXPECT_TRUE(v.AnschlussOffen);
    // Each clock read adds 10 ms, so a t of at least 1000 means the open kept polling for about a
    // second, sending wake-up calls again and again.
    EXPECT_GE(uhr.t, 1000);
    EXPECT_GT(bus.aufrufe(255, 14), 10);
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
}

TEST_F(AmSimulator, ModemTransfersAreRepeatedUpToThreeTimes)
{
    ASSERT_EQ(waehlen(MastNummer), 0);
    ASSERT_TRUE(v.FernverbindungOffen);
    EXPECT_EQ(v.AnschlussText, QStringLiteral("COM3"));

    // Fails twice, the third attempt reaches the module.
    bus.setzeErgebnis(1, 12, 1, kv::KeineAntwort);
    bus.setzeErgebnis(1, 12, 2, kv::KeineAntwort);
    int16_t status = 0;
    double wert = 0;
    int32_t id = 0;
    EXPECT_EQ(v.Uebertragen(1, 12, status, wert, id), 0);
    // The ID is the one the module at address 1 of the default scenario answers with.
    EXPECT_EQ(id, 0x01200951);
    EXPECT_EQ(bus.aufrufe(1, 12), 3);

    // A command the module lacks is not repeated; a dead address gives up after three.
    EXPECT_EQ(v.Uebertragen(1, 237, status, wert, id), kv::Unbekannt);
    EXPECT_EQ(bus.aufrufe(1, 237), 1);
    EXPECT_EQ(v.Uebertragen(77, 12, status, wert, id), kv::KeineAntwort);
    EXPECT_EQ(bus.aufrufe(77, 12), 3);

    const QString inhalt = logInhalt();
    // A success after repeats logs the attempt count with the first result. A give-up logs the
    // last result, -23 being the code of the failed attempts.
    EXPECT_TRUE(inhalt.contains(QStringLiteral(", a1, c12: 3 Versuche, erstes Ergebnis -23\n")));
    EXPECT_TRUE(inhalt.contains(QStringLiteral(", a77, c12: 3 Versuche, letztes Ergebnis -23 - Versuch abgebrochen.")));
}

TEST_F(AmSimulator, StoredPasswordsOpenTheLineOrHangUp)
{
    const quint8 k = passwort::Schluessel(&speicher);
    struct Fall
    {
        QString gespeichert;
        int16_t ergebnis;
    };
    const Fall faelle[] = {
        {passwort::Verschluesseln("kovinet", k), 0},
        {QStringLiteral("0"), kv::PasswortNoetig},   // none to be had: asked (and cancelled), nothing sent
        {passwort::Verschluesseln("falsch", k), kv::PasswortFalsch},
    };
    // The dialog always cancels, and only the case with nothing saved reaches it, which is why
    // gefragt ends at 1.
    abfrage.erfolg = false;
    for (const Fall &f : faelle) {
        abfrage.gespeichert = f.gespeichert;
        EXPECT_EQ(waehlen(PumpNummer, true), f.ergebnis);
        EXPECT_EQ(v.AnschlussOffen, f.ergebnis == 0);
        EXPECT_EQ(bus.KVModemCheckLine() == 0, f.ergebnis == 0);   // a refused line is hung up
        v.SchliesseAnschluss();
    }
    EXPECT_EQ(abfrage.gefragt, 1);
    // Even the successful case must not write the plain password into the log.
    EXPECT_FALSE(logInhalt().contains(QStringLiteral("kovinet")));
}

TEST_F(AmSimulator, ModemFailuresLeaveNothingOpen)
{
    bus.setzeModemOhneTraeger(true);
    EXPECT_EQ(waehlen(MastNummer), kv::KeinTraeger);
    EXPECT_FALSE(v.AnschlussOffen);
    // The message is the error text, then the dial string ATDT with the number on its own line.
    EXPECT_EQ(meldungen.letzte().text, v.BusFehlerText(kv::KeinTraeger) + QStringLiteral("\nATDT") + MastNummer);
    bus.setzeModemOhneTraeger(false);

    // A line that dropped is closed by BeendeNutzung without a question.
    ASSERT_EQ(waehlen(MastNummer), 0);
    // The line drops after zero more transfers, so the next transfer fails with a negative code.
    bus.setzeLeitungsabbruchNach(0);
    int16_t status = 0;
    double wert = 0;
    int32_t nummer = 0;
    EXPECT_LT(v.Uebertragen(1, 0, status, wert, nummer), 0);
    meldungen.leeren();
    v.BeendeNutzung();
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    EXPECT_FALSE(v.AnschlussOffen);
    EXPECT_FALSE(bus.offen());
}

TEST_F(AmSimulator, LibraryTextsFollowTheLanguage)
{
    // Changing BusSprachOffset changes the texts the library returns: the measurement text read at
    // 4096 must differ from the one read at 0.
    ctx.BusSprachOffset = 4096;
    EXPECT_EQ(v.TextEinheit(1), QStringLiteral("°C"));
    EXPECT_EQ(v.TextEinheit(10), QStringLiteral("%rH"));
    const QString englisch = v.TextMessart(1);
    ctx.BusSprachOffset = 0;
    EXPECT_FALSE(v.TextMessart(1).isEmpty());
    EXPECT_NE(v.TextMessart(1), englisch);
    // An error text is expected to carry a message after its separator, not just the prefix.
    EXPECT_FALSE(v.BusFehlerText(-23).endsWith(QStringLiteral(": ")));
    EXPECT_TRUE(v.BibliotheksVersion().startsWith(QStringLiteral("DLL-Version ")));
}

} // namespace
