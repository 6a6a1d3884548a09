// A diagram window with ten series of 1 000 000 points each (five on each
// value axis): the time from SeriesAdd of the last series to the first
// finished paint of the chart, the time to open the window with all ten
// series batched until its first paint, and one more redraw. Offscreen, the
// window 1200x700; a paint is the chart rendered once (grab).
//
// There is no peer here: the figures are compared with the pause a person
// notices (about 100 ms), printed beside them.
#include "diagrams/KindFensterUmgebung.h"
#include "diagrams/ui/frm_Diagramm.h"
#include "base/Kontext.h"
#include "plotvane/Diagram.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int Punkte = 1000000;
constexpr int Serien = 10;

class Umgebung final : public KindFensterUmgebung
{
public:
    bool knopfSichtbar(int) const override { return true; }
    bool knopfAktiv(int) const override { return true; }
    bool verbindungsMenueAktiv() const override { return true; }
    bool befehlVorhanden(Befehl) const override { return true; }
    void befehl(Befehl) override {}
    bool befehlErlaubt() override { return true; }
    void zuletztOeffnen(const QString &) override {}
    void aktiviert(Art, int) override {}
    void geschlossen(Art, int, const void *) override {}
    void setzeUngespeichert(int, bool) override {}
    void diagrammDialog(int) override {}
    bool druckenVorhanden() const override { return false; }
    void drucken(Art, int) override {}
};

struct Reihe
{
    QVector<double> x, y;
};

Reihe erzeuge(int k)
{
    Reihe r;
    r.x.resize(Punkte);
    r.y.resize(Punkte);
    for (int i = 0; i < Punkte; ++i) {
        r.x[i] = 45000.0 + i / 86400.0;   // a point a second
        const double basis = k < 5 ? 20.0 + 3 * k : 40.0 + 6 * (k - 5);
        r.y[i] = basis + 5 * std::sin(i / 3000.0 + k) + double((qint64(i) * 7919 + qint64(k) * 104729) % 1000) / 500.0;
        if (i % 250000 == 1000)
            r.y[i] = 1e308;   // a gap now and then
    }
    return r;
}

bool hinzu(frm_Diagramm &d, int k, const Reihe &r)
{
    return d.SeriesAdd(QStringLiteral("Logger %1").arg(k), 0, short(k + 1), 1, Punkte, r.x, r.y,
                       k < 5 ? QStringLiteral("°C") : QStringLiteral("%rH"), QStringLiteral("series %1").arg(k), false,
                       0, 0);
}

// The chart painted once, synchronously (grab runs its paint event).
void zeichnen(frm_Diagramm &d)
{
    const QPixmap bild = d.Diagram1->chartWidget()->grab();
    if (bild.isNull())
        std::puts("no picture");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Kontext ctx;
    Umgebung umgebung;
    std::vector<Reihe> reihen;
    for (int k = 0; k < Serien; ++k)
        reihen.push_back(erzeuge(k));

    // The last series of ten added to a shown window, until it is painted.
    double letzteMs = 0;
    {
        frm_Diagramm d(ctx, umgebung, 1, QStringLiteral("bench"));
        d.resize(1200, 700);
        d.show();
        d.setIsBatched(true);
        for (int k = 0; k < Serien - 1; ++k)
            hinzu(d, k, reihen[std::size_t(k)]);
        d.setIsBatched(false);
        d.ZoomAll();
        QApplication::processEvents();
        zeichnen(d);
        QElapsedTimer t;
        t.start();
        hinzu(d, Serien - 1, reihen[Serien - 1]);
        d.ZoomAll();
        zeichnen(d);
        letzteMs = t.nsecsElapsed() / 1e6;
    }

    // A new window with all ten series, batched, until its first paint.
    double oeffnenMs = 0, neuZeichnenMs = 0;
    {
        QElapsedTimer t;
        t.start();
        frm_Diagramm d(ctx, umgebung, 2, QStringLiteral("bench"));
        d.resize(1200, 700);
        d.show();
        d.setIsBatched(true);
        for (int k = 0; k < Serien; ++k)
            hinzu(d, k, reihen[std::size_t(k)]);
        d.setIsBatched(false);
        d.ZoomAll();
        zeichnen(d);
        oeffnenMs = t.nsecsElapsed() / 1e6;
        // a redraw of the full view
        QElapsedTimer n;
        n.start();
        zeichnen(d);
        neuZeichnenMs = n.nsecsElapsed() / 1e6;
    }

    std::printf("10 series of 1 000 000 points: last series to first paint %.1f ms, window with all ten %.1f ms "
                "(a pause is noticed from about 100 ms)\n",
                letzteMs, oeffnenMs);
    std::printf("RESULT diagram_window_last_of_10x1M_series_to_first_paint %.1f ms\n", letzteMs);
    std::printf("RESULT diagram_window_open_10x1M_series_to_first_paint %.1f ms\n", oeffnenMs);
    std::printf("RESULT diagram_window_redraw_10x1M_series %.1f ms\n", neuZeichnenMs);
    return 0;
}
