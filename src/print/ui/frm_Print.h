#pragma once
// "Print": the form over the print dialog's core (DruckDialog). It shows the
// core's state, copies what was typed back before every action, and turns
// each click into a call on it.
#include "print/DruckDialog.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct Kontext;

class frm_Print final : public QDialog
{
    Q_OBJECT
public:
    // `kern` has its source set; the form loads it.
    frm_Print(Kontext &ctx, DruckDialog &kern, QWidget *eltern = nullptr);

    // Shows the core's state in the widgets.
    void zeigeZustand();

    QLabel *lbl_Printer_txt;
    QComboBox *cmb_Printer;
    QGroupBox *frm_Raender;
    QLineEdit *txb_top, *txb_bottom, *txb_left, *txb_right;
    QLabel *lbl_top, *lbl_bottom, *lbl_left, *lbl_right;
    QPushButton *btn_Standard;
    QGroupBox *frm_Optionen;
    QCheckBox *chk_Titel, *chk_Remark, *chk_Einstellungen, *chk_Info, *chk_Statistik, *chk_Printdate;
    QGroupBox *frm_Orientation;
    QRadioButton *opt_Orientation[3] = {};   // 1 portrait, 2 landscape
    QGroupBox *frm_Bilder;
    QCheckBox *chk_Kopfbild, *chk_Fussbild;
    QLineEdit *txb_Kopfbild, *txb_Fussbild;
    QPushButton *btn_Kopfbild, *btn_Fussbild;
    QGroupBox *frm_TabellenBereich;
    QLineEdit *txb_ReadStartDate, *txb_ReadStartTime, *txb_ReadStopDate, *txb_ReadStopTime;
    QLabel *lbl_ReadStartTime_txt, *lbl_ReadStopTime_txt;
    QPushButton *btn_All;
    QPushButton *btn_Ok, *btn_Cancel;

private:
    // What the widgets hold into the core.
    void uebernehmen();
    QLineEdit *feld(DruckDialog::Feld f) const;
    void btn_Ok_Click();

    Kontext &m_ctx;
    DruckDialog &m_kern;
};
