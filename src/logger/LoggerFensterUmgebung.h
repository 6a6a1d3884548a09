#pragma once
// What a logger window needs of the program around it: the main window's
// checks and buttons, its slot record, and the commands its menus repeat.
// The shell implements it; tests fake it.
#include <QString>

class LoggerFensterUmgebung
{
public:
    virtual ~LoggerFensterUmgebung() = default;

    // Main-window commands that the window's menus repeat.
    enum class Befehl {
        Oeffnen, AnsichtOeffnen, AnsichtSpeichern, Beenden, Verbinden, Starten, Stoppen, Lesen,
        NeueFunktion, NeuesDiagramm, Anschluss, Autoread, Sprache, Info,
        Vertikal, Horizontal, Kaskade, Symbole,
        Trennen, Hilfe   // close the open connection; the user guide
    };
    // Toolbar positions the window's menus follow.
    enum Knopf : int { KnopfStart = 6, KnopfStop = 7, KnopfLesen = 8, KnopfFunktion = 11, KnopfDiagramm = 13, KnopfAnschluss = 15 };

    virtual void PruefeMenues() = 0;
    virtual void PruefeAnschluss() = 0;
    // The window of `slot` became the active one.
    virtual void aktiviert(int slot, bool live) = 0;
    // The window of `slot` has closed for good.
    virtual void geschlossen(int slot) = 0;

    virtual bool knopfSichtbar(int position) const = 0;
    virtual bool knopfAktiv(int position) const = 0;
    // Why the toolbar button at `position` is greyed, for the tips of the
    // menu entries that follow it; empty while it is available.
    virtual QString grauGrund(int /*position*/) const { return {}; }
    virtual bool verbindungsMenueAktiv() const = 0;

    virtual bool befehlVorhanden(Befehl b) const = 0;
    virtual void befehl(Befehl b) = 0;
    // A recent-file entry of the window's File menu.
    virtual void zuletztOeffnen(const QString &pfad) = 0;
    // Read-out of one recording (a double click in the recordings list).
    virtual void lesenEinzeln(int slot, int aufzeichnung) = 0;

    // The window's file commands (saving, export, print). speichern: false
    // when nothing was saved (cancelled, failed, or not available).
    virtual bool speichern(int slot, bool neuerName) = 0;
    virtual bool dateiBefehlVorhanden(int slot) const = 0;
    virtual void exportieren(int slot) = 0;
    virtual void drucken(int slot) = 0;
    // Closes every diagram window that shows a series of `slot`; false when one refused.
    virtual bool diagrammeSchliessen(int slot) = 0;
    // The legend option changed: every open logger window lays out again.
    virtual void legendenGeaendert() = 0;
};
