#pragma once
#include "base/Uhr.h"

// A clock that moves only when told to.
class TestUhr final : public Uhr
{
public:
    explicit TestUhr(Datum start = 45000.5) : m_jetzt(start) {}
    Datum jetzt() const override { return m_jetzt; }
    qint64 tickMs() const override { return m_tick; }

    void setze(Datum d) { m_jetzt = d; }
    // Advances both the wall clock and the tick counter.
    void vor(qint64 ms)
    {
        m_tick += ms;
        m_jetzt += ms / 86400000.0;
    }

private:
    Datum m_jetzt;
    qint64 m_tick = 1000;
};
