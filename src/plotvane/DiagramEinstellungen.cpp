// The diagram's settings: reading and writing the store, and the settings
// dialog with what follows from it.
#include "plotvane/Diagram.h"

#include "plotvane/ChartFlaeche.h"
#include "plotvane/DiagramIntern.h"
#include "plotvane/PlotvaneGemeinsam.h"
#include "plotvane/PlotvaneSpeicher.h"
#include "plotvane/PlotvaneTexte.h"
#include "plotvane/Rueckfragen.h"
#include "plotvane/frm_DiagrammSettings.h"

#include <QAction>
#include <QScrollBar>

#include <cmath>

namespace plotvane {

using diagramm::runde;

namespace {
// Values of the store are decimal text; what does not read as a number
// gives the default.
double zahl(const PlotvaneSpeicher &s, const QString &abschnitt, const QString &schluessel, double vorgabe)
{
    bool ok = false;
    // Text that is missing, not a number, or not finite (NaN, infinity) gives the default, so no
    // caller has to check the store's text.
    const double v = s.lesen(abschnitt, schluessel, QString()).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : vorgabe;
}

int ganz(const PlotvaneSpeicher &s, const QString &abschnitt, const QString &schluessel, int vorgabe)
{
    const double v = zahl(s, abschnitt, schluessel, vorgabe);
    // Rounds to the nearest whole number, halves away from zero: "3.6" gives 4 and "-2.5" gives
    // -3. Values of magnitude 2e9 or more give the default, so the cast to int cannot overflow.
    return std::fabs(v) < 2e9 ? static_cast<int>(std::lround(v)) : vorgabe;
}

int rgb(const QColor &c)
{
    // Packs red into the lowest byte, green into the next and blue into the third: (255, 0, 0)
    // gives 255 and (0, 0, 255) gives 16711680. This is the number the store holds for every
    // colour.
    return c.red() + c.green() * 256 + c.blue() * 65536;
}

QColor ausRgb(int v)
{
    // Inverse of rgb(): only the low three bytes are read, so bits above them are ignored.
    return QColor(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff);
}

QString schluessel(const char *name, int g, int i)
{
    // Name, then the group, then the series number padded to two digits: ("Shape", 1, 3) gives
    // "Shape103" and ("Color", 2, 15) gives "Color215".
    return QString::fromLatin1(name) + QString::number(g) + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
}

QString text(double v)
{
    // Up to 15 significant digits in 'g' form, e.g. 0.5 gives "0.5" and 1e20 gives "1e+20". zahl()
    // reads both back.
    return QString::number(v, 'g', 15);
}
} // namespace

bool Diagram::pLoadSettings(QString &fehler)
{
    // Chart updates are held back until the load ends. A FixedZooms count over 255 only makes the
    // result false with text in fehler; all other settings are still loaded.
    Buendel buendel(*this);
    const PlotvaneSpeicher &s = PlotvaneSpeicher::aktuell();
    PlotvaneGemeinsam &gem = PlotvaneGemeinsam::instanz();
    // The right-axis zoom choice comes from the toolbar's check state, not from the store.
    m_zoomOnY2 = werkzeug(QStringLiteral("ZoomY2"))->isChecked();
    // The store writes -1 for on and 0 for off, and any nonzero value counts as on. The cursor
    // defaults to on; legend and symbols default to off.
    m_cursor = ganz(s, QStringLiteral("Buttons"), QStringLiteral("Cursor"), -1) != 0;
    werkzeug(QStringLiteral("Cursor"))->setChecked(m_cursor);
    m_chart.legendeSichtbar = ganz(s, QStringLiteral("Buttons"), QStringLiteral("Legend"), 0) != 0;
    werkzeug(QStringLiteral("Legend"))->setChecked(m_chart.legendeSichtbar);
    m_symbole = ganz(s, QStringLiteral("Buttons"), QStringLiteral("Symbols"), 0) != 0;
    for (int i = 1; i <= Chart::MaxSerien; ++i) {
        // The remembered shape of each series, default 2 on the left axis and 13 on the right. It
        // is read even while symbols are off, so switching them on later restores it.
        gem.stile[0][i - 1].symbolLetzte = ganz(s, QStringLiteral("Symbols"), schluessel("Shape", 1, i), 2);
        gem.stile[1][i - 1].symbolLetzte = ganz(s, QStringLiteral("Symbols"), schluessel("Shape", 2, i), 13);
    }
    for (int g = 1; g <= 2; ++g)
        for (int i = 1; i <= Chart::MaxSerien; ++i) {
            PlotvaneGemeinsam::Stil &st = gem.stile[g - 1][i - 1];
            const Chart::Stil &c = m_chart.stile[g - 1][i - 1];
            // Defaults are the chart's current styles, so a missing key keeps what the chart
            // already has. Only the symbol pattern uses a fixed default of 2.
            st.symbolFarbe = ausRgb(ganz(s, QStringLiteral("Symbols"), schluessel("Color", g, i), rgb(c.symbolFarbe)));
            st.symbolGroesse = ganz(s, QStringLiteral("Symbols"), schluessel("Size", g, i), c.symbolGroesse);
            st.symbolMuster = ganz(s, QStringLiteral("Symbols"), schluessel("Pattern", g, i), 2);
            st.linienMuster = ganz(s, QStringLiteral("Lines"), schluessel("Pattern", g, i), c.linienMuster);
            st.linienFarbe = ausRgb(ganz(s, QStringLiteral("Lines"), schluessel("Color", g, i), rgb(c.linienFarbe)));
            st.linienBreite = ganz(s, QStringLiteral("Lines"), schluessel("Width", g, i), c.linienBreite);
        }
    m_tRangeUnit = ganz(s, QStringLiteral("Zoom"), QStringLiteral("T_Range_Unit"), 0);
    m_tRangeCount = zahl(s, QStringLiteral("Zoom"), QStringLiteral("T_Range_Count"), 1);
    gem.tGridUnit = ganz(s, QStringLiteral("Grid"), QStringLiteral("T_Grid_Unit"), 0);
    gem.tGridCount = zahl(s, QStringLiteral("Grid"), QStringLiteral("T_Grid_Count"), 1);
    gem.y1GridCount = zahl(s, QStringLiteral("Grid"), QStringLiteral("Y1_Grid_Count"), 1);
    gem.y2GridCount = zahl(s, QStringLiteral("Grid"), QStringLiteral("Y2_Grid_Count"), 1);
    gem.gitterX.farbe = ausRgb(ganz(s, QStringLiteral("Grid"), QStringLiteral("Color_X"), 8421504));
    gem.gitterY.farbe = ausRgb(ganz(s, QStringLiteral("Grid"), QStringLiteral("Color_Y"), 8421504));
    gem.gitterX.muster = ganz(s, QStringLiteral("Grid"), QStringLiteral("Pattern_X"), 2);
    gem.gitterY.muster = ganz(s, QStringLiteral("Grid"), QStringLiteral("Pattern_Y"), 2);
    gem.gitterX.breite = ganz(s, QStringLiteral("Grid"), QStringLiteral("Width_X"), 1);
    gem.gitterY.breite = ganz(s, QStringLiteral("Grid"), QStringLiteral("Width_Y"), 1);
    // The period settings pass through gem.begrenzen() and are copied back, so the diagram and the
    // shared state hold the same values afterwards.
    gem.tRangeUnit = m_tRangeUnit;
    gem.tRangeCount = m_tRangeCount;
    gem.begrenzen();
    m_tRangeUnit = gem.tRangeUnit;
    m_tRangeCount = gem.tRangeCount;

    // A count of zero or less leaves the list empty. Above 255 the list is also left empty and an
    // error text is returned.
    const int anzahl = ganz(s, QStringLiteral("Zoom"), QStringLiteral("FixedZooms"), 0);
    gem.festeZooms.clear();
    bool ok = true;
    if (anzahl > 255) {
        fehler = QStringLiteral("9: Subscript out of range (FixedZooms %1, at most 255)").arg(anzahl);
        ok = false;
    } else {
        for (int n = 1; n <= anzahl; ++n) {
            // Entry numbers are padded to three digits: "FixedZoom001Unit", "FixedZoom001Min",
            // "FixedZoom001Max".
            const QString nr = QStringLiteral("FixedZoom%1").arg(n, 3, 10, QLatin1Char('0'));
            PlotvaneGemeinsam::FesterZoom f;
            f.einheit = s.lesen(QStringLiteral("Zoom"), nr + QStringLiteral("Unit"), QString());
            f.min = zahl(s, QStringLiteral("Zoom"), nr + QStringLiteral("Min"), -1000);
            f.max = zahl(s, QStringLiteral("Zoom"), nr + QStringLiteral("Max"), 1000);
            // Reversed limits are swapped and equal ones are widened by 1, e.g. 5..5 becomes 5..6.
            // Every fixed zoom therefore has min < max.
            if (f.min > f.max)
                std::swap(f.min, f.max);
            if (f.min == f.max)
                f.max = f.min + 1;
            gem.festeZooms.push_back(f);
        }
    }
    // Copies the loaded styles to the chart. Then each shape is the remembered one while symbols
    // are on, or 1, the shape used whenever symbols are off.
    wendeStileAn();
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < Chart::MaxSerien; ++i)
            m_chart.stile[g][i].symbolForm = m_symbole ? gem.stile[g][i].symbolLetzte : 1;
    werkzeug(QStringLiteral("Symbols"))->setChecked(m_symbole);
    // The chart's layout is recomputed for the current drawing area.
    m_chart.layout(m_flaeche->size());
    return ok;
}

