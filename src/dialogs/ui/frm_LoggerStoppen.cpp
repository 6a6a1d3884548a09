/*
 * Builds the stop dialog as a form over a LoggerStoppen core, filling the Ranconn tick list from
 * the core's rows and sending tick changes back to the core. OK asks the core, which either
 * unloads the dialog or leaves it open. The core's verbergen callback hides the form during a
 * question, which ends exec(), so Ausfuehren loops on m_nochmal to show it again. m_entladen
 * records an unload or a cancel, so the destructor calls Entladen only when neither happened.
 */
#include "dialogs/ui/frm_LoggerStoppen.h"

#include "dialogs/ui/OkAbbrechen.h"

#include "base/Kontext.h"
#include "ranconn/CL_Logger.h"
#include "ranconn/Haekchenliste.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int TextDatenlogger = 902, TextBezeichnung = 914;
} // namespace

frm_LoggerStoppen::frm_LoggerStoppen(Kontext &ctx, LoggerStoppen &kern, QWidget *eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_kern(kern)
{
    setObjectName(QStringLiteral("frm_LoggerStoppen"));
    setModal(true);
    Logger1 = new ranconn::CL_Logger(this);
    Logger1->setObjectName(QStringLiteral("Logger1"));
    Logger1->Init(ctx.Text(TextDatenlogger), ctx.Text(TextBezeichnung));
    Logger1->setMinimumSize(420, 150);
    const OkAbbrechen knoepfeOk = OkAbbrechenKnoepfe(ctx, this);
    btn_Ok = knoepfeOk.ok;
    btn_Cancel = knoepfeOk.abbrechen;
    connect(btn_Ok, &QPushButton::clicked, this, &frm_LoggerStoppen::btn_Ok_Click);
    connect(btn_Cancel, &QPushButton::clicked, this, &frm_LoggerStoppen::reject);
    QHBoxLayout *knoepfe = knoepfeOk.zeile;
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(12, 12, 12, 12);
    spalte->setSpacing(10);
    spalte->addWidget(Logger1, 1);
    spalte->addLayout(knoepfe);
    // The list numbers its rows from 1 and the core from 0; the loop stops at the shorter of the
    // two.
    connect(Logger1, &ranconn::CL_Logger::Change, this, [this] {
        for (int i = 0; i < m_kern.zeilen.size() && i < Logger1->ItemCount(); ++i)
            m_kern.Haken(i, Logger1->Item(i + 1));
    });

    // Hiding ends the running exec(), and m_nochmal makes Ausfuehren start it again. A form that
    // is not shown is left alone.
    m_kern.verbergen = [this] {
        if (isVisible()) {
            m_nochmal = true;
            hide();
        }
    };
    m_kern.Laden();
    for (const LoggerStoppen::Zeile &z : std::as_const(m_kern.zeilen)) {
        Logger1->AddItem(z.name, z.bezeichnerZahl, z.bezeichner);
        // The row just added is the last, so its zero-based index is ItemCount() - 1.
        Logger1->liste()->setzeZeilenHaken(Logger1->ItemCount() - 1, z.haken);
    }
    setWindowTitle(m_kern.caption);
    btn_Ok->setEnabled(m_kern.okAktiv);
    adjustSize();
}

frm_LoggerStoppen::~frm_LoggerStoppen()
{
    if (!m_entladen)
        m_kern.Entladen();
}

void frm_LoggerStoppen::btn_Ok_Click()
{
    const LoggerStoppen::Ausgang a = m_kern.Ok();
    if (a == LoggerStoppen::Ausgang::Entladen) {
        m_entladen = true;
        m_nochmal = false;
        accept();
        return;
    }
    // A question was cancelled: the dialog shows again (hiding ended its modal loop).
    if (!isVisible())
        m_nochmal = true;
}

int frm_LoggerStoppen::Ausfuehren()
{
    // OK runs before anything is shown; if that unloads the dialog, it never appears, and result()
    // is the one set by accept().
    if (m_kern.sofort()) {
        btn_Ok_Click();
        if (m_entladen)
            return result();
    }
    int ergebnis = 0;
    do {
        m_nochmal = false;
        ergebnis = exec();
    } while (m_nochmal && !m_entladen);
    return ergebnis;
}

void frm_LoggerStoppen::reject()
{
    // This is set before Abbrechen so the destructor does not unload the core a second time.
    m_entladen = true;
    m_nochmal = false;
    m_kern.Abbrechen();
    QDialog::reject();
}
