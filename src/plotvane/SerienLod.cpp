/*
 * Builds and queries a min/max pyramid over one series' values. baue records the usable length and
 * checks that the times never decrease. It then fills level 0 with the extremes of each complete
 * 16-point block, and each higher level from 16 blocks of the level below. spanne, ersterEndlicher
 * and letzterEndlicher combine single points at the ragged ends with whole blocks in between.
 * spalten cuts the view into pixel columns by searching the sorted times and runs these queries
 * per column. The t and y passed to the queries must be the ones baue saw; only their lengths are
 * clamped.
 */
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

void SerienLod::baue(Werte t, Werte y)
{
    leeren();
    // Only as many points as both spans hold are used; e.g. 100 times and 90 values give m_n 90.
    m_n = std::min(t.size(), y.size());
    // sorted: in runs without an early exit, so that the compiler can use
    // vector instructions
    constexpr std::size_t Lauf = 4096;
    // Each run of up to 4096 pairs is checked in full, and the outer loop stops after the first
    // run that finds a descending pair. A NaN time fails its comparison and so marks the series
    // unsorted.
    for (std::size_t a = 1; a < m_n && m_sortiert; a += Lauf) {
        bool ok = true;
        const std::size_t e = std::min(m_n, a + Lauf);
        for (std::size_t i = a; i < e; ++i)
            ok &= t[i - 1] <= t[i];
        m_sortiert = ok;
    }
    const double inf = std::numeric_limits<double>::infinity();
    constexpr std::size_t Block = std::size_t(1) << Bits;
    // level 0 from the points (a gap counts as nothing), every further
    // level from the one below
    std::size_t anzahl = m_n >> Bits;
    // Only complete blocks enter level 0, and the m_n % 16 trailing points are read singly by the
    // queries. A series with fewer than 16 points builds no level at all.
    if (anzahl == 0)
        return;
    {
        std::vector<double> mi(anzahl), ma(anzahl);
        for (std::size_t b = 0; b < anzahl; ++b) {
            double lo = inf, hi = -inf;
            const double *w = y.data() + b * Block;
            for (std::size_t i = 0; i < Block; ++i) {
                const double v = w[i];
                // Same test as istLuecke. A block holding only gaps ends with lo = inf and hi =
                // -inf, which later reads treat as empty because min > max.
                const bool zahl = v < GapValue && v > -inf;
                lo = std::min(lo, zahl ? v : inf);
                hi = std::max(hi, zahl ? v : -inf);
            }
            mi[b] = lo;
            ma[b] = hi;
        }
        m_min.push_back(std::move(mi));
        m_max.push_back(std::move(ma));
    }
    // Each level has floor(previous / 16) blocks, so leftover blocks of a level do not reach the
    // next. Example: 5000 points give 312 level-0 blocks, 19 at level 1 and 1 at level 2.
    for (anzahl >>= Bits; anzahl > 0; anzahl >>= Bits) {
        const std::vector<double> &umi = m_min.back(), &uma = m_max.back();
        std::vector<double> mi(anzahl), ma(anzahl);
        for (std::size_t b = 0; b < anzahl; ++b) {
            double lo = inf, hi = -inf;
            for (std::size_t i = b * Block; i < (b + 1) * Block; ++i) {
                lo = std::min(lo, umi[i]);
                hi = std::max(hi, uma[i]);
            }
            mi[b] = lo;
            ma[b] = hi;
        }
        m_min.push_back(std::move(mi));
        m_max.push_back(std::move(ma));
    }
}

// Tries levels from the smallest upwards and stops at the first that fails, since a larger block
// can only fit where the smaller one does. The size check excludes leftover blocks that never
// reached that level.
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

// Mirror of stufeAb for a block that ends exactly at b, found at index b / bs - 1.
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

