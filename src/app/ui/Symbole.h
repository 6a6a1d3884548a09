#pragma once
#include <QIcon>
#include <QPixmap>

// The program's own toolbar and status-bar pictures, drawn at run time at
// every size asked for; the program's icon as installed for the desktop.
namespace symbole {
QIcon knopf(int position);          // toolbar position (1..18)
QPixmap panelOeffnen();             // a port is being opened
QPixmap panelWaehlen();             // a modem is dialling
QIcon programm();                   // window icon
} // namespace symbole
