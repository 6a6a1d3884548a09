#pragma once
// "Clear recordings": the form over the clear dialog's core (LoggerLoeschen):
// one check box per logger that holds data, and OK / Cancel. With one bus
// logger, and that one listed, it asks at once without showing itself.
#include "dialogs/LoggerLoeschen.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QPushButton;
struct Kontext;

class frm_LoggerLoeschen final : public QDialog
{
    Q_OBJECT
public:
    frm_LoggerLoeschen(Kontext &ctx, LoggerLoeschen &kern, QWidget *eltern = nullptr);

    int Ausfuehren();

    QList<QCheckBox *> chk_Logger;   // chk_Logger(1) is element 0
    QPushButton *btn_Ok, *btn_Cancel;

protected:
    void reject() override;

private:
    void btn_Ok_Click();

    LoggerLoeschen &m_kern;
};
