// Views, zoom history, scroll bars, mouse zoom and the axis annotation of
// the diagram control.
#include "plotvane/Diagram.h"

#include "plotvane/ChartFlaeche.h"
#include "plotvane/DiagramIntern.h"
#include "plotvane/PlotvaneGemeinsam.h"
#include "plotvane/PlotvaneTexte.h"
#include "plotvane/Rueckfragen.h"
#include "plotvane/Symbolbilder.h"

#include <QAction>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace plotvane {

using diagramm::gesetzt;
using diagramm::runde;

namespace {
// Resolution of the scroll bars: the full data range plus margins is split into this many steps.
constexpr int Bereich = 30000;

int gerundet(double v)
{
    // Values beyond ±2e9, infinities and NaN saturate instead of overflowing int. NaN fails the
    // test and goes to -2000000000.
    if (!(std::fabs(v) < 2e9))
        return v > 0 ? 2000000000 : -2000000000;
    return static_cast<int>(std::lround(v));
}
} // namespace

void Diagram::pSetView(int axis, double tmin, double tmax, double ymin, double ymax)
{
    // Any axis number other than 2 means the left axis.
    const int a = axis == 2 ? 2 : 1;
    ymin = runde(ymin, 8);
    ymax = runde(ymax, 8);
    // An empty range is widened by 1e-7 downwards and then put in order by the swap. 5..5 becomes
    // 4.9999999..5.
    if (ymin == ymax)
        ymax -= 1e-7;
    if (ymin > ymax)
        std::swap(ymin, ymax);
    Sanduhr sanduhr;
    Buendel buendel(*this);
    if (m_chart.x.min != tmin)
        m_chart.x.min = tmin;
    if (m_chart.x.max != tmax)
        m_chart.x.max = tmax;
    // The right axis range is only stored while group 2 has series.
    const bool wertachse = a == 1 || !m_chart.gruppen[1].empty();
    if (wertachse) {
        m_chart.y[a - 1].min = ymin;
        m_chart.y[a - 1].max = ymax;
    }

    // time scroll bar
    const Chart::Bereich dx = m_chart.datenX();
    if (!dx.leer()) {
        // One bar step is 1/30000 of the data's time span, or 1 when the span is zero. Three days
        // of data give steps of 1e-4 day.
        double step = (dx.max - dx.min) / Bereich;
        if (step == 0)
            step = 1;
        m_scrollStep[0] = step;
        double start = m_chart.x.min, ende = m_chart.x.max, w = 0;
        // The thumb covers the visible part of the data. For a single time stamp the view is used
        // unchanged and the thumb width is zero.
        if (dx.min != dx.max) {
            start = std::max(dx.min, m_chart.x.min);
            ende = std::min(dx.max, m_chart.x.max);
            w = ende - start;
        }
        // The bar's top value is the steps left beside the thumb. A view over a third of the data
        // gives width 10000 and top 20000. Out-of-range results fall back to 30000, value 1 and
        // page 1.
        int max = gerundet(Bereich - w / step);
        if (max < 0 || max > Bereich)
            max = Bereich;
        int wert = gerundet((start - dx.min) / step);
        if (wert < 0 || wert > Bereich)
            wert = 1;
        int gross = gerundet((ende - start) / step);
        if (gross < 1 || gross > Bereich)
            gross = 1;
        // The blocker keeps setValue and setRange from emitting valueChanged while the bar is set
        // up.
        const QSignalBlocker sperre(m_scrT);
        m_scrT->setRange(0, max);
        m_scrT->setValue(wert);
        m_scrT->setPageStep(gross);
        // Arrow steps are a fifth of the page, but at least 1 for pages under 5.
        m_scrT->setSingleStep(gross < 5 ? 1 : gerundet(gross / 5.0));
    }
    // The layout has to come first because pTimeAxisLabels reads the width of the plot rectangle.
    m_chart.layout(m_flaeche->size());
    pTimeAxisLabels();

    const PlotvaneGemeinsam &gem = PlotvaneGemeinsam::instanz();
    // Keeps the axis inside the data range widened by its margins, except for a fixed axis. The
    // minimum is only raised and the maximum only lowered. With reparieren, an inverted range gets
    // the upper bound as its maximum.
    const auto klemme = [&](int achse, bool reparieren) {
        const Chart::Bereich d = m_chart.datenY(achse);
        if (d.leer())
            return;
        Chart::Achse &ax = m_chart.y[achse - 1];
        const double lo = d.min - m_marginLo[achse - 1], hi = d.max + m_marginHi[achse - 1];
        const bool fest = m_fixed[achse - 1];
        if (!fest && ax.min < lo)
            ax.min = lo;
        if (reparieren && ax.max < ax.min)
            ax.max = hi;
        else if (!fest && ax.max > hi)
            ax.max = hi;
    };
    // The value bars count from 0 at the bottom to their top value; the
    // widget's own value runs the other way (top value - position), so that
    // its up arrow and the thumb move the view up like the axis reads.
    const auto leiste = [&](int achse, QScrollBar *bar) {
        const Chart::Bereich d = m_chart.datenY(achse);
        if (d.leer())
            return;
        Chart::Achse &ax = m_chart.y[achse - 1];
        const double lo = d.min - m_marginLo[achse - 1], hi = d.max + m_marginHi[achse - 1];
        // Example: data bounds 0..300 give a step of 0.01. A view of 0..100 yields top 20000,
        // value 20000 and page 10000, with the thumb at the bottom.
        const double step = (hi - lo) / Bereich;
        const QSignalBlocker sperre(bar);
        m_scrollStep[achse] = step;
        // With no usable step the bar is disabled and the axis shows the whole widened data range.
        if (step == 0 || !std::isfinite(step)) {
            bar->setRange(0, 0);
            bar->setValue(0);
            bar->setPageStep(Bereich);
            bar->setEnabled(false);
            ax.min = lo;
            ax.max = hi;
        } else {
            const double t = Bereich - (ax.max - ax.min) / step;
            // A top value outside 0..32766 leaves the bar as it was.
            if (t >= 0 && t <= 32766) {
                const int oben = gerundet(t);
                const int wert = std::min(gerundet((ax.min - lo) / step), oben);
                bar->setRange(0, oben);
                bar->setValue(oben - wert);
                bar->setPageStep(std::max(1, gerundet((ax.max - ax.min) / step)));
                bar->setEnabled(true);
            }
        }
        const int gross = bar->pageStep();
        bar->setSingleStep(gross < 5 ? 1 : gerundet(gross / 5.0));
    };

    // left axis: clamp, annotation, scroll bar
    klemme(1, true);
    Chart::Achse &links = m_chart.y[0];
    links.autoAbstand = gem.gridY1auto;
    // For a manual grid, the spacing comes from the shared count. Decimals follow that count only
    // if it fits within the current span; otherwise they are 0.
    if (!gem.gridY1auto) {
        links.abstand = gem.y1GridCount;
        const double spanne = links.max - links.min;
        links.dezimalen = (spanne > 0 && gem.y1GridCount > 0 && gem.y1GridCount <= spanne)
                              ? achsen::dezimalenFuer(gem.y1GridCount)
                              : 0;
    }
    leiste(1, m_scrY1);
    // The right axis is clamped and its bar set only when this call is for axis 2 and group 2 has
    // series.
    if (!m_chart.gruppen[1].empty() && a == 2) {
        klemme(2, false);
        leiste(2, m_scrY2);
        pY2Spacing();
    }
    // A second layout, because clamping and grid changes may alter the axis label widths.
    m_chart.layout(m_flaeche->size());
}

