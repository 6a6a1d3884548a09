#pragma once
// Statistics of measured series over a range of records: the count of valid
// values, minimum and maximum with the record of their first occurrence,
// mean, standard deviation and, for temperatures, the mean kinetic
// temperature. Error values are left out and counted apart.
//
//   statistik::Sammler s(statistik::Fehlerregel::Logger, statistik::Temperatur::Celsius);
//   s.hinzu(werte, 0, n);                  // any number of ranges, in record order
//   const statistik::Ergebnis e = s.ergebnis();
//
// One pass over the values, numerically careful: the values go through a
// small block that is summed twice while it sits in the cache (mean, then the
// squared deviations from it), and the blocks are joined with the pairwise
// update of mean and sum of squares; the kinetic sum is kept as a scaled
// log-sum-exp, so it neither underflows nor loses the small terms.
#include "zeit/Datum.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <cmath>
#include <functional>
#include <limits>

struct Kontext;
class LoggerModell;

namespace statistik {

// The gas constant in J/(mol K) and the activation energy used unless the
// user sets another, in kJ/mol.
inline constexpr double GasKonstante = 8.3144598;
inline constexpr double StandardAktivierungsenergie = 83.144;

// Which values are error values: logger data hold error codes from 16352 on
// (as the data table shows them), function results failure markers from 1e307
// on. Values that are not finite count as errors in both.
enum class Fehlerregel { Logger, Funktion };
bool istFehler(double wert, Fehlerregel regel);

// The scale of a temperature series; Keine for any other series (no kinetic
// temperature then).
enum class Temperatur { Keine, Celsius, Fahrenheit, Kelvin };
// A logger channel is a temperature when its measurement kind is 1; the unit
// code (1 °C, 2 °F, 3 K) gives the scale.
Temperatur temperaturAusKanal(qint32 messart, qint32 einheit);
// A function series by its unit text ("°C", "°F", "K").
Temperatur temperaturAusEinheit(const QString &einheit);

// Records [von, bis), counted from 0.
struct Bereich
{
    qint64 von = 0;
    qint64 bis = 0;
    bool operator==(const Bereich &) const = default;
};
// Sorted, overlaps and neighbours joined, clipped to [0, datensaetze).
QVector<Bereich> ordnen(QVector<Bereich> bereiche, qint64 datensaetze);

struct Ergebnis
{
    static constexpr double Keins = std::numeric_limits<double>::quiet_NaN();

    qint64 anzahl = 0;              // valid values
    qint64 fehler = 0;              // error values left out
    double min = Keins, max = Keins;
    qint64 minSatz = -1, maxSatz = -1; // record of the first minimum and maximum
    double mittel = Keins;
    double standardabweichung = Keins; // of a sample (n - 1); from two values on
    double mkt = Keins;             // in the series' scale; temperatures only
};

class Sammler
{
public:
    // `aktivierungsenergie` in kJ/mol.
    explicit Sammler(Fehlerregel regel, Temperatur temperatur = Temperatur::Keine,
                     double aktivierungsenergie = StandardAktivierungsenergie);

    // The values of records [von, bis); ranges come in record order.
    void hinzu(const double *werte, qint64 von, qint64 bis);
    Ergebnis ergebnis() const;

private:
    static constexpr int BlockGroesse = 512;
    void blockAbschliessen();
    void kinetisch(double wert);

    Fehlerregel m_regel;
    Temperatur m_temperatur;
    double m_eDurchR;               // activation energy / R, in K
    Ergebnis m_e;
    // the block being filled
    std::array<double, BlockGroesse> m_block{};
    int m_imBlock = 0;
    // joined so far
    qint64 m_n = 0;
    double m_mittel = 0, m_quadrate = 0;
    // kinetic sum: sum of exp(a_i - m_k), a_i = -E/(R T_i), m_k the largest a_i
    double m_kMax = -std::numeric_limits<double>::infinity(), m_kSumme = 0;
    bool m_kGueltig = true;
};

// What the statistics need of one series, and the texts its row shows.
struct Serie
{
    QString name;
    QString einheit;
    int dp = 0;
    const double *werte = nullptr;  // one per record
    Fehlerregel regel = Fehlerregel::Logger;
    Temperatur temperatur = Temperatur::Keine;
};

struct Quelle
{
    QVector<Serie> serien;
    qint64 datensaetze = 0;
    std::function<Datum(qint64)> zeit;   // standard time of record i
};

// Every series over the ranges (ordered with ordnen()).
QVector<Ergebnis> berechnen(const Quelle &q, const QVector<Bereich> &bereiche,
                            double aktivierungsenergie = StandardAktivierungsenergie);

// The series of a logger window or a logger data file: labels (or the
// channel IDs), unit texts, decimals; temperatures by measurement kind.
Quelle ausLogger(const LoggerModell &m);

// The table as the panel and the reports show it: a head row, then one row
// per series (name, valid values, error values, minimum, its time, maximum,
// its time, mean, standard deviation, mean kinetic temperature). Values with
// the series' decimals (mean, deviation and kinetic temperature one more),
// times as local short date and long time, the unit after each value; a
// missing figure is "–".
QStringList kopfZeile(const Kontext &ctx);
QList<QStringList> tabelle(const Kontext &ctx, const Quelle &q, const QVector<Ergebnis> &ergebnisse);
// The figures of one cell column; the column numbers of the table.
enum Spalte { SpName, SpAnzahl, SpFehler, SpMin, SpMinZeit, SpMax, SpMaxZeit, SpMittel, SpStandardabweichung, SpMkt,
              SpaltenZahl };

// The activation energy setting, in kJ/mol (the default without settings).
double aktivierungsenergie(const Kontext &ctx);

} // namespace statistik
