#pragma once
// The password dialog: asks for the password of a remote converter when the
// modem line reports that one is needed, sends it, and saves it in the
// credential store when the user ticks "Save password" and the converter
// took it. The box never shows a saved password.
#include "dialogs/PasswortEingabe.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class Anschlussliste;
struct Kontext;

class frm_Password : public QDialog
{
    Q_OBJECT
public:
    frm_Password(Kontext &ctx, Anschlussliste &liste, const QString &gespeichertMarke, QWidget *parent = nullptr);

    bool LoginSucceeded() const { return m_eingabe.LoginSucceeded; }

    QLineEdit *txb_Password;
    QCheckBox *chk_SavePassword;
    QPushButton *btn_Ok, *btn_Cancel;

    void btn_Ok_Click();
    void reject() override;

private:
    PasswortEingabe m_eingabe;
    bool m_fertig = false;
};
