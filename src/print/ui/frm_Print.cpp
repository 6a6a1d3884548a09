/*
 * Builds the print form by hand and keeps it in step with the DruckDialog core, which holds all
 * state and logic. zeigeZustand copies the core into the widgets and uebernehmen copies the
 * widgets back. Each button runs uebernehmen, then one core action, then zeigeZustand, so typed
 * text reaches the core before it acts and its results come back. The core reaches the form only
 * through its fokus and verbergen callbacks. feld maps the core's field numbers to the line edits
 * those callbacks and the range loops use.
 */
#include "print/ui/frm_Print.h"

#include "base/Kontext.h"
#include "dialogs/ui/OkAbbrechen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Captions of the controls.
constexpr int TextAlleDaten = 212, TextStandard = 211, TextInfo = 315, TextBilder = 890, TextErster = 904,
              TextLetzter = 905, TextEinstellungen = 857, TextKopfbild = 610, TextFussbild = 611, TextAendern = 612,
              TextRaender = 940, TextOben = 941, TextUnten = 942, TextLinks = 943, TextRechts = 944,
              TextOptionen = 946, TextDruckdatum = 947, TextBereich = 951, TextAusrichtung = 952, TextHoch = 953,
              TextQuer = 954, TextFenstertitel = 960, TextKommentar = 972, TextStatistik = 420;

