/*
 * Computes the labels of a time axis and the spacings of value axes. Times are in days, as
 * einheitInTagen and the spacing ladder show. berechneZeitachse picks a title and a label format
 * from the span tmin..tmax. It then picks a mark spacing, either from a ladder of round steps or
 * from the user's unit and count. Finally it picks a first mark and a mark count and builds the
 * marks, keeping each time as given and writing its text in local time through the optional zone.
 * berechneY2Abstand and automatischerAbstand pick spacings of 1, 2 or 5 times a power of ten
 * together with decimal places.
 */
#include "plotvane/Achsenbeschriftung.h"

#include <algorithm>
#include <cmath>

namespace plotvane {

namespace achsen {
namespace {
using pvdatum::DateDiff;
using pvdatum::Einheit;

// Example: gerundet(0.123456, 3) gives 0.123.
double gerundet(double v, int dezimalen)
{
    const double f = std::pow(10.0, dezimalen);
    return std::round(v * f) / f;
}

// Without a zone, ort and normal return their input, so both directions of conversion are
// identities.
struct Kontext {
    const ZeitachsenEingabe &e;
    double ort(double t) const
    {
        return e.zone ? e.zone->ZuOrtszeit(t) : t;
    }
    double normal(double t) const
    {
        return e.zone ? e.zone->ZuNormalzeit(t) : t;
    }
    QString text(Zeitformat f, double t) const
    {
        const pvdatum::Formate &fm = *e.formate;
        switch (f) {
        case Zeitformat::LangeZeit: return fm.langeZeit(t);
        case Zeitformat::KurzeZeit: return fm.kurzeZeit(t);
        case Zeitformat::AllgemeinesDatum: return fm.allgemeinesDatum(t);
        case Zeitformat::KurzesDatum: return fm.kurzesDatum(t);
        }
        return QString();
    }
    // Works out how many labels fit. d = floor(plotBreite / width of a sample label with a "0"
    // prepended) - 1, capped at grenze and at least 3. Example: width 600 and a sample of 80 give
    // floor(7.5) - 1 = 6. Without a measuring function each character counts 7 units, and a width
    // of 0 or less gives grenze.
    int messeD(Zeitformat f, int grenze) const
    {
        const QString probe = QStringLiteral("0") + text(f, pvdatum::ausDatumZeit(1999, 11, 11, 12, 12, 12));
        const double breite = e.textBreite ? e.textBreite(probe) : probe.size() * 7.0;
        int d = breite > 0 ? static_cast<int>(std::floor(e.plotBreite / breite)) - 1 : grenze;
        d = std::min(d, grenze);
        return std::max(d, 3);
    }
};

int tagImMonat(double t) { return pvdatum::zuDatum(t).day(); }
} // namespace

// Unit 1 is an hour, 2 a day and 3 a month counted as 30 days. Any other value counts as 1/1440 of
// a day.
double einheitInTagen(int einheit)
{
    switch (einheit) {
    case 1: return 1.0 / 24.0;
    case 2: return 1.0;
    case 3: return 30.0;
    default: return 1.0 / 1440.0;
    }
}

Zeitachse berechneZeitachse(const ZeitachsenEingabe &e)
{
    Zeitachse z;
    const double tmin = e.tmin, tmax = e.tmax;
    // Comparing with 1e308 rejects infinities and NaN. An unusable range or missing formats
    // returns the axis with gesetzt false and no marks.
    if (!(tmin < 1e308) || !(tmax < 1e308) || !pvdatum::gueltig(tmin) || !pvdatum::gueltig(tmax) || !e.formate)
        return z;
    z.gesetzt = true;
    const Kontext k{e};
    const pvdatum::Formate &fm = *e.formate;
    const double otmin = k.ort(tmin), otmax = k.ort(tmax);
    const double ortMitte = k.ort((tmin + tmax) / 2);
    // This compares calendar days in local time. It decides below whether the labels need a date
    // as well as a time.
    const bool ortVerschiedeneTage = pvdatum::zuDatum(otmin) != pvdatum::zuDatum(otmax);
    int grenze = 10;

    // title and format
    if (DateDiff(Einheit::Sekunden, tmin, tmax) < 60) {
        z.format = Zeitformat::LangeZeit;
        z.titel = fm.kurzesDatum(otmin);
    } else if (DateDiff(Einheit::Stunden, tmin, tmax) < 24) {
        z.format = Zeitformat::LangeZeit;
        if (tagImMonat(otmin) == tagImMonat(otmax)) {
            z.titel = fm.kurzesDatum(ortMitte);
        } else {
            z.titel = fm.kurzesDatum(otmin) + QStringLiteral(" - ") + fm.kurzesDatum(otmax);
            // This check uses the days of month of the unconverted times, unlike the title above,
            // which uses local times.
            if (tagImMonat(tmin) - tagImMonat(tmax) < 3)
                z.format = Zeitformat::AllgemeinesDatum;
        }
    } else if (const long long tage = DateDiff(Einheit::Tage, tmin, tmax); tage <= 7) {
        z.format = tage == 0 ? Zeitformat::KurzeZeit
                 : tage <= 4 ? Zeitformat::AllgemeinesDatum
                             : Zeitformat::KurzesDatum;
        if (tagImMonat(tmin) == tagImMonat(tmax))
            z.titel = fm.kurzesDatum(ortMitte);
        else
            z.titel = fm.kurzesDatum(otmin) + QStringLiteral(" - ") + fm.kurzesDatum(otmax);
    } else {
        // Spans longer than seven days allow up to 20 labels instead of 10.
        grenze = 20;
        z.format = Zeitformat::KurzesDatum;
        const QDate a = pvdatum::zuDatum(tmin), b = pvdatum::zuDatum(tmax);
        if (DateDiff(Einheit::Monate, tmin, tmax) <= 1 && a.month() == b.month() && a.year() == b.year())
            z.titel = fm.monatJahr(ortMitte);
        else
            z.titel = fm.monatJahr(otmin) + QStringLiteral(" - ") + fm.monatJahr(otmax);
    }

    int d = k.messeD(z.format, grenze);
    double abstand = 0;
    bool zwoelfStunden = false;
    enum { Normal, Monate, Halbjahre, Jahre } schritte = Normal;
    if (e.gridAuto) {
        struct Stufe { Einheit einheit; int faktor; double tage; };
        // The first step whose unit count over the span is at most faktor·d wins, and its spacing
        // in days goes into abstand. Example: a 3-hour span with d = 6 counts 180 minutes. The
        // minute steps 2, 5 and 15 allow 12, 30 and 90, and step 30 allows 180, so abstand is
        // 30/1440 days.
        static const Stufe leiter[] = {
            {Einheit::Sekunden, 1, 1.0 / 86400}, {Einheit::Sekunden, 2, 2.0 / 86400},
            {Einheit::Sekunden, 5, 5.0 / 86400}, {Einheit::Sekunden, 10, 10.0 / 86400},
            {Einheit::Sekunden, 30, 30.0 / 86400}, {Einheit::Sekunden, 60, 1.0 / 1440},
            {Einheit::Minuten, 2, 2.0 / 1440}, {Einheit::Minuten, 5, 5.0 / 1440},
            {Einheit::Minuten, 15, 15.0 / 1440}, {Einheit::Minuten, 30, 30.0 / 1440},
            {Einheit::Minuten, 60, 1.0 / 24}, {Einheit::Stunden, 2, 2.0 / 24},
            {Einheit::Stunden, 4, 4.0 / 24}, {Einheit::Stunden, 6, 6.0 / 24},
            {Einheit::Stunden, 12, 12.0 / 24}, {Einheit::Stunden, 24, 1.0},
            {Einheit::Tage, 2, 2.0}, {Einheit::Tage, 7, 7.0},
            {Einheit::Monate, 1, 30.0}, {Einheit::Monate, 2, 182.625},
            {Einheit::Jahre, 1, 182.625},
        };
        // When no step fits, the marks fall at year starts.
        abstand = 365.25;
        schritte = Jahre;
        for (const Stufe &s : leiter) {
            if (DateDiff(s.einheit, tmin, tmax) <= static_cast<long long>(s.faktor) * d) {
                abstand = s.tage;
                // The 30-day entry selects month stepping. Both 182.625 entries select half-year
                // stepping.
                schritte = s.tage == 30.0 ? Monate : s.tage == 182.625 ? Halbjahre : Normal;
                break;
            }
        }
        // A 12-hour spacing over different local days needs date and time in each label, so the
        // label count is measured again for that format and kept within 2..10.
        if (abstand == 0.5) {
            zwoelfStunden = true;
            if (ortVerschiedeneTage) {
                z.format = Zeitformat::AllgemeinesDatum;
                d = std::clamp(k.messeD(z.format, 10), 2, 10);
            }
        } else if (abstand == 1.0) {
            z.format = Zeitformat::KurzesDatum;
        }
    } else {
        // The unit is clamped to 0..3 and the count is at least 1. Example: unit 1 with count 2
        // gives 2/24 days. A span of one day then gives n = 12 + 1 = 13 marks. Above 49 the count
        // is capped at 50.
        const int einheit = std::clamp(e.gridEinheit, 0, 3);
        const double anzahl = std::max(1.0, std::floor(e.gridAnzahl));
        abstand = anzahl * einheitInTagen(einheit);
        const double n = std::floor(std::fabs(tmax - tmin) / abstand) + 1;
        d = n > 49 ? 50 : std::max(2, static_cast<int>(n));
        if (einheit == 3)
            schritte = Monate;
    }
    z.anzahlD = d;
    z.abstand = abstand;

    // first label and count
    int c = d;
    double s = 0;
    if (schritte == Monate) {
        c = d;
    } else if (schritte == Halbjahre) {
        // Half-year marks start at 1 January of tmin's year and then advance by 182.625 days.
        s = pvdatum::ausDatum(QDate(pvdatum::zuDatum(tmin).year(), 1, 1));
    } else if (schritte == Jahre) {
        // Year marks start at 1 January of the year before tmin's, one mark per year.
        s = pvdatum::ausDatum(QDate(pvdatum::zuDatum(tmin).year() - 1, 1, 1));
    } else if (abstand <= 2.0) {
        // s is a whole multiple of abstand near tmin, and two extra marks cover both ends.
        s = std::floor(tmin / abstand + abstand / 2) * abstand;
        c = d + 2;
        // For spacings above 2 hours the grid start is converted through normal(). If that moved
        // it, four extra marks are built instead of two.
        if (abstand > 2.0 / 24 + 1e-12) {
            const double umgerechnet = k.normal(s);
            if (umgerechnet != s) {
                s = umgerechnet;
                c = d + 4;
            }
        }
    } else {
        s = std::floor(tmin / abstand) * abstand;
    }

    // Labels carry both date and short time for the 12-hour spacing or the general date format,
    // but only when the local span covers different days.
    const bool datumUndZeit = (zwoelfStunden || z.format == Zeitformat::AllgemeinesDatum) && ortVerschiedeneTage;
    const QDate monatsAnfang = [&] {
        const QDate a = pvdatum::zuDatum(tmin);
        return QDate(a.year(), a.month(), 1);
    }();
    // A manual month grid steps by its count: count 3 puts marks 3, 6, 9, … months after the first
    // of tmin's month. The automatic grid steps one month.
    const int monatsSchritt = schritte == Monate && !e.gridAuto
                                  ? static_cast<int>(std::max(1.0, std::floor(e.gridAnzahl)))
                                  : 1;
    z.marken.reserve(c);
    for (int i = 1; i <= c; ++i) {
        double t;
        if (schritte == Monate)
            t = pvdatum::ausDatum(monatsAnfang.addMonths(i * monatsSchritt));
        else if (schritte == Jahre)
            t = pvdatum::ausDatum(QDate(pvdatum::zuDatum(s).year() + i - 1, 1, 1));
        else
            t = s + (i - 1) * abstand;
        // The mark keeps time t as given, and only its text uses local time.
        const double ot = k.ort(t);
        QString text = datumUndZeit ? fm.kurzesDatum(ot) + QLatin1Char(' ') + fm.kurzeZeit(ot) : k.text(z.format, ot);
        z.marken.push_back({t, text});
    }
    return z;
}

// Returns the smallest number of decimals, up to 6, that keeps the value within a relative 1e-12.
// Examples: 0.25 gives 2 and 5 gives 0. A value such as 1/3 fits none and gives 7.
int dezimalenFuer(double abstand)
{
    for (int n = 0; n <= 6; ++n)
        if (std::fabs(gerundet(abstand, n) - abstand) <= std::fabs(abstand) * 1e-12)
            return n;
    return 7;
}

// Returns an empty Abstand when the right axis is hidden or a limit is not below 1e308. In manual
// mode the spacing is y2Anzahl, with its decimals only when the range is positive.
Abstand berechneY2Abstand(bool rechtsGezeigt, double rechtsMin, double rechtsMax, double linksMin, double linksMax,
                          double linksAbstand, bool autoY2, double y2Anzahl)
{
    Abstand a;
    if (!rechtsGezeigt || !(rechtsMin < 1e308) || !(rechtsMax < 1e308))
        return a;
    const double r = rechtsMax - rechtsMin;
    if (autoY2) {
        // n is the number of left-axis intervals, or 1 when the left spacing is 0.
        const double n = linksAbstand == 0 ? 1 : std::round((linksMax - linksMin) / linksAbstand);
        if (r > 0 && n > 0 && std::isfinite(r)) {
            const double schritt = gerundet(r / n, 10);
            // ganz is the step in millionths. stellen is its digit count, capped at 12, so
            // exponent = stellen - 7 is the power of ten of the step. Example: right range 50 over
            // n = 10 gives step 5 and ganz 5e6, which has 7 digits. Then exponent is 0 and g is 5,
            // so abstand is 2 and dezimalen is 0.
            const double ganz = std::floor(schritt * 1e6);
            int stellen = 0;
            if (ganz >= 1)
                stellen = std::min(12, static_cast<int>(std::floor(std::log10(ganz))) + 1);
            // guard against log10 landing just below a power of ten
            if (stellen < 12 && ganz >= std::pow(10.0, stellen))
                ++stellen;
            const int exponent = stellen - 7;
            const double zehn = std::pow(10.0, exponent);
            const double g = schritt / zehn;
            a.abstand = g <= 2 ? zehn : g <= 5 ? 2 * zehn : 5 * zehn;
            a.dezimalen = -exponent;
        }
    } else {
        a.abstand = y2Anzahl;
        a.dezimalen = r > 0 ? dezimalenFuer(y2Anzahl) : 0;
    }
    return a;
}

// Picks the spacing for at most hoechstens intervals: the raw step r / hoechstens rounded up to 1,
// 2, 5 or 10 times its power of ten. Example: 0..0.37 with 10 gives a raw step of 0.037 and g 3.7,
// so the spacing is 0.05 with 2 decimals. A raw step of 0.07 gives 0.1, and the increased exponent
// gives 1 decimal. An empty, non-finite or inverted range or hoechstens < 1 returns the default
// Abstand.
Abstand automatischerAbstand(double min, double max, int hoechstens)
{
    Abstand a;
    const double r = max - min;
    if (!(r > 0) || !std::isfinite(r) || hoechstens < 1)
        return a;
    const double roh = r / hoechstens;
    int exponent = static_cast<int>(std::floor(std::log10(roh)));
    double zehn = std::pow(10.0, exponent);
    double schritt;
    const double g = roh / zehn;
    if (g <= 1) schritt = zehn;
    else if (g <= 2) schritt = 2 * zehn;
    else if (g <= 5) schritt = 5 * zehn;
    else { schritt = 10 * zehn; ++exponent; }
    a.abstand = schritt;
    a.dezimalen = std::max(0, -exponent);
    return a;
}

} // namespace achsen

} // namespace plotvane
