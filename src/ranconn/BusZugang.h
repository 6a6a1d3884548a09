#pragma once
#include "ranconn/RanconnExport.h"

#include <cstdint>

namespace ranconn {

// The few calls of the bus library the connection list makes: the port list,
// the port test and the error texts. Same arguments and results as the
// library's functions; text buffers hold 256 bytes in the ANSI code page.
// The host implements it over the bus library it has loaded.
class RANCONN_EXPORT BusZugang
{
public:
    virtual ~BusZugang();
    // Fills ports[0..256] and delivers the number of ports found in *count.
    virtual int16_t SearchForComPorts(int16_t *ports, int16_t *count) = 0;
    virtual int16_t KVOpenCom(int16_t port, int32_t baud, int16_t converter) = 0;
    virtual int16_t KVCloseCom() = 0;
    virtual int16_t GetErrorMessageRet(int32_t index, char *buffer) = 0;
    // Whether the host holds a connection open right now. The bus library
    // holds only one, so a port is not opened for a test meanwhile.
    virtual bool AnschlussOffen() const { return false; }

    static constexpr int PortListe = 257;
    static constexpr int PufferGroesse = 256;
    static constexpr int32_t Baud = 4800;
};

// Stands in while the host has set no bus: no ports, every port refused.
class RANCONN_EXPORT KeinBus final : public BusZugang
{
public:
    static constexpr int16_t PortFalsch = -3;
    int16_t SearchForComPorts(int16_t *ports, int16_t *count) override;
    int16_t KVOpenCom(int16_t, int32_t, int16_t) override { return PortFalsch; }
    int16_t KVCloseCom() override { return 0; }
    int16_t GetErrorMessageRet(int32_t, char *buffer) override;
};

} // namespace ranconn
