// The simulator as a loadable bus library: the C functions of KovinetApi.h
// over one simulator per process. The scenario comes from the file named by
// KOVINET_SCENARIO (the compiled-in default otherwise); the state file from
// KOVINET_STATE ("-" for none; beside the user's settings otherwise).
#include "bus/KovinetApi.h"
#include "sim/SimBus.h"

#include <QtGlobal>

#include <cstdio>
#include <memory>
#include <mutex>

namespace {

// Builds one simulator per process on first use and returns that same instance afterwards.
// std::call_once runs the setup exactly once, even when several threads make their first call at
// the same moment. Every exported function below goes through here.
sim::SimBus &bus()
{
    static std::unique_ptr<sim::SimBus> instanz;
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        // Starts from the compiled-in scenario, which is replaced only when a named file loads.
        sim::Szenario szenario = sim::Szenario::standard();
        const QString pfad = qEnvironmentVariable("KOVINET_SCENARIO");
        if (!pfad.isEmpty()) {
            QString fehler;
            // A file that cannot be read does not stop the library. The reason goes to stderr, and
            // the default scenario stays in use.
            if (auto s = sim::Szenario::ausDatei(pfad, &fehler))
                szenario = *s;
            else
                std::fprintf(stderr, "kovinetsim: %s: %s; using the default scenario\n", qPrintable(pfad), qPrintable(fehler));
        }
        sim::SimOptionen optionen;
        const QString zustand = qEnvironmentVariable("KOVINET_STATE");
        // "-" gives an empty path, so nothing is kept between runs. An unset or empty variable
        // gives the standard place beside the settings. Any other value is used as the path as it
        // stands.
        optionen.zustandsDatei = zustand == QLatin1String("-") ? QString()
                               : zustand.isEmpty()             ? sim::SimBus::standardZustandsDatei()
                                                               : zustand;
        instanz = std::make_unique<sim::SimBus>(szenario, optionen);
        // A state file problem is only printed. The simulator is still created and starts from the
        // scenario's initial state.
        if (!instanz->zustandsFehler().isEmpty())
            std::fprintf(stderr, "kovinetsim: %s\n", qPrintable(instanz->zustandsFehler()));
    });
    return *instanz;
}

} // namespace

extern "C" {

// Whichever exported function is called first triggers the setup in bus(), so the environment is
// read and the state file opened at that moment.
int16_t KVOpenCom(int16_t port, int32_t baud, int16_t converter) { return bus().KVOpenCom(port, baud, converter); }
int16_t KVCloseCom(void) { return bus().KVCloseCom(); }
int16_t KVTransmit(int16_t address, int16_t command, int16_t *status, double *value, int32_t *number)
{
    return bus().KVTransmit(address, command, status, value, number);
}
int16_t KVTransmitString(int16_t address, int16_t command, int16_t *status, char *buffer, int32_t *number)
{
    return bus().KVTransmitString(address, command, status, buffer, number);
}
int16_t KVSysinit(int16_t address) { return bus().KVSysinit(address); }
int16_t KVSearchAddresses(int16_t mode) { return bus().KVSearchAddresses(mode); }
int32_t KVReadID(int16_t index) { return bus().KVReadID(index); }
int16_t KVReadAddress(int16_t index) { return bus().KVReadAddress(index); }
int16_t KVModemInitString(int16_t port, const char *text) { return bus().KVModemInitString(port, text); }
int16_t KVModemOpenCom(int16_t port, int16_t converter, const char *dial) { return bus().KVModemOpenCom(port, converter, dial); }
int16_t KVModemEnterPassword(const char *password) { return bus().KVModemEnterPassword(password); }
int16_t KVModemCheckLine(void) { return bus().KVModemCheckLine(); }
int16_t GetUnit(int32_t index, char *buffer) { return bus().GetUnit(index, buffer); }
int16_t GetMeasurement(int32_t index, char *buffer) { return bus().GetMeasurement(index, buffer); }
int16_t GetType(int32_t id, char *buffer) { return bus().GetType(id, buffer); }
int16_t GetErrorMessageRet(int32_t index, char *buffer) { return bus().GetErrorMessageRet(index, buffer); }
int16_t GetStatusMessage(int32_t index, char *buffer) { return bus().GetStatusMessage(index, buffer); }
int16_t GetErrorMessageFL(int32_t index, char *buffer) { return bus().GetErrorMessageFL(index, buffer); }
int16_t GetVersionNumber(void) { return bus().GetVersionNumber(); }
int16_t SetAdditionalDelay(int32_t milliseconds) { return bus().SetAdditionalDelay(milliseconds); }
// Like every export, this only forwards its arguments and result.
int16_t SearchForComPorts(int16_t *ports, int16_t *count) { return bus().SearchForComPorts(ports, count); }

} // extern "C"
