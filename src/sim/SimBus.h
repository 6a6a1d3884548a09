#pragma once
// The simulated Kovinet bus library: ports with level converters or a bus
// master, modem lines to remote buses, and simulated modules that answer the
// logger command set. The program holds it as its BusBibliothek; the shared
// library libkovinetsim exports the same functions as C symbols.
#include "bus/BusBibliothek.h"
#include "sim/SimUhr.h"
#include "sim/Szenario.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

class QLockFile;

namespace sim {

class SimModul;
class SimSegment;

struct SimOptionen
{
    SimUhr *uhr = nullptr;           // null: the PC clock
    QString zustandsDatei;           // empty: nothing is kept between runs
    std::optional<double> latenz;    // unset: the scenario's factor; 0 switches it off
};


class SimBus final : public BusBibliothek
{
public:
    explicit SimBus(const Szenario &szenario, SimOptionen optionen = {});
    ~SimBus() override;
    SimBus(const SimBus &) = delete;
    SimBus &operator=(const SimBus &) = delete;

    // The state file's problem when it could not be read or written (empty
    // when fine); the host shows it. A file that cannot be read gives the
    // scenario's initial state; a change that cannot be written is taken back
    // and its command answers ZustandNichtGespeichert.
    //
    // With a state file, several processes (the program, ostrani-cli) share
    // the simulated loggers. A port is then held by one process at a time,
    // as a serial port is: opening it takes a lock file beside the state file
    // (another process gets PortBesetzt), closing it or the end of the
    // process (also a crash) frees it. Opening a port reads its loggers anew
    // from the file, and each change is merged into the file under a lock of
    // its own: only the open bus's modules are written, the others' entries
    // stay as the file has them.
    QString zustandsFehler() const { return m_zustandsFehler; }
    // Default place of the state file: beside the user's settings.
    static QString standardZustandsDatei();

    // --- BusBibliothek
    int16_t KVOpenCom(int16_t port, int32_t baud, int16_t converter) override;
    int16_t KVCloseCom() override;
    int16_t KVTransmit(int16_t address, int16_t command, int16_t *status, double *value, int32_t *number) override;
    int16_t KVTransmitString(int16_t address, int16_t command, int16_t *status, char *buffer, int32_t *number) override;
    int16_t KVSysinit(int16_t address) override;
    int16_t KVSearchAddresses(int16_t mode) override;
    int32_t KVReadID(int16_t index) override;
    int16_t KVReadAddress(int16_t index) override;
    int16_t KVModemInitString(int16_t port, const char *text) override;
    int16_t KVModemOpenCom(int16_t port, int16_t converter, const char *dial) override;
    int16_t KVModemEnterPassword(const char *password) override;
    int16_t KVModemCheckLine() override;
    int16_t GetUnit(int32_t index, char *buffer) override;
    int16_t GetMeasurement(int32_t index, char *buffer) override;
    int16_t GetType(int32_t id, char *buffer) override;
    int16_t GetErrorMessageRet(int32_t index, char *buffer) override;
    int16_t GetStatusMessage(int32_t index, char *buffer) override;
    int16_t GetErrorMessageFL(int32_t index, char *buffer) override;
    int16_t GetVersionNumber() override;
    int16_t SetAdditionalDelay(int32_t milliseconds) override;
    int16_t SearchForComPorts(int16_t *ports, int16_t *count) override;

    // --- fault knobs
    void setzeFehlerrate(double anteil, int16_t fehlercode = kv::Pruefsumme);   // per transfer
    void setzeLeitungsabbruchNach(int uebertragungen);   // -1: never; counted from now
    void setzePortBesetzt(int port, bool besetzt);
    void setzeModemOhneTraeger(bool an);
    void setzeFalschesPasswort(bool an);                 // every password is refused
    void setzeWeckenOhneAntwort(int port, bool an);      // a converter that never wakes
    void setzeLatenz(double faktor);

