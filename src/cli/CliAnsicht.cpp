/*
 * Runs the connect core's view without a window: changed wait texts go to the progress callback,
 * and waits block the thread.
 */
#include "cli/CliAnsicht.h"

#include "dialogs/LoggerVerbinden.h"

#include <QThread>

void CliAnsicht::auffrischen()
{
    if (!m_dialog || !m_dialog->WarteSichtbar || m_dialog->WarteText == m_letzter)
        return;
    m_letzter = m_dialog->WarteText;
    if (m_fortschritt)
        m_fortschritt(m_letzter);
}

void CliAnsicht::warte(double sekunden)
{
    if (sekunden > 0)
        QThread::msleep(static_cast<unsigned long>(sekunden * 1000.0));
}
