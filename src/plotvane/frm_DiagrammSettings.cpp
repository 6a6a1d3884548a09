/*
 * A three-tab dialog for manual zoom, grid and curve styles. The constructor builds the widgets in
 * baue and then fills them in lade, from the exchange record m_a and the shared PlotvaneGemeinsam
 * instance. m_laden is set while code fills the fields, so speichereKurve ignores the change
 * signals this causes. Curve styles go into the shared style table as soon as a field on the third
 * tab changes. Everything else is checked and written only in btn_Ok_Click, which stops at the
 * first bad field before writing anything.
 */
#include "plotvane/frm_DiagrammSettings.h"

#include "plotvane/Achsenbeschriftung.h"
#include "plotvane/PlotvaneGemeinsam.h"
#include "plotvane/PlotvaneTexte.h"
#include "plotvane/Rueckfragen.h"
#include "plotvane/Zeichenstile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace plotvane {

namespace {
// A number as a user types it: in the locale's form or with a point.
bool zahl(const QString &text, double &wert)
{
    // Blank text fails. The locale's form is tried first and then the C locale, so a point is
    // accepted when the locale rejects the text; infinite or NaN results count as failures.
    const QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    bool ok = false;
    wert = PlotvaneGemeinsam::instanz().formate.locale().toDouble(s, &ok);
    if (!ok)
        wert = QLocale::c().toDouble(s, &ok);
    return ok && std::isfinite(wert);
}

double gerundet(double v, int n)
{
    // Rounds to n decimals: gerundet(2.346, 2) gives 2.35. If scaling by 10^n overflows, the
    // result is not finite and v comes back unrounded.
    const double f = std::pow(10.0, n);
    const double r = std::round(v * f) / f;
    return std::isfinite(r) ? r : v;
}

QString zahlText(double v, int dezimalen)
{
    // Rounding before the 15-digit 'g' form hides binary tails: 0.1 + 0.2 with 6 decimals shows as
    // 0.3, and trailing zeros are dropped.
    return PlotvaneGemeinsam::instanz().formate.locale().toString(gerundet(v, dezimalen), 'g', 15);
}

// An axis limit with its series' decimals, trailing zeros kept ("14.0").
QString grenzText(double v, int dezimalen)
{
    // With no known decimals (a negative count), the value is shown like other numbers, with 6
    // decimals and no trailing zeros.
    if (dezimalen < 0)
        return zahlText(v, 6);
    // The fixed form keeps exactly dezimalen digits: 14 with 1 gives 14.0, using the locale's
    // separator.
    return PlotvaneGemeinsam::instanz().formate.locale().toString(gerundet(v, dezimalen), 'f', dezimalen);
}

void fuelleMuster(QComboBox *c)
{
    // Row m - 1 holds pattern m; lade, zeigeKurve and the OK handler convert with this offset.
    for (int m = 1; m <= zeichenstil::LinienMuster; ++m)
        c->addItem(zeichenstil::musterBild(m), pvtext::text(420 + m));
}

void fuelleEinheiten(QComboBox *c)
{
    // Four unit rows, index 0..3, matching the clamps in lade and the index passed to
    // achsen::einheitInTagen.
    for (int t = 410; t <= 413; ++t)
        c->addItem(pvtext::text(t));
}
} // namespace

QColor frm_DiagrammSettings::farbeVon(const QToolButton *feld)
{
    // The colour lives in the button's dynamic property "farbe", which setzeFarbe sets.
    return feld->property("farbe").value<QColor>();
}

void frm_DiagrammSettings::setzeFarbe(QToolButton *feld, const QColor &farbe)
{
    feld->setProperty("farbe", farbe);
    // The 36 by 14 swatch gets a one-pixel black border on its edge pixels (0..35, 0..13).
    QPixmap bild(36, 14);
    bild.fill(farbe);
    QPainter p(&bild);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 35, 13);
    p.end();
    feld->setIcon(QIcon(bild));
    feld->setIconSize(bild.size());
}

frm_DiagrammSettings::frm_DiagrammSettings(EinstellungsAustausch &austausch, Rueckfragen &rueck, QWidget *parent)
    : QDialog(parent), m_a(austausch), m_rueck(rueck)
{
    // lade writes into the widgets, so baue must run first.
    baue();
    lade();
}

