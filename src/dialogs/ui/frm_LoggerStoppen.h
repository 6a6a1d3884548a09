#pragma once
// "Stop Logger Recording": the form over the stop dialog's core
// (LoggerStoppen): the list of recording loggers and OK / Cancel. With one
// live logger that records, it asks at once without showing the list.
#include "dialogs/LoggerStoppen.h"

#include <QDialog>

class QPushButton;
struct Kontext;
namespace ranconn {
class CL_Logger;
}

class frm_LoggerStoppen final : public QDialog
{
    Q_OBJECT
public:
    frm_LoggerStoppen(Kontext &ctx, LoggerStoppen &kern, QWidget *eltern = nullptr);
    ~frm_LoggerStoppen() override;

    // Runs the dialog: at once for the single logger, else modally until it
    // is unloaded (it comes back after a Cancel at a question).
    int Ausfuehren();

    ranconn::CL_Logger *Logger1;
    QPushButton *btn_Ok, *btn_Cancel;

protected:
    void reject() override;

private:
    void btn_Ok_Click();

    LoggerStoppen &m_kern;
    bool m_nochmal = false;
    bool m_entladen = false;
};
