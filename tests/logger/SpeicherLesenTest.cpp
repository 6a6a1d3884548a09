// The memory read-out against the simulated bus: ranges, blocks, the pointer
// window, error values, synchronisation with a recording logger, Cancel and
// read failures.
#include "LeseTestHilfe.h"

#include "base/Einstellungen.h"
#include "bus/KovinetBefehle.h"

#include <QTemporaryDir>
#include <QTextStream>

using namespace lesetest;
namespace bf = kv::befehl;

namespace {

// Two channels at addresses 1 and 2, halted after 300 records a minute apart;
// every value is its record's serial number (1 for the first).
const QByteArray Angehalten300 = einPort(
    R"({"id": "01200101", "cycle": 60, "serialValues": true, "state": "halted", "recordingSince": "1d",
        "records": 300, "channels": [{"address": 1}, {}]})");

// Converts minutes to days, the unit of Datum; e.g. minuten(299) = 299/1440 ≈ 0.2076.
double minuten(int n) { return n * 60.0 / 86400.0; }

struct LesenTest : AmSimulator
{
    QString text(int n) const { return ctx.Text(n); }
    // Every value of every series is its record's serial number, and the
    // times follow from the first one.
    void pruefeSerienwerte(qint32 ersteNummer)
    {
        // Each value must equal ersteNummer + i; e.g. a read from record 100 (0-based) expects
        // 101. A failed ASSERT ends only this helper at the first mismatch.
        const LoggerDaten &d = modell.daten;
        for (int s = 0; s < d.P_Daten_Serien(); ++s)
            for (qint32 i = 0; i < d.P_Daten_Datensaetze(); ++i)
                ASSERT_EQ(d.P_Daten_Y(s, i), double(ersteNummer + i)) << "series " << s << " record " << i;
    }
};

} // namespace

// 300 records with a block size of 255 split into 255 + 45 per channel, which makes four block
// reads alternating between the channels.
TEST_F(LesenTest, AllDataOf300RecordsIsTwoBlocksPerChannelAndThePointerIsResetLast)
{
    oeffne(Angehalten300);
    fuelle(1, 2);
    // 600 is 300 records times two channels; a full read must count it down to 0.
    verbindung->RestWerte = 600;
    Datum von = modell.StartZeit, bis = modell.StoppZeit;

    // lies writes the actual data span back into von and bis, as checked after the series.
    ASSERT_TRUE(lies(von, bis));

    const LoggerDaten &d = modell.daten;
    EXPECT_EQ(d.P_Daten_Serien(), 2);
    EXPECT_EQ(d.P_Daten_Datensaetze(), 300);
    EXPECT_DOUBLE_EQ(d.DatenStart(), modell.StartZeit);
    EXPECT_NEAR(d.DatenStopp(), modell.StoppZeit, 1e-9);
    EXPECT_NEAR(d.P_Daten_T(299) - d.P_Daten_T(0), minuten(299), 1e-9);
    EXPECT_EQ(d.DatenZyklus(), 60);
    pruefeSerienwerte(1);
    EXPECT_DOUBLE_EQ(von, d.DatenStart());
    EXPECT_DOUBLE_EQ(bis, d.DatenStopp());

    // Block 1 on both channels, then block 2 with the remaining 45.
    const auto bloecke = bus->nur(bf::BlockLesen);
    ASSERT_EQ(bloecke.size(), 4u);
    const int16_t adressen[] = {1, 2, 1, 2};
    // Each block read carries its start index in the value argument and its count in the number
    // argument.
    const double starts[] = {0, 0, 255, 255};
    const int32_t zahlen[] = {255, 255, 45, 45};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(bloecke[i].adresse, adressen[i]);
        EXPECT_EQ(bloecke[i].wertVorher, starts[i]);
        EXPECT_EQ(bloecke[i].nummerVorher, zahlen[i]);
    }
    // The last bus command resets the pointer with -1; the later tests check this after failures
    // too.
    EXPECT_EQ(bus->log.back().befehl, bf::LeseZeiger);
    EXPECT_EQ(bus->log.back().nummerVorher, -1);
    EXPECT_EQ(verbindung->Blockgroesse, 255);
    EXPECT_EQ(verbindung->RestWerte, 0);
    // A successful read marks the data unsaved once and beeps once, without any message.
    EXPECT_EQ(ungespeichert, 1);
    EXPECT_EQ(meldungen.piepse, 1);
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    EXPECT_EQ(fortschritt.titel, text(260) + QStringLiteral(": Logger"));
    EXPECT_EQ(fortschritt.werte.back(), 100);
    EXPECT_FALSE(fortschritt.offen);
    EXPECT_FALSE(modell.DatenAusAufzeichnung);
    EXPECT_EQ(modell.DatenAufzeichnungsIndex, -1);
}

