#pragma once
// The open-diagram dialog: the curves of every logger and function window
// with data, ticked, and the new diagram's name; OK shows the ticked curves
// in a new diagram window or adds them to an existing one.
#include "diagrams/DiagrammOeffnen.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
struct Kontext;
class Fensterzugang;
namespace ranconn {
class CL_Kurven;
}

class frm_DiagrammOeffnen final : public QDialog
{
    Q_OBJECT
public:
    // diagrammIndex 0: a new diagram window; else the slot of the one to add to.
    frm_DiagrammOeffnen(Kontext &ctx, Fensterzugang &fenster, bool diagrammNeuOeffnen, int diagrammIndex,
                        QWidget *eltern = nullptr);

    QLabel *txt_Name;
    QLineEdit *txb_Name;
    ranconn::CL_Kurven *Kurven1;
    QPushButton *btn_Ok, *btn_Cancel;

    // The slot of the diagram the curves went to after OK, else 0.
    int ergebnis() const { return m_ergebnis; }
    QString versionString() const;

private:
    void ok();

    Kontext &m_ctx;
    DiagrammOeffnen m_modell;
    int m_ergebnis = 0;
};