bool Diagram::pSetZoom(short Axis, short level)
{
    // An out-of-range level is ignored, yet still reported as success.
    if (level < 0 || level > MaxZoom)
        return true;
    const int a = Axis == 2 ? 2 : 1;
    // While this flag is set, the scroll handlers return at once, so the bars set up by pSetView
    // do not feed back into the view.
    m_settingView = true;
    const auto lvl = static_cast<std::size_t>(level);
    const Paar &y = m_histY[a - 1][lvl];
    // Above level 0, the margins grow until the stored range fits inside data ± margins. Otherwise
    // klemme would cut the zoomed range off.
    if (level > 0) {
        const Chart::Bereich d = m_chart.datenY(a);
        if (!d.leer() && gesetzt(y.first) && gesetzt(y.second)) {
            if (d.min > y.first)
                m_marginLo[a - 1] = d.min - y.first;
            if (y.second > d.max)
                m_marginHi[a - 1] = y.second - d.max;
        }
    }
    // A level whose bounds were never set changes no view, but m_level still moves to it.
    if (gesetzt(m_histT[lvl].first) && gesetzt(m_histT[lvl].second) && gesetzt(y.first) && gesetzt(y.second))
        pSetView(a, m_histT[lvl].first, m_histT[lvl].second, y.first, y.second);
    neuZeichnen();
    m_chart.layout(m_flaeche->size());
    m_level = level;
    m_settingView = false;
    return true;
}

