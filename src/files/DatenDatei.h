#pragma once
// Our data files (".lx1", version 4) for logger and function data, and the
// older single-channel format (".lxf", read only). The readers and the writer
// know nothing of windows or messages: they fill or take a DateiBeschreibung
// and a LoggerDaten and say what went wrong as a DateiFehler. Texts are one
// byte per character in the given code page.
//
// Files are untrusted: every count is checked against the file's real size
// before anything is allocated, and every length stays within the bytes that
// remain. Only regular files are opened for reading (a folder, a pipe or a
// device gives KeineDatei). A file is refused (UngueltigesFormat; in the older
// format UngueltigeDaten) when its version is 0 or less, its cycle below one
// second, a series' decimals outside 0..15, the time of its first or last
// record not a date of the years 100 to 9999 (NaN and infinities included),
// or a value NaN or infinite. Writing replaces the file through a temporary
// file and a rename, so a failed save leaves the old file as it was.
#include "files/DateiBeschreibung.h"
#include "files/DateiFehler.h"
#include "texts/Ansi.h"

#include <QString>

#include <functional>

namespace datendatei {

// Percent done, about a hundred times per file.
using Fortschritt = std::function<void(int prozent)>;

// The kind of a file from its first bytes and its name.
enum class Art { Unbekannt = 0, Alt = 1, Logger = 2, Funktion = 3 };
// Unbekannt when the header is none of ours and the name does not end in
// ".lxf" (any case); a file that cannot be read gives Unbekannt and `fehler`.
Art erkennen(const QString &pfad, DateiFehler *fehler = nullptr);
// The older reader takes every file whose name ends in ".lxf", in any case.
bool istAltDateiName(const QString &pfad);

// Writes the current format. `daten` holds the values (series beyond its own
// count are written as 0); the series count is b.serien(). At most 13 series
// (10 in function files) and a comment position that fits 32 bits.
DateiFehler Schreiben(const QString &pfad, const DateiBeschreibung &b, const LoggerDaten &daten,
                      ansi::CodePage cp, const Fortschritt &fortschritt = {});

// Reads the current format into `ziel`, for a logger window (labels and
// extended information) or a function window (unit and kind texts). Values
// come back rounded to 8 decimal places. A file version above 4 gives
// UnbekanntesFormat.
DateiFehler Lesen(const QString &pfad, DateiBereitstellung &ziel, DateiBeschreibung::Art fenster,
                  ansi::CodePage cp, const Fortschritt &fortschritt = {});
// The same without the values, in bounded memory whatever the file's size:
// everything but ziel.daten (which stays empty), the counts and times in
// ziel.kopf. The values are not read, so a NaN among them goes unnoticed;
// comment, name and texts longer than a mebibyte are cut there.
DateiFehler KopfLesen(const QString &pfad, DateiBereitstellung &ziel, DateiBeschreibung::Art fenster,
                      ansi::CodePage cp);

// Reads the older format. `einheitSuchen` turns the stored unit text into a
// unit code (0 when none matches).
DateiFehler AltLesen(const QString &pfad, DateiBereitstellung &ziel, ansi::CodePage cp,
                     const std::function<qint32(const QString &)> &einheitSuchen = {},
                     const Fortschritt &fortschritt = {});

// Helpers shared by the readers.
// The ID text of series i (0-based): the ID counted on in decimal digits.
QString KanalIdText(quint32 id, int i);
// An extended record made from the channel record (files without extended information).
KanalInfo InfoAusKanal(const LoggerKanal &k);
// The value rounded to 8 decimal places (values too large for that stay as they are).
double AchtStellen(double x);
// NichtGefunden, KeineDatei (a folder, a pipe, a device) or no error: asked
// before a file is opened for reading.
DateiFehler LesbareDatei(const QString &pfad);
// The header's counts and times fit the rules above.
bool KopfGueltig(const DateiKopf &kopf);
// The header of m records of n series from `start` at `zyklus` seconds.
DateiKopf KopfAus(qint32 n, qint32 m, Datum start, qint32 zyklus, DateiKopf::Quelle quelle);

} // namespace datendatei
