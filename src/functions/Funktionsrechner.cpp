#include "functions/Funktionsrechner.h"

#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "functions/Arithmetikfunktionen.h"
#include "functions/ExakteSumme.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

using namespace arithmetik;

namespace {
constexpr double U = 1.1102230246251565e-16;   // 2^-53, the unit roundoff
constexpr qint64 NeuNach = 8;                   // the mean's window is summed afresh every 8 N records

bool mittelFehlerwert(double v)
{
    // the mean refuses 13056 itself (and anything that is not a number)
    return !(v < FehlerwertGrenze);
}
} // namespace

// The running window of the mean: the valid values of the last N records
// as a running sum with the rounding errors of its additions kept aside
// (summe + ausgleich), a bound on what keeping them aside lost, and exact
// counts of error values and infinities. Now and then the window is summed
// afresh from its exact sum.
struct Funktionsrechner::Mittelfenster
{
    qint32 groesse = 0;
    double summe = 0, ausgleich = 0;   // the sum is summe + ausgleich
    double fehler = 0;                 // bound on |summe + ausgleich - exact sum|; 0: exact
    qint32 fehlerwerte = 0, unendliche = 0;
    qint64 seitNeu = 0;

    // The exact sum of the valid values rounded to the nearest double, when
    // the bound allows to name it.
    bool gerundeteSumme(double &ergebnis) const
    {
        const double r = summe + ausgleich;
        const double rest = std::fabs(summe) >= std::fabs(ausgleich) ? (summe - r) + ausgleich : (ausgleich - r) + summe;
        if (!std::isfinite(r) || !std::isfinite(fehler))
            return false;
        ergebnis = r;
        if (fehler == 0)
            return true;   // summe + ausgleich is the exact sum, r its rounding
        // half the gap to the neighbouring doubles (below a power of two
        // the gap is half as wide)
        const auto bits = std::bit_cast<std::uint64_t>(std::fabs(r));
        const std::uint64_t exponent = bits >> 52;
        const bool zweierpotenz = (bits & ((std::uint64_t(1) << 52) - 1)) == 0;
        const std::uint64_t abstand = zweierpotenz ? 54 : 53;
        if (exponent <= abstand)
            return false;
        const double halbeLuecke = std::bit_cast<double>((exponent - abstand) << 52);
        return std::fabs(rest) + fehler < halbeLuecke;
    }
};

Funktionsrechner::Funktionsrechner(Kontext &ctx) : m_ctx(ctx) {}

void Funktionsrechner::setzeQuellen(const QVector<FunktionsQuelle> &quellen)
{
    m_quellen = quellen;
}

double Funktionsrechner::wert(int j, qint32 n) const
{
    if (j < 0 || j >= m_quellen.size())
        return 0;
    const FunktionsQuelle &q = m_quellen[j];
    return (q.werte && n >= 1 && n <= q.anzahl) ? q.werte[n - 1] : 0;
}

qint32 Funktionsrechner::naechsterGueltiger(int j, qint32 n)
{
    const FunktionsQuelle &q = m_quellen[j];
    if (m_linear) {
        if (m_naechster.size() < m_quellen.size())
            m_naechster.resize(m_quellen.size());
        QVector<qint32> &tab = m_naechster[j];
        if (tab.isEmpty()) {
            try {
                tab.resize(q.anzahl + 1);
                qint32 naechster = 0;
                for (qint32 i = q.anzahl; i >= 1; --i) {
                    tab[i] = naechster;
                    if (q.werte[i - 1] < FehlerwertGrenze)
                        naechster = i;
                }
            } catch (const std::bad_alloc &) {
                tab.clear();
                m_linear = false;   // the direct search needs no memory
            }
        }
        if (!tab.isEmpty())
            return n >= 1 && n <= q.anzahl ? tab[n] : 0;
    }
    for (qint32 i = n + 1; i <= q.anzahl; ++i)
        if (q.werte[i - 1] < FehlerwertGrenze)
            return i;
    return 0;
}

