// Statistics of series: the figures and the kinetic temperature, error
// values, ranges, first occurrences, the accuracy over ten million values
// and the table the panel and the reports show.
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "logger/LoggerModell.h"
#include "logger/Statistik.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace statistik;

namespace {

Ergebnis rechnen(const std::vector<double> &w, Fehlerregel regel = Fehlerregel::Logger,
                 Temperatur t = Temperatur::Keine, double ea = StandardAktivierungsenergie)
{
    Sammler s(regel, t, ea);
    s.hinzu(w.data(), 0, qint64(w.size()));
    return s.ergebnis();
}

std::vector<double> abwechselnd(double a, double b, int n)
{
    std::vector<double> w;
    for (int i = 0; i < n; ++i)
        w.push_back(i % 2 ? b : a);
    return w;
}

} // namespace

TEST(Statistik, KennzahlenUndKinetischeTemperatur)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Fall
    {
        const char *was;
        std::vector<double> werte;
        Temperatur t;
        double mittel, abweichung, mkt, genauigkeitMkt;
    };
    const Fall faelle[] = {
        {"constant 20 °C", std::vector<double>(1000, 20.0), Temperatur::Celsius, 20, 0, 20, 1e-9},
        {"20 and 30 °C in equal time", abwechselnd(20, 30, 1000), Temperatur::Celsius, 25, 5.0025, 26.2599, 5e-5},
        {"constant 68 °F", std::vector<double>(10, 68.0), Temperatur::Fahrenheit, 68, 0, 68, 1e-9},
        {"293.15 K and 303.15 K", abwechselnd(293.15, 303.15, 4), Temperatur::Kelvin, 298.15, 5.7735, 299.4099, 5e-5},
        {"not a temperature", {1, 2, 3, 4}, Temperatur::Keine, 2.5, 1.29099, nan, 0},
        {"one value", {7.5}, Temperatur::Celsius, 7.5, nan, 7.5, 1e-9},
        {"below absolute zero", {20, -300}, Temperatur::Celsius, -140, 226.27417, nan, 0},
    };
    for (const Fall &f : faelle) {
        const Ergebnis e = rechnen(f.werte, Fehlerregel::Logger, f.t);
        EXPECT_EQ(e.anzahl, qint64(f.werte.size())) << f.was;
        EXPECT_EQ(e.fehler, 0) << f.was;
        EXPECT_NEAR(e.mittel, f.mittel, 1e-9) << f.was;
        if (std::isnan(f.abweichung))
            EXPECT_TRUE(std::isnan(e.standardabweichung)) << f.was;
        else
            EXPECT_NEAR(e.standardabweichung, f.abweichung, 1e-5) << f.was;
        if (std::isnan(f.mkt))
            EXPECT_TRUE(std::isnan(e.mkt)) << f.was;
        else
            EXPECT_NEAR(e.mkt, f.mkt, f.genauigkeitMkt) << f.was;
    }
    // A higher activation energy weighs the warm hours more.
    EXPECT_GT(rechnen(abwechselnd(20, 30, 10), Fehlerregel::Logger, Temperatur::Celsius, 120).mkt,
              rechnen(abwechselnd(20, 30, 10), Fehlerregel::Logger, Temperatur::Celsius, 60).mkt);
}

TEST(Statistik, FehlerwerteAendernNurDieFehlerzahl)
{
    // The same values once clean, once with an error value after each;
    // everything but the error count and the record numbers stays, to the bit.
    std::vector<double> sauber, gemischt;
    for (int i = 0; i < 3000; ++i) {
        const double x = 20.0 + 5.0 * std::sin(i / 37.0) + (i % 7) * 0.01;
        sauber.push_back(x);
        gemischt.push_back(x);
        gemischt.push_back(i % 3 == 0 ? 16355.0 : i % 3 == 1 ? std::numeric_limits<double>::quiet_NaN() : 16352.0);
    }
    const Ergebnis a = rechnen(sauber, Fehlerregel::Logger, Temperatur::Celsius);
    const Ergebnis b = rechnen(gemischt, Fehlerregel::Logger, Temperatur::Celsius);
    EXPECT_EQ(a.fehler, 0);
    EXPECT_EQ(b.fehler, 3000);
    EXPECT_EQ(b.anzahl, a.anzahl);
    EXPECT_EQ(b.min, a.min);
    EXPECT_EQ(b.max, a.max);
    EXPECT_EQ(b.minSatz, 2 * a.minSatz);
    EXPECT_EQ(b.maxSatz, 2 * a.maxSatz);
    EXPECT_EQ(b.mittel, a.mittel);
    EXPECT_EQ(b.standardabweichung, a.standardabweichung);
    EXPECT_EQ(b.mkt, a.mkt);

    // Function results: failure markers from 1e307 on are errors, 16400 is a value.
    const Ergebnis f = rechnen({16400, 1.0e307, 2.5e307, 16402}, Fehlerregel::Funktion);
    EXPECT_EQ(f.anzahl, 2);
    EXPECT_EQ(f.fehler, 2);
    EXPECT_EQ(f.mittel, 16401);
    // Nothing but errors: no figures at all.
    const Ergebnis leer = rechnen({16355, 16360}, Fehlerregel::Logger, Temperatur::Celsius);
    EXPECT_EQ(leer.anzahl, 0);
    EXPECT_EQ(leer.fehler, 2);
    EXPECT_EQ(leer.minSatz, -1);
    EXPECT_TRUE(std::isnan(leer.mittel) && std::isnan(leer.mkt) && std::isnan(leer.min));
}

