#pragma once
// The names of the Kovinet commands, addresses, configuration flags and
// result codes, for everyone who talks to the bus library: the program, the
// simulator and the tests. Code uses these names, never the bare numbers.
#include <cstdint>

namespace kv {

inline constexpr int PufferGroesse = 256;   // text buffers: 255 bytes and a closing zero
inline constexpr int PortListe = 257;       // entries of the SearchForComPorts array
inline constexpr int Baud = 4800;

// Result codes with a fixed meaning.
enum Code : int16_t {
    Ok = 0,
    PortBesetzt = -2,          // port busy
    PortFalsch = -3,           // no such port
    NichtOffen = -4,           // no port open
    Kollision14 = -14,         // -14, -24, -25, -26: several modules answered at once;
    Pruefsumme = -21,          //   they also end the wake-up polling of converter kind 6
    Verbindung22 = -22,        // -22, -23, -37: the connection to the logger is lost
    KeineAntwort = -23,        // nobody answered
    Kollision24 = -24,
    Kollision25 = -25,
    Kollision26 = -26,
    SucheFehler29 = -29,       // -29, -34, -47: the address search failed
    PavorFehlt32 = -32,        // -32, -34 (and -23): no Pavor answers its probe
    SucheFehler34 = -34,
    NichtWiederholen36 = -36,  // argument out of range or not allowed now; never retried
    Verbindung37 = -37,
    Unbekannt = -38,           // the module does not know the command: the feature is absent
    Rundung = -44,             // the module took a nearby value instead; never retried
    SucheFehler47 = -47,
    InitAbgelehnt = -51,       // the modem took no init string
    Waehlstring = -52,         // dial string not understood
    KeinTraeger = -53,         // no carrier
    LeitungWeg = -54,          // the modem line went down
    PasswortNoetig = -57,      // the line is up and asks for a password
    PasswortFalsch = -58,
    KeinModem = -59,
    ZustandNichtGespeichert = -60,   // the simulated bus could not keep a change (its state file
                                     // could not be written); the change is taken back
};

// A collision result: several modules answered at once.
constexpr bool IstKollision(int code)
{
    return code == Kollision14 || code == Kollision24 || code == Kollision25 || code == Kollision26;
}
// The connection to the logger is lost.
constexpr bool IstVerbindungWeg(int code)
{
    return code == Verbindung22 || code == KeineAntwort || code == Verbindung37;
}

// Addresses with a meaning of their own.
namespace adresse {
inline constexpr int16_t Werk = 0;          // factory address of a new module
inline constexpr int16_t Hoechste = 251;    // highest module address; also the spare one
inline constexpr int16_t Reserve = 251;     // parks one module while factory addresses are checked
inline constexpr int16_t Busmaster = 254;
inline constexpr int16_t Alle = 255;        // every module (address by ID, reset)
inline constexpr int16_t Pavor = 4092;      // probe of the Pavor interface
} // namespace adresse

// Commands (the value is the double argument, the number the 32-bit one).
namespace befehl {
inline constexpr int16_t Messwert = 0;
inline constexpr int16_t BezeichnerLesen = 1;           // string transfer
inline constexpr int16_t BezeichnerSchreiben = 2;       // string transfer
inline constexpr int16_t Status = 3;                    // status word
inline constexpr int16_t IdNummer = 12;
inline constexpr int16_t AdresseZuweisen = 13;          // number: ID; to the new address
inline constexpr int16_t AdresseLesen = 14;             // at address 255, number: ID
inline constexpr int16_t AlarmMinLesen = 22;
inline constexpr int16_t AlarmMaxLesen = 23;
inline constexpr int16_t AlarmVerzoegerungLesen = 24;
inline constexpr int16_t KonfigFlagLesen = 32;          // value: flag number
inline constexpr int16_t StatusSchreiben = 100;
inline constexpr int16_t AlarmMinSchreiben = 102;
inline constexpr int16_t AlarmMaxSchreiben = 103;
inline constexpr int16_t AlarmVerzoegerungSchreiben = 104;
inline constexpr int16_t KonfigFlagSchreiben = 160;     // value: flag number, number: 1 or 0
inline constexpr int16_t MessbereichMin = 176;
inline constexpr int16_t MessbereichMax = 177;
inline constexpr int16_t MessbereichEinheit = 178;
inline constexpr int16_t MessbereichDP = 179;
inline constexpr int16_t MessbereichMessart = 180;
inline constexpr int16_t AnzeigeMessartSchreiben = 191;
inline constexpr int16_t AnzeigeMinSchreiben = 192;
inline constexpr int16_t AnzeigeMaxSchreiben = 193;
inline constexpr int16_t AnzeigeEinheitSchreiben = 194;
inline constexpr int16_t AnzeigeDPSchreiben = 195;
inline constexpr int16_t AnzeigeMessart = 199;
inline constexpr int16_t AnzeigeMin = 200;
inline constexpr int16_t AnzeigeMax = 201;
inline constexpr int16_t AnzeigeEinheit = 202;          // AND &H7FFF
inline constexpr int16_t Batterie = 203;                // percent, AND &H7FFF
inline constexpr int16_t Dezimalpunkt = 204;
inline constexpr int16_t Kanalzahl = 208;
inline constexpr int16_t SteigungLesen = 214;
inline constexpr int16_t SteigungSchreiben = 215;
inline constexpr int16_t OffsetLesen = 216;             // pulse modules: the period + 2048
inline constexpr int16_t OffsetSchreiben = 217;
inline constexpr int16_t Impulse = 218;
inline constexpr int16_t AltitudeLesen = 220;
inline constexpr int16_t AltitudeSchreiben = 221;
inline constexpr int16_t BlockLesen = 224;              // value array: start index in, values out
inline constexpr int16_t ZyklusLesen = 225;
inline constexpr int16_t ZyklusSetzen = 226;
inline constexpr int16_t Aufzeichnung = 227;            // number: one of aufzeichnung::
inline constexpr int16_t Datensaetze = 228;
inline constexpr int16_t Zustand = 229;
inline constexpr int16_t LeseZeiger = 230;              // number: -1 resets
inline constexpr int16_t LetzterDatensatz = 231;
inline constexpr int16_t StartzeitSetzen = 232;
inline constexpr int16_t EchtzeitLesen = 233;
inline constexpr int16_t EchtzeitSetzen = 234;
inline constexpr int16_t SpeichergroesseEinzeln = 236;
inline constexpr int16_t AufzeichnungenZahl = 237;      // an answer means multi-recording
inline constexpr int16_t AufzeichnungWaehlen = 238;
inline constexpr int16_t AufzeichnungInfo = 239;        // value array out: records, end, cycle
inline constexpr int16_t Ruecksetzen = 240;             // at 255, 251: reset; at 254: system init
inline constexpr int16_t Programmkennung = 254;
inline constexpr int16_t FreierSpeicher = 262;
inline constexpr int16_t SpeichergroesseMehrfach = 264;
} // namespace befehl

// The number argument of the recording control command.
namespace aufzeichnung {
inline constexpr int32_t Stopp = 0;
inline constexpr int32_t StartWennAlarmEndet = 2;
inline constexpr int32_t StartExtern = 4;
inline constexpr int32_t StartNachVerzoegerung = 6;
inline constexpr int32_t Loeschen = 7;
} // namespace aufzeichnung

// Configuration flags (read with KonfigFlagLesen, written with KonfigFlagSchreiben).
namespace flag {
inline constexpr int AlarmHalten = 0;
inline constexpr int AltitudeAktiv = 32;
inline constexpr int TastenStoppSperre = 47;
inline constexpr int NichtStoppbar = 48;
inline constexpr int Ringspeicher = 49;
} // namespace flag

// Bits of the status word.
namespace statusbit {
inline constexpr int32_t Systemfehler = 1 << 12;   // "Fe 7"
inline constexpr int32_t BatterieSchwach = 1 << 15;
} // namespace statusbit

} // namespace kv
