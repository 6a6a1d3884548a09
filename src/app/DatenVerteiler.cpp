/*
 * Hands each logger data event to the windows that fenster returns at the moment of the call; the
 * list is asked for anew on every event, and null entries are dropped.
 */
#include "app/DatenVerteiler.h"

QList<DatenEmpfaenger *> DatenVerteiler::empfaenger() const
{
    QList<DatenEmpfaenger *> liste = fenster ? fenster() : QList<DatenEmpfaenger *>{};
    liste.removeAll(nullptr);
    return liste;
}

void DatenVerteiler::loggerDatenNeu(int quellModul, int kanal, const LoggerDaten &daten)
{
    for (DatenEmpfaenger *e : empfaenger())
        e->loggerDatenNeu(quellModul, kanal, daten);
}

void DatenVerteiler::loggerSerienAuffrischen(int quellModul)
{
    for (DatenEmpfaenger *e : empfaenger())
        e->loggerSerienAuffrischen(quellModul);
}
