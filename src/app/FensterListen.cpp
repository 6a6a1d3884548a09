/*
 * Keeps one window record per workspace slot beside the workspace itself. The workspace decides
 * which slots exist and are open, and these lists only grow on demand to match the indices asked
 * for. A slot counts as open only when both the workspace and the record agree.
 */
#include "app/FensterListen.h"

#include "arbeitsbereich/Arbeitsbereich.h"
#include "logger/LoggerSitzung.h"

namespace {
// A negative index falls back to slot 0, and an index past the end grows the list with empty
// records, so the returned reference always points into the list.
template <typename Slot>
Slot &eintrag(QVector<Slot> &liste, int i)
{
    if (i < 0)
        i = 0;
    if (i >= liste.size())
        liste.resize(i + 1);
    return liste[i];
}

template <typename Slot>
int neu(QVector<Slot> &liste, int slot)
{
    // A failed request (-1) or slot 0 is passed on unchanged and clears no record.
    if (slot >= 1)
        eintrag(liste, slot) = Slot{};
    return slot;
}
} // namespace

FensterListen::FensterListen(Arbeitsbereich &arbeit) : m_arbeit(arbeit)
{
    // Index 0 is a placeholder, so that slot numbers from 1 index the lists directly.
    m_logger.resize(1);
    m_funktionen.resize(1);
    m_diagramme.resize(1);
}

int FensterListen::NeuerLoggerSlot() { return neu(m_logger, m_arbeit.neuerLoggerSlot()); }
int FensterListen::NeuerFunktionsSlot() { return neu(m_funktionen, m_arbeit.neuerFunktionsSlot()); }
int FensterListen::NeuerDiagrammSlot() { return neu(m_diagramme, m_arbeit.neuerDiagrammSlot()); }

bool FensterListen::FensterOffen() const
{
    return m_arbeit.dokumenteOffen();
}

bool FensterListen::loggerOffen(int i) const
{
    return m_arbeit.loggerSlotOffen(i) && i < m_logger.size() && !m_logger[i].WirdEntladen && m_logger[i].fenster;
}

bool FensterListen::funktionOffen(int i) const
{
    return m_arbeit.funktionsSlotOffen(i) && i < m_funktionen.size() && m_funktionen[i].fenster;
}

bool FensterListen::diagrammOffen(int i) const
{
    return m_arbeit.diagrammSlotOffen(i) && i < m_diagramme.size() && m_diagramme[i].fenster;
}

bool FensterListen::dateiSlot(int i) const
{
    const LoggerSitzung *s = m_arbeit.logger(i);
    return s && !s->live();
}

void FensterListen::loggerEntladen(int i)
{
    if (i < 1)
        return;
    // An index the list never reached has no record to clear; the workspace is told to close it
    // all the same.
    if (i < m_logger.size())
        m_logger[i] = LoggerSlot{};
    m_arbeit.loggerSchliessen(i);
}

void FensterListen::funktionEntladen(int i)
{
    if (i < 1)
        return;
    if (i < m_funktionen.size())
        m_funktionen[i] = FunktionsSlot{};
    m_arbeit.funktionSchliessen(i);
}

void FensterListen::diagrammEntladen(int i)
{
    if (i < 1)
        return;
    if (i < m_diagramme.size())
        m_diagramme[i] = DiagrammSlot{};
    m_arbeit.diagrammSchliessen(i);
}

int FensterListen::loggerObergrenze() const { return m_arbeit.loggerObergrenze(); }
int FensterListen::funktionObergrenze() const { return m_arbeit.funktionObergrenze(); }
int FensterListen::diagrammObergrenze() const { return m_arbeit.diagrammObergrenze(); }

LoggerSlot &FensterListen::logger(int i) { return eintrag(m_logger, i); }
FunktionsSlot &FensterListen::funktion(int i) { return eintrag(m_funktionen, i); }
DiagrammSlot &FensterListen::diagramm(int i) { return eintrag(m_diagramme, i); }
