#include "plotvane/SerienLod.h"

#include <algorithm>
#include <cmath>

namespace plotvane {

void SerienLod::leeren()
{
    m_n = 0;
    m_sortiert = true;
    m_min.clear();
    m_max.clear();
}

void SerienLod::baue(const std::vector<double> &t, const std::vector<double> &y)
{
    leeren();
    m_n = std::min(t.size(), y.size());
    for (std::size_t i = 1; i < m_n && m_sortiert; ++i)
        if (!(t[i - 1] <= t[i]))
            m_sortiert = false;
    const double inf = std::numeric_limits<double>::infinity();
    // level 0 from the points, every further level from the one below
    std::size_t unten = m_n;
    for (int stufe = 0;; ++stufe) {
        const std::size_t anzahl = unten >> Bits;
        if (anzahl == 0)
            break;
        std::vector<double> mi(anzahl, inf), ma(anzahl, -inf);
        for (std::size_t b = 0; b < anzahl; ++b) {
            double lo = inf, hi = -inf;
            const std::size_t von = b << Bits, bis = von + (std::size_t(1) << Bits);
            if (stufe == 0) {
                for (std::size_t i = von; i < bis; ++i) {
                    const double v = y[i];
                    if (istLuecke(v))
                        continue;
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
            } else {
                const auto &umi = m_min[stufe - 1];
                const auto &uma = m_max[stufe - 1];
                for (std::size_t i = von; i < bis; ++i) {
                    lo = std::min(lo, umi[i]);
                    hi = std::max(hi, uma[i]);
                }
            }
            mi[b] = lo;
            ma[b] = hi;
        }
        m_min.push_back(std::move(mi));
        m_max.push_back(std::move(ma));
        unten = anzahl;
    }
}

int SerienLod::stufeAb(std::size_t a, std::size_t b, int hoechste) const
{
    int stufe = -1;
    const int stufen = std::min<int>(hoechste, static_cast<int>(m_min.size()) - 1);
    for (int s = 0; s <= stufen; ++s) {
        const std::size_t bs = blockGroesse(s);
        if (a % bs != 0 || a + bs > b || (a / bs) >= m_min[s].size())
            break;
        stufe = s;
    }
    return stufe;
}

int SerienLod::stufeBis(std::size_t a, std::size_t b, int hoechste) const
{
    int stufe = -1;
    const int stufen = std::min<int>(hoechste, static_cast<int>(m_min.size()) - 1);
    for (int s = 0; s <= stufen; ++s) {
        const std::size_t bs = blockGroesse(s);
        if (b % bs != 0 || b < a + bs || (b / bs - 1) >= m_min[s].size())
            break;
        stufe = s;
    }
    return stufe;
}

SerienLod::Spanne SerienLod::spanne(const std::vector<double> &y, std::size_t von, std::size_t bis) const
{
    Spanne s;
    bis = std::min(bis, std::min(m_n, y.size()));
    std::size_t a = von;
    while (a < bis) {
        const int stufe = stufeAb(a, bis, 64);
        if (stufe < 0) {
            const double v = y[a];
            if (!istLuecke(v)) {
                s.min = std::min(s.min, v);
                s.max = std::max(s.max, v);
            }
            ++a;
        } else {
            const std::size_t bs = blockGroesse(stufe);
            s.min = std::min(s.min, m_min[stufe][a / bs]);
            s.max = std::max(s.max, m_max[stufe][a / bs]);
            a += bs;
        }
    }
    return s;
}

long long SerienLod::ersterIn(const std::vector<double> &y, std::size_t von, std::size_t bis, int hoechste) const
{
    std::size_t a = von;
    while (a < bis) {
        const int stufe = stufeAb(a, bis, hoechste);
        if (stufe < 0) {
            if (!istLuecke(y[a]))
                return static_cast<long long>(a);
            ++a;
            continue;
        }
        const std::size_t bs = blockGroesse(stufe);
        if (m_min[stufe][a / bs] <= m_max[stufe][a / bs])
            return ersterIn(y, a, a + bs, stufe - 1);
        a += bs;
    }
    return -1;
}

long long SerienLod::letzterIn(const std::vector<double> &y, std::size_t von, std::size_t bis, int hoechste) const
{
    std::size_t b = bis;
    while (b > von) {
        const int stufe = stufeBis(von, b, hoechste);
        if (stufe < 0) {
            if (!istLuecke(y[b - 1]))
                return static_cast<long long>(b - 1);
            --b;
            continue;
        }
        const std::size_t bs = blockGroesse(stufe);
        if (m_min[stufe][b / bs - 1] <= m_max[stufe][b / bs - 1])
            return letzterIn(y, b - bs, b, stufe - 1);
        b -= bs;
    }
    return -1;
}

long long SerienLod::ersterEndlicher(const std::vector<double> &y, std::size_t von, std::size_t bis) const
{
    return ersterIn(y, von, std::min(bis, std::min(m_n, y.size())), 64);
}

long long SerienLod::letzterEndlicher(const std::vector<double> &y, std::size_t von, std::size_t bis) const
{
    return letzterIn(y, von, std::min(bis, std::min(m_n, y.size())), 64);
}

long long SerienLod::spalteVon(double t, double tmin, double tmax, int spalten)
{
    const double f = std::floor((t - tmin) / (tmax - tmin) * spalten);
    if (!(f > -1e12))
        return -1000000000000LL;
    if (f > 1e12)
        return 1000000000000LL;
    return static_cast<long long>(f);
}

void SerienLod::spalten(const std::vector<double> &t, const std::vector<double> &y, double tmin, double tmax,
                        int anzahl, std::vector<Spalte> &aus) const
{
    aus.assign(static_cast<std::size_t>(std::max(anzahl, 0)), Spalte());
    const std::size_t n = std::min(m_n, std::min(t.size(), y.size()));
    if (anzahl <= 0 || n == 0 || !(tmax > tmin) || !m_sortiert)
        return;
    // first index whose column is at least c: galloping from the previous
    // boundary, so that the search stays near the points it just read
    std::size_t unten = 0;
    const auto ab = [&](long long c) {
        std::size_t lo = unten, schritt = 1, hi = unten;
        while (hi < n && spalteVon(t[hi], tmin, tmax, anzahl) < c) {
            lo = hi + 1;
            hi = unten + schritt;
            schritt *= 2;
        }
        hi = std::min(hi, n);
        while (lo < hi) {
            const std::size_t mitte = lo + (hi - lo) / 2;
            if (spalteVon(t[mitte], tmin, tmax, anzahl) < c)
                lo = mitte + 1;
            else
                hi = mitte;
        }
        return lo;
    };
    std::size_t von = ab(0);
    for (int c = 0; c < anzahl; ++c) {
        unten = von;
        const std::size_t bis = ab(c + 1);
        Spalte &s = aus[static_cast<std::size_t>(c)];
        s.von = von;
        s.bis = bis;
        if (bis > von) {
            s.spanne = spanne(y, von, bis);
            if (!s.spanne.leer()) {
                s.ersterIdx = ersterEndlicher(y, von, bis);
                s.letzterIdx = letzterEndlicher(y, von, bis);
            }
        }
        von = bis;
    }
}

} // namespace plotvane
