#include "base/Zahlen.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"

#include <cmath>
#include <limits>

namespace {

// The decimal digits of |v| * 10^stellen, rounded half away from zero on the
// value's 15 significant digits (so 1.005 rounds like the 1.005 it was typed as).
QString gerundeteZiffern(double v, int stellen)
{
    v = std::fabs(v);
    if (v == 0 || !std::isfinite(v))
        return QStringLiteral("0");
    const QString e = QString::number(v, 'e', 14); // d.dddddddddddddde+XX
    const int ePos = e.indexOf(QLatin1Char('e'));
    const QString ziffern = e.left(1) + e.mid(2, ePos - 2);
    const int exponent = e.mid(ePos + 1).toInt();
    const int verschiebung = exponent - (static_cast<int>(ziffern.size()) - 1) + stellen;
    QString z;
    if (verschiebung >= 0) {
        z = ziffern + QString(verschiebung, QLatin1Char('0'));
    } else {
        const int behalten = static_cast<int>(ziffern.size()) + verschiebung;
        if (behalten < 0)
            return QStringLiteral("0");
        z = ziffern.left(behalten);
        if (z.isEmpty())
            z = QStringLiteral("0");
        if (ziffern.at(behalten) >= QLatin1Char('5')) {
            int i = static_cast<int>(z.size()) - 1;
            for (; i >= 0 && z.at(i) == QLatin1Char('9'); --i)
                z[i] = QLatin1Char('0');
            if (i >= 0)
                z[i] = QChar(z.at(i).unicode() + 1);
            else
                z.prepend(QLatin1Char('1'));
        }
    }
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
    if (z.size() < stellen + 1)
        z = QString(stellen + 1 - z.size(), QLatin1Char('0')) + z;
    ganz = z.left(z.size() - stellen);
    bruch = z.right(stellen);
}

} // namespace

QString DezimalText(double wert, int stellen, const QString &dezimal)
{
    const int n = stellen == 0 || stellen == 2 || stellen == 3 ? stellen : 1;
    const QString z = gerundeteZiffern(wert, n);
    QString ganz, bruch;
    teile(z, n, ganz, bruch);
    QString text = wert < 0 && !istNull(z) ? QStringLiteral("-") : QString();
    text += ganz;
    if (n > 0)
        text += dezimal + bruch;
    return text;
}

QString DezimalText(const Kontext &ctx, double wert, int stellen)
{
    return DezimalText(wert, stellen, ctx.einstellungen ? ctx.einstellungen->LocaleDecimal : QStringLiteral(","));
}

QString ExportZahl(double x, QChar dezimal)
{
    if (!std::isfinite(x))
        return QString::number(x);
    const QString z = gerundeteZiffern(x, 6);
    QString ganz, bruch;
    teile(z, 6, ganz, bruch);
    while (!bruch.isEmpty() && bruch.endsWith(QLatin1Char('0')))
        bruch.chop(1);
    QString text = x < 0 && !istNull(z) ? QStringLiteral("-") : QStringLiteral(" ");
    text += ganz;
    if (!bruch.isEmpty())
        text += dezimal + bruch;
    return text;
}

QString ExportZahl(const Kontext &ctx, double x)
{
    return ExportZahl(x, ctx.einstellungen ? ctx.einstellungen->ExportDecimalChar : QLatin1Char(','));
}
