// Plotvane's diagram against QCustomPlot on the same long series, and
// against the limit measured in the same run.
//
// Data: a noisy sine with runs of gaps, one point a second; 1 000 000 and
// 10 000 000 points. Target: a 1600x900 ARGB32 premultiplied image; neither
// side antialiases (ours never does for series, grid and axes).
//
// Figures, each the median of several runs, in processor time of the
// drawing thread (see rechenzeit):
//  draw      one render of the laid-out chart, full view and zoomed to 1 %
//            of the span. Ours: the chart of a Diagram drawn as its widget
//            paints it. QCustomPlot: one untimed replot() lays the plot out,
//            then toPainter() alone is timed: it draws every layer once into
//            the image, the same work replot() does into its own buffer.
//  fixed     the same chart without the series: axes, grid, labels, titles.
//  envelope  the exact minimum and maximum of every pixel column, computed
//            beforehand, drawn as one polyline with our pen: what any chart
//            must at least draw for the series. The limit is the cheaper of
//            the two empty charts plus the envelope.
//  add       SeriesAdd of 10M points, ZoomAll and the first paint, against
//            QCustomPlot's setData and its first replot.
//  memory    per point, each library alone in a fresh process: the peak
//            resident growth from before the caller's arrays exist until
//            the first paint, and what stays after the caller drops them.
//  band      a frame while a zoom band is dragged over the full view of
//            10M points (mouse move and repaint).
//  settings  three toolbar toggles written through to the settings file,
//            and a new diagram reading it.
// Ratios are the reference's time over ours: above 1 we are faster. The
// limit ratios are the limit's time over ours (1 = at the limit).
//
// Why the QCustomPlot figures are fair: it gets the same points (NaN where
// we have gaps), the same view, no more time labels than ours (its ticker
// picks round steps) and as many value ticks, axis titles, our font, a solid
// one-pixel grid like ours, our series pen, no antialiasing,
// and the settings its documentation recommends for large data: adaptive
// sampling (its default), fast polylines, cached tick labels (its default).
// Times are shown with its date-time ticker, as its users show times. The
// toPainter figure is checked against replot() alone (RESULT
// qcustomplot_replot_*), which includes its layout and must not be smaller.
#include "plotvane/Chart.h"
#include "plotvane/Diagram.h"
#include "plotvane/PlotvaneSpeicher.h"
#include "plotvane/SerienLod.h"
#include "plotvane/Zeichenstile.h"

#include <qcustomplot.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <ctime>
#include <string>
#include <vector>

using plotvane::Chart;
using plotvane::Diagram;

