#pragma once
// What the file code needs of the program around it: the code page of file
// texts, and unit codes found by their text.
#include "texts/Ansi.h"

#include <QString>

struct Kontext;

// Windows-1250 when the interface language is Czech, Windows-1252 otherwise.
ansi::CodePage DateiCodePage(const Kontext &ctx);
// The first unit code 1..200 whose text from the bus library, in English or
// in German, equals the given text (trimmed); 0 when none does or no bus
// library is loaded.
qint32 EinheitSuchen(const Kontext &ctx, const QString &text);