void frm_DiagrammSettings::baue()
{
    setWindowTitle(pvtext::text(202));
    auto *haupt = new QVBoxLayout(this);
    Register = new QTabWidget(this);
    haupt->addWidget(Register);

    // --- manual zoom
    auto *seite0 = new QWidget;
    auto *s0 = new QGridLayout(seite0);
    for (int a = 0; a < 2; ++a) {
        QGroupBox *box = new QGroupBox(pvtext::text(a == 0 ? 403 : 404), seite0);
        auto *f = new QGridLayout(box);
        txb_Ymin[a] = new QLineEdit(box);
        txb_Ymax[a] = new QLineEdit(box);
        QLabel *einheit = new QLabel(box);
        f->addWidget(new QLabel(QStringLiteral("max"), box), 0, 0);
        f->addWidget(txb_Ymax[a], 0, 1);
        f->addWidget(new QLabel(QStringLiteral("min"), box), 1, 0);
        f->addWidget(txb_Ymin[a], 1, 1);
        f->addWidget(einheit, 0, 2, 2, 1);
        s0->addWidget(box, 0, a);
        (a == 0 ? pan_Y1zoom : pan_Y2zoom) = box;
        (a == 0 ? lbl_UnitY1 : lbl_UnitY2) = einheit;
    }
    pan_TimeAxiszoom = new QGroupBox(pvtext::text(400), seite0);
    auto *t = new QGridLayout(pan_TimeAxiszoom);
    // Index 0 means the full range, 1 a from-to range taken from the date and time fields, and 2 a
    // fixed period ending at the end field; lade and btn_Ok_Click rely on this order.
    opt_Range[0] = new QRadioButton(pvtext::text(446), pan_TimeAxiszoom);
    opt_Range[1] = new QRadioButton(pvtext::text(409), pan_TimeAxiszoom);
    opt_Range[2] = new QRadioButton(pvtext::text(408), pan_TimeAxiszoom);
    auto *optionen = new QHBoxLayout;
    for (QRadioButton *o : opt_Range) {
        optionen->addWidget(o);
        connect(o, &QRadioButton::toggled, this, &frm_DiagrammSettings::sichtbarkeit);
    }
    optionen->addStretch();
    t->addLayout(optionen, 0, 0, 1, 4);
    lbl_Xmin = new QLabel(pvtext::text(401), pan_TimeAxiszoom);
    lbl_Xmax = new QLabel(pvtext::text(402), pan_TimeAxiszoom);
    txb_XminDate = new QLineEdit(pan_TimeAxiszoom);
    txb_XminTime = new QLineEdit(pan_TimeAxiszoom);
    txb_XmaxDate = new QLineEdit(pan_TimeAxiszoom);
    txb_XmaxTime = new QLineEdit(pan_TimeAxiszoom);
    t->addWidget(lbl_Xmin, 1, 0);
    t->addWidget(txb_XminDate, 1, 1);
    t->addWidget(txb_XminTime, 1, 2);
    t->addWidget(lbl_Xmax, 2, 0);
    t->addWidget(txb_XmaxDate, 2, 1);
    t->addWidget(txb_XmaxTime, 2, 2);
    txb_T_Range = new QLineEdit(pan_TimeAxiszoom);
    cmb_T_Range = new QComboBox(pan_TimeAxiszoom);
    fuelleEinheiten(cmb_T_Range);
    t->addWidget(txb_T_Range, 3, 1);
    t->addWidget(cmb_T_Range, 3, 2);
    s0->addWidget(pan_TimeAxiszoom, 1, 0, 1, 2);
    s0->setRowStretch(2, 1);
    Register->addTab(seite0, pvtext::text(429));

    // --- grid
    auto *seite1 = new QWidget;
    auto *s1 = new QGridLayout(seite1);
    // A colour swatch plus a button. With verbinden false the caller connects the clicks itself,
    // as the curve rows do, so that a pick also stores the curve style.
    const auto farbZeile = [&](QWidget *eltern, QToolButton *&feld, QPushButton *&knopf, bool verbinden = true) {
        auto *z = new QHBoxLayout;
        feld = new QToolButton(eltern);
        feld->setAutoRaise(true);
        knopf = new QPushButton(pvtext::text(417), eltern);
        z->addWidget(feld);
        z->addWidget(knopf);
        z->addStretch();
        if (verbinden) {
            QToolButton *f = feld;
            // Grid colours (axis -1) stay only in the swatch until OK writes them.
            connect(feld, &QToolButton::clicked, this, [this, f] { waehleFarbe(f, -1); });
            connect(knopf, &QPushButton::clicked, this, [this, f] { waehleFarbe(f, -1); });
        }
        return z;
    };
    pan_TimeAxisgrid = new QGroupBox(pvtext::text(400), seite1);
    {
        auto *f = new QFormLayout(pan_TimeAxisgrid);
        chk_Grid_Auto_T = new QCheckBox(pvtext::text(405), pan_TimeAxisgrid);
        f->addRow(chk_Grid_Auto_T);
        auto *z = new QHBoxLayout;
        txb_Grid_Interval_T = new QLineEdit(pan_TimeAxisgrid);
        cmb_Grid_Interval_T = new QComboBox(pan_TimeAxisgrid);
        fuelleEinheiten(cmb_Grid_Interval_T);
        z->addWidget(txb_Grid_Interval_T);
        z->addWidget(cmb_Grid_Interval_T);
        f->addRow(pvtext::text(416), z);
        cmb_Grid_Pattern_T = new QComboBox(pan_TimeAxisgrid);
        fuelleMuster(cmb_Grid_Pattern_T);
        f->addRow(pvtext::text(415), cmb_Grid_Pattern_T);
        txb_Grid_Width_T = new QLineEdit(pan_TimeAxisgrid);
        f->addRow(pvtext::text(418), txb_Grid_Width_T);
        f->addRow(pvtext::text(417), farbZeile(pan_TimeAxisgrid, frm_Grid_Color_T, btn_Grid_Color_T));
    }
    pan_Y1grid = new QGroupBox(pvtext::text(403), seite1);
    {
        auto *f = new QFormLayout(pan_Y1grid);
        chk_Grid_Auto_Y1 = new QCheckBox(pvtext::text(405), pan_Y1grid);
        f->addRow(chk_Grid_Auto_Y1);
        txb_Grid_Interval_Y1 = new QLineEdit(pan_Y1grid);
        f->addRow(pvtext::text(416), txb_Grid_Interval_Y1);
        cmb_Grid_Pattern_Y1 = new QComboBox(pan_Y1grid);
        fuelleMuster(cmb_Grid_Pattern_Y1);
        f->addRow(pvtext::text(415), cmb_Grid_Pattern_Y1);
        txb_Grid_Width_Y1 = new QLineEdit(pan_Y1grid);
        f->addRow(pvtext::text(418), txb_Grid_Width_Y1);
        f->addRow(pvtext::text(417), farbZeile(pan_Y1grid, frm_Grid_Color_Y1, btn_Grid_Color_Y1));
    }
    // The right-axis frame offers only the automatic switch and an interval.
    pan_Y2grid = new QGroupBox(pvtext::text(404), seite1);
    {
        auto *f = new QFormLayout(pan_Y2grid);
        chk_Grid_Auto_Y2 = new QCheckBox(pvtext::text(405), pan_Y2grid);
        f->addRow(chk_Grid_Auto_Y2);
        txb_Grid_Interval_Y2 = new QLineEdit(pan_Y2grid);
        f->addRow(pvtext::text(416), txb_Grid_Interval_Y2);
    }
    s1->addWidget(pan_TimeAxisgrid, 0, 0, 2, 1);
    s1->addWidget(pan_Y1grid, 0, 1);
    s1->addWidget(pan_Y2grid, 1, 1);
    s1->setRowStretch(2, 1);
    Register->addTab(seite1, pvtext::text(406));
    connect(chk_Grid_Auto_T, &QCheckBox::toggled, this, &frm_DiagrammSettings::sichtbarkeit);
    connect(chk_Grid_Auto_Y1, &QCheckBox::toggled, this, &frm_DiagrammSettings::sichtbarkeit);
    connect(chk_Grid_Auto_Y2, &QCheckBox::toggled, this, &frm_DiagrammSettings::sichtbarkeit);

    // --- line styles
    auto *seite2 = new QWidget;
    auto *s2 = new QHBoxLayout(seite2);
    for (int a = 0; a < 2; ++a) {
        pan_Yline[a] = new QGroupBox(pvtext::text(a == 0 ? 403 : 404), seite2);
        auto *f = new QFormLayout(pan_Yline[a]);
        cmb_Line[a] = new QComboBox(pan_Yline[a]);
        // Entries 1..15 select curve index 0..14 of this axis's style table.
        for (int k = 1; k <= 15; ++k)
            cmb_Line[a]->addItem(QString::number(k));
        f->addRow(pvtext::text(428), cmb_Line[a]);
        cmb_Line_Pattern[a] = new QComboBox(pan_Yline[a]);
        fuelleMuster(cmb_Line_Pattern[a]);
        f->addRow(pvtext::text(415), cmb_Line_Pattern[a]);
        txb_Line_Width[a] = new QLineEdit(pan_Yline[a]);
        f->addRow(pvtext::text(418), txb_Line_Width[a]);
        f->addRow(pvtext::text(417), farbZeile(pan_Yline[a], frm_Line_Color[a], btn_Line_Color[a], false));
        cmb_Symbol_Pattern[a] = new QComboBox(pan_Yline[a]);
        // The list starts at shape 2, so row = shape - 2; shape 1 (none) is not offered.
        for (int s = 2; s <= zeichenstil::SymbolFormen; ++s)
            cmb_Symbol_Pattern[a]->addItem(zeichenstil::symbolBild(s), pvtext::text(429 + s));
        f->addRow(pvtext::text(420), cmb_Symbol_Pattern[a]);
        txb_Symbol_Width[a] = new QLineEdit(pan_Yline[a]);
        f->addRow(pvtext::text(419), txb_Symbol_Width[a]);
        f->addRow(pvtext::text(417), farbZeile(pan_Yline[a], frm_Symbol_Color[a], btn_Symbol_Color[a], false));
        s2->addWidget(pan_Yline[a]);
        // the colour rows of this frame store the curve's style
        connect(frm_Line_Color[a], &QToolButton::clicked, this, [this, a] { waehleFarbe(frm_Line_Color[a], a); });
        connect(btn_Line_Color[a], &QPushButton::clicked, this, [this, a] { waehleFarbe(frm_Line_Color[a], a); });
        connect(frm_Symbol_Color[a], &QToolButton::clicked, this, [this, a] { waehleFarbe(frm_Symbol_Color[a], a); });
        connect(btn_Symbol_Color[a], &QPushButton::clicked, this, [this, a] { waehleFarbe(frm_Symbol_Color[a], a); });
        // Choosing another curve only shows its stored style; it does not store the previous
        // curve's fields.
        connect(cmb_Line[a], &QComboBox::currentIndexChanged, this, [this, a] { zeigeKurve(a); });
        connect(cmb_Line_Pattern[a], &QComboBox::currentIndexChanged, this, [this, a] { speichereKurve(a); });
        connect(cmb_Symbol_Pattern[a], &QComboBox::currentIndexChanged, this, [this, a] { speichereKurve(a); });
        // Widths are stored when editing ends, not on each keystroke.
        connect(txb_Line_Width[a], &QLineEdit::editingFinished, this, [this, a] { speichereKurve(a); });
        connect(txb_Symbol_Width[a], &QLineEdit::editingFinished, this, [this, a] { speichereKurve(a); });
    }
    Register->addTab(seite2, pvtext::text(414));

    btn_Ok = new QPushButton(pvtext::text(300), this);
    btn_Cancel = new QPushButton(pvtext::text(301), this);
    btn_Ok->setDefault(true);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Ok);
    knoepfe->addWidget(btn_Cancel);
    haupt->addLayout(knoepfe);
    connect(btn_Ok, &QPushButton::clicked, this, &frm_DiagrammSettings::btn_Ok_Click);
    connect(btn_Cancel, &QPushButton::clicked, this, [this] {
        DialogOk = false;
        reject();
    });
}

