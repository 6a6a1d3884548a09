/*
 * Walks the logger slots of FensterListen to find, create or close logger windows. Creating and
 * focusing go through the erzeugen and aktivieren callbacks, and each does nothing while its
 * callback is unset.
 */
#include "app/ListenFensterOeffner.h"

#include "app/FensterListen.h"
#include "arbeitsbereich/Arbeitsbereich.h"
#include "logger/LoggerSitzung.h"

bool ListenFensterOeffner::fokusAufLiveFenster(int16_t adresse)
{
    // Slots run from 1 up to and including loggerObergrenze(), and empty slots are skipped.
    for (int i = 1; i <= m_listen.loggerObergrenze(); ++i) {
        if (!m_listen.loggerOffen(i))
            continue;
        const LoggerSitzung *s = m_listen.arbeit().logger(i);
        // A window that shows a data file for the same address does not count. The first live
        // match wins.
        if (s && s->adresse() == adresse && m_listen.logger(i).fenster->zeigtLiveLogger()) {
            if (aktivieren)
                aktivieren(i);
            return true;
        }
    }
    return false;
}

void ListenFensterOeffner::NeuesLoggerFenster(const QString &titel, int16_t adresse)
{
    if (erzeugen)
        erzeugen(titel, adresse);
}

bool ListenFensterOeffner::liveFensterSchliessen()
{
    for (int i = 1; i <= m_listen.loggerObergrenze(); ++i) {
        if (!m_listen.loggerOffen(i) || !m_listen.logger(i).fenster->zeigtLiveLogger())
            continue;
        // This stops at the first refusal, so live windows closed before it stay closed.
        if (!m_listen.logger(i).fenster->schliessenAnfragen())
            return false;   // its save question was cancelled
    }
    return true;
}
