#pragma once
// A report page on a Qt paint device that has pages (a printer or a PDF
// writer): millimetres become device pixels, the four report fonts come
// from the printer's default family (a fixed-pitch family for comments),
// and picture files are read once, as untrusted input.
#include "print/Druckflaeche.h"

#include <QFont>
#include <QHash>
#include <QImage>

class QPainter;
class QPagedPaintDevice;

class QtDruckflaeche final : public Druckflaeche
{
public:
    // Limits for picture files: a larger file or image is not read.
    static constexpr qint64 MaxBildDatei = 64LL * 1024 * 1024;
    static constexpr int MaxBildKante = 12000;   // pixels per side

    // `painter` is active on `geraet`, whose (0, 0) is the paper's corner.
    QtDruckflaeche(QPainter &painter, QPagedPaintDevice &geraet);

    // The printer's font (DruckerSchrift) and the fixed-pitch family of comments.
    static QString druckerSchrift();
    static QString kommentarSchrift(const QString &druckerSchrift);

    QPainter &painter() { return m_painter; }
    // Millimetres to device pixels.
    double px(double mm) const { return mm * m_dpiX / 25.4; }
    double py(double mm) const { return mm * m_dpiY / 25.4; }

    double papierBreite() const override { return m_breite; }
    double papierHoehe() const override { return m_hoehe; }
    void schrift(Schrift s) override;
    double textBreite(const QString &text) const override;
    double textHoehe(const QString &text) const override;
    void text(double x, double y, const QString &text) override;
    void linie(double x1, double y1, double x2, double y2, int staerke) override;
    void beschneiden(double x, double y, double breite, double hoehe) override;
    bool bildLaden(const QString &pfad, QSizeF &groesse, QString &grund) override;
    void bild(const QString &pfad, double x, double y) override;
    bool neueSeite() override;

private:
    QPainter &m_painter;
    QPagedPaintDevice &m_geraet;
    double m_dpiX, m_dpiY;
    double m_breite, m_hoehe;
    QFont m_schriften[4];
    int m_aktuell = 0;
    struct Bild
    {
        QImage bild;
        QSizeF mm;
    };
    QHash<QString, Bild> m_bilder;
};
