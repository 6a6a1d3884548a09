#pragma once

class EinstellungsSpeicher;

// What the settings store holds of the main window's placement: nothing at
// all on a first start; a state but no usable size when the window was only
// ever closed maximised or minimised (the size is stored in the normal state
// only).
struct GespeicherteFensterLage
{
    bool zustand = false;
    bool groesse = false;
};
GespeicherteFensterLage GespeicherteFensterLageLesen(const EinstellungsSpeicher *speicher);