TEST_F(LesenTest, RangesAreSnappedToRecordsAndKeptInsideTheMemory)
{
    struct Fall
    {
        const char *name;
        double von, bis;   // minutes after the first record
        qint32 erste, anzahl;
    };
    // Ranges snap to whole records and are clamped to the memory. For example, 100.3 to 149 min
    // gives records 100 to 149, i.e. 50 records, whose values start at 101. A range ending past
    // the newest record stops at record 299, which gives 10 records from 290.
    const Fall faelle[] = {
        {"before the first record", -60, 9, 0, 10},
        {"past the newest record", 290, 299 + 60, 290, 10},
        {"between records", 100.3, 149, 100, 50},
        {"one record", 5, 5, 5, 1},
        {"everything, early and late", -600, 900, 0, 300},
    };
    oeffne(Angehalten300);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The same scenario is refilled for each case so that every read starts from a freshly
        // loaded state.
        fuelle(1, 2);
        const Datum erster = modell.StartZeit;
        Datum von = erster + minuten(1) * f.von, bis = erster + minuten(1) * f.bis;
        ASSERT_TRUE(lies(von, bis));
        EXPECT_EQ(modell.daten.P_Daten_Datensaetze(), f.anzahl);
        EXPECT_NEAR(modell.daten.DatenStart(), erster + minuten(f.erste), 1e-9);
        pruefeSerienwerte(f.erste + 1);
    }
}

// 70000 records need ceil(70000/255) = 275 blocks. The pointer step for block size 255 is 65535 =
// 257 × 255, so the shift falls exactly after block 257.
TEST_F(LesenTest, MoreThan65535RecordsShiftThePointerAndRestartTheBlockIndex)
{
    oeffne(einPort(R"({"id": "01200104", "cycle": 1, "memory": 70000, "serialValues": true, "state": "halted",
                       "recordingSince": "2d", "records": 70000, "channels": [{"address": 3}]})"));
    fuelle(3, 1);
    ASSERT_TRUE(liesAlles());
    EXPECT_EQ(modell.daten.P_Daten_Datensaetze(), 70000);
    pruefeSerienwerte(1);

    // Pointer: placed at the oldest record, shifted once by -65535, reset.
    const auto zeiger = bus->nur(bf::LeseZeiger);
    ASSERT_EQ(zeiger.size(), 3u);
    // The pointer is first placed at the oldest record, 70000 - 1 = 69999 back.
    EXPECT_EQ(zeiger[0].nummerVorher, 69999);
    EXPECT_EQ(zeiger[1].nummerVorher, -65535);
    EXPECT_EQ(zeiger[2].nummerVorher, -1);
    // The shift comes after block 257; block 258 starts again at index 0.
    const auto bloecke = bus->nur(bf::BlockLesen);
    ASSERT_EQ(bloecke.size(), 275u);
    // Block index 256 starts at 65280. The block after the shift starts at 0 again, and the last
    // block starts at (274 - 257) × 255 = 4335 with 70000 - 69870 = 130 records.
    EXPECT_EQ(bloecke[256].wertVorher, 256.0 * 255);
    EXPECT_EQ(bloecke[257].wertVorher, 0.0);
    EXPECT_EQ(bloecke[274].wertVorher, 17.0 * 255);
    EXPECT_EQ(bloecke[274].nummerVorher, 70000 - 274 * 255);
    // Finds the shift in the full log; the command just before it must be the block starting at
    // 65280.
    size_t vorVerschiebung = 0;
    for (size_t i = 0; i < bus->log.size(); ++i)
        if (bus->log[i].befehl == bf::LeseZeiger && bus->log[i].nummerVorher == -65535)
            vorVerschiebung = i;
    EXPECT_EQ(bus->log[vorVerschiebung - 1].wertVorher, 256.0 * 255);
}

