// Drawing of the chart: frame, grid, axes, series (per-column envelope from
// the level of detail for long series), symbols, markers, data labels,
// legend and the rubber band.
#include "plotvane/Chart.h"
#include "plotvane/Zeichenstile.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStaticText>

#include <algorithm>
#include <cmath>

namespace plotvane {

namespace {
constexpr double Grenze = 1e5;   // pixel coordinates are kept within this
// NaN, which comes from an unset view, becomes 0 (v != v holds only for NaN). Anything else is
// clamped to ±100000, so points far outside a zoomed view still give bounded coordinates.
double begrenzt(double v)
{
    if (v != v)
        return 0;
    return std::clamp(v, -Grenze, Grenze);
}
} // namespace

// The band goes last so it lies over everything; ChartFlaeche calls the two halves separately to
// keep the first as a picture.
void Chart::zeichne(QPainter &p) const
{
    zeichneOhneBand(p);
    zeichneBand(p);
}

void Chart::zeichneBand(QPainter &p) const
{
    if (band.isNull())
        return;
    p.save();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0, 0, 0, 40));
    // Normalized so a band dragged up or to the left still has a positive size.
    p.drawRect(band.normalized());
    p.restore();
}

// Order: white background, outer frame, header, grid clipped to the plot, plot frame, ticks and
// labels, titles, then series and cursor markers clipped to the plot, data labels unclipped, and
// the legend. The rows used here must match those layout reserved.
void Chart::zeichneOhneBand(QPainter &p) const
{
    p.save();
    const QFontMetrics fm(schrift);
    const int h = fm.height();
    p.setFont(schrift);
    p.fillRect(QRect(QPoint(0, 0), m_groesse), Qt::white);
    // on the pixel grid a solid one-pixel line along an axis is a filled
    // rectangle of the same pixels, far quicker to draw
    const bool pixelRaster = p.deviceTransform().type() <= QTransform::TxTranslate;
    if (rahmen)
        zeichneRahmen(p, QRect(QPoint(0, 0), m_groesse), QColor(160, 160, 160), pixelRaster);
    const QRect plot = m_plot;
    // The header height is computed exactly as in layout, so the axis titles land in the row
    // layout reserved below it.
    int oben = 6;
    if (!kopf.isEmpty()) {
        QFont k = schrift;
        k.setBold(true);
        k.setPixelSize(static_cast<int>(std::lround(std::max(8, schrift.pixelSize()) * 1.25)));
        p.setFont(k);
        p.setPen(Qt::black);
        const int kh = QFontMetrics(k).height();
        p.drawText(QRect(0, oben, m_groesse.width(), kh), Qt::AlignCenter, kopf);
        oben += kh + 4;
        p.setFont(schrift);
    }
    const bool xGesetzt = x.max > x.min && x.max < 1e308;

    // grid: vertical lines at the time labels, horizontal at the left ticks
    std::vector<double> linksWerte, rechtsWerte;
    const QStringList linksTexte = achsenTexte(1, &linksWerte);
    const QStringList rechtsTexte = y[1].sichtbar ? achsenTexte(2, &rechtsWerte) : QStringList();
    p.setClipRect(plot);
    if (xGesetzt) {
        // The fill shortcut is taken only for pattern 2 at width 1 or less on the pixel grid;
        // other patterns and widths are stroked.
        const bool voll = pixelRaster && gitterX.muster == 2 && gitterX.breite <= 1;
        p.setPen(zeichenstil::stift(gitterX.muster, gitterX.farbe, gitterX.breite));
        for (const auto &m : zeitMarken) {
            if (m.t < x.min || m.t > x.max)
                continue;
            // Rounding then adding 0.5 centres a one-pixel pen in a pixel column; the fill from px
            // - 0.5, one pixel wide, covers that same column.
            const double px = std::round(tZuPixel(m.t)) + 0.5;
            if (voll)
                p.fillRect(QRectF(px - 0.5, plot.top(), 1, plot.height()), gitterX.farbe);
            else
                p.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom() + 1));
        }
    }
    {
        const bool voll = pixelRaster && gitterY.muster == 2 && gitterY.breite <= 1;
        p.setPen(zeichenstil::stift(gitterY.muster, gitterY.farbe, gitterY.breite));
        for (double v : linksWerte) {
            const double py = std::round(yZuPixel(1, v)) + 0.5;
            if (voll)
                p.fillRect(QRectF(plot.left(), py - 0.5, plot.width(), 1), gitterY.farbe);
            else
                p.drawLine(QPointF(plot.left(), py), QPointF(plot.right() + 1, py));
        }
    }
    p.setClipping(false);

    // axes and their annotation
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    // The plot frame is drawn after the grid, so it covers grid lines lying on the plot's edges.
    zeichneRahmen(p, plot, Qt::black, pixelRaster);
    for (std::size_t i = 0; i < linksWerte.size(); ++i) {
        const double py = std::round(yZuPixel(1, linksWerte[i])) + 0.5;
        p.drawLine(QPointF(plot.left() - 4, py), QPointF(plot.left(), py));
        // The label box is two lines tall and centred on the tick, right-aligned 6 pixels left of
        // the plot.
        schreibe(p, QRectF(0, py - h, plot.left() - 6, 2 * h), Qt::AlignRight | Qt::AlignVCenter, linksTexte[i]);
    }
    if (y[1].sichtbar) {
        for (std::size_t i = 0; i < rechtsWerte.size(); ++i) {
            const double py = std::round(yZuPixel(2, rechtsWerte[i])) + 0.5;
            p.drawLine(QPointF(plot.right() + 1, py), QPointF(plot.right() + 5, py));
            schreibe(p, QRectF(plot.right() + 7, py - h, m_groesse.width() - plot.right() - 7, 2 * h),
                     Qt::AlignLeft | Qt::AlignVCenter, rechtsTexte[i]);
        }
    }
    // value-axis titles above the axes, time-axis title under its labels
    schreibe(p, QRectF(4, oben, std::max(10, plot.width()), h), Qt::AlignLeft | Qt::AlignVCenter, y[0].titel);
    if (y[1].sichtbar)
        schreibe(p, QRectF(plot.left(), oben, m_groesse.width() - plot.left() - 4, h),
                 Qt::AlignRight | Qt::AlignVCenter, y[1].titel);
    if (xGesetzt) {
        // Right edge of the last time label drawn. A label starting less than 4 pixels after it is
        // skipped: labels 60 wide centred at 100 and 150 cover 70..130 and 120..180, and 120 < 134
        // drops the second.
        double letzterRand = -1e9;
        for (const auto &m : zeitMarken) {
            if (m.t < x.min || m.t > x.max)
                continue;
            const double px = std::round(tZuPixel(m.t)) + 0.5;
            p.drawLine(QPointF(px, plot.bottom() + 1), QPointF(px, plot.bottom() + 5));
            const Text &t = text(m.text);
            const int w = t.breite;
            // Kept inside the chart's width, so the labels at either end are shifted inwards
            // rather than cut off.
            const double links = std::clamp(px - w / 2.0, 0.0, std::max(0.0, m_groesse.width() - w - 1.0));
            if (links < letzterRand + 4)
                continue;   // would overlap the label before
            p.drawStaticText(QPointF(links, plot.bottom() + 6), t.statisch);
            letzterRand = links + w;
        }
        schreibe(p, QRectF(plot.left(), plot.bottom() + 6 + h + 4, plot.width(), h), Qt::AlignCenter, x.titel);
    }

    // series
    if (xGesetzt) {
        p.setClipRect(plot);
        // The right group is drawn first, so left-group series lie over it. Series past the
        // fifteenth share the last style.
        for (int g = 1; g >= 0; --g)
            for (std::size_t k = 0; k < gruppen[g].size(); ++k)
                zeichneSerie(p, g + 1, static_cast<int>(k + 1), gruppen[g][k], stile[g][std::min<std::size_t>(k, MaxSerien - 1)]);
        // cursor markers
        p.setPen(QPen(QColor(0, 0, 0, 160), 1, Qt::DashLine));
        // NaN compares unequal to itself, so an unset marker is not drawn.
        if (markerT == markerT && markerT >= x.min && markerT <= x.max) {
            const double px = std::round(tZuPixel(markerT)) + 0.5;
            p.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom() + 1));
        }
        if (markerY == markerY) {
            const double py = std::round(yZuPixel(1, markerY)) + 0.5;
            if (py >= plot.top() && py <= plot.bottom() + 1)
                p.drawLine(QPointF(plot.left(), py), QPointF(plot.right() + 1, py));
        }
        p.setClipping(false);
        // Clipping is off before the data labels so their boxes may reach beyond the plot.
        zeichneLabels(p);
    }
    zeichneLegende(p);
    p.restore();
}

