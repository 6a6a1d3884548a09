#pragma once
// The simulator's sense of time. "Now" is the PC's local standard time (no
// daylight saving) as a date value: days since 1899-12-30. A module's clock
// is this time plus the module's own offset.
#include <QtGlobal>

#include <functional>

namespace sim {

class SimUhr
{
public:
    virtual ~SimUhr() = default;
    virtual double jetzt() const = 0;
    // Lets `ms` milliseconds pass (the latency model): the real clock sleeps,
    // a virtual clock moves on.
    virtual void warte(double ms) = 0;
};

// The PC clock in local standard time.
class EchteUhr final : public SimUhr
{
public:
    double jetzt() const override;
    void warte(double ms) override;
};

// A clock that moves only when told to; for tests.
class VirtuelleUhr final : public SimUhr
{
public:
    explicit VirtuelleUhr(double start = 45658.5) : m_jetzt(start) {}   // 2025-01-01 12:00
    double jetzt() const override { return m_jetzt; }
    void warte(double ms) override { m_jetzt += ms / 86400000.0; }

    void setze(double datum) { m_jetzt = datum; }
    void vorSekunden(double s) { m_jetzt += s / 86400.0; }
    void vorTage(double d) { m_jetzt += d; }

private:
    double m_jetzt;
};

// A clock driven by the host, e.g. to share one fake clock between the
// program and the simulator in a test.
class FunktionsUhr final : public SimUhr
{
public:
    using Jetzt = std::function<double()>;
    using Warte = std::function<void(double)>;
    explicit FunktionsUhr(Jetzt jetzt, Warte warte = {}) : m_jetzt(std::move(jetzt)), m_warte(std::move(warte)) {}
    double jetzt() const override { return m_jetzt(); }
    void warte(double ms) override
    {
        if (m_warte)
            m_warte(ms);
    }

private:
    Jetzt m_jetzt;
    Warte m_warte;
};

} // namespace sim
