/*
 * Implements Druckflaeche with a QPainter on a paged device. Lengths arrive in millimetres.
 * Measured pixel sizes are turned back into millimetres with the device's logical resolution,
 * while drawing positions go through px and py. The constructor reads the paper size from the page
 * layout and builds the four fonts once; schrift switches both the painter's font and the index
 * the measurements use. bildLaden decodes each picture once and keeps it by path for bild.
 */
#include "print/ui/QtDruckflaeche.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageReader>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

constexpr double MmProZoll = 25.4;
// Pictures without a resolution of their own are taken as screen pictures.
constexpr double StandardDpi = 96;

QFont druckSchrift(const QString &familie, int punkte, bool fett)
{
    QFont f(familie);
    f.setPointSizeF(punkte);
    f.setBold(fett);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    f.setKerning(false);
    return f;
}

} // namespace

QString QtDruckflaeche::druckerSchrift()
{
    const QString f = QGuiApplication::font().family();
    // The application's font family, or the system's general font when that family has no name.
    return f.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family() : f;
}

QString QtDruckflaeche::kommentarSchrift(const QString &druckerSchrift)
{
    // Courier first, as lab reports have always shown comments; else the
    // system's fixed-pitch family; else the printer's own.
    const QStringList familien = QFontDatabase::families();
    for (const QString &f : familien) {
        const QString gross = f.toUpper();
        // Matched in any letter case; the family is returned as the font database spells it.
        if (gross == QLatin1String("COURIER") || gross == QLatin1String("COURIER NEW"))
            return f;
    }
    const QString fest = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    if (!fest.isEmpty() && QFontDatabase::isFixedPitch(fest))
        return fest;
    // The last try before the fallback: the first fixed-pitch family that is not private.
    for (const QString &f : familien)
        if (QFontDatabase::isFixedPitch(f) && !QFontDatabase::isPrivateFamily(f))
            return f;
    return druckerSchrift;
}

QtDruckflaeche::QtDruckflaeche(QPainter &painter, QPagedPaintDevice &geraet)
    : m_painter(painter), m_geraet(geraet), m_dpiX(std::max(1, geraet.logicalDpiX())),
      m_dpiY(std::max(1, geraet.logicalDpiY()))
{
    const QRectF papier = geraet.pageLayout().fullRect(QPageLayout::Millimeter);
    m_breite = papier.width();
    m_hoehe = papier.height();
    const QString familie = druckerSchrift();
    // Title 12 pt bold; table, general text and comments 8 pt, with comments in the fixed-pitch
    // family.
    m_schriften[int(Schrift::Titel)] = druckSchrift(familie, 12, true);
    m_schriften[int(Schrift::Tabelle)] = druckSchrift(familie, 8, false);
    m_schriften[int(Schrift::Allgemein)] = druckSchrift(familie, 8, false);
    m_schriften[int(Schrift::Kommentar)] = druckSchrift(kommentarSchrift(familie), 8, false);
    m_painter.setPen(QPen(Qt::black));
    // Fonts are bound to the device, so their metrics follow the device's resolution.
    m_painter.setFont(QFont(m_schriften[int(Schrift::Allgemein)], &m_geraet));
}

void QtDruckflaeche::schrift(Schrift s)
{
    m_aktuell = int(s);
    m_painter.setFont(QFont(m_schriften[m_aktuell], &m_geraet));
}

double QtDruckflaeche::textBreite(const QString &text) const
{
    const QFontMetricsF fm(m_schriften[m_aktuell], &m_geraet);
    // Device pixels to millimetres; for example, 600 pixels at 600 dpi give 25.4 mm.
    return fm.horizontalAdvance(text) * MmProZoll / m_dpiX;
}

double QtDruckflaeche::textHoehe(const QString &) const
{
    const QFontMetricsF fm(m_schriften[m_aktuell], &m_geraet);
    // The font's line height; the text itself does not change it.
    return fm.height() * MmProZoll / m_dpiY;
}

