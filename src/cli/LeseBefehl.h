#pragma once
// `ostrani-cli read`: opens the connection, searches the bus (or takes the
// loggers last found on it) and runs the read-out pipeline (AusleseAblauf)
// for every logger: identified silently as Autoread does, its settings read,
// all its data or the range --from/--to (local time) read, and saved as a
// data file in --out, named as Autoread names its files. One line per file
// written on the output; progress and messages on the error stream.
#include "zeit/Datum.h"

#include <QString>
#include <QTextStream>

#include <functional>

struct CliOptionen;
struct Kontext;
class Schluesselbund;
class LoggerModell;

class LeseBefehl
{
public:
    // Writes a logger record as a data file; false with the reason. The
    // program's data-file writer unless a test puts another in its place;
    // none: a read-out cannot be saved.
    using Schreiber = std::function<bool(Kontext &ctx, const LoggerModell &logger, const QString &pfad, QString &grund)>;
    static Schreiber &schreiber();

    // Exit status: 0 every logger read and saved, 1 a failure.
    // `schluesselbund` holds the saved modem passwords.
    static int ausfuehren(const CliOptionen &optionen, Kontext &ctx, QTextStream &aus, QTextStream &fehler,
                          Schluesselbund *schluesselbund = nullptr);

    // An ISO 8601 local date and time, as every time option reads it
    // (IsoOrtszeitLesen); false when it is none.
    static bool isoZeit(const QString &text, Datum &wert);
};
