/*
 * Maps the numbered line patterns and symbol shapes to Qt drawing. stift builds a pen for a
 * pattern, symbol paints one marker centred on a point, and the two picture functions use them to
 * draw small black-on-white icons. Numbers outside the known ranges fall back to a solid line or
 * to drawing nothing.
 */
#include "plotvane/Zeichenstile.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace plotvane {

namespace zeichenstil {

QPen stift(int muster, const QColor &farbe, double breite)
{
    // Negative widths become 0, which Qt draws as a one-pixel cosmetic line. The dash lengths
    // below count in pen widths, so a 2-wide pen doubles them.
    QPen p(farbe, std::max(0.0, breite));
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::RoundJoin);
    switch (muster) {
    case 1: p.setStyle(Qt::NoPen); break;
    case 3: p.setDashPattern({10, 5}); break;
    case 4: p.setDashPattern({1, 3}); break;
    case 5: p.setDashPattern({4, 4}); break;
    case 6: p.setDashPattern({10, 3, 3, 3, 10, 3}); break;
    case 7: p.setDashPattern({8, 3, 1, 3}); break;
    // Pattern 2 and any unknown number give a solid line.
    default: p.setStyle(Qt::SolidLine); break;
    }
    return p;
}

void symbol(QPainter &p, int form, QPointF m, double g, const QColor &farbe)
{
    // Shape 1, numbers above SymbolFormen and sizes of zero or less draw nothing.
    if (form <= 1 || form > SymbolFormen || g <= 0)
        return;
    const double r = g / 2.0;
    // save and restore leave the caller's pen, brush and antialiasing as they were after the
    // marker.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The outline is a sixth of the size but at least 1: size 10 gives about 1.67, size 4 gives 1.
    QPen linie(farbe, std::max(1.0, g / 6.0));
    const auto voll = [&] { p.setPen(Qt::NoPen); p.setBrush(farbe); };
    const auto offen = [&] { p.setPen(linie); p.setBrush(Qt::NoBrush); };
    // With y growing downwards this triangle has its tip up and its base at the bottom; umgekehrt
    // has its tip down.
    const QPolygonF dreieck({QPointF(m.x(), m.y() - r), QPointF(m.x() + r, m.y() + r), QPointF(m.x() - r, m.y() + r)});
    const QPolygonF umgekehrt({QPointF(m.x(), m.y() + r), QPointF(m.x() + r, m.y() - r), QPointF(m.x() - r, m.y() - r)});
    const QPolygonF raute({QPointF(m.x(), m.y() - r), QPointF(m.x() + r, m.y()), QPointF(m.x(), m.y() + r),
                           QPointF(m.x() - r, m.y())});
    switch (form) {
    case 2: voll(); p.drawEllipse(m, r * 0.6, r * 0.6); break;
    case 3: offen(); p.drawRect(QRectF(m.x() - r, m.y() - r, g, g)); break;
    case 4: voll(); p.drawPolygon(dreieck); break;
    case 5: voll(); p.drawPolygon(raute); break;
    case 6: {
        offen();
        for (int i = 0; i < 4; ++i) {
            // Four lines at 0°, 45°, 90° and 135° through the centre make an eight-pointed star.
            const double w = i * M_PI / 4;
            p.drawLine(QPointF(m.x() - r * std::cos(w), m.y() - r * std::sin(w)),
                       QPointF(m.x() + r * std::cos(w), m.y() + r * std::sin(w)));
        }
        break;
    }
    case 7: offen(); p.drawLine(QPointF(m.x(), m.y() - r), QPointF(m.x(), m.y() + r)); break;
    case 8: offen(); p.drawLine(QPointF(m.x() - r, m.y()), QPointF(m.x() + r, m.y())); break;
    case 9:
        offen();
        p.drawLine(QPointF(m.x(), m.y() - r), QPointF(m.x(), m.y() + r));
        p.drawLine(QPointF(m.x() - r, m.y()), QPointF(m.x() + r, m.y()));
        break;
    case 10: offen(); p.drawEllipse(m, r, r); break;
    case 11: voll(); p.drawRect(QRectF(m.x() - r, m.y() - r, g, g)); break;
    case 12: voll(); p.drawPolygon(umgekehrt); break;
    case 13:
        offen();
        p.drawLine(QPointF(m.x() - r, m.y() - r), QPointF(m.x() + r, m.y() + r));
        p.drawLine(QPointF(m.x() - r, m.y() + r), QPointF(m.x() + r, m.y() - r));
        break;
    case 14: offen(); p.drawPolygon(dreieck); break;
    case 15: offen(); p.drawPolygon(raute); break;
    case 16: offen(); p.drawPolygon(umgekehrt); break;
    default: break;
    }
    p.restore();
}

QIcon musterBild(int muster)
{
    QPixmap bild(48, 12);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setPen(stift(muster, Qt::black, 2));
    // A line across the middle of the 48 by 12 picture, 2 pixels in from each side.
    p.drawLine(2, 6, 46, 6);
    return QIcon(bild);
}

QIcon symbolBild(int form)
{
    QPixmap bild(14, 14);
    bild.fill(Qt::white);
    QPainter p(&bild);
    // A marker of size 10 centred in the 14 by 14 picture; shape 1 leaves it white.
    symbol(p, form, QPointF(7, 7), 10, Qt::black);
    return QIcon(bild);
}

} // namespace zeichenstil

} // namespace plotvane
