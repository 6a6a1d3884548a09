/*
 * Checks a time box and a date box by parsing both with DatumZeitLesen. The result is the message
 * number of the first failure, and the failing box can optionally get the focus.
 */
#include "base/Eingabepruefung.h"

#include "base/Zeittexte.h"

namespace {

int pruefe(const Kontext &ctx, const Zeitfeld &zeit, const Zeitfeld &datum, bool fokus, Datum &summe)
{
    // "---" in either box skips all checks and returns -1 before anything is parsed or focused.
    const QString keinWert = QStringLiteral("---");
    if (zeit.text == keinWert || datum.text == keinWert)
        return -1;
    auto fokusAuf = [fokus](const Zeitfeld &f) {
        // A hidden box cannot take the focus; the code is returned all the same.
        if (fokus && f.sichtbar && f.fokus)
            f.fokus();
    };
    Datum z = 0, d = 0;
    if (!DatumZeitLesen(ctx, zeit.text, z)) {
        fokusAuf(zeit);
        return 716;
    }
    if (!DatumZeitLesen(ctx, datum.text, d)) {
        fokusAuf(datum);
        return 715;
    }
    // The time part must stay below 1 and the date must be at least 1; a time read as 1.5 returns
    // 716.
    if (z >= 1) {
        fokusAuf(zeit);
        return 716;
    }
    if (d < 1) {
        fokusAuf(datum);
        return 715;
    }
    if (d < 32874) {
        fokusAuf(datum);
        return 717;
    }
    summe = d + z;
    return 0;
}

} // namespace

int PruefeZeitfeld(const Kontext &ctx, const Zeitfeld &zeit, const Zeitfeld &datum)
{
    Datum summe = 0;
    return pruefe(ctx, zeit, datum, true, summe);
}

int PruefeZeitfeldAb(const Kontext &ctx, const Zeitfeld &zeit, const Zeitfeld &datum, Datum grenze)
{
    Datum summe = 0;
    const int code = pruefe(ctx, zeit, datum, false, summe);
    if (code != 0)
        return code;
    // summe is set only when every check passed. The small margin lets a value that equals grenze
    // up to rounding pass instead of returning 718.
    return summe < grenze - 0.00001 ? 718 : 0;
}