SerienLod::Spanne SerienLod::spanne(Werte y, std::size_t von, std::size_t bis) const
{
    Spanne s;
    // Clamping bis to the built length and to y's size keeps every read inside both. An empty or
    // reversed range returns the empty Spanne (min inf, max -inf).
    bis = std::min(bis, std::min(m_n, y.size()));
    if (von >= bis)
        return s;
    const auto nimm = [&s](double lo, double hi) {
        s.min = std::min(s.min, lo);
        s.max = std::max(s.max, hi);
    };
    const auto punkt = [&](double v) {
        if (!istLuecke(v))
            nimm(v, v);
    };
    // single points up to the first block boundary and back from the last,
    // then the same with the blocks of each level
    constexpr std::size_t Maske = (std::size_t(1) << Bits) - 1;
    // Example: von 5 and bis 70 read points 5..15 and 64..69 singly, leaving level-0 blocks 1..3.
    std::size_t a = von, b = bis;
    for (; a < b && (a & Maske) != 0; ++a)
        punkt(y[a]);
    while (b > a && (b & Maske) != 0)
        punkt(y[--b]);
    a >>= Bits;
    b >>= Bits;
    // On each level, blocks up to the next multiple of 16 and back from the last one are taken
    // singly. The rest moves up as a range of whole higher blocks. The top level is read block by
    // block because nothing lies above it.
    for (std::size_t stufe = 0; a < b; ++stufe) {
        const std::vector<double> &mi = m_min[stufe], &ma = m_max[stufe];
        if (stufe + 1 == m_min.size()) {
            for (; a < b; ++a)
                nimm(mi[a], ma[a]);
            break;
        }
        for (; a < b && (a & Maske) != 0; ++a)
            nimm(mi[a], ma[a]);
        while (b > a && (b & Maske) != 0) {
            --b;
            nimm(mi[b], ma[b]);
        }
        a >>= Bits;
        b >>= Bits;
    }
    return s;
}

// Walks forward, each time taking the largest aligned block that fits before bis. An empty block
// is skipped whole. A block with min <= max holds a finite value, so the search descends into it
// one level lower.
long long SerienLod::ersterIn(Werte y, std::size_t von, std::size_t bis, int hoechste) const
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
        // The first non-empty block holds the answer, so the descent's result is returned
        // directly.
        if (m_min[stufe][a / bs] <= m_max[stufe][a / bs])
            return ersterIn(y, a, a + bs, stufe - 1);
        a += bs;
    }
    return -1;
}

long long SerienLod::letzterIn(Werte y, std::size_t von, std::size_t bis, int hoechste) const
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

long long SerienLod::ersterEndlicher(Werte y, std::size_t von, std::size_t bis) const
{
    bis = std::min(bis, std::min(m_n, y.size()));
    // A finite value right at the start is answered without the pyramid. Passing 64 as hoechste
    // sets no real limit, because the level is capped by the number of levels built.
    if (von < bis && !istLuecke(y[von]))
        return static_cast<long long>(von);
    return ersterIn(y, von, bis, 64);
}

long long SerienLod::letzterEndlicher(Werte y, std::size_t von, std::size_t bis) const
{
    bis = std::min(bis, std::min(m_n, y.size()));
    if (von < bis && !istLuecke(y[bis - 1]))
        return static_cast<long long>(bis - 1);
    return letzterIn(y, von, bis, 64);
}

// Results are held within ±10^12 so the cast to long long cannot overflow, and NaN fails the first
// test and lands at the low end. Example: t 15, tmin 10, tmax 20 and 100 columns give floor(50) =
// 50.
long long SerienLod::spalteVon(double t, double tmin, double tmax, int spalten)
{
    const double f = std::floor((t - tmin) / (tmax - tmin) * spalten);
    if (!(f > -1e12))
        return -1000000000000LL;
    if (f > 1e12)
        return 1000000000000LL;
    return static_cast<long long>(f);
}