TEST_F(LesenTest, ErrorValuesAreStoredAsErrorCodes)
{
    oeffne(Angehalten300);
    fuelle(1, 2);
    // Only channel 2's fourth value of each block is replaced; channel 1 keeps its serial value 4.
    bus->nachher = [](int16_t adresse, int16_t befehl, double *wert, int32_t *, int16_t &) {
        if (befehl == bf::BlockLesen && adresse == 2)
            wert[3] = 100000005.0;
    };
    ASSERT_TRUE(liesAlles());
    const double gespeichert = modell.daten.P_Daten_Y(1, 3);
    // The error value is stored as the code 16357, which LoggerDaten recognises as an error value
    // and the connection can name.
    EXPECT_EQ(gespeichert, 16357.0);
    EXPECT_TRUE(LoggerDaten::istFehlerwert(gespeichert));
    EXPECT_FALSE(verbindung->FehlerwertText(gespeichert).isEmpty());
    EXPECT_EQ(modell.daten.P_Daten_Y(0, 3), 4.0);
}

TEST_F(LesenTest, ARecordingLoggerThatMovesOnIsReadAgainInStep)
{
    oeffne(einPort(R"({"id": "01200105", "cycle": 60, "serialValues": true, "state": "recording",
                       "recordingSince": "2h", "channels": [{"address": 4}, {}]})"));
    fuelle(4, 2);
    const qint32 vorher = modell.P_Datensaetze;
    // A new record right after the pointer was placed.
    sim->neuerDatensatzNach(4, bf::LeseZeiger, 1);
    // bis reaches 5 min past the stop time, so the record added during the read falls inside the
    // range.
    Datum von = modell.StartZeit, bis = modell.StoppZeit + minuten(5);
    ASSERT_TRUE(lies(von, bis));

    EXPECT_EQ(modell.P_Datensaetze, vorher + 1);
    EXPECT_EQ(bus->nur(bf::LeseZeiger).size(), 3u);   // two passes, and the reset
    EXPECT_EQ(modell.daten.P_Daten_Datensaetze(), vorher + 1);
    pruefeSerienwerte(1);
    EXPECT_NEAR(modell.daten.DatenStopp(), modell.StoppZeit, 1e-9);
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
}

TEST_F(LesenTest, ALoggerThatNeverHoldsStillIsGivenUpAfter30SynchronisationFailures)
{
    oeffne(einPort(R"({"id": "01200105", "cycle": 60, "state": "recording", "recordingSince": "2h",
                       "channels": [{"address": 4}]})"));
    fuelle(4, 1);
    modell.daten.anlegen(1, 5, 45000, 60);
    int zaehler = 100;
    // Every record-count read gets a new, larger number with result 0, so the logger never appears
    // to hold still.
    bus->vorher = [&](int16_t, int16_t befehl, double *, int32_t *nummer, int16_t &r) {
        if (befehl != bf::Datensaetze)
            return false;
        *nummer = ++zaehler;
        r = 0;
        return true;
    };
    ASSERT_FALSE(liesAlles());
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.letzte().text, text(542));
    EXPECT_EQ(mb::symbol(meldungen.letzte().stil), mb::Critical);
    // 31 passes failed, each with two counts; then one more count at the start.
    EXPECT_EQ(bus->nur(bf::Datensaetze).size(), 31u * 2);
    // No block is read, and the 5 records the window held before stay.
    EXPECT_TRUE(bus->nur(bf::BlockLesen).empty());
    EXPECT_EQ(bus->log.back().nummerVorher, -1);
    EXPECT_EQ(modell.daten.P_Daten_Datensaetze(), 5);   // what the window held stays
}

