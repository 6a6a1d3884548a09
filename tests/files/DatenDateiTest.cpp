// The data-file formats: the layout byte for byte, round trips, the edge
// cases of comment and name, older versions, and hostile files.
#include "DateiTestHilfe.h"
#include "files/DatenDatei.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <limits>

using namespace testhilfe;
using Art = DateiBeschreibung::Art;
// The one code page for every write and read here; in Win1252 "°" is the single byte 0xB0, which
// the function-file test relies on when it expects a unit length of 2 for "°C".
constexpr auto CP = ansi::CodePage::Win1252;

namespace {

// Each test gets a fresh fixture, so its QTemporaryDir is new, starts empty, and is deleted with
// its contents when the test ends.
class DatenDateiTest : public ::testing::Test
{
protected:
    // Every test that names no file shares "daten.lx1" in the temporary folder, so a later write
    // there replaces the earlier file.
    QString pfad(const QString &name = QStringLiteral("daten.lx1")) const { return dir.filePath(name); }

    // Writes a logger file of n series and m records and returns its bytes.
    QByteArray schreibeLogger(int n, qint32 m, const DateiBeschreibung &b, const QString &name = "daten.lx1")
    {
        // gtest's ASSERT macros can only be used in functions returning void, so this helper uses
        // EXPECT; a failed write is reported, but the helper still returns whatever bytes are on
        // disk.
        LoggerDaten d;
        datenFuellen(d, n, m);
        EXPECT_TRUE(datendatei::Schreiben(pfad(name), b, d, CP).ok());
        return lesen(pfad(name));
    }

    // Holds the temporary folder that pfad() resolves names against.
    QTemporaryDir dir;
};

} // namespace

TEST_F(DatenDateiTest, LoggerDateiLiegtByteFuerByteWieBeschrieben)
{
    const DateiBeschreibung b = loggerBeschreibung(2);
    const QByteArray f = schreibeLogger(2, 3, b);
    // The values start at offset 4007 and take 8 bytes each; 2 series by 3 records gives 4007 + 48
    // = 4055, the offset just past them.
    const qint64 werteEnde = 4007 + 8 * 2 * 3;
    const qint64 p = werteEnde + 1;                       // 1-based position of the comment
    const QByteArray kommentar = ansi::kodieren(b.Kommentar, CP);
    // The comment plus its end byte 4 fill k + 1 bytes from offset 4055, so the 2-byte name length
    // starts at 4055 + k + 1.
    const qint64 name = werteEnde + kommentar.size() + 1;   // offset of the name's length
    // Skips the 2-byte length, the name bytes and the name's end byte 4, which lands on the first
    // extended block.
    const qint64 erweitert = name + 2 + b.Name.size() + 1;
    // The first extended block takes a full 100 bytes, but the file ends after the first 72 bytes
    // of the second block.
    ASSERT_EQ(f.size(), erweitert + 100 + 72);

    // {1-based position, kind, expected}: 'I' Integer, 'L' Long, 'D' Double.
    struct Feld { double pos; char art; double wert; };
    // Positions are 1-based. They are stored as double so that fixed positions, positions computed
    // from qint64 and the expected values can share one table.
    const Feld felder[] = {
        {1, 'I', 30}, {51, 'L', 4}, {100, 'L', double(p)}, {104, 'L', double(kommentar.size())},
        {1000, 'L', 2}, {1004, 'L', double(qint32(0x23000059))}, {1008, 'D', 52}, {1016, 'L', 32}, {1024, 'I', -1},
        {1026, 'I', 0},
        // channel blocks at 1070 + 30 i
        {1100, 'L', 1}, {1104, 'L', 10}, {1108, 'L', 1}, {1112, 'D', -20.5}, {1120, 'D', 80.25}, {1128, 'I', 10},
        {1130, 'L', 2}, {1134, 'L', 11}, {1138, 'L', 2}, {1142, 'D', -21.5}, {1150, 'D', 81.25}, {1158, 'I', 11},
        // alarm blocks at 1470 + 30 i
        {1500, 'I', -1}, {1502, 'I', -1}, {1504, 'D', -5}, {1512, 'D', 30}, {1520, 'L', 120},
        {1530, 'I', -1}, {1532, 'I', 0}, {1534, 'D', -6}, {1542, 'D', 31}, {1550, 'L', 121},
        {2000, 'L', 2}, {2004, 'L', 3}, {2008, 'I', 0}, {2012, 'L', 60},
        {2100, 'L', 1}, {2200, 'L', 2},
        {4000, 'D', 45356.5}, {4008, 'D', 6.7}, {4016, 'D', 16.7}, {4024, 'D', 6.825}, {4040, 'D', 16355},
        {double(name) + 1, 'I', double(b.Name.size())},
        // extended block of series 1 right after the name's end marker, series 2 100 bytes on
        {double(erweitert) + 1, 'L', 1}, {double(erweitert) + 5, 'L', -38}, {double(erweitert) + 9, 'L', 2},
        {double(erweitert) + 13, 'D', -40}, {double(erweitert) + 21, 'D', 125}, {double(erweitert) + 29, 'I', -1},
        {double(erweitert) + 33, 'L', 350}, {double(erweitert) + 37, 'I', 0}, {double(erweitert) + 41, 'D', 0.25},
        {double(erweitert) + 49, 'D', 1.5}, {double(erweitert) + 57, 'L', 3}, {double(erweitert) + 61, 'I', 0},
        {double(erweitert) + 65, 'L', 60}, {double(erweitert) + 69, 'L', 1234},
        {double(erweitert) + 137, 'I', -1},   // series 2 has correction values
    };
    for (const Feld &x : felder) {
        // Turns the 1-based position into the 0-based offset that the bytes readers take; for
        // example, position 51 (the version, 4) is read at offset 50.
        const qint64 o = qint64(x.pos) - 1;
        // Each reader's result is widened to double, so one exact comparison covers all three
        // field kinds; the expected values are all exactly representable.
        const double ist = x.art == 'I' ? bytes::integer(f, o) : x.art == 'L' ? bytes::long32(f, o) : bytes::dbl(f, o);
        EXPECT_EQ(ist, x.wert) << "position " << qint64(x.pos);
    }
    // The first Integer, 30, is the length of this tag text at offset 2.
    EXPECT_EQ(f.mid(2, 30), QByteArray("Velmorante LumatixFormat-Datei"));
    // The rest of the tag area, up to the version at offset 50, is filled with zero bytes.
    EXPECT_EQ(f.mid(32, 18), QByteArray(18, '\0'));
    // A channel label is stored blank-padded to 40 bytes.
    EXPECT_EQ(f.mid(2103, 40), QByteArray("Kanal 1").leftJustified(40, ' '));
    // Position p read from the header points at the comment, and the comment is closed by byte 4.
    EXPECT_EQ(f.mid(p - 1, kommentar.size() + 1), kommentar + '\x04');
    EXPECT_EQ(f.mid(name + 2, b.Name.size() + 1), b.Name.toLatin1() + '\x04');
    EXPECT_EQ(f.mid(erweitert + 72, 28), QByteArray(28, '\0'));   // reserved, never written
}

