#pragma once
#include <QString>

#include <cstdint>

namespace ranconn {

// One connection record. The field names are the names of the stored keys.
struct Anschluss {
    QString Name;                    // unique among the records, never empty, never holds "["
    QString Number;                  // phone number of a remote connection, "0" for a local one
    int16_t Port = 2;                // n of COMn
    int16_t Converter = 6;           // converter kind, handed unchanged to KVOpenCom
    bool ConnectionIsRemote = false;
    int32_t AdditionalDelay = 0;     // ms, set in the bus library before the connection opens
    QString RemoteInitString;        // modem initialisation string
    bool OffHookEnabled = false;     // hang up a modem line after a time without action
    int16_t OffHookTime = 10;        // that time in minutes, 1 to 300
    QString PWC;                     // marker of a saved password ("" or "0": none)

    bool operator==(const Anschluss &) const = default;
};

// Converter kinds (the edit dialog offers them in this order).
namespace konverter {
inline constexpr int16_t Pegelwandler = 6;
inline constexpr int16_t PegelwandlerNurLokal = 7;
inline constexpr int16_t Busmaster = 0;
inline constexpr int16_t MitPavor = 1;
inline constexpr int16_t Usb = 9;
inline constexpr int16_t Reihenfolge[5] = {Pegelwandler, PegelwandlerNurLokal, Busmaster, MitPavor, Usb};
} // namespace konverter

} // namespace ranconn