void Diagram::wendeStileAn()
{
    // Copies the grid styles and each series' line and symbol attributes from the shared state
    // into the chart. The symbol shape is left alone; callers set it.
    const PlotvaneGemeinsam &gem = PlotvaneGemeinsam::instanz();
    m_chart.gitterX = gem.gitterX;
    m_chart.gitterY = gem.gitterY;
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < Chart::MaxSerien; ++i) {
            const PlotvaneGemeinsam::Stil &st = gem.stile[g][i];
            Chart::Stil &c = m_chart.stile[g][i];
            c.linienMuster = st.linienMuster;
            c.linienFarbe = st.linienFarbe;
            c.linienBreite = st.linienBreite;
            c.symbolFarbe = st.symbolFarbe;
            c.symbolGroesse = st.symbolGroesse;
        }
}

void Diagram::pSaveSettings()
{
    PlotvaneSpeicher &s = PlotvaneSpeicher::aktuell();
    const PlotvaneGemeinsam &gem = PlotvaneGemeinsam::instanz();
    // Booleans are written as -1 and 0, which pLoadSettings reads back through its nonzero test.
    s.schreiben(QStringLiteral("Buttons"), QStringLiteral("Cursor"), m_cursor ? QStringLiteral("-1") : QStringLiteral("0"));
    s.schreiben(QStringLiteral("Buttons"), QStringLiteral("Legend"),
                m_chart.legendeSichtbar ? QStringLiteral("-1") : QStringLiteral("0"));
    s.schreiben(QStringLiteral("Buttons"), QStringLiteral("Symbols"), m_symbole ? QStringLiteral("-1") : QStringLiteral("0"));
    for (int g = 1; g <= 2; ++g)
        for (int i = 1; i <= Chart::MaxSerien; ++i) {
            const PlotvaneGemeinsam::Stil &st = gem.stile[g - 1][i - 1];
            const Chart::Stil &c = m_chart.stile[g - 1][i - 1];
            // The shape is written only while symbols are on, so a session with them off keeps the
            // stored shapes. A current shape above 1 wins over the remembered one.
            if (m_symbole)
                s.schreiben(QStringLiteral("Symbols"), schluessel("Shape", g, i),
                            QString::number(c.symbolForm > 1 ? c.symbolForm : st.symbolLetzte));
            // The symbol pattern comes from the shared state; all other series attributes come
            // from the chart.
            s.schreiben(QStringLiteral("Symbols"), schluessel("Pattern", g, i), QString::number(st.symbolMuster));
            s.schreiben(QStringLiteral("Symbols"), schluessel("Color", g, i), QString::number(rgb(c.symbolFarbe)));
            s.schreiben(QStringLiteral("Symbols"), schluessel("Size", g, i), QString::number(c.symbolGroesse));
            s.schreiben(QStringLiteral("Lines"), schluessel("Pattern", g, i), QString::number(c.linienMuster));
            s.schreiben(QStringLiteral("Lines"), schluessel("Color", g, i), QString::number(rgb(c.linienFarbe)));
            s.schreiben(QStringLiteral("Lines"), schluessel("Width", g, i), QString::number(c.linienBreite));
        }
    s.schreiben(QStringLiteral("Grid"), QStringLiteral("Color_X"), QString::number(rgb(m_chart.gitterX.farbe)));
    s.schreiben(QStringLiteral("Grid"), QStringLiteral("Color_Y"), QString::number(rgb(m_chart.gitterY.farbe)));
    s.schreiben(QStringLiteral("Grid"), QStringLiteral("Pattern_X"), QString::number(m_chart.gitterX.muster));
    s.schreiben(QStringLiteral("Grid"), QStringLiteral("Pattern_Y"), QString::number(m_chart.gitterY.muster));
    s.schreiben(QStringLiteral("Grid"), QStringLiteral("Width_X"), QString::number(m_chart.gitterX.breite));
    s.schreiben(QStringLiteral("Grid"), QStringLiteral("Width_Y"), QString::number(m_chart.gitterY.breite));
    s.schreiben(QStringLiteral("Grid"), QStringLiteral("T_Grid_Unit"), QString::number(gem.tGridUnit));
    s.schreiben(QStringLiteral("Grid"), QStringLiteral("T_Grid_Count"), text(gem.tGridCount));
    s.schreiben(QStringLiteral("Grid"), QStringLiteral("Y1_Grid_Count"), text(gem.y1GridCount));
    s.schreiben(QStringLiteral("Grid"), QStringLiteral("Y2_Grid_Count"), text(gem.y2GridCount));
    s.schreiben(QStringLiteral("Zoom"), QStringLiteral("T_Range_Unit"), QString::number(m_tRangeUnit));
    s.schreiben(QStringLiteral("Zoom"), QStringLiteral("T_Range_Count"), text(m_tRangeCount));
    // Flushes the store so the values are on disk before it is read again.
    s.sync();
}

