// The evaluator: the function kinds on small series, the error-value
// question, the markers, the rounding, and the linear series computation
// against the direct formula.
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "functions/Arithmetikfunktionen.h"
#include "functions/ExakteSumme.h"
#include "functions/Funktionsrechner.h"
#include "support/TestMeldungen.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstring>
#include <cmath>
#include <random>
#include <vector>

using namespace arithmetik;

namespace {

constexpr double E = 16360;   // a logger error value

struct Rechnen : ::testing::Test
{
    TestMeldungen meldungen;
    Kontext ctx;
    Funktionsrechner r{ctx};
    std::vector<std::vector<double>> daten;

    Rechnen() { ctx.meldungen = &meldungen; }

    void definiere(int art, QVector<double> konstanten, std::vector<std::vector<double>> quellen, int dp = 2)
    {
        daten = std::move(quellen);
        QVector<FunktionsQuelle> q;
        for (const auto &d : daten)
            q.append({d.data(), qint32(d.size()), QStringLiteral("Logger 7")});
        r.FunktionsArt = art;
        r.Konstanten = std::move(konstanten);
        r.Nachkommastellen = dp;
        r.setzeQuellen(q);
        r.FehlerwertFrageZuruecksetzen();
    }

    std::vector<double> serie()
    {
        std::vector<double> z(daten.at(0).size());
        r.SerieBerechnen(qint32(z.size()), z.data());
        return z;
    }
};

std::vector<double> eins_bis(int n)
{
    std::vector<double> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(i);
    return v;
}

// The rounding as the text says it: 15 significant digits, half away from
// zero at the decimals, the text read back.
double rundenAlsText(double x, int stellen)
{
    const QString e = QString::number(std::fabs(x), 'e', 14);
    const int ePos = int(e.indexOf(QLatin1Char('e')));
    QString ziffern = e.left(1) + e.mid(2, ePos - 2);
    const int exponent = e.mid(ePos + 1).toInt();
    // decimal point after digit (exponent + 1); pad so that `stellen` decimals exist
    const int punkt = exponent + 1;
    QString ganz, bruch;
    if (punkt <= 0) {
        ganz = QStringLiteral("0");
        bruch = QString(-punkt, QLatin1Char('0')) + ziffern;
    } else {
        ganz = ziffern.left(punkt).leftJustified(punkt, QLatin1Char('0'));
        bruch = ziffern.mid(punkt);
    }
    bruch = bruch.leftJustified(stellen + 1, QLatin1Char('0'));
    const bool auf = bruch.at(stellen) >= QLatin1Char('5');
    QString zahl = ganz + bruch.left(stellen);
    if (auf) {
        int i = int(zahl.size()) - 1;
        for (; i >= 0 && zahl.at(i) == QLatin1Char('9'); --i)
            zahl[i] = QLatin1Char('0');
        if (i >= 0)
            zahl[i] = QChar(zahl.at(i).unicode() + 1);
        else
            zahl.prepend(QLatin1Char('1'));
    }
    const QString text = zahl.left(zahl.size() - stellen) + QLatin1Char('.') + zahl.right(stellen);
    const double wert = text.toDouble();
    return wert == 0 ? 0.0 : (x < 0 ? -wert : wert);
}

} // namespace

TEST_F(Rechnen, DieArtenAufKleinenReihen)
{
    struct Fall
    {
        const char *name;
        int art;
        QVector<double> konstanten;
        std::vector<std::vector<double>> quellen;
        int dp;
        std::vector<double> erwartet;
    };
    const Fall faelle[] = {
        {"scaling reproduces the source, rounded", Skalierung, {0, 1}, {{21.34, -3.25, 7}}, 1, {21.3, -3.3, 7}},
        {"scaling with offset and scale", Skalierung, {10, 2}, {{1, 2, 3}}, 0, {12, 14, 16}},
        {"summing counts the offset at every record", Summierung, {1, 0}, {{5, 6, 7, 8}}, 0, {1, 2, 3, 4}},
        {"summing of the scaled values", Summierung, {0, 0.5}, {{2, 4, 6}}, 1, {1, 3, 6}},
        {"mean over N = 5", Mittelwert, {5}, {eins_bis(10)}, 2, {1, 1.5, 2, 2.5, 3, 4, 5, 6, 7, 8}},
        {"mean with N = 1 gives no result", Mittelwert, {1}, {{3, 4, 5}}, 2, {KeinErgebnis, KeinErgebnis, KeinErgebnis}},
        {"mean with N = 2.9 averages two values", Mittelwert, {2.9}, {{2, 4, 8}}, 1, {2, 3, 6}},
        {"dew point at 20 °C and 50 %rH", Taupunktart, {}, {{50}, {20}}, 1, {9.2}},
        {"dew point at 0 °C and 100 %rH", Taupunktart, {}, {{100}, {0}}, 0, {0}},
        {"an unknown kind gives no result", 7, {}, {{1}}, 2, {KeinErgebnis}},
    };
    for (const Fall &f : faelle) {
        definiere(f.art, f.konstanten, f.quellen, f.dp);
        const std::vector<double> z = serie();
        ASSERT_EQ(z.size(), f.erwartet.size()) << f.name;
        for (std::size_t i = 0; i < z.size(); ++i)
            EXPECT_NEAR(z[i], f.erwartet[i], 1e-12) << f.name << ", record " << i + 1;
    }
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
}

