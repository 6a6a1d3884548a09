#pragma once
// The library's texts in German, English, Czech and French. The caller adds
// the language offset to the code (0 German, 4096 English, 8192 Czech,
// 16384 French); the text comes back in the matching ANSI code page.
#include <QByteArray>

#include <cstdint>

namespace sim::texte {

enum class Art { Einheit, Messart, Ergebnis, Statusbit, Fehlerwert };

QByteArray text(Art art, int32_t index);
QByteArray typ(uint32_t id);

} // namespace sim::texte
