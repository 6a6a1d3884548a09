#pragma once
// "configure input (normalized signal)": the form over ConfigQVard. A fixed
// dialog that only its OK button closes; every choice and every range entry
// (Enter, or leaving the box) goes to the core at once.
#include "logger/ConfigQVard.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct Kontext;

class frm_ConfigQVard final : public QDialog
{
    Q_OBJECT
public:
    // `kern` has the cfg_ members set; the form opens it.
    frm_ConfigQVard(Kontext &ctx, ConfigQVard &kern, QWidget *eltern = nullptr);

    void zeigeZustand();

    QLabel *lbl_Dezimalpunkt, *lbl_AnzeigeVon[2], *lbl_AnzeigeBis[2], *lbl_Messart, *lbl_Einheit;
    QComboBox *cmb_Dezimalpunkt, *cmb_Messart, *cmb_Einheit;
    QLineEdit *txb_AnzeigeVon, *txb_AnzeigeBis;
    QPushButton *btn_Ok;

protected:
    void reject() override;
    void closeEvent(QCloseEvent *e) override;

private:
    void nach(void (ConfigQVard::*aktion)(int), int wert);

    ConfigQVard &m_kern;
    bool m_zeigt = false;
};
