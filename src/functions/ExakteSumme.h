#pragma once
// The exact sum of doubles, rounded once at the end: the running sum is kept
// as a short list of non-overlapping parts whose exact total is the exact sum
// of everything added (Shewchuk's partials). Adding and subtracting in any
// order gives the same rounded result. A part that overflows, or an input
// that is not finite, turns the sum into the plain floating sum (infinite or
// not a number).
#include <cmath>
#include <cstddef>
#include <vector>

class ExakteSumme
{
public:
    ExakteSumme() { m_teile.reserve(8); }

    void addiere(double x)
    {
        m_einfach += x;
        if (m_sonder || !std::isfinite(x)) {
            m_sonder = true;
            return;
        }
        std::size_t i = 0;
        const std::size_t n = m_teile.size();
        for (std::size_t j = 0; j < n; ++j) {
            double y = m_teile[j];
            if (std::fabs(x) < std::fabs(y))
                std::swap(x, y);
            const double hi = x + y;
            const double lo = y - (hi - x);
            if (lo != 0)
                m_teile[i++] = lo;
            x = hi;
        }
        if (!std::isfinite(x)) {
            m_sonder = true;
            return;
        }
        m_teile.resize(i + 1);
        m_teile[i] = x;
    }

    // The exact sum rounded to the nearest double (halves to even).
    double wert() const
    {
        if (m_sonder)
            return m_einfach;
        std::size_t n = m_teile.size();
        if (n == 0)
            return 0.0;
        double hi = m_teile[--n];
        double lo = 0;
        while (n > 0) {
            const double x = hi;
            const double y = m_teile[--n];
            hi = x + y;
            lo = y - (hi - x);
            if (lo != 0)
                break;
        }
        // a remainder of exactly half an ulp: the parts below decide the direction
        if (n > 0 && ((lo < 0 && m_teile[n - 1] < 0) || (lo > 0 && m_teile[n - 1] > 0))) {
            const double y = lo * 2;
            const double x = hi + y;
            if (y == x - hi)
                hi = x;
        }
        return hi;
    }

private:
    std::vector<double> m_teile;   // rising magnitude
    double m_einfach = 0;
    bool m_sonder = false;
};