TEST_F(LesenTest, CancelKeepsTheBlocksRead)
{
    oeffne(Angehalten300);
    fuelle(1, 2);
    verbindung->RestWerte = 600;
    // The fourth progress update cancels, so exactly the first block of both channels is read.
    fortschritt.cancelNach = 4;   // start, two channels, end of block 1
    ASSERT_TRUE(liesAlles());
    EXPECT_TRUE(lesen->Abgebrochen);
    EXPECT_FALSE(lesen->AutoreadLesefehler);
    EXPECT_EQ(modell.daten.P_Daten_Datensaetze(), 255);
    pruefeSerienwerte(1);
    // 255 records are kept, the last one 254 minutes after the first.
    EXPECT_NEAR(modell.daten.DatenStopp(), modell.StartZeit + minuten(254), 1e-9);
    EXPECT_EQ(bus->nur(bf::BlockLesen).size(), 2u);
    EXPECT_EQ(verbindung->RestWerte, 0);
    EXPECT_EQ(ungespeichert, 1);
    EXPECT_EQ(bus->log.back().nummerVorher, -1);
}

// In silent mode, a cancel is reported as an autoread read error with code 0 rather than as a
// normal cancel.
TEST_F(LesenTest, AnAutoreadCancelIsReportedAsAReadError)
{
    oeffne(Angehalten300);
    fuelle(1, 2);
    lesen->Still = true;
    fortschritt.cancelNach = 4;
    ASSERT_TRUE(liesAlles());
    EXPECT_TRUE(lesen->AutoreadLesefehler);
    EXPECT_EQ(lesen->AutoreadFehlercode, 0);
}

TEST_F(LesenTest, ReadFailuresKeepTheCompleteBlocksOrLeaveNoDataAtAll)
{
    struct Fall
    {
        const char *name;
        int abAufruf;        // the 224 transfers from this one on fail (1-based)
        int16_t ergebnis;    // their result
        int32_t geliefert;   // values they deliver
        qint32 anzahl;       // records kept
        int16_t code;        // reported failure
        bool torvale;        // the converter hint is shown
    };
    // Transfers run block 1 channel 1, block 1 channel 2, block 2 channel 1, block 2 channel 2.
    // Failing from the 3rd or 4th keeps block 1 (255 records); failing from the 1st keeps nothing.
    const Fall faelle[] = {
        {"no answer in block 2", 3, kv::KeineAntwort, 0, 255, kv::KeineAntwort, true},
        {"checksum on channel 2 of block 2", 4, kv::Pruefsumme, 0, 255, kv::Pruefsumme, false},
        {"short delivery with a good code", 3, 0, 10, 255, LoggerSpeicherLesen::ZuWenigWerte, false},
        {"first block fails", 1, kv::Pruefsumme, 0, 0, kv::Pruefsumme, false},
    };
    oeffne(Angehalten300);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        fuelle(1, 2);
        meldungen.leeren();
        gewartet = 0;
        ungespeichert = -1;
        // The window held 7 records before. On failure, complete blocks replace them, or no series
        // remain at all.
        modell.daten.anlegen(2, 7, 45000, 60);
        int aufrufe = 0;
        // From the call numbered abAufruf on, every block read is answered by the hook with the
        // case's result and delivered count.
        bus->vorher = [&](int16_t, int16_t befehl, double *, int32_t *nummer, int16_t &r) {
            if (befehl != bf::BlockLesen || ++aufrufe < f.abAufruf)
                return false;
            *nummer = f.geliefert;
            r = f.ergebnis;
            return true;
        };
        EXPECT_EQ(liesAlles(), f.anzahl > 0);
        bus->vorher = nullptr;
        EXPECT_EQ(modell.daten.P_Daten_Datensaetze(), f.anzahl);
        if (f.anzahl > 0)
            pruefeSerienwerte(1);
        else
            EXPECT_EQ(modell.daten.P_Daten_Serien(), 0);
        // ungespeichert was set to -1 above, so this shows whether the read marked data unsaved
        // (1) or not (0).
        EXPECT_EQ(ungespeichert, f.anzahl > 0 ? 1 : 0);
        EXPECT_TRUE(lesen->AutoreadLesefehler);
        EXPECT_EQ(lesen->AutoreadFehlercode, f.code);
        // The failing transfer is tried four times in all, with three waits, so aufrufe ends at
        // abAufruf + 3.
        EXPECT_EQ(gewartet, 3);   // before attempts 3 and 4, and after 4
        EXPECT_EQ(aufrufe, f.abAufruf + 3);
        ASSERT_EQ(meldungen.gezeigt.size(), 1);
        const QString t = meldungen.letzte().text;
        // The message starts with the text for its code and always contains text 781. Text 763
        // appears only for the missing answer.
        EXPECT_TRUE(t.startsWith(lesen->LeseFehlerText(f.code))) << qPrintable(t);
        EXPECT_TRUE(t.contains(text(781)));
        EXPECT_EQ(t.contains(text(763)), f.torvale);
        EXPECT_EQ(meldungen.letzte().titel, text(260));
        EXPECT_EQ(bus->log.back().nummerVorher, -1);
    }
}

