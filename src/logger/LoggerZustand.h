#pragma once
// The live part of a logger's command sequences (LoggerSteuerung holds it and
// offers its calls): the clock poll of the main timer, the full state read,
// the state text, the logger table, the battery and the measured values.
#include "logger/LoggerTeil.h"

#include <cmath>

class LoggerZustand final : private LoggerTeil
{
public:
    explicit LoggerZustand(LoggerVerbund &st);

    bool LeseEchtzeit();
    void LeseLoggerZustand();
    bool ZeigeMesswerte();
    QString ZustandsText(int zustand, double wert);
    void ZeigeLoggerinfo();

private:
    bool verbindungWeg(int16_t r);
    void datensatzZeile(qint32 anzahl);
    void zustandsFehler(int code);

    double m_startzeitWert = std::nan("");
    qint32 m_gemeldeteDatensaetze = 0;   // the last record count read; negative: a faulty answer
};
