#pragma once
#include "plotvane/Chart.h"
#include "plotvane/Datumswert.h"
#include "plotvane/PlotvaneExport.h"
#include "plotvane/Zeitzone.h"

#include <QColor>
#include <QString>
#include <QVector>

namespace plotvane {

// What all diagrams of the process share: grid settings, the style table,
// the fixed-period setting, the time zone and the locale's formats.
struct PLOTVANE_EXPORT PlotvaneGemeinsam {
    struct Stil {
        int linienMuster = 2;      // 1..7
        QColor linienFarbe;
        int linienBreite = 1;
        int symbolMuster = 2;      // configured shape 2..16
        int symbolLetzte = 2;      // shape last shown 1..16
        QColor symbolFarbe;
        int symbolGroesse = 6;
    };
    struct FesterZoom {
        QString einheit;
        double min = -1000, max = 1000;
    };

    bool gridTauto = true, gridY1auto = true, gridY2auto = true;
    int tGridUnit = 0;             // 0 minutes, 1 hours, 2 days, 3 months
    double tGridCount = 1, y1GridCount = 1, y2GridCount = 1;
    Chart::Gitter gitterX, gitterY;
    Stil stile[2][Chart::MaxSerien];

    bool fixedPeriod = false;
    int tRangeUnit = 0;
    double tRangeCount = 1;

    bool timeZoneDeactivated = false;
    Zeitzone zone;
    pvdatum::Formate formate;
    QVector<FesterZoom> festeZooms;

    PlotvaneGemeinsam();
    // The zone, or null while the conversion is switched off.
    const Zeitzone *aktiveZone() const { return timeZoneDeactivated ? nullptr : &zone; }
    double ortszeit(double t) const { return timeZoneDeactivated ? t : zone.ZuOrtszeit(t); }
    double normalzeit(double t) const { return timeZoneDeactivated ? t : zone.ZuNormalzeit(t); }

    // Clamps every count, width and size to a sensible range (after reading
    // the store or the settings dialog).
    void begrenzen();

    static PlotvaneGemeinsam &instanz();
    // Replaces the locale used for dates and numbers (default: the system's).
    static void setzeLocale(const QLocale &locale);
};

} // namespace plotvane