// Sets the Qt object name and returns the same pointer, so a widget can be created, named and
// stored in one expression; the name makes it findable with QObject::findChild.
template <class W>
W *benannt(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

frm_Print::frm_Print(Kontext &ctx, DruckDialog &kern, QWidget *eltern) : QDialog(eltern), m_ctx(ctx), m_kern(kern)
{
    setObjectName(QStringLiteral("frm_Print"));
    setModal(true);
    // When the core names a field, that box gets focus with its whole text selected, so typing
    // replaces the value; a field feld does not map gives nullptr and nothing happens.
    m_kern.fokus = [this](DruckDialog::Feld f) {
        if (QLineEdit *e = feld(f)) {
            e->setFocus();
            e->selectAll();
        }
    };
    // Hides the dialog without closing it; btn_Ok_Click shows it again when Ok fails while hidden.
    m_kern.verbergen = [this] { hide(); };
    // Fills the core's state; the widgets built below show it only when zeigeZustand runs at the
    // end of the constructor.
    m_kern.Laden();

    auto *haupt = new QVBoxLayout(this);

    // Printer
    auto *druckerZeile = new QHBoxLayout;
    // The label's text comes from zeigeZustand; as buddy, a shortcut key in that text moves focus
    // to the printer list.
    lbl_Printer_txt = benannt(new QLabel(this), "lbl_Printer_txt");
    cmb_Printer = benannt(new QComboBox(this), "cmb_Printer");
    cmb_Printer->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lbl_Printer_txt->setBuddy(cmb_Printer);
    druckerZeile->addWidget(lbl_Printer_txt);
    druckerZeile->addWidget(cmb_Printer, 1);
    haupt->addLayout(druckerZeile);

    // Margins, orientation, options
    auto *mitte = new QHBoxLayout;
    frm_Raender = benannt(new QGroupBox(ctx.Text(TextRaender), this), "frm_Raender");
    auto *raster = new QGridLayout(frm_Raender);
    // One margin row in grid row `zeile`: label, a right-aligned box of at most four characters
    // (so 0 to 9999 mm as typed), and the "mm" unit. Width is the advance of "0000" in the box's
    // font plus 16 px for frame and padding.
    auto rand = [&](int zeile, int text, const char *label, const char *box, QLabel *&l, QLineEdit *&e) {
        l = benannt(new QLabel(ctx.Text(text), frm_Raender), label);
        e = benannt(new QLineEdit(frm_Raender), box);
        e->setMaxLength(4);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
        l->setBuddy(e);
        raster->addWidget(l, zeile, 0);
        raster->addWidget(e, zeile, 1);
        raster->addWidget(new QLabel(QStringLiteral("mm"), frm_Raender), zeile, 2);
    };
    rand(0, TextOben, "lbl_top", "txb_top", lbl_top, txb_top);
    rand(1, TextUnten, "lbl_bottom", "txb_bottom", lbl_bottom, txb_bottom);
    rand(2, TextLinks, "lbl_left", "txb_left", lbl_left, txb_left);
    rand(3, TextRechts, "lbl_right", "txb_right", lbl_right, txb_right);
    btn_Standard = benannt(new QPushButton(ctx.Text(TextStandard), frm_Raender), "btn_Standard");
    // The default-margins button spans all three columns under the four margin rows.
    raster->addWidget(btn_Standard, 4, 0, 1, 3);
    mitte->addWidget(frm_Raender);

    auto *rechts = new QVBoxLayout;
    frm_Orientation = benannt(new QGroupBox(ctx.Text(TextAusrichtung), this), "frm_Orientation");
    auto *ausrichtung = new QVBoxLayout(frm_Orientation);
    // Index 0 stays null so the index equals the stored orientation value; both buttons share one
    // parent and so exclude each other automatically.
    opt_Orientation[1] = benannt(new QRadioButton(ctx.Text(TextHoch), frm_Orientation), "opt_Orientation_1");
    opt_Orientation[2] = benannt(new QRadioButton(ctx.Text(TextQuer), frm_Orientation), "opt_Orientation_2");
    ausrichtung->addWidget(opt_Orientation[1]);
    ausrichtung->addWidget(opt_Orientation[2]);
    rechts->addWidget(frm_Orientation);

    frm_Optionen = benannt(new QGroupBox(ctx.Text(TextOptionen), this), "frm_Optionen");
    auto *optionen = new QVBoxLayout(frm_Optionen);
    chk_Titel = benannt(new QCheckBox(ctx.Text(TextFenstertitel), frm_Optionen), "chk_Titel");
    chk_Titel->setToolTip(m_kern.titelTooltip);
    chk_Remark = benannt(new QCheckBox(ctx.Text(TextKommentar), frm_Optionen), "chk_Remark");
    chk_Einstellungen = benannt(new QCheckBox(ctx.Text(TextEinstellungen), frm_Optionen), "chk_Einstellungen");
    chk_Info = benannt(new QCheckBox(ctx.Text(TextInfo), frm_Optionen), "chk_Info");
    chk_Statistik = benannt(new QCheckBox(ctx.Text(TextStatistik), frm_Optionen), "chk_Statistik");
    chk_Printdate = benannt(new QCheckBox(ctx.Text(TextDruckdatum), frm_Optionen), "chk_Printdate");
    for (QCheckBox *c : {chk_Titel, chk_Remark, chk_Einstellungen, chk_Info, chk_Statistik, chk_Printdate})
        optionen->addWidget(c);
    mitte->addWidget(frm_Optionen);
    // Options sit between margins and the orientation column; the stretch added after it keeps the
    // orientation group at the top.
    mitte->addLayout(rechts);
    rechts->addStretch(1);
    haupt->addLayout(mitte);

    // Pictures
    frm_Bilder = benannt(new QGroupBox(ctx.Text(TextBilder), this), "frm_Bilder");
    auto *bilder = new QGridLayout(frm_Bilder);
    // One picture row: switch, path box at least 280 px wide, change button; column 1 stretches
    // below, so the path box takes any spare width.
    auto bild = [&](int zeile, int text, const char *chk, const char *txb, const char *btn, QCheckBox *&c,
                    QLineEdit *&e, QPushButton *&b) {
        c = benannt(new QCheckBox(ctx.Text(text), frm_Bilder), chk);
        e = benannt(new QLineEdit(frm_Bilder), txb);
        e->setMinimumWidth(280);
        b = benannt(new QPushButton(ctx.Text(TextAendern), frm_Bilder), btn);
        bilder->addWidget(c, zeile, 0);
        bilder->addWidget(e, zeile, 1);
        bilder->addWidget(b, zeile, 2);
    };
    bild(0, TextKopfbild, "chk_Kopfbild", "txb_Kopfbild", "btn_Kopfbild", chk_Kopfbild, txb_Kopfbild, btn_Kopfbild);
    bild(1, TextFussbild, "chk_Fussbild", "txb_Fussbild", "btn_Fussbild", chk_Fussbild, txb_Fussbild, btn_Fussbild);
    bilder->setColumnStretch(1, 1);
    haupt->addWidget(frm_Bilder);

    // Table range
    frm_TabellenBereich = benannt(new QGroupBox(ctx.Text(TextBereich), this), "frm_TabellenBereich");
    auto *bereich = new QGridLayout(frm_TabellenBereich);
    lbl_ReadStartTime_txt = benannt(new QLabel(ctx.Text(TextErster), frm_TabellenBereich), "lbl_ReadStartTime_txt");
    lbl_ReadStopTime_txt = benannt(new QLabel(ctx.Text(TextLetzter), frm_TabellenBereich), "lbl_ReadStopTime_txt");
    // Date and time boxes share one width: the advance of "00.00.00000" plus 20 px.
    auto box = [&](const char *name) {
        auto *e = benannt(new QLineEdit(frm_TabellenBereich), name);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 20);
        return e;
    };
    txb_ReadStartDate = box("txb_ReadStartDate");
    txb_ReadStartTime = box("txb_ReadStartTime");
    txb_ReadStopDate = box("txb_ReadStopDate");
    txb_ReadStopTime = box("txb_ReadStopTime");
    btn_All = benannt(new QPushButton(ctx.Text(TextAlleDaten), frm_TabellenBereich), "btn_All");
    bereich->addWidget(lbl_ReadStartTime_txt, 0, 0);
    bereich->addWidget(txb_ReadStartDate, 0, 1);
    bereich->addWidget(txb_ReadStartTime, 0, 2);
    bereich->addWidget(lbl_ReadStopTime_txt, 1, 0);
    bereich->addWidget(txb_ReadStopDate, 1, 1);
    bereich->addWidget(txb_ReadStopTime, 1, 2);
    // The all-data button spans both rows in column 4, vertically centred; the stretch in empty
    // column 3 pushes it to the right edge.
    bereich->addWidget(btn_All, 0, 4, 2, 1, Qt::AlignVCenter);
    bereich->setColumnStretch(3, 1);
    haupt->addWidget(frm_TabellenBereich);

    haupt->addStretch(1);
    const OkAbbrechen knoepfe = OkAbbrechenKnoepfe(ctx, this);
    btn_Ok = knoepfe.ok;
    btn_Cancel = knoepfe.abbrechen;
    haupt->addLayout(knoepfe.zeile);

    // Pattern of every action button: uebernehmen first, or zeigeZustand would overwrite what was
    // typed since the last copy with the core's older values.
    connect(btn_Standard, &QPushButton::clicked, this, [this] {
        uebernehmen();
        m_kern.Standard();
        zeigeZustand();
    });
    connect(btn_All, &QPushButton::clicked, this, [this] {
        uebernehmen();
        m_kern.AlleDaten();
        zeigeZustand();
    });
    connect(btn_Kopfbild, &QPushButton::clicked, this, [this] {
        uebernehmen();
        m_kern.BildWaehlen(true);
        zeigeZustand();
    });
    connect(btn_Fussbild, &QPushButton::clicked, this, [this] {
        uebernehmen();
        m_kern.BildWaehlen(false);
        zeigeZustand();
    });
    // Only Ok goes through the core's check; Cancel rejects at once and copies nothing back.
    connect(btn_Ok, &QPushButton::clicked, this, &frm_Print::btn_Ok_Click);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    zeigeZustand();
    txb_top->setFocus();
}

