#include "app/ui/frm_ConfigSprache.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "texts/ProgrammTexte.h"

#include <algorithm>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

frm_ConfigSprache::frm_ConfigSprache(Kontext &ctx, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frm_ConfigSprache"));
    setWindowTitle(produkt::Name);
    setModal(true);

    // Text 708 of each language, and the language names stored under 0, 1, 2, 4.
    const int frage[4] = {1708, 2708, 5708, 3708};
    const int namen[4] = {0, 1, 2, 4};
    auto *raster = new QGridLayout(this);
    for (int i = 0; i < 4; ++i) {
        lbl_Query[i] = new QLabel(ProgrammTexte().text(frage[i]), this);
        lbl_Query[i]->setObjectName(QStringLiteral("lbl_Query_%1").arg(i));
        btn_Language[i] = new QPushButton(ProgrammTexte().text(namen[i]), this);
        btn_Language[i]->setObjectName(QStringLiteral("btn_Language_%1").arg(i));
        btn_Language[i]->setAutoDefault(false);
        raster->addWidget(lbl_Query[i], i, 0);
        raster->addWidget(btn_Language[i], i, 1);
        connect(btn_Language[i], &QPushButton::clicked, this, [this, i] { btn_Language_Click(i); });
    }
    // Buttons of one width with room around the longest name; some styles
    // draw the text right up to the frame otherwise.
    int breite = 0;
    for (QPushButton *knopf : btn_Language)
        breite = std::max(breite, knopf->sizeHint().width());
    breite += 2 * fontMetrics().averageCharWidth() + 8;
    for (QPushButton *knopf : btn_Language)
        knopf->setMinimumWidth(breite);
    raster->setHorizontalSpacing(12);
    raster->setVerticalSpacing(8);
    raster->setContentsMargins(14, 14, 14, 14);
    setFixedSize(sizeHint());
}

void frm_ConfigSprache::btn_Language_Click(int index)
{
    if (m_ctx.einstellungen)
        m_ctx.einstellungen->SpracheGewaehlt(index);
    accept();
}
