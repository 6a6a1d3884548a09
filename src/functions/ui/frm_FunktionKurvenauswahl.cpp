/*
 * Lists each series of a function model as one line in a single-select or a multi-select list,
 * depending on the mode, and on OK stores the 1-based numbers of the selected lines in
 * GewaehlteKurve before accepting. Both lists are built and share one grid cell; liste() returns
 * the one for the mode, so every later step works only on the visible list. OK stays disabled
 * until a line is selected, and a double click acts like OK.
 */
#include "functions/ui/frm_FunktionKurvenauswahl.h"

#include "base/Kontext.h"
#include "functions/FunktionsFensterModell.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

frm_FunktionKurvenauswahl::frm_FunktionKurvenauswahl(Kontext &ctx, const FunktionsFensterModell &funktion,
                                                     bool multiSelect, const QString &titel, QWidget *eltern)
    : QDialog(eltern), m_ctx(ctx), m_multi(multiSelect)
{
    setObjectName(QStringLiteral("frm_FunktionKurvenauswahl"));
    setWindowTitle(titel);
    ListeSingle = new QListWidget(this);
    ListeSingle->setObjectName(QStringLiteral("ListeSingle"));
    ListeSingle->setSelectionMode(QAbstractItemView::SingleSelection);
    ListeMulti = new QListWidget(this);
    ListeMulti->setObjectName(QStringLiteral("ListeMulti"));
    ListeMulti->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Text numbers 200 and 201 also serve as OK and Cancel in the function input dialog.
    btn_Ok = new QPushButton(ctx.Text(200), this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Ok->setDefault(true);
    btn_Cancel = new QPushButton(ctx.Text(201), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));

    // the two lists share their place; only the one for the mode shows
    auto *lay = new QGridLayout(this);
    lay->addWidget(ListeSingle, 0, 0, 3, 1);
    lay->addWidget(ListeMulti, 0, 0, 3, 1);
    lay->addWidget(btn_Ok, 0, 1);
    lay->addWidget(btn_Cancel, 1, 1);
    lay->setRowStretch(2, 1);
    ListeSingle->setVisible(!m_multi);
    ListeMulti->setVisible(m_multi);

    // k starts at 1, so a line's number equals its series number.
    for (int k = 1; k <= funktion.P_Daten_Serien(); ++k) {
        const QString einheit = funktion.P_Daten_Einheit(k);
        // Series 2 of kind "Temperature" with unit "°C" gives "Nr.2: Temperature [°C]"; an empty
        // unit leaves a trailing space that trimmed() removes.
        liste()->addItem(QStringLiteral("Nr.%1: %2 %3")
                             .arg(k)
                             .arg(funktion.P_Daten_Messart(k), einheit.isEmpty() ? QString() : QLatin1Char('[') + einheit + QLatin1Char(']'))
                             .trimmed());
    }
    btn_Ok->setEnabled(false);
    connect(liste(), &QListWidget::itemSelectionChanged, this,
            [this] { btn_Ok->setEnabled(!liste()->selectedItems().isEmpty()); });
    connect(liste(), &QListWidget::itemDoubleClicked, this, [this] { ok(); });
    connect(btn_Ok, &QPushButton::clicked, this, &frm_FunktionKurvenauswahl::ok);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(380, 220);
}

void frm_FunktionKurvenauswahl::ok()
{
    if (liste()->selectedItems().isEmpty())
        return;
    // Cleared first, so a second OK does not add numbers twice.
    GewaehlteKurve.clear();
    // Walks the list in order, so the numbers come out ascending; selected rows 0 and 2 give {1,
    // 3}.
    for (int i = 0; i < liste()->count(); ++i)
        if (liste()->item(i)->isSelected())
            GewaehlteKurve.append(i + 1);
    accept();
}
