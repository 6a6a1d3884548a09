#pragma once
// What saving and restoring a view needs of the windows around the
// workspace's documents: their placement, the pages they show, and the
// windows that open, close and show documents. The workspace holds the
// documents; the windows add only this. The shell implements it over its
// window lists; tests implement it with no widget at all.
#include <QString>

class DiagrammAnsicht;

class AnsichtFenster
{
public:
    enum class Art { Logger, Funktion, Diagramm };
    // A window state and its placement in twips; a missing value is Fehlt.
    static constexpr int Fehlt = -32000;
    enum Zustand { Normal = 0, Minimiert = 1, Maximiert = 2 };
    struct Lage
    {
        int zustand = Normal;
        int top = Fehlt, left = Fehlt, width = Fehlt, height = Fehlt;
    };

    virtual ~AnsichtFenster() = default;

    // --- Placement
    virtual Lage hauptfenster() const = 0;
    // The state, and the placement values that are not Fehlt.
    virtual void hauptfensterSetzen(const Lage &lage) = 0;
    virtual Lage lage(Art art, int slot) const = 0;
    virtual void lageSetzen(Art art, int slot, const Lage &lage) = 0;
    // The page of the window's tab control (-1: none).
    virtual int tab(Art art, int slot) const = 0;
    virtual void tabSetzen(Art art, int slot, int seite) = 0;

    // --- Windows
    // Closes every diagram, logger and function window, each with its own
    // questions; false when one refused (the others may have gone).
    virtual bool alleSchliessen() = 0;
    // Lets pending window events run.
    virtual void ereignisse() {}
    // A window for the restored logger session of `slot`; `aktiv`: it becomes the active logger window.
    virtual void loggerZeigen(int slot, bool aktiv) = 0;
    // An empty function window (no dialog): its slot, its document registered in the workspace; 0 when none.
    virtual int neueFunktion() = 0;
    // A function window for a function file: its slot, 0 when the file could not be read (the reader said why).
    virtual int funktionsDatei(const QString &pfad) = 0;
    // A diagram window titled `name`: its slot, its document registered; 0 when none.
    virtual int neuesDiagramm(const QString &name) = 0;
    // The view state of the diagram in `slot`; nullptr when it is not open.
    virtual DiagrammAnsicht *diagrammAnsicht(int slot) = 0;
    // Closes the function or diagram window of `slot` without asking.
    virtual void schliessen(Art art, int slot) = 0;
    // The caption a window shows ("" for a window that failed to restore).
    virtual QString caption(Art art, int slot) const = 0;
    // The read-out dialog for the live loggers, all recordings.
    virtual void auslesen() = 0;
    // Menus and buttons after the restore.
    virtual void menuesPruefen() {}
};

// What a view file keeps of a diagram beyond its series: title, toolbar,
// cursor, legend, symbols, zoom and data labels (the diagram control's
// members of those names). Groups count from 1, labels from 1.
class DiagrammAnsicht
{
public:
    virtual ~DiagrammAnsicht() = default;

    virtual QString Titel() const = 0;
    virtual bool ShowToolbar() const = 0;
    virtual void setShowToolbar(bool an) = 0;
    virtual bool IsShowingCursor() const = 0;
    virtual bool IsShowingLegend() const = 0;
    virtual bool IsShowingSymbols() const = 0;
    // The menu commands of the diagram window.
    virtual void ToggleCursor() = 0;
    virtual void ToggleLegende() = 0;
    virtual void SetSymbole(bool an) = 0;

    virtual bool ZoomedX() const = 0;
    virtual bool Zoomed(short gruppe) const = 0;
    virtual double Tmin() const = 0;
    virtual double Tmax() const = 0;
    virtual double Ymin(short gruppe) const = 0;
    virtual double Ymax(short gruppe) const = 0;
    virtual bool ZoomErweitert(short gruppe, double tmin, double tmax, double ymin, double ymax) = 0;

    virtual short LabelCount() const = 0;
    virtual QString LabelText(short i) const = 0;
    virtual short LabelGroup(short i) const = 0;
    virtual short LabelSeries(short i) const = 0;
    virtual int LabelPoint(short i) const = 0;
    virtual bool LabelAdd(short gruppe, short serie, int punkt, const QString &text) = 0;
};

// The connection list as a view sees it: the connection chosen now, one
// chosen by name, and opening the chosen one on the bus.
class AnsichtVerbindung
{
public:
    virtual ~AnsichtVerbindung() = default;
    // Name and port of the connection chosen now ("" / 0 when none).
    virtual QString name() const = 0;
    virtual int port() const = 0;
    // Chooses the connection of that name; false when the list has none.
    virtual bool waehlen(const QString &name) = 0;
    // Opens the chosen connection (its delay to the bus library first, a
    // remote one dialled); 0, or the bus error.
    virtual int oeffnen() = 0;
};
