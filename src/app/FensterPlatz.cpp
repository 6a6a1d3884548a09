#include "app/FensterPlatz.h"

#include <algorithm>

namespace fensterplatz {

QRect neu(const QRect &flaeche, QSize groesse, const QList<QRect> &belegt, int stufe)
{
    if (flaeche.isEmpty())
        return QRect(flaeche.topLeft(), groesse);
    const QSize g = groesse.boundedTo(flaeche.size());
    stufe = std::max(stufe, 1);
    // The steps that keep the whole window inside the area, across and
    // down; where one way has no room the cascade goes on the other alone.
    const int quer = (flaeche.width() - g.width()) / stufe, hoch = (flaeche.height() - g.height()) / stufe;
    const int stufen = std::max(quer, hoch) + 1;
    auto ecke = [&](int k) { return flaeche.topLeft() + QPoint(std::min(k, quer) * stufe, std::min(k, hoch) * stufe); };
    for (int k = 0; k < stufen; ++k) {
        const QPoint p = ecke(k);
        const bool frei = std::none_of(belegt.begin(), belegt.end(), [&](const QRect &r) { return r.topLeft() == p; });
        if (frei)
            return QRect(p, g);
    }
    // Every step is taken: the cascade goes round again.
    return QRect(ecke(int(belegt.size() % stufen)), g);
}

} // namespace fensterplatz