TEST_F(DatenDateiTest, LoggerDatenKommenGleichZurueckWerteAufAchtStellen)
{
    DateiBeschreibung b = loggerBeschreibung(3);
    LoggerDaten d;
    datenFuellen(d, 3, 1000);
    // These values have more digits than the eight places that are kept, so the read-back values
    // must differ from what was written.
    d.serie(1)[5] = 1.234567891234;
    // -4e-9 rounds to zero at eight places; EXPECT_EQ treats -0.0 and 0.0 as equal, so only the
    // rounding to zero is checked.
    d.serie(2)[999] = -0.000000004;
    ASSERT_TRUE(datendatei::Schreiben(pfad(), b, d, CP).ok());

    DateiBereitstellung r;
    ASSERT_TRUE(datendatei::Lesen(pfad(), r, Art::Logger, CP).ok());
    const DateiBeschreibung &g = r.beschreibung;
    EXPECT_EQ(g.Version, 4);
    EXPECT_EQ(g.ID, b.ID);
    EXPECT_EQ(g.ProgVersion, 52);
    EXPECT_EQ(g.ProgKennung, 32);
    EXPECT_TRUE(g.LoggerBezeichner);
    EXPECT_EQ(g.Kommentar, b.Kommentar);
    EXPECT_EQ(g.Name, b.Name);
    ASSERT_EQ(g.serien(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g.kanal[i].Adresse, b.kanal[i].Adresse);
        EXPECT_EQ(g.kanal[i].Einheit, b.kanal[i].Einheit);
        EXPECT_EQ(g.kanal[i].Messart, b.kanal[i].Messart);
        EXPECT_EQ(g.kanal[i].DP, b.kanal[i].DP);
        EXPECT_EQ(g.kanal[i].AnzeigeMax, b.kanal[i].AnzeigeMax);
        EXPECT_EQ(g.kanal[i].Bezeichner, b.kanal[i].Bezeichner);
        EXPECT_EQ(g.alarm[i].VerzoegerungVorhanden, b.alarm[i].VerzoegerungVorhanden);
        EXPECT_EQ(g.alarm[i].AlarmMax, b.alarm[i].AlarmMax);
        EXPECT_EQ(g.alarm[i].AlarmVerzoegerung, b.alarm[i].AlarmVerzoegerung);
        EXPECT_EQ(g.info[i].KorrekturVorhanden, b.info[i].KorrekturVorhanden);
        EXPECT_EQ(g.info[i].Impulsmodul, b.info[i].Impulsmodul);
        // The extended blocks carry -38 and 1234 for every series, as the layout test shows at
        // offsets erweitert+5 and erweitert+69.
        EXPECT_EQ(g.info[i].MessbereichMessart, -38);
        EXPECT_EQ(g.info[i].Impulse, 1234);
    }
    // Channel IDs count on in decimal digits: ...59, ...60, ...61.
    EXPECT_EQ(g.kanal[0].IDText, QStringLiteral("23000059"));
    EXPECT_EQ(g.kanal[2].IDText, QStringLiteral("23000061"));

    const LoggerDaten &w = r.daten;
    ASSERT_EQ(w.P_Daten_Datensaetze(), 1000);
    EXPECT_EQ(w.DatenZyklus(), 60);
    EXPECT_EQ(w.DatenStart(), 45356.5);
    // Times are counted in days, so the stop is the start plus (records − 1) × cycle seconds /
    // 86400: 999 × 60 / 86400 = 0.69375.
    EXPECT_DOUBLE_EQ(w.DatenStopp(), 45356.5 + 999 * 60 / 86400.0);
    EXPECT_EQ(w.P_Daten_Y(1, 5), 1.23456789);
    EXPECT_EQ(w.P_Daten_Y(2, 999), -0.0);
    // datenFuellen puts 16355 at series 0, record 2. It also appears at position 4040 in the
    // layout, which shows that values lie record by record with the series interleaved.
    EXPECT_EQ(w.P_Daten_Y(0, 2), 16355);
    for (int s = 0; s < 3; ++s)
        for (qint32 j = 0; j < 1000; j += 37)
            if (!(s == 1 && j == 5) && !(s == 0 && j == 2)) {
                // Every 37th record of every series must equal the original rounded by the same
                // AchtStellen function; the two cells checked on their own above are skipped.
                EXPECT_EQ(w.P_Daten_Y(s, j), datendatei::AchtStellen(d.P_Daten_Y(s, j)));
            }
}

