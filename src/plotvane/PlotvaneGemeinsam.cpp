/*
 * Holds the process-wide settings that every diagram shares and keeps them within range. The
 * constructor copies each style's colours and symbol size from a default Chart and reads the
 * system time zone for the current year. begrenzen pulls counts, widths and shapes back into range
 * after values were read in. instanz creates the one object on first use, and setzeLocale updates
 * it in place.
 */
#include "plotvane/PlotvaneGemeinsam.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace plotvane {

PlotvaneGemeinsam::PlotvaneGemeinsam()
{
    // A default-constructed Chart supplies the colours and symbol sizes, so both style groups
    // start out like a new chart. Only symbolLetzte differs: 2 for group 0, 13 for group 1.
    const Chart vorlage;
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < Chart::MaxSerien; ++i) {
            Stil &s = stile[g][i];
            s.linienFarbe = vorlage.stile[g][i].linienFarbe;
            s.symbolFarbe = vorlage.stile[g][i].symbolFarbe;
            s.symbolGroesse = vorlage.stile[g][i].symbolGroesse;
            s.symbolLetzte = g == 0 ? 2 : 13;
        }
    zone = Zeitzone::ausSystem(QDate::currentDate().year());
}

void PlotvaneGemeinsam::begrenzen()
{
    // Non-finite input (NaN, ±inf) gets the default instead of a clamp end, because std::clamp
    // passes NaN through unchanged.
    const auto anzahl = [](double v, double lo, double hi, double vorgabe) {
        if (!std::isfinite(v))
            return vorgabe;
        return std::clamp(v, lo, hi);
    };
    tGridUnit = std::clamp(tGridUnit, 0, 3);
    // Examples: 2.7 becomes 2, 0.3 is clamped to 1, and NaN falls back to 1.
    tGridCount = std::max(1.0, std::floor(anzahl(tGridCount, 1, 9999, 1)));
    y1GridCount = anzahl(y1GridCount, 0, 1e12, 1);
    y2GridCount = anzahl(y2GridCount, 0, 1e12, 1);
    tRangeUnit = std::clamp(tRangeUnit, 0, 3);
    tRangeCount = anzahl(tRangeCount, 1e-6, 9999, 1);
    for (Chart::Gitter *g : {&gitterX, &gitterY}) {
        g->muster = std::clamp(g->muster, 1, 7);
        g->breite = std::clamp(g->breite, 0, 10);
    }
    for (auto &gruppe : stile)
        for (Stil &s : gruppe) {
            s.linienMuster = std::clamp(s.linienMuster, 1, 7);
            s.linienBreite = std::clamp(s.linienBreite, 0, 20);
            s.symbolMuster = std::clamp(s.symbolMuster, 2, 16);
            s.symbolLetzte = std::clamp(s.symbolLetzte, 1, 16);
            s.symbolGroesse = std::clamp(s.symbolGroesse, 1, 40);
        }
}

PlotvaneGemeinsam &PlotvaneGemeinsam::instanz()
{
    static PlotvaneGemeinsam g;
    return g;
}

void PlotvaneGemeinsam::setzeLocale(const QLocale &locale)
{
    instanz().formate = pvdatum::Formate(locale);
}

} // namespace plotvane
