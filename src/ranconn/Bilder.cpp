/*
 * Draws the small icons for local and remote connections and for the converter kinds with
 * QPainter. zeichne makes a transparent pixmap sized in device pixels and scales a 32-unit drawing
 * grid onto it. The helpers draw the computer and the plug, which Lokal, Fern and Konverter
 * combine with their own shapes.
 */
#include "ranconn/Bilder.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace ranconn::bilder {
namespace {

const QColor Rand(55, 60, 70);
const QColor Gehaeuse(215, 220, 228);
const QColor Bildschirm(70, 130, 190);
const QColor Kabel(40, 40, 40);
const QColor Gruen(40, 150, 70);

// Paints on a 32 x 32 grid scaled to the size asked for, in the screen's
// pixels (sharp on screens scaled to 150 or 200 %).
template<typename F>
QPixmap zeichne(int groesse, F &&f)
{
    // Without an application object the ratio is 1. Example: groesse 16 at ratio 1.5 gives a 24 by
    // 24 pixel bitmap that is shown as 16 logical pixels.
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap bild(qRound(groesse * dpr), qRound(groesse * dpr));
    bild.setDevicePixelRatio(dpr);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // Grid to logical size: with groesse 16 the factor is 0.5, so the 32-unit grid fills the icon.
    p.scale(groesse / 32.0, groesse / 32.0);
    f(p);
    return bild;
}

// Monitor from x 2 to 22 with stand and foot below, leaving the right edge free for the cable or
// the receiver.
void rechner(QPainter &p)
{
    p.setPen(QPen(Rand, 1.2));
    p.setBrush(Gehaeuse);
    p.drawRoundedRect(QRectF(2, 4, 20, 15), 1.5, 1.5);
    p.setBrush(Bildschirm);
    p.drawRect(QRectF(4, 6, 16, 11));
    p.setBrush(Gehaeuse);
    p.drawRect(QRectF(9, 19, 6, 3));
    p.drawRoundedRect(QRectF(5, 22, 14, 3), 1, 1);
}

// A 6 by 5 plug centred on `an`.
void stecker(QPainter &p, QPointF an)
{
    p.setPen(QPen(Rand, 1));
    p.setBrush(QColor(120, 125, 135));
    p.drawRoundedRect(QRectF(an.x() - 3, an.y() - 2.5, 6, 5), 1, 1);
}

} // namespace

QPixmap Lokal(int groesse)
{
    return zeichne(groesse, [](QPainter &p) {
        rechner(p);
        p.setPen(QPen(Kabel, 1.6));
        p.setBrush(Qt::NoBrush);
        QPainterPath kabel;
        // The cable leaves the monitor's right edge at (22, 14) and curves down to the plug
        // centred at (28, 28).
        kabel.moveTo(22, 14);
        kabel.cubicTo(27, 14, 25, 24, 29, 27);
        p.drawPath(kabel);
        stecker(p, QPointF(28, 28));
    });
}

QPixmap Fern(int groesse)
{
    return zeichne(groesse, [](QPainter &p) {
        rechner(p);
        // a telephone receiver with waves
        p.setPen(QPen(Rand, 1));
        p.setBrush(Gruen);
        QPainterPath hoerer;
        hoerer.moveTo(21, 30);
        hoerer.cubicTo(19, 25, 23, 21, 28, 21);
        hoerer.lineTo(30, 24);
        hoerer.lineTo(27, 25);
        hoerer.cubicTo(25.5, 25.5, 24.5, 27, 25, 28.5);
        hoerer.lineTo(23, 31);
        hoerer.closeSubpath();
        p.drawPath(hoerer);
        p.setPen(QPen(Gruen, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree: 0 to 90 * 16 is the quarter from 3 o'clock to 12
        // o'clock, giving two waves open to the upper right.
        p.drawArc(QRectF(22, 8, 8, 8), 0, 90 * 16);
        p.drawArc(QRectF(20, 5, 12, 12), 0, 90 * 16);
    });
}

// Only 0 draws the bus master; every other value draws the level-converter box, and 1 adds the
// device on top. So 6, 7 and 9 all look the same.
QPixmap Konverter(int art, int groesse)
{
    return zeichne(groesse, [art](QPainter &p) {
        p.setPen(QPen(Rand, 1.2));
        if (art == 0) {
            // bus master: a desk unit with a display and keys
            p.setBrush(QColor(60, 70, 90));
            p.drawRoundedRect(QRectF(3, 7, 26, 19), 2.5, 2.5);
            p.setBrush(QColor(150, 220, 160));
            p.drawRect(QRectF(6, 10, 20, 6));
            p.setBrush(QColor(230, 230, 235));
            // Four keys 5.3 units apart: x = 6, 11.3, 16.6 and 21.9, the last ending at 25.9,
            // inside the 20-unit display span that ends at 26.
            for (int i = 0; i < 4; ++i)
                p.drawRoundedRect(QRectF(6 + i * 5.3, 19, 4, 4), 0.8, 0.8);
            return;
        }
        // level converter: a small box with a serial plug and two bus wires
        p.setBrush(Gehaeuse);
        p.drawRoundedRect(QRectF(8, 9, 16, 14), 2, 2);
        stecker(p, QPointF(5, 16));
        p.setPen(QPen(QColor(200, 60, 50), 1.6));
        p.drawLine(QPointF(24, 14), QPointF(30, 14));
        p.setPen(QPen(QColor(40, 80, 180), 1.6));
        p.drawLine(QPointF(24, 18), QPointF(30, 18));
        // No pen, so the green indicator dot has no outline.
        p.setPen(Qt::NoPen);
        p.setBrush(Gruen);
        p.drawEllipse(QPointF(12, 13), 1.5, 1.5);
        if (art == 1) {
            // with the interface device on top
            p.setPen(QPen(Rand, 1.2));
            p.setBrush(QColor(240, 200, 90));
            p.drawRoundedRect(QRectF(11, 2, 10, 8), 1.5, 1.5);
            p.drawLine(QPointF(16, 10), QPointF(16, 12));
        }
    });
}

} // namespace ranconn::bilder