void frm_DiagrammSettings::lade()
{
    // Set while filling, so the widgets' change signals do not store half-loaded curve styles.
    m_laden = true;
    const PlotvaneGemeinsam &gem = PlotvaneGemeinsam::instanz();
    lbl_UnitY1->setText(m_a.titel[0]);
    lbl_UnitY2->setText(m_a.titel[1]);
    chk_Grid_Auto_T->setChecked(gem.gridTauto);
    chk_Grid_Auto_Y1->setChecked(gem.gridY1auto);
    chk_Grid_Auto_Y2->setChecked(gem.gridY2auto);
    txb_Grid_Interval_T->setText(zahlText(gem.tGridCount, 6));
    cmb_Grid_Interval_T->setCurrentIndex(std::clamp(gem.tGridUnit, 0, 3));
    txb_Grid_Interval_Y1->setText(zahlText(gem.y1GridCount, 8));
    txb_Grid_Interval_Y2->setText(zahlText(gem.y2GridCount, 8));
    setzeFarbe(frm_Grid_Color_T, gem.gitterX.farbe);
    setzeFarbe(frm_Grid_Color_Y1, gem.gitterY.farbe);
    // Patterns outside 1..7 are clamped before the row offset: 0 shows row 0 and 9 shows row 6.
    cmb_Grid_Pattern_T->setCurrentIndex(std::clamp(gem.gitterX.muster, 1, 7) - 1);
    cmb_Grid_Pattern_Y1->setCurrentIndex(std::clamp(gem.gitterY.muster, 1, 7) - 1);
    txb_Grid_Width_T->setText(QString::number(gem.gitterX.breite));
    txb_Grid_Width_Y1->setText(QString::number(gem.gitterY.breite));

    // The range counts as full only when both ends equal the full data range exactly; otherwise
    // the fixed-period flag picks option 2 over option 1.
    const bool voll = m_a.tMin == m_a.tVollMin && m_a.tMax == m_a.tVollMax;
    opt_Range[voll ? 0 : (m_a.fixedPeriod ? 2 : 1)]->setChecked(true);
    cmb_T_Range->setCurrentIndex(std::clamp(m_a.tRangeUnit, 0, 3));
    txb_T_Range->setText(zahlText(m_a.tRangeCount, 6));
    // zeigeKurve guards itself by saving and restoring m_laden.
    m_laden = false;
    for (int a = 0; a < 2; ++a) {
        // Each axis opens on its first curve.
        cmb_Line[a]->setCurrentIndex(0);
        zeigeKurve(a);
    }
    m_laden = true;
    DialogOk = false;
    txb_Ymin[0]->setText(grenzText(m_a.yMin[0], m_a.dezimalen[0]));
    txb_Ymax[0]->setText(grenzText(m_a.yMax[0], m_a.dezimalen[0]));
    // The right-axis fields are filled and its frames shown only when that axis has series.
    const bool rechts = m_a.anzahl[1] > 0;
    pan_Y2zoom->setVisible(rechts);
    pan_Y2grid->setVisible(rechts);
    if (rechts) {
        txb_Ymin[1]->setText(grenzText(m_a.yMin[1], m_a.dezimalen[1]));
        txb_Ymax[1]->setText(grenzText(m_a.yMax[1], m_a.dezimalen[1]));
    }
    // The limits are shown in local time through gem.ortszeit; btn_Ok_Click converts the parsed
    // values back with gem.normalzeit.
    const double von = gem.ortszeit(m_a.tMin), bis = gem.ortszeit(m_a.tMax);
    txb_XminDate->setText(gem.formate.kurzesDatum(von));
    txb_XminTime->setText(gem.formate.langeZeit(von));
    txb_XmaxDate->setText(gem.formate.kurzesDatum(bis));
    txb_XmaxTime->setText(gem.formate.langeZeit(bis));
    m_laden = false;
    // Run once more because setChecked emits no toggled signal when the state does not change, for
    // example an automatic box that stays unchecked.
    sichtbarkeit();
}