bool Funktionsrechner::quellePruefen(int j, qint32 n, qint32 &verschiebung, double &marker)
{
    verschiebung = 0;
    const double v = wert(j, n);
    if (!istQuellFehlerwert(v))
        return true;
    marker = FehlerwertMarker(v);
    if (n >= m_quellen[j].anzahl)
        return false;   // the last record has nothing after it
    if (FehlerwertModus == Unentschieden) {
        if (FunktionsArt == Mittelwert) {
            FehlerwertModus = NichtErsetzen;
        } else {
            const QString frage = m_ctx.Text(797) + m_quellen[j].caption + QLatin1Char('\n') + m_ctx.Text(798);
            FehlerwertModus = m_ctx.ZeigeMeldung(frage, mb::YesNo | mb::Question, produkt::Name) == mb::Yes
                                  ? NaechsterGueltiger
                                  : NichtErsetzen;
        }
    }
    if (FehlerwertModus != NaechsterGueltiger)
        return false;
    const qint32 i = naechsterGueltiger(j, n);
    if (i == 0)
        return false;
    verschiebung = i - n;
    return true;
}

double Funktionsrechner::endergebnis(double x, bool &ok)
{
    if (std::isnan(x) || std::isinf(x)) {
        LetzterWert = RechenfehlerMarker(std::isnan(x) ? FehlerUngueltigesArgument : FehlerUeberlauf);
        ok = false;
        return LetzterWert;
    }
    LetzterWert = x;
    ok = true;
    return Runden(x, Nachkommastellen);
}

qint32 Funktionsrechner::mittelAnzahl() const
{
    const double n = Konstanten.isEmpty() ? 0 : Konstanten[0];
    if (!(n > 1))
        return 0;
    // a fraction of a value cannot be averaged: N counts whole values
    return qint32(std::floor(std::min(n, double(std::numeric_limits<qint32>::max()))));
}

double Funktionsrechner::direkterMittelwert(qint32 n, qint32 anzahl) const
{
    ExakteSumme summe;
    for (qint32 i = n; i > n - anzahl; --i) {
        const double v = wert(0, i);
        if (mittelFehlerwert(v))
            return KeinErgebnis;
        summe.addiere(v);
    }
    return summe.wert() / anzahl;
}

double Funktionsrechner::mittelwert(qint32 n, bool &ok)
{
    const qint32 nMax = mittelAnzahl();
    if (nMax == 0) {
        ok = false;
        return KeinErgebnis;
    }
    const qint32 anzahl = std::min(n, nMax);
    return endergebnis(direkterMittelwert(n, anzahl), ok);
}

double Funktionsrechner::berechne(qint32 n, bool &ok)
{
    ok = false;
    const int quellen = QuellenZahl(FunktionsArt);
    if (quellen == 0 || m_quellen.size() < quellen)
        return KeinErgebnis;
    qint32 verschiebung[2] = {0, 0};
    for (int j = 0; j < quellen; ++j) {
        double marker = 0;
        if (!quellePruefen(j, n, verschiebung[j], marker)) {
            LetzterWert = marker;
            return marker;
        }
    }
    const double offset = Konstanten.value(0);
    const double faktor = Konstanten.value(1);
    double x = 0;
    switch (FunktionsArt) {
    case Skalierung:
        x = offset + faktor * wert(0, n + verschiebung[0]);
        break;
    case Summierung: {
        const double v = wert(0, n + verschiebung[0]);
        if (n == 1) {
            // the sum starts here, so a failure here breaks all of it
            if (!(v < FehlerwertGrenze)) {
                LetzterWert = KeinErgebnis;
                return KeinErgebnis;
            }
            x = offset + faktor * v;
            if (std::isfinite(x) && !(x < KeinErgebnis)) {
                LetzterWert = KeinErgebnis;
                return KeinErgebnis;
            }
        } else {
            if (!(LetzterWert < KeinErgebnis))
                return LetzterWert;
            x = LetzterWert + offset + faktor * v;
        }
        break;
    }
    case Taupunktart:
        x = Taupunkt(wert(0, n + verschiebung[0]), wert(1, n + verschiebung[1]));
        break;
    case Mittelwert:
        return mittelwert(n, ok);
    default:
        return KeinErgebnis;
    }
    return endergebnis(x, ok);
}

double Funktionsrechner::FunktionswertBerechnen(qint32 n, bool &ok)
{
    m_linear = false;
    return berechne(n, ok);
}

