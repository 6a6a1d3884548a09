/*
 * Paints the toolbar icons and two mouse cursors with QPainter at run time. werkzeug draws the
 * picture for a key at scale 1 and 2 and puts both into one QIcon. The cursors reuse the lens and
 * label helpers of the icons. A key that matches no branch gives a fully transparent icon.
 */
#include "plotvane/Symbolbilder.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace plotvane {

namespace symbolbild {
namespace {
// Shared colours: blue for accents, dark grey for outlines.
const QColor Blau(30, 90, 170);
const QColor Dunkel(50, 50, 50);

// A magnifier: a filled circle of radius r round m, with a handle running from 0.75 r to 1.9 r
// down-right. Example: r 5 at (10, 8) draws the handle from (13.75, 11.75) to (19.5, 17.5).
void lupe(QPainter &p, QPointF m, double r)
{
    p.setPen(QPen(Dunkel, 2));
    p.setBrush(QColor(200, 225, 255));
    p.drawEllipse(m, r, r);
    p.setPen(QPen(Dunkel, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(m + QPointF(r * 0.75, r * 0.75), m + QPointF(r * 1.9, r * 1.9));
}

// A label sign on the 22-pixel grid: a pale yellow box from (3, 5) to (13, 13) with a tail down to
// (4, 17). At the top right sits a stroke: green with a vertical bar for plus, red alone for
// minus.
void marke(QPainter &p, bool plus)
{
    QPainterPath schild;
    schild.moveTo(3, 5);
    schild.lineTo(13, 5);
    schild.lineTo(13, 13);
    schild.lineTo(7, 13);
    schild.lineTo(4, 17);
    schild.lineTo(4, 13);
    schild.lineTo(3, 13);
    schild.closeSubpath();
    p.setPen(QPen(Dunkel, 1.2));
    p.setBrush(QColor(255, 245, 190));
    p.drawPath(schild);
    p.setPen(QPen(plus ? QColor(20, 140, 40) : QColor(200, 30, 30), 2.2));
    p.drawLine(QPointF(14, 3), QPointF(20, 3));
    if (plus)
        p.drawLine(QPointF(17, 0), QPointF(17, 6));
}
} // namespace

namespace {
// A toolbar picture of 22 pixels; `skala` 2 draws it for screens scaled to
// 150 and 200 %.
QPixmap werkzeugBild(const QString &key, int skala)
{
    // The pixmap has 22 × skala pixels, but with the device pixel ratio set, the painter keeps
    // working in 22-unit coordinates. So each drawing below is written once for both scales.
    QPixmap bild(22 * skala, 22 * skala);
    bild.setDevicePixelRatio(skala);
    // Filled transparent first, because a new QPixmap's contents are undefined.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // Three slider lines, each with a blue knob, the knobs stepping 5 pixels to the right per
    // line.
    if (key == QLatin1String("Settings")) {
        p.setPen(QPen(Dunkel, 1.6));
        for (int i = 0; i < 3; ++i) {
            const double y = 5 + i * 6;
            p.drawLine(QPointF(3, y), QPointF(19, y));
            p.setBrush(Blau);
            p.drawRect(QRectF(5 + i * 5, y - 2.5, 4, 5));
        }
    } else if (key == QLatin1String("ZoomAll")) {
        p.setPen(QPen(Dunkel, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(3, 3, 16, 16));
        p.setPen(QPen(Blau, 2));
        p.drawLine(QPointF(6, 6), QPointF(16, 16));
        p.drawLine(QPointF(16, 6), QPointF(6, 16));
    } else if (key == QLatin1String("ZoomY1") || key == QLatin1String("ZoomY2")) {
        // The bar stands at x 2 for the left axis (ZoomY1) or at x 20 for the right axis (ZoomY2).
        const bool links = key == QLatin1String("ZoomY1");
        p.setPen(QPen(Blau, 2.5));
        p.drawLine(QPointF(links ? 2 : 20, 2), QPointF(links ? 2 : 20, 20));
        lupe(p, QPointF(links ? 10 : 8, 8), 5);
    } else if (key == QLatin1String("ZoomBack")) {
        p.setPen(QPen(Blau, 2.2, Qt::SolidLine, Qt::RoundCap));
        QPainterPath bogen;
        bogen.moveTo(6, 9);
        bogen.cubicTo(10, 3, 20, 6, 17, 14);
        bogen.cubicTo(15, 18, 10, 19, 7, 16);
        p.drawPath(bogen);
        p.setBrush(Blau);
        p.drawPolygon(QPolygonF({QPointF(2, 6), QPointF(9, 4), QPointF(7, 11)}));
    } else if (key == QLatin1String("Name")) {
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(15);
        p.setFont(f);
        p.setPen(Dunkel);
        // Centred in a 22 × 20 rectangle so that row 20 stays free for the underline.
        p.drawText(QRect(0, 0, 22, 20), Qt::AlignCenter, QStringLiteral("Aa"));
        p.setPen(QPen(Blau, 1.5));
        p.drawLine(QPointF(3, 20), QPointF(19, 20));
    } else if (key == QLatin1String("Cursor")) {
        p.setPen(QPen(Dunkel, 1.5));
        p.drawLine(QPointF(11, 1), QPointF(11, 21));
        p.drawLine(QPointF(1, 11), QPointF(21, 11));
        p.setPen(QPen(QColor(200, 30, 30), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(11, 11), 4, 4);
    } else if (key == QLatin1String("Legend")) {
        const QColor farben[3] = {Blau, QColor(200, 30, 30), QColor(20, 140, 40)};
        p.setPen(QPen(Dunkel, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 2.5, 19, 17));
        for (int i = 0; i < 3; ++i) {
            p.setPen(QPen(farben[i], 2));
            p.drawLine(QPointF(4, 6.5 + i * 5), QPointF(9, 6.5 + i * 5));
            p.setPen(QPen(Dunkel, 1));
            p.drawLine(QPointF(11, 6.5 + i * 5), QPointF(18, 6.5 + i * 5));
        }
    } else if (key == QLatin1String("Symbols")) {
        p.setPen(QPen(Blau, 1.5));
        const QPointF pt[4] = {QPointF(3, 16), QPointF(8, 8), QPointF(14, 13), QPointF(19, 5)};
        p.drawPolyline(pt, 4);
        p.setBrush(QColor(200, 30, 30));
        p.setPen(Qt::NoPen);
        for (const QPointF &q : pt)
            p.drawRect(QRectF(q.x() - 2.5, q.y() - 2.5, 5, 5));
    } else if (key == QLatin1String("Add") || key == QLatin1String("Remove")) {
        const bool plus = key == QLatin1String("Add");
        p.setPen(QPen(Blau, 1.5));
        p.drawPolyline(QPolygonF({QPointF(2, 17), QPointF(7, 9), QPointF(11, 13), QPointF(15, 4)}));
        p.setPen(QPen(plus ? QColor(20, 140, 40) : QColor(200, 30, 30), 3));
        p.drawLine(QPointF(12, 17), QPointF(21, 17));
        if (plus)
            p.drawLine(QPointF(16.5, 12.5), QPointF(16.5, 21.5));
    } else if (key == QLatin1String("LabelAdd") || key == QLatin1String("LabelRemove")) {
        // Shifted 2 pixels down so that the plus stroke, which starts at y 0, is not cut off at
        // the top edge.
        p.translate(0, 2);
        marke(p, key == QLatin1String("LabelAdd"));
    }
    // Ending the painter first makes the returned copy hold the finished drawing.
    p.end();
    return bild;
}
} // namespace

QIcon werkzeug(const QString &key)
{
    QIcon icon;
    // Both pixmaps have the same logical size of 22, so the icon holds them as two resolutions of
    // one picture.
    for (int skala : {1, 2})
        icon.addPixmap(werkzeugBild(key, skala));
    return icon;
}

QCursor zoomZeiger()
{
    QPixmap bild(24, 24);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(0, 6, 12, 6);
    p.drawLine(6, 0, 6, 12);
    lupe(p, QPointF(14, 14), 4);
    p.end();
    // Hot spot at (6, 6), the centre of the cross, with the lens down-right of it.
    return QCursor(bild, 6, 6);
}

QCursor labelZeiger()
{
    QPixmap bild(24, 24);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(0, 0, 6, 6);
    p.translate(3, 5);
    marke(p, true);
    p.end();
    // Hot spot at the top-left end of the short diagonal that leads to the label sign, which is
    // drawn 3 pixels right and 5 down.
    return QCursor(bild, 0, 0);
}
} // namespace symbolbild

} // namespace plotvane
