#pragma once
// The print command wired into the shell: the main toolbar's Print and the
// Print items of logger, function and diagram windows open the print dialog
// over what the window offers a report.
#include "files/ui/QtDateiDialog.h"
#include "print/ui/QtDruckDienst.h"

struct Kontext;
struct BerichtQuelle;
class Hauptsteuerung;
class KindFensterVerwaltung;
class LoggerFensterVerwaltung;
class MDI;

class DruckAnbindung final
{
public:
    DruckAnbindung(Kontext &ctx, MDI &mdi, Hauptsteuerung &steuerung, LoggerFensterVerwaltung &logger,
                   KindFensterVerwaltung &kinder);

    // The print dialog for the active window, or for one window.
    void aktivesFenster();
    void logger(int slot);
    void funktion(int slot);
    void diagramm(int slot);

    DruckDienst &dienst() { return m_dienst; }
    // The file dialogs of the print dialog (pictures, the PDF file); the program's own by default.
    void setzeDateiDialog(DateiDialog *d) { m_dateiDialogInBenutzung = d ? d : &m_dateiDialog; }

private:
    void dialog(BerichtQuelle quelle);

    Kontext &m_ctx;
    MDI &m_mdi;
    Hauptsteuerung &m_steuerung;
    LoggerFensterVerwaltung &m_logger;
    KindFensterVerwaltung &m_kinder;
    QtDruckDienst m_dienst;
    QtDateiDialog m_dateiDialog;
    DateiDialog *m_dateiDialogInBenutzung = &m_dateiDialog;
};
