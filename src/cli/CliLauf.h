#pragma once
// One run of a verb that talks to the bus: a context of its own (the
// program's language, store and clock, the command line's messages and
// progress, its settings and time zone), the bus (the one the program's
// context names, else the one options and settings choose), the named
// connection opened, and a workspace for the loggers it works with. Nothing
// is swapped into another context; the end closes the connection.
#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/LoggerListe.h"
#include "base/Zeitzone.h"
#include "start/BusAuswahl.h"

#include <QString>

#include <functional>
#include <memory>

class BusVerbindung;
class CliAnschluss;
class CliMeldungen;
class Fortschritt;
class Meldungen;
class Schluesselbund;
struct CliOptionen;

class CliLauf
{
public:
    using Notiz = std::function<void(const QString &)>;

    // `programm`: the context the command line was read with (its bus, when
    // set, is taken as it is). Messages and progress go to `meldungen` and
    // `fortschritt` (none: no progress).
    CliLauf(const Kontext &programm, Schluesselbund *schluesselbund, Notiz notiz, Meldungen &meldungen,
            Fortschritt *fortschritt = nullptr);
    ~CliLauf();
    CliLauf(const CliLauf &) = delete;
    CliLauf &operator=(const CliLauf &) = delete;

    Kontext ctx;
    Einstellungen einstellungen;
    Zeitzone zeitzone;
    Arbeitsbereich arbeit;

    // Opens the bus and the connection the options name; false after
    // telling the notes why.
    bool verbinden(const CliOptionen &o);
    BusVerbindung &verbindung() { return *m_verbindung; }
    // The connection's name ("COM<n>" for a port).
    QString anschlussName() const;

    // The loggers on the connection into `liste`: searched, or those last
    // found there (--recent). -1 when the run cannot go on (told through the
    // notes); else 0, or 1 when no logger was found (told as well).
    int loggerFinden(const CliOptionen &o, const CliMeldungen &meldungen, LoggerListe &liste);

private:
    Schluesselbund *m_schluesselbund;
    Notiz m_notiz;
    BusAuswahl m_auswahl;
    std::unique_ptr<BusVerbindung> m_verbindung;
    std::unique_ptr<CliAnschluss> m_anschluss;
};
