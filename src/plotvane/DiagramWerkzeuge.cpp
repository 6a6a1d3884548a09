// Toolbar, cursor read-out, data labels, legend, symbols, renaming and
// drawing onto a printer or any other device.
#include "plotvane/Diagram.h"

#include "plotvane/ChartFlaeche.h"
#include "plotvane/DiagramIntern.h"
#include "plotvane/PlotvaneGemeinsam.h"
#include "plotvane/PlotvaneTexte.h"
#include "plotvane/Rueckfragen.h"
#include "plotvane/Symbolbilder.h"
#include "plotvane/frm_LabelsLoeschen.h"

#include <QAction>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace plotvane {

namespace {
// Shortens a text with a path in it: the folders before its last component
// give way to "..." one more at each step while the text is longer than the
// limit (at most 21 backslashes are considered).
QString pfadKuerzen(const QString &text, int grenze)
{
    // A text that already fits is returned as it is, and so is any text with fewer than two
    // backslashes, because the loop below then never runs.
    if (text.size() <= grenze)
        return text;
    // Index 0 holds the last backslash. The scan stops at position 1, so a backslash at position 0
    // is never collected.
    QVector<int> striche;   // from the last backwards
    for (int i = text.size() - 1; i >= 1 && striche.size() < 21; --i)
        if (text.at(i) == QLatin1Char('\\'))
            striche << i;
    QString ergebnis = text;
    // Each step keeps the text up to the k-th backslash from the end, adds "...", and appends the
    // tail from the last backslash. With "C:\a\b\c\file.txt" and limit 10, the steps give
    // "C:\a\b\...\file.txt", then "C:\a\...\file.txt", then "C:\...\file.txt". The result can
    // still be longer than the limit once the backslashes run out.
    for (int k = 1; k < striche.size() && ergebnis.size() > grenze; ++k)
        ergebnis = text.left(striche[k] + 1) + QStringLiteral("...") + text.mid(striche[0]);
    return ergebnis;
}
} // namespace

// These three read the checked state of the toolbar action, not the member flags, so they only
// stay right while the toggles keep the action in step.
bool Diagram::IsShowingLegend() const { return werkzeug(QStringLiteral("Legend"))->isChecked(); }
bool Diagram::IsShowingCursor() const { return werkzeug(QStringLiteral("Cursor"))->isChecked(); }
bool Diagram::IsShowingSymbols() const { return werkzeug(QStringLiteral("Symbols"))->isChecked(); }

// Any button other than LabelAdd ends label mode first, so a pending label click cannot survive
// another tool.
void Diagram::werkzeugKlick(const QString &key)
{
    if (key != QLatin1String("LabelAdd")) {
        m_labelMode = false;
        werkzeug(QStringLiteral("LabelAdd"))->setChecked(false);
    }
    if (key == QLatin1String("ZoomAll")) {
        ZoomAll();
    } else if (key == QLatin1String("ZoomBack")) {
        ZoomZurueck();
    } else if (key == QLatin1String("Settings")) {
        DialogSettings();
    } else if (key == QLatin1String("Name")) {
        Rename();
    } else if (key == QLatin1String("Remove")) {
        Delete();
    } else if (key == QLatin1String("Add")) {
        emit AddSeriesButton();
    } else if (key == QLatin1String("Cursor")) {
        ToggleCursor();
        // The Cursor, Legend and Symbols switches are saved right after toggling; the other
        // buttons change nothing that pSaveSettings needs to keep.
        pSaveSettings();
    } else if (key == QLatin1String("Legend")) {
        ToggleLegende();
        pSaveSettings();
    } else if (key == QLatin1String("Symbols")) {
        ToggleSymbole();
        pSaveSettings();
    } else if (key == QLatin1String("ZoomY1") || key == QLatin1String("ZoomY2")) {
        // Both buttons land here, but only the checked state of ZoomY2 counts. m_zoomOnY2 later
        // decides which value axis a mouse band zooms.
        m_zoomOnY2 = werkzeug(QStringLiteral("ZoomY2"))->isChecked();
    } else if (key == QLatin1String("LabelAdd")) {
        m_labelMode = werkzeug(QStringLiteral("LabelAdd"))->isChecked();
    } else if (key == QLatin1String("LabelRemove")) {
        if (HasLabels())
            LabelRemove();
    }
    // The mouse cursor is set again after every click, because label mode may just have changed.
    m_flaeche->setCursor(m_labelMode ? symbolbild::labelZeiger() : symbolbild::zoomZeiger());
}

