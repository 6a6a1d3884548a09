#pragma once
// The command line of ostrani-cli: one verb and its options, read against
// the option table that the program shares (start/Optionstabelle). The
// options every verb on a connection reads are fields; a verb's own options
// it takes from `aufruf`.
#include "start/Aufruf.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

struct Kontext;

struct CliOptionen
{
    enum class Suchart { Gespeichert, Schnell, Voll, Letzte };

    QString befehl;              // "search", "read"; empty: none given
    bool hilfe = false;
    bool version = false;
    QString verbindung;          // --connection NAME
    int port = 0;                // --port N (1..256); 0: not given
    int konverter = -1;          // --converter K; -1: not given
    Suchart suchart = Suchart::Gespeichert;
    bool ja = false;             // --yes
    QString busSzenario;         // --bus-scenario FILE
    QString busBibliothek;       // --bus-library PATH
    QString sprache;             // --lang de|en|cs|fr
    QString von, bis;            // read: --from, --to (ISO 8601, local time)
    QString ausgabe;             // read: --out DIR
    Aufruf aufruf;               // every option and argument after the verb
    // Wrong usage: the reason, in the language of the context; empty when fine.
    QString fehler;

    // Reads the arguments (without the program name). The language option is
    // taken first so that the reasons come in the language asked for.
    static CliOptionen lesen(const QStringList &argumente, Kontext &ctx);
    // The language base for a --lang value (de, en, cs, fr); 0 for none of them.
    static int sprachbasis(const QString &code);
    // Sets the context's language (and the bus library's text offset) from
    // the last valid --lang of the arguments; its value, or empty.
    static QString spracheSetzen(const QStringList &argumente, Kontext &ctx);
    // The help text of the program, or of a verb.
    static QString hilfeText(const Kontext &ctx, const QString &befehl);
    // Wrong usage: the reason and where to look on `fehler`; the exit status 2.
    static int falscherAufruf(const Kontext &ctx, QTextStream &fehler, const QString &grund);
};
