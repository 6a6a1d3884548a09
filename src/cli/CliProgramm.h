#pragma once
// ostrani-cli without its process: reads the arguments, answers --help and
// --version, and runs the verb. Tests call it with their own store and clock.
#include <QStringList>
#include <QTextStream>

#include <functional>

struct Kontext;

class EinstellungsSpeicher;
class Schluesselbund;
class Uhr;

struct CliUmgebung
{
    EinstellungsSpeicher *speicher = nullptr;   // null: the program's settings store
    Uhr *uhr = nullptr;                         // null: the system clock
    Schluesselbund *schluesselbund = nullptr;   // null: the platform's credential store
    std::function<void(double)> warten;         // autoread's pauses (seconds); empty: the system's sleep
    // `report` (it draws pages, so main hands it in): the arguments after the verb.
    std::function<int(const QStringList &, Kontext &, QTextStream &, QTextStream &)> bericht;
};

// Exit status: 0 success, 1 failure, 2 wrong usage.
int CliProgramm(const QStringList &argumente, QTextStream &aus, QTextStream &fehler, CliUmgebung umgebung = {});