TEST_F(DatenDateiTest, FunktionsdateiMitEinheitUndMessartTexten)
{
    DateiBeschreibung b;
    b.art = Art::Funktion;
    b.setzeSerien(2);
    b.kanal[0].EinheitText = QStringLiteral("°C");
    b.kanal[0].MessartText = QStringLiteral("Taupunkt");
    b.kanal[0].DP = 2;
    // An empty unit text reads back as one blank, and an empty comment does the same.
    b.kanal[1].EinheitText = QString();     // written as one blank
    b.kanal[1].MessartText = QStringLiteral("Mittel");
    b.kanal[1].DP = 1;
    b.Kommentar = QString();
    b.Name = QStringLiteral("Funktion 1");
    LoggerDaten d;
    datenFuellen(d, 2, 4);
    // A value near the top of the double range is accepted and comes back unchanged.
    d.serie(1)[3] = 1e307;
    ASSERT_TRUE(datendatei::Schreiben(pfad("f.lx1"), b, d, CP).ok());

    const QByteArray f = lesen(pfad("f.lx1"));
    // The function tag is 39 bytes, 9 more than the logger tag, because of "-Funktion".
    EXPECT_EQ(bytes::integer(f, 0), 39);
    EXPECT_EQ(f.mid(2, 39), QByteArray("Velmorante LumatixFormat-Funktion-Datei"));
    EXPECT_EQ(bytes::integer(f, 2007), -1);
    // Where a logger file has its ID at offset 1003, a function file has zero.
    EXPECT_EQ(bytes::long32(f, 1003), 0);
    // In a function file, the first long of each 30-byte channel block holds the text length, and
    // the text itself goes at the end of the file.
    EXPECT_EQ(bytes::long32(f, 1099), 2);      // length of "°C" in the code page
    // The length field stays 0 even though the tail holds one blank for this text.
    EXPECT_EQ(bytes::long32(f, 1129), 0);      // empty text
    EXPECT_EQ(bytes::long32(f, 1107), 2);
    EXPECT_EQ(f.mid(2103, 40), QByteArray(40, ' '));
    // Both 30-byte alarm blocks of a function file are all zeros.
    EXPECT_EQ(f.mid(1499, 60), QByteArray(60, '\0'));
    // The texts are appended channel by channel, unit then kind, each ending in byte 4.
    EXPECT_TRUE(f.endsWith(QByteArray("\xB0" "C\x04Taupunkt\x04 \x04Mittel\x04")));
    EXPECT_EQ(datendatei::erkennen(pfad("f.lx1")), datendatei::Art::Funktion);

    DateiBereitstellung r;
    ASSERT_TRUE(datendatei::Lesen(pfad("f.lx1"), r, Art::Funktion, CP).ok());
    EXPECT_EQ(r.daten.kopf().QuellArt, DateiKopf::Funktion);
    EXPECT_EQ(r.beschreibung.kanal[0].EinheitText, QStringLiteral("°C"));
    EXPECT_EQ(r.beschreibung.kanal[0].MessartText, QStringLiteral("Taupunkt"));
    EXPECT_EQ(r.beschreibung.kanal[1].EinheitText, QStringLiteral(" "));
    EXPECT_EQ(r.beschreibung.kanal[1].MessartText, QStringLiteral("Mittel"));
    EXPECT_EQ(r.beschreibung.kanal[1].DP, 1);
    EXPECT_EQ(r.beschreibung.Kommentar, QStringLiteral(" "));
    EXPECT_EQ(r.beschreibung.Name, QStringLiteral("Funktion 1"));
    EXPECT_EQ(r.daten.P_Daten_Y(1, 3), 1e307);
}

