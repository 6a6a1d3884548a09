#pragma once
#include "plotvane/PlotvaneExport.h"

#include <cstddef>
#include <limits>
#include <span>
#include <vector>

namespace plotvane {

// Level of detail of one series: per-block minimum and maximum of the values
// over blocks of 16, 256, 4096 ... points, built once when the series is set.
// With it a pixel column of the plot costs a short search and a few block
// reads however many points fall into it, and the span drawn for the column
// is exactly the minimum and maximum of its points. Gap values are skipped.
// It refers to the series' own times and values (handed in with each call)
// and keeps no copy of them.
class PLOTVANE_EXPORT SerienLod
{
public:
    static constexpr double GapValue = 1e308;
    // the gap value and anything that is no finite number (a computed -inf
    // would otherwise stretch the axis to infinity)
    static bool istLuecke(double y) { return !(y < GapValue && y > -std::numeric_limits<double>::infinity()); }

    struct Spanne {
        double min = std::numeric_limits<double>::infinity();
        double max = -std::numeric_limits<double>::infinity();
        bool leer() const { return !(min <= max); }
    };

    // One pixel column: its index range [von, bis) in the series, the span
    // of its finite values and the first and last finite point (-1 = none).
    struct Spalte {
        std::size_t von = 0, bis = 0;
        Spanne spanne;
        long long ersterIdx = -1, letzterIdx = -1;
    };

    using Werte = std::span<const double>;

    void baue(Werte t, Werte y);
    void leeren();

    bool zeitenSortiert() const { return m_sortiert; }
    std::size_t groesse() const { return m_n; }

    // Minimum and maximum of the finite values in [von, bis).
    Spanne spanne(Werte y, std::size_t von, std::size_t bis) const;
    // First / last finite value's index in [von, bis), -1 when there is none.
    long long ersterEndlicher(Werte y, std::size_t von, std::size_t bis) const;
    long long letzterEndlicher(Werte y, std::size_t von, std::size_t bis) const;

    // The column of a time: floor((t - tmin) / (tmax - tmin) * spalten).
    // Every caller (drawing, tests) uses this one mapping.
    static long long spalteVon(double t, double tmin, double tmax, int spalten);
    // The columns 0 .. spalten-1 of the view tmin .. tmax (times sorted).
    void spalten(Werte t, Werte y, double tmin, double tmax, int spalten, std::vector<Spalte> &aus) const;

private:
    static constexpr int Bits = 4;   // 16 points per block and level
    std::size_t m_n = 0;
    bool m_sortiert = true;
    std::vector<std::vector<double>> m_min, m_max;   // per level

    std::size_t blockGroesse(int stufe) const { return std::size_t(1) << (Bits * (stufe + 1)); }
    // The largest level whose block starts at `a` and ends at or before `b`
    // and is at most `hoechste`; -1 = single point.
    int stufeAb(std::size_t a, std::size_t b, int hoechste) const;
    int stufeBis(std::size_t a, std::size_t b, int hoechste) const;
    long long ersterIn(Werte y, std::size_t von, std::size_t bis, int hoechste) const;
    long long letzterIn(Werte y, std::size_t von, std::size_t bis, int hoechste) const;
    // The column boundaries: aus[c].von and .bis of every column.
    void grenzen(Werte t, double tmin, double tmax, int spalten, std::vector<Spalte> &aus) const;
};

} // namespace plotvane
