/*
 * A dialog over a DiagrammOeffnen model: the constructor sets the model's target and loads it,
 * then lists each source's curves, all ticked, with the model's name and title. OK reads the ticks
 * back in source order, passes them with the edited name to the model's ok, and keeps its result
 * for ergebnis; on Cancel the result stays 0.
 */
#include "diagrams/ui/frm_DiagrammOeffnen.h"

#include "base/Kontext.h"
#include "ranconn/CL_Kurven.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frm_DiagrammOeffnen::frm_DiagrammOeffnen(Kontext &ctx, Fensterzugang &fenster, bool diagrammNeuOeffnen,
                                         int diagrammIndex, QWidget *eltern)
    : QDialog(eltern), m_ctx(ctx), m_modell(ctx, fenster)
{
    setObjectName(QStringLiteral("frm_DiagrammOeffnen"));
    m_modell.DiagrammNeuOeffnen = diagrammNeuOeffnen;
    m_modell.DiagrammIndex = diagrammIndex;
    // Both settings are in the model before laden() runs.
    m_modell.laden();

    txt_Name = new QLabel(ctx.Text(934), this);
    QFont fett = txt_Name->font();
    fett.setBold(true);
    txt_Name->setFont(fett);
    txb_Name = new QLineEdit(m_modell.name, this);
    txb_Name->setObjectName(QStringLiteral("txb_Name"));
    // Whether the name can be edited comes from the model.
    txb_Name->setEnabled(m_modell.nameEditierbar);
    txt_Name->setBuddy(txb_Name);
    Kurven1 = new ranconn::CL_Kurven(this);
    Kurven1->setObjectName(QStringLiteral("Kurven1"));
    Kurven1->Init(int16_t(ctx.Sprachbasis), ctx.Text(902), ctx.Text(914));
    btn_Ok = new QPushButton(ctx.Text(200), this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel = new QPushButton(ctx.Text(201), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    btn_Ok->setDefault(true);
    setWindowTitle(m_modell.titel);

    // every curve of every window with data, ticked
    for (int q = 0; q < m_modell.quellen.size(); ++q) {
        const DiagrammOeffnen::Quelle &quelle = m_modell.quellen[q];
        Kurven1->AddItem(quelle.name, int32_t(quelle.kurven.size()), quelle.kurven);
        // The list counts from 1: model source q is list item q + 1, and curve k of it is k.
        for (int k = 1; k <= quelle.kurven.size(); ++k)
            Kurven1->setItem(q + 1, k, true);
    }
    // The model decides whether OK starts enabled.
    btn_Ok->setEnabled(m_modell.okAktiv);

    // the name above the list and as wide as it, the buttons beside its foot
    auto *lay = new QGridLayout(this);
    lay->addWidget(txt_Name, 0, 0, 1, 2);
    lay->addWidget(txb_Name, 1, 0);
    lay->addWidget(Kurven1, 2, 0, 3, 1);
    lay->setRowStretch(2, 1);
    lay->addWidget(btn_Ok, 3, 1);
    lay->addWidget(btn_Cancel, 4, 1);
    lay->setColumnStretch(0, 1);
    Kurven1->setMinimumSize(420, 260);

    connect(btn_Ok, &QPushButton::clicked, this, &frm_DiagrammOeffnen::ok);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString frm_DiagrammOeffnen::versionString() const
{
    return Kurven1->VersionString();
}

void frm_DiagrammOeffnen::ok()
{
    // haken[q][k - 1] holds the tick of curve k of model source q, in the same order as the list
    // was filled.
    QVector<QVector<bool>> haken(m_modell.quellen.size());
    for (int q = 0; q < m_modell.quellen.size(); ++q)
        for (int k = 1; k <= m_modell.quellen[q].kurven.size(); ++k)
            haken[q].append(Kurven1->Item(q + 1, k));
    // The dialog is out of sight while the model acts on the choice, and accept() follows only
    // after its result is stored.
    hide();
    m_modell.name = txb_Name->text();
    m_ergebnis = m_modell.ok(haken);
    accept();
}