TEST(Statistik, ErstesAuftretenUndBereiche)
{
    const std::vector<double> w = {3, 1, 5, 1, 5, 16355, 0.5, 9, 9};
    Ergebnis e = rechnen({w.begin(), w.begin() + 5});
    EXPECT_EQ(e.min, 1);
    EXPECT_EQ(e.minSatz, 1);
    EXPECT_EQ(e.max, 5);
    EXPECT_EQ(e.maxSatz, 2);

    // Ranges in any order, overlapping or touching, are joined and clipped.
    EXPECT_EQ(ordnen({{6, 20}, {0, 2}, {1, 3}, {-4, 0}, {5, 5}}, 9), (QVector<Bereich>{{0, 3}, {6, 9}}));
    Quelle q;
    q.datensaetze = qint64(w.size());
    q.serien.append(Serie{QStringLiteral("a"), QString(), 1, w.data(), Fehlerregel::Logger, Temperatur::Keine});
    e = berechnen(q, ordnen({{7, 9}, {1, 3}, {5, 7}}, q.datensaetze)).value(0);
    // records 1, 2, 5 (an error), 6, 7, 8: 1 5 0.5 9 9
    EXPECT_EQ(e.anzahl, 5);
    EXPECT_EQ(e.fehler, 1);
    EXPECT_EQ(e.minSatz, 6);
    EXPECT_EQ(e.maxSatz, 7);
    EXPECT_DOUBLE_EQ(e.mittel, (1 + 5 + 0.5 + 9 + 9) / 5.0);
}

TEST(Statistik, ZehnMillionenWerteWieZweiDurchlaeufe)
{
    // Values far from zero with a small spread and a slow drift: the case in
    // which a sum of squares taken in one go loses every digit.
    const qint64 n = 10'000'000;
    std::vector<double> w(static_cast<std::size_t>(n));
    for (qint64 i = 0; i < n; ++i)
        w[std::size_t(i)] = 1.0e6 + 1.0e-3 * double(i) / double(n) + 0.25 * std::sin(double(i) * 0.7071) +
                            (i % 1000 == 0 ? 3.0 : 0.0);
    // The reference: two passes in extended precision.
    long double summe = 0;
    for (double x : w)
        summe += x;
    const long double mittel = summe / n;
    long double quadrate = 0;
    for (double x : w)
        quadrate += (x - mittel) * (x - mittel);
    const double abweichung = double(std::sqrt(quadrate / (n - 1)));

    // (values this large are results of a function window; to a logger they would be error codes)
    const Ergebnis e = rechnen(w, Fehlerregel::Funktion);
    EXPECT_EQ(e.anzahl, n);
    EXPECT_LE(std::fabs(e.mittel - double(mittel)) / double(mittel), 1e-9);
    EXPECT_LE(std::fabs(e.standardabweichung - abweichung) / abweichung, 1e-9);
}

TEST(Statistik, TabelleMitDezimalenZeitenUndLuecken)
{
    SpeicherImSpeicher speicher;
    Kontext ctx;
    ctx.speicher = &speicher;
    Einstellungen einstellungen(ctx);
    ctx.einstellungen = &einstellungen;
    ctx.Sprachbasis = 2000;
    einstellungen.LocaleDecimal = QStringLiteral(".");

    LoggerModell m;
    m.LoggerBezeichner = true;
    m.setzeKanalzahl(2);
    m.kanal[0].Bezeichner = QStringLiteral("Cold store");
    m.kanal[0].Messart = 1;
    m.kanal[0].Einheit = 1;
    m.kanal[0].EinheitText = QStringLiteral("°C");
    m.kanal[0].DP = 1;
    m.kanal[1].IDText = QStringLiteral("23000060");
    m.kanal[1].Messart = 10;
    m.kanal[1].EinheitText = QStringLiteral("%rH");
    m.kanal[1].DP = 0;
    m.daten.anlegen(2, 4, 45356.5, 60);
    const double t[] = {20, 30, 20, 30}, f[] = {16355, 16355, 16355, 16355};
    for (int j = 0; j < 4; ++j) {
        m.daten.serie(0)[j] = t[j];
        m.daten.serie(1)[j] = f[j];
    }
    const Quelle q = ausLogger(m);
    ASSERT_EQ(q.serien.size(), 2);
    EXPECT_EQ(q.serien[0].temperatur, Temperatur::Celsius);
    EXPECT_EQ(q.serien[1].temperatur, Temperatur::Keine);
    const QList<QStringList> tab = tabelle(ctx, q, berechnen(q, {{0, 4}}, aktivierungsenergie(ctx)));
    ASSERT_EQ(tab.size(), 3);
    EXPECT_EQ(tab[0].size(), int(SpaltenZahl));
    EXPECT_EQ(tab[0][SpMkt], QStringLiteral("MKT"));
    EXPECT_EQ(tab[1], (QStringList{"Cold store", "4", "0", "20.0 °C", "05.03.2024, 12:00:00", "30.0 °C",
                                   "05.03.2024, 12:01:00", "25.00 °C", "5.77 °C", "26.26 °C"}));
    // Only error values: counts, and a dash for every figure.
    EXPECT_EQ(tab[2], (QStringList{"23000060", "0", "4", "–", "–", "–", "–", "–", "–", "–"}));

    // The activation energy is a setting.
    einstellungen.ActivationEnergy = 60;
    einstellungen.SaveStatisticsSettings();
    Einstellungen neu(ctx);
    neu.ReadStatisticsSettings();
    EXPECT_EQ(neu.ActivationEnergy, 60);
    speicher.schreiben(QStringLiteral("Ostrani"), QStringLiteral("Statistics"), QStringLiteral("Activation energy"),
                       QStringLiteral("-3"));
    neu.ReadStatisticsSettings();
    EXPECT_EQ(neu.ActivationEnergy, StandardAktivierungsenergie);
}