TEST_F(Rechnen, TaupunktUndDampfdruckAnDenTabellenraendern)
{
    EXPECT_NEAR(Taupunkt(50, 20), 100 * std::pow(50 * 23.37 / 288.68, 1 / 8.02) - 109.8, 1e-12);
    EXPECT_NEAR(Taupunkt(50, 20), 9.25, 0.01);
    struct Fall { double t, p; };
    for (Fall f : {Fall{-40, 0.124}, Fall{-39.5, 0.132}, Fall{70, 311.6}, Fall{71, 325.6}, Fall{115, 2319.65},
                   Fall{120, 2692.9}, Fall{130, 3439.4}, Fall{-41, 0.108}})
        EXPECT_NEAR(Saettigungsdampfdruck(f.t), f.p, 1e-9) << f.t;
}

TEST_F(Rechnen, MittelwertMitFehlerwertInRecord4)
{
    std::vector<double> v = eins_bis(10);
    v[3] = E;
    definiere(Mittelwert, {5}, {v});
    const std::vector<double> z = serie();
    // the mean never asks: the error value gives its marker, and every mean
    // whose window holds it gives no result
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    EXPECT_DOUBLE_EQ(z[0], 1);
    EXPECT_DOUBLE_EQ(z[2], 2);
    EXPECT_EQ(z[3], FehlerwertMarker(E));
    EXPECT_EQ(FehlerwertAusMarker(z[3]), E);
    for (int i = 4; i <= 7; ++i)
        EXPECT_EQ(z[i], KeinErgebnis) << i + 1;
    EXPECT_DOUBLE_EQ(z[8], 7);   // records 5..9
    EXPECT_DOUBLE_EQ(z[9], 8);
}

TEST_F(Rechnen, FehlerwertFrageEinmalProSerie)
{
    // "no": markers for every error value, one question only
    definiere(Skalierung, {0, 1}, {{1, E, 3, E + 1, 5}});
    meldungen.antworte(mb::No);
    std::vector<double> z = serie();
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.letzte().text,
              ctx.Text(797) + QStringLiteral("Logger 7\n") + ctx.Text(798));
    EXPECT_EQ(meldungen.letzte().stil, mb::YesNo | mb::Question);
    EXPECT_EQ(z, (std::vector<double>{1, FehlerwertMarker(E), 3, FehlerwertMarker(E + 1), 5}));

    // "yes": the next valid value stands in; an error at the last record
    // gives its marker whatever the mode
    meldungen.leeren();
    definiere(Skalierung, {0, 1}, {{1, E, E, 4, E}});
    meldungen.antworte(mb::Yes);
    z = serie();
    EXPECT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(z, (std::vector<double>{1, 4, 4, 4, FehlerwertMarker(E)}));

    // the next series asks again
    meldungen.leeren();
    r.FehlerwertFrageZuruecksetzen();
    meldungen.antworte(mb::No);
    z = serie();
    EXPECT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(z[1], FehlerwertMarker(E));

    // an error value with no valid value after it
    meldungen.leeren();
    definiere(Skalierung, {0, 1}, {{1, E, E}});
    meldungen.antworte(mb::Yes);
    z = serie();
    EXPECT_EQ(z, (std::vector<double>{1, FehlerwertMarker(E), FehlerwertMarker(E)}));
}

