#pragma once
// Program-wide state in one explicit object, created by main (or by a test
// fixture) and passed to whoever needs it. Services are interfaces so that
// every rule can run headless; subsystem objects are owned by their creator.
#include "zeit/Datum.h"

#include <QString>

class Meldungen;
class Uhr;
class EinstellungsSpeicher;
class Fortschritt;
class BusBibliothek;
class Einstellungen;
class Zeitzone;
class BusVerbindung;

namespace produkt {
inline const QString Name = QStringLiteral("Ostrani");
inline constexpr int Major = OSTRANI_VERSION_MAJOR;
inline constexpr int Minor = OSTRANI_VERSION_MINOR;
inline constexpr int Revision = OSTRANI_VERSION_PATCH;
} // namespace produkt

// Busy flags (true/false) that keep re-entrant work apart.
struct BesetztFlags
{
    bool LeseDialogAktiv = false;      // stop or read-out dialog loaded
    bool VerbindenDialogAktiv = false; // connect dialog loaded, or configuration dialog opening a connection
    bool LoggerFensterLaedt = false;   // a logger window identifies its logger (also during start-up)
    bool AnsichtLaedt = false;         // a view file is being opened
    bool AnsichtVerbindet = false;     // a view reconnects its loggers
    bool MeldungAktiv = false;         // a message box shown through ZeigeMeldung is open
    bool AuslesenAktiv = false;        // a memory read-out runs
    bool AutoreadLaeuft = false;       // an Autoread job runs
};

struct Kontext
{
    // Services (not owned).
    Meldungen *meldungen = nullptr;
    Uhr *uhr = nullptr;
    EinstellungsSpeicher *speicher = nullptr;
    Fortschritt *fortschritt = nullptr;
    BusBibliothek *bus = nullptr;          // nullptr: no bus library could be loaded

    // Subsystems (not owned).
    Einstellungen *einstellungen = nullptr;
    Zeitzone *zeitzone = nullptr;
    BusVerbindung *verbindung = nullptr;

    // Language: base of the text table and offset of the bus library's texts.
    int Sprachbasis = 2000;
    int BusSprachOffset = 4096;
    bool FirstRunLanguage = false;

    BesetztFlags flags;
    bool DruckerVorhanden = false;
    bool AutoreadEingeschaltet = false;    // the Autoread function is switched on
    Datum LetzteAktivitaet = 0;            // last user command

    // Text n of the program's table in the current language (English when missing).
    QString Text(int n) const;
    // Text 702 ("Error") and a blank.
    QString FehlerWort() const;
    // A message box through the Meldungen service; MeldungAktiv is set while it is open.
    int ZeigeMeldung(const QString &prompt, int stil, const QString &titel);
    // "V" + major + "." + minor + revision.
    static QString VersionsText();
};