Funktionsrechner::Mittelfenster Funktionsrechner::fensterNeu(qint32 groesse, qint32 n) const
{
    // afresh from the exact sum of the window (O(N) every 8 N records)
    const qint32 erster = std::max(1, n - groesse + 1);
    Mittelfenster neu;
    neu.groesse = groesse;
    ExakteSumme exakt;
    for (qint32 i = erster; i <= n; ++i) {
        const double v = wert(0, i);
        if (mittelFehlerwert(v))
            ++neu.fehlerwerte;
        else if (!std::isfinite(v))
            ++neu.unendliche;
        else
            exakt.addiere(v);
    }
    neu.summe = exakt.wert();
    exakt.addiere(-neu.summe);
    neu.ausgleich = exakt.wert();
    exakt.addiere(-neu.ausgleich);
    neu.fehler = std::fabs(exakt.wert()) * (1 + 4 * U);
    return neu;
}

bool Funktionsrechner::ersetzbar(qint32 n)
{
    qint32 verschiebung = 0;
    double marker = 0;
    return quellePruefen(0, n, verschiebung, marker);
}

namespace {

constexpr qint32 Block = 4096;          // records computed again when they bring new exponents
constexpr double Zwei52 = 4503599627370496.0;

// How many records the exact running sum of the mean may go without being
// summed afresh, from the smallest and largest biased binary exponent of the
// valid values that are not zero; 0 when the values do not allow it.
// Every sum and every rounding error of a sum of such values is a multiple
// of the unit 2^(kleinster - 52), and a sum of rounding errors is exact in a
// double while it stays below 2^53 units.
qint64 exakteSpanne(std::uint64_t kleinsterFeld, std::uint64_t groessterFeld, qint32 n)
{
    if (kleinsterFeld > groessterFeld)
        return std::numeric_limits<qint64>::max();   // only zeros so far
    if (kleinsterFeld <= 52 || groessterFeld == 0x7FF)
        return 0;   // a subnormal unit or an infinite value
    const int kleinster = int(kleinsterFeld) - 1023, groesster = int(groessterFeld) - 1023;
    // |window sum| < 2^summe, each rounding error at most 2^(summe - 53), two additions a record
    const int summe = groesster + 1 + int(std::ceil(std::log2(double(n))));
    const int spielraum = kleinster - summe + 54;
    if (spielraum < 2)
        return 0;
    return spielraum >= 62 ? std::numeric_limits<qint64>::max() : ((qint64(1) << spielraum) - 1) / 2;
}

} // namespace

// What every record of the mean needs besides the window.
struct Funktionsrechner::MittelRahmen
{
    const double *v = nullptr;
    qint32 groesse = 0;
    qint64 neuNach = 0;
    double p = 1, pDurchN = 1;   // p / N: the mean times p in one multiplication once the window is full
    // the last record, when the quick way computed it: its sum, for LetzterWert
    double letzteSumme = 0;
    qint32 letzteAnzahl = 0;
    // biased binary exponents of the valid values that are not zero, so far
    std::uint64_t kleinsterFeld = 0x7FF, groessterFeld = 0;
};

// One record's result from the window, the long way (the usual record takes
// the quick one in mittelBlock): `sicher` when `summe` is the exact window
// sum rounded to a double.
double Funktionsrechner::mittelErgebnis(qint32 n, qint32 fehlerwerte, qint32 unendliche, bool sicher, double summe,
                                        const MittelRahmen &r)
{
    const double neu = r.v[n - 1];
    if (istQuellFehlerwert(neu) && !ersetzbar(n)) {
        LetzterWert = FehlerwertMarker(neu);
        return LetzterWert;
    }
    if (fehlerwerte > 0) {
        LetzterWert = KeinErgebnis;
        return KeinErgebnis;
    }
    const qint32 anzahl = std::min(n, r.groesse);
    bool ok = false;
    if (unendliche > 0 || !sicher) {
        ++m_direktSummen;
        return endergebnis(direkterMittelwert(n, anzahl), ok);
    }
    return endergebnis(summe / anzahl, ok);
}

