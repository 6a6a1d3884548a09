#pragma once
// Helpers shared by the files of the diagram control.
#include "plotvane/Diagram.h"

#include <QGuiApplication>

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
} // namespace diagramm

} // namespace plotvane
