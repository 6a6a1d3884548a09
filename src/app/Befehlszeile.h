#pragma once
#include <QString>
#include <QStringList>

#include <functional>

// The program's command line: up to two TAB-separated arguments; a data or
// function file path ends in ".lx1", an older data file's in ".lxf", a view
// file's in ".osv" (quoted or, as shells on this platform pass it, bare).
namespace befehlszeile {
// Splits at TABs only, so a path with blanks stays one argument; at most maxArgs.
QStringList BefehlsZeileAbrufen(const QString &zeile, int maxArgs = 10);
// The data, function and view files named by the first two arguments, quotes removed.
QStringList datenDateien(const QStringList &argumente);
// A view file (restored, not opened as data).
bool istAnsicht(const QString &pfad);

// The program's own options (the rows of the option table that `ostrani`
// takes), taken out before the file arguments are read.
struct Optionen
{
    QString busBibliothek;   // --bus-library PATH
    QString busSzenario;     // --bus-scenario FILE
    bool hilfe = false;      // --help, -h
    bool version = false;    // --version
    QStringList rest;        // everything else, in order
    QString fehler;          // an option without its value
    QString unbekannt;       // an option the program does not know (or a value it cannot take)

    // The program answers these itself and does not start.
    bool sofortAntwort() const { return hilfe || version || !unbekannt.isEmpty() || !fehler.isEmpty(); }
};
Optionen optionenLesen(const QStringList &argv);

// What the program answers on its own before it starts: the usage for
// --help, the version for --version, one line and the usage for a wrong
// option. `ausgabe` goes to stdout, `fehler` to stderr; the result is the
// exit status, or -1 when the program is to start.
struct Antwort
{
    int status = -1;
    QString ausgabe;
    QString fehler;
};
Antwort beantworten(const Optionen &o, const std::function<QString(int)> &text, const QString &version);
} // namespace befehlszeile
