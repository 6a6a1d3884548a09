/*
 * Provides a chart widget made up of a toolbar, a chart area, three scroll bars and a five-panel
 * status line. The constructor resets state held in PlotvaneGemeinsam::instanz(), builds the child
 * widgets and loads settings. The destructor saves settings only if that load succeeded. pLayout
 * places the children whenever size, toolbar visibility or group count matters. Redraws go through
 * neuZeichnen, which always discards the chart area's cached image but repaints only while
 * batching is off. Messages go through a Rueckfragen object: this diagram's own, else the process
 * default captured at construction, else Rueckfragen::standard().
 */
#include "plotvane/Diagram.h"

#include "plotvane/ChartFlaeche.h"
#include "plotvane/DiagramIntern.h"
#include "plotvane/PlotvaneGemeinsam.h"
#include "plotvane/PlotvaneTexte.h"
#include "plotvane/Rueckfragen.h"
#include "plotvane/Symbolbilder.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolBar>

namespace plotvane {

namespace {
// Sizes below are given in twips; 15 twips make one pixel.
constexpr double TwipsProPixel = 15.0;
Rueckfragen *&standardRueckfragen()
{
    static Rueckfragen *r = nullptr;
    return r;
}
// Rounds to the nearest pixel, e.g. 255 twips → 17 px and 3500 twips → 233 px.
int twips(double t) { return static_cast<int>(std::lround(t / TwipsProPixel)); }
} // namespace

Diagram::Diagram(QWidget *parent) : QWidget(parent)
{
    Sanduhr sanduhr;
    // The default is copied at construction, so a later setStandardRueckfragen does not reach
    // diagrams that already exist.
    m_rueck = standardRueckfragen();
    PlotvaneGemeinsam &g = PlotvaneGemeinsam::instanz();
    g.zone = Zeitzone::ausSystem(QDate::currentDate().year());
    g.timeZoneDeactivated = false;
    g.gridTauto = g.gridY1auto = g.gridY2auto = true;
    g.tGridCount = g.y1GridCount = g.y2GridCount = 1;
    g.tGridUnit = 0;
    m_tRangeCount = 1;
    m_tRangeUnit = 0;
    m_ladefehler = false;
    // Each zoom history starts filled with {1e308, 1e308}, the same pair zoomStufe returns for a
    // level out of range.
    for (auto &h : {&m_histT, &m_histY[0], &m_histY[1]})
        h->fill({1e308, 1e308});

    // pixel-sized, so that text keeps its size relative to the chart on
    // devices of any resolution (printers, PDF)
    QFont schrift = font();
    // At least 8 pixels, even when the widget font reports a smaller size.
    schrift.setPixelSize(std::max(8, QFontInfo(schrift).pixelSize()));
    m_chart.schrift = schrift;
    m_chart.locale = g.formate.locale();
    baueOberflaeche();
    QString fehler;
    if (!pLoadSettings(fehler)) {
        // Keeps the destructor from writing settings back after a failed load.
        m_ladefehler = true;
        rueck().meldung(this, QStringLiteral("Error ") + fehler, pvmb::Exclamation, QStringLiteral("Diagram Initialize"));
    }
    m_level = 0;
    m_bandAktiv = false;
    m_showToolbar = true;
    m_scrT->hide();
    m_scrY1->hide();
    m_scrY2->hide();
    // Stays disabled until pLayout finds two groups.
    werkzeug(QStringLiteral("ZoomY2"))->setEnabled(false);
    m_flaeche->setCursor(symbolbild::zoomZeiger());
    // The resize event this causes runs pLayout, which sets the real geometry of the children.
    resize(640, 420);
}

Diagram::~Diagram()
{
    if (!m_ladefehler)
        pSaveSettings();
}

Rueckfragen &Diagram::rueck() const
{
    return m_rueck ? *m_rueck : Rueckfragen::standard();
}

void Diagram::setRueckfragen(Rueckfragen *r)
{
    m_rueck = r;
}

void Diagram::setStandardRueckfragen(Rueckfragen *r)
{
    standardRueckfragen() = r;
}

QWidget *Diagram::hostFenster() const
{
    return const_cast<Diagram *>(this)->window();
}

QString Diagram::hostTitel() const
{
    const QString t = hostFenster()->windowTitle();
    return t.isEmpty() ? QStringLiteral("Plotvane") : t;
}

void Diagram::fehlerBox(const QString &text, int stil, const QString &titel)
{
    rueck().meldung(this, text, stil, titel);
}

void Diagram::baueOberflaeche()
{
    m_toolbar = new QToolBar(this);
    m_toolbar->setIconSize(QSize(22, 22));
    m_toolbar->setMovable(false);
    // Each action's object name is its key, which lets werkzeug() find it and tells werkzeugKlick
    // which button was pressed.
    const auto knopf = [&](const char *key, bool umschalter) {
        QAction *a = m_toolbar->addAction(symbolbild::werkzeug(QLatin1String(key)), QString());
        a->setObjectName(QLatin1String(key));
        a->setCheckable(umschalter);
        const QString k = QLatin1String(key);
        connect(a, &QAction::triggered, this, [this, k] { werkzeugKlick(k); });
        return a;
    };
    knopf("Settings", false);
    m_toolbar->addSeparator();
    knopf("ZoomAll", false);
    QAction *y1 = knopf("ZoomY1", true);
    QAction *y2 = knopf("ZoomY2", true);
    // The group makes the two Y zoom buttons exclusive; Y1 starts checked.
    auto *gruppe = new QActionGroup(this);
    gruppe->addAction(y1);
    gruppe->addAction(y2);
    y1->setChecked(true);
    knopf("ZoomBack", false);
    m_toolbar->addSeparator();
    knopf("Name", false);
    knopf("Cursor", true);
    knopf("Legend", true);
    knopf("Symbols", true);
    m_toolbar->addSeparator();
    knopf("Add", false);
    knopf("Remove", false);
    m_toolbar->addSeparator();
    knopf("LabelAdd", true);
    knopf("LabelRemove", false)->setEnabled(false);

    m_flaeche = new ChartFlaeche(this);
    m_scrT = new QScrollBar(Qt::Horizontal, this);
    m_scrY1 = new QScrollBar(Qt::Vertical, this);
    m_scrY2 = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar *s : {m_scrT, m_scrY1, m_scrY2})
        s->setFocusPolicy(Qt::StrongFocus);
    connect(m_scrT, &QScrollBar::valueChanged, this, &Diagram::scrollTGeaendert);
    connect(m_scrY1, &QScrollBar::valueChanged, this, [this](int v) { scrollYGeaendert(1, v); });
    connect(m_scrY2, &QScrollBar::valueChanged, this, [this](int v) { scrollYGeaendert(2, v); });

