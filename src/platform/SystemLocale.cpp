/*
 * Derives LocaleWerte from a QLocale by reading its format strings. datumsform scans the short
 * date format for the first positions of day, month and year and for the first punctuation between
 * two fields. zeittrenner takes the character after the hour field of the long time format, and
 * the decimal point is copied as it is. Any value the locale does not yield keeps the default from
 * LocaleWerte.
 */
#include "platform/SystemLocale.h"

#include <QRegularExpression>

namespace {

// The order of the d, M and y fields of a date format and the first separator
// between two of them (punctuation only; a blank or a word keeps the default).
void datumsform(const QString &format, int &reihenfolge, QString &trenner)
{
    // These are the first positions of each field, or -1 while the field is not yet seen. If any
    // stays -1, reihenfolge and the order are left untouched.
    int posT = -1, posM = -1, posJ = -1;
    QString zwischen;
    bool inText = false;       // inside '...' literal text
    bool nachFeld = false;
    bool trennerGefunden = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            inText = !inText;
            continue;
        }
        if (!inText && (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y'))) {
            if (c == QLatin1Char('d') && posT < 0) {
                // "dddd" is the weekday name, not the day
                int n = 0;
                while (i + n < format.size() && format.at(i + n) == c)
                    ++n;
                if (n <= 2)
                    posT = i;
            }
            if (c == QLatin1Char('M') && posM < 0)
                posM = i;
            if (c == QLatin1Char('y') && posJ < 0)
                posJ = i;
            // zwischen holds the text since the last field letter, and it is cleared at every
            // field letter. For "dd.MM.yyyy" the first M finds ".". For "d. M. yyyy" the text ". "
            // trims to ".". A word such as "de" is skipped because it starts with a letter.
            if (nachFeld && !zwischen.isEmpty() && !trennerGefunden) {
                const QString t = zwischen.trimmed();
                if (!t.isEmpty() && t.size() <= 3 && !t.front().isLetterOrNumber()) {
                    trenner = t;
                    trennerGefunden = true;
                }
            }
            zwischen.clear();
            nachFeld = true;
        } else if (nachFeld) {
            zwischen += c;
        }
    }
    if (posT < 0 || posM < 0 || posJ < 0)
        return;
    // Worked cases: "yyyy-MM-dd" gives y0 < M5 < d8, so 2. "M/d/yy" gives M before d, so 0.
    // "dd.MM.yyyy" gives 1.
    if (posJ < posM && posM < posT)
        reihenfolge = 2;
    else if (posM < posT)
        reihenfolge = 0;
    else
        reihenfolge = 1;
}

// Returns the character right after the first run of h or H if it is punctuation. "HH:mm:ss" gives
// ":" and "h.mm" gives ".". A space, a letter, a quote or no hour field returns vorgabe.
QString zeittrenner(const QString &format, const QString &vorgabe)
{
    const int h = format.indexOf(QRegularExpression(QStringLiteral("[hH]")));
    if (h < 0)
        return vorgabe;
    int i = h;
    while (i < format.size() && (format.at(i) == QLatin1Char('h') || format.at(i) == QLatin1Char('H')))
        ++i;
    if (i < format.size() && !format.at(i).isLetterOrNumber() && !format.at(i).isSpace()
        && format.at(i) != QLatin1Char('\''))
        return QString(format.at(i));
    return vorgabe;
}

} // namespace

LocaleWerte LocaleWerteAus(const QLocale &locale)
{
    LocaleWerte w;
    // The date order and separator are written straight into w and stay as they are when
    // datumsform finds no usable field.
    datumsform(locale.dateFormat(QLocale::ShortFormat), w.iDate, w.sDate);
    w.sTime = zeittrenner(locale.timeFormat(QLocale::LongFormat), w.sTime);
    const QString dezimal = locale.decimalPoint();
    // An empty decimal point keeps the default.
    if (!dezimal.isEmpty())
        w.sDecimal = dezimal;
    return w;
}

LocaleWerte LeseSystemLocale()
{
    return LocaleWerteAus(QLocale::system());
}
