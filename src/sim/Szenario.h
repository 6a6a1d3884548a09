#pragma once
// What a simulated Kovinet installation looks like: serial ports with their
// converters and buses, modem lines to remote buses, and the modules on them.
// Read from a JSON file (docs/scenario.md) or the compiled-in default.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace sim {

// Recorded values of one channel: a deterministic function of record time.
struct SignalKonfig
{
    enum class Art { Sinus, Konstant, Rampe };
    Art art = Art::Sinus;
    double mittel = 20.0;
    double amplitude = 5.0;
    double periode = 86400.0;    // seconds
    double phase = 0.0;          // seconds
    double rauschen = 0.1;       // +- this much pseudo-noise
    double fehlerRate = 0.0;     // share of measuring-error values (100000000 + k)
};

struct KanalKonfig
{
    int adresse = -1;            // -1: the previous channel's address + 1
    QString bezeichner;
    int einheit = 1;             // display unit code
    int messart = 1;             // display measurement kind
    int dp = 1;                  // display decimals
    double anzeigeMin = -30.0, anzeigeMax = 70.0;
    // measuring range (176..180); unset: same as the display
    std::optional<int> bereichEinheit, bereichMessart, bereichDp;
    std::optional<double> bereichMin, bereichMax;
    bool alarm = false;          // 22/23 answered
    double alarmMin = 0.0, alarmMax = 0.0;
    bool verzoegerung = false;   // 24 answered
    int32_t alarmVerzoegerung = 0;
    std::optional<int32_t> altitude;   // 220/221
    bool korrektur = false;      // 214..217
    double offset = 0.0, steigung = 100.0;
    int steigungDp = 2;
    bool impuls = false;         // pulse inputs: 216 period, 218 pulses
    int32_t zeitraum = 60, impulse = 1;
    int32_t status = 0;          // initial status word
    SignalKonfig signal;
};

struct Aufzeichnung
{
    double startVor = 0.0;       // first record, seconds before now
    double zyklus = 60.0;        // seconds
    qint64 datensaetze = 0;
};

struct ModulKonfig
{
    uint32_t id = 0;             // 8 hexadecimal digits that read as a decimal serial number
    int32_t progKennung = 32;
    double progVersion = 7.5;
    bool uhr = true;
    double uhrVersatz = 0.0;     // seconds the module clock is ahead of the PC
    int32_t zyklus = 60;
    int32_t zyklusMin = 1, zyklusMax = 86400, zyklusSchritt = 1;
    qint64 speicher = 32000;
    bool ring = true;
    bool ringFlag = true;        // flag 49 answered; without it the memory counts as ring memory
    bool stoppbar = true;        // flag 48
    bool mehrfach = false;       // multi-recording (237/238/239/262/264)
    bool bezeichner = true;      // string commands 1 and 2
    std::optional<bool> alarmHalten, tastenSperre, altitudeAktiv;   // flags 0, 47, 32
    int batterie = 90;
    bool nurGestopptEinstellbar = true;   // settings writes need a stopped logger
    bool seriennummerWerte = false;       // values = record serial number
    std::vector<int> ohne;       // commands this module does not know (-38)
    std::vector<KanalKonfig> kanaele;

    // Initial recording state: "stopped", "recording", "halted", "waiting-time",
    // "waiting-alarm", "waiting-external".
    QString zustand = QStringLiteral("stopped");
    double aufzeichnungSeit = 0.0;   // recording/halted: seconds before now the first record was made
    qint64 datensaetze = 0;          // halted: records in memory
    double startIn = 0.0;            // waiting: seconds until the planned start (0: none)
    std::vector<Aufzeichnung> aufzeichnungen;   // multi-recording: finished recordings
};

struct BusMasterKonfig
{
    double version = 2.3;        // 254/254 answers version x 10
    double initSekunden = 40.0;  // 254/240 keeps it busy this long
};

struct BusKonfig
{
    std::vector<ModulKonfig> module;
    std::optional<BusMasterKonfig> busMaster;
    bool pavor = false;          // the probe 4092/14 finds a Pavor
    bool wecken = true;          // 255/14 with -1 answers when modules are there
};

struct ModemLeitung
{
    QString name;
    QString nummer;
    QString passwort;            // empty: none asked
    BusKonfig bus;
};

struct PortKonfig
{
    int port = 1;
    QString beschreibung;
    bool besetzt = false;
    bool modem = false;
    bool initAblehnen = false;   // every init string is answered -51
    std::vector<ModemLeitung> leitungen;
    BusKonfig bus;
};

struct Szenario
{
    QString name;
    int16_t bibliotheksVersion = 0x0207;
    double latenz = 1.0;                 // 1: bus-like timing at 4800 baud, 0: off
    std::vector<PortKonfig> ports;

    static Szenario standard();
    static std::optional<Szenario> ausDatei(const QString &pfad, QString *fehler);
    static std::optional<Szenario> ausJson(const QByteArray &json, QString *fehler);
};

// IDs: the channel k (from 0) of a module has the ID whose hex digits read as
// the decimal number of the module's ID digits plus k.
uint32_t kanalId(uint32_t id, int kanal);
// "01200101" -> 0x01200101; false when not eight decimal digits.
bool idAusText(const QString &text, uint32_t *id);

} // namespace sim
