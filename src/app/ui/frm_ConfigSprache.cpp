#include "app/ui/frm_ConfigSprache.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "texts/ProgrammTexte.h"

#include <algorithm>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
// The name with an access key on the first word that starts with `buchstabe`.
QString mitKuerzel(QString name, char buchstabe)
{
    for (qsizetype i = 0; i < name.size(); ++i)
        if (name.at(i) == QLatin1Char(buchstabe) && (i == 0 || !name.at(i - 1).isLetter()))
            return name.insert(i, QLatin1Char('&'));
    return name;
}
} // namespace

frm_ConfigSprache::frm_ConfigSprache(Kontext &ctx, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frm_ConfigSprache"));
    setWindowTitle(produkt::Name);
    setModal(true);

    // Text 708 of each language, and the language names stored under 0, 1, 2, 4.
    const int frage[4] = {1708, 2708, 5708, 3708};
    const int namen[4] = {0, 1, 2, 4};
    // Alt+D, E, F, C: the first letters of the languages' own or English
    // names, which every keyboard has.
    const char kuerzel[4] = {'D', 'E', 'F', 'C'};
    auto *raster = new QGridLayout(this);
    for (int i = 0; i < 4; ++i) {
        lbl_Query[i] = new QLabel(ProgrammTexte().text(frage[i]), this);
        lbl_Query[i]->setObjectName(QStringLiteral("lbl_Query_%1").arg(i));
        btn_Language[i] = new QPushButton(mitKuerzel(ProgrammTexte().text(namen[i]), kuerzel[i]), this);
        btn_Language[i]->setObjectName(QStringLiteral("btn_Language_%1").arg(i));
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
    QPushButton *vorgabe = btn_Language[vorschlag(ctx.FirstRunLanguage, ctx.Sprachbasis, QLocale())];
    vorgabe->setDefault(true);
    vorgabe->setFocus();
}

int frm_ConfigSprache::vorschlag(bool ersterStart, int sprachbasis, const QLocale &desktop)
{
    // Buttons top to bottom: German, English, French, Czech.
    if (!ersterStart) {
        switch (sprachbasis) {
        case 1000: return 0;
        case 5000: return 2;
        case 3000: return 3;
        default: return 1;
        }
    }
    switch (desktop.language()) {
    case QLocale::German: return 0;
    case QLocale::French: return 2;
    case QLocale::Czech: return 3;
    default: return 1;
    }
}

void frm_ConfigSprache::reject()
{
    if (!m_ctx.FirstRunLanguage)
        QDialog::reject();
}

void frm_ConfigSprache::btn_Language_Click(int index)
{
    if (m_ctx.einstellungen)
        m_ctx.einstellungen->SpracheGewaehlt(index);
    accept();
}
