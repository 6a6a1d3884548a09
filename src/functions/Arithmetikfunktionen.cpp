/*
 * Supplies the catalogue of function kinds (names, descriptions, constants, sources, default unit
 * and kind) from the context's texts and the bus connection, plus the arithmetic the function
 * windows use: rounding to the shown decimals, reading the error value back out of a marker, and
 * the dew point through an interpolated vapour-pressure table. Every catalogue call first checks
 * the kind with gueltig, so an unknown kind gives an empty text or 0. Without a bus connection the
 * bus texts are empty, so the dew point's unit, kind and source captions lose their unit part.
 */
#include "functions/Arithmetikfunktionen.h"

#include "base/Kontext.h"
#include "bus/BusVerbindung.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace arithmetik {

namespace {

struct Stuetzstelle
{
    // One table point: temperature t and the pressure p at it; the table is sorted by rising t,
    // which the search in Saettigungsdampfdruck needs.
    double t, p;
};

// Saturation vapour pressure over water: 1 °C steps from -40 to 70, then uneven steps to 120.
constexpr std::array<Stuetzstelle, 123> DampfdruckTabelle = [] {
    constexpr double schritt1[] = {
        0.124,  0.14,   0.159,  0.179,  0.2,    0.223,  0.247,  0.273,  0.303,  0.336,    // -40 .. -31
        0.373,  0.415,  0.46,   0.511,  0.567,  0.628,  0.695,  0.768,  0.848,  0.935,    // -30 .. -21
        1.029,  1.133,  1.247,  1.369,  1.504,  1.651,  1.809,  1.981,  2.169,  2.373,    // -20 .. -11
        2.594,  2.833,  3.094,  3.376,  3.681,  4.01,   4.368,  4.754,  5.172,  5.621,    // -10 .. -1
        6.107,  6.566,  7.054,  7.575,  8.129,  8.719,  9.346,  10.012, 10.721, 11.473,   // 0 .. 9
        12.271, 13.118, 14.015, 14.967, 15.974, 17.041, 18.17,  19.36,  20.63,  21.96,    // 10 .. 19
        23.37,  24.86,  26.42,  28.08,  29.82,  31.66,  33.6,   35.64,  37.79,  40.04,    // 20 .. 29
        42.42,  44.91,  47.54,  50.29,  53.18,  56.22,  59.4,   62.74,  66.24,  69.91,    // 30 .. 39
        73.75,  77.77,  81.98,  86.39,  91,     95.82,  100.86, 106.12, 111.62, 117.36,   // 40 .. 49
        123.35, 129.6,  136.12, 142.92, 150.01, 157.4,  165.1,  173.11, 181.46, 190.15,   // 50 .. 59
        199.1,  208.6,  218.4,  228.5,  239.1,  250.1,  261.5,  273.3,  285.6,  298.4,    // 60 .. 69
        311.6};                                                                           // 70
    constexpr Stuetzstelle rest[] = {{72, 339.6},  {74, 369.6},  {75, 385.3},  {76, 401.9},
                                     {78, 436.5},  {80, 473.6},  {85, 578.6},  {90, 701.1},
                                     {95, 845.2},  {100, 1373.2}, {110, 1946.4}, {120, 2692.9}};
    // The 111 one-degree values fill indices 0..110, with t = -40 + index; the 12 uneven points
    // follow at 111..122, giving exactly the 123 entries.
    std::array<Stuetzstelle, 123> t{};
    std::size_t i = 0;
    for (double p : schritt1) {
        t[i] = {-40.0 + double(i), p};
        ++i;
    }
    for (const Stuetzstelle &s : rest)
        t[i++] = s;
    return t;
}();

QString busEinheit(const Kontext &ctx, int code)
{
    // Without a bus connection the text is empty.
    return ctx.verbindung ? ctx.verbindung->TextEinheit(code) : QString();
}

QString busMessart(const Kontext &ctx, int code)
{
    return ctx.verbindung ? ctx.verbindung->TextMessart(code) : QString();
}

bool gueltig(int art)
{
    return art >= 0 && art < FunktionsArtenZahl;
}

} // namespace

double RundenUeberText(double x, int stellen)
{
    // Zero and non-finite values come back as they are; adding 0.0 turns -0 into +0, and NaN stays
    // NaN.
    if (x == 0 || !std::isfinite(x))
        return x + 0.0;
    stellen = std::clamp(stellen, 0, MaxNachkommastellen);
    char puffer[64];
    // Scientific form with 14 digits after the point gives 15 significant digits, already rounded
    // to nearest by to_chars; the sign is dropped here and restored at the end.
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, std::fabs(x), std::chars_format::scientific, 14);
    if (r.ec != std::errc())
        return x;
    // puffer: d.dddddddddddddde[+-]XX
    char ziffern[15];
    ziffern[0] = puffer[0];
    std::copy(puffer + 2, puffer + 16, ziffern + 1);
    int exponent = 0;
    const char *e = std::find(puffer, r.ptr, 'e');
    // from_chars does not accept a leading '+', so that sign is skipped, while '-' is passed on.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exponent);
    // How many of the 15 digits lie behind the rounding place, negated. For 2.345 with 2 decimals:
    // exponent 0, so 0 - 14 + 2 = -12, and 15 - 12 = 3 digits are kept.
    const int verschiebung = exponent - 14 + stellen;
    double ergebnis = 0;
    if (verschiebung >= 0) {
        // every digit lies before the rounding place: the 15 digits themselves
        std::from_chars(puffer, r.ptr, ergebnis);
    } else {
        // Continuing the example: k = 234; the next digit '5' raises it to 235, and 235 / 100
        // gives 2.35. A negative count keeps no digit and gives 0 (1e-12 at 2 decimals). A count
        // of 0 lets the first digit alone decide: 0.006 at 2 decimals gives k = 1, so 0.01.
        const int behalten = 15 + verschiebung;
        std::int64_t k = 0;
        for (int i = 0; i < behalten; ++i)
            k = k * 10 + (ziffern[i] - '0');
        if (behalten >= 0 && behalten < 15 && ziffern[behalten] >= '5')
            ++k;
        // k / 10^stellen is the double nearest to the decimal k * 10^-stellen,
        // exactly what reading the text back gives
        ergebnis = double(k) / Zehnerpotenz[stellen];
    }
    // a zero is shown without a sign, so it is kept without one
    return (std::signbit(x) ? -ergebnis : ergebnis) + 0.0;
}

