/*
 * Asks a question with a bold count-down that a one-second timer lowers from Sekunden. OK accepts,
 * Cancel rejects, and reaching zero accepts on its own. sekunde is public and does exactly what
 * one timer tick does.
 */
#include "autoread/ui/frm_AutoreadQuest.h"

#include "base/Kontext.h"
#include "dialogs/ui/OkAbbrechen.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int TextAutoread = 24, TextRestzeit = 818, TextSek = 870;
}

frm_AutoreadQuest::frm_AutoreadQuest(Kontext &ctx, const QString &meldung, QWidget *eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_ctx(ctx)
{
    setObjectName(QStringLiteral("frm_AutoreadQuest"));
    setModal(true);
    setWindowTitle(ctx.Text(TextAutoread));

    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(16, 14, 16, 12);
    spalte->setSpacing(10);
    lbl_Meldung = new QLabel(meldung, this);
    lbl_Meldung->setObjectName(QStringLiteral("lbl_Meldung"));
    lbl_Meldung->setTextFormat(Qt::PlainText);
    spalte->addWidget(lbl_Meldung);
    lbl_Countdown = new QLabel(this);
    lbl_Countdown->setObjectName(QStringLiteral("lbl_Countdown"));
    QFont fett = lbl_Countdown->font();
    fett.setBold(true);
    lbl_Countdown->setFont(fett);
    spalte->addWidget(lbl_Countdown);

    const OkAbbrechen k = OkAbbrechenKnoepfe(ctx, this);
    btn_Ok = k.ok;
    btn_Cancel = k.abbrechen;
    connect(btn_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    spalte->addLayout(k.zeile);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frm_AutoreadQuest::sekunde);
    // Drawn once before the timer starts, so the full count shows during the first second.
    countdownZeigen();
    Timer1->start();
    // Sized to its message.
    setFixedSize(sizeHint().expandedTo(QSize(2 * k.breite + 80, 0)));
}

void frm_AutoreadQuest::countdownZeigen()
{
    lbl_Countdown->setText(m_ctx.Text(TextRestzeit) + QStringLiteral(": ") + QString::number(m_rest) + QLatin1Char(' ')
                           + m_ctx.Text(TextSek));
}

void frm_AutoreadQuest::sekunde()
{
    // The count never drops below 0. A tick that arrives at 0 leaves it at 0 and accepts again.
    if (m_rest > 0)
        --m_rest;
    countdownZeigen();
    // The timer stops before accepting, so no further tick follows. Starting from 30, the 30th
    // tick shows 0 and accepts.
    if (m_rest == 0) {
        Timer1->stop();
        accept();
    }
}
