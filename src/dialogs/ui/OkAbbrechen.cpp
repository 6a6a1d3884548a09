/*
 * Builds the OK and Cancel buttons of the logger dialogs on a row whose layout the caller still
 * has to place.
 */
#include "dialogs/ui/OkAbbrechen.h"

#include "base/Kontext.h"

namespace {
constexpr int TextOk = 200, TextAbbrechen = 201;
}

OkAbbrechen OkAbbrechenKnoepfe(const Kontext &ctx, QWidget *eltern)
{
    OkAbbrechen k;
    k.ok = new QPushButton(ctx.Text(TextOk), eltern);
    k.ok->setObjectName(QStringLiteral("btn_Ok"));
    k.ok->setDefault(true);
    k.abbrechen = new QPushButton(ctx.Text(TextAbbrechen), eltern);
    k.abbrechen->setObjectName(QStringLiteral("btn_Cancel"));
    // Both buttons take the widest hint, at least 96: hints of 75 and 110 give 110 to each.
    k.breite = std::max({k.ok->sizeHint().width(), k.abbrechen->sizeHint().width(), 96});
    k.ok->setMinimumWidth(k.breite);
    k.abbrechen->setMinimumWidth(k.breite);
    k.zeile = new QHBoxLayout;
    // The stretch before the buttons pushes them to the right end.
    k.zeile->addStretch(1);
    k.zeile->addWidget(k.ok);
    k.zeile->addWidget(k.abbrechen);
    return k;
}
