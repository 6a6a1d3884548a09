#pragma once
// One search for loggers on the open connection, for the connect dialog:
// the local search by converter kind (bus-master scan, Pavor, address
// search of the level converters), the address-by-address scan of a modem
// line, address conflicts with automatic reassignment, modules at the
// factory address, the bus master's system initialisation, and the listing
// of the loggers found with the designations of their channels.
#include <QString>

#include <cstdint>
#include <vector>

class LoggerVerbinden;
class BusVerbindung;
struct Kontext;

class LoggerSuche
{
public:
    // Modules a search keeps (the address search's table has 256 entries).
    static constexpr int MaxModule = 256;
    // How long the bus master may take for its system initialisation.
    static constexpr qint64 InitGrenzeMs = 300000;

    explicit LoggerSuche(LoggerVerbinden &dialog);

    void SucheLokal();
    void SucheRemote();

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

    int16_t uebertragen(int16_t adresse, int16_t befehl, double &wert, int32_t &nummer);
    int16_t uebertragen(int16_t adresse, int16_t befehl);
    int16_t leseBezeichner(int16_t adresse, QString &text);
    void warteText(const QString &text);
    void pruefMeldung(const QString &erste, const QList<int> &zeilen, int symbol, const QString &zusatz = QString());
    void laufzeitFehler(const QString &wo, int stufe);

    LoggerVerbinden &m_d;
    Kontext &m_ctx;
    BusVerbindung &m_v;
    std::vector<Modul> m_module;
    int m_stufe = 0;
    int16_t m_letztesErgebnis = 0;
    // Conflict record: an address several modules answer at, and the index
    // of one of them in the table.
    bool m_konflikt = false;
    int16_t m_konfliktAdresse = 0;
    int m_konfliktIndex = 0;
};
