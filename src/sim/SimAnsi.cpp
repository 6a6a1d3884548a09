/*
 * Copies up to 255 bytes plus a closing zero into a caller's buffer; a null buffer gives length 0.
 */
#include "sim/SimAnsi.h"

#include <algorithm>
#include <cstring>

namespace sim {

int16_t inPuffer(const QByteArray &bytes, char *buffer)
{
    if (!buffer)
        return 0;
    const int n = int(std::min<qsizetype>(bytes.size(), 255));
    std::memcpy(buffer, bytes.constData(), size_t(n));
    buffer[n] = 0;
    return int16_t(n);
}
} // namespace sim