// The outline of a rectangle in a one-pixel pen, on its outermost pixels.
void Chart::zeichneRahmen(QPainter &p, const QRect &r, const QColor &farbe, bool pixelRaster) const
{
    if (!pixelRaster) {
        p.setPen(QPen(farbe, 1));
        p.setBrush(Qt::NoBrush);
        // Inset by half a pixel so the one-pixel pen lands on the rectangle's outermost pixels.
        p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
        return;
    }
    // Top row, bottom row, left column and right column of r; bottom() and right() are the last
    // pixel rows and columns inside it.
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), farbe);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), farbe);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), farbe);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), farbe);
}

const Chart::Text &Chart::text(const QString &s) const
{
    // laid out once for the chart's font; the texts of a few views are kept
    if (m_textSchrift != schrift || m_texte.size() > 400) {
        // The whole cache is emptied on a font change, since each entry is prepared for one font,
        // or once it passes 400 entries, which bounds its size.
        m_texte.clear();
        m_textSchrift = schrift;
    }
    auto it = m_texte.find(s);
    if (it == m_texte.end()) {
        Text t;
        t.statisch.setText(s);
        t.statisch.setTextFormat(Qt::PlainText);
        t.statisch.setPerformanceHint(QStaticText::AggressiveCaching);
        t.statisch.prepare(QTransform(), schrift);
        // The advance from font metrics is what label placement uses for width, for example the
        // overlap test of the time labels.
        t.breite = QFontMetrics(schrift).horizontalAdvance(s);
        it = m_texte.insert(s, t);
    }
    return it.value();
}

