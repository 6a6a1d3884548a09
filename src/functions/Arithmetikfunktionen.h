#pragma once
// The catalogue of the function kinds a function window computes from logger
// data, the result markers and the formulas they use.
//
// Kinds (the index stored in function windows and view files):
//   0 scaling                 offset + scale * value
//   1 scaling and summing up  the scaled values summed from record 1 on
//   2 dew point               from relative humidity (source 1) and temperature (source 2)
//   3 mean value              over the last N records
//
// A result is a double; three ranges carry failures instead of values:
//   KeinErgebnis (1e307)                   no result
//   2e307 + v * 1e300 (FehlerwertMarker)   the source held the error value v here
//   1e307 + e * 1e300 (RechenfehlerMarker) the computation failed with error number e
#include <QString>

#include <cmath>

struct Kontext;

namespace arithmetik {

inline constexpr int FunktionsArtenZahl = 4;
enum Art : int { Skalierung = 0, Summierung = 1, Taupunktart = 2, Mittelwert = 3 };

inline constexpr double KeinErgebnis = 1e307;
inline constexpr double FehlerwertBasis = 2e307;
inline constexpr double MarkerSchritt = 1e300;
// The error value whose text (the bus library's) a failure marker without an
// error value of its own shows: "no result".
inline constexpr double KeinErgebnisFehlerwert = 16362;
// A source value above this is a logger error value, not a measurement.
inline constexpr double FehlerwertGrenze = 13056;
// Error numbers of a computation that did not give a finite number.
inline constexpr int FehlerUngueltigesArgument = 5;   // NaN: e.g. a root of a negative number
inline constexpr int FehlerUeberlauf = 6;             // infinity
// Unit and measurement-kind codes of the bus library the dew point relies on.
inline constexpr int EinheitGradC = 1, EinheitProzentRF = 10;
inline constexpr int MessartTemperatur = 1, MessartFeuchte = 10, MessartTaupunkt = 13;
// "Free choice" of the decimal places in the catalogue.
inline constexpr int FreieNachkommastellen = 255;
inline constexpr int MaxNachkommastellen = 8;

inline double FehlerwertMarker(double v) { return FehlerwertBasis + v * MarkerSchritt; }
inline double RechenfehlerMarker(int e) { return KeinErgebnis + e * MarkerSchritt; }
inline bool istMarker(double x) { return !(x < KeinErgebnis); }
inline bool istFehlerwertMarker(double x) { return x >= FehlerwertBasis; }
// The error value a FehlerwertMarker carries (the reader adds 0.1 and truncates).
double FehlerwertAusMarker(double x);
inline bool istQuellFehlerwert(double v) { return v > FehlerwertGrenze; }

// --- Catalogue; any other kind gives "" or 0.
QString FunktionsName(const Kontext &ctx, int art);
// The four description lines joined by line breaks.
QString FunktionsBeschreibung(const Kontext &ctx, int art);
// The bus library's texts for the dew point ("°C", "dew point"); "" for the others.
QString StandardEinheit(const Kontext &ctx, int art);
QString StandardMessart(const Kontext &ctx, int art);
int StandardNachkommastellen(int art);
int KonstantenZahl(int art);
int QuellenZahl(int art);
// index counted from 0
QString KonstantenName(const Kontext &ctx, int art, int index);
QString KonstantenStandard(int art, int index);
QString QuellenName(const Kontext &ctx, int art, int index);

// --- Formulas
double LinearInterpolieren(double x, double x0, double y0, double x1, double y1);
// Saturation vapour pressure (hPa) over water at t °C, interpolated in the
// table from -40 to 120 °C and extrapolated beyond it.
double Saettigungsdampfdruck(double t);
// Dew point (°C) from relative humidity (percent) and temperature (°C).
double Taupunkt(double rh, double t);

inline constexpr double Zehnerpotenz[MaxNachkommastellen + 1] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// The exact form of Runden, through the text of the 15 significant digits.
double RundenUeberText(double x, int stellen);

// x rounded to `stellen` decimals (0..8) the way it is shown: half away from
// zero on its 15 significant digits, read back as the nearest double. Values
// of 2^53 and more are whole numbers already and stay as they are; a zero
// comes back without a sign.
inline double Runden(double x, int stellen)
{
    const double betrag = std::fabs(x);
    if (!(betrag < 9007199254740992.0))
        return x;   // 2^53 and above (markers too), NaN, infinity
    stellen = stellen < 0 ? 0 : stellen > MaxNachkommastellen ? MaxNachkommastellen : stellen;
    const double p = Zehnerpotenz[stellen];
    const double vp = betrag * p;
    if (vp < 1e15) {
        // The product and the value's 15 significant digits lie within
        // 5.2e-15 * vp of each other; away from a half they round alike.
        // k / p is the double nearest to the decimal k * 10^-p, which is
        // what reading the text back gives.
        const double rest = vp - std::floor(vp);
        if (std::fabs(rest - 0.5) > vp * 1e-14)
            return std::copysign(std::floor(vp + 0.5) / p, x) + 0.0;   // vp + 0.5 is exact below 2^52
    }
    return RundenUeberText(x, stellen);
}

} // namespace arithmetik
