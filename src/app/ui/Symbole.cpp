/*
 * Draws the toolbar and status-bar pictures with QPainter at run time instead of loading image
 * files. Each picture is a function painting on a 32 x 32 grid. malen scales that grid to the
 * pixel size wanted, symbol collects normal and faded copies at every toolbar size into one icon,
 * and panelBild draws one 16-pixel picture for the screen's scaling. Only the program icon comes
 * from resource files, with a drawn picture as fallback.
 */
#include "app/ui/Symbole.h"

#include "app/Hauptsteuerung.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace {
// The side of the grid that all drawing coordinates refer to.
constexpr int Groesse = 32;

QPen stift(const QColor &c, qreal breite = 2.0)
{
    // Round caps and joins keep the ends of thick strokes soft when the picture is scaled down.
    return QPen(c, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

const QColor Blau(0x2b, 0x5f, 0x9e);
const QColor Dunkel(0x33, 0x3a, 0x44);
const QColor Gruen(0x2e, 0x8b, 0x57);
const QColor Rot(0xc0, 0x39, 0x2b);
const QColor Gelb(0xf2, 0xc1, 0x4e);

void ordner(QPainter &m)
{
    QPainterPath p;
    p.moveTo(4, 9); p.lineTo(12, 9); p.lineTo(14, 12); p.lineTo(27, 12); p.lineTo(27, 25); p.lineTo(4, 25);
    p.closeSubpath();
    m.setPen(stift(QColor(0xa0, 0x7a, 0x1c), 1.5));
    m.setBrush(Gelb);
    m.drawPath(p);
}

void diskette(QPainter &m)
{
    m.setPen(stift(Dunkel, 1.5));
    m.setBrush(Blau);
    m.drawRoundedRect(QRectF(5, 5, 22, 22), 2, 2);
    m.setBrush(Qt::white);
    m.drawRect(QRectF(9, 5, 14, 8));
    m.setBrush(QColor(0xdd, 0xe6, 0xf0));
    m.drawRect(QRectF(9, 17, 14, 10));
}

void drucker(QPainter &m)
{
    m.setPen(stift(Dunkel, 1.5));
    m.setBrush(Qt::white);
    m.drawRect(QRectF(9, 4, 14, 9));
    m.setBrush(QColor(0x8a, 0x93, 0x9e));
    m.drawRoundedRect(QRectF(4, 12, 24, 11), 2, 2);
    m.setBrush(Qt::white);
    m.drawRect(QRectF(9, 19, 14, 9));
    m.setPen(stift(Gruen, 2));
    m.drawPoint(QPointF(24, 15.5));
}

void verbinden(QPainter &m)
{
    // Connect loggers: a plug going into a logger, its cable behind it
    m.setPen(stift(Dunkel, 1.5));
    m.setBrush(QColor(0xe8, 0xec, 0xf1));
    m.drawRoundedRect(QRectF(2, 5, 13, 22), 2, 2);
    m.setBrush(Gruen);
    m.drawRect(QRectF(5, 8, 7, 5));
    m.setPen(stift(Dunkel, 2.2));
    m.drawLine(QPointF(12, 17), QPointF(17, 17));
    m.drawLine(QPointF(12, 22), QPointF(17, 22));
    m.setPen(stift(Dunkel, 1.5));
    m.setBrush(QColor(0x8a, 0x93, 0x9e));
    m.drawRoundedRect(QRectF(17, 14, 8, 11), 2, 2);
    m.setPen(stift(Blau, 2.2));
    m.setBrush(Qt::NoBrush);
    QPainterPath kabel;
    kabel.moveTo(25, 19.5);
    // The cable leaves the plug's right edge at its middle height and bends up toward the top of
    // the grid.
    kabel.cubicTo(29, 19.5, 29, 10, 30, 6);
    m.drawPath(kabel);
}

void start(QPainter &m)
{
    QPainterPath p;
    p.moveTo(9, 6); p.lineTo(26, 16); p.lineTo(9, 26); p.closeSubpath();
    m.setPen(stift(Gruen.darker(130), 1.5));
    m.setBrush(Gruen);
    m.drawPath(p);
}

void stopp(QPainter &m)
{
    m.setPen(stift(Rot.darker(130), 1.5));
    m.setBrush(Rot);
    m.drawRoundedRect(QRectF(7, 7, 18, 18), 2, 2);
}

void lesen(QPainter &m)
{
    m.setPen(stift(Dunkel, 1.5));
    m.setBrush(QColor(0xe8, 0xec, 0xf1));
    m.drawRoundedRect(QRectF(4, 19, 24, 8), 2, 2);
    QPainterPath p;
    p.moveTo(13, 4); p.lineTo(19, 4); p.lineTo(19, 12); p.lineTo(24, 12); p.lineTo(16, 20); p.lineTo(8, 12);
    p.lineTo(13, 12); p.closeSubpath();
    m.setPen(stift(Blau.darker(130), 1.2));
    m.setBrush(Blau);
    m.drawPath(p);
}

void loeschen(QPainter &m)
{
    m.setPen(stift(Dunkel, 1.5));
    m.setBrush(QColor(0xe8, 0xec, 0xf1));
    m.drawRect(QRectF(8, 9, 16, 18));
    m.drawLine(QPointF(5, 9), QPointF(27, 9));
    m.drawLine(QPointF(13, 5), QPointF(19, 5));
    m.setPen(stift(Rot, 2.2));
    m.drawLine(QPointF(12, 13), QPointF(20, 23));
    m.drawLine(QPointF(20, 13), QPointF(12, 23));
}

void funktion(QPainter &m)
{
    // The text is sized in grid pixels, so it scales with the picture just as the lines do.
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setItalic(true);
    f.setBold(true);
    f.setPixelSize(17);
    m.setFont(f);
    m.setPen(Blau);
    m.drawText(QRectF(0, 0, Groesse, Groesse), Qt::AlignCenter, QStringLiteral("f(x)"));
}

void diagramm(QPainter &m)
{
    m.setPen(stift(Dunkel, 1.5));
    m.drawLine(QPointF(5, 4), QPointF(5, 27));
    m.drawLine(QPointF(5, 27), QPointF(28, 27));
    m.setPen(stift(Blau, 2.2));
    QPolygonF kurve;
    kurve << QPointF(7, 20) << QPointF(12, 13) << QPointF(17, 18) << QPointF(22, 8) << QPointF(27, 12);
    m.drawPolyline(kurve);
    m.setPen(stift(Rot, 1.8));
    QPolygonF zweite;
    zweite << QPointF(7, 24) << QPointF(13, 22) << QPointF(19, 23) << QPointF(27, 19);
    m.drawPolyline(zweite);
}

void anschlussEinstellen(QPainter &m)
{
    // Configure the connections: a cog wheel over a cable
    m.setPen(stift(Blau, 2));
    m.drawLine(QPointF(2, 27), QPointF(30, 27));
    QPainterPath rad;
    const QPointF mitte(16, 14);
    // Eight teeth 45 degrees apart, each a 5 by 6 block reaching from 6 to 12 units out from the
    // centre, so each tooth overlaps the 8.5-unit wheel body.
    for (int i = 0; i < 8; ++i) {
        const qreal w = i * 45.0;
        QTransform t;
        t.translate(mitte.x(), mitte.y());
        t.rotate(w);
        rad.addPolygon(t.map(QPolygonF(QRectF(-2.5, -12, 5, 6))));
    }
    rad.addEllipse(mitte, 8.5, 8.5);
    // Winding fill and simplified() merge the teeth and the body into one outline, so the pen
    // draws no seams inside the wheel.
    rad.setFillRule(Qt::WindingFill);
    m.setPen(stift(Dunkel, 1.2));
    m.setBrush(QColor(0x8a, 0x93, 0x9e));
    m.drawPath(rad.simplified());
    m.setBrush(Qt::white);
    m.drawEllipse(mitte, 3.5, 3.5);
}

void schnittstelle(QPainter &m)
{
    m.setPen(stift(Dunkel, 1.5));
    m.setBrush(QColor(0x8a, 0x93, 0x9e));
    m.drawRoundedRect(QRectF(4, 10, 14, 12), 2, 2);
    m.setPen(stift(Dunkel, 2.5));
    m.drawLine(QPointF(18, 13), QPointF(24, 13));
    m.drawLine(QPointF(18, 19), QPointF(24, 19));
    m.setPen(stift(Blau, 2));
    m.drawLine(QPointF(4, 16), QPointF(1, 16));
    m.setBrush(Gruen);
    m.setPen(Qt::NoPen);
    m.drawEllipse(QPointF(9, 16), 2, 2);
}

void info(QPainter &m)
{
    m.setPen(stift(Blau.darker(120), 1.5));
    m.setBrush(Blau);
    m.drawEllipse(QRectF(4, 4, 24, 24));
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setBold(true);
    f.setPixelSize(18);
    m.setFont(f);
    m.setPen(Qt::white);
    m.drawText(QRectF(4, 4, 24, 24), Qt::AlignCenter, QStringLiteral("i"));
}

// The pictures are drawn on a 32 x 32 grid; `groesse` scales them, so that
// every size (and every screen scaling) gets a sharp picture of its own.
template <typename Zeichner>
QPixmap malen(Zeichner z, int groesse = Groesse)
{
    QPixmap p(groesse, groesse);
    // Transparent before drawing, so only the painted shapes show over the toolbar's background.
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setRenderHint(QPainter::TextAntialiasing);
    // Painting is done in grid units: at 48 pixels the scale is 1.5, so the grid point (16, 14)
    // lands on pixel (24, 21).
    m.scale(groesse / double(Groesse), groesse / double(Groesse));
    z(m);
    return p;
}

// A faded copy for the disabled form (a dark picture greyed by the style
// would look enabled).
QPixmap blass(const QPixmap &bild)
{
    QPixmap p(bild.size());
    p.fill(Qt::transparent);
    QPainter m(&p);
    // The picture is drawn at 30 % opacity onto a transparent canvas of the same size.
    m.setOpacity(0.3);
    m.drawPixmap(0, 0, bild);
    return p;
}

// Toolbar pictures at 24 pixels on screens scaled to 100, 150 and 200 % and
// at the small and large sizes a style may ask for.
constexpr int KnopfGroessen[] = {16, 24, 32, 36, 48, 64};

template <typename Zeichner>
QIcon symbol(Zeichner z)
{
    QIcon icon;
    for (int g : KnopfGroessen) {
        // Each size is drawn afresh rather than scaled from one bitmap, and each gets a faded
        // disabled twin, so the icon holds twelve pixmaps.
        const QPixmap bild = malen(z, g);
        icon.addPixmap(bild, QIcon::Normal);
        icon.addPixmap(blass(bild), QIcon::Disabled);
    }
    return icon;
}

// A status-bar picture of 16 pixels, drawn for the screen's scaling.
template <typename Zeichner>
QPixmap panelBild(Zeichner z)
{
    // Without an application object the ratio is 1. With a ratio of 1.5 the pixmap is 24 pixels
    // wide and, carrying that ratio, is laid out as 16.
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap bild = malen(z, qRound(16 * dpr));
    bild.setDevicePixelRatio(dpr);
    return bild;
}

QIcon knopfBild(int position)
{
    switch (position) {
    case knopf::Open: return symbol(ordner);
    case knopf::Save: return symbol(diskette);
    case knopf::Print: return symbol(drucker);
    case knopf::Search: return symbol(verbinden);
    case knopf::Start: return symbol(start);
    case knopf::Stop: return symbol(stopp);
    case knopf::Read: return symbol(lesen);
    case knopf::Clear: return symbol(loeschen);
    case knopf::Funktion: return symbol(funktion);
    case knopf::Diagram: return symbol(diagramm);
    case knopf::Interface: return symbol(anschlussEinstellen);
    case knopf::Info: return symbol(info);
    // Positions without a picture of their own get an empty icon.
    default: return QIcon();
    }
}

void modem(QPainter &m)
{
    m.setPen(stift(Dunkel, 1.5));
    m.setBrush(Gelb);
    m.drawRoundedRect(QRectF(4, 12, 24, 14), 3, 3);
    m.setPen(stift(Dunkel, 3));
    // Qt counts arc angles in sixteenths of a degree, so the arc runs from 0 to 180 degrees: the
    // upper half of its rectangle, above the body.
    m.drawArc(QRectF(6, 4, 20, 14), 0, 180 * 16);
}
} // namespace

namespace symbole {
QIcon knopf(int position)
{
    return knopfBild(position);
}

QPixmap panelOeffnen()
{
    return panelBild(schnittstelle);
}

QPixmap panelWaehlen()
{
    return panelBild(modem);
}

QIcon programm()
{
    // The program's icon as the desktop shows it, in every size it is drawn in.
    QIcon icon;
    // Only sizes whose file exists in the resources are added, each registered at its own size.
    for (int g : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString datei = QStringLiteral(":/symbole/icons/%1/" OSTRANI_APP_ID ".png").arg(g);
        if (QFile::exists(datei))
            icon.addFile(datei, QSize(g, g));
    }
    // If no file is found at all, the drawn diagram picture is used instead.
    return icon.isNull() ? symbol(diagramm) : icon;
}
} // namespace symbole
