#pragma once
// The evaluator: computes one function series from the channels of a logger
// window, record by record, with the result markers of Arithmetikfunktionen.
//
//   Funktionsrechner r(ctx);
//   r.FunktionsArt = arithmetik::Mittelwert; r.Konstanten = {5};
//   r.setzeQuellen({{werte, anzahl, caption}}); r.Nachkommastellen = 2;
//   r.FehlerwertFrageZuruecksetzen();
//   r.SerieBerechnen(m, ziel);                 // records 1..m, linear in m
//   double x = r.FunktionswertBerechnen(n, ok); // one record, by the direct formula
//
// An error value in a source (above 13056) is met with one question per
// series through the context's message boxes: use the next valid value
// instead (mode 1) or give an error-value marker (mode 2). The mean never
// asks (always mode 2). Each source keeps its own shift, so a replaced
// humidity value of the dew point pairs with the temperature of its own
// record. Results that are not finite numbers become calculation-error markers.
#include <QString>
#include <QVector>
#include <QtGlobal>


struct Kontext;

// The values of one source channel as the logger window holds them now.
struct FunktionsQuelle
{
    const double *werte = nullptr;   // records 1..anzahl at werte[0..anzahl-1]
    qint32 anzahl = 0;
    QString caption;                 // the source window's caption (named in the question)
};

class Funktionsrechner
{
public:
    explicit Funktionsrechner(Kontext &ctx);
    Funktionsrechner(const Funktionsrechner &) = delete;
    Funktionsrechner &operator=(const Funktionsrechner &) = delete;

    // --- Evaluator state
    int FunktionsArt = 0;
    // [0] is constant 1: the offset (kinds 0, 1) or N (kind 3); [1] the scale.
    QVector<double> Konstanten;
    // Per source (index 0 is source 1): logger window slot and channel (from 1).
    QVector<int> QuellLogger;
    QVector<int> QuellSerie;
    int Nachkommastellen = 0;          // 0..8
    int FehlerwertModus = 0;           // 0 not decided, 1 next valid value, 2 marker
    double LetzterWert = 0;

    enum Modus { Unentschieden = 0, NaechsterGueltiger = 1, NichtErsetzen = 2 };

    void setzeQuellen(const QVector<FunktionsQuelle> &quellen);
    const QVector<FunktionsQuelle> &quellen() const { return m_quellen; }
    void FehlerwertFrageZuruecksetzen() { FehlerwertModus = Unentschieden; }

    // The result for record n (1-based), by the direct formula: the mean sums
    // its N values and the next valid value is searched for from n on.
    double FunktionswertBerechnen(qint32 n, bool &ok);
    // Records 1..m into ziel[0..m-1], in record order (the question comes at
    // the same record as with FunktionswertBerechnen) and with the same
    // results, in time linear in m whatever N the mean uses.
    void SerieBerechnen(qint32 m, double *ziel);

    // Tests and benchmarks: how often the mean fell back to the direct sum
    // because a rounded digit was in doubt.
    qint64 direktSummen() const { return m_direktSummen; }

private:
    struct Mittelfenster;
    double berechne(qint32 n, bool &ok);
    // Step 1 for source j: false and `marker` set when the record gives a marker.
    bool quellePruefen(int j, qint32 n, qint32 &verschiebung, double &marker);
    qint32 naechsterGueltiger(int j, qint32 n);
    double wert(int j, qint32 n) const;
    double mittelwert(qint32 n, bool &ok);
    struct MittelRahmen;
    void mittelSerie(qint32 m, double *ziel);
    // False: a value outside the exponents the exact way assumed stopped it.
    template <bool Exakt>
    bool mittelBlock(qint32 von, qint32 bis, double *ziel, Mittelfenster &f, MittelRahmen &r);
    double mittelErgebnis(qint32 n, qint32 fehlerwerte, qint32 unendliche, bool sicher, double summe,
                          const MittelRahmen &r);
    bool ersetzbar(qint32 n);
    Mittelfenster fensterNeu(qint32 groesse, qint32 n) const;
    double direkterMittelwert(qint32 n, qint32 anzahl) const;
    qint32 mittelAnzahl() const;
    double endergebnis(double x, bool &ok);

    Kontext &m_ctx;
    QVector<FunktionsQuelle> m_quellen;
    // Linear mode (SerieBerechnen): per source the next record with a valid
    // value after each record (built on the first need).
    bool m_linear = false;
    QVector<QVector<qint32>> m_naechster;
    qint64 m_direktSummen = 0;
};
