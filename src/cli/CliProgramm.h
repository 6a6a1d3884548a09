#pragma once
// ostrani-cli without its process: reads the arguments, answers --help and
// --version, and runs the verb. Tests call it with their own store, clock and bus.
#include <QStringList>
#include <QTextStream>

#include <functional>

struct Kontext;

class BusBibliothek;
class LoggerModell;
class EinstellungsSpeicher;
class Schluesselbund;
class Uhr;

struct CliUmgebung
{
    EinstellungsSpeicher *speicher = nullptr;   // null: the program's settings store
    Uhr *uhr = nullptr;                         // null: the system clock
    Schluesselbund *schluesselbund = nullptr;   // null: the platform's credential store
    BusBibliothek *bus = nullptr;               // null: the bus the options or settings choose
    std::function<void(double)> warten;         // autoread's pauses (seconds); empty: the system's sleep
    // `report` (it draws pages, so main hands it in): the arguments after the verb.
    std::function<int(const QStringList &, Kontext &, QTextStream &, QTextStream &)> bericht;
    // Autoread's diagram print (it draws pages too): a diagram per channel of
    // a logger's record, as PDF files beside the data file `datei`. Empty: a
    // job that asks for it reports that it could not print.
    std::function<bool(Kontext &, const LoggerModell &, const QString &caption, const QString &datei, QString &grund)>
        diagrammDruck;
};

// Exit status: 0 success, 1 failure, 2 wrong usage.
int CliProgramm(const QStringList &argumente, QTextStream &aus, QTextStream &fehler, CliUmgebung umgebung = {});
