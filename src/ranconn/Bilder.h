#pragma once
#include <QPixmap>

// The library's pictures, drawn at run time: a local and a remote
// connection, and the three kinds of interface device.
namespace ranconn::bilder {

QPixmap Lokal(int groesse);
QPixmap Fern(int groesse);
// The device of a converter kind: the bus master (0), the level converter
// with the interface device (1), a level converter (any other kind).
QPixmap Konverter(int art, int groesse);

} // namespace ranconn::bilder
