#pragma once
#include "plotvane/PlotvaneExport.h"

#include <QColor>
#include <QIcon>
#include <QPen>
#include <QPointF>

class QPainter;

namespace plotvane {

// Line patterns 1..7 (none, solid, long dash, dotted, short dash,
// long-short-long, dash dot) and symbol shapes 1..16 (none, dot, box, tri,
// diamond, star, vert. line, hor. line, cross, circle, square, inv. tri,
// diag. cross, open tri, open diamond, open inv. tri).
namespace zeichenstil {
constexpr int LinienMuster = 7;
constexpr int SymbolFormen = 16;

PLOTVANE_EXPORT QPen stift(int muster, const QColor &farbe, double breite);
PLOTVANE_EXPORT void symbol(QPainter &p, int form, QPointF mitte, double groesse, const QColor &farbe);
// Small pictures for the pattern and shape lists of the settings dialog.
PLOTVANE_EXPORT QIcon musterBild(int muster);
PLOTVANE_EXPORT QIcon symbolBild(int form);
} // namespace zeichenstil

} // namespace plotvane
