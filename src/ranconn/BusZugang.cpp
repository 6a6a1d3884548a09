/*
 * Defines the interface's destructor and the no-bus answers: zero ports, a cleared port list and
 * an empty error text.
 */
#include "ranconn/BusZugang.h"

namespace ranconn {

BusZugang::~BusZugang() = default;

int16_t KeinBus::SearchForComPorts(int16_t *ports, int16_t *count)
{
    // All 257 slots are zeroed, so a caller reading past the count still finds only zeros.
    if (ports)
        for (int i = 0; i < PortListe; ++i)
            ports[i] = 0;
    if (count)
        *count = 0;
    return 0;
}

int16_t KeinBus::GetErrorMessageRet(int32_t, char *buffer)
{
    if (buffer)
        buffer[0] = '\0';
    return 0;
}

} // namespace ranconn
