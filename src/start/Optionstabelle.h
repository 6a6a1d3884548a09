#pragma once
// The options of both programs in one table: `ostrani` and every verb of
// `ostrani-cli`. A row names an option, its short form, the kind and name of
// its value, the text that describes it and the verbs that take it. The
// command-line reader (Aufruf) checks arguments against it, the help lines
// are made from it, and so can manual pages be: the table is plain data.
#include <QString>
#include <QtGlobal>

#include <functional>
#include <span>

namespace optionen {

// Where an option is taken: the program, ostrani-cli without a verb, and
// each verb of ostrani-cli. A row's `verben` is a set of these.
enum Verb : quint32 {
    Programm = 1u << 0,   // ostrani
    Cli = 1u << 1,        // ostrani-cli without a verb
    Suchen = 1u << 2,
    Lesen = 1u << 3,
    Info = 1u << 4,
    Export = 1u << 5,
    Starten = 1u << 6,
    Stoppen = 1u << 7,
    Loeschen = 1u << 8,
    Autoread = 1u << 9,
};
// The verbs that work on a connection, and every verb.
inline constexpr quint32 AmBus = Suchen | Lesen | Starten | Stoppen | Loeschen;
inline constexpr quint32 AlleVerben = AmBus | Info | Export | Autoread;

enum class Id {
    Verbindung, Port, Konverter, Adresse, Kennung, Ausgabeordner, Von, Bis, Intervall, Um, Jetzt, Ring,
    StoppVoll, Schnell, Voll, Letzte, Ausgabe, Trenner, Dezimal, Zeilenende, Zeitform, Format, Statistik, Auftrag, Liste,
    Ja, BusSzenario, BusBibliothek, Sprache, Hilfe, Version
};

// The value an option takes, and how it is checked.
enum class Wertart {
    Keiner,      // a switch
    Text,        // anything (a name, a path)
    Zahl,        // a whole number from `min` to `max`, one of `auswahl` when given
    Auswahl,     // one of `auswahl`, in any case
    Zeit,        // an ISO 8601 local date and time (IsoOrtszeitLesen)
    Intervall,   // a recording interval as the start dialog takes it ("15 min")
    Kennung,     // a logger ID: eight decimal digits
};

struct Option
{
    Id id;
    const char *name;        // the long form without "--"
    char kurz;               // the short form's letter ("-h"); 0 for none
    Wertart art;
    const char *wertName;    // the value in the help line ("PATH"); nullptr for a switch
    int hilfeText;           // number of the help line's text; 0: taken but not listed
    quint32 verben;
    bool wiederholbar;       // every value counts (else the last one)
    int min, max;            // Wertart::Zahl
    const char *auswahl;     // "comma|tab|semicolon|space"; nullptr for none
};

struct Verbeintrag
{
    const char *name;        // "search"
    Verb verb;
    const char *aufruf;      // the usage after "ostrani-cli "
    int beschreibung;        // number of the text that says what it does
    int hinweis;             // a note after it; 0 for none
};

std::span<const Option> tabelle();
std::span<const Verbeintrag> verben();
// The verb of that name; nullptr for none.
const Verbeintrag *verb(const QString &name);
// The row of `id` taken by `verb` (rows of one option may differ per verb).
const Option *option(Id id, quint32 verb);

// Whether `wert` is a value the option takes.
bool wertGueltig(const Option &o, const QString &wert);
// The position of `wert` among the option's choices; -1 when none.
int auswahlIndex(const Option &o, const QString &wert);

// The option column of a help line: "-o, --output OUT".
QString spalte(const Option &o);
// The help lines of every listed option that `verb` takes, in the table's order.
QString hilfeZeilen(quint32 verb, const std::function<QString(int)> &text);
// One help line: the first column padded, then the text.
QString hilfeZeile(const QString &spalte, const QString &text);

} // namespace optionen
