/*
 * Models one bus segment. The constructor builds one SimModul per configured module and copies the
 * bus master and the bus flags. finde and findeId walk the modules in that order to resolve a bus
 * address or a channel ID to a module and channel. adresseZuweisen and systemInit rewrite channel
 * addresses only through setzeAdresse.
 */
#include "sim/SimSegment.h"

#include <algorithm>

namespace sim {

SimSegment::SimSegment(QString schluessel_, const BusKonfig &konfig, double jetztSekunden)
    : schluessel(std::move(schluessel_)), master(konfig.busMaster), pavor(konfig.pavor), wecken(konfig.wecken)
{
    for (const ModulKonfig &m : konfig.module)
        module.push_back(std::make_unique<SimModul>(m, jetztSekunden));
}

int SimSegment::finde(int adresse, Treffer *erster) const
{
    int anzahl = 0;
    for (const auto &m : module) {
        for (int k = 0; k < m->kanalZahl(); ++k) {
            if (m->adresse(k) != adresse)
                continue;
            if (anzahl == 0 && erster)
                *erster = {m.get(), k};
            ++anzahl;
            // Counting modules rather than channels shows collisions. Two modules at one address
            // give 2, while one module whose channels all share that address gives 1.
            break;   // the module answers once
        }
    }
    return anzahl;
}

bool SimSegment::findeId(uint32_t id, Treffer *treffer) const
{
    for (const auto &m : module) {
        for (int k = 0; k < m->kanalZahl(); ++k) {
            if (m->kanalId(k) == id) {
                *treffer = {m.get(), k};
                return true;
            }
        }
    }
    return false;
}

bool SimSegment::adresseZuweisen(uint32_t id, int adresse)
{
    Treffer t;
    if (!findeId(id, &t))
        return false;
    SimModul *m = t.modul;
    // gemeinsam stays true only if every channel has channel 0's address, so a one-channel module
    // counts as shared.
    bool gemeinsam = true;
    for (int k = 1; k < m->kanalZahl(); ++k)
        gemeinsam = gemeinsam && m->adresse(k) == m->adresse(0);
    // Numbering on from a shared address: three channels given 249 become 249, 250, 250. Given
    // 251, every channel gets 251.
    if (t.kanal == 0 && gemeinsam) {
        for (int k = 0; k < m->kanalZahl(); ++k)
            m->setzeAdresse(k, std::min(adresse == 251 ? 251 : 250, adresse + k));
    } else {
        m->setzeAdresse(t.kanal, adresse);
    }
    return true;
}

void SimSegment::systemInit()
{
    std::vector<SimModul *> reihe;
    for (const auto &m : module)
        reihe.push_back(m.get());
    // Sorting by ID makes the result independent of configuration order. For example, modules of 2
    // and 3 channels, lower ID first, get 1, 2 and then 3, 4, 5; numbering stops rising at 250.
    std::sort(reihe.begin(), reihe.end(), [](SimModul *a, SimModul *b) { return a->id() < b->id(); });
    int adresse = 1;
    for (SimModul *m : reihe) {
        for (int k = 0; k < m->kanalZahl(); ++k)
            m->setzeAdresse(k, std::min(250, adresse++));
    }
}

} // namespace sim
