#pragma once
// The "ANSI" code pages of bus buffers, data files and exports: Windows-1250
// when the interface language is Czech, Windows-1252 otherwise. A character
// that the code page lacks becomes "?".
#include <QByteArray>
#include <QString>

namespace ansi {

enum class CodePage { Win1252 = 1252, Win1250 = 1250 };

// Bytes of a bus text buffer: 255 bytes of text and a closing zero.
inline constexpr int PufferGroesse = 256;

// The code page for a language base (3000 Czech -> Windows-1250).
CodePage fuerSprache(int sprachbasis);

QByteArray kodieren(const QString &text, CodePage cp);
QString dekodieren(const char *bytes, qsizetype laenge, CodePage cp);
inline QString dekodieren(const QByteArray &bytes, CodePage cp)
{
    return dekodieren(bytes.constData(), bytes.size(), cp);
}

// Fills a 256-byte buffer: the text encoded, cut to 255 bytes, a closing zero;
// the rest of the buffer is zeroed.
void inPuffer(const QString &text, char *puffer, CodePage cp);
// The text of a 256-byte buffer: the bytes up to the first zero, at most 255.
QString ausPuffer(const char *puffer, CodePage cp);

} // namespace ansi