    m_status = new QWidget(this);
    auto *zeile = new QHBoxLayout(m_status);
    zeile->setContentsMargins(1, 0, 1, 0);
    zeile->setSpacing(2);
    // Stretch factors give the last panel the most width.
    const int dehnung[5] = {1, 2, 2, 2, 5};
    for (int i = 0; i < 5; ++i) {
        m_panel[i] = new QLabel(m_status);
        m_panel[i]->setFrameShape(QFrame::StyledPanel);
        m_panel[i]->setFrameShadow(QFrame::Sunken);
        m_panel[i]->setContentsMargins(3, 0, 3, 0);
        zeile->addWidget(m_panel[i], dehnung[i]);
    }
    setzeTooltips();
}

void Diagram::setzeTooltips()
{
    static const std::pair<const char *, int> tips[] = {
        {"Settings", 1}, {"ZoomAll", 2}, {"ZoomY1", 3}, {"ZoomY2", 4}, {"ZoomBack", 5}, {"Name", 6}, {"Cursor", 7},
        {"Legend", 8}, {"Symbols", 9}, {"Add", 10}, {"Remove", 11}, {"LabelAdd", 15}, {"LabelRemove", 16}};
    // Sets both the tooltip and the text from the current text base, so SetLanguage can call this
    // again after switching languages.
    for (const auto &[key, n] : tips)
        if (QAction *a = werkzeug(QLatin1String(key))) {
            a->setToolTip(pvtext::text(n));
            a->setText(pvtext::text(n));
        }
    const int panelTexte[5] = {100, 102, 101, 103, 104};
    for (int i = 0; i < 5; ++i)
        m_panel[i]->setToolTip(pvtext::text(panelTexte[i]));
}

