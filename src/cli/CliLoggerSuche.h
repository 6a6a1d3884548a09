#pragma once
// What `search` and `read` share: the settings and time zone of the run, the
// bus (built-in simulator or a library), the named connection opened, and the
// loggers on it, searched or taken from those last found there. The end of
// the object unloads the search, closes the connection and gives the context
// back its former settings, zone, bus and connection.
#include "base/Einstellungen.h"
#include "base/Zeitzone.h"
#include "bus/BusVerbindung.h"
#include "cli/CliAnschluss.h"
#include "cli/CliAnsicht.h"
#include "dialogs/LoggerVerbinden.h"
#include "start/BusAuswahl.h"

#include <QString>

#include <functional>
#include <memory>

class BusBibliothek;
class CliMeldungen;
class Schluesselbund;
struct Kontext;
struct CliOptionen;

class CliLoggerSuche
{
public:
    using Notiz = std::function<void(const QString &)>;

    CliLoggerSuche(Kontext &ctx, Schluesselbund *schluesselbund, Notiz notiz);
    ~CliLoggerSuche();

    // Opens the bus and the connection and fills kern().Liste. -1 when the
    // run cannot go on (told through the notes); else 0, or 1 when no logger
    // was found (told as well).
    int finden(const CliOptionen &o, const CliMeldungen &meldungen);

    Einstellungen einstellungen;
    Zeitzone zeitzone;
    BusVerbindung &verbindung() { return *m_verbindung; }
    LoggerVerbinden &kern() { return *m_kern; }

private:
    Kontext &m_ctx;
    // What the context pointed to before the run.
    Einstellungen *m_vorherEinstellungen;
    Zeitzone *m_vorherZeitzone;
    BusBibliothek *m_vorherBus;
    BusVerbindung *m_vorherVerbindung;
    Schluesselbund *m_schluesselbund;
    Notiz m_notiz;
    BusAuswahl m_auswahl;
    std::unique_ptr<BusVerbindung> m_verbindung;
    std::unique_ptr<CliAnschluss> m_anschluss;
    std::unique_ptr<CliAnsicht> m_ansicht;
    std::unique_ptr<LoggerVerbinden> m_kern;
};
