#include "app/FensterListen.h"

#include <limits>

namespace {
template <typename Slot>
int neuerSlot(QVector<Slot> &liste)
{
    for (int i = 1; i < liste.size(); ++i) {
        if (liste[i].Geschlossen) {
            liste[i] = Slot{};
            return i;
        }
    }
    if (liste.size() > std::numeric_limits<qint16>::max())
        return -1;
    liste.append(Slot{});
    return int(liste.size()) - 1;
}

template <typename Slot>
void entladen(QVector<Slot> &liste, int i)
{
    if (i < 1 || i >= liste.size())
        return;
    liste[i].Geschlossen = true;
    liste[i].fenster = nullptr;
}
}

FensterListen::FensterListen()
{
    LoggerFenster.resize(1);
    LoggerFenster[0].Adresse = 0;
    FunktionsFenster.resize(1);
    DiagrammFenster.resize(1);
}

int FensterListen::NeuerLoggerSlot() { return neuerSlot(LoggerFenster); }
int FensterListen::NeuerFunktionsSlot() { return neuerSlot(FunktionsFenster); }
int FensterListen::NeuerDiagrammSlot() { return neuerSlot(DiagrammFenster); }

bool FensterListen::FensterOffen() const
{
    for (int i = 1; i < LoggerFenster.size(); ++i)
        if (!LoggerFenster[i].Geschlossen)
            return true;
    for (int i = 1; i < DiagrammFenster.size(); ++i)
        if (!DiagrammFenster[i].Geschlossen)
            return true;
    return false;
}

bool FensterListen::loggerOffen(int i) const
{
    return i >= 1 && i < LoggerFenster.size() && !LoggerFenster[i].Geschlossen && !LoggerFenster[i].WirdEntladen
           && LoggerFenster[i].fenster;
}

bool FensterListen::funktionOffen(int i) const
{
    return i >= 1 && i < FunktionsFenster.size() && !FunktionsFenster[i].Geschlossen && FunktionsFenster[i].fenster;
}

bool FensterListen::diagrammOffen(int i) const
{
    return i >= 1 && i < DiagrammFenster.size() && !DiagrammFenster[i].Geschlossen && DiagrammFenster[i].fenster;
}

void FensterListen::loggerEntladen(int i)
{
    entladen(LoggerFenster, i);
    if (i >= 1 && i < LoggerFenster.size())
        LoggerFenster[i].WirdEntladen = false;
}
void FensterListen::funktionEntladen(int i) { entladen(FunktionsFenster, i); }
void FensterListen::diagrammEntladen(int i) { entladen(DiagrammFenster, i); }
