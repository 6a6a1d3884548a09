// Renders one series of 1 000 000 and one of 10 000 000 points (a noisy sine
// with gaps) into a 1600x900 image, at the full view and zoomed to 1 % of the
// span, with Plotvane's chart and with QCustomPlot (adaptive sampling on).
// Each figure is the median of several runs; the ratios are QCustomPlot's
// time over ours (above 1: we are faster). It also times the settings file:
// three toolbar toggles written through, and a new diagram reading it.
#include "plotvane/Chart.h"
#include "plotvane/Diagram.h"
#include "plotvane/PlotvaneSpeicher.h"

#include <qcustomplot.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

using plotvane::Chart;

namespace {
constexpr int Breite = 1600, Hoehe = 900;

struct Daten {
    std::vector<double> t, y;
};

Daten erzeuge(std::size_t n)
{
    Daten d;
    d.t.resize(n);
    d.y.resize(n);
    std::mt19937 zufall(42);
    std::normal_distribution<double> rauschen(0, 0.3);
    for (std::size_t i = 0; i < n; ++i) {
        d.t[i] = 45000 + static_cast<double>(i) / 86400.0;
        const bool luecke = (i % 1000003) < 5000 && i > 1000;   // a few gap runs
        d.y[i] = luecke ? Chart::GapValue : 20 + 5 * std::sin(static_cast<double>(i) * 2e-5) + rauschen(zufall);
    }
    return d;
}

template <typename F>
double median(F f, int laeufe)
{
    std::vector<double> ms;
    f();   // warm-up
    for (int i = 0; i < laeufe; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        f();
        ms.push_back(uhr.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

struct Messung {
    double wir = 0, peer = 0;
};

Messung miss(const Daten &d, double von, double bis, int laeufe)
{
    Messung m;
    // ours: the level of detail is built once, when the series is set
    Chart chart;
    Chart::Serie s;
    s.t = d.t;
    s.y = d.y;
    s.neuBerechnen();
    chart.gruppen[0].push_back(std::move(s));
    chart.x.min = von;
    chart.x.max = bis;
    chart.y[0].min = 10;
    chart.y[0].max = 30;
    chart.layout(QSize(Breite, Hoehe));
    QImage bild(Breite, Hoehe, QImage::Format_ARGB32_Premultiplied);
    m.wir = median([&] {
        QPainter p(&bild);
        chart.zeichne(p);
    }, laeufe);
    chart.gruppen[0].clear();

    QCustomPlot plot;
    plot.resize(Breite, Hoehe);
    QCPGraph *g = plot.addGraph();
    g->setAdaptiveSampling(true);
    {
        QVector<double> k(static_cast<qsizetype>(d.t.size())), v(static_cast<qsizetype>(d.y.size()));
        for (std::size_t i = 0; i < d.t.size(); ++i) {
            k[static_cast<qsizetype>(i)] = d.t[i];
            v[static_cast<qsizetype>(i)] = Chart::GapValue <= d.y[i] ? qQNaN() : d.y[i];
        }
        g->setData(k, v, true);
    }
    plot.xAxis->setRange(von, bis);
    plot.yAxis->setRange(10, 30);
    QImage peerBild(Breite, Hoehe, QImage::Format_ARGB32_Premultiplied);
    m.peer = median([&] {
        plot.replot(QCustomPlot::rpImmediateRefresh);
        QCPPainter p(&peerBild);
        plot.toPainter(&p, Breite, Hoehe);
    }, laeufe);
    return m;
}
// The settings file in use: a toolbar toggle writes it through at once, so
// three toggles and a new diagram (which reads every key) are what a user
// waits for.
struct Einstellungszeiten {
    double umschalten = 0, neu = 0;
};

Einstellungszeiten missEinstellungen()
{
    QTemporaryDir ordner;
    plotvane::PlotvaneSpeicher::setzen(
        std::make_shared<plotvane::PlotvaneSpeicherDatei>(ordner.filePath(QStringLiteral("plotvane.ini"))));
    Einstellungszeiten z;
    auto d = std::make_unique<plotvane::Diagram>();
    z.umschalten = median([&] {
        d->werkzeug(QStringLiteral("Legend"))->trigger();
        d->werkzeug(QStringLiteral("Legend"))->trigger();
        d->werkzeug(QStringLiteral("Symbols"))->trigger();
    }, 5);
    z.neu = median([&] {
        d.reset();
        d = std::make_unique<plotvane::Diagram>();
    }, 5);
    d.reset();
    plotvane::PlotvaneSpeicher::setzen(std::make_shared<plotvane::PlotvaneSpeicherImSpeicher>());
    return z;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    struct Zeile {
        const char *name;
        double ms, ratio;
    };
    std::vector<Zeile> zeilen;
    std::vector<std::pair<std::string, double>> ergebnisse;
    for (std::size_t n : {std::size_t(1000000), std::size_t(10000000)}) {
        const Daten d = erzeuge(n);
        const double a = d.t.front(), b = d.t.back();
        const double mitte = (a + b) / 2;
        const std::string punkte = n == 1000000 ? "1M" : "10M";
        const int laeufe = n == 1000000 ? 9 : 5;
        const Messung voll = miss(d, a, b, laeufe);
        const Messung zoom = miss(d, mitte, mitte + (b - a) * 0.01, laeufe);
        std::printf("%s points: full view plotvane %.2f ms, qcustomplot %.2f ms; 1%% zoom plotvane %.2f ms, "
                    "qcustomplot %.2f ms\n",
                    punkte.c_str(), voll.wir, voll.peer, zoom.wir, zoom.peer);
        ergebnisse.push_back({"plotvane_draw_" + punkte + "_full_ms", voll.wir});
        ergebnisse.push_back({"qcustomplot_draw_" + punkte + "_full_ms", voll.peer});
        ergebnisse.push_back({"plotvane_draw_" + punkte + "_zoom1pct_ms", zoom.wir});
        ergebnisse.push_back({"qcustomplot_draw_" + punkte + "_zoom1pct_ms", zoom.peer});
        ergebnisse.push_back({"ratio_vs_qcustomplot_" + punkte + "_full", voll.peer / voll.wir});
        ergebnisse.push_back({"ratio_vs_qcustomplot_" + punkte + "_zoom1pct", zoom.peer / zoom.wir});
    }
    const Einstellungszeiten e = missEinstellungen();
    std::printf("settings file: three toolbar toggles %.2f ms, new diagram %.2f ms\n", e.umschalten, e.neu);
    ergebnisse.push_back({"plotvane_settings_three_toggles_ms", e.umschalten});
    ergebnisse.push_back({"plotvane_settings_new_diagram_ms", e.neu});
    for (const auto &[name, wert] : ergebnisse)
        std::printf("RESULT %s %.3f %s\n", name.c_str(), wert, name.rfind("ratio", 0) == 0 ? "ratio" : "ms");
    return 0;
}