bool Diagram::ZoomAll()
{
    const PlotvaneGemeinsam &gem = PlotvaneGemeinsam::instanz();
    for (int a = 1; a <= 2; ++a) {
        // A series unit that matches a fixed zoom in the shared list pins the axis to that range
        // at level 0.
        const bool hatSerien = !m_chart.gruppen[a - 1].empty();
        const PlotvaneGemeinsam::FesterZoom *fest = nullptr;
        if (hatSerien)
            for (const auto &f : gem.festeZooms)
                if (f.einheit == m_unit[a - 1]) {
                    fest = &f;
                    break;
                }
        if (fest) {
            m_fixed[a - 1] = true;
            m_histY[a - 1][0] = {fest->min, fest->max};
            continue;
        }
        m_fixed[a - 1] = false;
        const Chart::Bereich d = m_chart.datenY(a);
        // An axis with no data gets a plain range of 0..1.
        if (d.leer()) {
            // nothing to show on this axis: a plain default range
            m_marginLo[a - 1] = m_marginHi[a - 1] = 0;
            m_histY[a - 1][0] = {0, 1};
            continue;
        }
        // The margins are 5% of the data span on each side, or 1 when the span is zero. Data of
        // 10..30 gives a view of 9..31.
        double rand = 0.05 * (d.max - d.min);
        if (!std::isfinite(rand))
            rand = 0;
        m_marginLo[a - 1] = rand == 0 ? 1 : rand;
        m_marginHi[a - 1] = rand == 0 ? 1 : rand;
        m_histY[a - 1][0] = {d.min - m_marginLo[a - 1], d.max + m_marginHi[a - 1]};
    }
    const Chart::Bereich dx = m_chart.datenX();
    if (!dx.leer()) {
        // A single time stamp is widened by 2/86400 of a time unit on each side, which is two
        // seconds when the unit is a day.
        m_histT[0] = dx.min == dx.max ? Paar{dx.min - 2.0 / 86400, dx.max + 2.0 / 86400} : Paar{dx.min, dx.max};
        // Both axes go back to level 0, but only when there is time data.
        pSetZoom(1, 0);
        pSetZoom(2, 0);
    }
    pLayout();
    return true;
}

void Diagram::ZoomXall()
{
    const Chart::Bereich dx = m_chart.datenX();
    if (dx.leer())
        return;
    const Paar voll = dx.min == dx.max ? Paar{dx.min - 2.0 / 86400, dx.max + 2.0 / 86400} : Paar{dx.min, dx.max};
    m_histT[0] = voll;
    // The current level keeps its value ranges and gets the full time range, so the display does
    // not drop back to level 0.
    m_histT[static_cast<std::size_t>(m_level)] = voll;
    if (!m_chart.gruppen[1].empty()) {
        pSetZoom(2, static_cast<short>(m_level));
        pY2Spacing();
    }
    pSetZoom(1, static_cast<short>(m_level));
    pTimeAxisLabels();
}

