#pragma once
// A live logger window as the start, stop and clear dialogs see it: its
// logger record and command sequences, its caption, its slot's unsaved flag,
// its save-as, its menus and its settings register. The logger window
// implements it (and ostrani-cli a window-less stand-in); tests use a fake.
#include <QString>

class LoggerModell;
class LoggerSteuerung;

class SteuerFenster
{
public:
    virtual ~SteuerFenster() = default;
    virtual LoggerModell &modell() = 0;
    virtual LoggerSteuerung &steuerung() = 0;
    virtual QString caption() const = 0;
    // The slot's Ungespeichert flag.
    virtual bool ungespeichert() const = 0;
    // Save-as: 0 saved, 2 cancelled, another number an error.
    virtual int DateiSpeichernUnter() = 0;
    // The window's menus and the main window's buttons.
    virtual void CheckMenues() = 0;
    // Reads the settings register again; false when a read failed.
    virtual bool Register_EinstellungenLesen() = 0;
};
