#pragma once
#include "plotvane/PlotvaneExport.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace plotvane {

// Date values as the diagram keeps them: days since 30 December 1899 as a
// double, the fraction being the time of day.
namespace pvdatum {

constexpr double Sekunde = 1.0 / 86400.0;

PLOTVANE_EXPORT double ausDatum(const QDate &d);
PLOTVANE_EXPORT double ausDatumZeit(const QDate &d, const QTime &z);
PLOTVANE_EXPORT double ausDatumZeit(int jahr, int monat, int tag, int stunde = 0, int minute = 0, int sekunde = 0);
// Date and time of a value, rounded to the millisecond.
PLOTVANE_EXPORT QDateTime zuDateTime(double t);
PLOTVANE_EXPORT QDate zuDatum(double t);
// Whether a value can be turned into a calendar date (years 100..9999).
PLOTVANE_EXPORT bool gueltig(double t);

enum class Einheit { Sekunden, Minuten, Stunden, Tage, Monate, Jahre };
// Boundaries of the unit crossed from a to b (seconds, minutes, hours,
// midnights, month starts, year starts).
PLOTVANE_EXPORT long long DateDiff(Einheit e, double a, double b);

// The named formats the axis annotation and the read-outs use, taken from a
// locale: short date (four-digit year), long time, short time, general date
// (date and time; the date alone at midnight), month name and year.
class PLOTVANE_EXPORT Formate
{
public:
    explicit Formate(const QLocale &locale = QLocale::system());
    QString kurzesDatum(double t) const;
    QString langeZeit(double t) const;
    QString kurzeZeit(double t) const;
    QString allgemeinesDatum(double t) const;
    QString monatJahr(double t) const;
    QChar datumsTrenner() const { return m_trenner; }
    const QLocale &locale() const { return m_locale; }
    // Parsing what a user typed into a date or a time box; false when the
    // text is no date (time) of this locale.
    bool leseDatum(const QString &text, double &datum) const;
    bool leseZeit(const QString &text, double &zeit) const;

private:
    QLocale m_locale;
    QString m_datum, m_langeZeit, m_kurzeZeit;
    QChar m_trenner;
};

} // namespace pvdatum

} // namespace plotvane