TEST_F(LesenTest, AShortDeliveryThatIsRepeatedInFullCountsAsRead)
{
    oeffne(Angehalten300);
    fuelle(1, 2);
    // The simulator shortens one delivery; the repeated transfer delivers in full, so the read
    // needs no wait and shows no message.
    sim->kurzeLieferung(2, 1, 10);
    ASSERT_TRUE(liesAlles());
    EXPECT_EQ(modell.daten.P_Daten_Datensaetze(), 300);
    pruefeSerienwerte(1);
    EXPECT_EQ(gewartet, 0);
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
}

TEST_F(LesenTest, AnOlderRecordingIsReadWithoutTouchingTheLoggersState)
{
    oeffne(einPort(R"({"id": "01200102", "cycle": 60, "multiRecording": true, "serialValues": true,
                       "state": "recording", "recordingSince": "1h",
                       "recordings": [{"startAgo": "10d", "cycle": "10m", "records": 100}],
                       "channels": [{"address": 5}]})"));
    fuelle(5, 1);
    ASSERT_EQ(modell.Info_LMA_Anzahl, 2);
    // A copy of the model, so the logger's state after the read can be compared field by field.
    const LoggerModell vorher = modell;
    modell.Info_LMA_AufzeichnungsIndex = 0;
    // Index 0 selects the older recording; placing the file pointer must return 0.
    ASSERT_EQ(lesen->LLS_SetzeFileZeiger(), 0);
    ASSERT_TRUE(liesAlles());

    EXPECT_EQ(modell.P_Datensaetze, vorher.P_Datensaetze);
    EXPECT_EQ(modell.StartZeit, vorher.StartZeit);
    EXPECT_EQ(modell.StoppZeit, vorher.StoppZeit);
    EXPECT_EQ(modell.P_Zykluszeit, vorher.P_Zykluszeit);
    EXPECT_EQ(modell.daten.P_Daten_Datensaetze(), 100);
    // The older recording's 10-minute cycle gives a cycle of 600 s and 100 records, while the
    // model's own cycle and counts stay unchanged.
    EXPECT_EQ(modell.daten.DatenZyklus(), 600);
    EXPECT_NEAR(modell.daten.DatenStart(), modell.aufzeichnungen[0].AufzeichnungStart, 1e-9);
    pruefeSerienwerte(1);
    EXPECT_TRUE(modell.DatenAusAufzeichnung);
    EXPECT_EQ(modell.DatenAufzeichnungsIndex, 0);
}

TEST_F(LesenTest, ABadCycleOrCountIsRefusedAndTheWindowKeepsItsData)
{
    struct Fall
    {
        const char *name;
        qint32 zyklus, datensaetze;
        int text;
    };
    // Cycles 0 and -1 are refused with text 544, and a count of -1 with text 541. No block is
    // read, and the 7 records the window held stay.
    const Fall faelle[] = {
        {"cycle 0", 0, 100, 544},
        {"cycle unknown", -1, 100, 544},
        {"count out of range", 600, -1, 541},
    };
    oeffne(einPort(R"({"id": "01200102", "cycle": 60, "multiRecording": true, "state": "stopped",
                       "recordings": [{"startAgo": "10d", "cycle": "10m", "records": 100}],
                       "channels": [{"address": 5}]})"));
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        fuelle(5, 1);
        meldungen.leeren();
        modell.daten.anlegen(1, 7, 45000, 60);
        // The selected recording's cycle and count are overwritten after fuelle, so the read sees
        // the bad values.
        modell.aufzeichnungen[0].AufzeichnungZyklus = f.zyklus;
        modell.aufzeichnungen[0].AufzeichnungDatensaetze = f.datensaetze;
        EXPECT_FALSE(liesAlles());
        ASSERT_EQ(meldungen.gezeigt.size(), 1);
        EXPECT_TRUE(meldungen.letzte().text.startsWith(text(f.text)));
        EXPECT_TRUE(bus->nur(bf::BlockLesen).empty());
        EXPECT_EQ(modell.daten.P_Daten_Datensaetze(), 7);
        EXPECT_EQ(ungespeichert, -1);
    }
}

