#pragma once
// Text to and from the "ANSI" code pages of the bus library's buffers, over
// the shared code-page tables: Windows-1250 for Czech, Windows-1252 otherwise.
#include "texts/Ansi.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace sim {
inline QByteArray zuAnsi(const QString &text, bool cp1250)
{
    return ansi::kodieren(text, cp1250 ? ansi::CodePage::Win1250 : ansi::CodePage::Win1252);
}
// Copies at most 255 bytes and a closing zero into a 256-byte buffer and
// returns the length.
int16_t inPuffer(const QByteArray &bytes, char *buffer);
} // namespace sim
