#pragma once
#include "base/FensterLage.h"
#include "base/FensterLageGespeichert.h"

#include <QRect>

class QMainWindow;

// The main window's placement between the store (twips) and the screen.
namespace hauptfensterlage {
// The frame of a first start: two thirds of the screen's free area, centred,
// so that a logger window fits beside the toolbar and the status bar.
QRect ersterStart(const QRect &verfuegbar);
// Places the window as stored; on a first start (nothing stored) as above and
// in the normal state. A stored place off every screen moves to the screen.
// Returns whether the window is to be shown maximised.
bool anwenden(QMainWindow &w, const FensterLage &lage, const GespeicherteFensterLage &gespeichert);
FensterLage lesen(const QMainWindow &w);
} // namespace hauptfensterlage
