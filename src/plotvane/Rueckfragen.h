#pragma once
#include "plotvane/PlotvaneExport.h"

#include <QColor>
#include <QString>

class QDialog;
class QWidget;

namespace plotvane {

// Message boxes as the diagram uses them; styles and answers with the
// classic numeric values (buttons + icon).
namespace pvmb {
constexpr int OkOnly = 0, OkCancel = 1, YesNo = 4;
constexpr int Critical = 16, Question = 32, Exclamation = 48, Information = 64;
constexpr int Ok = 1, Cancel = 2, Yes = 6, No = 7;
} // namespace pvmb

// Everything the diagram asks the person at the screen goes through here, so
// that a test can answer instead (and drive the dialogs without a nested
// event loop).
class PLOTVANE_EXPORT Rueckfragen
{
public:
    virtual ~Rueckfragen() = default;
    virtual int meldung(QWidget *eltern, const QString &text, int stil, const QString &titel);
    // Input box: the answer, empty on Cancel.
    virtual QString eingabe(QWidget *eltern, const QString &prompt, const QString &titel, const QString &vorgabe);
    // Runs a modal dialog; QDialog::Accepted or Rejected.
    virtual int dialog(QDialog &dialog);
    // Colour chooser; an invalid colour on Cancel.
    virtual QColor farbe(QWidget *eltern, const QColor &vorgabe);
    virtual void piep();

    // The shared default (real boxes).
    static Rueckfragen &standard();
};

} // namespace plotvane