TEST_F(DatenDateiTest, KommentarUndNameGrenzfaelle)
{
    struct Fall
    {
        const char *was;
        QString kommentar, name;
        bool bezeichner;
        QString kommentarGelesen, nameGelesen;
    };
    // 256 characters is the first name length that is not kept: it is replaced by the joined
    // channel labels, or by an empty name when labels are off, while 255 characters survive.
    const QString lang(256, QLatin1Char('N'));
    const Fall faelle[] = {
        {"empty comment is one blank", "", "Name", true, " ", "Name"},
        {"bytes 4 and 0 become blanks", QStringLiteral("a\x04" "b") + QChar(0) + "c", QStringLiteral("x\x04y"), true,
         "a b c", "x y"},
        {"name of 256 characters: the labels", "k", lang, true, "k", "Kanal 1 - Kanal 2"},
        {"name of 256 characters, no labels", "k", lang, false, "k", ""},
        {"name of 255 characters stays", "k", QString(255, QLatin1Char('N')), true, "k", QString(255, QLatin1Char('N'))},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        DateiBeschreibung b = loggerBeschreibung(2);
        b.Kommentar = f.kommentar;
        b.Name = f.name;
        b.LoggerBezeichner = f.bezeichner;
        // Every case rewrites the same file, and the next read sees only that case's bytes.
        schreibeLogger(2, 3, b);
        DateiBereitstellung r;
        ASSERT_TRUE(datendatei::Lesen(pfad(), r, Art::Logger, CP).ok());
        EXPECT_EQ(r.beschreibung.Kommentar, f.kommentarGelesen);
        EXPECT_EQ(r.beschreibung.Name, f.nameGelesen);
        // The extended blocks are found behind a long name as well.
        EXPECT_EQ(r.beschreibung.info[1].KorrekturVorhanden, true);
        EXPECT_EQ(r.beschreibung.info[0].Altitude, 350);
    }
}

TEST_F(DatenDateiTest, FremderKommentarEndetAmByteVier)
{
    QByteArray f = schreibeLogger(1, 2, loggerBeschreibung(1));
    // Position 100 holds the comment's 1-based position, so subtracting 1 gives the offset of its
    // first byte.
    const qint64 p = bytes::long32(f, 99) - 1;
    // The replacement keeps the file length, so only the early byte 4 changes; the reader stops at
    // the first byte 4 and drops "cd".
    f.replace(p, 5, QByteArray("ab\x04" "cd"));   // a writer that let the byte 4 through
    schreiben(pfad(), f);
    DateiBereitstellung r;
    ASSERT_TRUE(datendatei::Lesen(pfad(), r, Art::Logger, CP).ok());
    EXPECT_EQ(r.beschreibung.Kommentar, QStringLiteral("ab"));
}

TEST_F(DatenDateiTest, VersionDreiOhneErweiterteBloeckeVersionFuenfUnbekannt)
{
    const DateiBeschreibung b = loggerBeschreibung(2);
    QByteArray f = schreibeLogger(2, 3, b);
    // Offset 50 is the version field.
    bytes::long32(f, 50, 3);
    // Removing 172 bytes cuts off both extended blocks (100 + 72), leaving a file that ends after
    // the name's byte 4.
    f.chop(172);   // a version-3 writer stopped after the name
    schreiben(pfad(), f);
    DateiBereitstellung r;
    ASSERT_TRUE(datendatei::Lesen(pfad(), r, Art::Logger, CP).ok());
    const KanalInfo &e = r.beschreibung.info[1];
    // With no extended blocks, the range fields are filled from the channel block's unit, kind,
    // decimals and display limits, and correction is off.
    EXPECT_TRUE(e.InfoGelesen);
    EXPECT_EQ(e.MessbereichEinheit, b.kanal[1].Einheit);
    EXPECT_EQ(e.MessbereichMessart, b.kanal[1].Messart);
    EXPECT_EQ(e.MessbereichDP, b.kanal[1].DP);
    EXPECT_EQ(e.MessbereichMin, b.kanal[1].AnzeigeMin);
    EXPECT_EQ(e.MessbereichMax, b.kanal[1].AnzeigeMax);
    EXPECT_FALSE(e.KorrekturVorhanden);
    EXPECT_EQ(r.daten.P_Daten_Datensaetze(), 3);

    bytes::long32(f, 50, 5);
    schreiben(pfad(), f);
    // Version 5 gives UnbekanntesFormat, a different error from versions 0 and −3, which give
    // UngueltigesFormat.
    EXPECT_EQ(datendatei::Lesen(pfad(), r, Art::Logger, CP).art, DateiFehler::UnbekanntesFormat);
}

