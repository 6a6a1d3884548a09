#pragma once
// What a function or diagram window needs of the program around it: the
// main window's commands its menus repeat, the toolbar buttons its menus
// follow, the checks it runs when it becomes active or goes, and the
// dialogs that open on its behalf. The shell implements it; tests fake it.
#include <QString>

class KindFensterUmgebung
{
public:
    virtual ~KindFensterUmgebung() = default;

    enum class Befehl {
        Oeffnen, AnsichtOeffnen, AnsichtSpeichern, Beenden, Verbinden, Starten, Stoppen, Lesen,
        NeueFunktion, NeuesDiagramm, Anschluss, Autoread, Sprache, Info,
        Vertikal, Horizontal, Kaskade, Symbole,
        Trennen, Hilfe   // close the open connection; the user guide
    };
    // Toolbar positions the menus follow.
    enum Knopf : int {
        KnopfDrucken = 3, KnopfStart = 6, KnopfStop = 7, KnopfLesen = 8, KnopfFunktion = 11, KnopfDiagramm = 13, KnopfAnschluss = 15
    };
    enum class Art { Funktion, Diagramm };

    virtual bool knopfSichtbar(int position) const = 0;
    virtual bool knopfAktiv(int position) const = 0;
    // Why the toolbar button at `position` is greyed, for the tips of the
    // menu entries that follow it; empty while it is available.
    virtual QString grauGrund(int /*position*/) const { return {}; }
    virtual bool verbindungsMenueAktiv() const = 0;
    virtual bool befehlVorhanden(Befehl b) const = 0;
    virtual void befehl(Befehl b) = 0;
    // Notes the user's activity; false while a read-out runs (the command then does nothing).
    virtual bool befehlErlaubt() = 0;
    virtual void zuletztOeffnen(const QString &pfad) = 0;

    // The window of `slot` became the active child window.
    virtual void aktiviert(Art art, int slot) = 0;
    // The window `wer` of `slot` has closed for good: its slot is free again
    // (unless it already belongs to another window).
    virtual void geschlossen(Art art, int slot, const void *wer) = 0;
    // The unsaved flag of a function window's slot.
    virtual void setzeUngespeichert(int slot, bool ja) = 0;

    // The open-diagram dialog: a new diagram (slot 0) or one more series for diagram `slot`.
    virtual void diagrammDialog(int slot) = 0;
    // Printing a window (not offered when not wired).
    virtual bool druckenVorhanden() const = 0;
    virtual void drucken(Art art, int slot) = 0;
};
