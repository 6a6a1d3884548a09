/*
 * Builds the export settings dialog in code. On opening it loads the stored choice into the
 * buttons; clicks on the divider, decimal and file-format groups relabel the dialog, refresh the
 * date samples and enable or disable the groups. OK writes the choice back to the settings and
 * saves them before the dialog closes.
 */
#include "files/ui/frm_ConfigExport.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Uhr.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Text numbers handed to m_ctx.Text for the dialog's labels.
constexpr int TextOk = 200, TextAbbrechen = 201, TextDezimalpunkt = 920, TextTrenner = 921, TextTab = 922,
              TextLeer = 923, TextZeilenende = 924, TextSemikolon = 925, TextKomma = 926, TextPunkt = 927,
              TextDatumsformat = 928, TextText = 929, TextZahl = 930, TextDateiformat = 436, TextFormatText = 437,
              TextFormatArbeitsmappe = 438, TextFormatCsv = 439;
}

frm_ConfigExport::frm_ConfigExport(Kontext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frm_ConfigExport"));
    setModal(true);
    // Fixed once, so the date samples do not change while the dialog is open; the context's clock
    // is used when there is one.
    m_jetzt = m_ctx.uhr ? m_ctx.uhr->jetzt() : datum::aus(QDateTime::currentDateTime());

    frm_Format = new QGroupBox(this);
    frm_Format->setObjectName(QStringLiteral("frm_Format"));
    auto *fo = new QVBoxLayout(frm_Format);
    auto *formatGruppe = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        opt_Format[i] = new QRadioButton(frm_Format);
        opt_Format[i]->setObjectName(QStringLiteral("opt_Format_%1").arg(i));
        formatGruppe->addButton(opt_Format[i], i);
        fo->addWidget(opt_Format[i]);
    }

    frm_DP = new QGroupBox(this);
    auto *dp = new QVBoxLayout(frm_DP);
    auto *dpGruppe = new QButtonGroup(this);
    // Ids 1 and 2, matching the values 1 and 2 that auswahl gives for `dezimal`; slot 0 is never
    // created.
    for (int i = 1; i <= 2; ++i) {
        opt_DP[i] = new QRadioButton(frm_DP);
        opt_DP[i]->setObjectName(QStringLiteral("opt_DP_%1").arg(i));
        dpGruppe->addButton(opt_DP[i], i);
        dp->addWidget(opt_DP[i]);
    }
    dp->addStretch();

    frm_TZ = new QGroupBox(this);
    auto *tz = new QVBoxLayout(frm_TZ);
    auto *tzGruppe = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        opt_TZ[i] = new QRadioButton(frm_TZ);
        opt_TZ[i]->setObjectName(QStringLiteral("opt_TZ_%1").arg(i));
        tzGruppe->addButton(opt_TZ[i], i);
        tz->addWidget(opt_TZ[i]);
    }

    frm_ZE = new QGroupBox(this);
    auto *ze = new QVBoxLayout(frm_ZE);
    chk_ZE_CR = new QCheckBox(QStringLiteral("CR"), frm_ZE);
    chk_ZE_LF = new QCheckBox(QStringLiteral("LF"), frm_ZE);
    chk_ZE_CR->setObjectName(QStringLiteral("chk_ZE_CR"));
    chk_ZE_LF->setObjectName(QStringLiteral("chk_ZE_LF"));
    ze->addWidget(chk_ZE_CR);
    ze->addWidget(chk_ZE_LF);
    ze->addStretch();

    frm_Datum = new QGroupBox(this);
    auto *dat = new QGridLayout(frm_Datum);
    auto *datGruppe = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        opt_Datum[i] = new QRadioButton(frm_Datum);
        opt_Datum[i]->setObjectName(QStringLiteral("opt_Datum_%1").arg(i));
        lbl_Datum[i] = new QLabel(frm_Datum);
        lbl_Datum[i]->setObjectName(QStringLiteral("lbl_Datum_%1").arg(i));
        lbl_Datum[i]->setTextFormat(Qt::PlainText);
        lbl_Datum[i]->setEnabled(false);   // a sample, not a setting
        datGruppe->addButton(opt_Datum[i], i);
        dat->addWidget(opt_Datum[i], i, 0);
        dat->addWidget(lbl_Datum[i], i, 1);
    }
    dat->setColumnStretch(1, 1);
    dat->setHorizontalSpacing(16);

    knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Ok)->setText(m_ctx.Text(TextOk));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(m_ctx.Text(TextAbbrechen));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &frm_ConfigExport::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &frm_ConfigExport::reject);

    auto *oben = new QHBoxLayout;
    oben->addWidget(frm_TZ);
    oben->addWidget(frm_DP);
    oben->addWidget(frm_ZE);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frm_Format);
    layout->addLayout(oben);
    layout->addWidget(frm_Datum);
    layout->addWidget(knoepfe);
    layout->setSpacing(10);
    layout->setContentsMargins(12, 12, 12, 12);

    // The stored choice.
    if (m_ctx.einstellungen)
        m_ctx.einstellungen->ReadExportSettings();
    // The stored values index the button arrays directly: `trenner` 0..3, `dezimal` 1..2,
    // `datumsform` and `dateiformat` 0..2. Without settings the defaults of ExportAuswahl are
    // shown.
    const ExportAuswahl a = m_ctx.einstellungen ? ExportAuswahl::aus(*m_ctx.einstellungen) : ExportAuswahl();
    opt_TZ[a.trenner]->setChecked(true);
    opt_DP[a.dezimal]->setChecked(true);
    chk_ZE_CR->setChecked(a.cr);
    chk_ZE_LF->setChecked(a.lf);
    opt_Datum[a.datumsform]->setChecked(true);
    opt_Format[a.dateiformat]->setChecked(true);
    // Labels and samples must be set before the fixed size is taken, so the dialog fits its texts.
    beschriften();
    for (QButtonGroup *g : {tzGruppe, dpGruppe, formatGruppe})
        connect(g, &QButtonGroup::idClicked, this, [this] { beschriften(); });
    setFixedSize(sizeHint());
}