double FehlerwertAusMarker(double x)
{
    // The quotient can fall just below the whole number the marker was built from; adding 0.1
    // before truncating brings it back to that number.
    return std::trunc((x - FehlerwertBasis) / MarkerSchritt + 0.1);
}

QString FunktionsName(const Kontext &ctx, int art)
{
    // A kind's texts come in blocks of five: the name at 820 + 5 * art, its four description lines
    // right after it.
    return gueltig(art) ? ctx.Text(820 + 5 * art) : QString();
}

QString FunktionsBeschreibung(const Kontext &ctx, int art)
{
    if (!gueltig(art))
        return QString();
    QStringList zeilen;
    for (int k = 1; k <= 4; ++k)
        zeilen << ctx.Text(820 + 5 * art + k);
    return zeilen.join(QLatin1Char('\n'));
}

QString StandardEinheit(const Kontext &ctx, int art)
{
    return art == Taupunktart ? busEinheit(ctx, EinheitGradC) : QString();
}

QString StandardMessart(const Kontext &ctx, int art)
{
    return art == Taupunktart ? busMessart(ctx, MessartTaupunkt) : QString();
}

int StandardNachkommastellen(int art)
{
    // Every valid kind leaves the number of decimals to the user.
    return gueltig(art) ? FreieNachkommastellen : 0;
}

int KonstantenZahl(int art)
{
    // Indexed by the kind; the gueltig check keeps the index inside the four entries.
    static constexpr int zahl[] = {2, 2, 0, 1};
    return gueltig(art) ? zahl[art] : 0;
}

int QuellenZahl(int art)
{
    static constexpr int zahl[] = {1, 1, 2, 1};
    return gueltig(art) ? zahl[art] : 0;
}

QString KonstantenName(const Kontext &ctx, int art, int index)
{
    if (index < 0 || index >= KonstantenZahl(art))
        return QString();
    // The mean value has a single constant with its own caption; the other kinds with constants
    // use 855 for the first one and 856 for the second.
    if (art == Mittelwert)
        return ctx.Text(868);
    return ctx.Text(index == 0 ? 855 : 856);
}

QString KonstantenStandard(int art, int index)
{
    if (index < 0 || index >= KonstantenZahl(art))
        return QString();
    if (art == Mittelwert)
        return QStringLiteral("5");
    return index == 0 ? QStringLiteral("0") : QStringLiteral("1");
}

QString QuellenName(const Kontext &ctx, int art, int index)
{
    if (index < 0 || index >= QuellenZahl(art))
        return QString();
    // For the dew point, the first source is captioned with the humidity unit and the second with
    // the °C unit; without a bus connection the caption ends in a bare blank.
    if (art == Taupunktart)
        return ctx.Text(917) + QLatin1Char(' ') + busEinheit(ctx, index == 0 ? EinheitProzentRF : EinheitGradC);
    return ctx.Text(917);
}

double LinearInterpolieren(double x, double x0, double y0, double x1, double y1)
{
    return (y1 - y0) * (x - x0) / (x1 - x0) + y0;
}

double Saettigungsdampfdruck(double t)
{
    const auto &tab = DampfdruckTabelle;
    std::size_t i = 0;   // lower point of the segment
    // Above the last point, the last segment is extended; below the first, i stays 0 and the first
    // segment is extended. The first branch also takes t = 120 exactly, so tab[i + 1] always
    // exists. A NaN fails both comparisons and gives NaN.
    if (t >= tab.back().t) {
        i = tab.size() - 2;
    } else if (t >= tab.front().t) {
        // The first point above t; the one before it is the segment's lower end. For t = 20.5, it
        // finds 21 °C, so i points at 20 °C, and the result lies halfway between 23.37 and 24.86.
        const auto oben = std::upper_bound(tab.begin(), tab.end(), t,
                                           [](double w, const Stuetzstelle &s) { return w < s.t; });
        i = std::size_t(oben - tab.begin()) - 1;
    }
    return LinearInterpolieren(t, tab[i].t, tab[i].p, tab[i + 1].t, tab[i + 1].p);
}

double Taupunkt(double rh, double t)
{
    const double e = Saettigungsdampfdruck(t);
    // A negative humidity makes the base of pow negative, and a non-integer power of it is NaN.
    return 100.0 * std::pow(rh * e / 288.68, 1.0 / 8.02) - 109.8;
}

} // namespace arithmetik
