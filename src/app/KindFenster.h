#pragma once
// What the main window needs to know of its child windows. The logger,
// function and diagram windows implement these; tests use fakes.
#include <QString>

class KindFenster
{
public:
    virtual ~KindFenster() = default;
    // Unloads the window now (it closes without asking). A window reports its
    // end through FensterListen::loggerEntladen (funktionEntladen,
    // diagrammEntladen) once its close is accepted, before it is deleted.
    virtual void entladen() = 0;
    // Asks the window to close (it may ask its own questions); false: it refused.
    virtual bool schliessenAnfragen() = 0;
    // Before the program ends: the window asks its unsaved-data question now
    // (Yes saves). False on Cancel, a failed save or a window that may not
    // close. After true it closes without asking again, until
    // fragenVergessen() (the end was called off at another window).
    virtual bool vorBeendenFragen() { return true; }
    virtual void fragenVergessen() {}
    virtual QString caption() const = 0;
    // The window's "Logger Connection" menu entry.
    virtual void setzeVerbindungsMenueAktiv(bool aktiv) = 0;
};

class LoggerFensterInfo : public KindFenster
{
public:
    virtual bool zeigtLiveLogger() const = 0;     // talks to a bus logger (not a data file)
    virtual bool hatSpeicherDaten() const = 0;    // the logger holds records in its memory
    virtual bool istMultiAufnahme() const = 0;    // a multi-recording logger
    virtual int aufnahmeAnzahl() const = 0;       // recordings in its memory
    virtual bool zeichnetAuf() const = 0;         // a recording runs
    virtual bool angehalten() const = 0;          // the recording is halted
    virtual long datenSaetze() const = 0;         // read data records the window holds
    virtual bool speichernAktiv() const = 0;      // its own Save menu entry is enabled
    virtual bool LeseEchtzeit() = 0;              // clock poll; false: the logger is lost
    virtual void ZeigeMesswerte() = 0;            // refresh the measured values
};

class FunktionsFensterInfo : public KindFenster
{
public:
    virtual long datenSaetze() const = 0;
    virtual bool speichernAktiv() const = 0;
};

class DiagrammFensterInfo : public KindFenster
{
};
