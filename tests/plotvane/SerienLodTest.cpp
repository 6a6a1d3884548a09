/*
 * Checks SerienLod's column reduction against a brute-force pass over every point, then checks
 * that a Chart's drawing keeps gaps empty and inks each column's extremes. Two seeded generators
 * build 100 000-point series. One uses uneven steps with runs of gap values; the other uses bursts
 * of identical times separated by pauses. For several view windows, including one starting before
 * the data and one very narrow, each column from spalten must match the min, max, first and last
 * index found point by point with spalteVon and istLuecke. The drawing test renders a 500×300
 * image and reads pixel colours.
 */
#include "plotvane/Chart.h"
#include "plotvane/SerienLod.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <random>

namespace plotvane {

namespace {
// A noisy sine with runs of gaps, 100 000 points at uneven steps.
void reihe(std::vector<double> &t, std::vector<double> &y, std::size_t n)
{
    // A fixed seed gives the same series on every run, so a failing column number stays
    // reproducible.
    std::mt19937 zufall(7);
    std::uniform_real_distribution<double> rauschen(-0.5, 0.5), schritt(0.5, 1.5);
    double zeit = 45000;
    for (std::size_t i = 0; i < n; ++i) {
        zeit += schritt(zufall) / 86400.0;
        t.push_back(zeit);
        // Gaps come in two forms: a whole block of 997 points whenever the block index modulo 13
        // is 5, and single points where i modulo 4099 is 17.
        const bool luecke = (i / 997) % 13 == 5 || i % 4099 == 17;
        y.push_back(luecke ? SerienLod::GapValue : std::sin(i / 5000.0) * 10 + rauschen(zufall));
    }
}

// Bursts: runs of points with one time, pauses between them from a second
// to a few hours (column widths jump from nothing to thousands of points).
void schuebe(std::vector<double> &t, std::vector<double> &y, std::size_t n)
{
    std::mt19937 zufall(11);
    std::uniform_int_distribution<int> lauf(1, 60), pause(1, 3 * 3600);
    double zeit = 45000;
    while (t.size() < n) {
        const int k = lauf(zufall);
        for (int i = 0; i < k && t.size() < n; ++i) {
            t.push_back(zeit);
            // After every 7919 points comes a run of 300 gap values, counted by the series length
            // after the push.
            y.push_back(t.size() % 7919 < 300 ? SerienLod::GapValue : std::cos(static_cast<double>(t.size()) / 700.0));
        }
        // A pause of 1 s to 3 h, converted to days. Times never decrease, so the sort check below
        // holds.
        zeit += pause(zufall) / 86400.0;
    }
}
} // namespace

TEST(SerienLod, EveryColumnSpansExactlyItsPoints)
{
    for (const auto erzeuge : {reihe, schuebe}) {
        std::vector<double> t, y;
        erzeuge(t, y, 100000);
        SerienLod lod;
        lod.baue(t, y);
        ASSERT_TRUE(lod.zeitenSortiert());
        struct Ansicht {
            double von, bis;   // share of the span
            int spalten;
        } ansichten[] = {{0, 1, 1600}, {0, 1, 997}, {0.3, 0.31, 1600}, {-0.1, 0.05, 333}, {0.5, 0.5000001, 50}};
        for (const Ansicht &a : ansichten) {
            const double span = t.back() - t.front();
            const double tmin = t.front() + a.von * span, tmax = t.front() + a.bis * span;
            std::vector<SerienLod::Spalte> sp;
            lod.spalten(t, y, tmin, tmax, a.spalten, sp);
            // brute force over every point
            std::vector<SerienLod::Spanne> roh(static_cast<std::size_t>(a.spalten));
            // -1 marks a column that has not received a point yet.
            std::vector<long long> erster(roh.size(), -1), letzter(roh.size(), -1);
            for (std::size_t i = 0; i < t.size(); ++i) {
                const long long c = SerienLod::spalteVon(t[i], tmin, tmax, a.spalten);
                // Points outside the window or holding the gap value belong to no column.
                if (c < 0 || c >= a.spalten || SerienLod::istLuecke(y[i]))
                    continue;
                auto &s = roh[static_cast<std::size_t>(c)];
                s.min = std::min(s.min, y[i]);
                s.max = std::max(s.max, y[i]);
                if (erster[static_cast<std::size_t>(c)] < 0)
                    erster[static_cast<std::size_t>(c)] = static_cast<long long>(i);
                letzter[static_cast<std::size_t>(c)] = static_cast<long long>(i);
            }
            for (std::size_t c = 0; c < roh.size(); ++c) {
                // Both sides must agree on which columns are empty before their values are
                // compared.
                ASSERT_EQ(sp[c].spanne.leer(), roh[c].leer()) << "column " << c;
                if (roh[c].leer())
                    continue;
                // Exact equality: the reduction must return the points' own values, not recomputed
                // ones.
                ASSERT_EQ(sp[c].spanne.min, roh[c].min) << "column " << c;
                ASSERT_EQ(sp[c].spanne.max, roh[c].max) << "column " << c;
                ASSERT_EQ(sp[c].ersterIdx, erster[c]) << "column " << c;
                ASSERT_EQ(sp[c].letzterIdx, letzter[c]) << "column " << c;
            }
        }
    }
}

TEST(SerienLod, GapsStayGapsInTheDrawing)
{
    // 20 000 points, the middle fifth missing: no ink between the two halves,
    // every column before it inked
    Chart c;
    Chart::Serie s;
    for (int i = 0; i < 20000; ++i) {
        // One point per second from day 45000. Points 8000 to 11999, the middle fifth, are gaps.
        s.t.push_back(45000 + i / 86400.0);
        s.y.push_back(i >= 8000 && i < 12000 ? Chart::GapValue : std::sin(i / 300.0));
    }
    s.neuBerechnen();
    c.gruppen[0].push_back(std::move(s));
    c.x.min = 45000;
    // The x range spans exactly the data, so the gap covers 0.4 to 0.6 of the plot width.
    c.x.max = 45000 + 19999 / 86400.0;
    c.y[0].min = -1.5;
    c.y[0].max = 1.5;
    c.gitterX.muster = c.gitterY.muster = 1;   // no grid lines
    c.layout(QSize(500, 300));
    QImage bild(500, 300, QImage::Format_RGB32);
    QPainter p(&bild);
    c.zeichne(p);
    p.end();
    const QRect plot = c.plotRect();
    const auto tinte = [&](int x) {
        for (int y = plot.top() + 2; y < plot.bottom() - 1; ++y)
            if (bild.pixelColor(x, y) == c.stile[0][0].linienFarbe)
                return true;
        return false;
    };
    // Half the width falls inside the gap, and 0.2 falls in the inked first part.
    const int luecke = static_cast<int>(plot.left() + plot.width() * 0.5);
    const int links = static_cast<int>(plot.left() + plot.width() * 0.2);
    EXPECT_FALSE(tinte(luecke));
    EXPECT_TRUE(tinte(links));
    // each pixel column before the gap is inked at its highest and its
    // lowest point
    const Chart::Serie &g = c.gruppen[0][0];
    std::vector<SerienLod::Spalte> sp;
    // One column per pixel of plot width, so column k belongs to pixel x plot.left() + k.
    g.lod.spalten(g.zeiten(), g.werte(), c.x.min, c.x.max, plot.width(), sp);
    const auto zeile = [&](double v) { return static_cast<int>(std::floor(c.yZuPixel(1, v) + 0.5)); };
    // Only the first two fifths are checked, all of them before the gap that starts at 0.4.
    for (int k = 0; k < plot.width() * 2 / 5; ++k) {
        const SerienLod::Spanne &spanne = sp[static_cast<std::size_t>(k)].spanne;
        EXPECT_EQ(bild.pixelColor(plot.left() + k, zeile(spanne.max)), c.stile[0][0].linienFarbe) << "column " << k;
        EXPECT_EQ(bild.pixelColor(plot.left() + k, zeile(spanne.min)), c.stile[0][0].linienFarbe) << "column " << k;
    }
}

} // namespace plotvane
