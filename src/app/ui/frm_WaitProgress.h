/*
 * Declares the progress window that serves as the program's Fortschritt. It keeps the cancel flag
 * as a public field beside the interface calls.
 */
#pragma once
#include "base/Fortschritt.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
struct Kontext;

// The shared progress window: a modeless box with a caption, a bar, a
// remainder text and an optional Cancel button.
class frm_WaitProgress final : public QDialog, public Fortschritt
{
    Q_OBJECT
public:
    explicit frm_WaitProgress(const Kontext &ctx, QWidget *eltern = nullptr);

    void zeigen() override;
    void schliessen() override;
    bool sichtbar() const override { return isVisible(); }
    void setzeTitel(const QString &titel) override;
    void setzeWert(int prozent) override;
    void balkenSichtbar(bool sichtbar) override;
    void setzeRest(const QString &text) override;
    void restOben(bool oben) override;
    void setzeShowCancel(bool zeigen) override;
    bool cancel() const override { return Cancel; }
    void setzeCancel(bool gesetzt) override { Cancel = gesetzt; }
    void auffrischen() override;

    // Raised by the Cancel button, by closing the window and by Escape; cleared by zeigen and
    // setzeShowCancel.
    bool Cancel = false;
    bool ShowCancel() const { return Cancel; }

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    const Kontext &m_ctx;
    // Holds the bar, the remainder text and the button row in that order; restOben moves the text
    // between the first two places.
    QVBoxLayout *m_layout;
    QLabel *lbl_Rest;
    QProgressBar *ProgressBar;
    QPushButton *btn_Cancel;
};
