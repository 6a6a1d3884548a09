#pragma once
#include <QString>
#include <QStringList>

// The program's command line: up to two TAB-separated arguments; a data file
// path ends in ".lx1" (quoted or, as shells on this platform pass it, bare).
namespace befehlszeile {
// Splits at TABs only, so a path with blanks stays one argument; at most maxArgs.
QStringList BefehlsZeileAbrufen(const QString &zeile, int maxArgs = 10);
// The data files named by the first two arguments, quotes removed.
QStringList datenDateien(const QStringList &argumente);

// The program's own options, taken out before the file arguments are read.
struct Optionen
{
    QString busBibliothek;   // --bus-library PATH
    QString busSzenario;     // --bus-scenario FILE
    QStringList rest;        // everything else, in order
    QString fehler;          // an option without its value
};
Optionen optionenLesen(const QStringList &argv);
} // namespace befehlszeile