// The range loops in zeigeZustand and uebernehmen walk StartDatum to StoppZeit as consecutive
// numbers and use the result without a null check, so each value in that span must map to a box
// here.
QLineEdit *frm_Print::feld(DruckDialog::Feld f) const
{
    switch (f) {
    case DruckDialog::Oben: return txb_top;
    case DruckDialog::Unten: return txb_bottom;
    case DruckDialog::Links: return txb_left;
    case DruckDialog::Rechts: return txb_right;
    case DruckDialog::StartDatum: return txb_ReadStartDate;
    case DruckDialog::StartZeit: return txb_ReadStartTime;
    case DruckDialog::StoppDatum: return txb_ReadStopDate;
    case DruckDialog::StoppZeit: return txb_ReadStopTime;
    }
    return nullptr;
}

// The printer list is cleared and refilled on every call, then its selection is set from
// druckerIndex, so the list always matches the core's current list.
void frm_Print::zeigeZustand()
{
    const DruckDialog &k = m_kern;
    setWindowTitle(k.caption);
    lbl_Printer_txt->setText(k.druckerBeschriftung);
    cmb_Printer->clear();
    cmb_Printer->addItems(k.drucker);
    cmb_Printer->setCurrentIndex(k.druckerIndex);
    const DruckEinstellungen &e = k.e;
    txb_top->setText(e.txb_top);
    txb_bottom->setText(e.txb_bottom);
    txb_left->setText(e.txb_left);
    txb_right->setText(e.txb_right);
    chk_Titel->setChecked(e.chk_Titel);
    chk_Remark->setChecked(e.chk_Remark);
    chk_Einstellungen->setChecked(e.chk_Einstellungen);
    chk_Info->setChecked(e.chk_Info);
    chk_Statistik->setChecked(e.chk_Statistik);
    chk_Printdate->setChecked(e.chk_Printdate);
    chk_Einstellungen->setVisible(k.einstellungenSichtbar);
    chk_Info->setVisible(k.infoSichtbar);
    chk_Statistik->setVisible(k.statistikSichtbar);
    // Any stored value other than 2 shows portrait: 0 or 1 check opt_Orientation[1], only 2 checks
    // opt_Orientation[2].
    opt_Orientation[e.opt_Orientation == 2 ? 2 : 1]->setChecked(true);
    chk_Kopfbild->setChecked(e.chk_Kopfbild);
    txb_Kopfbild->setText(e.txb_Kopfbild);
    chk_Fussbild->setChecked(e.chk_Fussbild);
    txb_Fussbild->setText(e.txb_Fussbild);
    // bereich holds the four range texts in field order: StartDatum goes to bereich[0], StoppZeit
    // to bereich[3].
    for (int f = DruckDialog::StartDatum; f <= DruckDialog::StoppZeit; ++f)
        feld(DruckDialog::Feld(f))->setText(k.bereich[f - DruckDialog::StartDatum]);
    // Visibility and the Ok state come from the core on every refresh, so an action can hide the
    // range or block Ok.
    frm_TabellenBereich->setVisible(k.bereichSichtbar);
    btn_Ok->setEnabled(k.okAktiv);
}