bool Diagram::DialogSettings()
{
    PlotvaneGemeinsam &gem = PlotvaneGemeinsam::instanz();
    // Loops so the dialog reopens after a refused input. Cancel returns true with nothing applied.
    Buendel buendel(*this);
    const bool zwei = NumGroups() == 2;
    for (;;) {
        EinstellungsAustausch a;
        a.anzahl[0] = static_cast<int>(m_chart.gruppen[0].size());
        a.anzahl[1] = static_cast<int>(m_chart.gruppen[1].size());
        a.titel[0] = m_chart.y[0].titel;
        a.titel[1] = m_chart.y[1].titel;
        a.yMin[0] = m_chart.y[0].min;
        a.yMax[0] = m_chart.y[0].max;
        a.yMin[1] = m_chart.y[1].min;
        a.yMax[1] = m_chart.y[1].max;
        a.dezimalen[0] = gruppenDezimalen(1);
        a.dezimalen[1] = gruppenDezimalen(2);
        a.tMin = m_chart.x.min;
        a.tMax = m_chart.x.max;
        a.tVollMin = m_histT[0].first;
        a.tVollMax = m_histT[0].second;
        a.fixedPeriod = m_fixedPeriod;
        a.tRangeCount = m_tRangeCount;
        a.tRangeUnit = m_tRangeUnit;
        // No time view has been set yet (gesetzt is false at ±1e308 or beyond): today's day and
        // the one following it are offered, with 0..1 on the left axis.
        if (!diagramm::gesetzt(a.tMin)) {
            // nothing shown yet: offer today
            a.tMin = a.tVollMin = std::floor(pvdatum::ausDatum(QDate::currentDate()));
            a.tMax = a.tVollMax = a.tMin + 1;
            a.yMin[0] = 0;
            a.yMax[0] = 1;
        }
        // The shared state receives this diagram's period settings before the dialog opens.
        gem.fixedPeriod = m_fixedPeriod;
        gem.tRangeUnit = m_tRangeUnit;
        gem.tRangeCount = m_tRangeCount;
        frm_DiagrammSettings dlg(a, rueck(), this);
        if (rueck().dialog(dlg) != QDialog::Accepted || !dlg.DialogOk)
            return true;

        // Views left as the dialog showed them (times to the second, values
        // to their series' decimals) are the current views, not changed ones: OK after a
        // style change must not add a zoom level.
        const auto wieGezeigt = [](double &eingabe, double jetzt, double gezeigt, double toleranz) {
            // An entry within tol of the rounded value shown is replaced by the exact current
            // limit. Example: a maximum of 12.3456789 with 2 decimals shows as 12.35; leaving
            // 12.35 keeps 12.3456789.
            if (diagramm::gesetzt(jetzt) && std::fabs(eingabe - gezeigt) <= toleranz)
                eingabe = jetzt;
        };
        // the time boxes show whole seconds, cut off
        const auto zeitWieGezeigt = [](double &eingabe, double jetzt) {
            // The difference is in seconds (days × 86400). An entry up to just under 1 s below the
            // current time, or 1 ms above it, counts as unchanged. Example: a minimum at
            // 10:00:00.7 shows as 10:00:00, d = 0.7, so it is kept.
            const double d = (jetzt - eingabe) * 86400;
            if (diagramm::gesetzt(jetzt) && d > -0.001 && d < 1) {
                eingabe = jetzt;
                return true;
            }
            return false;
        };
        const bool tMinGleich = zeitWieGezeigt(a.tMin, m_chart.x.min);
        const bool tMaxGleich = zeitWieGezeigt(a.tMax, m_chart.x.max);
        for (int g = 0; g < (zwei ? 2 : 1); ++g) {
            const Chart::Achse &ax = m_chart.y[g];
            // The tolerance is relative: 1e-9 times the larger of 1 and |max| + |min|.
            const double tol = 1e-9 * std::max(1.0, std::fabs(ax.max) + std::fabs(ax.min));
            wieGezeigt(a.yMin[g], ax.min, runde(ax.min, a.dezimalen[g]), tol);
            wieGezeigt(a.yMax[g], ax.max, runde(ax.max, a.dezimalen[g]), tol);
        }
        // Changed times are clamped into the data's time range. std::max keeps the upper bound of
        // clamp from falling below the lower one.
        const Chart::Bereich dx = m_chart.datenX();
        if (!dx.leer()) {
            if (!tMinGleich)
                a.tMin = std::clamp(a.tMin, dx.min, std::max(dx.min, dx.max));
            if (!tMaxGleich)
                a.tMax = std::clamp(a.tMax, dx.min, std::max(dx.min, dx.max));
            // a range beside the data would leave nothing to show
            if (!(a.tMin < a.tMax) && dx.min < dx.max) {
                a.tMin = dx.min;
                a.tMax = dx.max;
            }
        }
        for (int g = 1; g <= (zwei ? 2 : 1); ++g) {
            if (a.yMin[g - 1] == a.yMax[g - 1])
                continue;
            const Chart::Bereich d = m_chart.datenY(g);
            if (d.leer())
                continue;
            // Margins are how far the entered limits reach beyond the data, with the data rounded
            // to 8 decimals; DatenYmin and DatenYmax add them back. Example: data 0..10 and an
            // entry of -2..10 give marginLo 2 and marginHi 0.
            m_marginLo[g - 1] = a.yMin[g - 1] < runde(d.min, 8) ? d.min - a.yMin[g - 1] : 0;
            m_marginHi[g - 1] = a.yMax[g - 1] > runde(d.max, 8) ? a.yMax[g - 1] - d.max : 0;
        }
        // Equal limits on any axis in use: a message is shown and the dialog reopens with the
        // current state.
        if (a.yMin[0] == a.yMax[0] || (zwei && a.yMin[1] == a.yMax[1])) {
            rueck().meldung(this, pvtext::text(503), pvmb::Exclamation, pvtext::text(202));
            continue;
        }
        wendeStileAn();
        // Any changed limit adds a zoom level that holds the new ranges. With one group, the right
        // axis repeats its previous level.
        const bool anders = a.yMin[0] != m_chart.y[0].min || a.yMax[0] != m_chart.y[0].max ||
                            (zwei && (a.yMin[1] != m_chart.y[1].min || a.yMax[1] != m_chart.y[1].max)) ||
                            a.tMin != m_chart.x.min || a.tMax != m_chart.x.max;
        if (anders) {
            // At MaxZoom (20) no level is added, and pSetZoom below re-applies the current level.
            if (m_level < MaxZoom) {
                ++m_level;
                const auto l = static_cast<std::size_t>(m_level);
                m_histT[l] = {a.tMin, a.tMax};
                m_histY[0][l] = {a.yMin[0], a.yMax[0]};
                m_histY[1][l] = zwei ? Paar{a.yMin[1], a.yMax[1]} : m_histY[1][l - 1];
            } else {
                zeigeMaxZooms();
            }
        }
        m_fixedPeriod = a.fixedPeriod;
        m_tRangeCount = a.tRangeCount;
        m_tRangeUnit = a.tRangeUnit;
        gem.fixedPeriod = a.fixedPeriod;
        gem.tRangeCount = a.tRangeCount;
        gem.tRangeUnit = a.tRangeUnit;
        // The right axis is set first when it is in use, then the left one.
        if (zwei)
            pSetZoom(2, static_cast<short>(m_level));
        pSetZoom(1, static_cast<short>(m_level));
        wendeSymboleAn(m_symbole);
        pY2Spacing();
        pTimeAxisLabels();
        m_chart.layout(m_flaeche->size());
        m_scrY1->setFocus();
        // Focus passes through the Y1 scroll bar and ends on the time scroll bar.
        m_scrT->setFocus();
        return true;
    }
}

} // namespace plotvane
