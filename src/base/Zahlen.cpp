/*
 * Formats doubles as decimal text for display and for export. Both rest on gerundeteZiffern, which
 * rounds the value's 15 significant digits to a fixed number of decimals and returns them as a
 * digit string; teile then splits that string into integer part and fraction. ExportZahlSchreiben
 * first tries a quicker arithmetic rounding and falls back to the digit path near a half
 * millionth. The context overloads take the decimal character from Einstellungen.
 */
#include "base/Zahlen.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The decimal digits of |v| * 10^stellen, rounded half away from zero on the
// value's 15 significant digits (so 1.005 rounds like the 1.005 it was typed as).
QString gerundeteZiffern(double v, int stellen)
{
    v = std::fabs(v);
    if (v == 0 || !std::isfinite(v))
        return QStringLiteral("0");
    // Scientific notation with 14 decimals gives exactly 15 significant digits and an exponent,
    // e.g. 1.005 as "1.00500000000000e+00".
    const QString e = QString::number(v, 'e', 14); // d.dddddddddddddde+XX
    const int ePos = e.indexOf(QLatin1Char('e'));
    const QString ziffern = e.left(1) + e.mid(2, ePos - 2);
    const int exponent = e.mid(ePos + 1).toInt();
    // For 1.005 with 2 decimals the shift is 0 - 14 + 2 = -12, so 3 digits "100" are kept and the
    // next digit, 5, rounds them up to "101", read as 1.01.
    const int verschiebung = exponent - (static_cast<int>(ziffern.size()) - 1) + stellen;
    QString z;
    if (verschiebung >= 0) {
        z = ziffern + QString(verschiebung, QLatin1Char('0'));
    } else {
        const int behalten = static_cast<int>(ziffern.size()) + verschiebung;
        // With behalten 0 only the first digit decides: 0.006 with 2 decimals gives shift -15, z
        // becomes "0", and the digit 6 rounds it to "1", i.e. 0.01.
        if (behalten < 0)
            return QStringLiteral("0");
        z = ziffern.left(behalten);
        if (z.isEmpty())
            z = QStringLiteral("0");
        if (ziffern.at(behalten) >= QLatin1Char('5')) {
            int i = static_cast<int>(z.size()) - 1;
            // Carries through trailing nines, so "999" becomes "1000".
            for (; i >= 0 && z.at(i) == QLatin1Char('9'); --i)
                z[i] = QLatin1Char('0');
            if (i >= 0)
                z[i] = QChar(z.at(i).unicode() + 1);
            else
                z.prepend(QLatin1Char('1'));
        }
    }
    // Leading zeros are stripped, but at least one digit is kept.
    int fuehrend = 0;
    while (fuehrend < z.size() - 1 && z.at(fuehrend) == QLatin1Char('0'))
        ++fuehrend;
    return z.mid(fuehrend);
}

bool istNull(const QString &ziffern)
{
    for (QChar c : ziffern)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

// Splits rounded digits into integer part and `stellen` decimals.
void teile(QString z, int stellen, QString &ganz, QString &bruch)
{
    // Pads with zeros so the integer part has at least one digit: "5" with 2 decimals becomes
    // "005", split into "0" and "05".
    if (z.size() < stellen + 1)
        z = QString(stellen + 1 - z.size(), QLatin1Char('0')) + z;
    ganz = z.left(z.size() - stellen);
    bruch = z.right(stellen);
}

} // namespace

QString DezimalText(double wert, int stellen, const QString &dezimal)
{
    // Any decimal count other than 0, 2 or 3 is shown with one decimal.
    const int n = stellen == 0 || stellen == 2 || stellen == 3 ? stellen : 1;
    const QString z = gerundeteZiffern(wert, n);
    QString ganz, bruch;
    teile(z, n, ganz, bruch);
    // The minus is left off when the value rounds to zero, so -0.004 with two decimals shows as 0
    // and 00 without a sign.
    QString text = wert < 0 && !istNull(z) ? QStringLiteral("-") : QString();
    text += ganz;
    if (n > 0)
        text += dezimal + bruch;
    return text;
}