void Diagram::ToggleCursor()
{
    m_cursor = !m_cursor;
    werkzeug(QStringLiteral("Cursor"))->setChecked(m_cursor);
    // NaN is also what cursorAnzeige stores when no point is near, so switching off leaves no
    // marker behind.
    if (!m_cursor)
        m_chart.markerT = m_chart.markerY = std::numeric_limits<double>::quiet_NaN();
    // The layout is rebuilt before the redraw because the read-out changes the space the chart
    // gets.
    pLayout();
    neuZeichnen();
    emit CursorChanged();
}

void Diagram::ToggleLegende()
{
    Sanduhr sanduhr;
    // The legend takes space in the layout, hence pLayout before the redraw.
    const bool an = !m_chart.legendeSichtbar;
    m_chart.legendeSichtbar = an;
    werkzeug(QStringLiteral("Legend"))->setChecked(an);
    pLayout();
    neuZeichnen();
    emit LegendChanged();
}

void Diagram::wendeSymboleAn(bool an)
{
    PlotvaneGemeinsam &gem = PlotvaneGemeinsam::instanz();
    m_symbole = an;
    werkzeug(QStringLiteral("Symbols"))->setChecked(an);
    // Switching on copies each existing series' pattern from the shared PlotvaneGemeinsam styles,
    // for at most MaxSerien series per group.
    if (an) {
        for (int g = 0; g < 2; ++g)
            for (std::size_t k = 0; k < m_chart.gruppen[g].size() && k < Chart::MaxSerien; ++k)
                m_chart.stile[g][k].symbolForm = gem.stile[g][k].symbolMuster;
    } else {
        for (int g = 0; g < 2; ++g)
            for (int i = 0; i < Chart::MaxSerien; ++i) {
                // Switching off runs over all MaxSerien slots. Any form above 1 is remembered in
                // the shared symbolLetzte before every slot is set to form 1.
                if (m_chart.stile[g][i].symbolForm > 1)
                    gem.stile[g][i].symbolLetzte = m_chart.stile[g][i].symbolForm;
                m_chart.stile[g][i].symbolForm = 1;
            }
    }
}

void Diagram::ToggleSymbole()
{
    Buendel buendel(*this);
    Sanduhr sanduhr;
    wendeSymboleAn(!m_symbole);
    emit SymbolsChanged();
}

void Diagram::SetSymbole(short State)
{
    Buendel buendel(*this);
    Sanduhr sanduhr;
    // Any non-zero State turns symbols on.
    wendeSymboleAn(State != 0);
    emit SymbolsChanged();
}

void Diagram::legendenTexte()
{
    const QFontMetrics fm(m_chart.schrift);
    const int platz = m_flaeche->width() - 100;   // 1500 twips
    for (int g = 0; g < 2; ++g) {
        m_chart.legendenTexte[g].clear();
        for (const SerienInfo &i : m_info[g]) {
            QString t = i.seriesName;
            // Only names wider than the surface width less 100 pixels are cut down, and then to a
            // character limit of 10, which pfadKuerzen reaches only if enough folders can be
            // dropped.
            if (fm.horizontalAdvance(t) > platz)
                t = pfadKuerzen(t, 10);
            m_chart.legendenTexte[g] << t;
        }
    }
}

Diagram::Wahl Diagram::naechsterPunkt(QPoint pos) const
{
    Wahl w;
    const Chart::Treffer a = m_chart.naechsterPunkt(1, pos);
    const Chart::Treffer b = m_chart.naechsterPunkt(2, pos);
    // A serie of 0 means the group had no hit. When both groups hit, the nearer point wins and a
    // tie goes to group 1. With no hit at all, Wahl keeps its default, which callers test as
    // gruppe 0.
    if (a.serie > 0 && (b.serie == 0 || a.abstand <= b.abstand))
        w = {1, a};
    else if (b.serie > 0)
        w = {2, b};
    return w;
}

