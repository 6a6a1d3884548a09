/*
 * Decodes a bus buffer up to its first zero byte, but at most ansi::PufferGroesse - 1 bytes, in
 * the code page of ctx.Sprachbasis.
 */
#include "base/AnsiPuffer.h"

#include "base/Kontext.h"
#include "texts/Ansi.h"

#include <algorithm>

QString PufferText(const Kontext &ctx, const char *puffer, qsizetype groesse)
{
    // A null buffer or a non-positive size gives an empty string.
    if (!puffer || groesse <= 0)
        return QString();
    const qsizetype grenze = std::min<qsizetype>(groesse, ansi::PufferGroesse - 1);
    qsizetype n = 0;
    while (n < grenze && puffer[n] != '\0')
        ++n;
    return ansi::dekodieren(puffer, n, ansi::fuerSprache(ctx.Sprachbasis));
}