QString DezimalText(const Kontext &ctx, double wert, int stellen)
{
    // Without Einstellungen a comma separates the decimals.
    return DezimalText(wert, stellen, ctx.einstellungen ? ctx.einstellungen->LocaleDecimal : QStringLiteral(","));
}

namespace {

// Writes the integer part and the fraction of `mikro` millionths.
char *mikroSchreiben(char *p, bool negativ, quint64 mikro, char dezimal)
{
    *p++ = negativ && mikro != 0 ? '-' : ' ';
    // The integer part follows the sign or blank; a whole value ends here without a separator.
    p = std::to_chars(p, p + 24, mikro / 1000000).ptr;
    quint32 bruch = quint32(mikro % 1000000);
    if (bruch != 0) {
        *p++ = dezimal;
        char ziffern[6];
        for (int i = 5; i >= 0; --i, bruch /= 10)
            ziffern[i] = char('0' + bruch % 10);
        int n = 6;
        // Ends on a nonzero digit, which exists because bruch was nonzero: 250000 millionths give
        // "25".
        while (ziffern[n - 1] == '0')
            --n;
        std::memcpy(p, ziffern, std::size_t(n));
        p += n;
    }
    return p;
}

} // namespace

char *ExportZahlSchreiben(char *ziel, double x, char dezimal)
{
    // Non-finite values are written as words, without the blank that otherwise stands in the sign
    // position.
    if (!std::isfinite(x)) {
        const char *t = std::isnan(x) ? "nan" : (x < 0 ? "-inf" : "inf");
        const std::size_t n = std::strlen(t);
        std::memcpy(ziel, t, n);
        return ziel + n;
    }
    // Fast path: |x| * 10^6 rounded half up, when the value is not so close to
    // a half millionth that rounding on its 15 significant digits (the slow
    // path below, which keeps 1.0000005 as typed) could come out otherwise.
    const double y = std::fabs(x) * 1.0e6;
    // Only values below 10^15 millionths try the fast path; larger ones always go to the digit
    // path.
    if (y < 1.0e15) {
        const double ganz = std::floor(y);
        const double rest = y - ganz;
        // The fast path is taken unless the rest lies within a relative 6e-15 of one half; the
        // tiny absolute term keeps the test working when y is 0. Example: 1.25 gives y = 1250000,
        // rest 0, and is written " 1,25" with a comma.
        if (std::fabs(rest - 0.5) > 6.0e-15 * y + 1.0e-300)
            return mikroSchreiben(ziel, x < 0, quint64(ganz) + (rest > 0.5 ? 1 : 0), dezimal);
    }
    const QString z = gerundeteZiffern(x, 6);
    QString ganzTeil, bruch;
    teile(z, 6, ganzTeil, bruch);
    // Trailing zeros are trimmed as on the fast path, so both paths print a fraction the same way.
    while (!bruch.isEmpty() && bruch.endsWith(QLatin1Char('0')))
        bruch.chop(1);
    char *p = ziel;
    *p++ = x < 0 && !istNull(z) ? '-' : ' ';
    // The integer part is capped at ExportZahlMaxZeichen - 10 characters, leaving room for the
    // sign, separator and six decimals.
    const QByteArray g = ganzTeil.toLatin1().left(ExportZahlMaxZeichen - 10);
    std::memcpy(p, g.constData(), std::size_t(g.size()));
    p += g.size();
    if (!bruch.isEmpty()) {
        *p++ = dezimal;
        const QByteArray b = bruch.toLatin1();
        std::memcpy(p, b.constData(), std::size_t(b.size()));
        p += b.size();
    }
    return p;
}

QString ExportZahl(double x, QChar dezimal)
{
    // The writer stays within this size: sign, capped integer part, separator and at most six
    // decimals.
    char puffer[ExportZahlMaxZeichen];
    const char *ende = ExportZahlSchreiben(puffer, x, char(dezimal.toLatin1()));
    return QString::fromLatin1(puffer, ende - puffer);
}

QString ExportZahl(const Kontext &ctx, double x)
{
    // Without Einstellungen the export uses a comma as decimal separator.
    return ExportZahl(x, ctx.einstellungen ? ctx.einstellungen->ExportDecimalChar : QLatin1Char(','));
}