void Diagram::cursorAnzeige(QPoint pos)
{
    const Wahl w = naechsterPunkt(pos);
    // No point nearby: the marker is cleared, and in label mode the plain arrow shows that a click
    // here would add nothing.
    if (w.gruppe == 0) {
        m_chart.markerT = m_chart.markerY = std::numeric_limits<double>::quiet_NaN();
        if (m_labelMode)
            m_flaeche->setCursor(Qt::ArrowCursor);
        neuZeichnen();
        return;
    }
    m_flaeche->setCursor(m_labelMode ? symbolbild::labelZeiger() : QCursor(Qt::ArrowCursor));
    const Chart::Serie &s = *m_chart.serie(w.gruppe, w.treffer.serie);
    // Treffer numbers points from 1; the data vectors count from 0.
    const std::size_t i = static_cast<std::size_t>(w.treffer.punkt - 1);
    const PlotvaneGemeinsam &gem = PlotvaneGemeinsam::instanz();
    const double t = gem.ortszeit(s.t[i]);
    // The status line gets the 1-based point number, the date and time converted to local time,
    // the formatted value and the series name padded with four spaces.
    zeigeStatus(QString::number(w.treffer.punkt), gem.formate.kurzesDatum(t), gem.formate.langeZeit(t),
                wertText(s.y[i], m_info[w.gruppe - 1][w.treffer.serie - 1].dezimalen, w.gruppe),
                m_info[w.gruppe - 1][w.treffer.serie - 1].seriesName + QStringLiteral("    "));
    m_chart.markerT = s.t[i];
    double y = s.y[i];
    // The marker's Y is drawn in left-axis units, so a right-axis value is mapped linearly. With
    // right 0..100 and left 0..10, the value 50 becomes 5. When the right axis has zero span, the
    // raw value is used.
    if (w.gruppe == 2) {
        const Chart::Achse &l = m_chart.y[0], &r = m_chart.y[1];
        if (r.max != r.min)
            y = (y - r.min) * (l.max - l.min) / (r.max - r.min) + l.min;
    }
    m_chart.markerY = y;
    neuZeichnen();
}

void Diagram::aktualisiereLabelKnopf()
{
    werkzeug(QStringLiteral("LabelRemove"))->setEnabled(HasLabels());
}

void Diagram::labelPerMaus(QPoint pos)
{
    const Wahl w = naechsterPunkt(pos);
    // A click that hits no point keeps label mode on, so the user can try again.
    if (w.gruppe == 0)
        return;
    // Every click that hits a point ends label mode, whether a label was added, edited or
    // cancelled.
    const auto ende = [&] {
        m_labelMode = false;
        werkzeug(QStringLiteral("LabelAdd"))->setChecked(false);
        m_flaeche->setCursor(symbolbild::zoomZeiger());
        aktualisiereLabelKnopf();
        neuZeichnen();
    };
    // A label already on the clicked point is offered for editing instead of adding a second one.
    // Only the first match is handled.
    for (Chart::DatenLabel &l : m_chart.labels) {
        if (l.gruppe != w.gruppe || l.serie != w.treffer.serie || l.punkt != w.treffer.punkt)
            continue;
        const QString frage = pvtext::text(510) + QLatin1Char('\r') + QLatin1Char('\'') + l.text + QLatin1Char('\'') +
                              QLatin1Char('\r') + pvtext::text(511);
        if (rueck().meldung(this, frage, pvmb::YesNo | pvmb::Question, pvtext::text(203)) == pvmb::Yes) {
            const QString neu = rueck().eingabe(this, pvtext::text(509), pvtext::text(204), l.text);
            // An empty answer or an unchanged text leaves the label alone and emits nothing.
            if (!neu.isEmpty() && neu != l.text) {
                l.text = neu;
                emit LabelsChanged();
            }
        }
        ende();
        return;
    }
    const Chart::Serie &s = *m_chart.serie(w.gruppe, w.treffer.serie);
    const std::size_t i = static_cast<std::size_t>(w.treffer.punkt - 1);
    const PlotvaneGemeinsam &gem = PlotvaneGemeinsam::instanz();
    const double t = gem.ortszeit(s.t[i]);
    // The proposed text is date, time, the value through runde with 4 and up to 12 significant
    // digits in the chart locale, and then the group's unit.
    const QString vorgabe = gem.formate.kurzesDatum(t) + QLatin1Char(' ') + gem.formate.langeZeit(t) +
                            QStringLiteral(", ") + m_chart.locale.toString(diagramm::runde(s.y[i], 4), 'g', 12) +
                            m_unit[w.gruppe - 1];
    const QString text = rueck().eingabe(this, pvtext::text(508), pvtext::text(203), vorgabe);
    if (!text.isEmpty()) {
        m_chart.labels.push_back({w.gruppe, w.treffer.serie, w.treffer.punkt, text});
        emit LabelsChanged();
    }
    ende();
}