template <bool Exakt>
bool Funktionsrechner::mittelBlock(qint32 von, qint32 bis, double *ziel, Mittelfenster &f, MittelRahmen &r)
{
    // The window's state in local variables while the block runs.
    double summe = f.summe, ausgleich = f.ausgleich, fehler = f.fehler;
    qint32 fehlerwerte = f.fehlerwerte, unendliche = f.unendliche;
    qint64 seitNeu = f.seitNeu;
    double letzteSumme = r.letzteAnzahl > 0 ? r.letzteSumme : std::numeric_limits<double>::quiet_NaN();
    const double *const v = r.v;
    const qint32 groesse = r.groesse;
    const qint64 neuNach = r.neuNach;
    const double pDurchN = r.pDurchN, p = r.p;
    // The exact way holds for magnitudes in [unten, oben) (and zero).
    const double unten = r.kleinsterFeld <= r.groessterFeld ? std::ldexp(1.0, int(r.kleinsterFeld) - 1023) : 0;
    const double oben = r.kleinsterFeld <= r.groessterFeld ? std::ldexp(1.0, int(r.groessterFeld) - 1022) : 0;

    // the rounding error of summe + x, found exactly, goes to ausgleich
    const auto nimm = [&](double x, bool summeGroesser) {
        const double t = summe + x;
        const double e = summeGroesser || std::fabs(summe) >= std::fabs(x) ? (summe - t) + x : (x - t) + summe;
        if constexpr (Exakt) {
            ausgleich += e;   // exact: see exakteSpanne
        } else {
            // what adding it loses counts as error (without a branch: it
            // would be unpredictable)
            const double a = ausgleich + e;
            const double b = a - ausgleich;
            fehler += std::fabs((ausgleich - (a - b)) + (e - b)) * (1 + 4 * U);
            ausgleich = a;
        }
        summe = t;
    };
    bool bereichGehalten = true;
    const auto klasse = [&](double x, double vorzeichen, bool summeGroesser) {
        if (!(x < FehlerwertGrenze)) {
            fehlerwerte += qint32(vorzeichen);
        } else if constexpr (Exakt) {
            // a value outside the magnitudes (an infinity too) ends the block
            const double betrag = std::fabs(x);
            if (!(betrag >= unten && betrag < oben) && x != 0)
                bereichGehalten = false;
            nimm(vorzeichen * x, summeGroesser);
        } else if (std::isfinite(x)) {
            nimm(vorzeichen * x, false);
        } else {
            unendliche += qint32(vorzeichen);
        }
    };

    for (qint32 n = von; n <= bis; ++n) {
        // while |summe| >= oben it is the larger of each addition (the exact way)
        const bool summeGroesser = Exakt && std::fabs(summe) >= oben;
        klasse(v[n - 1], 1, summeGroesser);
        if (n > groesse)
            klasse(v[n - 1 - groesse], -1, summeGroesser);
        if (Exakt && !bereichGehalten)
            break;
        if (++seitNeu >= neuNach || (!Exakt && !std::isfinite(summe))) {
            const Mittelfenster frisch = fensterNeu(groesse, n);
            summe = frisch.summe;
            ausgleich = frisch.ausgleich;
            fehler = frisch.fehler;
            fehlerwerte = frisch.fehlerwerte;
            unendliche = frisch.unendliche;
            seitNeu = 0;
        }
        double gerundet = 0;
        bool sicher = false;
        if constexpr (Exakt) {
            gerundet = summe + ausgleich;   // the exact sum, rounded once
            sicher = true;
        } else {
            Mittelfenster g;
            g.summe = summe;
            g.ausgleich = ausgleich;
            g.fehler = fehler;
            sicher = g.gerundeteSumme(gerundet);
        }
        // The usual record, the quick way: Runden(summe / N) without its
        // division. The product y lies within 4.2 units of the last place of
        // (summe / N) * p, so away from a half it rounds to the same k: the
        // integer nearest to y, found by adding and taking off 2^52 (exact
        // below 2^52). With no error value in the window there is none at
        // this record either.
        const double y = std::fabs(gerundet * pDurchN);
        bool schnell = false;
        // (the exact way knows no doubt and meets no infinity)
        if ((Exakt || (sicher && unendliche == 0)) && fehlerwerte == 0 && n >= groesse && y < 1e15) {
            const double k = (y + Zwei52) - Zwei52;
            if (0.5 - std::fabs(y - k) > y * 1e-14) {
                const double q = k / p;
                ziel[n - 1] = gerundet > 0 ? q : -q + 0.0;   // no sign on a zero
                letzteSumme = gerundet;
                schnell = true;
            }
        }
        if (!schnell) {
            ziel[n - 1] = mittelErgebnis(n, fehlerwerte, unendliche, sicher, gerundet, r);
            letzteSumme = std::numeric_limits<double>::quiet_NaN();
        }
    }
    if (!std::isnan(letzteSumme)) {
        r.letzteSumme = letzteSumme;
        r.letzteAnzahl = r.groesse;
    } else if (bis >= von) {
        r.letzteAnzahl = 0;
    }
    f.summe = summe;
    f.ausgleich = ausgleich;
    f.fehler = fehler;
    f.fehlerwerte = fehlerwerte;
    f.unendliche = unendliche;
    f.seitNeu = seitNeu;
    return bereichGehalten;
}