bool Diagram::ZoomZurueck()
{
    // The level never goes below 0. Axis 2 is reset first, so axis 1 has the last word on the
    // shared time range and on m_level.
    const short level = static_cast<short>(std::max(0, m_level - 1));
    if (!m_chart.gruppen[1].empty())
        pSetZoom(2, level);
    pSetZoom(1, level);
    return true;
}

bool Diagram::ZoomExplizit(short Axis, double &Tmin, double &Tmax, double Ymin, double Ymax)
{
    const Chart::Bereich dx = m_chart.datenX();
    if (!dx.leer()) {
        // Tmin and Tmax are references: the caller gets the clamped values back.
        if (Tmin < dx.min)
            Tmin = dx.min;
        if (Tmax > dx.max)
            Tmax = dx.max;
        // a range beside the data would leave nothing to show
        if (!(Tmin < Tmax) && dx.min < dx.max) {
            Tmin = dx.min;
            Tmax = dx.max;
        }
    }
    // a full history keeps its depth: the top level is replaced
    const int level = std::min(m_level + 1, MaxZoom);
    const auto l = static_cast<std::size_t>(level);
    m_histT[l] = {Tmin, Tmax};
    const int a = Axis == 2 ? 2 : 1;
    m_histY[a - 1][l] = {Ymin, Ymax};
    // The other axis keeps the range it had at the previous level.
    m_histY[2 - a][l] = m_histY[2 - a][l - 1];
    m_level = level;
    pSetZoom(static_cast<short>(a), static_cast<short>(level));
    if (a == 2)
        pY2Spacing();
    pTimeAxisLabels();
    return true;
}

bool Diagram::ZoomExplizitErweitert(short Axis, double &Tmin, double &Tmax, double Ymin, double Ymax)
{
    const int a = Axis == 2 ? 2 : 1;
    const Chart::Bereich d = m_chart.datenY(a);
    // The margins are widened so the requested range survives clamping in pSetView.
    if (!d.leer()) {
        if (Ymin < d.min - m_marginLo[a - 1])
            m_marginLo[a - 1] = d.min - Ymin;
        if (Ymax > d.max + m_marginHi[a - 1])
            m_marginHi[a - 1] = Ymax - d.max;
    }
    return ZoomExplizit(Axis, Tmin, Tmax, Ymin, Ymax);
}

void Diagram::scrollTGeaendert(int wert)
{
    if (m_settingView)
        return;
    Buendel buendel(*this);
    const Chart::Bereich dx = m_chart.datenX();
    if (dx.leer())
        return;
    const double step = m_scrollStep[0];
    // The bar value and page are turned back into a time window. With a step of 1e-4, value 10000
    // and page 10000, this gives dx.min + 1 to dx.min + 2.
    const double tmin = dx.min + wert * step, tmax = dx.min + (wert + m_scrT->pageStep()) * step;
    pSetView(1, tmin, tmax, m_chart.y[0].min, m_chart.y[0].max);
    // Both axes get the new time window and keep their value ranges.
    if (!m_chart.gruppen[1].empty())
        pSetView(2, tmin, tmax, m_chart.y[1].min, m_chart.y[1].max);
}

void Diagram::scrollYGeaendert(int achse, int wert)
{
    if (m_settingView)
        return;
    Buendel buendel(*this);
    const Chart::Bereich d = m_chart.datenY(achse);
    if (d.leer()) {
        // Only the right bar beeps when its group has no data.
        if (achse == 2)
            rueck().piep();
        return;
    }
    QScrollBar *bar = achse == 1 ? m_scrY1 : m_scrY2;
    const double lo = d.min - m_marginLo[achse - 1];
    const double step = m_scrollStep[achse];
    // The widget value runs top-down, so it is turned back into steps from the bottom. In the
    // leiste example, value 20000 with top 20000 gives 0, and the view 0..100.
    const int vonUnten = bar->maximum() - wert;
    pSetView(achse, m_chart.x.min, m_chart.x.max, lo + vonUnten * step, lo + (vonUnten + bar->pageStep()) * step);
}