// This only arms label mode; the next left click on the surface goes to labelPerMaus.
void Diagram::LabelAddManually()
{
    m_labelMode = true;
    werkzeug(QStringLiteral("LabelAdd"))->setChecked(true);
    m_flaeche->setCursor(symbolbild::labelZeiger());
}

bool Diagram::LabelAdd(short group, short series, int Point, const QString &Text)
{
    // An empty text counts as success and adds nothing.
    if (Text.isEmpty())
        return true;
    const Chart::Serie *s = m_chart.serie(group, series);
    // Point is 1-based and must lie within the series' point count. A missing group or series
    // fails the same way.
    if (!s || Point < 1 || static_cast<std::size_t>(Point) > s->anzahl()) {
        fehlerBox(QStringLiteral("Error 9\rSubscript out of range"), pvmb::OkOnly, QStringLiteral("Plotvane"));
        return false;
    }
    // Unlike the mouse path, this adds the label without emitting LabelsChanged.
    m_chart.labels.push_back({group, series, Point, Text});
    aktualisiereLabelKnopf();
    neuZeichnen();
    return true;
}

short Diagram::LabelCount() const
{
    // The count is capped at the largest short so it cannot wrap negative.
    return static_cast<short>(std::min<qsizetype>(m_chart.labels.size(), 32767));
}

QString Diagram::LabelText(short index) const
{
    // Label indexes are 1-based. Out of range gives an empty text here, and 0 in the accessors
    // below.
    return index >= 1 && index <= m_chart.labels.size() ? m_chart.labels[index - 1].text : QString();
}

short Diagram::LabelGroup(short index) const
{
    return index >= 1 && index <= m_chart.labels.size() ? static_cast<short>(m_chart.labels[index - 1].gruppe) : 0;
}

short Diagram::LabelSeries(short index) const
{
    return index >= 1 && index <= m_chart.labels.size() ? static_cast<short>(m_chart.labels[index - 1].serie) : 0;
}

int Diagram::LabelPoint(short index) const
{
    return index >= 1 && index <= m_chart.labels.size() ? m_chart.labels[index - 1].punkt : 0;
}

void Diagram::LabelRemove()
{
    if (HasLabels()) {
        frm_LabelsLoeschen dlg(this);
        QStringList texte;
        for (const auto &l : m_chart.labels)
            texte << l.text;
        dlg.setzeLabels(texte);
        if (rueck().dialog(dlg) == QDialog::Accepted && dlg.DialogOk) {
            QList<int> wahl = dlg.auswahl();
            // The chosen 1-based numbers are removed from highest to lowest, so each removal
            // leaves the lower positions valid. A choice of {1,3} removes 3 first, then 1.
            std::sort(wahl.begin(), wahl.end(), std::greater<int>());
            for (int n : wahl)
                if (n >= 1 && n <= m_chart.labels.size())
                    m_chart.labels.removeAt(n - 1);
        }
    }
    // The button update, redraw and LabelsChanged happen even when nothing was removed or the
    // dialog was cancelled.
    aktualisiereLabelKnopf();
    neuZeichnen();
    emit LabelsChanged();
}

