/*
 * Holds the chart's two groups of series and the views of its axes, and turns them into layout and
 * pixel geometry. datenX and datenY find the data's extents, reading each series's level of detail
 * where it still matches the points. abstandLinks and abstandRechts choose tick spacings,
 * achsenTexte turns them into label strings, and layout measures those labels and the legend to
 * place the plot rectangle. The pixel conversions and naechsterPunkt read that rectangle and the
 * views in x and y, so layout has to run again after a view, the font or the legend texts change,
 * before drawing or hit testing.
 */
#include "plotvane/Chart.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace plotvane {

namespace {
// One row of default colours per group and one entry per series; the constructor copies each into
// both the line and the symbol colour of the matching style.
const QColor StandardFarben[2][Chart::MaxSerien] = {
    {QColor(0, 90, 200), QColor(210, 40, 40), QColor(20, 150, 60), QColor(230, 130, 0), QColor(130, 60, 180),
     QColor(0, 160, 170), QColor(160, 100, 40), QColor(220, 60, 160), QColor(90, 90, 90), QColor(120, 150, 0),
     QColor(0, 60, 120), QColor(150, 20, 20), QColor(0, 100, 40), QColor(180, 90, 0), QColor(80, 30, 120)},
    {QColor(0, 150, 150), QColor(200, 0, 150), QColor(120, 120, 0), QColor(90, 60, 200), QColor(200, 120, 0),
     QColor(90, 60, 160), QColor(0, 150, 130), QColor(180, 40, 70), QColor(110, 110, 30), QColor(40, 90, 160),
     QColor(170, 90, 60), QColor(20, 110, 100), QColor(140, 60, 140), QColor(100, 100, 100), QColor(60, 40, 0)},
};
} // namespace

Chart::Chart()
{
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < MaxSerien; ++i) {
            stile[g][i].linienFarbe = StandardFarben[g][i];
            stile[g][i].symbolFarbe = StandardFarben[g][i];
        }
    y[1].sichtbar = false;
}

Chart::Serie *Chart::serie(int gruppe, int nummer)
{
    // Both numbers are 1-based, so gruppe 2, nummer 1 is gruppen[1][0]; a group outside 1..2, or a
    // number below 1 or past the group's size, gives null.
    if (gruppe < 1 || gruppe > 2 || nummer < 1 || nummer > static_cast<int>(gruppen[gruppe - 1].size()))
        return nullptr;
    return &gruppen[gruppe - 1][static_cast<std::size_t>(nummer - 1)];
}

const Chart::Serie *Chart::serie(int gruppe, int nummer) const
{
    return const_cast<Chart *>(this)->serie(gruppe, nummer);
}

Chart::Bereich Chart::datenX() const
{
    Bereich b;
    for (const auto &gruppe : gruppen)
        for (const Serie &s : gruppe) {
            const std::size_t n = s.anzahl();
            if (n == 0)
                continue;
            // With sorted times and a level of detail built for all n points, the first and last
            // finite values carry the smallest and largest time, so only those two are read.
            // Otherwise every point is scanned, skipping gap values and non-finite times.
            if (s.lod.zeitenSortiert() && s.lod.groesse() == n) {
                const long long a = s.lod.ersterEndlicher(s.werte(), 0, n), e = s.lod.letzterEndlicher(s.werte(), 0, n);
                if (a < 0)
                    continue;
                b.min = b.leer() ? s.t[a] : std::min(b.min, s.t[a]);
                b.max = b.max >= 1e308 ? s.t[e] : std::max(b.max, s.t[e]);
            } else {
                for (std::size_t i = 0; i < n; ++i) {
                    if (SerienLod::istLuecke(s.y[i]) || !std::isfinite(s.t[i]))
                        continue;
                    b.min = b.leer() ? s.t[i] : std::min(b.min, s.t[i]);
                    b.max = b.max >= 1e308 ? s.t[i] : std::max(b.max, s.t[i]);
                }
            }
        }
    return b;
}

Chart::Bereich Chart::datenY(int gruppe) const
{
    Bereich b;
    if (gruppe < 1 || gruppe > 2)
        return b;
    SerienLod::Spanne gesamt;
    for (const Serie &s : gruppen[gruppe - 1]) {
        // A series whose level of detail was built for a different number of points contributes an
        // empty span, so it is left out of the extent.
        const auto sp = s.lod.groesse() == s.anzahl() ? s.lod.spanne(s.werte(), 0, s.anzahl()) : SerienLod::Spanne();
        gesamt.min = std::min(gesamt.min, sp.min);
        gesamt.max = std::max(gesamt.max, sp.max);
    }
    if (!gesamt.leer()) {
        b.min = gesamt.min;
        b.max = gesamt.max;
    }
    return b;
}

namespace {
// More intervals than this and an axis would be drawn bare (its texts give
// up): a fixed spacing that fine gives way to the automatic one.
constexpr double HoechstensIntervalle = 200;

// Example: spacing 0.01 over 0..10 gives 1000 intervals, over the limit, so it does not fit; a
// zero or negative spacing never fits.
bool passt(double abstand, double min, double max)
{
    return abstand > 0 && (max - min) / abstand <= HoechstensIntervalle;
}
} // namespace

