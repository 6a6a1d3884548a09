#pragma once
// ostrani-cli without its process: reads the arguments, answers --help and
// --version, and runs the verb. Tests call it with their own store, clock and bus.
#include <QStringList>
#include <QTextStream>

class BusBibliothek;
class EinstellungsSpeicher;
class Schluesselbund;
class Uhr;

struct CliUmgebung
{
    EinstellungsSpeicher *speicher = nullptr;   // null: the program's settings store
    Uhr *uhr = nullptr;                         // null: the system clock
    Schluesselbund *schluesselbund = nullptr;   // null: the platform's credential store
    BusBibliothek *bus = nullptr;               // null: the bus the options or settings choose
};

// Exit status: 0 success, 1 failure, 2 wrong usage.
int CliProgramm(const QStringList &argumente, QTextStream &aus, QTextStream &fehler, CliUmgebung umgebung = {});