// Reads the choice back from the buttons; a group with no button checked keeps the ExportAuswahl
// default.
ExportAuswahl frm_ConfigExport::auswahl() const
{
    ExportAuswahl a;
    for (int i = 0; i < 4; ++i)
        if (opt_TZ[i]->isChecked())
            a.trenner = i;
    a.dezimal = opt_DP[1]->isChecked() ? 1 : 2;
    a.cr = chk_ZE_CR->isChecked();
    a.lf = chk_ZE_LF->isChecked();
    for (int i = 0; i < 3; ++i) {
        if (opt_Datum[i]->isChecked())
            a.datumsform = i;
        if (opt_Format[i]->isChecked())
            a.dateiformat = i;
    }
    return a;
}

void frm_ConfigExport::beschriften()
{
    frm_Format->setTitle(m_ctx.Text(TextDateiformat) + QLatin1Char(' '));
    opt_Format[0]->setText(m_ctx.Text(TextFormatText));
    opt_Format[1]->setText(m_ctx.Text(TextFormatArbeitsmappe));
    opt_Format[2]->setText(m_ctx.Text(TextFormatCsv));
    frm_DP->setTitle(m_ctx.Text(TextDezimalpunkt) + QLatin1Char(' '));
    opt_DP[1]->setText(m_ctx.Text(TextKomma));
    opt_DP[2]->setText(m_ctx.Text(TextPunkt));
    frm_TZ->setTitle(m_ctx.Text(TextTrenner) + QLatin1Char(' '));
    opt_TZ[0]->setText(m_ctx.Text(TextKomma));
    opt_TZ[1]->setText(m_ctx.Text(TextTab));
    opt_TZ[2]->setText(m_ctx.Text(TextSemikolon));
    opt_TZ[3]->setText(m_ctx.Text(TextLeer));
    frm_ZE->setTitle(m_ctx.Text(TextZeilenende) + QLatin1Char(' '));
    frm_Datum->setTitle(m_ctx.Text(TextDatumsformat) + QLatin1Char(' '));
    opt_Datum[0]->setText(m_ctx.Text(TextText) + QStringLiteral(", Unix"));
    opt_Datum[1]->setText(m_ctx.Text(TextText));
    opt_Datum[2]->setText(m_ctx.Text(TextZahl));
    // The samples are made from the current choice, so they follow the divider and the decimal
    // point.
    const ExportAuswahl a = auswahl();
    for (int i = 0; i < 3; ++i)
        lbl_Datum[i]->setText(a.vorschau(m_ctx, i, m_jetzt));
    // Divider, decimal point, line end and date form shape the delimited text only.
    for (QGroupBox *g : {frm_TZ, frm_DP, frm_ZE, frm_Datum})
        g->setEnabled(a.dateiformat == 0);
}

void frm_ConfigExport::accept()
{
    if (m_ctx.einstellungen) {
        // The choice is stored and saved before QDialog::accept, so it is written by the time exec
        // returns; without settings it is dropped.
        auswahl().uebernehmen(*m_ctx.einstellungen);
        m_ctx.einstellungen->SaveExportSettings();
    }
    QDialog::accept();
}

// A new dialog for each call, titled with the window's caption; true only after OK.
bool ExportDialogFenster::zeigen(const QString &caption)
{
    frm_ConfigExport dialog(m_ctx, m_eltern);
    dialog.setWindowTitle(caption);
    return dialog.exec() == QDialog::Accepted;
}