namespace {
constexpr int Breite = 1600, Hoehe = 900;
constexpr double UnixNull = 25569;   // 1 January 1970 as a date value

struct Daten {
    QVector<double> t, y;   // ours: date values, gap value for gaps
};

Daten erzeuge(qsizetype n)
{
    Daten d;
    d.t.resize(n);
    d.y.resize(n);
    std::mt19937 zufall(42);
    std::normal_distribution<double> rauschen(0, 0.3);
    for (qsizetype i = 0; i < n; ++i) {
        d.t[i] = 45000 + static_cast<double>(i) / 86400.0;
        const bool luecke = (i % 1000003) < 5000 && i > 1000;   // a few gap runs
        d.y[i] = luecke ? Chart::GapValue : 20 + 5 * std::sin(static_cast<double>(i) * 2e-5) + rauschen(zufall);
    }
    return d;
}

// The same points as QCustomPlot's users hand them over: seconds since
// 1970 for its date-time ticker, NaN for a gap (converted in place).
void zuQcp(Daten &d)
{
    for (qsizetype i = 0; i < d.t.size(); ++i) {
        d.t[i] = (d.t[i] - UnixNull) * 86400.0;
        if (plotvane::SerienLod::istLuecke(d.y[i]))
            d.y[i] = qQNaN();
    }
}

// Processor time of this thread in milliseconds. Both libraries draw in
// the calling thread; the machine is shared, and a frame of a millisecond
// measured on the wall clock often includes a time slice of another
// program, the processor time does not.
double rechenzeit()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double ms(const std::function<void()> &f)
{
    const double vorher = rechenzeit();
    f();
    return rechenzeit() - vorher;
}

double median(const std::function<void()> &f, int laeufe)
{
    std::vector<double> werte;
    f();   // warm-up
    for (int i = 0; i < laeufe; ++i)
        werte.push_back(ms(f));
    std::sort(werte.begin(), werte.end());
    return werte[werte.size() / 2];
}

// A diagram whose chart area is exactly Breite x Hoehe.
std::unique_ptr<Diagram> neuesDiagramm()
{
    auto d = std::make_unique<Diagram>();
    d->resize(Breite + 100, Hoehe + 100);
    d->show();
    QApplication::processEvents();
    const QSize rand = d->size() - d->chartWidget()->size();
    d->resize(QSize(Breite, Hoehe) + rand);
    QApplication::processEvents();
    if (d->chartWidget()->size() != QSize(Breite, Hoehe))
        std::fprintf(stderr, "chart area is %dx%d, not %dx%d\n", d->chartWidget()->width(),
                     d->chartWidget()->height(), Breite, Hoehe);
    return d;
}

bool fuegeHinzu(Diagram &d, const Daten &daten)
{
    return d.SeriesAdd(QStringLiteral("Logger 1"), 0, 1, 1, static_cast<int>(daten.t.size()), daten.t, daten.y,
                       QStringLiteral("°C"), QStringLiteral("Temperature"), false, 0, 0);
}

// The chart as it is, without its series.
Chart ohneSerien(const Chart &c)
{
    Chart leer;
    for (int g = 0; g < 2; ++g)
        for (int k = 0; k < Chart::MaxSerien; ++k)
            leer.stile[g][k] = c.stile[g][k];
    leer.x = c.x;
    leer.y[0] = c.y[0];
    leer.y[1] = c.y[1];
    leer.zeitMarken = c.zeitMarken;
    leer.kopf = c.kopf;
    leer.legendeSichtbar = c.legendeSichtbar;
    leer.legendenTexte[0] = c.legendenTexte[0];
    leer.legendenTexte[1] = c.legendenTexte[1];
    leer.gitterX = c.gitterX;
    leer.gitterY = c.gitterY;
    leer.rahmen = c.rahmen;
    leer.markerT = c.markerT;
    leer.markerY = c.markerY;
    leer.labels = c.labels;
    leer.schrift = c.schrift;
    leer.locale = c.locale;
    leer.band = c.band;
    leer.layout(c.groesse());
    return leer;
}

// The exact envelope of the view: per pixel column the minimum and the
// maximum of its points, as one polyline (two points a column).
QPolygonF huelle(const Chart &c, const Daten &d)
{
    const QRect plot = c.plotRect();
    const int spalten = plot.width();
    std::vector<double> lo(static_cast<std::size_t>(spalten), qInf()), hi(static_cast<std::size_t>(spalten), -qInf());
    for (qsizetype i = 0; i < d.t.size(); ++i) {
        const long long s = plotvane::SerienLod::spalteVon(d.t[i], c.x.min, c.x.max, spalten);
        if (s < 0 || s >= spalten || plotvane::SerienLod::istLuecke(d.y[i]))
            continue;
        lo[static_cast<std::size_t>(s)] = std::min(lo[static_cast<std::size_t>(s)], d.y[i]);
        hi[static_cast<std::size_t>(s)] = std::max(hi[static_cast<std::size_t>(s)], d.y[i]);
    }
    QPolygonF linie;
    for (int s = 0; s < spalten; ++s) {
        if (!(lo[static_cast<std::size_t>(s)] <= hi[static_cast<std::size_t>(s)]))
            continue;
        const double x = plot.left() + s + 0.5;
        linie << QPointF(x, c.yZuPixel(1, lo[static_cast<std::size_t>(s)]))
              << QPointF(x, c.yZuPixel(1, hi[static_cast<std::size_t>(s)]));
    }
    return linie;
}

// QCustomPlot set up like our chart: view, tick counts, titles, grid, pen.
void richteEin(QCustomPlot &plot, const Chart &c)
{
    plot.setNotAntialiasedElements(QCP::aeAll);
    plot.setPlottingHint(QCP::phFastPolylines, true);
    QSharedPointer<QCPAxisTickerDateTime> zeit(new QCPAxisTickerDateTime);
    // labels like ours: times of day when ours are, else dates
    const bool uhrzeiten = !c.zeitMarken.isEmpty() && c.zeitMarken.front().text.contains(QLatin1Char(':'));
    zeit->setDateTimeFormat(uhrzeiten ? QStringLiteral("HH:mm") : QStringLiteral("dd.MM.yyyy"));
    zeit->setTickCount(std::max(2, static_cast<int>(c.zeitMarken.size())));
    plot.xAxis->setTicker(zeit);
    plot.xAxis->setRange((c.x.min - UnixNull) * 86400.0, (c.x.max - UnixNull) * 86400.0);
    plot.yAxis->setRange(c.y[0].min, c.y[0].max);
    const double schritte = c.abstandLinks().abstand > 0 ? (c.y[0].max - c.y[0].min) / c.abstandLinks().abstand : 5;
    plot.yAxis->ticker()->setTickCount(std::max(2, static_cast<int>(std::lround(schritte))));
    plot.xAxis->setLabel(c.x.titel);
    plot.yAxis->setLabel(c.y[0].titel);
    const QPen gitter = plotvane::zeichenstil::stift(c.gitterX.muster, c.gitterX.farbe, c.gitterX.breite);
    plot.xAxis->grid()->setPen(gitter);
    plot.yAxis->grid()->setPen(gitter);
    plot.setFont(c.schrift);
    plot.xAxis->setTickLabelFont(c.schrift);
    plot.yAxis->setTickLabelFont(c.schrift);
    plot.xAxis->setLabelFont(c.schrift);
    plot.yAxis->setLabelFont(c.schrift);
}

struct Fall {
    double wir = 0, peer = 0, peerReplot = 0, fixWir = 0, fixPeer = 0, huelle = 0;
    int ticksWir = 0, ticksPeer = 0;
};

Fall miss(Diagram &d, const Daten &daten, const Daten &qcp, double von, double bis, int laeufe)
{
    Fall f;
    double tmin = von, tmax = bis;
    d.ZoomAll();
    d.ZoomExplizit(1, tmin, tmax, d.AnsichtYmin(1).toDouble(), d.AnsichtYmax(1).toDouble());
    const Chart &c = d.chart();
    QImage bild(Breite, Hoehe, QImage::Format_ARGB32_Premultiplied);
    f.wir = median([&] {
        QPainter p(&bild);
        c.zeichne(p);
    }, laeufe);
    f.ticksWir = static_cast<int>(c.zeitMarken.size());

    const Chart leer = ohneSerien(c);
    f.fixWir = median([&] {
        QPainter p(&bild);
        leer.zeichne(p);
    }, laeufe);

    const QPolygonF linie = huelle(c, daten);
    const QPen stift =
        plotvane::zeichenstil::stift(c.stile[0][0].linienMuster, c.stile[0][0].linienFarbe, c.stile[0][0].linienBreite);
    f.huelle = median([&] {
        QPainter p(&bild);
        p.setClipRect(c.plotRect());
        p.setPen(stift);
        p.drawPolyline(linie);
    }, laeufe);

    QCustomPlot plot;
    plot.resize(Breite, Hoehe);
    plot.show();
    richteEin(plot, c);
    QCPGraph *g = plot.addGraph();
    g->setPen(stift);
    g->setData(qcp.t, qcp.y, true);
    plot.replot();
    // its ticker picks round steps near the count asked for: no more time
    // labels than ours
    for (int k = f.ticksWir; k > 2 && plot.xAxis->tickVector().size() > f.ticksWir; --k) {
        plot.xAxis->ticker()->setTickCount(k - 1);
        plot.replot();
    }
    QApplication::processEvents();
    QImage peerBild(Breite, Hoehe, QImage::Format_ARGB32_Premultiplied);
    f.peer = median([&] {
        QCPPainter p(&peerBild);
        plot.toPainter(&p, Breite, Hoehe);
    }, laeufe);
    f.peerReplot = median([&] { plot.replot(QCustomPlot::rpQueuedRefresh); }, laeufe);
    f.ticksPeer = static_cast<int>(plot.xAxis->tickVector().size());
    QApplication::processEvents();

    QCustomPlot leerPlot;
    leerPlot.resize(Breite, Hoehe);
    leerPlot.show();
    richteEin(leerPlot, c);
    leerPlot.xAxis->ticker()->setTickCount(plot.xAxis->ticker()->tickCount());
    leerPlot.addGraph()->setPen(stift);
    leerPlot.replot();
    QApplication::processEvents();
    f.fixPeer = median([&] {
        QCPPainter p(&peerBild);
        leerPlot.toPainter(&p, Breite, Hoehe);
    }, laeufe);
    return f;
}

// One frame while a zoom band is dragged over the full view: the mouse
// move and the widget's repaint.
double missBand(Diagram &d)
{
    d.ZoomAll();
    QWidget *w = d.chartWidget();
    const QRect p = d.chart().plotRect();
    const auto maus = [&](QEvent::Type typ, QPoint pos, Qt::MouseButton knopf, Qt::MouseButtons gedrueckt) {
        QMouseEvent e(typ, QPointF(pos), w->mapToGlobal(QPointF(pos)), knopf, gedrueckt, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    const QPoint start = p.topLeft() + QPoint(p.width() / 5, p.height() / 5);
    maus(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    int schritt = 0;
    const double frame = median([&] {
        ++schritt;
        maus(QEvent::MouseMove, start + QPoint(100 + 7 * schritt, 50 + 3 * schritt), Qt::NoButton, Qt::LeftButton);
        w->repaint();
    }, 25);
    maus(QEvent::MouseButtonRelease, start + QPoint(100 + 7 * schritt, 50 + 3 * schritt), Qt::LeftButton,
         Qt::NoButton);
    d.ZoomAll();
    return frame;
}

// Adding 10M points until the first finished paint.
std::pair<double, double> missHinzufuegen(const Daten &daten, const Daten &qcp)
{
    std::vector<double> wir, peer;
    QImage bild(Breite, Hoehe, QImage::Format_ARGB32_Premultiplied);
    for (int lauf = 0; lauf < 3; ++lauf) {
        auto d = neuesDiagramm();
        wir.push_back(ms([&] {
            fuegeHinzu(*d, daten);
            d->ZoomAll();
            QPainter p(&bild);
            d->chart().zeichne(p);
        }));
        d.reset();
        QCustomPlot plot;
        plot.resize(Breite, Hoehe);
        plot.show();
        plot.setNotAntialiasedElements(QCP::aeAll);
        plot.setPlottingHint(QCP::phFastPolylines, true);
        plot.xAxis->setTicker(QSharedPointer<QCPAxisTickerDateTime>(new QCPAxisTickerDateTime));
        QCPGraph *g = plot.addGraph();
        QApplication::processEvents();
        peer.push_back(ms([&] {
            g->setData(qcp.t, qcp.y, true);
            g->rescaleAxes();
            plot.replot(QCustomPlot::rpQueuedRefresh);
        }));
    }
    std::sort(wir.begin(), wir.end());
    std::sort(peer.begin(), peer.end());
    return {wir[1], peer[1]};
}

// --- memory, in a process of its own

long long procWert(const char *schluessel)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &zeile : f.readAll().split('\n'))
        if (zeile.startsWith(schluessel))
            return zeile.mid(static_cast<qsizetype>(std::strlen(schluessel))).trimmed().split(' ').value(0).toLongLong() *
                   1024;
    return -1;
}

// Peak resident growth from before the caller's two arrays exist until the
// first paint is done (both libraries get the same arrays; a copy they make
// counts), and what is still resident after the caller lets its arrays go.
int speicherKind(const QString &wer)
{
    const qsizetype n = 10000000;
    QImage bild(Breite, Hoehe, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    std::unique_ptr<Diagram> d;
    std::unique_ptr<QCustomPlot> plot;
    QCPGraph *g = nullptr;
    if (wer == QLatin1String("plotvane")) {
        d = neuesDiagramm();
    } else {
        plot = std::make_unique<QCustomPlot>();
        plot->resize(Breite, Hoehe);
        plot->show();
        plot->xAxis->setTicker(QSharedPointer<QCPAxisTickerDateTime>(new QCPAxisTickerDateTime));
        g = plot->addGraph();
        plot->replot();
        QApplication::processEvents();
    }
    const long long vorher = procWert("VmRSS:");
    {
        QFile f(QStringLiteral("/proc/self/clear_refs"));
        if (!f.open(QIODevice::WriteOnly) || f.write("5") != 1) {
            std::fprintf(stderr, "cannot reset the peak resident size\n");
            return 1;
        }
    }
    auto daten = std::make_unique<Daten>(erzeuge(n));
    if (d) {
        fuegeHinzu(*d, *daten);
        d->ZoomAll();
        QPainter p(&bild);
        d->chart().zeichne(p);
    } else {
        zuQcp(*daten);
        g->setData(daten->t, daten->y, true);
        g->rescaleAxes();
        plot->replot(QCustomPlot::rpQueuedRefresh);
    }
    const long long spitze = procWert("VmHWM:");
    daten.reset();
    const long long danach = procWert("VmRSS:");
    std::printf("%.3f %.3f\n", static_cast<double>(spitze - vorher) / static_cast<double>(n),
                static_cast<double>(danach - vorher) / static_cast<double>(n));
    return 0;
}

// Peak and kept bytes per point of one library.
std::pair<double, double> speicherProPunkt(const QString &wer)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), wer});
    if (!p.waitForFinished(300000) || p.exitCode() != 0) {
        std::fprintf(stderr, "memory run of %s failed: %s\n", qPrintable(wer), p.readAllStandardError().constData());
        return {qQNaN(), qQNaN()};
    }
    const QList<QByteArray> werte = p.readAllStandardOutput().trimmed().split(' ');
    return {werte.value(0).toDouble(), werte.value(1).toDouble()};
}

