/*
 * Reads a settings-field number: trims it, turns the configured decimal separator (a comma without
 * settings) into a point, checks the form, then converts with the C locale. On false, wert is left
 * unchanged.
 */
#include "logger/ZahlEingabe.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

bool ZahlLesen(const Kontext &ctx, const QString &text, double &wert)
{
    QString t = text.trimmed();
    const QString dezimal = ctx.einstellungen ? ctx.einstellungen->LocaleDecimal : QStringLiteral(",");
    if (!dezimal.isEmpty() && dezimal != QLatin1String("."))
        t.replace(dezimal, QStringLiteral("."));
    // Group separators never pass: "1.000,5" becomes "1.000.5" and fails.
    static const QRegularExpression form(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d{1,3})?$"));
    if (!form.match(t).hasMatch())
        return false;
    bool ok = false;
    const double w = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(w))
        return false;
    wert = w;
    return true;
}
