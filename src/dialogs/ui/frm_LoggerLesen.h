#pragma once
// "Read Logger Data": the form over the read-out dialog's core (LoggerLesen).
// It shows the core's state and turns every click, tick and field change into
// a call on it.
#include "dialogs/LoggerLesen.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct Kontext;
namespace ranconn {
class CL_Logger;
}

class frm_LoggerLesen final : public QDialog
{
    Q_OBJECT
public:
    // `kern` has its opener's members (SingleFile, fenster, ...) set; the form loads it.
    frm_LoggerLesen(Kontext &ctx, LoggerLesen &kern, QWidget *eltern = nullptr);

    // Runs the dialog modally until it is unloaded (it comes back after a
    // cancelled save); the result of exec().
    int Ausfuehren();
    // Shows the core's state in the widgets.
    void zeigeZustand();

    ranconn::CL_Logger *Logger1;
    QRadioButton *opt_Bereich[2];
    QGroupBox *frm_Bereich;
    QLineEdit *txb_StartDate, *txb_StartTime, *txb_StoppDate, *txb_StoppTime;
    QLabel *lbl_vom, *lbl_bis, *lbl_um[2];
    QLabel *lbl_LoadInfo;
    QPushButton *btn_Ok, *btn_Cancel;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void reject() override;

private:
    QLineEdit *feld(LoggerLesen::Feld f) const;
    void listeBreite();
    void haekchenGeaendert();
    void btn_Ok_Click();

    Kontext &m_ctx;
    LoggerLesen &m_kern;
    bool m_zeigt = false;
    bool m_nochmal = false;
};
