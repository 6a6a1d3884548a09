#pragma once
// The byte layout of our data files, as offsets from the file's first byte.
// docs/file-formats.md describes both formats field by field.
//
// ".lx1", version 4: a fixed header of 4007 bytes (identity, channel and
// alarm blocks, counts, labels, the time of record 1), then every value as
// one contiguous block of little-endian doubles (record 1 series 1..n,
// record 2 series 1..n, ...), then the comment, the window name and the
// extended channel information (logger data) or the unit and kind texts of
// each series (function data). Untouched bytes are zero.
//
// ".lxf", "LXF V1.0": the older single-channel format, read only.
#include <QtGlobal>

namespace lx1 {

inline constexpr char KopfLogger[] = "Velmorante LumatixFormat-Datei";
inline constexpr char KopfFunktion[] = "Velmorante LumatixFormat-Funktion-Datei";
inline constexpr int KopfLaengeLogger = 30;
inline constexpr int KopfLaengeFunktion = 39;
inline constexpr qint32 AktuelleVersion = 4;
// From this version on a logger file carries the extended channel information.
inline constexpr qint32 VersionMitErweitert = 4;

// Header fields
inline constexpr qint64 KopfTextLaenge = 0;   // Integer
inline constexpr qint64 KopfText = 2;
inline constexpr qint64 KopfTextEnde = 50;    // header text area ends before this byte
inline constexpr qint64 Version = 50;          // Long
inline constexpr qint64 KommentarPosition = 99; // Long, 1-based position of the comment
inline constexpr qint64 KommentarLaenge = 103;  // Long
inline constexpr qint64 Serien = 999;           // Long
inline constexpr qint64 ID = 1003;              // Long
inline constexpr qint64 ProgVersion = 1007;     // Double
inline constexpr qint64 ProgKennung = 1015;     // Long
inline constexpr qint64 LoggerBezeichner = 1023; // Integer (Boolean)
inline constexpr qint64 Speicherart = 1025;     // Integer, never written
// Channel block of series i (1-based), 30 bytes.
inline constexpr qint64 kanalBlock(int i) { return 1069 + 30 * qint64(i); }
// Alarm block of series i (1-based), 30 bytes.
inline constexpr qint64 alarmBlock(int i) { return 1469 + 30 * qint64(i); }
inline constexpr qint64 Serien2 = 1999;         // Long, n again
inline constexpr qint64 Datensaetze = 2003;     // Long
inline constexpr qint64 QuellFlag = 2007;       // Integer: 0 logger, -1 function
inline constexpr qint64 Zyklus = 2011;          // Long, seconds
inline constexpr qint64 einheit(int i) { return 1999 + 100 * qint64(i); }    // Long
inline constexpr qint64 bezeichner(int i) { return 2003 + 100 * qint64(i); } // 40 bytes
inline constexpr int BezeichnerLaenge = 40;
inline constexpr qint64 ErsteZeit = 3999;       // Double
inline constexpr qint64 Werte = 4007;           // the values begin here

// The channel blocks end before the alarm area for at most 13 series.
inline constexpr int MaxSerien = 13;

// Channel block fields
namespace kanal {
inline constexpr int Einheit = 0, Messart = 4, DP = 8, AnzeigeMin = 12, AnzeigeMax = 20, Adresse = 28;
}
// Alarm block fields
namespace alarm {
inline constexpr int AlarmVorhanden = 0, VerzoegerungVorhanden = 2, AlarmMin = 4, AlarmMax = 12, Verzoegerung = 20;
}
// Extended information block: 100 bytes apart, 72 written.
namespace erweitert {
inline constexpr int Abstand = 100, Geschrieben = 72;
inline constexpr int MessbereichEinheit = 0, MessbereichMessart = 4, MessbereichDP = 8, MessbereichMin = 12,
                     MessbereichMax = 20, AltitudeVorhanden = 28, Altitude = 32, KorrekturVorhanden = 36,
                     OffsetKorr = 40, SteigungKorr = 48, SteigungDP = 56, Impulsmodul = 60, Zeitraum = 64,
                     Impulse = 68;
}

// The decimals a series can have.
inline constexpr qint32 MaxNachkommastellen = 15;

// Text end marker after comment, name and function texts.
inline constexpr char Endezeichen = 4;
// A window name this long or longer is read back as empty.
inline constexpr int MaxNamenLaenge = 256;

} // namespace lx1

// The dates a file's records can carry: the years 100 to 9999.
namespace datumsgrenze {
inline constexpr double Frueheste = -657434.0;   // 0100-01-01
inline constexpr double Spaeteste = 2958466.0;   // 10000-01-01, not included
} // namespace datumsgrenze

namespace lxf {

inline constexpr char Kennung[] = "LXF V1.0";
inline constexpr qint64 Pruefwert = 89;          // Long
inline constexpr qint64 ID = 99;                 // 8 hexadecimal digits
inline constexpr qint64 VersionText = 137;       // 10 bytes
inline constexpr qint64 EinheitText = 147;       // 15 bytes
inline constexpr qint64 Adresse = 162;           // Integer
inline constexpr qint64 Zyklus = 194;            // Integer
inline constexpr qint64 Datensaetze = 196;       // Long
inline constexpr qint64 ErsteZeit = 200;         // Double
inline constexpr qint64 Kopfwert = 208;          // Double, enters only the check value
inline constexpr qint64 AlarmMin = 216;          // Double
inline constexpr qint64 AlarmMax = 224;          // Double
inline constexpr qint64 Verzoegerung = 232;      // Integer
inline constexpr qint64 AnzeigeMin = 234;        // Double
inline constexpr qint64 AnzeigeMax = 242;        // Double
inline constexpr qint64 DP = 250;                // Integer
inline constexpr qint64 Bezeichner = 254;        // 64 bytes
inline constexpr qint64 Kommentar = 320;         // 200 bytes
inline constexpr qint64 Werte = 999;             // one Double per record
inline constexpr int BezeichnerLaenge = 64, KommentarLaenge = 200, VersionLaenge = 10, EinheitLaenge = 15;
inline constexpr qint32 MaxDatensaetze = 48000;

// The constants of the format: a stored value is the measured value plus
// its record number times FaktorDatensatz; the check value is the exclusive
// or of the header terms and of (stored value * FaktorWert + Summand) and the
// record number for every record, each term converted to a 32-bit integer.
inline constexpr double FaktorDatensatz = 0.001;
inline constexpr double FaktorID = 1;
inline constexpr double FaktorKopfwert = 1000;
inline constexpr double FaktorZyklus = 7;
inline constexpr double FaktorErsteZeit = 100;
inline constexpr double FaktorWert = 100;
inline constexpr double Summand = 17;

} // namespace lxf
