/*
 * Builds the about box in its constructor. The program icon sits on the left at 64 pixels. On the
 * right are the program name in a larger bold font, its purpose, the versions from daten, an
 * optional TEST marker and a single button that closes the dialog.
 */
#include "app/ui/frm_SoftInfo.h"

#include "base/Kontext.h"
#include "app/ui/Symbole.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frm_SoftInfo::frm_SoftInfo(const Kontext &ctx, const SoftInfoDaten &daten, QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("frm_SoftInfo"));
    setWindowTitle(ctx.Text(315));
    auto *haupt = new QHBoxLayout(this);
    haupt->setContentsMargins(20, 20, 20, 16);
    haupt->setSpacing(20);

    auto *bild = new QLabel(this);
    bild->setPixmap(symbole::programm().pixmap(64, 64));
    bild->setAlignment(Qt::AlignTop);
    haupt->addWidget(bild);

    auto *rechts = new QVBoxLayout;
    auto *lblProgramm = new QLabel(softinfo::programmText(), this);
    lblProgramm->setObjectName(QStringLiteral("lbl_Programm"));
    QFont gross = lblProgramm->font();
    // 1.6 times the label's own font size, so the name follows the desktop's font setting.
    gross.setPointSizeF(gross.pointSizeF() * 1.6);
    gross.setBold(true);
    lblProgramm->setFont(gross);
    auto *lblFunktion = new QLabel(softinfo::funktionsText(ctx).trimmed(), this);
    lblFunktion->setObjectName(QStringLiteral("lbl_Funktion"));
    auto *lblVersion = new QLabel(softinfo::versionsText(daten), this);
    lblVersion->setObjectName(QStringLiteral("lbl_Version"));
    // Selectable with the mouse, so the version lines can be copied.
    lblVersion->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rechts->addWidget(lblProgramm);
    rechts->addWidget(lblFunktion);
    rechts->addSpacing(14);
    rechts->addWidget(lblVersion);
    if (softinfo::testVersion()) {
        auto *test = new QLabel(QStringLiteral("<b style='color:#c0392b'>TEST</b>"), this);
        rechts->addWidget(test);
    }
    rechts->addStretch();
    auto *knoepfe = new QDialogButtonBox(this);
    auto *ok = knoepfe->addButton(ctx.Text(200), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    rechts->addWidget(knoepfe);
    haupt->addLayout(rechts);
    // Fixed at its natural size, but never narrower than 380 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));
}
