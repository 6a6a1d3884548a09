#pragma once
// The question before a due Autoread job interrupts the user: the message,
// a count-down of 30 seconds, OK and Cancel. When the count-down reaches 0
// the dialog closes as accepted, so that an unattended program runs its jobs.
#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;
struct Kontext;

class frm_AutoreadQuest final : public QDialog
{
    Q_OBJECT
public:
    static constexpr int Sekunden = 30;

    frm_AutoreadQuest(Kontext &ctx, const QString &meldung, QWidget *eltern = nullptr);

    int rest() const { return m_rest; }
    // One second of the count-down (the timer's tick).
    void sekunde();

    QLabel *lbl_Meldung, *lbl_Countdown;
    QPushButton *btn_Ok, *btn_Cancel;
    QTimer *Timer1;

private:
    void countdownZeigen();

    Kontext &m_ctx;
    int m_rest = Sekunden;
};
