#pragma once
#include "base/StartDialoge.h"

class QWidget;
struct Kontext;

// The dialogs the start-up settings may show before the main window.
class ProgrammStartDialoge final : public StartDialoge
{
public:
    explicit ProgrammStartDialoge(Kontext &ctx) : m_ctx(ctx) {}
    void zeigeSprachDialog() override;
    // The connection configuration dialog is not part of this program yet;
    // the first connection is defined from the Configuration menu once it is.
    void zeigeAnschlussDialog() override {}

private:
    Kontext &m_ctx;
};