// One line of text in a rectangle, aligned like QPainter::drawText does.
void Chart::schreibe(QPainter &p, const QRectF &r, int ausrichtung, const QString &s) const
{
    if (s.isEmpty())
        return;
    const Text &t = text(s);
    const QSizeF g = t.statisch.size();
    double links = r.left(), oben = r.top();
    // Right alignment wins over horizontal centring; without AlignVCenter the text sits at the
    // rectangle's top.
    if (ausrichtung & Qt::AlignRight)
        links = r.right() - g.width();
    else if (ausrichtung & Qt::AlignHCenter)
        links = r.left() + (r.width() - g.width()) / 2;
    if (ausrichtung & Qt::AlignVCenter)
        oben = r.top() + (r.height() - g.height()) / 2;
    p.drawStaticText(QPointF(links, oben), t.statisch);
}

void Chart::zeichneSerie(QPainter &p, int g, int /*k*/, const Serie &s, const Stil &stil) const
{
    const std::size_t n = s.anzahl();
    if (n == 0)
        return;
    const Achse &a = y[g - 1];
    if (!(a.max > a.min) || a.max >= 1e308)
        return;
    const QPen stift = zeichenstil::stift(stil.linienMuster, stil.linienFarbe, stil.linienBreite);
    p.setPen(stift);
    p.setBrush(Qt::NoBrush);
    // pixel columns at the device's resolution (printers have more)
    const double skala = std::max(1.0, std::abs(p.deviceTransform().m11()));
    const int spalten = std::max(1, static_cast<int>(std::lround(m_plot.width() * skala)));
    std::size_t von = 0, bis = n;
    // For sorted times binary search bounds the view: von is the first point at or after x.min,
    // bis the first after x.max. Unsorted series take all points.
    if (s.lod.zeitenSortiert()) {
        von = static_cast<std::size_t>(std::lower_bound(s.t.begin(), s.t.begin() + n, x.min) - s.t.begin());
        bis = static_cast<std::size_t>(std::upper_bound(s.t.begin(), s.t.begin() + n, x.max) - s.t.begin());
    }
    const auto py = [&](double v) { return begrenzt(yZuPixel(g, v)); };
    const auto px = [&](double t) { return begrenzt(tZuPixel(t)); };
    // Dense means sorted and more than two points per column in view. Example: 1000 columns and
    // 2500 visible points take the column path.
    const bool dicht = s.lod.zeitenSortiert() && (bis - von) > static_cast<std::size_t>(2 * spalten);

    // Pattern 1 means no line; symbols are still drawn below.
    if (stil.linienMuster != 1) {
        QPolygonF linie;
        const auto ende = [&] {
            if (linie.size() > 1)
                p.drawPolyline(linie);
            linie.clear();
        };
        // one solid pixel wide on the pixel grid: one stroke per column
        const bool striche = stil.linienMuster == 2 && stil.linienBreite <= 1 &&
                             p.deviceTransform().type() <= QTransform::TxTranslate;
        if (dicht && striche) {
            zeichneSpalten(p, g, s, von, bis, spalten);
        } else if (dicht) {
            std::vector<SerienLod::Spalte> sp;
            // One entry per column, with its span of values and the indices of its first and last
            // point.
            s.lod.spalten(s.zeiten(), s.werte(), x.min, x.max, spalten, sp);
            // the point just before the view joins the first column
            long long letzter = -1;
            if (von > 0 && !SerienLod::istLuecke(s.y[von - 1])) {
                letzter = static_cast<long long>(von - 1);
                linie << QPointF(px(s.t[von - 1]), py(s.y[von - 1]));
            }
            const double breite = static_cast<double>(m_plot.width()) / spalten;
            for (int c = 0; c < spalten; ++c) {
                const auto &col = sp[static_cast<std::size_t>(c)];
                if (col.spanne.leer()) {
                    // A column holding points but only gaps breaks the line. A column with no
                    // points at all leaves letzter alone, so the line joins across it.
                    if (col.bis > col.von) {   // gaps only
                        ende();
                        letzter = -1;
                    }
                    continue;
                }
                // Points between the last one drawn and this column's first mean a gap, so the
                // polyline ends there.
                if (letzter < 0 || letzter + 1 != col.ersterIdx)
                    ende();
                const double xm = m_plot.left() + (c + 0.5) * breite;
                const double erster = s.y[static_cast<std::size_t>(col.ersterIdx)];
                const double zuletzt = s.y[static_cast<std::size_t>(col.letzterIdx)];
                // Four vertices at the column's centre: first value, minimum, maximum, last value.
                // The line enters and leaves at the real end values, and the vertical stroke
                // covers the column's whole range.
                linie << QPointF(xm, py(erster)) << QPointF(xm, py(col.spanne.min)) << QPointF(xm, py(col.spanne.max))
                      << QPointF(xm, py(zuletzt));
                letzter = col.letzterIdx;
            }
            // The point just after the view is joined only if the line ran up to it without a
            // break.
            if (bis < n && letzter + 1 == static_cast<long long>(bis) && !SerienLod::istLuecke(s.y[bis]))
                linie << QPointF(px(s.t[bis]), py(s.y[bis]));
            ende();
        } else {
            // One point beyond the view on each side, so the line runs on to the plot's edges;
            // each gap value ends one polyline and the next starts after it.
            const std::size_t a0 = von > 0 ? von - 1 : 0;
            const std::size_t b0 = std::min(n, bis + 1);
            for (std::size_t i = a0; i < b0; ++i) {
                if (SerienLod::istLuecke(s.y[i])) {
                    ende();
                    continue;
                }
                linie << QPointF(px(s.t[i]), py(s.y[i]));
            }
            ende();
        }
    }
    // symbols, as long as they can be told apart
    if (stil.symbolForm > 1 && bis > von && (bis - von) <= 20000) {
        for (std::size_t i = von; i < bis; ++i)
            if (!SerienLod::istLuecke(s.y[i]))
                zeichenstil::symbol(p, stil.symbolForm, QPointF(px(s.t[i]), py(s.y[i])), stil.symbolGroesse,
                                    stil.symbolFarbe);
    }
}

