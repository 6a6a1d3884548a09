#pragma once
// The program's child windows as diagram windows reach them: the logger
// windows (their records), the function windows (the curves they offer) and
// the diagram windows, each by its slot in the main window's lists (from 1).
// The shell implements it over its window lists; tests fake it. Function
// windows reach more through Funktionszugang.
#include <QString>

class LoggerModell;
class DiagrammZiel;
class Kurvenquelle;

class Fensterzugang
{
public:
    virtual ~Fensterzugang() = default;

    // --- Logger windows; a slot without an open window gives nullptr / "".
    virtual int loggerObergrenze() const = 0;
    virtual const LoggerModell *loggerModell(int slot) const = 0;
    virtual QString loggerCaption(int slot) const = 0;
    // The logger window's ZeigeDiagramm: channel `kanal` (from 1) into diagram window `diagramm`.
    virtual bool loggerZeigeDiagramm(int slot, int diagramm, int kanal) = 0;

    // --- Function windows
    virtual int funktionObergrenze() const = 0;
    // The function window of `slot` as a source of curves; nullptr for a closed slot.
    virtual Kurvenquelle *kurvenquelle(int slot) = 0;

    // --- Diagram windows
    virtual int diagrammObergrenze() const = 0;
    virtual DiagrammZiel *diagramm(int slot) = 0;
    // NeuesDiagrammFenster: a new diagram window titled `name`; its slot, 0 when none could be opened.
    virtual int NeuesDiagrammFenster(const QString &name) = 0;
    // The slot the next new diagram window will take.
    virtual int naechsterDiagrammSlot() const = 0;
};
