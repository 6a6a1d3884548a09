#pragma once

// The dialogs that the start-up settings may have to show before the main
// window appears; the user interface implements them, tests fake them.
class StartDialoge
{
public:
    virtual ~StartDialoge() = default;
    // The language dialog, modal (first run: no language stored yet).
    virtual void zeigeSprachDialog() = 0;
    // The connection configuration dialog, modal, neither for Autoread nor for
    // opening a logger (no connection defined yet).
    virtual void zeigeAnschlussDialog() = 0;
};