void Diagram::Rename()
{
    const QString neu = rueck().eingabe(this, pvtext::text(200), hostTitel(), Titel());
    // An empty answer, as from a cancelled input, keeps the old title.
    if (!neu.isEmpty())
        setTitel(neu);
}

bool Diagram::PrintToDestination(QPaintDevice *destination, double X0, double Y0, double x1, double y1)
{
    if (!destination) {
        fehlerBox(QStringLiteral("Chart.DrawToDC fehlgeschlagen!"), pvmb::OkOnly, QStringLiteral("Plotvane"));
        return false;
    }
    // The painter opened here ends when it goes out of scope after the drawing call below.
    QPainter p;
    if (!p.begin(destination)) {
        fehlerBox(QStringLiteral("Chart.DrawToDC fehlgeschlagen!"), pvmb::OkOnly, QStringLiteral("Plotvane"));
        return false;
    }
    return PrintToDestination(&p, X0, Y0, x1, y1);
}

bool Diagram::PrintToDestination(QPainter *destination, double X0, double Y0, double x1, double y1)
{
    // X0, Y0, x1 and y1 are millimetres. 56.7 twips make one millimetre, and the on-screen layout
    // assumes 15 twips per pixel.
    constexpr double TwipsProMm = 56.7, TwipsProPixel = 15.0;
    // The negated comparisons also reject NaN sizes. The height must exceed 1 because 1 mm is
    // taken off it below.
    if (!destination || !destination->isActive() || !destination->device() || !(x1 > 0) || !(y1 > 1) ||
        x1 > 10000 || y1 > 10000) {
        fehlerBox(QStringLiteral("Chart.DrawToDC fehlgeschlagen!"), pvmb::OkOnly, QStringLiteral("Plotvane"));
        return false;
    }
    // The control is resized to the print size at screen scale before layout. A 100 × 60 mm target
    // gives 378 × 223 pixels (59 mm of height).
    resize(static_cast<int>(std::lround(x1 * TwipsProMm / TwipsProPixel)),
           static_cast<int>(std::lround((y1 - 1) * TwipsProMm / TwipsProPixel)));
    pLayout();
    pTimeAxisLabels();
    pY2Spacing();
    m_chart.layout(m_flaeche->size());
    // The cursor marker and the frame are left out of the print. The frame flag is restored after
    // drawing.
    m_chart.markerT = m_chart.markerY = std::numeric_limits<double>::quiet_NaN();
    const bool rahmen = m_chart.rahmen;
    m_chart.rahmen = false;
    setIsBatched(false);
    const QPaintDevice *dev = destination->device();
    // Twips per device pixel come from the device's logical DPI, at least 1 to avoid division by
    // zero. At 600 dpi this is 2.4, so X0 = 10 mm starts at pixel 236.
    const double tppX = 1440.0 / std::max(1, dev->logicalDpiX());
    const double tppY = 1440.0 / std::max(1, dev->logicalDpiY());
    // The target starts 1 mm below Y0 and is 1 mm shorter, matching the height used for the
    // resize.
    const QRect ziel(static_cast<int>(X0 * TwipsProMm / tppX), static_cast<int>((Y0 + 1) * TwipsProMm / tppY),
                     static_cast<int>(x1 * TwipsProMm / tppX), static_cast<int>((y1 - 1) * TwipsProMm / tppY));
    const QSize quelle = m_chart.groesse();
    destination->save();
    destination->translate(ziel.topLeft());
    // The chart is drawn at its own pixel size and scaled into the target rectangle. The clip is
    // set in chart coordinates, and save/restore hands the caller's painter back unchanged.
    destination->scale(static_cast<double>(ziel.width()) / std::max(1, quelle.width()),
                       static_cast<double>(ziel.height()) / std::max(1, quelle.height()));
    destination->setClipRect(QRect(QPoint(0, 0), quelle));
    m_chart.zeichne(*destination);
    destination->restore();
    m_chart.rahmen = rahmen;
    return true;
}

} // namespace plotvane
