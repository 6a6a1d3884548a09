#pragma once
#include "plotvane/Datumswert.h"
#include "plotvane/PlotvaneExport.h"
#include "plotvane/Zeitzone.h"

#include <QString>
#include <QVector>

#include <functional>

namespace plotvane {

// Annotation of the diagram's axes: the time axis's title and value labels
// from a ladder of spacings that fit the plot width, and the spacing of the
// right value axis derived from the left axis's grid.
namespace achsen {

enum class Zeitformat { LangeZeit, KurzeZeit, AllgemeinesDatum, KurzesDatum };

struct Wertmarke {
    double t = 0;
    QString text;
};

struct ZeitachsenEingabe {
    double tmin = 1e308, tmax = 1e308;   // raw (standard-time) view
    double plotBreite = 0;               // pixels
    std::function<double(const QString &)> textBreite;   // pixels of a text
    bool gridAuto = true;
    int gridEinheit = 0;                 // 0 minutes, 1 hours, 2 days, 3 months
    double gridAnzahl = 1;
    const Zeitzone *zone = nullptr;      // null or switched off: no shift
    const pvdatum::Formate *formate = nullptr;
};

struct Zeitachse {
    bool gesetzt = false;                // false: the view is unset, nothing to do
    QString titel;
    Zeitformat format = Zeitformat::LangeZeit;
    int anzahlD = 0;                     // D: labels that fit
    double abstand = 0;                  // days
    QVector<Wertmarke> marken;
};

PLOTVANE_EXPORT Zeitachse berechneZeitachse(const ZeitachsenEingabe &e);

// Days of the fixed grid or fixed-period units 0..3.
PLOTVANE_EXPORT double einheitInTagen(int einheit);

struct Abstand {
    double abstand = 0;
    int dezimalen = 0;
};

// Right axis: spacing and decimals.
PLOTVANE_EXPORT Abstand berechneY2Abstand(bool rechtsGezeigt, double rechtsMin, double rechtsMax, double linksMin,
                                          double linksMax, double linksAbstand, bool autoY2, double y2Anzahl);
// Smallest n in 0..6 with round(abstand, n) == abstand, else 7.
PLOTVANE_EXPORT int dezimalenFuer(double abstand);
// A round spacing (1, 2 or 5 times a power of ten) giving at most
// `hoechstens` intervals over min..max, with the decimals it needs.
PLOTVANE_EXPORT Abstand automatischerAbstand(double min, double max, int hoechstens);

} // namespace achsen

} // namespace plotvane
