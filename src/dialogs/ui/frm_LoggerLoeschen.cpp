/*
 * Shows one check box per row of the LoggerLoeschen core, which is loaded in the constructor, and
 * passes each toggle straight to the core's Haken. OK hides the form, runs the core's Ok and
 * accepts. Every rejection calls the core's Abbrechen first.
 */
#include "dialogs/ui/frm_LoggerLoeschen.h"

#include "dialogs/ui/OkAbbrechen.h"

#include "base/Kontext.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frm_LoggerLoeschen::frm_LoggerLoeschen(Kontext &ctx, LoggerLoeschen &kern, QWidget *eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_kern(kern)
{
    setObjectName(QStringLiteral("frm_LoggerLoeschen"));
    setModal(true);
    m_kern.Laden();
    setWindowTitle(m_kern.caption);

    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(14, 12, 14, 12);
    spalte->setSpacing(6);
    for (int i = 0; i < m_kern.zeilen.size(); ++i) {
        auto *box = new QCheckBox(m_kern.zeilen[i].name, this);
        box->setObjectName(QStringLiteral("chk_Logger_%1").arg(i + 1));
        box->setChecked(m_kern.zeilen[i].haken);
        connect(box, &QCheckBox::toggled, this, [this, i](bool an) { m_kern.Haken(i, an); });
        chk_Logger.append(box);
        spalte->addWidget(box);
    }
    spalte->addSpacing(8);
    spalte->addStretch(1);

    const OkAbbrechen knoepfeOk = OkAbbrechenKnoepfe(ctx, this);
    btn_Ok = knoepfeOk.ok;
    btn_Cancel = knoepfeOk.abbrechen;
    const int knopf = knoepfeOk.breite;
    btn_Ok->setEnabled(m_kern.okAktiv);
    connect(btn_Ok, &QPushButton::clicked, this, &frm_LoggerLoeschen::btn_Ok_Click);
    connect(btn_Cancel, &QPushButton::clicked, this, &frm_LoggerLoeschen::reject);
    QHBoxLayout *knoepfe = knoepfeOk.zeile;
    spalte->addLayout(knoepfe);
    // The dialog is at least 320 pixels wide, or more when two buttons plus 60 need it: buttons of
    // 150 give 360.
    setMinimumWidth(std::max(320, 2 * knopf + 60));
    adjustSize();
}

void frm_LoggerLoeschen::btn_Ok_Click()
{
    hide();
    m_kern.Ok();
    accept();
}

int frm_LoggerLoeschen::Ausfuehren()
{
    // When the core reports sofort, OK runs without the dialog ever being shown. result() then
    // returns the Accepted set by accept().
    if (m_kern.sofort()) {
        btn_Ok_Click();
        return result();
    }
    return exec();
}

void frm_LoggerLoeschen::reject()
{
    m_kern.Abbrechen();
    QDialog::reject();
}