TEST_F(DatenDateiTest, ZuVieleSerienWerdenAbgelehntDieAlteDateiBleibt)
{
    const QByteArray alt = schreibeLogger(2, 3, loggerBeschreibung(2));
    DateiBeschreibung b = loggerBeschreibung(2);
    b.setzeSerien(14);
    LoggerDaten d;
    datenFuellen(d, 2, 3);
    DateiFehler f = datendatei::Schreiben(pfad(), b, d, CP);
    EXPECT_EQ(f.art, DateiFehler::ZuVieleSerien);
    // The error reports both the limit (13 series for logger files) and the series count that was
    // asked for.
    EXPECT_EQ(f.grenze, 13);
    EXPECT_EQ(f.serien, 14);
    b.art = Art::Funktion;
    b.setzeSerien(11);
    f = datendatei::Schreiben(pfad(), b, d, CP);
    EXPECT_EQ(f.art, DateiFehler::ZuVieleSerien);
    // Function files allow at most 10 series.
    EXPECT_EQ(f.grenze, 10);
    // Neither refused write touched the file already on disk.
    EXPECT_EQ(lesen(pfad()), alt);

    // A folder that cannot take the file: the error, and nothing left behind.
    const QString ordner = pfad("fehlt/x.lx1");
    EXPECT_FALSE(datendatei::Schreiben(ordner, loggerBeschreibung(2), d, CP).ok());
    // QDir::Files lists only files, so this checks that the failed write left no file beside
    // daten.lx1.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("daten.lx1")});
}

TEST_F(DatenDateiTest, DateiArtAusKopfUndName)
{
    schreibeLogger(1, 1, loggerBeschreibung(1), "a.lx1");
    schreiben(pfad("b.LxF"), QByteArray("irgendwas"));
    schreiben(pfad("c.txt"), QByteArray("Velmorante Lumatix"));
    schreiben(pfad("leer.lx1"), QByteArray());
    QFile::copy(pfad("a.lx1"), pfad("d.LXF"));
    EXPECT_EQ(datendatei::erkennen(pfad("a.lx1")), datendatei::Art::Logger);
    // Content that is not recognised still counts as the older format when the name ends in
    // ".lxf", in any letter case.
    EXPECT_EQ(datendatei::erkennen(pfad("b.LxF")), datendatei::Art::Alt);
    // A file holding only the start of the tag, under another name, is not recognised.
    EXPECT_EQ(datendatei::erkennen(pfad("c.txt")), datendatei::Art::Unbekannt);
    EXPECT_EQ(datendatei::erkennen(pfad("leer.lx1")), datendatei::Art::Unbekannt);
    // The header decides the kind, but the older reader takes every ".lxf" name.
    EXPECT_EQ(datendatei::erkennen(pfad("d.LXF")), datendatei::Art::Logger);
    EXPECT_TRUE(datendatei::istAltDateiName(pfad("d.LXF")));
    DateiFehler f;
    // The optional error argument separates a missing file from one that is not recognised.
    EXPECT_EQ(datendatei::erkennen(pfad("fehlt.lx1"), &f), datendatei::Art::Unbekannt);
    EXPECT_EQ(f.art, DateiFehler::NichtGefunden);
}