TEST_F(LesenTest, ALoggerWithoutClockIsTimedByItsCountdownAndPlacedTwice)
{
    oeffne(einPort(R"({"id": "01200103", "clock": false, "cycle": 30, "serialValues": true, "state": "recording",
                       "recordingSince": "1h", "channels": [{"address": 7}]})"));
    fuelle(7, 1);
    ASSERT_FALSE(modell.P_IsEchtzeitLogger);
    ASSERT_TRUE(liesAlles());
    EXPECT_EQ(modell.daten.P_Daten_Datensaetze(), modell.P_Datensaetze);
    pruefeSerienwerte(1);
    const auto zeiger = bus->nur(bf::LeseZeiger);
    ASSERT_EQ(zeiger.size(), 3u);
    // A logger without a clock has its pointer placed twice at the same position and is timed by a
    // state read instead of a last-record read.
    EXPECT_EQ(zeiger[0].nummerVorher, zeiger[1].nummerVorher);
    EXPECT_FALSE(bus->nur(bf::Zustand).empty());
    EXPECT_TRUE(bus->nur(bf::LetzterDatensatz).empty());
}

TEST_F(LesenTest, AStoppedSingleRecordingLoggerHasNothingToRead)
{
    oeffne(einPort(R"({"id": "01200101", "cycle": 60, "state": "stopped", "channels": [{"address": 1}]})"));
    fuelle(1, 1);
    // With nothing to read, no block is requested, but the pointer is still reset.
    EXPECT_FALSE(liesAlles());
    EXPECT_TRUE(bus->nur(bf::BlockLesen).empty());
    EXPECT_EQ(bus->log.back().nummerVorher, -1);
}

TEST_F(LesenTest, TheStandardCommentIsLoadedAfterARead)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("vorlage.txt"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Halle 3\nRegal 7");
    }
    Einstellungen einstellungen(ctx);
    ctx.einstellungen = &einstellungen;
    einstellungen.StandardCommentFilename = datei;
    struct Fall
    {
        bool automatisch, ueberschreiben;
        const char *vorher, *nachher;
    };
    // Automatic loading fills an empty comment with the file text plus a final newline. It
    // overwrites existing text only with the overwrite flag, and with automatic loading off the
    // comment is left alone.
    const Fall faelle[] = {
        {true, false, "", "Halle 3\nRegal 7\n"},
        {true, false, "mein Text", "mein Text"},
        {true, true, "mein Text", "Halle 3\nRegal 7\n"},
        {false, true, "", ""},
    };
    oeffne(Angehalten300);
    for (const Fall &f : faelle) {
        fuelle(1, 2);
        einstellungen.StandardCommentAutomatic = f.automatisch;
        einstellungen.StandardCommentOverwrite = f.ueberschreiben;
        modell.P_DatenKommentar = QString::fromUtf8(f.vorher);
        ASSERT_TRUE(liesAlles());
        EXPECT_EQ(modell.P_DatenKommentar, QString::fromUtf8(f.nachher));
    }
    // The settings object is local to this test, so the context's pointer to it is cleared before
    // it goes out of scope.
    ctx.einstellungen = nullptr;
}

