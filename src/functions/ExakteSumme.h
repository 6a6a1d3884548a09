#pragma once
// The exact sum of doubles, rounded once at the end: the running sum is kept
// as a short list of non-overlapping parts whose exact total is the exact sum
// of everything added (Shewchuk's partials). Adding and subtracting in any
// order gives the same rounded result. A part that overflows, or an input
// that is not finite, turns the sum into the plain floating sum (infinite or
// not a number).
#include <array>
#include <cmath>
#include <cstddef>

class ExakteSumme
{
public:
    void addiere(double x)
    {
        m_einfach += x;
        if (m_sonder || !std::isfinite(x)) {
            m_sonder = true;
            return;
        }
        std::size_t i = 0;
        const std::size_t n = m_zahl;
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
        m_teile[i] = x;
        m_zahl = i + 1;
    }

    // The exact sum rounded to the nearest double (halves to even).
    double wert() const
    {
        if (m_sonder)
            return m_einfach;
        std::size_t n = m_zahl;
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
    // Parts in rising magnitude; they do not overlap, so the 2098 bits of the
    // double range hold at most 40 of them.
    std::array<double, 48> m_teile{};
    std::size_t m_zahl = 0;
    double m_einfach = 0;
    bool m_sonder = false;
};