void Diagram::pTimeAxisLabels()
{
    const PlotvaneGemeinsam &gem = PlotvaneGemeinsam::instanz();
    achsen::ZeitachsenEingabe e;
    e.tmin = m_chart.x.min;
    e.tmax = m_chart.x.max;
    e.plotBreite = m_chart.plotRect().width();
    const QFontMetrics fm(m_chart.schrift);
    e.textBreite = [fm](const QString &s) { return static_cast<double>(fm.horizontalAdvance(s)); };
    e.gridAuto = gem.gridTauto;
    e.gridEinheit = gem.tGridUnit;
    e.gridAnzahl = gem.tGridCount;
    e.zone = gem.aktiveZone();
    e.formate = &gem.formate;
    // The time axis gets the view, the plot width, text measuring, the grid settings, the time
    // zone and the date formats. If the result is not set, the current axis labels stay.
    const achsen::Zeitachse z = achsen::berechneZeitachse(e);
    if (!z.gesetzt)
        return;
    Buendel buendel(*this);
    m_chart.x.titel = z.titel;
    m_chart.zeitMarken = z.marken;
    // The time and left bars appear only once there is time data.
    if (!m_chart.datenX().leer()) {
        m_scrT->show();
        m_scrY1->show();
    }
}

void Diagram::pY2Spacing()
{
    Buendel buendel(*this);
    const PlotvaneGemeinsam &gem = PlotvaneGemeinsam::instanz();
    const bool gezeigt = m_chart.y[1].sichtbar && !m_chart.gruppen[1].empty();
    const Chart::Achse &l = m_chart.y[0], &r = m_chart.y[1];
    // The right axis spacing is worked out from both axis ranges, the left axis spacing and the
    // shared Y2 grid settings.
    const achsen::Abstand a = achsen::berechneY2Abstand(gezeigt, r.min, r.max, l.min, l.max,
                                                        m_chart.abstandLinks().abstand, gem.gridY2auto,
                                                        gem.y2GridCount);
    m_chart.y[1].abstand = a.abstand;
    m_chart.y[1].dezimalen = a.dezimalen;
    // The right bar and the ZoomY2 button follow whether the right axis is shown.
    m_scrY2->setVisible(gezeigt);
    if (QAction *z = werkzeug(QStringLiteral("ZoomY2")))
        z->setEnabled(gezeigt);
}

void Diagram::zeigeMaxZooms()
{
    rueck().piep();
    rueck().meldung(this, QStringLiteral("Max ") + QString::number(MaxZoom) + QStringLiteral(" Zooms!"), pvmb::OkOnly,
                    QStringLiteral("Plotvane"));
}

