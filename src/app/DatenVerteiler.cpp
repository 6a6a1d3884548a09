#include "app/DatenVerteiler.h"

#include "app/FensterListen.h"

DatenVerteiler::DatenVerteiler(const FensterListen &listen) : m_listen(listen) {}

QList<DatenEmpfaenger *> DatenVerteiler::empfaenger() const
{
    QList<DatenEmpfaenger *> liste;
    if (diagrammEmpfaenger)
        for (int i = 1; i <= m_listen.diagrammObergrenze(); ++i)
            if (m_listen.diagrammOffen(i))
                if (DatenEmpfaenger *e = diagrammEmpfaenger(i))
                    liste << e;
    if (funktionsEmpfaenger)
        for (int i = 1; i <= m_listen.funktionObergrenze(); ++i)
            if (m_listen.funktionOffen(i))
                if (DatenEmpfaenger *e = funktionsEmpfaenger(i))
                    liste << e;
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
