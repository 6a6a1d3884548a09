#pragma once
// The printers and the printing as the print dialog and Autoread see them:
// the installed printers, the paper of a destination, and a report run on a
// printer (after a preview) or into a PDF file. The user interface
// implements it over Qt's print support; tests fake it.
#include "print/Bericht.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

// Where a report goes.
struct DruckZiel
{
    QString drucker;      // an installed printer by name; ignored when pdfDatei is set
    QString pdfDatei;     // a PDF file (replaced through a temporary file)
    bool vorschau = false;   // a printer: show the preview first, print from there
};

class DruckDienst
{
public:
    virtual ~DruckDienst() = default;
    // The installed printers by name; false, with the reason, when they cannot be listed.
    virtual bool druckerListe(QStringList &namen, QString &fehler) = 0;
    // The printer chosen last (at first the system's default); empty: none.
    virtual QString aktuellerDrucker() const = 0;
    virtual void setzeAktuellerDrucker(const QString &name) = 0;
    // The paper of a destination in an orientation (1 portrait, 2 landscape), millimetres.
    virtual QSizeF papier(const DruckZiel &ziel, int ausrichtung) = 0;
    // Runs the report. A preview closed without printing gives a result that
    // is neither printed nor failed (verworfen).
    virtual BerichtErgebnis drucken(const BerichtQuelle &quelle, const BerichtOptionen &optionen,
                                    const DruckZiel &ziel) = 0;
};