achsen::Abstand Chart::abstandLinks() const
{
    const Achse &a = y[0];
    if (!(a.min < 1e308) || !(a.max < 1e308))
        return {};
    if (!a.autoAbstand && passt(a.abstand, a.min, a.max))
        return {a.abstand, a.dezimalen};
    // Before the first layout the plot rectangle is empty, so the height is estimated from the
    // chart size less 80, at least 50. The limit is one interval per two text lines: height 400
    // with 16-pixel lines allows 400 / 32 = 12, clamped to 2..20.
    const int hoehe = m_plot.height() > 0 ? m_plot.height() : std::max(50, m_groesse.height() - 80);
    const int zeile = QFontMetrics(schrift).height();
    return achsen::automatischerAbstand(a.min, a.max, std::clamp(hoehe / std::max(1, zeile * 2), 2, 20));
}

achsen::Abstand Chart::abstandRechts() const
{
    const Achse &a = y[1];
    if (!(a.min < 1e308) || !(a.max < 1e308))
        return {};
    // The right axis keeps its stored spacing whenever it fits, whatever autoAbstand says, with
    // negative decimals raised to 0; before layout the height is taken as 200.
    if (passt(a.abstand, a.min, a.max))
        return {a.abstand, std::max(0, a.dezimalen)};
    const int hoehe = m_plot.height() > 0 ? m_plot.height() : 200;
    const int zeile = QFontMetrics(schrift).height();
    return achsen::automatischerAbstand(a.min, a.max, std::clamp(hoehe / std::max(1, zeile * 2), 2, 20));
}

QStringList Chart::achsenTexte(int gruppe, std::vector<double> *werte) const
{
    QStringList texte;
    const Achse &a = y[gruppe - 1];
    const achsen::Abstand ab = gruppe == 1 ? abstandLinks() : abstandRechts();
    if (!(ab.abstand > 0) || !(a.max > a.min))
        return texte;
    const double lo = std::min(a.min, a.max), hi = std::max(a.min, a.max);
    // Ticks are the multiples of the spacing inside lo..hi; the 1e-9 slack keeps a bound that is
    // itself a multiple from being lost to rounding. Example: lo -5, hi 12, spacing 5 gives erster
    // -1 and anzahl 2 + 1 + 1 = 4, so -5, 0, 5, 10.
    const double erster = std::ceil(lo / ab.abstand - 1e-9);
    const double anzahl = std::floor(hi / ab.abstand + 1e-9) - erster + 1;
    if (!(anzahl > 0) || anzahl > 200)
        return texte;
    for (int i = 0; i < static_cast<int>(anzahl); ++i) {
        double v = (erster + i) * ab.abstand;
        // The product can leave a tiny residue where the tick is zero; snapping it makes the label
        // read as plain zero.
        if (std::fabs(v) < ab.abstand * 1e-9)
            v = 0;
        if (werte)
            werte->push_back(v);
        texte << locale.toString(v, 'f', std::clamp(ab.dezimalen, 0, 10));
    }
    return texte;
}

// Uses the same flow as zeichneLegende: each entry is 36 pixels of sample, its text and a 16-pixel
// gap, and the first entry or any that would pass the width starts a row. Example: width 300 and
// entries 120 wide give rows of two and one, so 2 * (line + 4) + 6.
int Chart::legendenHoehe(int breite) const
{
    if (!legendeSichtbar)
        return 0;
    const QFontMetrics fm(schrift);
    int zeilen = 0, x = 0;
    bool eintrag = false;
    for (const auto &texte : legendenTexte)
        for (const QString &t : texte) {
            const int w = 36 + fm.horizontalAdvance(t) + 16;
            if (!eintrag || x + w > breite) {
                ++zeilen;
                x = 0;
            }
            x += w;
            eintrag = true;
        }
    return zeilen * (fm.height() + 4) + (zeilen > 0 ? 6 : 0);
}

