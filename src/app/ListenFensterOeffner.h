#pragma once
// The connect dialog's way to the logger windows, over the main window's
// list of them: whether a live logger already has its window, opening a new
// one, and closing the live ones before the bus gets new addresses.
#include "dialogs/LoggerFensterOeffner.h"

#include <functional>

class FensterListen;

class ListenFensterOeffner final : public LoggerFensterOeffner
{
public:
    explicit ListenFensterOeffner(FensterListen &listen) : m_listen(listen) {}

    // Creates a logger window for the logger at an address (NeuesLoggerFenster).
    std::function<void(const QString &titel, int16_t adresse)> erzeugen;
    // Gives the window in a logger slot the focus.
    std::function<void(int slot)> aktivieren;

    bool fokusAufLiveFenster(int16_t adresse) override;
    void NeuesLoggerFenster(const QString &titel, int16_t adresse) override;
    bool liveFensterSchliessen() override;

private:
    FensterListen &m_listen;
};
