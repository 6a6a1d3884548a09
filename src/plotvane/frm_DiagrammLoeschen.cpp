/*
 * Builds two hidden frames, each with a multi-select list, and OK and Cancel beside them. The
 * caller fills a group with setzeEintraege, which shows its frame only when it has entries. It
 * then calls ordneAn to size the lists, runs the dialog and reads the picks with auswahl or
 * auswahlTexte. DialogOk records which button closed it.
 */
#include "plotvane/frm_DiagrammLoeschen.h"

#include "plotvane/PlotvaneTexte.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace plotvane {

frm_DiagrammLoeschen::frm_DiagrammLoeschen(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(pvtext::text(201));
    auto *raster = new QGridLayout(this);
    for (int g = 0; g < 2; ++g) {
        pan_Liste[g] = new QGroupBox(this);
        auto *v = new QVBoxLayout(pan_Liste[g]);
        Liste[g] = new QListWidget(pan_Liste[g]);
        Liste[g]->setSelectionMode(QAbstractItemView::MultiSelection);
        v->addWidget(Liste[g]);
        raster->addWidget(pan_Liste[g], g, 0);
        // Frames stay hidden until setzeEintraege gives them entries.
        pan_Liste[g]->hide();
        connect(Liste[g], &QListWidget::itemSelectionChanged, this, &frm_DiagrammLoeschen::auswahlGeaendert);
    }
    btn_Ok = new QPushButton(pvtext::text(300), this);
    btn_Cancel = new QPushButton(pvtext::text(301), this);
    btn_Ok->setEnabled(false);
    btn_Ok->setDefault(true);
    auto *knoepfe = new QVBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Ok);
    knoepfe->addWidget(btn_Cancel);
    // The buttons span both rows, so they stay beside whichever lists are shown.
    raster->addLayout(knoepfe, 0, 1, 2, 1);
    connect(btn_Ok, &QPushButton::clicked, this, [this] {
        DialogOk = true;
        accept();
    });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] {
        DialogOk = false;
        reject();
    });
}

void frm_DiagrammLoeschen::setzeEintraege(int gruppe, const QStringList &eintraege, const QString &achsenTitel)
{
    // Groups other than 1 and 2 are ignored.
    if (gruppe < 1 || gruppe > 2)
        return;
    const int g = gruppe - 1;
    pan_Liste[g]->setTitle(pvtext::text(g == 0 ? 403 : 404) + QStringLiteral(": [") + achsenTitel + QLatin1Char(']'));
    // Clearing first makes a repeated call replace the entries instead of appending to them.
    Liste[g]->clear();
    Liste[g]->addItems(eintraege);
    pan_Liste[g]->setVisible(!eintraege.isEmpty());
}

void frm_DiagrammLoeschen::ordneAn()
{
    // both lists as wide as the wider one needs
    int breite = 200;
    for (QListWidget *l : Liste)
        for (int i = 0; i < l->count(); ++i)
            breite = std::max(breite, l->fontMetrics().horizontalAdvance(l->item(i)->text()) + 40);
    for (int g = 0; g < 2; ++g) {
        // The width is the widest entry text plus 40, at least 200 and at most 900.
        Liste[g]->setMinimumWidth(std::min(breite, 900));
        // The row count is clamped to 3..12: 20 entries give 12 rows of font height plus 4, then
        // both frame widths and 4 more.
        Liste[g]->setFixedHeight(std::clamp(Liste[g]->count(), 3, 12) * (Liste[g]->fontMetrics().height() + 4) +
                                 2 * Liste[g]->frameWidth() + 4);
    }
    adjustSize();
}

QList<int> frm_DiagrammLoeschen::auswahl(int gruppe) const
{
    QList<int> n;
    // An invalid group yields an empty list, so auswahlTexte returns nothing for it either.
    if (gruppe < 1 || gruppe > 2)
        return n;
    for (int i = 0; i < Liste[gruppe - 1]->count(); ++i)
        if (Liste[gruppe - 1]->item(i)->isSelected())
            n << i + 1;
    return n;
}

QStringList frm_DiagrammLoeschen::auswahlTexte(int gruppe) const
{
    QStringList t;
    // The numbers are 1-based, hence the row n - 1.
    for (int n : auswahl(gruppe))
        t << Liste[gruppe - 1]->item(n - 1)->text();
    return t;
}

void frm_DiagrammLoeschen::auswahlGeaendert()
{
    // OK stays enabled while either list has a selection.
    btn_Ok->setEnabled(!Liste[0]->selectedItems().isEmpty() || !Liste[1]->selectedItems().isEmpty());
}

} // namespace plotvane
