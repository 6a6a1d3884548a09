// The read-out pipeline against the simulated bus, with no window: the range
// it reads, the interval of a multi-recording logger's recording, and the
// data-file name it claims when it saves.
#include "ablauf/AusleseAblauf.h"
#include "ablauf/LeseBereich.h"
#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Kontext.h"
#include "bus/BusVerbindung.h"
#include "logger/BerichtSenke.h"
#include "logger/LoggerSitzung.h"
#include "sim/SimBus.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Records each report as "title | text", so a test can count the refusals and check which message
// ended each one.
struct Notizen final : BerichtSenke
{
    void melde(const QString &titel, const QString &text) override { zeilen << titel + QStringLiteral(" | ") + text; }
    QStringList zeilen;
};

struct Pipeline : ::testing::Test
{
    QTemporaryDir ordner;
    // The fraction .5 puts the test clock at noon.
    TestUhr uhr{45658.5};
    // The simulated bus reads the test clock and advances it by the milliseconds it would wait.
    // Pipeline and bus then share one time, and waits cost no real time.
    sim::FunktionsUhr simUhr{[this] { return uhr.jetzt(); }, [this](double ms) { uhr.vor(qint64(ms)); }};
    std::unique_ptr<sim::SimBus> bus;
    TestMeldungen meldungen;
    Notizen notizen;
    Kontext ctx;
    std::unique_ptr<BusVerbindung> verbindung;
    std::unique_ptr<Arbeitsbereich> arbeit;

    // The context gets its clock and messages here; bus and connection are set in oeffne, once a
    // scenario exists.
    Pipeline()
    {
        ctx.uhr = &uhr;
        ctx.meldungen = &meldungen;
    }

    // The modules (a JSON list body) on port 1.
    void oeffne(const char *module)
    {
        QString fehler;
        // The module list is spliced into a scenario with zero latency and a single port 1.
        const auto s = sim::Szenario::ausJson(
            QByteArray(R"({"latency": 0, "ports": [{"port": 1, "modules": [)") + module + "]}]}", &fehler);
        ASSERT_TRUE(s.has_value()) << qPrintable(fehler);
        // The old workspace is dropped while the old bus still exists, before that bus is replaced
        // on the next line.
        arbeit.reset();
        bus = std::make_unique<sim::SimBus>(*s, sim::SimOptionen{&simUhr, QString(), 0.0});
        ctx.bus = bus.get();
        verbindung = std::make_unique<BusVerbindung>(ctx);
        ctx.verbindung = verbindung.get();
        // Opens port 1, the one the scenario fills; 0 is the result taken as success.
        ASSERT_EQ(verbindung->OeffneAnschluss(1, 6, false), 0);
        arbeit = std::make_unique<Arbeitsbereich>(ctx);
    }

    // Each run reports into notizen and saves into the temporary folder, and tag is the current
    // day at midnight (floor of the date value).
    AusleseAblauf ablauf()
    {
        AusleseAblauf a(ctx);
        a.bericht = &notizen;
        a.ordner = ordner.path();
        a.tag = std::floor(uhr.jetzt());
        return a;
    }

    // Connects the logger at `adresse` through the run and returns the workspace's session in the
    // slot it got.
    LoggerSitzung &sitzung(AusleseAblauf &a, qint16 adresse)
    {
        const int slot = a.verbinden(*arbeit, adresse);
        EXPECT_GT(slot, 0);
        return *arbeit->logger(slot);
    }
};

// 720 records at a 60-second cycle cover the 12 hours of recording. With serial values each value
// equals its record's number, which the range test relies on.
const char *HalbTag = R"({"id": "01200101", "state": "halted", "recordingSince": "12h", "records": 720, "cycle": 60,
                          "serialValues": true, "channels": [{"address": 1}]})";

} // namespace

