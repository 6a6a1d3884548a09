/*
 * Converts numbers, dates and Booleans between their values and the text of a view file, and
 * checks text read back before it is accepted. Numbers use the settings' decimal separator in both
 * directions, dates are joined from the shared date and time texts, and Booleans are read through
 * the profile file's integer parser.
 */
#include "views/AnsichtWerte.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Zeittexte.h"
#include "views/ProfilDatei.h"

#include <cmath>

namespace ansicht {

namespace {

QString dezimal(const Kontext &ctx)
{
    // Without settings, or with an empty separator in them, a point is used, so writing and
    // reading still agree.
    return ctx.einstellungen && !ctx.einstellungen->LocaleDecimal.isEmpty() ? ctx.einstellungen->LocaleDecimal
                                                                              : QStringLiteral(".");
}

} // namespace

QString zahlText(const Kontext &ctx, double x)
{
    // Seventeen significant digits let a double read back as the same value; the point is then
    // swapped for the locale's separator, e.g. 0.5 with "," gives "0,5".
    QString t = QString::number(x, 'g', 17);
    t.replace(QLatin1Char('.'), dezimal(ctx));
    return t;
}

bool zahlLesen(const Kontext &ctx, const QString &text, double &x)
{
    QString t = text.trimmed();
    const QString d = dezimal(ctx);
    if (d != QStringLiteral("."))
        t.replace(d, QStringLiteral("."));
    if (t.isEmpty() || t.size() > 64)
        return false;
    // digits, one sign, one point and an exponent: nothing else (no "inf", "nan", hex)
    for (const QChar c : t)
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('+')
            && c != QLatin1Char('e') && c != QLatin1Char('E'))
            return false;
    bool ok = false;
    const double w = t.toDouble(&ok);
    if (!ok || !std::isfinite(w))
        return false;
    x = w;
    return true;
}

QString datumText(const Kontext &ctx, Datum t)
{
    return DatumText(ctx, t) + QLatin1Char(' ') + UhrzeitText(ctx, t);
}

bool datumLesen(const Kontext &ctx, const QString &text, Datum &t)
{
    Datum w = 0;
    // The length check is on the untrimmed text, and the result must be finite and lie from 1 to
    // 2958465; anything else leaves `t` untouched.
    if (text.size() > 64 || !DatumZeitLesen(ctx, text.trimmed(), w) || !std::isfinite(w) || w < 1 || w > 2958465)
        return false;
    t = w;
    return true;
}

bool boolLesen(const QString &text, bool &gelesen)
{
    int w = 0;
    // A number prefix counts: "-1abc" reads as true because ganzzahlLesen stops at the first
    // non-digit.
    gelesen = ProfilDatei::ganzzahlLesen(text, w);
    return gelesen && w != 0;
}

} // namespace ansicht