QAction *Diagram::werkzeug(const QString &key) const
{
    if (!m_toolbar)
        return nullptr;
    // Linear search by object name; returns null before the toolbar exists or for an unknown key.
    for (QAction *a : m_toolbar->actions())
        if (a->objectName() == key)
            return a;
    return nullptr;
}

QWidget *Diagram::chartWidget() const
{
    return m_flaeche;
}

QString Diagram::statusText(int panel) const
{
    // Panels are numbered from 1; any other number gives an empty string.
    return panel >= 1 && panel <= 5 ? m_panel[panel - 1]->text() : QString();
}

void Diagram::zeigeStatus(const QString &p1, const QString &p2, const QString &p3, const QString &p4, const QString &p5)
{
    m_panel[0]->setText(p1);
    m_panel[1]->setText(p2);
    m_panel[2]->setText(p3);
    m_panel[3]->setText(p4);
    m_panel[4]->setText(p5);
}

void Diagram::setIsBatched(bool an)
{
    m_gebuendelt = an;
    // Leaving batch mode redraws once to show the changes made while batched.
    if (!an)
        neuZeichnen();
}

void Diagram::neuZeichnen()
{
    if (!m_flaeche)
        return;
    m_flaeche->bildVerwerfen();
    if (!m_gebuendelt)
        m_flaeche->update();
}

void Diagram::setShowToolbar(bool an)
{
    if (an == m_showToolbar)
        return;
    m_showToolbar = an;
    pLayout();
}

void Diagram::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    pLayout();
}

void Diagram::pLayout()
{
    Buendel b(*this);
    // The status line shows only while m_cursor is set, and it is then 17 px high.
    const int statusH = m_cursor ? twips(255) : 0;
    m_status->setVisible(m_cursor);
    m_toolbar->setVisible(m_showToolbar);
    const int toolbarH = m_showToolbar ? m_toolbar->sizeHint().height() : 0;
    const int w = width(), h = height();
    const bool zwei = NumGroups() == 2;
    const int sw = m_scrY1->sizeHint().width();
    const int sh = m_scrT->sizeHint().height();
    QRect chart = m_flaeche->geometry();
    // Width and height are recomputed only above 233 px; a smaller window keeps the chart area's
    // previous extent on that side.
    if (w > twips(3500)) {
        chart.setLeft(sw);
        chart.setWidth(w - sw - (zwei ? sw : 0));
        m_scrY2->setVisible(zwei);
        if (QAction *a = werkzeug(QStringLiteral("ZoomY2")))
            a->setEnabled(zwei);
    }
    chart.moveTop(toolbarH);
    if (h > twips(3500))
        chart.setHeight(h - toolbarH - statusH - sh);
    m_flaeche->setGeometry(chart);
    // The scroll bars frame the chart: Y1 on the left, Y2 directly right of it, T directly below.
    m_scrY1->setGeometry(0, chart.top(), sw, chart.height());
    m_scrY2->setGeometry(chart.right() + 1, chart.top(), sw, chart.height());
    m_scrT->setGeometry(chart.left(), chart.bottom() + 1, chart.width(), sh);
    m_toolbar->setGeometry(0, 0, w, toolbarH);
    m_status->setGeometry(0, h - statusH, w, statusH);
    legendenTexte();
    m_chart.layout(chart.size());
    // Time axis labels depend on the chart width, so a width change rebuilds them and lays the
    // chart out a second time with the new labels.
    if (chart.width() != m_letzteChartBreite) {
        m_letzteChartBreite = chart.width();
        pTimeAxisLabels();
        m_chart.layout(chart.size());
    }
    if (zwei)
        pY2Spacing();
    if (m_flaeche->isVisible())
        m_flaeche->setFocus();
}

