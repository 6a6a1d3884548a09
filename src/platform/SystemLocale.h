#pragma once
// The date, time and number conventions of the user's locale, in the form the
// program formats with: the order of day, month and year, the separators and
// the decimal character.
#include <QLocale>
#include <QString>

struct LocaleWerte
{
    int iDate = 1;                 // 0 month-day-year, 1 day-month-year, 2 year-month-day
    QString sDate = QStringLiteral(".");
    QString sTime = QStringLiteral(":");
    QString sDecimal = QStringLiteral(",");
};

LocaleWerte LeseSystemLocale();
// The values of a given locale; what the locale does not tell keeps its default.
LocaleWerte LocaleWerteAus(const QLocale &locale);
