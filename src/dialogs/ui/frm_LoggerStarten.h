#pragma once
// "Start New Logger Recording": the form over the start dialog's core
// (LoggerStarten). It shows the core's state, runs the 400 ms timer of the
// current-time boxes and turns every click, tick and field change into a
// call on the core.
#include "dialogs/LoggerStarten.h"

#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class StartLinien;
struct Kontext;
namespace ranconn {
class CL_Logger;
}

class frm_LoggerStarten final : public QDialog
{
    Q_OBJECT
public:
    // `kern` has its opener's windows set; the form loads it.
    frm_LoggerStarten(Kontext &ctx, LoggerStarten &kern, QWidget *eltern = nullptr);

    // Runs the dialog modally until it is unloaded (it comes back after it
    // was hidden for saving a file); the result of exec().
    int Ausfuehren();
    void zeigeZustand();

    ranconn::CL_Logger *Logger1;
    QFrame *frm_Start;
    QLabel *lbl_at, *lbl_Uhr[2], *lbl_cLoggerTime, *lbl_LoggerDate, *lbl_LoggerTime;
    QLineEdit *txb_StartDate, *txb_StartTime, *txb_CycleTime;
    QRadioButton *opt_Start[3], *opt_Memory[2];
    StartLinien *Linien;
    QGroupBox *frm_Cycle, *frm_Memory;
    QLabel *lbl_Zeitraum;
    QPushButton *btn_Ok, *btn_Cancel;
    QTimer *StartTimer;

protected:
    void reject() override;

private:
    void haekchenGeaendert();
    void btn_Ok_Click();

    Kontext &m_ctx;
    LoggerStarten &m_kern;
    bool m_zeigt = false;
    bool m_verborgen = false;
    bool m_nochmal = false;
};
