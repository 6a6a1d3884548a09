#pragma once
// Text from the bus library's buffers.
#include <QString>

struct Kontext;

// A zero-terminated bus buffer (at most 255 bytes of text) in the ANSI code
// page of the interface language.
QString PufferText(const Kontext &ctx, const char *puffer, qsizetype groesse);