void frm_DiagrammSettings::sichtbarkeit()
{
    // The range fields appear only in fixed-period mode and the date and time fields only in
    // from-to mode; each interval field is disabled while its automatic box is checked.
    const bool fest = opt_Range[2]->isChecked(), vonBis = opt_Range[1]->isChecked();
    txb_T_Range->setVisible(fest);
    cmb_T_Range->setVisible(fest);
    for (QWidget *w : std::initializer_list<QWidget *>{txb_XminDate, txb_XminTime, txb_XmaxDate, txb_XmaxTime,
                                                       lbl_Xmin, lbl_Xmax})
        w->setVisible(vonBis);
    txb_Grid_Interval_T->setEnabled(!chk_Grid_Auto_T->isChecked());
    cmb_Grid_Interval_T->setEnabled(!chk_Grid_Auto_T->isChecked());
    txb_Grid_Interval_Y1->setEnabled(!chk_Grid_Auto_Y1->isChecked());
    txb_Grid_Interval_Y2->setEnabled(!chk_Grid_Auto_Y2->isChecked());
}

void frm_DiagrammSettings::zeigeKurve(int a)
{
    // Combo index 0..14 is the curve; no selection (-1) is clamped to curve 0.
    const int k = std::clamp(cmb_Line[a]->currentIndex(), 0, 14);
    const PlotvaneGemeinsam::Stil &s = PlotvaneGemeinsam::instanz().stile[a][k];
    // Without this guard, setting the pattern would fire speichereKurve and store the previous
    // curve's width and colours into the newly chosen curve; restoring the old value keeps the
    // caller's loading state.
    const bool vorher = m_laden;
    m_laden = true;
    cmb_Line_Pattern[a]->setCurrentIndex(std::clamp(s.linienMuster, 1, 7) - 1);
    setzeFarbe(frm_Line_Color[a], s.linienFarbe);
    txb_Line_Width[a]->setText(QString::number(s.linienBreite));
    cmb_Symbol_Pattern[a]->setCurrentIndex(std::clamp(s.symbolMuster, 2, 16) - 2);
    setzeFarbe(frm_Symbol_Color[a], s.symbolFarbe);
    txb_Symbol_Width[a]->setText(QString::number(s.symbolGroesse));
    m_laden = vorher;
}

