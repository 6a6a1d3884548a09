#include "base/ScrollBarLong.h"

#include "base/ScrollLeiste.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

qint32 alsLang(qint64 v)
{
    return static_cast<qint32>(
        std::clamp<qint64>(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

int alsKurz(qint64 v)
{
    return static_cast<int>(std::clamp<qint64>(v, -32768, 32767));
}

// Rounds halves to even.
qint64 runden(double v)
{
    return static_cast<qint64>(std::nearbyint(v));
}

} // namespace

void SBL_Einrichten(ScrollLeiste *leiste, SBL_Zustand &z, qint32 min, qint32 max, qint32 seite)
{
    if (seite > max)
        seite = max;
    if (seite <= 0)
        seite = 1;
    z.Leiste = leiste;
    if (!leiste)
        return;
    leiste->setMin(alsKurz(min));
    z.MinLang = leiste->Min();
    z.WertLang = z.MinLang;
    z.LeistenWert = static_cast<qint16>(z.MinLang);
    z.Beschaeftigt = false;
    // The control starts where the long position does; its change notification
    // then finds no difference.
    leiste->setValue(z.MinLang);

    if (max > SBL_MaxSchritte) {
        leiste->setMax(SBL_MaxSchritte);
        z.MaxLang = max;
        const int schritte = leiste->Max() - leiste->Min();
        z.Faktor = schritte > 0 ? alsLang(std::max<qint64>(1, runden(double(qint64(max) - z.MinLang) / schritte))) : 1;
        z.SeiteLang = seite;
        leiste->setLargeChange(alsKurz(std::max<qint64>(2, runden(double(seite) / z.Faktor))));
    } else {
        // A range below the minimum (fewer records than rows) leaves the bar at its minimum.
        leiste->setMax(alsKurz(std::max(max, z.MinLang)));
        z.MaxLang = -1;
        leiste->setLargeChange(alsKurz(seite));
        z.SeiteLang = seite;
        z.Faktor = 1;
    }
    z.Gezogen = false;
}

void SBL_Abgleichen(SBL_Zustand &z)
{
    ScrollLeiste *l = z.Leiste;
    if (!l)
        return;
    qint64 position;
    if (z.MaxLang == -1) {
        position = std::clamp<qint64>(z.WertLang, l->Min(), std::max(l->Min(), l->Max()));
    } else {
        z.WertLang = std::clamp(z.WertLang, z.MinLang, std::max(z.MinLang, z.MaxLang));
        position = z.MaxLang > 0 ? static_cast<qint64>(double(l->Max()) * z.WertLang / z.MaxLang) : 0;
        // Off the first record the thumb must leave the minimum, or the next
        // reading would take it for the first record.
        if (position == 0 && z.WertLang > 0)
            position = std::min<qint64>(z.WertLang, l->Max());
    }
    // Noted before the control moves, so that its change notification finds
    // no difference (in both modes).
    z.LeistenWert = static_cast<qint16>(alsKurz(position));
    l->setValue(static_cast<int>(z.LeistenWert));
}

void SBL_WertSetzen(SBL_Zustand &z, qint32 wert)
{
    z.WertLang = wert;
    SBL_Abgleichen(z);
    z.Gezogen = false;
}

qint32 SBL_Wert(SBL_Zustand &z)
{
    ScrollLeiste *l = z.Leiste;
    if (z.Beschaeftigt || !l)
        return z.WertLang;
    if (z.MaxLang == -1) {
        z.WertLang = l->Value();
        z.LeistenWert = static_cast<qint16>(alsKurz(l->Value()));
        return z.WertLang;
    }
    z.Beschaeftigt = true;
    const int wert = l->Value();
    if (wert == l->Max()) {
        z.WertLang = z.MaxLang;
    } else if (wert == l->Min()) {
        z.WertLang = z.MinLang;
    } else if (wert != z.LeistenWert && l->Max() > l->Min()) {
        // The thumb was dragged: the position follows it in proportion, and the
        // control is left where the user holds it.
        z.WertLang = alsLang(z.MinLang + std::llround(double(wert - l->Min()) * (qint64(z.MaxLang) - z.MinLang)
                                                      / (l->Max() - l->Min())));
        z.LeistenWert = static_cast<qint16>(wert);
        z.Beschaeftigt = false;
        z.Gezogen = false;
        return z.WertLang;
    }
    SBL_Abgleichen(z);
    z.Beschaeftigt = false;
    z.Gezogen = false;
    return z.WertLang;
}

void SBL_Geaendert(SBL_Zustand &z)
{
    ScrollLeiste *l = z.Leiste;
    if (!l || z.Beschaeftigt)
        return;
    const int delta = static_cast<qint16>(l->Value() - z.LeistenWert);
    if (delta == 0) {
        z.Gezogen = false;
        return;
    }
    qint64 schritt;
    if (std::abs(delta) == l->LargeChange() && !z.Gezogen) {
        schritt = delta > 0 ? z.SeiteLang : -qint64(z.SeiteLang); // a page click
    } else {
        schritt = qint64(delta) * z.Faktor;
        if (schritt >= -qint64(z.Faktor) && schritt <= -1)
            schritt = -1; // an arrow click moves one long position
        else if (schritt >= 1 && schritt <= z.Faktor)
            schritt = 1;
    }
    const qint64 neu = std::llabs(schritt) >= z.Faktor && z.WertLang + schritt < z.Faktor ? 0 : z.WertLang + schritt;
    SBL_WertSetzen(z, alsLang(neu));
    z.Gezogen = false;
}

void SBL_Gezogen(SBL_Zustand &z)
{
    z.Gezogen = true;
}