    // --- test API (addresses on the bus that is open)
    // The n-th call (from now, 1 = the next) of `befehl` at `adresse` answers
    // `ergebnis` without reaching the module; n = 0: every call.
    void setzeErgebnis(int adresse, int befehl, int nterAufruf, int16_t ergebnis);
    void setzeErgebnisString(int adresse, int befehl, int nterAufruf, int16_t ergebnis);
    // The next search (KVSysinit / KVSearchAddresses) answers `ergebnis`,
    // e.g. -47 for a converter that is not there.
    void setzeSuchErgebnis(int16_t ergebnis) { m_suchErgebnis = ergebnis; }
    // The n-th block read (224) at `adresse` delivers only `anzahl` values.
    void kurzeLieferung(int adresse, int nterAufruf, int32_t anzahl);
    // After the n-th call of `befehl` at `adresse` has been answered, run `aktion`.
    void nachBefehl(int adresse, int befehl, int nterAufruf, std::function<void()> aktion);
    // After the n-th call of `befehl` at `adresse`, the module's next record is made.
    void neuerDatensatzNach(int adresse, int befehl, int nterAufruf);
    // Recorded values of every module equal the record's serial number
    // (1 for the first record of a recording).
    void setzeSeriennummerWerte(bool an);
    // An external start signal for the module at `adresse`.
    bool externerStart(int adresse);
    // Calls of `befehl` at `adresse` so far, and all transfers so far.
    int aufrufe(int adresse, int befehl) const;
    qint64 uebertragungen() const { return m_uebertragungen; }
    // The module whose channel has `adresse` on the open bus (null: none).
    SimModul *modulAn(int adresse) const;
    int kanalAn(int adresse) const;   // its channel index from 0, -1: none
    bool offen() const { return m_offen != nullptr; }

    double jetzt() const { return m_uhr->jetzt(); }

private:
    struct Skript
    {
        int adresse, befehl, nterAufruf, zaehler;
        bool string;
        int16_t ergebnis;
        int32_t anzahl;   // short delivery
        bool kurz;
        std::function<void()> aktion;
        bool nachher;
    };

    SimSegment *segmentFuer(int port) const;
    const PortKonfig *portKonfig(int port) const;
    int16_t vorUebertragung();
    bool skriptVorher(int adresse, int befehl, bool string, int16_t *ergebnis, int32_t *kurz);
    void skriptNachher(int adresse, int befehl, bool string);
    void latenz(double bytes);
    int16_t routeTransmit(int16_t address, int16_t command, int16_t *status, double *value, int32_t *number);
    int16_t suche(bool schnell);
    // --- state file
    bool portSperren(int port);
    std::unique_ptr<QLockFile> zustandSperren(bool *gesperrt) const;
    std::optional<QJsonObject> zustandsDateiLesen(QString *grund) const;
    void segmentLaden(SimSegment &seg, const QJsonObject &module);
    void bekanntSetzen(const SimSegment &seg);
    void zustandLaden();
    void segmentNeuLesen(SimSegment &seg);   // when its port opens
    // After every change a module made: the segment's modules (all with
    // null) into the file. False, and the segment as it was, when that fails.
    bool zustandSpeichern(SimSegment *nur);
    int16_t text(int art, int32_t index, char *buffer) const;

    Szenario m_szenario;
    std::unique_ptr<SimUhr> m_eigeneUhr;
    SimUhr *m_uhr = nullptr;
    QString m_zustandsDatei;
    QString m_zustandsFehler;
    std::unique_ptr<QLockFile> m_portSperre;   // the open port, held against other processes
    QJsonObject m_bekannt;                     // each module's state as the file holds it
    double m_latenz = 0.0;
    int32_t m_zusatzVerzoegerung = 0;

    std::vector<std::unique_ptr<SimSegment>> m_segmente;   // one per port and per modem line
    SimSegment *m_offen = nullptr;        // the bus in use
    int m_offenPort = 0;
    // modem line
    int m_modemPort = 0;
    QByteArray m_initString;
    bool m_passwortOffen = false;         // line up, password asked
    const ModemLeitung *m_leitung = nullptr;
    bool m_leitungWeg = false;

    std::vector<std::pair<uint32_t, int16_t>> m_suchTabelle;

    // knobs
    double m_fehlerRate = 0.0;
    int16_t m_fehlerCode = kv::Pruefsumme;
    std::mt19937 m_zufall{4711};
    qint64 m_abbruchNach = -1;
    QHash<int, bool> m_besetzt, m_weckenAus;
    bool m_ohneTraeger = false, m_falschesPasswort = false;

    std::optional<int16_t> m_suchErgebnis;
    std::vector<Skript> m_skripte;
    QHash<qint64, int> m_aufrufe;
    qint64 m_uebertragungen = 0;
};

} // namespace sim