TEST_F(Pipeline, ARangeWithoutARecordIsRefusedAndAClampedOneKeepsTheTrueTimes)
{
    oeffne(HalbTag);
    AusleseAblauf a = ablauf();
    LoggerSitzung &s = sitzung(a, 1);
    const Datum erster = s.modell().P_LoggerStart(), letzter = s.modell().P_LoggerStopp();
    const double stunde = 1.0 / 24, minute = 1.0 / 1440;
    struct Fall
    {
        const char *name;
        bool mitVon, mitBis;
        Datum von, bis;
        qint32 datensaetze;   // 0: refused, nothing read
        Datum start;
        int text;             // the refusal's message
    };
    // The message numbers that a refused range's report must end with.
    const int KeinDatensatz = 80, AnfangNachEnde = 723;
    // Clamping keeps true times: both ends beyond the records give all 720 records from erster.
    // From +10 to +20 minutes both ends are included, giving 11 one-minute records.
    const Fall faelle[] = {
        {"from after the newest record", true, false, letzter + stunde, 0, 0, 0, KeinDatensatz},
        {"from the far future", true, false, datum::aus(QDate(9999, 12, 31)), 0, 0, 0, KeinDatensatz},
        {"to before the first record", false, true, 0, erster - stunde, 0, 0, KeinDatensatz},
        {"from after to", true, true, erster + 2 * stunde, erster + stunde, 0, 0, AnfangNachEnde},
        {"both ends beyond the records", true, true, erster - 1, letzter + 1, 720, erster, 0},
        {"ten minutes inside", true, true, erster + 10 * minute, erster + 20 * minute, 11, erster + 10 * minute, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Data and notes are cleared each round, so a refused case shows that nothing was read
        // rather than leftovers from the previous case.
        s.modell().daten.leeren();
        notizen.zeilen.clear();
        // An end whose flag is false is passed as 0.
        a.bereich = LeseBereich{f.mitVon, f.mitBis, f.von, f.bis};
        const AusleseAblauf::Stand stand = a.lesen(s);
        const LoggerDaten &d = s.modell().daten;
        if (f.datensaetze == 0) {
            EXPECT_NE(stand, AusleseAblauf::Stand::Gelesen);
            EXPECT_TRUE(d.leer()) << d.P_Daten_Datensaetze() << " records read";
            // A refusal produces exactly one report.
            ASSERT_EQ(notizen.zeilen.size(), 1);
            EXPECT_TRUE(notizen.zeilen[0].endsWith(ctx.Text(f.text))) << qPrintable(notizen.zeilen[0]);
            continue;
        }
        EXPECT_EQ(stand, AusleseAblauf::Stand::Gelesen);
        EXPECT_EQ(d.P_Daten_Datensaetze(), f.datensaetze);
        // Half a second of tolerance on the start time.
        EXPECT_NEAR(d.DatenStart(), f.start, 0.5 / 86400);
        // A value is its record's number: the times belong to the values.
        const qint32 nummer = qint32(std::lround((f.start - erster) * 1440)) + 1;
        EXPECT_EQ(d.P_Daten_Y(0, 0), nummer);
        EXPECT_TRUE(notizen.zeilen.isEmpty()) << qPrintable(notizen.zeilen.join('\n'));
    }
}

TEST_F(Pipeline, AMultiRecordingLoggerIsReadAtTheIntervalOfTheChosenRecording)
{
    // The logger's own interval is 10 minutes; its recordings ran at other ones.
    oeffne(R"({"id": "05200109", "multiRecording": true, "state": "stopped", "cycle": "10m",
               "serialValues": true,
               "recordings": [{"startAgo": "3d", "cycle": "1m", "records": 200},
                              {"startAgo": "1d", "cycle": "1m", "records": 100}],
               "channels": [{"address": 4}]})");
    struct Fall
    {
        const char *name;
        int aufzeichnung;
        qint32 datensaetze;
    };
    // Index 1 is the last recording (100 records) and index 0 the older one (200 records).
    const Fall faelle[] = {{"the last recording", 1, 100}, {"an older one", 0, 200}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case uses a fresh run and session; the session is closed at the end so the next
        // case connects anew.
        AusleseAblauf a = ablauf();
        LoggerSitzung &s = sitzung(a, 4);
        // The recording is chosen before both the estimate and the read-out, so both see the same
        // recording.
        s.modell().Info_LMA_AufzeichnungsIndex = qint16(f.aufzeichnung);
        // The read-out dialog's estimate, and the read-out itself.
        EXPECT_EQ(LeseBereich::alles().werte(s), f.datensaetze);
        ASSERT_EQ(a.lesen(s), AusleseAblauf::Stand::Gelesen);
        EXPECT_TRUE(a.vollstaendig());
        EXPECT_EQ(s.modell().daten.P_Daten_Datensaetze(), f.datensaetze);
        // 60 seconds is the chosen recording's interval, not the logger's own 600.
        EXPECT_EQ(s.modell().daten.DatenZyklus(), 60);
        // The last value equals the count because serial values number the records from 1.
        EXPECT_EQ(s.modell().daten.P_Daten_Y(0, f.datensaetze - 1), f.datensaetze);
        arbeit->loggerSchliessen(s.slot());
    }
}