void QtDruckflaeche::text(double x, double y, const QString &text)
{
    if (text.isEmpty())
        return;
    const QFontMetricsF fm(m_schriften[m_aktuell], &m_geraet);
    // drawText takes the baseline, so the ascent is added to make y the top of the text.
    m_painter.drawText(QPointF(px(x), py(y) + fm.ascent()), text);
}

void QtDruckflaeche::linie(double x1, double y1, double x2, double y2, int staerke)
{
    QPen stift(Qt::black);
    // The width is 0.3 for staerke 2 or more and 0.12 otherwise, passed through px like the
    // coordinates.
    stift.setWidthF(px(staerke >= 2 ? 0.3 : 0.12));
    stift.setCapStyle(Qt::FlatCap);
    m_painter.setPen(stift);
    m_painter.drawLine(QPointF(px(x1), py(y1)), QPointF(px(x2), py(y2)));
    // Back to the plain pen, so later text is not drawn with the rule's width.
    m_painter.setPen(QPen(Qt::black));
}

void QtDruckflaeche::beschneiden(double x, double y, double breite, double hoehe)
{
    m_painter.setClipRect(QRectF(px(x), py(y), px(breite), py(hoehe)));
}

bool QtDruckflaeche::bildLaden(const QString &pfad, QSizeF &groesse, QString &grund)
{
    // A path read before returns its size again without touching the file.
    if (const auto it = m_bilder.constFind(pfad); it != m_bilder.constEnd()) {
        groesse = it->mm;
        return true;
    }
    const QFileInfo info(pfad);
    if (!info.isFile() || !info.isReadable()) {
        grund = QStringLiteral("not readable");
        return false;
    }
    if (info.size() > MaxBildDatei) {
        // Whole megabytes, rounded down; for example, 50,000,000 bytes give 47 MB.
        grund = QStringLiteral("%1 MB").arg(info.size() / (1024 * 1024));
        return false;
    }
    QImageReader leser(pfad);
    // Applies the picture's stored orientation, so width and height are those of the picture as
    // shown.
    leser.setAutoTransform(true);
    // Caps the decoder's memory at 256 MB.
    leser.setAllocationLimit(256);
    const QSize pixel = leser.size();
    // The header's size is checked before decoding. When the header gives no valid size, the check
    // after reading catches an oversized picture.
    if (pixel.isValid() && (pixel.width() > MaxBildKante || pixel.height() > MaxBildKante)) {
        grund = QStringLiteral("%1 x %2").arg(pixel.width()).arg(pixel.height());
        return false;
    }
    QImage bild = leser.read();
    if (bild.isNull() || bild.width() > MaxBildKante || bild.height() > MaxBildKante) {
        grund = leser.errorString();
        return false;
    }
    // The natural size: the picture's own resolution, else a screen's.
    auto mm = [](int punkte, int punkteProMeter) {
        const double dpi = punkteProMeter > 0 ? punkteProMeter * 0.0254 : StandardDpi;
        // For example, 600 pixels at 11811 dots per metre (about 300 dpi) give 50.8 mm. Without a
        // resolution, or below 10 dpi, 96 dpi is used, so 96 pixels give 25.4 mm.
        return punkte * MmProZoll / (dpi >= 10 ? dpi : StandardDpi);
    };
    Bild b;
    b.mm = QSizeF(mm(bild.width(), bild.dotsPerMeterX()), mm(bild.height(), bild.dotsPerMeterY()));
    b.bild = std::move(bild);
    groesse = b.mm;
    m_bilder.insert(pfad, std::move(b));
    return true;
}

void QtDruckflaeche::bild(const QString &pfad, double x, double y)
{
    const auto it = m_bilder.constFind(pfad);
    // Only pictures loaded with bildLaden are drawn; an unknown path draws nothing.
    if (it == m_bilder.constEnd())
        return;
    m_painter.drawImage(QRectF(px(x), py(y), px(it->mm.width()), py(it->mm.height())), it->bild);
}

bool QtDruckflaeche::neueSeite()
{
    // The clip ends with the page, so the layout must set it again with beschneiden.
    m_painter.setClipping(false);
    return m_geraet.newPage();
}
