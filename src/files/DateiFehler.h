#pragma once
// What went wrong with a data or export file, with the error number and the
// description the messages show ("Error 62: ..." in the user's language).
#include <QString>

struct Kontext;

struct DateiFehler
{
    enum Art {
        Keiner,
        NichtGefunden,       // 53: the file does not exist
        KeineDatei,          // 75: a folder, a pipe or a device, never opened for reading
        KeinZugriff,         // 75: it cannot be opened
        KeineBerechtigung,   // 70: the system refuses access
        Dateiende,           // 62: it ends before the data its header announces
        UngueltigesFormat,   // 321: counts or fields out of range
        KeinSpeicher,        // 7: the data do not fit into memory
        Schreibfehler,       // 57: writing or replacing the file failed
        UnbekanntesFormat,   // not one of our formats (text 724, no number)
        UngueltigeDaten,     // older format: tag, count, ID or check value wrong (text 791, no number)
        ZuVieleSerien,       // 9: more series than the layout holds
        ZuGross,             // 6: more values than a file can address
    };

    Art art = Keiner;
    int serien = 0;          // ZuVieleSerien: the window's series count
    int grenze = 0;          // ZuVieleSerien: the most the file holds

    DateiFehler() = default;
    DateiFehler(Art a) : art(a) {}

    bool ok() const { return art == Keiner; }
    // The classic error number; 0 for the two kinds shown as a message of their own.
    int nummer() const;
};

// The description in the user's language.
QString FehlerBeschreibung(const Kontext &ctx, const DateiFehler &f);
// What a message box shows: "Error " + number + ": " + description, or the
// message alone for UnbekanntesFormat and UngueltigeDaten.
QString FehlerText(const Kontext &ctx, const DateiFehler &f);
