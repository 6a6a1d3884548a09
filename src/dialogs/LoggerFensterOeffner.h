#pragma once
// How the connect dialog reaches the logger windows: the main window's list
// of them implements it, tests fake it.
#include <QString>

#include <cstdint>

class LoggerFensterOeffner
{
public:
    virtual ~LoggerFensterOeffner() = default;

    // A window that shows the live logger at `adresse` is open: it gets the
    // focus and the answer is true.
    virtual bool fokusAufLiveFenster(int16_t adresse) = 0;
    // Opens a logger window for the logger at `adresse` with the title given.
    virtual void NeuesLoggerFenster(const QString &titel, int16_t adresse) = 0;
    // Closes every window that shows a live logger; each may ask about its
    // unsaved data. False when one of them stayed open.
    virtual bool liveFensterSchliessen() = 0;
};