TEST(LeseSchritte, BlockSizeFollowsTheConverterAndTheLine)
{
    struct Fall
    {
        int16_t konverter;
        bool modem;
        int32_t block, schritt;
    };
    // In every row the pointer step is the largest multiple of the block size not above 65535: 468
    // × 140 = 65520, 257 × 255 = 65535 and 262 × 250 = 65500.
    const Fall faelle[] = {
        {0, false, 140, 65520}, {1, false, 140, 65520}, {1, true, 140, 65520}, {6, false, 255, 65535},
        {7, false, 255, 65535}, {9, false, 255, 65535}, {6, true, 250, 65500}, {9, true, 250, 65500},
    };
    for (const Fall &f : faelle) {
        const int32_t b = LoggerSpeicherLesen::BlockgroesseFuer(f.konverter, f.modem);
        EXPECT_EQ(b, f.block) << f.konverter << " " << f.modem;
        EXPECT_EQ(LoggerSpeicherLesen::Zeigerschritt(b), f.schritt);
    }
}

TEST(LeseSchritte, TheCountRoundsHalvesToEvenAndUsesTheSelectedRecordingsCycle)
{
    Kontext ctx;
    LoggerModell m;
    m.setzeKanalzahl(1);
    m.P_Zykluszeit = 60;
    LoggerSpeicherLesen l(ctx, m);
    const Datum t0 = 45000;
    // The count is the span in cycles rounded half to even, plus one; one day at 60 s gives 1440 +
    // 1 = 1441.
    EXPECT_EQ(l.LLS_CalcNrOfValuesWanted(t0, t0), 1);
    EXPECT_EQ(l.LLS_CalcNrOfValuesWanted(t0, t0 + 150.0 / 86400), 3);   // 2.5 cycles -> 2
    EXPECT_EQ(l.LLS_CalcNrOfValuesWanted(t0, t0 + 210.0 / 86400), 5);   // 3.5 cycles -> 4
    EXPECT_EQ(l.LLS_CalcNrOfValuesWanted(t0, t0 + 1), 1441);

    m.Info_LoggerMehrfach = true;
    m.Info_LMA_Anzahl = 2;
    m.aufzeichnungen.resize(2);
    m.aufzeichnungen[0].AufzeichnungZyklus = 600;
    m.Info_LMA_AufzeichnungsIndex = 0;
    // With a multiple recording selected, its cycle is used instead: a day at 600 s gives 144 + 1
    // = 145, and cycle -1 gives 0.
    EXPECT_EQ(l.LLS_CalcNrOfValuesWanted(t0, t0 + 1), 145);
    m.aufzeichnungen[0].AufzeichnungZyklus = -1;
    EXPECT_EQ(l.LLS_CalcNrOfValuesWanted(t0, t0 + 1), 0);
}

TEST_F(LesenTest, NewDataReachTheDiagramAndFunctionWindowsWhenTheWindowHeldDataBefore)
{
    struct Empfaenger final : DatenEmpfaenger
    {
        QStringList neu;
        int aufgefrischt = 0;
        void loggerDatenNeu(int quelle, int kanal, const LoggerDaten &d) override
        {
            neu << QStringLiteral("%1/%2/%3").arg(quelle).arg(kanal).arg(d.P_Daten_Datensaetze());
        }
        void loggerSerienAuffrischen(int) override { ++aufgefrischt; }
    } e;
    oeffne(Angehalten300);
    // New series are handed to receivers only if the window held data before; the series refresh
    // is called once in both cases.
    for (const bool vorher : {false, true}) {
        SCOPED_TRACE(vorher ? "held data" : "no data before");
        fuelle(1, 2);
        // MyIndex 3 appears as the source number in each receiver entry, e.g. "3/1/300".
        modell.MyIndex = 3;
        e.neu.clear();
        e.aufgefrischt = 0;
        if (vorher)
            modell.daten.anlegen(2, 10, 45000, 60);
        lesen->Empfaenger = [&] { return QList<DatenEmpfaenger *>{&e}; };
        ASSERT_TRUE(liesAlles());
        const QStringList erwartet =
            vorher ? QStringList{QStringLiteral("3/1/300"), QStringLiteral("3/2/300")} : QStringList{};
        EXPECT_EQ(e.neu, erwartet);
        EXPECT_EQ(e.aufgefrischt, 1);
    }
}
