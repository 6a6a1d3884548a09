#pragma once
// A live logger window as the read-out dialog sees it: its logger record, its
// read-out, its caption, its recordings list, its slot's unsaved flag and its
// save-as. The logger window implements it; tests use a small fake.
#include "logger/LoggerModell.h"
#include "logger/LoggerSpeicherLesen.h"

#include <QString>

class LeseFenster
{
public:
    virtual ~LeseFenster() = default;
    virtual LoggerModell &modell() = 0;
    virtual LoggerSpeicherLesen &leser() = 0;
    virtual QString caption() const = 0;
    // The slot's Ungespeichert flag.
    virtual bool ungespeichert() const = 0;
    // Fills the recordings list (Info_LMA_InfosGeladen false) and selects the last recording.
    virtual void AufzeichnungenDarstellen() = 0;
    // Save-as: 0 saved, 2 cancelled, another number an error.
    virtual int DateiSpeichernUnter() = 0;
};
