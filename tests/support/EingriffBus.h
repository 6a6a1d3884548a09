#pragma once
// A bus library between the program and the simulator for tests: it forwards
// every call, logs each transfer and lets a test answer a transfer itself or
// change what the module answered.
#include "bus/BusBibliothek.h"

#include <functional>
#include <vector>

namespace testbus {

struct Transfer
{
    int16_t adresse, befehl;
    int32_t nummerVorher;   // the number handed in (start count, pointer offset)
    double wertVorher;      // the value handed in (start index of a block)
    int32_t nummerNachher;
    int16_t ergebnis;
};

// Forwards to another bus library (the simulator), logs every transfer; `vorher` may answer one
// itself (return true), `nachher` may change what the module answered.
class EingriffBus final : public BusBibliothek
{
public:
    explicit EingriffBus(BusBibliothek &b) : bus(b) {}
    std::function<bool(int16_t adresse, int16_t befehl, double *wert, int32_t *nummer, int16_t &r)> vorher;
    std::function<void(int16_t adresse, int16_t befehl, double *wert, int32_t *nummer, int16_t &r)> nachher;
    std::vector<Transfer> log;

    int16_t KVTransmit(int16_t a, int16_t c, int16_t *s, double *v, int32_t *n) override
    {
        Transfer t{a, c, *n, *v, 0, 0};
        int16_t r = 0;
        if (!(vorher && vorher(a, c, v, n, r))) {
            r = bus.KVTransmit(a, c, s, v, n);
            if (nachher)
                nachher(a, c, v, n, r);
        }
        t.nummerNachher = *n;
        t.ergebnis = r;
        log.push_back(t);
        return r;
    }
    std::vector<Transfer> nur(int16_t befehl) const
    {
        std::vector<Transfer> v;
        for (const Transfer &t : log)
            if (t.befehl == befehl)
                v.push_back(t);
        return v;
    }
    int16_t KVOpenCom(int16_t p, int32_t b, int16_t c) override { return bus.KVOpenCom(p, b, c); }
    int16_t KVCloseCom() override { return bus.KVCloseCom(); }
    int16_t KVTransmitString(int16_t a, int16_t c, int16_t *s, char *b, int32_t *n) override
    {
        return bus.KVTransmitString(a, c, s, b, n);
    }
    int16_t KVSysinit(int16_t a) override { return bus.KVSysinit(a); }
    int16_t KVSearchAddresses(int16_t m) override { return bus.KVSearchAddresses(m); }
    int32_t KVReadID(int16_t i) override { return bus.KVReadID(i); }
    int16_t KVReadAddress(int16_t i) override { return bus.KVReadAddress(i); }
    int16_t KVModemInitString(int16_t p, const char *t) override { return bus.KVModemInitString(p, t); }
    int16_t KVModemOpenCom(int16_t p, int16_t c, const char *d) override { return bus.KVModemOpenCom(p, c, d); }
    int16_t KVModemEnterPassword(const char *p) override { return bus.KVModemEnterPassword(p); }
    int16_t KVModemCheckLine() override { return bus.KVModemCheckLine(); }
    int16_t GetUnit(int32_t i, char *b) override { return bus.GetUnit(i, b); }
    int16_t GetMeasurement(int32_t i, char *b) override { return bus.GetMeasurement(i, b); }
    int16_t GetType(int32_t i, char *b) override { return bus.GetType(i, b); }
    int16_t GetErrorMessageRet(int32_t i, char *b) override { return bus.GetErrorMessageRet(i, b); }
    int16_t GetStatusMessage(int32_t i, char *b) override { return bus.GetStatusMessage(i, b); }
    int16_t GetErrorMessageFL(int32_t i, char *b) override { return bus.GetErrorMessageFL(i, b); }
    int16_t GetVersionNumber() override { return bus.GetVersionNumber(); }
    int16_t SetAdditionalDelay(int32_t ms) override { return bus.SetAdditionalDelay(ms); }
    int16_t SearchForComPorts(int16_t *p, int16_t *c) override { return bus.SearchForComPorts(p, c); }

    BusBibliothek &bus;
};

} // namespace testbus