// The envelope of a dense series as the joined line would ink it with a
// one-pixel pen, but as one vertical run per pixel column: the column's
// minimum to maximum, lengthened to the middle of the joins to its
// neighbours. Joins that skip empty columns, and those to the points just
// outside the view, stay lines. Each pixel is inked once, where the line
// went down and up the same column several times.
void Chart::zeichneSpalten(QPainter &p, int g, const Serie &s, std::size_t von, std::size_t bis, int spalten) const
{
    const std::size_t n = s.anzahl();
    std::vector<SerienLod::Spalte> sp;
    s.lod.spalten(s.zeiten(), s.werte(), x.min, x.max, spalten, sp);
    const auto py = [&](double v) { return begrenzt(yZuPixel(g, v)); };
    // The pixel row a y coordinate falls in, rounding to the nearest.
    const auto zeile = [](double y) { return static_cast<int>(std::floor(y + 0.5)); };
    struct Lauf {
        int spalte, oben, unten;   // pixel rows oben..unten
    };
    std::vector<Lauf> laeufe;
    laeufe.reserve(static_cast<std::size_t>(spalten));
    QVector<QLineF> linien;
    // the column whose stroke is not yet written (its lower end may still
    // grow towards the next column), and the last point the line reached
    int offen = -1, oben = 0, unten = 0;
    long long letzter = -1;
    QPointF letzterPunkt;
    const auto schreibe = [&] {
        if (offen >= 0)
            laeufe.push_back({offen, oben, unten});
        offen = -1;
    };
    if (von > 0 && !SerienLod::istLuecke(s.y[von - 1])) {
        letzter = static_cast<long long>(von - 1);
        letzterPunkt = QPointF(begrenzt(tZuPixel(s.t[von - 1])), py(s.y[von - 1]));
    }
    for (int c = 0; c < spalten; ++c) {
        const SerienLod::Spalte &col = sp[static_cast<std::size_t>(c)];
        if (col.spanne.leer()) {
            if (col.bis > col.von) {   // gaps only: the line breaks
                schreibe();
                letzter = -1;
            }
            continue;
        }
        // Columns are whole pixels here: this path runs only on a transform that at most
        // translates, where the scale is 1 and spalten equals the plot width.
        const double xm = m_plot.left() + c + 0.5;
        const double erster = py(s.y[static_cast<std::size_t>(col.ersterIdx)]);
        // Pixel rows grow downwards, so the maximum gives the upper row and the minimum the lower.
        int o = zeile(py(col.spanne.max)), u = zeile(py(col.spanne.min));
        if (letzter >= 0 && letzter + 1 == col.ersterIdx) {
            // When the neighbour's run is still open, the join's midpoint row stretches both runs,
            // so they meet without a separate line. Example: a last value at row 10 and a first at
            // row 30 give 20; the left run reaches down to 20 and this one up to 20.
            if (offen == c - 1) {
                // the join to the column before: half of it on either side
                const int mitte = zeile((letzterPunkt.y() + erster) / 2);
                oben = std::min(oben, mitte);
                unten = std::max(unten, mitte);
                o = std::min(o, mitte);
                u = std::max(u, mitte);
            } else {
                // The column before was empty, so the join spans several columns and is drawn as a
                // line.
                linien << QLineF(letzterPunkt, QPointF(xm, erster));
            }
        }
        schreibe();
        offen = c;
        oben = o;
        unten = u;
        letzter = col.letzterIdx;
        // The next join starts from this column's centre at its last value.
        letzterPunkt = QPointF(xm, py(s.y[static_cast<std::size_t>(col.letzterIdx)]));
    }
    schreibe();
    if (bis < n && letzter >= 0 && letzter + 1 == static_cast<long long>(bis) && !SerienLod::istLuecke(s.y[bis]))
        linien << QLineF(letzterPunkt, QPointF(begrenzt(tZuPixel(s.t[bis])), py(s.y[bis])));
    // Four neighbouring columns share most of their rows: those are one
    // filled rectangle (a row of it costs about what one pixel of a stroke
    // does), the rest of each column stays a stroke. The pixels are the same.
    constexpr std::size_t Gruppe = 4;
    QVector<QRect> kerne;
    QVector<QLine> striche;
    striche.reserve(spalten);
    for (std::size_t i = 0; i < laeufe.size();) {
        const Lauf &a = laeufe[i];
        int kernOben = a.oben, kernUnten = a.unten;
        std::size_t k = 1;
        // Up to four runs in neighbouring columns are intersected. Example: rows 10..50, 12..48,
        // 15..60 and 11..45 share 15..45, a rectangle four wide and 31 high. The first column
        // keeps strokes only above row 15 and below row 45.
        for (; k < Gruppe && i + k < laeufe.size() && laeufe[i + k].spalte == a.spalte + static_cast<int>(k); ++k) {
            kernOben = std::max(kernOben, laeufe[i + k].oben);
            kernUnten = std::min(kernUnten, laeufe[i + k].unten);
        }
        // Fewer than four neighbouring runs, or fewer than two shared rows: only the first run is
        // drawn as a whole stroke, and the grouping resumes at the next.
        if (k < Gruppe || kernUnten <= kernOben) {
            striche << QLine(m_plot.left() + a.spalte, a.oben, m_plot.left() + a.spalte, a.unten + 1);
            ++i;
            continue;
        }
        kerne << QRect(m_plot.left() + a.spalte, kernOben, static_cast<int>(Gruppe), kernUnten - kernOben + 1);
        for (; k > 0; --k, ++i) {
            const Lauf &l = laeufe[i];
            const int px = m_plot.left() + l.spalte;
            if (l.oben < kernOben)
                striche << QLine(px, l.oben, px, kernOben);
            if (l.unten > kernUnten)
                striche << QLine(px, kernUnten + 1, px, l.unten + 1);
        }
    }
    if (!kerne.isEmpty()) {
        // Filled in the pen's colour with no pen, so the rectangles ink exactly their own pixels.
        const QColor farbe = p.pen().color();
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(farbe);
        p.drawRects(kerne);
        p.restore();
    }
    p.drawLines(striche);
    if (!linien.isEmpty())
        p.drawLines(linien);
}

