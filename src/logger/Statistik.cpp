/*
 * Computes statistics for each measured series over a set of record ranges and formats them as
 * text rows. ausLogger builds a Quelle that points into a logger model's data, and ordnen
 * normalises the ranges. berechnen then runs one Sammler per series over every range, and tabelle
 * turns the resulting Ergebnis list into rows under the head row from kopfZeile. A Sammler keeps
 * min and max directly and feeds the mean and the squared deviations through 512-value blocks that
 * are merged pairwise. For temperature series it also keeps a log-sum-exp of -E/(R T). ergebnis()
 * finishes a copy, so values can still be added after it.
 */
#include "logger/Statistik.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Zeitzone.h"
#include "logger/LoggerDaten.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerTexte.h"

#include <algorithm>

namespace statistik {

namespace {

constexpr int TextSerie = 421, TextAnzahl = 422, TextFehler = 423, TextMin = 424, TextMinZeit = 425,
              TextMax = 426, TextMaxZeit = 427, TextMittel = 428, TextAbweichung = 429, TextMkt = 430;
constexpr double NullpunktCelsius = 273.15;

// For example, 25 °C becomes 298.15 K and 77 °F becomes (77 - 32) * 5/9 + 273.15 = 298.15 K;
// Kelvin and Keine pass through unchanged.
double zuKelvin(double wert, Temperatur t)
{
    switch (t) {
    case Temperatur::Celsius: return wert + NullpunktCelsius;
    case Temperatur::Fahrenheit: return (wert - 32.0) * 5.0 / 9.0 + NullpunktCelsius;
    default: return wert;
    }
}

// The inverse of zuKelvin, used on the finished kinetic temperature: 298.15 K gives 25 °C, or 77
// °F.
double ausKelvin(double kelvin, Temperatur t)
{
    switch (t) {
    case Temperatur::Celsius: return kelvin - NullpunktCelsius;
    case Temperatur::Fahrenheit: return (kelvin - NullpunktCelsius) * 9.0 / 5.0 + 32.0;
    default: return kelvin;
    }
}

} // namespace

// NaN and infinities are errors under both rules. Under Funktion only values at or above 1e307
// count, so large negative values stay valid. Under Logger the decision is left to
// LoggerDaten::istFehlerwert.
bool istFehler(double wert, Fehlerregel regel)
{
    if (!std::isfinite(wert))
        return true;
    return regel == Fehlerregel::Funktion ? wert >= 1.0e307 : LoggerDaten::istFehlerwert(wert);
}

// Only measurement kind 1 is a temperature; unit codes other than 1 to 3 give Keine, so no kinetic
// temperature is computed.
Temperatur temperaturAusKanal(qint32 messart, qint32 einheit)
{
    if (messart != 1)
        return Temperatur::Keine;
    switch (einheit) {
    case 1: return Temperatur::Celsius;
    case 2: return Temperatur::Fahrenheit;
    case 3: return Temperatur::Kelvin;
    default: return Temperatur::Keine;
    }
}

// The match is exact after trimming: "°c", "C" or "deg C" all give Keine.
Temperatur temperaturAusEinheit(const QString &einheit)
{
    const QString e = einheit.trimmed();
    if (e == QStringLiteral("°C"))
        return Temperatur::Celsius;
    if (e == QStringLiteral("°F"))
        return Temperatur::Fahrenheit;
    if (e == QStringLiteral("K"))
        return Temperatur::Kelvin;
    return Temperatur::Keine;
}

// For example, with 100 records, {[50,120), [10,20), [20,30), [40,40)} is clamped to [50,100),
// then the empty [40,40) is dropped, the rest are sorted, and the adjacent [10,20) and [20,30)
// merge, giving [10,30), [50,100). Reversed or empty ranges vanish, and an empty list stays empty.
QVector<Bereich> ordnen(QVector<Bereich> bereiche, qint64 datensaetze)
{
    for (Bereich &b : bereiche) {
        b.von = std::clamp<qint64>(b.von, 0, datensaetze);
        b.bis = std::clamp<qint64>(b.bis, 0, datensaetze);
    }
    bereiche.removeIf([](const Bereich &b) { return b.bis <= b.von; });
    std::sort(bereiche.begin(), bereiche.end(), [](const Bereich &a, const Bereich &b) { return a.von < b.von; });
    QVector<Bereich> r;
    for (const Bereich &b : bereiche) {
        // The test uses <= so that touching ranges join too. std::max keeps a range that lies
        // inside the previous one from shortening it.
        if (!r.isEmpty() && b.von <= r.last().bis)
            r.last().bis = std::max(r.last().bis, b.bis);
        else
            r.append(b);
    }
    return r;
}

// E/R comes out in kelvin: kJ/mol times 1000 gives J/mol, and dividing by R in J/(mol K) leaves K.
// With the default of 83.144 kJ/mol this is about 10000 K.
Sammler::Sammler(Fehlerregel regel, Temperatur temperatur, double aktivierungsenergie)
    : m_regel(regel), m_temperatur(temperatur), m_eDurchR(aktivierungsenergie * 1000.0 / GasKonstante)
{
    // The negated comparison also catches NaN. Zero, negative or infinite energies switch the
    // kinetic temperature off for the whole run.
    if (!(aktivierungsenergie > 0) || !std::isfinite(aktivierungsenergie))
        m_kGueltig = false;
}

// With E/R near 10000 K and T = 298.15 K, a is about -33.5, and exp(a) is tiny. Storing exp(a -
// max) instead keeps the sum near the number of values. On the first call m_kMax is -infinity, so
// the sum becomes 0 * 0 + 1 = 1.
void Sammler::kinetisch(double wert)
{
    const double kelvin = zuKelvin(wert, m_temperatur);
    // The negated comparison also treats a NaN kelvin value as invalid; once m_kGueltig is false
    // it stays false.
    if (!(kelvin > 0)) {
        m_kGueltig = false;   // at or below absolute zero the formula has no meaning
        return;
    }
    const double a = -m_eDurchR / kelvin;
    // When a new largest exponent arrives, the sum so far is rescaled by exp(old max - new max),
    // and the new term adds exp(0) = 1.
    if (a > m_kMax) {
        m_kSumme = m_kSumme * std::exp(m_kMax - a) + 1.0;
        m_kMax = a;
    } else {
        m_kSumme += std::exp(a - m_kMax);
    }
}

// The indices are not checked: von and bis must lie inside the series, which berechnen ensures by
// clipping. A null pointer adds nothing, not even error counts.
void Sammler::hinzu(const double *werte, qint64 von, qint64 bis)
{
    if (!werte)
        return;
    const bool temperatur = m_temperatur != Temperatur::Keine;
    for (qint64 i = von; i < bis; ++i) {
        const double x = werte[i];
        // Error values are counted but kept out of min, max, the blocks and the kinetic sum.
        if (istFehler(x, m_regel)) {
            ++m_e.fehler;
            continue;
        }
        // The first occurrence stays: only a strictly smaller (larger) value replaces it.
        if (m_e.minSatz < 0 || x < m_e.min) {
            m_e.min = x;
            m_e.minSatz = i;
        }
        if (m_e.maxSatz < 0 || x > m_e.max) {
            m_e.max = x;
            m_e.maxSatz = i;
        }
        if (temperatur && m_kGueltig)
            kinetisch(x);
        m_block[std::size_t(m_imBlock++)] = x;
        if (m_imBlock == BlockGroesse)
            blockAbschliessen();
    }
}

// Worked example of the merge: values 1, 1 (n 2, mean 1, squares 0) joined with a block 3, 3 (mean
// 3, squares 0) give delta 2, a mean of 1 + 2 * 2/4 = 2 and squares of 0 + 0 + 4 * (2 * 2/4) = 4.
// That matches the deviations ±1 of 1, 1, 3, 3.
void Sammler::blockAbschliessen()
{
    const int nb = m_imBlock;
    if (nb == 0)
        return;
    m_imBlock = 0;
    // Two passes over the block while it is in the cache.
    double summe = 0;
    for (int i = 0; i < nb; ++i)
        summe += m_block[std::size_t(i)];
    double mb = summe / nb;
    // An infinite sum here can only come from overflow of finite values, because errors never
    // enter the block; dividing each value first avoids it.
    if (!std::isfinite(mb)) {
        // values near the largest doubles: average without the overflowing sum
        mb = 0;
        for (int i = 0; i < nb; ++i)
            mb += m_block[std::size_t(i)] / nb;
    }
    double abw = 0, quadrate = 0;
    for (int i = 0; i < nb; ++i) {
        const double d = m_block[std::size_t(i)] - mb;
        abw += d;
        quadrate += d * d;
    }
    // The corrected two-pass form: the rounding of mb drops out.
    quadrate -= abw * abw / nb;
    mb += abw / nb;
    // Rounding can push the corrected sum slightly below zero, which would make sqrt return NaN
    // later.
    if (quadrate < 0)
        quadrate = 0;
    // Joined with what came before (pairwise update).
    if (m_n == 0) {
        m_n = nb;
        m_mittel = mb;
        m_quadrate = quadrate;
        return;
    }
    const double na = double(m_n), nbd = double(nb), n = na + nbd;
    const double delta = mb - m_mittel;
    m_mittel += delta * (nbd / n);
    m_quadrate += quadrate + delta * delta * (na * nbd / n);
    m_n += nb;
}

// The work is done on a copy so that the partly filled block stays in this object and further
// hinzu calls continue correctly. The mean needs one value and the deviation two; otherwise they
// stay NaN.
Ergebnis Sammler::ergebnis() const
{
    Sammler s = *this;
    s.blockAbschliessen();
    Ergebnis e = s.m_e;
    e.anzahl = s.m_n;
    if (s.m_n > 0)
        e.mittel = s.m_mittel;
    if (s.m_n > 1)
        e.standardabweichung = std::sqrt(s.m_quadrate / double(s.m_n - 1));
    if (m_temperatur != Temperatur::Keine && s.m_kGueltig && s.m_n > 0) {
        // ln of the mean of exp(a_i), then T = (E/R) / -ln(...)
        const double lnMittel = s.m_kMax + std::log(s.m_kSumme / double(s.m_n));
        e.mkt = ausKelvin(m_eDurchR / -lnMittel, m_temperatur);
    }
    return e;
}

// Each range is clipped again to [0, datensaetze], so a range past the end gives von >= bis and
// adds nothing. The results follow the order of q.serien.
QVector<Ergebnis> berechnen(const Quelle &q, const QVector<Bereich> &bereiche, double aktivierungsenergie)
{
    QVector<Ergebnis> r;
    r.reserve(q.serien.size());
    for (const Serie &s : q.serien) {
        Sammler sammler(s.regel, s.temperatur, aktivierungsenergie);
        for (const Bereich &b : bereiche)
            sammler.hinzu(s.werte, std::max<qint64>(b.von, 0), std::min(b.bis, q.datensaetze));
        r.append(sammler.ergebnis());
    }
    return r;
}

// The value pointers and the zeit lambda refer to the model's LoggerDaten, so the Quelle must not
// outlive the model. Series without a matching kanal entry get a default LoggerKanal.
Quelle ausLogger(const LoggerModell &m)
{
    Quelle q;
    const LoggerDaten &d = m.daten;
    q.datensaetze = d.P_Daten_Datensaetze();
    for (int s = 0; s < d.P_Daten_Serien(); ++s) {
        const LoggerKanal k = s < m.kanal.size() ? m.kanal[s] : LoggerKanal();
        Serie serie;
        // The channel designation is used when LoggerBezeichner is set and the designation is not
        // blank; otherwise the channel's ID text is used.
        serie.name = m.LoggerBezeichner && !k.Bezeichner.trimmed().isEmpty() ? k.Bezeichner.trimmed() : k.IDText;
        serie.einheit = k.EinheitText.trimmed();
        serie.dp = k.DP;
        serie.werte = d.serie(s);
        serie.regel = Fehlerregel::Logger;
        serie.temperatur = temperaturAusKanal(k.Messart, k.Einheit);
        q.serien.append(serie);
    }
    q.zeit = [&d](qint64 i) { return d.P_Daten_T(qint32(i)); };
    return q;
}

// The order of the texts matches the Spalte enum, so SpMin and the other column numbers index
// these columns.
QStringList kopfZeile(const Kontext &ctx)
{
    QStringList k;
    for (int t : {TextSerie, TextAnzahl, TextFehler, TextMin, TextMinZeit, TextMax, TextMaxZeit, TextMittel,
                  TextAbweichung, TextMkt})
        k << ctx.Text(t);
    return k;
}

// Rows are made only for series that have a result; the row count is the smaller of the two sizes
// plus the head row.
QList<QStringList> tabelle(const Kontext &ctx, const Quelle &q, const QVector<Ergebnis> &ergebnisse)
{
    const QString keins = QStringLiteral("–");
    const auto zeit = [&](qint64 satz) {
        // Record -1 means no valid value was found, so such cells show the dash, as they do
        // without a time function.
        if (satz < 0 || !q.zeit)
            return keins;
        const Datum t = q.zeit(satz);
        return loggertext::DatumZeitLang(ctx, ctx.zeitzone ? ctx.zeitzone->ZuOrtszeit(t) : t);
    };
    QList<QStringList> zeilen{kopfZeile(ctx)};
    for (int s = 0; s < q.serien.size() && s < ergebnisse.size(); ++s) {
        const Serie &serie = q.serien[s];
        const Ergebnis &e = ergebnisse[s];
        const QString einheit = serie.einheit.isEmpty() ? QString() : QLatin1Char(' ') + serie.einheit;
        const auto wert = [&](double x, int dp) {
            return std::isfinite(x) ? loggertext::Wert(ctx, x, std::clamp(dp, 0, 8)) + einheit : keins;
        };
        // Example: with dp 1, min and max show 1 decimal, mean and deviation 2, and the kinetic
        // temperature at least 2. With dp 8, the inner clamp keeps the mean at 8 as well.
        const int dp = std::clamp(serie.dp, 0, 8);
        QStringList z;
        z << serie.name << QString::number(e.anzahl) << QString::number(e.fehler) << wert(e.min, dp)
          << zeit(e.minSatz) << wert(e.max, dp) << zeit(e.maxSatz) << wert(e.mittel, dp + 1)
          << wert(e.standardabweichung, dp + 1) << wert(e.mkt, std::max(dp + 1, 2));
        zeilen.append(z);
    }
    return zeilen;
}

double aktivierungsenergie(const Kontext &ctx)
{
    // Without a settings object the default of 83.144 kJ/mol is used.
    return ctx.einstellungen ? ctx.einstellungen->ActivationEnergy : StandardAktivierungsenergie;
}

} // namespace statistik