TEST_F(Rechnen, TaupunktJedeQuelleMitEigenerVerschiebung)
{
    // humidity fails at record 1, temperature at record 2
    definiere(Taupunktart, {}, {{E, 50, 60}, {20, E, 25}}, 3);
    meldungen.antworte(mb::Yes);
    const std::vector<double> z = serie();
    EXPECT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_DOUBLE_EQ(z[0], Runden(Taupunkt(50, 20), 3));   // humidity of record 2, temperature of record 1
    EXPECT_DOUBLE_EQ(z[1], Runden(Taupunkt(50, 25), 3));   // humidity of record 2, temperature of record 3
    EXPECT_DOUBLE_EQ(z[2], Runden(Taupunkt(60, 25), 3));
}

TEST_F(Rechnen, NichtEndlicheErgebnisseUndKaputteSummen)
{
    // a negative humidity has no dew point; an overflow is no number either
    definiere(Taupunktart, {}, {{-5, 50}, {20, 20}});
    std::vector<double> z = serie();
    EXPECT_EQ(z[0], RechenfehlerMarker(FehlerUngueltigesArgument));
    EXPECT_GT(z[0], KeinErgebnis);
    EXPECT_LT(z[0], FehlerwertBasis);
    EXPECT_NEAR(z[1], 9.25, 0.01);

    definiere(Skalierung, {0, 1e306}, {{1000, 1}});
    z = serie();
    EXPECT_EQ(z[0], RechenfehlerMarker(FehlerUeberlauf));
    EXPECT_EQ(z[1], 1e306);

    // a sum stays broken from the first failure on, also from record 1
    meldungen.antworte(mb::No);
    definiere(Summierung, {0, 1}, {{1, 2, E, 4, 5}});
    z = serie();
    EXPECT_EQ(z, (std::vector<double>{1, 3, FehlerwertMarker(E), FehlerwertMarker(E), FehlerwertMarker(E)}));
    r.LetzterWert = 100;   // left over from an earlier series
    definiere(Summierung, {0, 1}, {{13056, 2, 3}});
    z = serie();
    EXPECT_EQ(z, (std::vector<double>{KeinErgebnis, KeinErgebnis, KeinErgebnis}));
}