// Above the plot go 6 pixels, the bold header at 1.25 times the font's pixel size (8 at least),
// and a row for axis titles. The left margin holds the widest left label plus 12. The right one
// holds half a time label, so the last can centre on the edge, or the widest right label. Below go
// the tick labels, the time-axis title and the legend.
void Chart::layout(QSize groesse)
{
    m_groesse = groesse;
    const QFontMetrics fm(schrift);
    const int h = fm.height();
    int oben = 6;
    if (!kopf.isEmpty()) {
        QFont k = schrift;
        k.setBold(true);
        k.setPixelSize(static_cast<int>(std::lround(std::max(8, schrift.pixelSize()) * 1.25)));
        oben += QFontMetrics(k).height() + 4;
    }
    oben += h + 6;   // axis titles
    // Cleared before measuring the labels so abstandLinks estimates its height from the new size,
    // not from the previous plot rectangle.
    m_plot = QRect();
    int links = 24;
    for (const QString &t : achsenTexte(1, nullptr))
        links = std::max(links, fm.horizontalAdvance(t) + 12);
    int rechts = fm.horizontalAdvance(QStringLiteral("00:00:00")) / 2 + 6;
    if (y[1].sichtbar) {
        int r = 24;
        for (const QString &t : achsenTexte(2, nullptr))
            r = std::max(r, fm.horizontalAdvance(t) + 12);
        rechts = std::max(rechts, r);
    }
    const int legende = legendenHoehe(std::max(50, groesse.width() - 20));
    const int unten = 6 + h + 4 + h + 8 + legende;
    const int breite = std::max(10, groesse.width() - links - rechts);
    const int hoehe = std::max(10, groesse.height() - oben - unten);
    m_plot = QRect(links, oben, breite, hoehe);
    m_legende = QRect(10, m_plot.bottom() + 1 + 6 + 2 * h + 8, std::max(10, groesse.width() - 20), legende);
}

// Linear map, NaN while the time view is unset or empty. Example: view 0..10 on a plot 200 wide
// starting at x 50 puts t 2.5 at pixel 100.
double Chart::tZuPixel(double t) const
{
    if (!(x.max > x.min) || x.max >= 1e308)
        return std::numeric_limits<double>::quiet_NaN();
    return m_plot.left() + (t - x.min) / (x.max - x.min) * m_plot.width();
}

double Chart::yZuPixel(int gruppe, double v) const
{
    if (gruppe < 1 || gruppe > 2)
        return std::numeric_limits<double>::quiet_NaN();
    const Achse &a = y[gruppe - 1];
    if (!(a.max > a.min) || a.max >= 1e308)
        return std::numeric_limits<double>::quiet_NaN();
    return m_plot.top() + m_plot.height() - (v - a.min) / (a.max - a.min) * m_plot.height();
}

double Chart::pixelZuT(double px) const
{
    if (m_plot.width() <= 0)
        return x.min;
    return x.min + (px - m_plot.left()) / m_plot.width() * (x.max - x.min);
}

double Chart::pixelZuY(int gruppe, double py) const
{
    const Achse &a = y[std::clamp(gruppe, 1, 2) - 1];
    if (m_plot.height() <= 0)
        return a.min;
    return a.min + (m_plot.top() + m_plot.height() - py) / m_plot.height() * (a.max - a.min);
}

// Nearest by Euclidean distance in pixels, among points that are not gaps and lie inside the time
// view; serie 0 in the result means none was found.
Chart::Treffer Chart::naechsterPunkt(int gruppe, QPointF px) const
{
    Treffer bester;
    if (gruppe < 1 || gruppe > 2 || !(x.max > x.min) || x.max >= 1e308)
        return bester;
    const double tProPixel = (x.max - x.min) / std::max(1, m_plot.width());
    const auto abstand = [&](const Serie &s, std::size_t i) {
        const double dx = tZuPixel(s.t[i]) - px.x();
        const double dy = yZuPixel(gruppe, s.y[i]) - px.y();
        return std::hypot(dx, dy);
    };
    constexpr std::size_t Hoechstens = 200000;   // points looked at per series and side
    int nummer = 0;
    for (const Serie &s : gruppen[gruppe - 1]) {
        ++nummer;
        const std::size_t n = s.anzahl();
        if (n == 0)
            continue;
        const auto pruefe = [&](std::size_t i) {
            if (SerienLod::istLuecke(s.y[i]) || s.t[i] < x.min || s.t[i] > x.max)
                return;
            const double d = abstand(s, i);
            if (d < bester.abstand) {
                // Only a strictly smaller distance replaces the best, so on a tie the earlier
                // series and point stay.
                bester = {nummer, static_cast<int>(i + 1), d};
            }
        };
        if (s.lod.zeitenSortiert()) {
            const double t = pixelZuT(px.x());
            const std::size_t mitte = static_cast<std::size_t>(std::lower_bound(s.t.begin(), s.t.begin() + n, t) - s.t.begin());
            // outwards while the horizontal distance alone can still win
            std::size_t gesehen = 0;
            for (std::size_t i = mitte; i < n && gesehen < Hoechstens; ++i, ++gesehen) {
                // Times are sorted, so once the horizontal distance alone exceeds the best, every
                // later point on this side is farther still. Example: at 0.5 time units per pixel
                // and a best of 6 pixels, the walk stops at points more than 3 units away.
                if ((s.t[i] - t) / tProPixel > bester.abstand || s.t[i] > x.max)
                    break;
                pruefe(i);
            }
            gesehen = 0;
            for (std::size_t i = mitte; i-- > 0 && gesehen < Hoechstens; ++gesehen) {
                if ((t - s.t[i]) / tProPixel > bester.abstand || s.t[i] < x.min)
                    break;
                pruefe(i);
            }
        } else {
            for (std::size_t i = 0; i < std::min(n, Hoechstens * 10); ++i)
                pruefe(i);
        }
    }
    return bester;
}

} // namespace plotvane