bool frm_DiagrammSettings::fehler(int tab, QWidget *feld, int text)
{
    // A negative tab leaves the current page. The return is always false, so callers can write
    // return fehler(...).
    if (tab >= 0)
        Register->setCurrentIndex(tab);
    if (feld)
        feld->setFocus();
    m_rueck.meldung(this, pvtext::text(text), pvmb::Exclamation, windowTitle());
    return false;
}

bool frm_DiagrammSettings::speichereKurve(int a)
{
    // Ignored while fields are being filled, and reported as success.
    if (m_laden)
        return true;
    double breite = 0, groesse = 0;
    // The fields are checked in turn; the first bad one gets the focus and the message, and
    // nothing is stored.
    if (cmb_Line_Pattern[a]->currentIndex() < 0)
        return fehler(-1, cmb_Line_Pattern[a], 505);
    if (cmb_Symbol_Pattern[a]->currentIndex() < 0)
        return fehler(-1, cmb_Symbol_Pattern[a], 505);
    if (!zahl(txb_Line_Width[a]->text(), breite))
        return fehler(-1, txb_Line_Width[a], 505);
    if (!zahl(txb_Symbol_Width[a]->text(), groesse))
        return fehler(-1, txb_Symbol_Width[a], 505);
    const int k = std::clamp(cmb_Line[a]->currentIndex(), 0, 14);
    PlotvaneGemeinsam::Stil &s = PlotvaneGemeinsam::instanz().stile[a][k];
    s.linienMuster = cmb_Line_Pattern[a]->currentIndex() + 1;
    // Rounded and clamped: a line width of 2.6 becomes 3 (range 0..20), and a symbol size of 55
    // becomes 40 (range 1..40).
    s.linienBreite = std::clamp(static_cast<int>(std::lround(breite)), 0, 20);
    s.linienFarbe = farbeVon(frm_Line_Color[a]);
    // Adds the row offset 2 back to get the shape number.
    s.symbolMuster = cmb_Symbol_Pattern[a]->currentIndex() + 2;
    s.symbolGroesse = std::clamp(static_cast<int>(std::lround(groesse)), 1, 40);
    s.symbolFarbe = farbeVon(frm_Symbol_Color[a]);
    return true;
}

