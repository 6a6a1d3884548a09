#pragma once
#include <QCursor>
#include <QIcon>
#include <QString>

namespace plotvane {

// The toolbar's pictures (by button key) and the two mouse cursors of the
// diagram, drawn in code.
namespace symbolbild {
QIcon werkzeug(const QString &key);
QCursor zoomZeiger();
QCursor labelZeiger();
} // namespace symbolbild

} // namespace plotvane
