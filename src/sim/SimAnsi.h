#pragma once
// Text to and from the "ANSI" code pages of the bus library's buffers:
// Windows-1250 for Czech, Windows-1252 otherwise; a character the page lacks
// becomes '?'.
#include <QByteArray>
#include <QString>

namespace sim {
QByteArray zuAnsi(const QString &text, bool cp1250);
QString ausAnsi(const QByteArray &bytes, bool cp1250);
// Copies at most 255 bytes and a closing zero into a 256-byte buffer and
// returns the length.
int16_t inPuffer(const QByteArray &bytes, char *buffer);
} // namespace sim
