#pragma once
// Who else shows a logger window's read data: diagram windows (a series per
// channel shown) and function windows (series computed from a channel). After
// a read-out the window hands its new data to each of them (DatenVerteilen).
#include "logger/LoggerDaten.h"

class DatenEmpfaenger
{
public:
    virtual ~DatenEmpfaenger() = default;
    // Channel `kanal` (1-based) of logger window `quellModul` holds new data:
    // a receiver that shows that channel takes the values and times of `daten`.
    virtual void loggerDatenNeu(int quellModul, int kanal, const LoggerDaten &daten) = 0;
    // Every series of logger window `quellModul` is to be redrawn (a diagram in
    // batch mode waits for its own redraw).
    virtual void loggerSerienAuffrischen(int /*quellModul*/) {}
};
