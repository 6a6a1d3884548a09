#pragma once
#include <QList>
#include <QRect>

// Where a new child window goes in the main window's work area: always
// inside the visible part, so that its title bar and close button can be
// reached without scrolling. Windows cascade from the top left corner by
// `stufe` pixels (only across, or only down, where the other way has no
// room); a step already taken by a shown window is skipped, and when the
// cascade reaches the edge it starts again at the corner.
namespace fensterplatz {
// `flaeche`: the visible part of the work area; `groesse`: the size the
// window asks for (made smaller when it does not fit); `belegt`: the frames
// of the windows shown already. An empty area leaves the window at its size
// in the corner.
QRect neu(const QRect &flaeche, QSize groesse, const QList<QRect> &belegt, int stufe);
} // namespace fensterplatz