void frm_DiagrammSettings::waehleFarbe(QToolButton *feld, int achse)
{
    const QColor c = m_rueck.farbe(this, farbeVon(feld));
    // An invalid colour means the choice was cancelled, and the swatch stays as it was.
    if (!c.isValid())
        return;
    setzeFarbe(feld, c);
    // Only curve swatches (axis 0 or 1) store at once; grid colours wait for OK.
    if (achse >= 0)
        speichereKurve(achse);
}

void frm_DiagrammSettings::btn_Ok_Click()
{
    PlotvaneGemeinsam &gem = PlotvaneGemeinsam::instanz();
    const bool rechts = m_a.anzahl[1] > 0;
    // Holds the left axis's min and max, then the right axis's min and max.
    double y[4] = {0, 0, 0, 0};
    if (!zahl(txb_Ymin[0]->text(), y[0]))
        return void(fehler(0, txb_Ymin[0], 505));
    if (!zahl(txb_Ymax[0]->text(), y[1]))
        return void(fehler(0, txb_Ymax[0], 505));
    // The right axis is read only when it has series.
    if (rechts && !zahl(txb_Ymin[1]->text(), y[2]))
        return void(fehler(0, txb_Ymin[1], 505));
    if (rechts && !zahl(txb_Ymax[1]->text(), y[3]))
        return void(fehler(0, txb_Ymax[1], 505));
    double zeitVon = 0, zeitBis = 0, datumVon = 0, datumBis = 0;
    // A time of day is a fraction of a day, so values above 1 are rejected.
    if (!gem.formate.leseZeit(txb_XminTime->text(), zeitVon) || zeitVon > 1)
        return void(fehler(0, txb_XminTime, 507));
    if (!gem.formate.leseZeit(txb_XmaxTime->text(), zeitBis) || zeitBis > 1)
        return void(fehler(0, txb_XmaxTime, 507));
    // Dates below 32874 are rejected. The date and time fields are checked in every range mode,
    // not only when they are shown.
    if (!gem.formate.leseDatum(txb_XminDate->text(), datumVon) || datumVon < 32874)
        return void(fehler(0, txb_XminDate, 506));
    if (!gem.formate.leseDatum(txb_XmaxDate->text(), datumBis) || datumBis < 32874)
        return void(fehler(0, txb_XmaxDate, 506));
    double bereich = 0;
    // Written as !(x > 0) and !(x < 10000), so the count must lie strictly between 0 and 10000.
    if (!zahl(txb_T_Range->text(), bereich) || !(bereich > 0) || !(bereich < 10000) || cmb_T_Range->currentIndex() < 0)
        return void(fehler(0, txb_T_Range, 505));
    double gitterT = 0, breiteT = 0, breiteY1 = 0;
    if (!zahl(txb_Grid_Interval_T->text(), gitterT) || !(gitterT > 0) || !(gitterT < 10000))
        return void(fehler(1, txb_Grid_Interval_T, 505));
    if (cmb_Grid_Interval_T->currentIndex() < 0)
        return void(fehler(1, cmb_Grid_Interval_T, 505));
    if (cmb_Grid_Pattern_T->currentIndex() < 0)
        return void(fehler(1, cmb_Grid_Pattern_T, 505));
    if (!zahl(txb_Grid_Width_T->text(), breiteT))
        return void(fehler(1, txb_Grid_Width_T, 505));
    if (cmb_Grid_Pattern_Y1->currentIndex() < 0)
        return void(fehler(1, cmb_Grid_Pattern_Y1, 505));
    if (!zahl(txb_Grid_Width_Y1->text(), breiteY1))
        return void(fehler(1, txb_Grid_Width_Y1, 505));
    double gitterY1 = 0, gitterY2 = 0;
    // The Y1 interval must always parse, but it must be positive only when the automatic grid is
    // off.
    if (!zahl(txb_Grid_Interval_Y1->text(), gitterY1) || (!chk_Grid_Auto_Y1->isChecked() && !(gitterY1 > 0)))
        return void(fehler(1, txb_Grid_Interval_Y1, 505));
    // isVisibleTo reflects the setVisible from lade even before the dialog is shown.
    const bool y2Sichtbar = pan_Y2grid->isVisibleTo(this);
    if (!zahl(txb_Grid_Interval_Y2->text(), gitterY2) ||
        (!chk_Grid_Auto_Y2->isChecked() && y2Sichtbar && !(gitterY2 > 0)))
        return void(fehler(1, txb_Grid_Interval_Y2, 505));
    // speichereKurve below ignores its result, so the curve fields are checked here first.
    for (int a = 0; a < 2; ++a) {
        double w = 0;
        if (!zahl(txb_Line_Width[a]->text(), w))
            return void(fehler(2, txb_Line_Width[a], 505));
        if (cmb_Line_Pattern[a]->currentIndex() < 0)
            return void(fehler(2, cmb_Line_Pattern[a], 505));
        if (!zahl(txb_Symbol_Width[a]->text(), w))
            return void(fehler(2, txb_Symbol_Width[a], 505));
        if (cmb_Symbol_Pattern[a]->currentIndex() < 0)
            return void(fehler(2, cmb_Symbol_Pattern[a], 505));
    }

    // grid and curve styles
    gem.gitterX = {farbeVon(frm_Grid_Color_T), cmb_Grid_Pattern_T->currentIndex() + 1,
                   static_cast<int>(std::lround(std::clamp(breiteT, 0.0, 10.0)))};
    // Grid widths are clamped to 0..10 and rounded, so 3.6 gives 4.
    gem.gitterY = {farbeVon(frm_Grid_Color_Y1), cmb_Grid_Pattern_Y1->currentIndex() + 1,
                   static_cast<int>(std::lround(std::clamp(breiteY1, 0.0, 10.0)))};
    // Stores the two displayed curves again from their checked fields.
    speichereKurve(0);
    speichereKurve(1);
    gem.gridTauto = chk_Grid_Auto_T->isChecked();
    gem.tGridUnit = cmb_Grid_Interval_T->currentIndex();
    // Only whole counts are kept: 2.7 becomes 2.
    gem.tGridCount = std::floor(gitterT);
    gem.gridY1auto = chk_Grid_Auto_Y1->isChecked();
    gem.y1GridCount = gitterY1;
    gem.gridY2auto = chk_Grid_Auto_Y2->isChecked();
    gem.y2GridCount = gitterY2;
    // Called after every grid field is set.
    gem.begrenzen();

    // value ranges, the smaller as minimum
    for (int a = 0; a < 2; ++a) {
        // The right axis keeps its range when it has no series.
        if (a == 1 && !rechts)
            continue;
        // Limits are rounded to 8 decimals and swapped when entered reversed: min 10 and max 5
        // give 5..10.
        const double lo = gerundet(y[2 * a], 8), hi = gerundet(y[2 * a + 1], 8);
        m_a.yMin[a] = std::min(lo, hi);
        m_a.yMax[a] = std::max(lo, hi);
    }

    // time range
    double start = datumVon + zeitVon, ende = datumBis + zeitBis;
    // Reversed ends (date plus time of day) are swapped.
    if (start > ende)
        std::swap(start, ende);
    m_a.fixedPeriod = opt_Range[2]->isChecked();
    m_a.tRangeUnit = cmb_T_Range->currentIndex();
    m_a.tRangeCount = bereich;
    // For a fixed period the start is recomputed from the end; for example, a count of 3 in a unit
    // worth one day puts it 3 days before the end.
    if (m_a.fixedPeriod)
        start = ende - bereich * achsen::einheitInTagen(m_a.tRangeUnit);
    // The full range ignores the typed fields; the other modes convert from local to standard
    // time.
    if (opt_Range[0]->isChecked()) {
        m_a.tMin = m_a.tVollMin;
        m_a.tMax = m_a.tVollMax;
    } else {
        m_a.tMin = gem.normalzeit(start);
        m_a.tMax = gem.normalzeit(ende);
    }
    // DialogOk is set only after all values are written.
    DialogOk = true;
    accept();
}

} // namespace plotvane
