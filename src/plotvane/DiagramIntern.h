#pragma once
// Helpers shared by the files of the diagram control.
#include "plotvane/Diagram.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace plotvane {

// Holds the chart's updates back for the duration of an operation and then
// restores the batching state it found.
class Diagram::Buendel
{
public:
    explicit Buendel(Diagram &d) : m_d(d), m_vorher(d.m_gebuendelt) { d.m_gebuendelt = true; }
    ~Buendel() { m_d.setIsBatched(m_vorher); }
    Buendel(const Buendel &) = delete;
    Buendel &operator=(const Buendel &) = delete;

private:
    Diagram &m_d;
    bool m_vorher;
};

// The hourglass pointer for the duration of an operation.
class Diagram::Sanduhr
{
public:
    Sanduhr() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QGuiApplication::restoreOverrideCursor(); }
    Sanduhr(const Sanduhr &) = delete;
    Sanduhr &operator=(const Sanduhr &) = delete;
};

namespace diagramm {
inline double runde(double v, int dezimalen)
{
    if (!std::isfinite(v) || std::fabs(v) > 1e290)
        return v;
    const double f = std::pow(10.0, dezimalen);
    const double r = std::round(v * f) / f;
    return std::isfinite(r) ? r : v;
}
inline bool gesetzt(double v) { return v < 1e308 && v > -1e308; }
// The decimals a series is written with (at most 4): the fewest that hold
// every value. Long series are sampled; gaps do not count.
inline int dezimalenDerWerte(const QVector<double> &y)
{
    constexpr int Hoechstens = 4;
    const qsizetype n = y.size();
    const qsizetype schritt = std::max<qsizetype>(1, n / 4000);
    int dp = 0;
    for (qsizetype i = 0; i < n && dp < Hoechstens; i += schritt) {
        const double v = y[i];
        if (!std::isfinite(v) || std::fabs(v) > 1e15)
            continue;
        while (dp < Hoechstens) {
            const double skaliert = v * std::pow(10.0, dp);
            if (std::fabs(skaliert - std::round(skaliert)) <= 1e-6 * std::max(1.0, std::fabs(skaliert)))
                break;
            ++dp;
        }
    }
    return dp;
}
} // namespace diagramm

} // namespace plotvane