void SerienLod::grenzen(Werte t, double tmin, double tmax, int anzahl, std::vector<Spalte> &aus) const
{
    const std::size_t n = std::min(m_n, t.size());
    const auto spalte = [&](std::size_t i) { return spalteVon(t[i], tmin, tmax, anzahl); };
    // The first index from `unten` on whose column is at least c. The
    // search starts at a guess and gallops outwards from it, then halves:
    // a good guess costs two reads next to each other, a bad one a few more.
    const auto ab = [&](std::size_t unten, long long c, std::size_t schaetzung) {
        // The result lies in [unten, n]; n means no remaining point reaches column c.
        const std::size_t g = std::clamp(schaetzung, unten, n);
        std::size_t lo = unten, hi = g;
        // Here the guess lies left of the answer, so the search gallops upwards in steps of 1, 2,
        // 4 … until a column reaches c. Otherwise it gallops downwards from the guess. Either way
        // [lo, hi) is narrowed for the halving below.
        if (g < n && spalte(g) < c) {
            lo = g + 1;
            hi = n;
            for (std::size_t schritt = 1; g + schritt < n; schritt *= 2) {
                if (spalte(g + schritt) >= c) {
                    hi = g + schritt;
                    break;
                }
                lo = g + schritt + 1;
            }
        } else {
            for (std::size_t schritt = 1; schritt <= g - unten; schritt *= 2) {
                if (spalte(g - schritt) < c) {
                    lo = g - schritt + 1;
                    break;
                }
                hi = g - schritt;
            }
        }
        // Halving relies on the columns rising with the index, which is why spalten requires
        // sorted times.
        while (lo < hi) {
            const std::size_t mitte = lo + (hi - lo) / 2;
            if (spalte(mitte) < c)
                lo = mitte + 1;
            else
                hi = mitte;
        }
        return lo;
    };
    // the first guess from the share of the time span, the later ones one
    // column width on from the boundary before
    double anteil = (tmin - t[0]) / (t[n - 1] - t[0]);
    if (!(anteil >= 0))
        anteil = 0;
    // von is the first point whose column is at least 0, so points left of the view belong to no
    // column.
    std::size_t von = ab(0, 0, static_cast<std::size_t>(std::min(1.0, anteil) * static_cast<double>(n - 1)));
    std::size_t breite = 0;
    for (int c = 0; c < anzahl; ++c) {
        // Column c ends where column c + 1 begins, and the guess assumes it is as wide as the
        // column before. Points at or right of tmax stay beyond the last column's bis.
        const std::size_t bis = ab(von, c + 1, von + breite);
        aus[static_cast<std::size_t>(c)].von = von;
        aus[static_cast<std::size_t>(c)].bis = bis;
        breite = bis - von;
        von = bis;
    }
}

void SerienLod::spalten(Werte t, Werte y, double tmin, double tmax, int anzahl, std::vector<Spalte> &aus) const
{
    // The output is always resized to max(anzahl, 0) default columns, so an early return leaves
    // empty columns with index -1.
    aus.assign(static_cast<std::size_t>(std::max(anzahl, 0)), Spalte());
    const std::size_t n = std::min(m_n, std::min(t.size(), y.size()));
    // The column search assumes rising times. So unsorted times, an empty series, no columns, or
    // an empty or NaN view leave every range empty.
    if (anzahl <= 0 || n == 0 || !(tmax > tmin) || !m_sortiert)
        return;
    grenzen(t, tmin, tmax, anzahl, aus);
    for (Spalte &s : aus) {
        if (s.bis > s.von) {
            s.spanne = spanne(y, s.von, s.bis);
            // Indices are looked up only when the column holds a finite value, so columns of gaps
            // alone keep -1.
            if (!s.spanne.leer()) {
                s.ersterIdx = ersterEndlicher(y, s.von, s.bis);
                s.letzterIdx = letzterEndlicher(y, s.von, s.bis);
            }
        }
    }
}

} // namespace plotvane
