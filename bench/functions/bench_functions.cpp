// The evaluator over 1 000 000 records: the moving mean with N = 1000 and
// the dew point, time per record, and the mean against its direct formula.
//
// The direct formula is the mean as written: for every record sum the N
// values back from it (stopping at an error value), divide, round to the
// decimals. It is what a program without a running window does, so its
// time over ours is the gain of the window. It gets the same data, the same
// rounding function and no extra work; ours does more per record (the
// source check, the exact bookkeeping of the window). The direct figure is
// checked a second way with the evaluator's own record-wise formula, which
// sums exactly and must not be faster.
//
// Data: a logger-like temperature and humidity, one value a minute, two
// decimals, no error values (an error value would let the direct formula
// stop early and flatter neither side).
#include "base/Kontext.h"
#include "functions/Arithmetikfunktionen.h"
#include "functions/Funktionsrechner.h"

#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr qint32 Datensaetze = 1000000;
constexpr qint32 N = 1000;
constexpr int Stellen = 2;

// Processor time of the run: the machine is shared, and waiting for a
// processor is no work of either side.
template <typename F>
double median(int laeufe, F &&f)
{
    std::vector<double> t;
    for (int i = 0; i < laeufe; ++i) {
        const std::clock_t t0 = std::clock();
        f();
        t.push_back(double(std::clock() - t0) / CLOCKS_PER_SEC);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// The direct formula of the mean for record n (1-based).
double direkterMittelwert(const std::vector<double> &v, qint32 n)
{
    if (arithmetik::istQuellFehlerwert(v[std::size_t(n - 1)]))
        return arithmetik::FehlerwertMarker(v[std::size_t(n - 1)]);
    const qint32 c = std::min(n, N);
    double summe = 0;
    for (qint32 i = n; i > n - c; --i) {
        const double x = v[std::size_t(i - 1)];
        if (!(x < arithmetik::FehlerwertGrenze))
            return arithmetik::KeinErgebnis;
        summe += x;
    }
    return arithmetik::Runden(summe / c, Stellen);
}

void ergebnis(const char *name, double wert, const char *einheit)
{
    std::printf("RESULT %s %.3f %s\n", name, wert, einheit);
}

} // namespace

int main()
{
    std::vector<double> temperatur(Datensaetze), feuchte(Datensaetze);
    std::mt19937 zufall(5);
    std::normal_distribution<double> rauschen(0, 0.15);
    for (qint32 i = 0; i < Datensaetze; ++i) {
        const double tag = i / 1440.0;
        temperatur[std::size_t(i)] = std::round((21 + 6 * std::sin(tag * 6.2832) + rauschen(zufall)) * 100) / 100;
        feuchte[std::size_t(i)] = std::round((55 - 20 * std::sin(tag * 6.2832) + rauschen(zufall)) * 100) / 100;
    }
    Kontext ctx;
    Funktionsrechner r(ctx);
    std::vector<double> ziel(static_cast<std::size_t>(Datensaetze)), direkt(static_cast<std::size_t>(Datensaetze));

    // moving mean: ours over all records, the direct formula over a part of
    // them (its time per record does not depend on where the window stands),
    // in turns, so that a change of load on the shared machine meets both
    r.FunktionsArt = arithmetik::Mittelwert;
    r.Konstanten = {double(N)};
    r.Nachkommastellen = Stellen;
    r.setzeQuellen({{temperatur.data(), Datensaetze, QStringLiteral("bench")}});
    constexpr qint32 Teil = 50000;
    std::vector<double> unsere, direkte;
    for (int runde = 0; runde < 7; ++runde) {
        unsere.push_back(median(1, [&] {
            r.FehlerwertFrageZuruecksetzen();
            r.SerieBerechnen(Datensaetze, ziel.data());
        }) / Datensaetze);
        const qint32 ab = N + runde * Teil;
        direkte.push_back(median(1, [&] {
            for (qint32 n = ab; n < ab + Teil; ++n)
                direkt[std::size_t(n - 1)] = direkterMittelwert(temperatur, n);
        }) / Teil);
    }
    std::sort(unsere.begin(), unsere.end());
    std::sort(direkte.begin(), direkte.end());
    const double unser = unsere[unsere.size() / 2];
    const double direkteZeit = direkte[direkte.size() / 2];

    // every result against the direct formula
    for (qint32 n = 1; n <= Datensaetze; ++n)
        direkt[std::size_t(n - 1)] = direkterMittelwert(temperatur, n);
    qint64 abweichend = 0;
    for (std::size_t i = 0; i < ziel.size(); ++i)
        abweichend += ziel[i] != direkt[i];

    // the second way: the evaluator's own record-wise formula on a part of the records
    const double exaktDirekt = median(1, [&] {
        bool ok = false;
        double s = 0;
        for (qint32 n = Datensaetze - Teil + 1; n <= Datensaetze; ++n)
            s += r.FunktionswertBerechnen(n, ok);
        if (s == 0)
            std::puts("");
    }) / Teil;

    // dew point
    r.FunktionsArt = arithmetik::Taupunktart;
    r.Konstanten.clear();
    r.Nachkommastellen = 1;
    r.setzeQuellen({{feuchte.data(), Datensaetze, QStringLiteral("bench")},
                    {temperatur.data(), Datensaetze, QStringLiteral("bench")}});
    const double taupunkt = median(5, [&] {
        r.FehlerwertFrageZuruecksetzen();
        r.SerieBerechnen(Datensaetze, ziel.data());
    });

    std::printf("moving mean N=%d: ours %.2f ns a record, direct %.1f ns a record, %lld of %d results differ, "
                "%lld direct sums in ours\n",
                N, unser * 1e9, direkteZeit * 1e9, static_cast<long long>(abweichend), Datensaetze,
                static_cast<long long>(r.direktSummen()));
    std::printf("record-wise exact formula: %.1f ns a record (the plain direct formula: %.1f)\n",
                exaktDirekt * 1e9, direkteZeit * 1e9);
    ergebnis("functions_mean_n1000_ns_per_record", unser * 1e9, "ns");
    ergebnis("functions_mean_n1000_direct_ns_per_record", direkteZeit * 1e9, "ns");
    ergebnis("functions_mean_n1000_vs_direct", direkteZeit / unser, "ratio");
    ergebnis("functions_mean_n1000_results_differing_from_direct", double(abweichend), "count");
    ergebnis("functions_dewpoint_ns_per_record", taupunkt / Datensaetze * 1e9, "ns");
    return 0;
}
