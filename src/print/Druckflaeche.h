#pragma once
// A page of a report as the report's layout sees it: lengths in millimetres
// from the top-left corner of the paper, four fonts, text, lines and
// pictures, and the start of the next page. The user interface draws on a
// printer or a PDF file; tests measure with fixed character widths and
// record what is drawn.
#include <QSizeF>
#include <QString>

class Druckflaeche
{
public:
    // The fonts of a report (name, size and weight are the surface's business).
    enum class Schrift { Titel, Tabelle, Allgemein, Kommentar };

    virtual ~Druckflaeche() = default;

    // The paper, in millimetres.
    virtual double papierBreite() const = 0;
    virtual double papierHoehe() const = 0;

    virtual void schrift(Schrift s) = 0;
    // Width and height of a text in the current font, in millimetres.
    virtual double textBreite(const QString &text) const = 0;
    virtual double textHoehe(const QString &text) const = 0;
    // A text whose top-left corner stands at (x, y).
    virtual void text(double x, double y, const QString &text) = 0;
    // A line; `staerke` 1 is a hairline, 2 a normal rule.
    virtual void linie(double x1, double y1, double x2, double y2, int staerke) = 0;
    // Drawing outside this rectangle is cut off (the printable area within the margins).
    virtual void beschneiden(double x, double y, double breite, double hoehe) = 0;

    // A picture file, read once: its natural size in millimetres. False, with
    // the reason, when it cannot be read or is too large to print.
    virtual bool bildLaden(const QString &pfad, QSizeF &groesse, QString &grund) = 0;
    // A picture read with bildLaden, its top-left corner at (x, y).
    virtual void bild(const QString &pfad, double x, double y) = 0;

    // Ends the page and starts the next one; false when the device refused.
    virtual bool neueSeite() = 0;
};