TEST_F(DatenDateiTest, FeindlicheDateienGebenIhrenFehlerOhneRiesigeAnforderung)
{
    // Every case below starts again from a copy of these good bytes.
    const QByteArray gut = schreibeLogger(2, 3, loggerBeschreibung(2));
    struct Fall
    {
        const char *was;
        std::function<void(QByteArray &)> aendern;
        DateiFehler::Art erwartet;
    };
    const Fall faelle[] = {
        {"cut in the header", [](QByteArray &f) { f.truncate(2000); }, DateiFehler::Dateiende},
        {"cut before the version", [](QByteArray &f) { f.truncate(40); }, DateiFehler::Dateiende},
        {"cut in the values", [](QByteArray &f) { f.truncate(4007 + 20); }, DateiFehler::Dateiende},
        {"no series", [](QByteArray &f) { bytes::long32(f, 999, 0); }, DateiFehler::UngueltigesFormat},
        {"14 series", [](QByteArray &f) { bytes::long32(f, 999, 14); }, DateiFehler::UngueltigesFormat},
        {"negative records", [](QByteArray &f) { bytes::long32(f, 2003, -1); }, DateiFehler::UngueltigesFormat},
        {"2^31-1 records", [](QByteArray &f) { bytes::long32(f, 2003, std::numeric_limits<qint32>::max()); },
         DateiFehler::Dateiende},
        {"more records than the file holds", [](QByteArray &f) { bytes::long32(f, 2003, 20); }, DateiFehler::Dateiende},
        // Damaged tails load what is there.
        {"comment position outside", [](QByteArray &f) { bytes::long32(f, 99, -7); }, DateiFehler::Keiner},
        {"comment position past the end", [](QByteArray &f) { bytes::long32(f, 99, 1 << 30); }, DateiFehler::Keiner},
        {"name length beyond the file", [](QByteArray &f) { bytes::integer(f, 4007 + 48 + 28, 0x7FFF); },
         DateiFehler::Keiner},
        {"tail cut", [](QByteArray &f) { f.truncate(4007 + 48 + 3); }, DateiFehler::Keiner},
        // Fields no writer produces: refused, never shown as 1899-12-30 or nan.
        {"version 0", [](QByteArray &f) { bytes::long32(f, 50, 0); }, DateiFehler::UngueltigesFormat},
        {"version -3", [](QByteArray &f) { bytes::long32(f, 50, -3); }, DateiFehler::UngueltigesFormat},
        {"first time NaN", [](QByteArray &f) { bytes::dbl(f, 3999, std::nan("")); }, DateiFehler::UngueltigesFormat},
        {"first time +Inf", [](QByteArray &f) { bytes::dbl(f, 3999, HUGE_VAL); }, DateiFehler::UngueltigesFormat},
        {"first time -Inf", [](QByteArray &f) { bytes::dbl(f, 3999, -HUGE_VAL); }, DateiFehler::UngueltigesFormat},
        {"first time 1e308", [](QByteArray &f) { bytes::dbl(f, 3999, 1e308); }, DateiFehler::UngueltigesFormat},
        {"first time -1e308", [](QByteArray &f) { bytes::dbl(f, 3999, -1e308); }, DateiFehler::UngueltigesFormat},
        {"last time after the year 9999", [](QByteArray &f) { bytes::dbl(f, 3999, 2958465.9999); },
         DateiFehler::UngueltigesFormat},
        {"cycle 0", [](QByteArray &f) { bytes::long32(f, 2011, 0); }, DateiFehler::UngueltigesFormat},
        {"cycle -60 (first time after the last)", [](QByteArray &f) { bytes::long32(f, 2011, -60); },
         DateiFehler::UngueltigesFormat},
        {"decimals -1", [](QByteArray &f) { bytes::long32(f, 1069 + 30 + 8, -1); }, DateiFehler::UngueltigesFormat},
        {"decimals 16", [](QByteArray &f) { bytes::long32(f, 1069 + 60 + 8, 16); }, DateiFehler::UngueltigesFormat},
        {"decimals 15", [](QByteArray &f) { bytes::long32(f, 1069 + 30 + 8, 15); }, DateiFehler::Keiner},
        {"a value NaN", [](QByteArray &f) { bytes::dbl(f, 4007 + 8 * 3, std::nan("")); }, DateiFehler::UngueltigesFormat},
        {"a value -Inf", [](QByteArray &f) { bytes::dbl(f, 4007 + 8 * 5, -HUGE_VAL); }, DateiFehler::UngueltigesFormat},
        {"first time in the year 100", [](QByteArray &f) { bytes::dbl(f, 3999, -657434.0); }, DateiFehler::Keiner},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.was);
        QByteArray f = gut;
        fall.aendern(f);
        schreiben(pfad(), f);
        DateiBereitstellung r;
        const DateiFehler fehler = datendatei::Lesen(pfad(), r, Art::Logger, CP);
        EXPECT_EQ(fehler.art, fall.erwartet);
        if (!fehler.ok()) {
            // On any failure the output holds no data, so a partly read file is never shown.
            EXPECT_TRUE(r.daten.leer());
        }
    }

    // Function texts whose lengths point past the end are left empty.
    DateiBeschreibung b;
    b.art = Art::Funktion;
    b.setzeSerien(1);
    b.kanal[0].EinheitText = QStringLiteral("mm");
    LoggerDaten d;
    datenFuellen(d, 1, 2);
    ASSERT_TRUE(datendatei::Schreiben(pfad("f.lx1"), b, d, CP).ok());
    QByteArray f = lesen(pfad("f.lx1"));
    // Offset 1103 is the kind-text length of the only channel; set past the end, that text is left
    // empty while the unit text before it is kept.
    bytes::long32(f, 1103, std::numeric_limits<qint32>::max());
    schreiben(pfad("f.lx1"), f);
    DateiBereitstellung r;
    ASSERT_TRUE(datendatei::Lesen(pfad("f.lx1"), r, Art::Funktion, CP).ok());
    EXPECT_EQ(r.beschreibung.kanal[0].EinheitText, QStringLiteral("mm"));
    EXPECT_EQ(r.beschreibung.kanal[0].MessartText, QString());
}