TEST_F(Pipeline, TwoSavesIntoOneFolderClaimTheirNamesAndOverwriteNothing)
{
    oeffne(HalbTag);
    // Two independent runs save into the same folder.
    AusleseAblauf a = ablauf(), b = ablauf();
    LoggerSitzung &s = sitzung(a, 1);
    ASSERT_EQ(a.lesen(s), AusleseAblauf::Stand::Gelesen);
    const QString fremd = QDir(ordner.path()).filePath(QStringLiteral("fremd.lx1"));

    // While the first writes, a second run saves the same logger into the
    // same folder (another process would do it at the same moment).
    QString pfadB, grundB;
    bool bGespeichert = false;
    // B writes a single byte, so its file can be told apart from A's real data file afterwards.
    b.schreiber = [](Kontext &, const LoggerModell &, const QString &pfad, QString &) {
        QFile f(pfad);
        return f.open(QIODevice::WriteOnly) && f.write("B") == 1;
    };
    // A's writer lets B finish a whole save inside A's save, before A writes its own file. B must
    // therefore find A's name already taken and choose another.
    a.schreiber = [&](Kontext &c, const LoggerModell &m, const QString &pfad, QString &grund) {
        bGespeichert = b.speichern(s, pfadB, grundB);
        return AusleseAblauf::datenDateiSchreiber()(c, m, pfad, grund);
    };
    QString pfadA, grundA;
    ASSERT_TRUE(a.speichern(s, pfadA, grundA)) << qPrintable(grundA);
    ASSERT_TRUE(bGespeichert) << qPrintable(grundB);
    EXPECT_NE(pfadA, pfadB);
    QFile dateiB(pfadB);
    ASSERT_TRUE(dateiB.open(QIODevice::ReadOnly));
    EXPECT_EQ(dateiB.readAll(), QByteArray("B")) << "the second run's file is still there";
    // More than 1000 bytes shows that A's file holds real data and was not overwritten by B's one
    // byte.
    EXPECT_GT(QFileInfo(pfadA).size(), 1000);

    // A name that is taken, by whoever, is never written over; a save that
    // fails leaves nothing behind.
    QFile f(fremd);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The folder listing before the failing save; afterwards it must be identical, with no file
    // left under a claimed name.
    const QStringList vorher = QDir(ordner.path()).entryList(QDir::Files);
    a.schreiber = [](Kontext &, const LoggerModell &, const QString &, QString &grund) {
        grund = QStringLiteral("disk full");
        return false;
    };
    QString pfad, grund;
    EXPECT_FALSE(a.speichern(s, pfad, grund));
    EXPECT_EQ(grund, QStringLiteral("disk full"));
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), vorher);
}
