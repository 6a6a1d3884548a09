/*
 * Builds the label-removal dialog: a multi-selection list beside a column with OK and Cancel. OK
 * is enabled only while at least one entry is selected, and each button records its choice in
 * DialogOk before closing. setzeLabels fills the list with one entry per text, turning line breaks
 * into spaces, and widens the list to fit. auswahl then reports the selected rows as 1-based
 * numbers in list order.
 */
#include "plotvane/frm_LabelsLoeschen.h"

#include "plotvane/PlotvaneTexte.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace plotvane {

frm_LabelsLoeschen::frm_LabelsLoeschen(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(pvtext::text(205));
    auto *zeile = new QHBoxLayout(this);
    Liste = new QListWidget(this);
    Liste->setSelectionMode(QAbstractItemView::MultiSelection);
    zeile->addWidget(Liste);
    btn_Ok = new QPushButton(pvtext::text(300), this);
    btn_Cancel = new QPushButton(pvtext::text(301), this);
    // Disabled at first because a fresh list has no selection; the itemSelectionChanged handler
    // keeps it in step from then on.
    btn_Ok->setEnabled(false);
    btn_Ok->setDefault(true);
    auto *knoepfe = new QVBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Ok);
    knoepfe->addWidget(btn_Cancel);
    zeile->addLayout(knoepfe);
    connect(Liste, &QListWidget::itemSelectionChanged, this,
            [this] { btn_Ok->setEnabled(!Liste->selectedItems().isEmpty()); });
    connect(btn_Ok, &QPushButton::clicked, this, [this] {
        DialogOk = true;
        accept();
    });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] {
        DialogOk = false;
        reject();
    });
}

void frm_LabelsLoeschen::setzeLabels(const QStringList &texte)
{
    Liste->clear();
    for (const QString &t : texte)
        Liste->addItem(QString(t).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    int breite = 150;
    for (int i = 0; i < Liste->count(); ++i)
        breite = std::max(breite, Liste->fontMetrics().horizontalAdvance(Liste->item(i)->text()) + 40);
    // The width is the widest text plus 40 pixels, at least 150 and at most 533; a widest text of
    // 300 pixels gives 340.
    Liste->setMinimumWidth(std::min(breite, 533));   // at most 8000 twips
    adjustSize();
}

int frm_LabelsLoeschen::LabelCount() const
{
    return Liste->count();
}

QList<int> frm_LabelsLoeschen::auswahl() const
{
    QList<int> n;
    for (int i = 0; i < Liste->count(); ++i)
        if (Liste->item(i)->isSelected())
            n << i + 1;
    return n;
}

} // namespace plotvane
