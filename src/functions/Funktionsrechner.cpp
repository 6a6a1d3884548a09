#include "functions/Funktionsrechner.h"

#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "functions/Arithmetikfunktionen.h"
#include "functions/ExakteSumme.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

using namespace arithmetik;

namespace {
constexpr double U = 1.1102230246251565e-16;   // 2^-53, the unit roundoff
constexpr double GrosseZahl = 1e15;             // beyond it a rounded digit is no longer cheap to decide

double Zehnerpotenz(int stellen)
{
    static constexpr double p[MaxNachkommastellen + 1] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    return p[std::clamp(stellen, 0, MaxNachkommastellen)];
}

bool mittelFehlerwert(double v)
{
    // the mean refuses 13056 itself (and anything that is not a number)
    return !(v < FehlerwertGrenze);
}
} // namespace

// The running window of the mean: the valid values of the last N records
// as a compensated running sum, with a bound on its distance from their
// exact sum, and exact counts of error values and infinities. Every N
// records the sum is taken afresh from the exact sum of the window.
struct Funktionsrechner::Mittelfenster
{
    qint32 groesse = 0;
    double summe = 0, ausgleich = 0;   // the sum is summe + ausgleich
    double fehler = 0;                 // bound on |summe + ausgleich - exact sum|
    qint32 fehlerwerte = 0, unendliche = 0;
    qint32 seitNeu = 0;

    void nimm(double v, double vorzeichen)
    {
        if (mittelFehlerwert(v)) {
            fehlerwerte += qint32(vorzeichen);
        } else if (!std::isfinite(v)) {
            unendliche += qint32(vorzeichen);
        } else {
            // the rounding error of summe + x is found exactly and kept aside
            const double x = vorzeichen * v;
            const double t = summe + x;
            ausgleich += std::fabs(summe) >= std::fabs(x) ? (summe - t) + x : (x - t) + summe;
            summe = t;
            fehler += 2 * U * std::fabs(ausgleich);
        }
    }
};

Funktionsrechner::Funktionsrechner(Kontext &ctx) : m_ctx(ctx) {}
Funktionsrechner::~Funktionsrechner() = default;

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
    if (m_linear && m_fenster) {
        const Mittelfenster &f = *m_fenster;
        if (f.fehlerwerte > 0) {
            LetzterWert = KeinErgebnis;
            ok = true;
            return KeinErgebnis;
        }
        const double summe = f.summe + f.ausgleich;
        if (f.unendliche == 0 && std::isfinite(summe) && std::isfinite(f.fehler)) {
            // The mean of the exact sum lies within `d` of the running mean
            // (with room for the last roundings and for the 15 digits the
            // rounding looks at); when every value in between rounds to the
            // same digits, those are the digits of the direct formula too.
            const double a = summe / anzahl;
            const double d = (f.fehler + U * std::fabs(summe)) / anzahl + 1e-14 * std::fabs(a) + 1e-300;
            const double p = Zehnerpotenz(Nachkommastellen);
            const double unten = std::round((a - d) * p), oben = std::round((a + d) * p);
            if (unten == oben && std::fabs(oben) < GrosseZahl) {
                LetzterWert = a;
                ok = true;
                return unten / p + 0.0;
            }
        }
        ++m_direktSummen;
    }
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

void Funktionsrechner::SerieBerechnen(qint32 m, double *ziel)
{
    m_linear = true;
    m_naechster.clear();
    m_fenster.reset();
    if (FunktionsArt == Mittelwert && mittelAnzahl() > 0 && !m_quellen.isEmpty()) {
        m_fenster = std::make_unique<Mittelfenster>();
        m_fenster->groesse = mittelAnzahl();
    }
    for (qint32 n = 1; n <= m; ++n) {
        if (m_fenster) {
            Mittelfenster &f = *m_fenster;
            f.nimm(wert(0, n), 1);
            if (n - f.groesse >= 1)
                f.nimm(wert(0, n - f.groesse), -1);
            if (++f.seitNeu >= f.groesse || !std::isfinite(f.summe + f.ausgleich) || !std::isfinite(f.fehler)) {
                // afresh from the exact sum now and then: O(N) every N records
                const qint32 erster = std::max(1, n - f.groesse + 1);
                Mittelfenster neu;
                neu.groesse = f.groesse;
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
                neu.fehler = U * std::fabs(neu.summe);
                f = neu;
            }
        }
        bool ok = false;
        ziel[n - 1] = berechne(n, ok);
    }
    m_linear = false;
    m_fenster.reset();
    m_naechster.clear();
}
