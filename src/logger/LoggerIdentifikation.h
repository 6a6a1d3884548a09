#pragma once
// The identification of a logger and the reading of its properties, part of
// its command sequences (LoggerSteuerung holds it and offers its calls).
#include "logger/LoggerTeil.h"

class LoggerIdentifikation final : private LoggerTeil
{
public:
    explicit LoggerIdentifikation(LoggerVerbund &st);

    bool LeseKennung();
    bool LeseEigenschaften();
    void ZeigeEigenschaften();

private:
    // Reads the status word at `adresse`; with the system-error bit set asks
    // (once: an answer already given is taken again) and clears the bit on Yes.
    // The steps as the numbers of their names' texts.
    bool systemfehlerFragen(qint16 adresse, int leseSchritt, int schreibSchritt, int &antwort);
};
