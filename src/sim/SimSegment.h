#pragma once
// One bus: the modules behind a port's converter or behind a modem line, and
// the bus master when there is one.
#include "sim/SimModul.h"
#include "sim/Szenario.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace sim {

class SimSegment
{
public:
    SimSegment(QString schluessel, const BusKonfig &konfig, double jetztSekunden);

    struct Treffer
    {
        SimModul *modul = nullptr;
        int kanal = -1;
    };
    // How many modules answer at `adresse`; `erster` gets one of them (the
    // lowest channel of a module whose channels share the address).
    int finde(int adresse, Treffer *erster) const;
    bool findeId(uint32_t id, Treffer *treffer) const;
    // A channel with `id` gets `adresse`; a module whose channels all share
    // one address numbers them on from there.
    bool adresseZuweisen(uint32_t id, int adresse);
    // The bus master's system initialisation: every module gets fresh
    // addresses from 1 on, in the order of their IDs.
    void systemInit();

    QString schluessel;
    std::vector<std::unique_ptr<SimModul>> module;
    std::optional<BusMasterKonfig> master;
    double masterBereitAb = 0;   // PC seconds; busy until then
    bool pavor = false;
    bool wecken = true;
};

} // namespace sim