void Diagram::mausDruck(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    // The right button opens the settings dialog instead of zooming.
    if (e->button() == Qt::RightButton) {
        DialogSettings();
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    if (m_labelMode) {
        labelPerMaus(pos);
        return;
    }
    // A band left over from a lost release is dropped first, which also gives back its level.
    verwirfBand();
    QWidget *host = hostFenster();
    host->raise();
    host->activateWindow();
    // At MaxZoom no new band starts; the user gets a message instead.
    if (m_level >= MaxZoom) {
        zeigeMaxZooms();
        return;
    }
    if (!m_chart.plotRect().contains(pos) || NumGroups() == 0)
        return;
    m_flaeche->setCursor(symbolbild::zoomZeiger());
    // The level is raised as the band starts. verwirfBand and mausLos give it back when the band
    // is not finished.
    ++m_level;
    const int g = m_zoomOnY2 && !m_chart.gruppen[1].empty() ? 2 : 1;
    const auto l = static_cast<std::size_t>(m_level);
    // The press sets the first corner at the new level. The axis not being zoomed copies its lower
    // bound from the level before.
    m_histT[l].first = m_chart.pixelZuT(pos.x());
    m_histY[g - 1][l].first = m_chart.pixelZuY(g, pos.y());
    m_histY[2 - g][l].first = m_histY[2 - g][l - 1].first;
    m_chart.markerT = m_chart.markerY = std::numeric_limits<double>::quiet_NaN();
    m_bandStart = m_bandEnde = pos;
    m_bandAktiv = true;
    m_chart.band = QRect(pos, pos);
    neuZeichnen();
}

void Diagram::mausBewegung(QMouseEvent *e)
{
    const QPoint roh = e->position().toPoint();
    if (m_bandAktiv && (e->buttons() & Qt::LeftButton)) {
        const QRect p = m_chart.plotRect();
        // The band's corner is clamped to the plot rectangle, so a drag outside still zooms within
        // the data shown.
        const QPoint pos(std::clamp(roh.x(), p.left(), p.right()), std::clamp(roh.y(), p.top(), p.bottom()));
        m_bandEnde = pos;
        m_chart.band = QRect(m_bandStart, pos).normalized();
        const int g = m_zoomOnY2 && !m_chart.gruppen[1].empty() ? 2 : 1;
        const PlotvaneGemeinsam &gem = PlotvaneGemeinsam::instanz();
        const double t = gem.ortszeit(m_chart.pixelZuT(pos.x()));
        const double v = m_chart.pixelZuY(g, pos.y());
        // The status shows the time and value under the current corner, in the zoomed axis's
        // units.
        zeigeStatus(pvtext::text(105), gem.formate.kurzesDatum(t), gem.formate.langeZeit(t),
                    wertText(v, gruppenDezimalen(g), g), QStringLiteral("-"));
        // only the band moved: the chart kept under it stays
        if (!m_gebuendelt)
            m_flaeche->update();
        return;
    }
    // Moving with no button down shows that any open band lost its release, so the band is
    // dropped.
    if (e->buttons() == Qt::NoButton) {
        verwirfBand();
        // The read-out follows the mouse in cursor mode and in label mode, where it shows which
        // point a click would pick.
        if (m_cursor || m_labelMode)
            cursorAnzeige(roh);
        aktualisiereLabelKnopf();
    }
}

// A band whose button release never arrived (it went to a box that popped
// up meanwhile) is no zoom: its level is given back.
void Diagram::verwirfBand()
{
    if (!m_bandAktiv)
        return;
    m_bandAktiv = false;
    m_chart.band = QRect();
    // The level is given back, but never below 0.
    m_level = std::max(0, m_level - 1);
    neuZeichnen();
}

void Diagram::mausLos(QMouseEvent *e)
{
    // A release without an open band, such as after a label click, is ignored.
    if (e->button() != Qt::LeftButton || !m_bandAktiv)
        return;
    m_bandAktiv = false;
    m_chart.band = QRect();
    const QRect p = m_chart.plotRect();
    const QPoint roh = e->position().toPoint();
    const QPoint pos(std::clamp(roh.x(), p.left(), p.right()), std::clamp(roh.y(), p.top(), p.bottom()));
    // A band with zero width or height gives back the level the press took.
    if (pos.x() == m_bandStart.x() || pos.y() == m_bandStart.y()) {
        // a click without a rectangle is no zoom
        --m_level;
        neuZeichnen();
        return;
    }
    const int g = m_zoomOnY2 && !m_chart.gruppen[1].empty() ? 2 : 1;
    const auto l = static_cast<std::size_t>(m_level);
    Paar &t = m_histT[l];
    Paar &y = m_histY[g - 1][l];
    t.second = m_chart.pixelZuT(pos.x());
    y.second = m_chart.pixelZuY(g, pos.y());
    // Either drag direction works: each pair is put in order.
    if (t.first > t.second)
        std::swap(t.first, t.second);
    if (y.first > y.second)
        std::swap(y.first, y.second);
    // The other axis copies its upper bound from the previous level, so it keeps its range.
    m_histY[2 - g][l].second = m_histY[2 - g][l - 1].second;
    // The finished band is applied as the new current level.
    pSetZoom(static_cast<short>(g), static_cast<short>(m_level));
}

} // namespace plotvane
