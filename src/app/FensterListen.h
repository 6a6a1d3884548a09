#pragma once
// The main window's three lists of child windows, indexed from 1 (index 0
// exists and is never a window), each with a parallel slot record. A closed
// window's slot is reused.
#include "app/KindFenster.h"

#include <QVector>

struct LoggerSlot
{
    qint16 Adresse = 0;           // bus address of channel 1; 256: a data file
    bool Autoread = false;        // opened by an Autoread job (silent)
    bool Geschlossen = false;     // window unloaded, slot reusable
    bool Ungespeichert = false;   // data read from the logger and not yet saved
    int Anzeigezaehler = 0;       // successful clock polls since the last refresh
    bool WirdEntladen = false;    // unload requested; the window goes after the current tick
    LoggerFensterInfo *fenster = nullptr;
};

struct FunktionsSlot
{
    bool Geschlossen = false;
    bool Ungespeichert = false;
    bool DefinitionenBekannt = false;
    bool DialogBeimLaden = false;
    FunktionsFensterInfo *fenster = nullptr;
};

struct DiagrammSlot
{
    bool Geschlossen = false;
    DiagrammFensterInfo *fenster = nullptr;
};

inline constexpr qint16 DateiAdresse = 256;
inline constexpr int KeinLoggerFenster = 256;

class FensterListen
{
public:
    FensterListen();

    // First closed slot from 1, its flag cleared; else a new slot at the end.
    // -1 when the 16-bit index range is exhausted.
    int NeuerLoggerSlot();
    int NeuerFunktionsSlot();
    int NeuerDiagrammSlot();
    // Any logger or diagram slot 1..n still open (function windows do not count).
    bool FensterOffen() const;

    // A slot whose window exists and is neither closed nor being unloaded.
    bool loggerOffen(int i) const;
    bool funktionOffen(int i) const;
    bool diagrammOffen(int i) const;

    // Called by a child window when it has gone: marks its slot closed.
    void loggerEntladen(int i);
    void funktionEntladen(int i);
    void diagrammEntladen(int i);

    int loggerObergrenze() const { return int(LoggerFenster.size()) - 1; }
    int funktionObergrenze() const { return int(FunktionsFenster.size()) - 1; }
    int diagrammObergrenze() const { return int(DiagrammFenster.size()) - 1; }

    QVector<LoggerSlot> LoggerFenster;
    QVector<FunktionsSlot> FunktionsFenster;
    QVector<DiagrammSlot> DiagrammFenster;
};
