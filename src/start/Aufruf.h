#pragma once
// A command line read against the option table, for the program or for one
// verb of ostrani-cli: "--name value", "--name=value", the short forms
// ("-h", "-o value"), options given more than once, and "--", after which
// every argument is an argument. An argument that starts with "--", or with
// "-" and a letter, is an option; "-" alone, "-12.lx1" and anything ending
// in ".lx1" are arguments (a data file's name). Each value is checked as the
// table says; the first fault is kept, and each program words it in its own
// numbered texts.
#include "start/Optionstabelle.h"

#include <QList>
#include <QString>
#include <QStringList>

class Aufruf
{
public:
    enum class Fehler { Keiner, Unbekannt, WertFehlt, Ungueltig };

    struct Wert
    {
        const optionen::Option *option;
        QString wert;   // empty for a switch
    };

    // `verb`: the set of optionen::Verb whose options count; any other option is unknown.
    static Aufruf lesen(const QStringList &argumente, quint32 verb);
    // Where the verb of ostrani-cli stands: the first argument that is
    // neither an option nor the value of one; -1 when there is none.
    static int verbStelle(const QStringList &argumente);

    QList<Wert> werte;         // every option given, in order
    QStringList argumente;     // everything else, in order
    Fehler fehler = Fehler::Keiner;
    QString fehlerOption;      // the faulty option as typed, without "=value"
    QString fehlerWert;        // for Ungueltig: the value it was given

    bool hat(optionen::Id id) const;
    // The last value given; empty when none.
    QString wert(optionen::Id id) const;
    // Every value given, in order.
    QStringList alle(optionen::Id id) const;
};
