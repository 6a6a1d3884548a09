#pragma once
#include "base/StartDialoge.h"

#include <functional>

class QWidget;
struct Kontext;

// The dialogs the start-up settings may show before the main window.
class ProgrammStartDialoge final : public StartDialoge
{
public:
    explicit ProgrammStartDialoge(Kontext &ctx) : m_ctx(ctx) {}
    void zeigeSprachDialog() override;
    // The connection configuration dialog needs the bus library, which is
    // chosen after the settings are read: until `anschlussDialog` is set the
    // dialog is only marked as due, and main shows it before the main window.
    void zeigeAnschlussDialog() override;
    std::function<void()> anschlussDialog;
    bool anschlussDialogFaellig = false;

private:
    Kontext &m_ctx;
};
