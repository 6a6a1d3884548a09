/*
 * Each message is recorded, then answered by the next scripted reply, or by StilleMeldungen when
 * the script is empty.
 */
#include "support/TestMeldungen.h"

int TestMeldungen::zeige(const QString &text, int stil, const QString &titel)
{
    gezeigt.append({text, stil, titel});
    if (waehrendOffen)
        waehrendOffen();
    if (!m_script.isEmpty())
        return m_script.takeFirst();
    return StilleMeldungen().zeige(text, stil, titel);
}
