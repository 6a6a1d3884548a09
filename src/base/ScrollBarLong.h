#pragma once
// A scroll bar whose range exceeds the 16-bit range of the control: above
// 32000 positions the control runs on a scale of `Faktor` long positions per
// step, and an arrow click still moves exactly one long position.
#include <QtGlobal>

class ScrollLeiste;

struct SBL_Zustand
{
    ScrollLeiste *Leiste = nullptr;
    qint32 MinLang = 0;
    qint32 MaxLang = -1;     // -1: the range fits the control, its value is the position
    qint32 WertLang = 0;
    qint32 SeiteLang = 1;
    qint32 Faktor = 1;       // long positions per control step
    qint16 LeistenWert = 0;  // the control's value after the last synchronisation
    bool Beschaeftigt = false;
    bool Gezogen = false;    // the thumb is being dragged
};

// The control's highest value in scaled mode.
inline constexpr int SBL_MaxSchritte = 32000;

void SBL_Einrichten(ScrollLeiste *leiste, SBL_Zustand &z, qint32 min, qint32 max, qint32 seite);
qint32 SBL_Wert(SBL_Zustand &z);
void SBL_WertSetzen(SBL_Zustand &z, qint32 wert);
void SBL_Abgleichen(SBL_Zustand &z);
// The control's change notification (clicks, the end of a drag, Value set).
void SBL_Geaendert(SBL_Zustand &z);
// The control's scroll notification (the thumb moves while dragged).
void SBL_Gezogen(SBL_Zustand &z);
