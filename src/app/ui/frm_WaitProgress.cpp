/*
 * A modeless progress window that a long operation running on the GUI thread drives through the
 * Fortschritt calls. The operation pumps events itself through auffrischen, so the window paints
 * and Cancel can be clicked. The cancel flag is raised by the button, by closing the window or by
 * Escape, and the operation polls it through cancel().
 */
#include "app/ui/frm_WaitProgress.h"

#include "base/Kontext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QWindow>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

frm_WaitProgress::frm_WaitProgress(const Kontext &ctx, QWidget *eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frm_WaitProgress"));
    setModal(false);
    setMinimumWidth(420);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(16, 14, 16, 14);
    m_layout->setSpacing(10);
    lbl_Rest = new QLabel(this);
    lbl_Rest->setObjectName(QStringLiteral("lbl_Rest"));
    lbl_Rest->setWordWrap(true);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(true);
    btn_Cancel = new QPushButton(m_ctx.Text(201), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Cancel);
    m_layout->addWidget(ProgressBar);
    m_layout->addWidget(lbl_Rest);
    m_layout->addLayout(knoepfe);
    // The flag is only set here; the running operation sees it the next time it polls.
    connect(btn_Cancel, &QPushButton::clicked, this, [this] {
        Cancel = true;
        QApplication::processEvents();
    });
    btn_Cancel->hide();
}

void frm_WaitProgress::zeigen()
{
    // Each showing starts from the same state: flag cleared, no Cancel button, and the text below
    // a visible, empty bar.
    Cancel = false;
    setzeShowCancel(false);
    restOben(false);
    balkenSichtbar(true);
    ProgressBar->setValue(0);
    lbl_Rest->clear();
    btn_Cancel->setText(m_ctx.Text(201));
    show();
    raise();
    // The window system maps a new window a moment later; until then a
    // repaint draws nothing and the first transfer would run behind an empty
    // box. Wait for it, briefly.
    QElapsedTimer warten;
    warten.start();
    // Waits at most 500 ms, handling events for up to 20 ms per round, but no user input.
    while (windowHandle() && !windowHandle()->isExposed() && warten.elapsed() < 500)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    auffrischen();
}

void frm_WaitProgress::schliessen()
{
    hide();
}

void frm_WaitProgress::setzeTitel(const QString &titel)
{
    setWindowTitle(titel);
}

void frm_WaitProgress::setzeWert(int prozent)
{
    ProgressBar->setValue(qBound(0, prozent, 100));
}

void frm_WaitProgress::balkenSichtbar(bool sichtbar)
{
    ProgressBar->setVisible(sichtbar);
    adjustSize();
}

void frm_WaitProgress::setzeRest(const QString &text)
{
    lbl_Rest->setText(text);
}

void frm_WaitProgress::restOben(bool oben)
{
    m_layout->removeWidget(lbl_Rest);
    // The layout holds the bar, the text and the button row. Index 0 puts the text above the bar;
    // 1 puts it below.
    m_layout->insertWidget(oben ? 0 : 1, lbl_Rest);
}

void frm_WaitProgress::setzeShowCancel(bool zeigen)
{
    Cancel = false;
    btn_Cancel->setVisible(zeigen);
    adjustSize();
}

void frm_WaitProgress::auffrischen()
{
    if (!isVisible())
        return;
    repaint();
    // Excluding user input keeps clicks and keys queued while no Cancel button is shown; they are
    // handled once control returns to the event loop.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The Cancel button must stay usable while a long operation polls.
    if (btn_Cancel->isVisible())
        QApplication::processEvents();
}

void frm_WaitProgress::closeEvent(QCloseEvent *e)
{
    // The window goes when its operation ends; closing it by hand means Cancel.
    Cancel = true;
    // Ignored, so the window stays until schliessen hides it.
    e->ignore();
}

void frm_WaitProgress::reject()
{
    // Escape only raises the flag; the dialog stays open.
    Cancel = true;
}