// These grid and time-zone properties live in PlotvaneGemeinsam::instanz(), not in this object.
bool Diagram::Grid_Tauto() const { return PlotvaneGemeinsam::instanz().gridTauto; }
void Diagram::setGrid_Tauto(bool an) { PlotvaneGemeinsam::instanz().gridTauto = an; }
bool Diagram::Grid_Y1auto() const { return PlotvaneGemeinsam::instanz().gridY1auto; }
void Diagram::setGrid_Y1auto(bool an) { PlotvaneGemeinsam::instanz().gridY1auto = an; }
bool Diagram::Grid_Y2auto() const { return PlotvaneGemeinsam::instanz().gridY2auto; }
void Diagram::setGrid_Y2auto(bool an) { PlotvaneGemeinsam::instanz().gridY2auto = an; }
bool Diagram::TimeZoneDeactivated() const { return PlotvaneGemeinsam::instanz().timeZoneDeactivated; }
void Diagram::setTimeZoneDeactivated(bool aus) { PlotvaneGemeinsam::instanz().timeZoneDeactivated = aus; }

void Diagram::SetLanguage(short LanCode)
{
    pvtext::setzeBasis(LanCode);
    setzeTooltips();
}

QString Diagram::Titel() const
{
    return m_chart.kopf;
}

void Diagram::setTitel(const QString &titel)
{
    m_chart.kopf = titel;
    // Lays out again with the current chart area size before redrawing, since the title is part of
    // the layout.
    m_chart.layout(m_flaeche->size());
    neuZeichnen();
}

QString Diagram::VersionString() const
{
    QString s = QStringLiteral("Plotvane.ocx V%1.%2").arg(PLOTVANE_VERSION_MAJOR).arg(PLOTVANE_VERSION_MINOR);
    // The revision appears only when nonzero, e.g. 2, 1, 0 gives "V2.1" and 2, 1, 3 gives
    // "V2.1.3".
    if (PLOTVANE_VERSION_REVISION != 0)
        s += QStringLiteral(".%1").arg(PLOTVANE_VERSION_REVISION);
    return s;
}

short Diagram::CurrentZoomLevel(short) const
{
    // The argument is ignored; one level is reported for every axis.
    return static_cast<short>(m_level);
}

std::pair<double, double> Diagram::zoomStufe(int achse, int level) const
{
    if (level < 0 || level > MaxZoom)
        return {1e308, 1e308};
    if (achse == 0)
        return m_histT[static_cast<std::size_t>(level)];
    // Axis 0 is the time axis; any other number is clamped to 1 or 2.
    return m_histY[std::clamp(achse, 1, 2) - 1][static_cast<std::size_t>(level)];
}

QImage Diagram::bild() const
{
    // Paints the chart model at least 1×1 pixel on white, at the chart area's size, independent of
    // the widget on screen.
    QImage img(m_flaeche->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    m_chart.zeichne(p);
    return img;
}

void Diagram::kopieren()
{
    QClipboard *c = QGuiApplication::clipboard();
    if (!c) {
        // Without a clipboard, error 521 is shown and nothing is copied.
        fehlerBox(QStringLiteral("521 Clipboard not available"), pvmb::OkOnly, QStringLiteral("Plotvane"));
        return;
    }
    c->setImage(bild());
}

} // namespace plotvane
