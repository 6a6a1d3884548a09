#pragma once
// The main window's three lists of child windows: a view of the workspace's
// slots (logger sessions, function and diagram documents, indexed from 1),
// with what belongs to the windows only beside each slot: the window, the
// live polling's counter and a pending unload. The workspace hands out and
// takes back the slots; a closed window's slot is reused.
#include "app/KindFenster.h"

#include <QVector>

class Arbeitsbereich;

struct LoggerSlot
{
    int Anzeigezaehler = 0;       // successful clock polls since the last refresh
    bool WirdEntladen = false;    // unload requested; the window goes after the current tick
    LoggerFensterInfo *fenster = nullptr;
};

struct FunktionsSlot
{
    FunktionsFensterInfo *fenster = nullptr;
};

struct DiagrammSlot
{
    DiagrammFensterInfo *fenster = nullptr;
};

inline constexpr qint16 DateiAdresse = 256;
inline constexpr int KeinLoggerFenster = 256;

class FensterListen
{
public:
    explicit FensterListen(Arbeitsbereich &arbeit);

    Arbeitsbereich &arbeit() const { return m_arbeit; }

    // A new slot of the workspace (the first closed one from 1, else one at
    // the end), its window record cleared. -1 when the 16-bit index range is
    // exhausted.
    int NeuerLoggerSlot();
    int NeuerFunktionsSlot();
    int NeuerDiagrammSlot();
    // Any logger or diagram slot 1..n still open (function windows do not count).
    bool FensterOffen() const;

    // A slot whose window exists and is neither closed nor being unloaded.
    bool loggerOffen(int i) const;
    bool funktionOffen(int i) const;
    bool diagrammOffen(int i) const;
    // The slot shows a data file (not a connected logger).
    bool dateiSlot(int i) const;

    // Called by a child window when it has gone: its window record is
    // cleared and the workspace closes the slot (its document goes).
    void loggerEntladen(int i);
    void funktionEntladen(int i);
    void diagrammEntladen(int i);

    int loggerObergrenze() const;
    int funktionObergrenze() const;
    int diagrammObergrenze() const;

    // The window records, one per slot of the workspace (index 0 is never a window).
    LoggerSlot &logger(int i);
    FunktionsSlot &funktion(int i);
    DiagrammSlot &diagramm(int i);

private:
    Arbeitsbereich &m_arbeit;
    QVector<LoggerSlot> m_logger;
    QVector<FunktionsSlot> m_funktionen;
    QVector<DiagrammSlot> m_diagramme;
};