TEST_F(DatenDateiTest, AltesFormatWirdGelesenUndGeprueft)
{
    AltDatei alt;
    schreiben(pfad("alt.LxF"), alt.bytes());
    DateiBereitstellung r;
    // The callback maps a unit text to its unit number; here "°C" becomes 1, which shows up in
    // kanal[0].Einheit.
    const DateiFehler ok = datendatei::AltLesen(pfad("alt.LxF"), r, CP, [](const QString &t) {
        return t == QStringLiteral("°C") ? 1 : 0;
    });
    ASSERT_TRUE(ok.ok()) << ok.art;
    const DateiBeschreibung &b = r.beschreibung;
    EXPECT_EQ(b.ID, 0x23000059u);
    EXPECT_EQ(b.ProgVersion, 52);
    EXPECT_EQ(b.ProgKennung, 32);
    EXPECT_TRUE(b.LoggerBezeichner);
    EXPECT_EQ(b.Name, QStringLiteral("Kühlung"));
    EXPECT_EQ(b.Kommentar, QStringLiteral("Alte Messung"));
    ASSERT_EQ(b.serien(), 1);
    EXPECT_EQ(b.kanal[0].Einheit, 1);
    EXPECT_EQ(b.kanal[0].Adresse, 12);
    EXPECT_EQ(b.kanal[0].DP, 1);
    EXPECT_EQ(b.kanal[0].AnzeigeMax, 80);
    EXPECT_TRUE(b.alarm[0].AlarmVorhanden);
    EXPECT_TRUE(b.alarm[0].VerzoegerungVorhanden);
    EXPECT_EQ(b.alarm[0].AlarmMin, -5);
    EXPECT_EQ(b.alarm[0].AlarmVerzoegerung, 60);
    EXPECT_EQ(b.info[0].MessbereichMax, 80);
    ASSERT_EQ(r.daten.P_Daten_Datensaetze(), 4);
    EXPECT_EQ(r.daten.DatenZyklus(), 30);
    EXPECT_EQ(r.daten.P_Daten_Y(0, 0), 21.5);
    EXPECT_EQ(r.daten.P_Daten_Y(0, 2), -3.125);
    // The older reader also yields 16355 at record 3.
    EXPECT_EQ(r.daten.P_Daten_Y(0, 3), 16355);

    // Version text without "V": the first three characters and the identifier from the seventh on.
    alt.version = "4.1   17";
    alt.kommentar = "";
    alt.bezeichner = "";
    schreiben(pfad("alt.lxf"), alt.bytes());
    // This call is made without the unit callback.
    ASSERT_TRUE(datendatei::AltLesen(pfad("alt.lxf"), r, CP).ok());
    EXPECT_EQ(r.beschreibung.ProgVersion, 41);
    EXPECT_EQ(r.beschreibung.ProgKennung, 17);
    EXPECT_EQ(r.beschreibung.Kommentar, QStringLiteral(" "));
    // An empty label text turns the labels off and leaves the name empty.
    EXPECT_FALSE(r.beschreibung.LoggerBezeichner);
    EXPECT_EQ(r.beschreibung.Name, QString());

    struct Fall
    {
        const char *was;
        std::function<void(AltDatei &)> aendern;
        DateiFehler::Art erwartet;
    };
    const Fall faelle[] = {
        {"wrong tag", [](AltDatei &a) { a.kennung = "LXF V2.0"; }, DateiFehler::UngueltigeDaten},
        {"48001 records", [](AltDatei &a) { a.datensaetze = 48001; }, DateiFehler::UngueltigeDaten},
        {"negative records", [](AltDatei &a) { a.datensaetze = -2; }, DateiFehler::UngueltigeDaten},
        {"ID 0", [](AltDatei &a) { a.id = "00000000"; }, DateiFehler::UngueltigeDaten},
        {"ID not hexadecimal", [](AltDatei &a) { a.id = "2300005Z"; }, DateiFehler::UngueltigeDaten},
        {"check value", [](AltDatei &a) { a.pruefwertFalsch = true; }, DateiFehler::UngueltigeDaten},
        {"value too large for the check", [](AltDatei &a) { a.werte[1] = 1e300; }, DateiFehler::UngueltigeDaten},
        {"more records than values", [](AltDatei &a) { a.datensaetze = 5; }, DateiFehler::Dateiende},
        {"cycle 0", [](AltDatei &a) { a.zyklus = 0; }, DateiFehler::UngueltigeDaten},
        {"cycle -30", [](AltDatei &a) { a.zyklus = -30; }, DateiFehler::UngueltigeDaten},
        {"decimals 16", [](AltDatei &a) { a.dp = 16; }, DateiFehler::UngueltigeDaten},
        {"first time in the year 29000", [](AltDatei &a) { a.start = 1e7; }, DateiFehler::UngueltigeDaten},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // Each case starts from a default AltDatei and changes one field.
        AltDatei a;
        f.aendern(a);
        schreiben(pfad("x.lxf"), a.bytes());
        EXPECT_EQ(datendatei::AltLesen(pfad("x.lxf"), r, CP).art, f.erwartet);
        EXPECT_TRUE(r.daten.leer());
    }
    // A current-format file named ".LXF" fails in the older reader.
    schreibeLogger(1, 2, loggerBeschreibung(1), "neu.LXF");
    // The older reader checks the content, not just the name, so a current-format file fails with
    // UngueltigeDaten.
    EXPECT_EQ(datendatei::AltLesen(pfad("neu.LXF"), r, CP).art, DateiFehler::UngueltigeDaten);
}

