#pragma once
// Little-endian numbers in byte buffers, for the file formats. Reading
// outside the buffer gives 0; writing outside it does nothing (the callers
// size their buffers from the layout, so neither happens with sound input).
#include <QByteArray>
#include <QtEndian>
#include <QtGlobal>

#include <cstring>

namespace bytes {

template<typename T>
inline T lesen(const char *p, qint64 groesse, qint64 pos)
{
    if (pos < 0 || pos + qint64(sizeof(T)) > groesse)
        return T{};
    T wert;
    std::memcpy(&wert, p + pos, sizeof(T));
    return qFromLittleEndian(wert);
}

inline qint16 integer(const QByteArray &b, qint64 pos) { return lesen<qint16>(b.constData(), b.size(), pos); }
inline qint32 long32(const QByteArray &b, qint64 pos) { return lesen<qint32>(b.constData(), b.size(), pos); }
inline double dbl(const QByteArray &b, qint64 pos)
{
    const quint64 bits = lesen<quint64>(b.constData(), b.size(), pos);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

template<typename T>
inline void schreiben(char *p, qint64 groesse, qint64 pos, T wert)
{
    if (pos < 0 || pos + qint64(sizeof(T)) > groesse)
        return;
    wert = qToLittleEndian(wert);
    std::memcpy(p + pos, &wert, sizeof(T));
}

inline void integer(QByteArray &b, qint64 pos, qint16 w) { schreiben(b.data(), b.size(), pos, w); }
inline void long32(QByteArray &b, qint64 pos, qint32 w) { schreiben(b.data(), b.size(), pos, w); }
inline void dbl(QByteArray &b, qint64 pos, double d)
{
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    schreiben(b.data(), b.size(), pos, bits);
}
inline void text(QByteArray &b, qint64 pos, const QByteArray &t)
{
    if (pos < 0 || pos + t.size() > b.size())
        return;
    std::memcpy(b.data() + pos, t.constData(), std::size_t(t.size()));
}

// A flag as the files store it: -1 true, 0 false.
inline qint16 flag(bool b) { return b ? qint16(-1) : qint16(0); }

} // namespace bytes
