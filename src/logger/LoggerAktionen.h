#pragma once
// The direct actions of a logger's command sequences (LoggerSteuerung holds
// them and offers their calls): set the clock, reset alarms, stop, clear,
// the stop-and-clear guard, and the recordings list.
#include "logger/LoggerTeil.h"

class LoggerAktionen final : private LoggerTeil
{
public:
    explicit LoggerAktionen(LoggerVerbund &st);

    void UhrStellen();
    void AlarmReset();
    bool LoggerStop();
    bool LoggerClear();
    bool StoppUndLoeschenFragen();
    void AufzeichnungenDarstellen();
    void AufzeichnungWaehlen(int zeile);
};
