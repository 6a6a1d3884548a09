/*
 * Formats dates and numbers for the logger tables, taking separators from the context's settings
 * and falling back to ":" and "," when no settings are present.
 */
#include "logger/LoggerTexte.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Zeittexte.h"

#include <cmath>

namespace loggertext {

QString DatumZeitLang(const Kontext &ctx, Datum t)
{
    return DatumText(ctx, t) + QStringLiteral(", ") + UhrzeitText(ctx, t);
}

QString DatumZeitKurz(const Kontext &ctx, Datum t)
{
    // Rounded to the minute, so 12:59:59.6 does not read 12:59.
    const Datum minute = std::floor(t * 1440.0 + 0.5) / 1440.0;
    const QString lang = UhrzeitText(ctx, minute);
    const QString trenner = ctx.einstellungen ? ctx.einstellungen->LocaleTimeSeparator : QStringLiteral(":");
    // Drops the last separator and the two seconds digits, e.g. "13:00:00" becomes "13:00".
    return DatumText(ctx, minute) + QStringLiteral(", ") + lang.left(lang.size() - trenner.size() - 2);
}

QString Wert(const Kontext &ctx, double wert, int dp)
{
    // A count outside 1..8 gives no decimals.
    if (dp < 1 || dp > 8)
        dp = 0;
    QString text = QString::number(wert, 'f', dp);
    // No "-0.0" for a value that rounds to zero.
    if (text.startsWith(QLatin1Char('-')) && text.mid(1).count(QLatin1Char('0')) + (dp > 0 ? 1 : 0) == text.size() - 1)
        text.remove(0, 1);
    if (dp > 0) {
        const QString dezimal = ctx.einstellungen ? ctx.einstellungen->LocaleDecimal : QStringLiteral(",");
        // QString::number writes a '.', found dp+1 places from the end; "3.14" with dp 2 gets the
        // separator at index 1.
        text.replace(text.size() - dp - 1, 1, dezimal);
    }
    return text;
}

QString AnzeigeBereich(const Kontext &ctx, double min, double max, int dp, const QString &einheit)
{
    return Wert(ctx, min, dp) + QStringLiteral("...") + Wert(ctx, max, dp) + QLatin1Char(' ') + einheit;
}

QString ZweiStellen(qint64 n)
{
    // Zero-padded to width 2: 7 gives "07", 123 stays "123".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace loggertext
