/*
 * Gives the file code the code page for its texts from the interface language. It also finds a
 * unit code by comparing a trimmed text with the bus library's unit texts for every code at two
 * offsets.
 */
#include "files/DateiTexte.h"

#include "base/AnsiPuffer.h"
#include "base/Kontext.h"
#include "bus/BusBibliothek.h"

ansi::CodePage DateiCodePage(const Kontext &ctx)
{
    return ansi::fuerSprache(ctx.Sprachbasis);
}

qint32 EinheitSuchen(const Kontext &ctx, const QString &text)
{
    if (!ctx.bus)
        return 0;
    const QString gesucht = text.trimmed();
    constexpr qint32 Englisch = 0x1000, Deutsch = 0;
    for (qint32 code = 1; code <= 200; ++code) {
        for (qint32 offset : {Englisch, Deutsch}) {
            // Declared inside the loop, so the buffer is zeroed before each call and no bytes of
            // an earlier text remain.
            char puffer[ansi::PufferGroesse] = {};
            ctx.bus->GetUnit(code + offset, puffer);
            if (PufferText(ctx, puffer, sizeof puffer).trimmed() == gesucht)
                return code;
        }
    }
    return 0;
}