void Chart::zeichneLabels(QPainter &p) const
{
    const QFontMetrics fm(schrift);
    for (const DatenLabel &l : labels) {
        // Group, series and point are 1-based. Labels naming nothing, a gap, a point outside the
        // time view, or one more than a pixel outside the plot are skipped.
        const Serie *s = serie(l.gruppe, l.serie);
        if (!s || l.punkt < 1 || static_cast<std::size_t>(l.punkt) > s->anzahl())
            continue;
        const std::size_t i = static_cast<std::size_t>(l.punkt - 1);
        if (SerienLod::istLuecke(s->y[i]) || s->t[i] < x.min || s->t[i] > x.max)
            continue;
        const QPointF pt(tZuPixel(s->t[i]), yZuPixel(l.gruppe, s->y[i]));
        if (!m_plot.adjusted(-1, -1, 1, 1).contains(pt.toPoint()))
            continue;
        const QStringList zeilen = l.text.split(QLatin1Char('\n'));
        int w = 0;
        for (const QString &z : zeilen)
            w = std::max(w, fm.horizontalAdvance(z));
        // The box holds several lines: as wide as the widest line and one font height per line.
        const int hh = fm.height() * static_cast<int>(zeilen.size());
        // up and right of the point, turned inwards near the plot's edges
        double lx = pt.x() + 20, ly = pt.y() - 20 - hh;
        // By default the box sits 20 pixels right of and above the point. Past the plot's right
        // edge it moves to the left, and above the top it moves below.
        if (lx + w + 4 > m_plot.right())
            lx = pt.x() - 20 - w - 4;
        if (ly < m_plot.top())
            ly = pt.y() + 20;
        const QRectF kasten(lx, ly, w + 4, hh + 2);
        p.setPen(QPen(Qt::black, 1));
        // The leader line runs from the point to the box's corner on the point's side.
        const QPointF anker(pt.x() < kasten.left() ? kasten.left() : kasten.right(),
                            pt.y() < kasten.top() ? kasten.top() : kasten.bottom());
        p.drawLine(pt, anker);
        p.fillRect(kasten, QColor(255, 255, 255, 220));
        p.drawText(kasten.adjusted(2, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop, l.text);
    }
}

void Chart::zeichneLegende(QPainter &p) const
{
    // Rows wrap as in legendenHoehe, inside the rectangle layout reserved; at most fifteen entries
    // per group are drawn.
    if (!legendeSichtbar || m_legende.height() <= 0)
        return;
    const QFontMetrics fm(schrift);
    int x0 = m_legende.left(), y0 = m_legende.top();
    bool eintrag = false;
    for (int g = 0; g < 2; ++g)
        for (int k = 0; k < legendenTexte[g].size() && k < MaxSerien; ++k) {
            const QString &t = legendenTexte[g][k];
            const int w = 36 + fm.horizontalAdvance(t) + 16;
            if (eintrag && x0 + w > m_legende.right()) {
                x0 = m_legende.left();
                y0 += fm.height() + 4;
            }
            eintrag = true;
            const Stil &st = stile[g][k];
            const double ym = y0 + fm.height() / 2.0;
            // Pattern 1, which zeichneSerie treats as no line, is shown with pattern 2 and a width
            // of at least 1, so every entry's sample line is visible.
            p.setPen(zeichenstil::stift(st.linienMuster == 1 ? 2 : st.linienMuster, st.linienFarbe,
                                        std::max(1, st.linienBreite)));
            p.drawLine(QPointF(x0 + 2, ym), QPointF(x0 + 30, ym));
            zeichenstil::symbol(p, st.symbolForm, QPointF(x0 + 16, ym), st.symbolGroesse, st.symbolFarbe);
            p.setPen(Qt::black);
            p.drawText(QPointF(x0 + 36, y0 + fm.ascent()), t);
            x0 += w;
        }
}

} // namespace plotvane
