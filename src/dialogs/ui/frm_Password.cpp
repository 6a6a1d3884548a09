/*
 * Builds the password prompt over a PasswortEingabe core: a masked box limited to the core's
 * maximum length, a save tick, and OK and Cancel. OK hands the typed text and the tick to the
 * core, and Cancel tells the core to cancel. m_fertig lets only the first of these reach the core,
 * however often OK, Escape or the close button fire afterwards.
 */
#include "dialogs/ui/frm_Password.h"

#include "base/Kontext.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

frm_Password::frm_Password(Kontext &ctx, Anschlussliste &liste, const QString &gespeichertMarke, QWidget *parent)
    : QDialog(parent), txb_Password(new QLineEdit(this)), chk_SavePassword(new QCheckBox(this)),
      btn_Ok(new QPushButton(this)), btn_Cancel(new QPushButton(this)), m_eingabe(ctx, liste)
{
    setObjectName(QStringLiteral("frm_Password"));
    txb_Password->setObjectName(QStringLiteral("txb_Password"));
    chk_SavePassword->setObjectName(QStringLiteral("chk_SavePassword"));
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));

    setWindowTitle(ctx.Text(7));
    chk_SavePassword->setText(ctx.Text(968));
    btn_Ok->setText(ctx.Text(200));
    btn_Cancel->setText(ctx.Text(201));
    txb_Password->setEchoMode(QLineEdit::Password);
    txb_Password->setMaxLength(PasswortEingabe::MaxLaenge);
    txb_Password->setMinimumWidth(txb_Password->fontMetrics().averageCharWidth() * 28);
    // Ticked when the record says a password is saved; the password itself
    // is never put into the box.
    chk_SavePassword->setChecked(!gespeichertMarke.isEmpty());

    auto *bild = new QLabel(this);
    const int groesse = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    bild->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(groesse, groesse));
    // The box is named, and its access key leads into it.
    auto *beschriftung = new QLabel(ctx.Text(637), this);
    beschriftung->setObjectName(QStringLiteral("lbl_Password"));
    beschriftung->setBuddy(txb_Password);
    auto *lay = new QGridLayout(this);
    lay->setHorizontalSpacing(12);
    lay->addWidget(bild, 0, 0, 3, 1, Qt::AlignTop);
    lay->addWidget(beschriftung, 0, 1);
    lay->addWidget(txb_Password, 1, 1);
    lay->addWidget(chk_SavePassword, 2, 1);
    auto *knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(btn_Ok, QDialogButtonBox::AcceptRole);
    knoepfe->addButton(btn_Cancel, QDialogButtonBox::RejectRole);
    lay->addWidget(knoepfe, 3, 0, 1, 2);
    btn_Ok->setDefault(true);   // Enter in the box acts as OK
    // The dialog is fixed at its natural size and cannot be resized.
    setFixedSize(sizeHint());

    connect(btn_Ok, &QPushButton::clicked, this, &frm_Password::btn_Ok_Click);
    connect(btn_Cancel, &QPushButton::clicked, this, &frm_Password::reject);
}

void frm_Password::btn_Ok_Click()
{
    // A second OK, such as from a quick double click, does nothing more.
    if (m_fertig)
        return;
    m_fertig = true;
    QString passwort = txb_Password->text();
    m_eingabe.Ok(passwort, chk_SavePassword->isChecked());
    // After the core has used it, the local copy is overwritten with zero characters and the box
    // is cleared.
    passwort.fill(QLatin1Char('\0'));
    txb_Password->clear();
    accept();
}

void frm_Password::reject()
{
    // After OK has run, a later reject only closes the dialog and does not cancel in the core
    // again.
    if (!m_fertig) {
        m_fertig = true;
        txb_Password->clear();
        m_eingabe.Abbrechen();
    }
    QDialog::reject();
}
