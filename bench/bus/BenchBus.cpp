// What the program adds to a memory read-out: 1 000 000 recorded values are
// read through the transfer wrapper as block reads (command 224, pointer
// shifts with 230) from the simulated bus with its latency off, and the same
// values are computed directly from the module's signal. The difference per
// value is the cost of the transfer path (wrapper, library entry, command
// dispatch, block bookkeeping).
#include "base/Kontext.h"
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "sim/SimBus.h"
#include "sim/SimModul.h"
#include "sim/SimUhr.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr qint64 Werte = 1000000;
constexpr int Block = 255;
constexpr int Adresse = 1;
constexpr double Zyklus = 60.0;
constexpr double Start = 45658.5;   // virtual "now", days

sim::Szenario szenario()
{
    sim::ModulKonfig m;
    m.id = 0x01200101;
    m.zyklus = int32_t(Zyklus);
    m.speicher = Werte + 10000;
    m.ring = true;
    m.zustand = QStringLiteral("recording");
    m.aufzeichnungSeit = double(Werte + 5000) * Zyklus;
    sim::KanalKonfig k;
    k.adresse = Adresse;
    k.dp = 2;
    k.signal.rauschen = 0.2;
    k.signal.fehlerRate = 0.001;
    m.kanaele.push_back(k);

    sim::PortKonfig p;
    p.port = 1;
    p.bus.module.push_back(m);

    sim::Szenario s;
    s.name = QStringLiteral("bench");
    s.latenz = 0.0;
    s.ports.push_back(p);
    return s;
}

double sekundenSeit(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Reads the newest `Werte` records the way the read-out does. Returns false on a bus error.
bool leseUeberBus(BusVerbindung &v, std::vector<double> &aus, int32_t &neuesterAbstand)
{
    int16_t status = 0;
    double wert = 0;
    int32_t nummer = int32_t(Werte - 1);
    if (v.Uebertragen(Adresse, 230, status, wert, nummer) != 0)
        return false;
    neuesterAbstand = nummer;
    const qint64 fenster = 65535 - 65535 % Block;
    qint64 verschiebungen = 0;
    double puffer[256];
    for (qint64 w = 0; w * Block < Werte; ++w) {
        if (w * Block - fenster * verschiebungen >= fenster) {
            int32_t schritt = int32_t(-fenster);
            if (v.Uebertragen(Adresse, 230, status, wert, schritt) != 0)
                return false;
            ++verschiebungen;
        }
        const int32_t anzahl = int32_t(std::min<qint64>(Block, Werte - w * Block));
        puffer[0] = double(w * Block - fenster * verschiebungen);
        int32_t n = anzahl;
        if (v.Uebertragen(Adresse, 224, status, puffer, n) != 0 || n != anzahl)
            return false;
        std::copy(puffer, puffer + anzahl, aus.begin() + w * Block);
    }
    return true;
}

} // namespace

int main()
{
    sim::VirtuelleUhr uhr(Start);
    sim::SimOptionen optionen;
    optionen.uhr = &uhr;
    optionen.latenz = 0.0;
    sim::SimBus bus(szenario(), optionen);

    Kontext ctx;
    ctx.bus = &bus;
    BusVerbindung v(ctx);
    if (v.OeffneAnschluss(1, 6, false) != 0) {
        std::fprintf(stderr, "cannot open the simulated port\n");
        return 1;
    }
    sim::SimModul *modul = bus.modulAn(Adresse);
    if (!modul) {
        std::fprintf(stderr, "no module at address %d\n", Adresse);
        return 1;
    }

    // Record times in module seconds: the newest record's time comes from 231.
    int16_t status = 0;
    double letzte = 0;
    int32_t datensaetze = 0;
    if (v.Uebertragen(Adresse, 231, status, letzte, datensaetze) != 0) {
        std::fprintf(stderr, "cannot read the last record\n");
        return 1;
    }

    std::vector<double> gelesen(static_cast<size_t>(Werte)), direkt(static_cast<size_t>(Werte));
    double besteBus = 1e9, besteDirekt = 1e9;
    int32_t abstand = 0;
    for (int lauf = 0; lauf < 7; ++lauf) {
        auto t0 = std::chrono::steady_clock::now();
        if (!leseUeberBus(v, gelesen, abstand)) {
            std::fprintf(stderr, "bus read failed\n");
            return 1;
        }
        besteBus = std::min(besteBus, sekundenSeit(t0));

        // The same records computed directly: serial numbers and times counted
        // back from the newest record.
        const qint64 neuester = qint64(datensaetze) - 1;
        const qint64 erster = neuester - (Werte - 1);
        const double zeitNeuester = std::round(letzte * 86400.0);
        t0 = std::chrono::steady_clock::now();
        for (qint64 i = 0; i < Werte; ++i) {
            const qint64 s = erster + i;
            direkt[size_t(i)] = modul->wert(0, zeitNeuester - double(neuester - s) * Zyklus, s);
        }
        besteDirekt = std::min(besteDirekt, sekundenSeit(t0));
    }
    qint64 abweichend = 0;
    for (qint64 i = 0; i < Werte; ++i)
        abweichend += gelesen[size_t(i)] != direkt[size_t(i)];

    // Best of several runs each; on a busy machine the difference can come out
    // slightly negative, which counts as no overhead.
    const double overhead = std::max(0.0, besteBus - besteDirekt) / double(Werte) * 1e6;
    std::printf("values %lld, blocks of %d, pointer offset %d, differing values %lld\n", (long long)Werte, Block,
                abstand, (long long)abweichend);
    std::printf("RESULT bus_read_per_value %.4f us\n", besteBus / double(Werte) * 1e6);
    std::printf("RESULT direct_compute_per_value %.4f us\n", besteDirekt / double(Werte) * 1e6);
    std::printf("RESULT bus_overhead_per_value %.4f us\n", overhead);
    return abweichend == 0 ? 0 : 2;
}