TEST(ExakteSumme, RundetErstAmEnde)
{
    struct Fall { std::vector<double> werte; double summe; };
    const Fall faelle[] = {
        {{1e16, 1, -1e16}, 1},
        {{0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, 1},
        {{1, 1e-16, 1e-16}, 1.0000000000000002},   // the two small parts together reach half an ulp
        {{1e308, 1e308}, HUGE_VAL},
        {{}, 0},
    };
    for (const Fall &f : faelle) {
        ExakteSumme s;
        for (double w : f.werte)
            s.addiere(w);
        EXPECT_EQ(s.wert(), f.summe);
    }
    // subtracting what was added leaves the exact rest
    ExakteSumme s;
    for (double w : {0.5, 0.25, 1e20, 0.125, 3.0})
        s.addiere(w);
    for (double w : {1e20, 0.25})
        s.addiere(-w);
    EXPECT_EQ(s.wert(), 3.625);
}

TEST(Runden, WieAlsTextGeschriebenUndZurueckgelesen)
{
    struct Fall { double x; int stellen; double erwartet; };
    const Fall faelle[] = {
        {1.005, 2, 1.01}, {2.675, 2, 2.68}, {-2.5, 0, -3}, {0.5, 0, 1}, {1.25, 1, 1.3}, {-0.004, 2, 0.0},
        {123.456789, 8, 123.456789}, {9.2467, 1, 9.2}, {1e307, 2, 1e307}, {-1e15 - 0.5, 0, -1e15},
        {0.30000000000000004, 8, 0.3}, {99.995, 2, 100},
    };
    for (const Fall &f : faelle) {
        const double r = Runden(f.x, f.stellen);
        EXPECT_EQ(r, f.erwartet) << f.x << " to " << f.stellen;
        if (r == 0) {
            EXPECT_FALSE(std::signbit(r)) << "a zero without sign: " << f.x;
        }
        if (std::fabs(f.x) < 1e15) {
            EXPECT_EQ(r, rundenAlsText(f.x, f.stellen)) << f.x;
        }
    }
    // near halves, where the fast form could go wrong
    std::mt19937_64 zufall(7);
    std::uniform_int_distribution<int> ganz(-200000, 200000);
    std::uniform_int_distribution<int> stellen(0, 8);
    std::uniform_real_distribution<double> zitter(-3e-15, 3e-15);
    for (int i = 0; i < 20000; ++i) {
        const int s = stellen(zufall);
        const double x = (ganz(zufall) + 0.5) / std::pow(10.0, s) * (1 + zitter(zufall));
        ASSERT_EQ(Runden(x, s), rundenAlsText(x, s)) << x << " to " << s;
    }
}

// The linear computation gives what the direct formula gives, record for
// record, bit for bit, with the same questions.
TEST_F(Rechnen, SerieGleichDirekterFormelAufZufallsdaten)
{
    std::mt19937_64 zufall(11);
    std::uniform_real_distribution<double> mess(-30, 90);
    std::uniform_int_distribution<int> fehler(0, 40);
    for (int durchgang = 0; durchgang < 60; ++durchgang) {
        const int art = durchgang % 4;
        const int m = 50 + durchgang * 7;
        std::vector<std::vector<double>> quellen(QuellenZahl(art), std::vector<double>(m));
        for (auto &q : quellen)
            for (double &v : q) {
                // values with few decimals, as loggers have them: many halves to round
                v = std::round(mess(zufall) * 1000) / 1000;
                if (fehler(zufall) == 0)
                    v = E + fehler(zufall);
                else if (fehler(zufall) == 1)
                    v = 13056;
            }
        QVector<double> k;
        if (art == Skalierung || art == Summierung)
            k = {0.25, 1.5};
        else if (art == Mittelwert)
            k = {double(1 + durchgang % 37)};
        const int dp = durchgang % 9;
        const int antwort = durchgang % 3 ? mb::Yes : mb::No;

        definiere(art, k, quellen, dp);
        meldungen.leeren();
        meldungen.antworte(antwort);
        const std::vector<double> linear = serie();
        const int fragenLinear = int(meldungen.gezeigt.size());

        meldungen.leeren();
        meldungen.antworte(antwort);
        r.FehlerwertFrageZuruecksetzen();
        for (int n = 1; n <= m; ++n) {
            bool ok = false;
            const double direkt = r.FunktionswertBerechnen(n, ok);
            ASSERT_EQ(std::memcmp(&direkt, &linear[std::size_t(n - 1)], sizeof direkt), 0)
                << "kind " << art << " pass " << durchgang << " record " << n << ": " << direkt << " vs "
                << linear[std::size_t(n - 1)];
        }
        EXPECT_EQ(int(meldungen.gezeigt.size()), fragenLinear) << durchgang;
    }
}

TEST_F(Rechnen, MittelwertAuchBeiWertenUeberVieleZehnerpotenzen)
{
    // values whose rounding errors have no common unit the running sum could
    // count in (tiny next to large ones, an infinity): the general path
    std::mt19937_64 zufall(9);
    std::uniform_real_distribution<double> mess(-1, 1);
    for (const double klein : {1e-300, 1e-12, 1.0}) {
        std::vector<double> v(3000);
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = i % 7 == 0 ? klein * mess(zufall) : 900 * mess(zufall);
        v[1500] = -HUGE_VAL;
        definiere(Mittelwert, {64}, {v}, 6);
        const std::vector<double> z = serie();
        for (qint32 n = 1; n <= qint32(v.size()); ++n) {
            bool ok = false;
            const double d = r.FunktionswertBerechnen(n, ok);
            ASSERT_EQ(std::memcmp(&d, &z[std::size_t(n - 1)], sizeof d), 0) << klein << " record " << n;
        }
        EXPECT_EQ(z[1500], RechenfehlerMarker(FehlerUeberlauf));
    }
}

TEST_F(Rechnen, LangerMittelwertBleibtExakt)
{
    // a long series whose running sum would drift: large and small values
    // mixed, the mean of many records rounded to 8 decimals
    std::mt19937_64 zufall(3);
    std::uniform_real_distribution<double> mess(-1, 1);
    std::vector<double> v(200000);
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = (i % 1000 < 500 ? 5000 : 0.001) + mess(zufall);
    definiere(Mittelwert, {997}, {v}, 8);
    const std::vector<double> z = serie();
    for (qint32 n = 1; n <= qint32(v.size()); n += 37) {
        bool ok = false;
        ASSERT_EQ(r.FunktionswertBerechnen(n, ok), z[std::size_t(n - 1)]) << n;
        // and both are the mean to within the rounding
        long double summe = 0;
        const qint32 c = std::min(n, 997);
        for (qint32 i = n - c; i < n; ++i)
            summe += v[std::size_t(i)];
        ASSERT_NEAR(z[std::size_t(n - 1)], double(summe / c), 0.51e-8) << n;
    }
    // a direct sum is the exception, not the rule
    EXPECT_LT(r.direktSummen(), qint64(v.size() / 100));
}
