/*
 * Owns the Settings and About pages of a logger window and connects them to the session's
 * register. The constructor creates both pages as children of the window and gives the register a
 * callback that opens the normalized-signal dialog modally over that window; the destructor takes
 * the callback back, so the register never reaches a window that is gone. Tab changes are routed
 * here so that the settings editor is closed and the register told which page was entered.
 */
#include "logger/ui/LoggerRegisterSeiten.h"

#include "base/Kontext.h"
#include "logger/ui/frm_ConfigQVard.h"
#include "logger/LoggerRegister.h"
#include "logger/ui/LoggerEinstellungenSeite.h"
#include "logger/ui/LoggerInfoSeite.h"

LoggerRegisterSeiten::LoggerRegisterSeiten(Kontext &ctx, LoggerRegister &reg, QWidget *fenster)
    : m_ctx(ctx), m_reg(reg), m_fenster(fenster)
{
    m_einstellungen = new LoggerEinstellungenSeite(ctx, m_reg, fenster);
    m_info = new LoggerInfoSeite(m_reg, fenster);
    // The dialog lives on the stack for the duration of exec; the callback reports true only when
    // it ends as accepted.
    m_reg.NormsignalDialog = [this](ConfigQVard &kern) {
        frm_ConfigQVard dialog(m_ctx, kern, m_fenster);
        return dialog.exec() == QDialog::Accepted;
    };
}

LoggerRegisterSeiten::~LoggerRegisterSeiten()
{
    // The session outlives its window: its register no longer opens this window's dialog.
    m_reg.NormsignalDialog = nullptr;
}

void LoggerRegisterSeiten::tabGewechselt(int tab, int einstellungenTab, int infoTab)
{
    // Leaving the Settings tab drops an open cell edit without committing it, before the register
    // hears of the new tab.
    if (tab != einstellungenTab)
        m_einstellungen->editorSchliessen();
    // Only these two pages are reported to the register; any other tab is passed over.
    if (tab == einstellungenTab)
        m_reg.EinstellungenBetreten();
    else if (tab == infoTab)
        m_reg.InfoBetreten();
}

void LoggerRegisterSeiten::NormsignalKonfigurieren()
{
    m_reg.NormsignalKonfigurieren();
}

void LoggerRegisterSeiten::zeigen()
{
    m_einstellungen->zeigen();
    m_info->zeigen();
}
