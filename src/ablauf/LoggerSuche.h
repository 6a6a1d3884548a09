#pragma once
// One search for loggers on the open connection: the local search by
// converter kind (bus-master scan, Pavor, address search of the level
// converters), the address-by-address scan of a modem line, address
// conflicts with automatic reassignment, modules at the factory address, the
// bus master's system initialisation, and the listing of the loggers found
// with the designations of their channels. Also the list kept under the
// connection's name (the loggers last found there).
//
// The connect dialog shows it and ostrani-cli prints it: both fill in the
// connection's name and kind, call Suchen, and read `Liste`; what the search
// shows while it works comes through the callbacks below.
#include "base/LoggerListe.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class BusVerbindung;
struct Kontext;

class LoggerSuche
{
public:
    // Modules a search keeps (the address search's table has 256 entries).
    static constexpr int MaxModule = 256;
    // How long the bus master may take for its system initialisation.
    static constexpr qint64 InitGrenzeMs = 300000;

    // The search fills `liste` (the caller's list of loggers).
    LoggerSuche(Kontext &ctx, LoggerListe &liste);

    // --- set by the caller
    QString AnschlussName;             // the connection's name (the list is kept under it)
    int16_t KonverterArt = 0;          // converter kind of the open connection
    bool Fast = true;                  // the fast search of a level converter
    bool ListeSpeichern = true;        // keep the list found under AnschlussName
    QString Caption;                   // the title of the search's messages

    // --- what it shows while it works
    QString WarteText;
    bool WarteSichtbar = false;
    // The wait text or the list changed: show it now (and let events run).
    std::function<void()> auffrischen;
    // Lets `sekunden` pass.
    std::function<void(double sekunden)> warte;
    // A search (again) begins: the list is empty, there is nothing to confirm.
    std::function<void(bool fern)> suchBeginn;
    // Loggers were listed.
    std::function<void()> listeFertig;
    // Before the modules get new addresses, every live logger's session
    // goes; false when one of them stayed (its save question was cancelled).
    std::function<bool()> liveLoggerSchliessen;
    // A modem line was hung up after the search found nothing.
    std::function<void()> verbindungBeendet;
    // The menus need a check (after a search over a modem line).
    std::function<void()> pruefeMenues;

    // Searches the bus: over a modem line address by address, else by converter kind.
    void Suchen();
    void SucheLokal();
    void SucheRemote();

    // The list kept for AnschlussName into `liste`; the number of loggers,
    // 0 or less when none is kept.
    int gespeicherteLaden();
    // Keeps the list under AnschlussName (when ListeSpeichern).
    void listeSpeichern();

    // On a modem line.
    bool Modemleitung() const;
    // The check message: its first line, "Please check:", the configuration
    // line and the further lines, each ending with a line break.
    QString pruefText(const QString &erste, const QList<int> &zeilen, const QString &zusatz = QString()) const;
    // Straight to the library: is a Pavor converter there?
    int pavorProbe() const;
    static bool pavorDa(int ergebnis);
    // The text of a list row: the ID as eight hexadecimal digits, a blank, the type.
    static QString ZeilenText(const LoggerListenEintrag &e);

private:
    struct Modul
    {
        int32_t id = 0;
        int16_t adresse = 0;
    };
    enum class Weiter { Ende, Listen, NochEinmal };

    // Detection by converter kind (stages 10-200); Ende when a message ended it.
    Weiter lokalErkennen();
    Weiter tabelleLesen(int16_t n);
    bool scanneBusmaster();
    // Address conflicts; Listen when the modules have fresh addresses.
    Weiter adresskonflikt(bool remote);
    Weiter busmasterInitialisierung();
    void auflisten(bool remote);
    // One module into the list; false when a failure ended the listing.
    bool listeEintrag(const Modul &m);
    void listenFehler(int ergebnis, const QString &tag);
    void keineLogger(bool remote);
    void anpassenUndAufraeumen();
    void begonnen(bool fern);
    void zeigen();
    void warten(double sekunden);
    bool liveSchliessen();
    void warteZeiger(bool an);

    int16_t uebertragen(int16_t adresse, int16_t befehl, double &wert, int32_t &nummer);
    int16_t uebertragen(int16_t adresse, int16_t befehl);
    int16_t leseBezeichner(int16_t adresse, QString &text);
    void warteText(const QString &text);
    void pruefMeldung(const QString &erste, const QList<int> &zeilen, int symbol, const QString &zusatz = QString());
    void laufzeitFehler(const QString &wo, int stufe);
    BusVerbindung &verbindung() const;

    Kontext &m_ctx;
    LoggerListe &m_liste;
    std::vector<Modul> m_module;
    int m_stufe = 0;
    int16_t m_letztesErgebnis = 0;
    // Conflict record: an address several modules answer at, and the index
    // of one of them in the table.
    bool m_konflikt = false;
    int16_t m_konfliktAdresse = 0;
    int m_konfliktIndex = 0;
};