void Funktionsrechner::mittelSerie(qint32 m, double *ziel)
{
    // Block by block. While the binary exponents of the values allow it, the
    // running sum counts its rounding errors exactly and cheaply; otherwise
    // it bounds what it loses and falls back to the direct sum where the
    // bound leaves a digit in doubt. A block that brings values outside the
    // exponents assumed is computed again under the new ones, from a window
    // summed afresh.
    MittelRahmen r;
    r.v = std::as_const(m_quellen)[0].werte;
    r.groesse = mittelAnzahl();
    r.p = Zehnerpotenz[std::clamp(Nachkommastellen, 0, MaxNachkommastellen)];
    r.pDurchN = r.p / r.groesse;
    const auto bereich = [&](qint32 von, qint32 bis) {
        for (qint32 i = von - 1; i < bis; ++i) {
            const std::uint64_t bits = std::bit_cast<std::uint64_t>(r.v[i]);
            const std::uint64_t feld = (bits >> 52) & 0x7FF;
            if (r.v[i] < FehlerwertGrenze && (bits << 1) != 0) {
                r.kleinsterFeld = std::min(r.kleinsterFeld, feld);
                r.groessterFeld = std::max(r.groessterFeld, feld);
            }
        }
    };
    bereich(1, std::min(m, Block));
    Mittelfenster f;
    f.groesse = r.groesse;
    bool exakt = false;
    const auto einstellen = [&] {
        const qint64 spanne = exakteSpanne(r.kleinsterFeld, r.groessterFeld, r.groesse);
        exakt = spanne >= r.groesse;
        // the exact way needs no fresh sum but to keep its rest within the span
        r.neuNach = exakt ? std::min<qint64>(spanne, qint64(1) << 40) : NeuNach * r.groesse;
        f.seitNeu = r.neuNach - 1;   // afresh at the next record
    };
    einstellen();
    for (qint32 von = 1; von <= m; von = qint32(std::min<qint64>(qint64(von) + Block, qint64(m) + 1))) {
        const qint32 bis = qint32(std::min<qint64>(qint64(von) + Block - 1, m));
        if (!exakt) {
            mittelBlock<false>(von, bis, ziel, f, r);
            continue;
        }
        const Mittelfenster vorher = f;
        const double letzteSummeVorher = r.letzteSumme;
        const qint32 letzteAnzahlVorher = r.letzteAnzahl;
        const double letzterVorher = LetzterWert;
        const qint64 direktVorher = m_direktSummen;
        if (!mittelBlock<true>(von, bis, ziel, f, r)) {
            // a value outside the exponents assumed: the block again under
            // the exponents it has
            f = vorher;
            r.letzteSumme = letzteSummeVorher;
            r.letzteAnzahl = letzteAnzahlVorher;
            LetzterWert = letzterVorher;
            m_direktSummen = direktVorher;
            bereich(von, bis);
            einstellen();
            if (exakt)
                mittelBlock<true>(von, bis, ziel, f, r);
            else
                mittelBlock<false>(von, bis, ziel, f, r);
        }
    }
    if (r.letzteAnzahl > 0)
        LetzterWert = r.letzteSumme / r.letzteAnzahl;
}

void Funktionsrechner::SerieBerechnen(qint32 m, double *ziel)
{
    m_linear = true;
    m_naechster.clear();
    const bool mittel = FunktionsArt == Mittelwert && !m_quellen.isEmpty() && m_quellen[0].werte &&
                        m <= m_quellen[0].anzahl && mittelAnzahl() > 0;
    if (mittel) {
        mittelSerie(m, ziel);
    } else {
        for (qint32 n = 1; n <= m; ++n) {
            bool ok = false;
            ziel[n - 1] = berechne(n, ok);
        }
    }
    m_linear = false;
    m_naechster.clear();
}