// Reads every widget, hidden ones included, so a hidden option keeps the value last shown for it.
void frm_Print::uebernehmen()
{
    DruckDialog &k = m_kern;
    k.druckerIndex = cmb_Printer->currentIndex();
    DruckEinstellungen &e = k.e;
    e.txb_top = txb_top->text();
    e.txb_bottom = txb_bottom->text();
    e.txb_left = txb_left->text();
    e.txb_right = txb_right->text();
    e.chk_Titel = chk_Titel->isChecked();
    e.chk_Remark = chk_Remark->isChecked();
    e.chk_Einstellungen = chk_Einstellungen->isChecked();
    e.chk_Info = chk_Info->isChecked();
    e.chk_Statistik = chk_Statistik->isChecked();
    e.chk_Printdate = chk_Printdate->isChecked();
    // Landscape is 2 and everything else 1, matching the two values zeigeZustand understands.
    e.opt_Orientation = opt_Orientation[2]->isChecked() ? 2 : 1;
    e.chk_Kopfbild = chk_Kopfbild->isChecked();
    e.txb_Kopfbild = txb_Kopfbild->text();
    e.chk_Fussbild = chk_Fussbild->isChecked();
    e.txb_Fussbild = txb_Fussbild->text();
    for (int f = DruckDialog::StartDatum; f <= DruckDialog::StoppZeit; ++f)
        k.bereich[f - DruckDialog::StartDatum] = feld(DruckDialog::Feld(f))->text();
}

// When Ok fails, the form stays open; if the core hid it during Ok through verbergen, it is shown
// again so the user can correct the input.
void frm_Print::btn_Ok_Click()
{
    uebernehmen();
    if (m_kern.Ok())
        accept();
    else if (isHidden())
        show();
}