TEST_F(DatenDateiTest, KopfLesenLaesstDieWerteLiegen)
{
    // The header-only reading gives everything but the values and allocates
    // none: here the values even hold a NaN, which only the whole reading sees.
    const DateiBeschreibung b = loggerBeschreibung(3);
    QByteArray f = schreibeLogger(3, 50, b);
    // With 3 series × 50 records, value index 70 lies within the value area.
    bytes::dbl(f, 4007 + 8 * 70, std::nan(""));
    schreiben(pfad(), f);

    DateiBereitstellung kopf;
    ASSERT_TRUE(datendatei::KopfLesen(pfad(), kopf, Art::Logger, CP).ok());
    EXPECT_TRUE(kopf.daten.leer());
    // Reading only the header allocates no series buffer at all.
    EXPECT_EQ(kopf.daten.serie(0), nullptr);
    EXPECT_EQ(kopf.kopf.Serien, 3);
    EXPECT_EQ(kopf.kopf.Datensaetze, 50);
    EXPECT_EQ(kopf.kopf.Zyklus, 60);
    EXPECT_EQ(kopf.kopf.Start, 45356.5);
    // The header reading works out the stop time itself: 49 × 60 / 86400 days after the start.
    EXPECT_DOUBLE_EQ(kopf.kopf.Stopp, 45356.5 + 49 * 60 / 86400.0);
    EXPECT_EQ(kopf.beschreibung.Kommentar, b.Kommentar);
    EXPECT_EQ(kopf.beschreibung.Name, b.Name);
    EXPECT_EQ(kopf.beschreibung.kanal[2].Bezeichner, QStringLiteral("Kanal 3"));
    EXPECT_EQ(kopf.beschreibung.info[1].OffsetKorr, 0.25);

    DateiBereitstellung ganz;
    EXPECT_EQ(datendatei::Lesen(pfad(), ganz, Art::Logger, CP).art, DateiFehler::UngueltigesFormat);

    // Without the NaN both readings agree on the header.
    bytes::dbl(f, 4007 + 8 * 70, 1.5);
    schreiben(pfad(), f);
    ASSERT_TRUE(datendatei::Lesen(pfad(), ganz, Art::Logger, CP).ok());
    // Both results come from the same formula, so they are compared exactly.
    EXPECT_EQ(ganz.kopf.Stopp, ganz.daten.DatenStopp());
    EXPECT_EQ(ganz.kopf.Datensaetze, ganz.daten.P_Daten_Datensaetze());

    // A header that breaks the rules is refused by the header-only reading too.
    bytes::long32(f, 2011, 0);
    schreiben(pfad(), f);
    EXPECT_EQ(datendatei::KopfLesen(pfad(), kopf, Art::Logger, CP).art, DateiFehler::UngueltigesFormat);
}

TEST_F(DatenDateiTest, NurGewoehnlicheDateienWerdenGeoeffnet)
{
    // A folder (and on systems that have them, a pipe) named like a data file
    // is refused before it is opened: a pipe would block the reading for good.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ordner.lx1")));
    QStringList pfade{pfad("ordner.lx1")};
    // mkfifo exits with 0 only when it created the pipe; where it is missing or fails, only the
    // folder is tested.
    if (QProcess::execute(QStringLiteral("mkfifo"), {pfad("rohr.lx1")}) == 0)
        pfade << pfad("rohr.lx1");
    for (const QString &p : pfade) {
        SCOPED_TRACE(p.toStdString());
        DateiFehler f;
        EXPECT_EQ(datendatei::erkennen(p, &f), datendatei::Art::Unbekannt);
        // The reason for rejection is reported separately from a missing file.
        EXPECT_EQ(f.art, DateiFehler::KeineDatei);
        DateiBereitstellung r;
        EXPECT_EQ(datendatei::Lesen(p, r, Art::Logger, CP).art, DateiFehler::KeineDatei);
        EXPECT_EQ(datendatei::KopfLesen(p, r, Art::Logger, CP).art, DateiFehler::KeineDatei);
        // All four entry points refuse something that is not an ordinary file, including the
        // reader for the older format.
        EXPECT_EQ(datendatei::AltLesen(p, r, CP).art, DateiFehler::KeineDatei);
    }
    // A link to a data file is read as the file.
    schreibeLogger(1, 2, loggerBeschreibung(1));
    // The link points at the ordinary file just written, so reading it must succeed like reading
    // the file itself.
    ASSERT_TRUE(QFile::link(pfad(), pfad("verweis.lx1")));
    DateiBereitstellung r;
    EXPECT_TRUE(datendatei::Lesen(pfad("verweis.lx1"), r, Art::Logger, CP).ok());
}