// For a profiler: our chart drawn over and over for ten seconds, in one of
// the cases (1M_full, 1M_zoom1pct, 10M_full, 10M_zoom1pct), or 10M_add:
// adding the series and its first paint ten times.
int profil(const QString &fall)
{
    const qsizetype n = fall.startsWith(QLatin1String("10M")) ? 10000000 : 1000000;
    const Daten daten = erzeuge(n);
    if (fall.endsWith(QLatin1String("add"))) {
        QImage bild(Breite, Hoehe, QImage::Format_ARGB32_Premultiplied);
        for (int i = 0; i < 10; ++i) {
            auto d = neuesDiagramm();
            std::printf("%.1f ms\n", ms([&] {
                fuegeHinzu(*d, daten);
                d->ZoomAll();
                QPainter p(&bild);
                d->chart().zeichne(p);
            }));
        }
        return 0;
    }
    auto d = neuesDiagramm();
    fuegeHinzu(*d, daten);
    d->ZoomAll();
    double a = daten.t.front(), b = daten.t.back();
    if (fall.endsWith(QLatin1String("zoom1pct"))) {
        a = (a + b) / 2;
        b = a + (daten.t.back() - daten.t.front()) * 0.01;
    }
    d->ZoomExplizit(1, a, b, d->AnsichtYmin(1).toDouble(), d->AnsichtYmax(1).toDouble());
    QImage bild(Breite, Hoehe, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer uhr;
    uhr.start();
    const double cpu0 = rechenzeit();
    int runden = 0;
    while (uhr.elapsed() < 10000) {
        QPainter p(&bild);
        d->chart().zeichne(p);
        ++runden;
    }
    std::printf("%d draws, %.3f ms each, %.3f ms processor time\n", runden, 10000.0 / runden,
                (rechenzeit() - cpu0) / runden);
    return 0;
}

// The settings file in use: a toolbar toggle writes it through at once, so
// three toggles and a new diagram (which reads every key) are what a user
// waits for.
std::pair<double, double> missEinstellungen()
{
    QTemporaryDir ordner;
    plotvane::PlotvaneSpeicher::setzen(
        std::make_shared<plotvane::PlotvaneSpeicherDatei>(ordner.filePath(QStringLiteral("plotvane.ini"))));
    auto d = std::make_unique<Diagram>();
    const double umschalten = median([&] {
        d->werkzeug(QStringLiteral("Legend"))->trigger();
        d->werkzeug(QStringLiteral("Legend"))->trigger();
        d->werkzeug(QStringLiteral("Symbols"))->trigger();
    }, 5);
    const double neu = median([&] {
        d.reset();
        d = std::make_unique<Diagram>();
    }, 5);
    d.reset();
    plotvane::PlotvaneSpeicher::setzen(std::make_shared<plotvane::PlotvaneSpeicherImSpeicher>());
    return {umschalten, neu};
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plotvane::PlotvaneSpeicher::setzen(std::make_shared<plotvane::PlotvaneSpeicherImSpeicher>());
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--memory"))
        return speicherKind(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("--profile"))
        return profil(args[2]);

    std::vector<std::pair<std::string, double>> ergebnisse;
    const auto ergebnis = [&](const std::string &name, double wert) { ergebnisse.push_back({name, wert}); };
    double voll1M = 0, huelle1M = 0;
    for (qsizetype n : {qsizetype(1000000), qsizetype(10000000)}) {
        const Daten daten = erzeuge(n);
        Daten qcp = daten;
        zuQcp(qcp);
        const std::string punkte = n == 1000000 ? "1M" : "10M";
        const int laeufe = n == 1000000 ? 15 : 9;
        auto d = neuesDiagramm();
        fuegeHinzu(*d, daten);
        const double a = daten.t.front(), b = daten.t.back(), mitte = (a + b) / 2;
        for (const bool zoom : {false, true}) {
            const Fall f = zoom ? miss(*d, daten, qcp, mitte, mitte + (b - a) * 0.01, laeufe)
                                : miss(*d, daten, qcp, a, b, laeufe);
            const std::string fall = punkte + (zoom ? "_zoom1pct" : "_full");
            const double grenze = std::min(f.fixWir, f.fixPeer) + f.huelle;
            std::printf("%s: plotvane %.3f ms, qcustomplot %.3f ms (replot %.3f ms); empty chart plotvane %.3f ms, "
                        "qcustomplot %.3f ms; envelope %.3f ms; time ticks %d and %d\n",
                        fall.c_str(), f.wir, f.peer, f.peerReplot, f.fixWir, f.fixPeer, f.huelle, f.ticksWir,
                        f.ticksPeer);
            ergebnis("plotvane_draw_" + fall + "_ms", f.wir);
            ergebnis("qcustomplot_draw_" + fall + "_ms", f.peer);
            ergebnis("qcustomplot_replot_" + fall + "_ms", f.peerReplot);
            ergebnis("plotvane_empty_chart_" + fall + "_ms", f.fixWir);
            ergebnis("qcustomplot_empty_chart_" + fall + "_ms", f.fixPeer);
            ergebnis("envelope_polyline_" + fall + "_ms", f.huelle);
            ergebnis("ratio_vs_qcustomplot_" + fall, f.peer / f.wir);
            ergebnis("ratio_fixed_cost_over_plotvane_" + fall, std::min(f.fixWir, f.fixPeer) / f.wir);
            ergebnis("ratio_envelope_over_plotvane_" + fall, f.huelle / f.wir);
            ergebnis("ratio_limit_over_plotvane_" + fall, grenze / f.wir);
            // the same ratio for the envelope alone: the longer series has
            // taller columns (more extreme points in each), so more ink
            if (!zoom && n == 1000000) {
                voll1M = f.wir;
                huelle1M = f.huelle;
            }
            if (!zoom && n == 10000000) {
                ergebnis("ratio_plotvane_full_1M_over_10M", voll1M / f.wir);
                ergebnis("ratio_envelope_full_1M_over_10M", huelle1M / f.huelle);
            }
        }
        if (n == 10000000) {
            const double band = missBand(*d);
            std::printf("dragging a zoom band over the full view: %.3f ms a frame\n", band);
            ergebnis("plotvane_band_drag_frame_10M_ms", band);
        }
        d.reset();
        if (n == 10000000) {
            const auto [wir, peer] = missHinzufuegen(daten, qcp);
            std::printf("adding 10M points until the first paint: plotvane %.1f ms, qcustomplot %.1f ms\n", wir, peer);
            ergebnis("plotvane_add_10M_ms", wir);
            ergebnis("qcustomplot_add_10M_ms", peer);
            ergebnis("ratio_vs_qcustomplot_add_10M", peer / wir);
        }
    }
    const auto [spitzeWir, bleibtWir] = speicherProPunkt(QStringLiteral("plotvane"));
    const auto [spitzePeer, bleibtPeer] = speicherProPunkt(QStringLiteral("qcustomplot"));
    std::printf("memory per point, adding 10M points: peak plotvane %.2f bytes, qcustomplot %.2f bytes; kept after "
                "the caller's arrays are gone plotvane %.2f bytes, qcustomplot %.2f bytes\n",
                spitzeWir, spitzePeer, bleibtWir, bleibtPeer);
    ergebnis("plotvane_peak_bytes_per_point", spitzeWir);
    ergebnis("qcustomplot_peak_bytes_per_point", spitzePeer);
    ergebnis("ratio_vs_qcustomplot_peak_bytes_per_point", spitzePeer / spitzeWir);
    ergebnis("plotvane_kept_bytes_per_point", bleibtWir);
    ergebnis("qcustomplot_kept_bytes_per_point", bleibtPeer);
    ergebnis("ratio_vs_qcustomplot_kept_bytes_per_point", bleibtPeer / bleibtWir);

    const auto [umschalten, neu] = missEinstellungen();
    std::printf("settings file: three toolbar toggles %.2f ms, new diagram %.2f ms\n", umschalten, neu);
    ergebnis("plotvane_settings_three_toggles_ms", umschalten);
    ergebnis("plotvane_settings_new_diagram_ms", neu);

    for (const auto &[name, wert] : ergebnisse) {
        const bool verhaeltnis = name.rfind("ratio", 0) == 0;
        const bool bytes = name.find("bytes") != std::string::npos;
        std::printf("RESULT %s %.3f %s\n", name.c_str(), wert, verhaeltnis ? "ratio" : bytes ? "bytes" : "ms");
    }
    return 0;
}
