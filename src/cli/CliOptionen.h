#pragma once
// The command line of ostrani-cli: one verb and its options.
#include <QString>
#include <QStringList>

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
    // Where the verb stands: the first argument that is neither an option nor
    // the value of one of the options `mitWert`; -1 when there is none.
    static int verbStelle(const QStringList &argumente, const QStringList &mitWert);
    // The help text of the program, or of a verb.
    static QString hilfeText(const Kontext &ctx, const QString &befehl);
};
