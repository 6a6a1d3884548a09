/*
 * A dialog that mirrors the ConfigQVard core: every user action calls a core method and then
 * zeigeZustand copies all of the core's captions, lists, list positions and range texts back into
 * the widgets. While zeigeZustand fills the widgets, m_zeigt is set, and every handler returns at
 * once, so filling never feeds back into the core. The constructor calls the core's Oeffnen before
 * the first display; the OK button calls the core's Ok and then accepts, and neither Escape nor
 * the window's close request ends the dialog.
 */
#include "logger/ui/frm_ConfigQVard.h"

#include "base/Kontext.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

// The context is not used; the window flags give a title bar without a close button and a fixed
// size.
frm_ConfigQVard::frm_ConfigQVard(Kontext &, ConfigQVard &kern, QWidget *eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_kern(kern)
{
    setObjectName(QStringLiteral("frm_ConfigQVard"));
    setModal(true);
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto liste = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setEditable(false);
        // Each list is as wide as its longest entry; zeigeZustand then widens the kind and unit
        // lists to the same width.
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        return c;
    };
    lbl_Dezimalpunkt = label("lbl_Dezimalpunkt");
    cmb_Dezimalpunkt = liste("cmb_Dezimalpunkt");
    lbl_AnzeigeVon[0] = label("lbl_AnzeigeVon_0");
    lbl_AnzeigeVon[1] = label("lbl_AnzeigeVon_1");
    lbl_AnzeigeBis[0] = label("lbl_AnzeigeBis_0");
    lbl_AnzeigeBis[1] = label("lbl_AnzeigeBis_1");
    lbl_Messart = label("lbl_Messart");
    lbl_Einheit = label("lbl_Einheit");
    cmb_Messart = liste("cmb_Messart");
    cmb_Einheit = liste("cmb_Einheit");
    txb_AnzeigeVon = new QLineEdit(this);
    txb_AnzeigeVon->setObjectName(QStringLiteral("txb_AnzeigeVon"));
    txb_AnzeigeBis = new QLineEdit(this);
    txb_AnzeigeBis->setObjectName(QStringLiteral("txb_AnzeigeBis"));
    for (QLineEdit *e : {txb_AnzeigeVon, txb_AnzeigeBis})
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-00000.000")) + 20);
    btn_Ok = new QPushButton(this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    // With OK neither default nor auto-default, Enter in a range box only finishes the entry and
    // does not press OK.
    btn_Ok->setDefault(false);
    btn_Ok->setAutoDefault(false);
    btn_Ok->setMinimumWidth(96);

    auto *raster = new QGridLayout;
    raster->setHorizontalSpacing(10);
    raster->setVerticalSpacing(8);
    raster->addWidget(lbl_Dezimalpunkt, 0, 0);
    raster->addWidget(cmb_Dezimalpunkt, 0, 1, Qt::AlignLeft);
    raster->addWidget(lbl_AnzeigeVon[0], 1, 0);
    raster->addWidget(txb_AnzeigeVon, 1, 1, Qt::AlignLeft);
    raster->addWidget(lbl_AnzeigeVon[1], 1, 2);
    raster->addWidget(lbl_AnzeigeBis[0], 2, 0);
    raster->addWidget(txb_AnzeigeBis, 2, 1, Qt::AlignLeft);
    raster->addWidget(lbl_AnzeigeBis[1], 2, 2);
    raster->addWidget(lbl_Messart, 3, 0);
    raster->addWidget(cmb_Messart, 3, 1, 1, 2, Qt::AlignLeft);
    raster->addWidget(lbl_Einheit, 4, 0);
    raster->addWidget(cmb_Einheit, 4, 1, 1, 2, Qt::AlignLeft);
    raster->setColumnStretch(2, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(btn_Ok);
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(14, 14, 14, 8);
    spalte->setSpacing(14);
    spalte->addLayout(raster);
    spalte->addLayout(knoepfe);
    // The dialog takes its layout's size and follows it when the texts change.
    spalte->setSizeConstraint(QLayout::SetFixedSize);

    // activated comes only from the user's choice, not from setCurrentIndex in zeigeZustand.
    connect(cmb_Dezimalpunkt, &QComboBox::activated, this, [this](int i) { nach(&ConfigQVard::DezimalGewaehlt, i); });
    connect(cmb_Messart, &QComboBox::activated, this, [this](int i) { nach(&ConfigQVard::MessartGewaehlt, i); });
    connect(cmb_Einheit, &QComboBox::activated, this, [this](int i) { nach(&ConfigQVard::EinheitGewaehlt, i); });
    // editingFinished comes on Enter or when the box loses focus; the entered text goes to the
    // core unchanged and the core's state is then shown, which may replace the text.
    connect(txb_AnzeigeVon, &QLineEdit::editingFinished, this, [this] {
        if (m_zeigt)
            return;
        m_kern.MinEingegeben(txb_AnzeigeVon->text());
        zeigeZustand();
    });
    connect(txb_AnzeigeBis, &QLineEdit::editingFinished, this, [this] {
        if (m_zeigt)
            return;
        m_kern.MaxEingegeben(txb_AnzeigeBis->text());
        zeigeZustand();
    });
    // The core commits first; the dialog closes after it.
    connect(btn_Ok, &QPushButton::clicked, this, [this] {
        m_kern.Ok();
        accept();
    });

    // The core opens before the first display, so the widgets show its opened state.
    m_kern.Oeffnen();
    zeigeZustand();
}

// Passes a list choice to the given core method; a call while zeigeZustand runs is dropped.
void frm_ConfigQVard::nach(void (ConfigQVard::*aktion)(int), int wert)
{
    if (m_zeigt)
        return;
    (m_kern.*aktion)(wert);
    zeigeZustand();
}

void frm_ConfigQVard::zeigeZustand()
{
    // Set for the whole copy and cleared at its end, since the copy has no early return.
    m_zeigt = true;
    setWindowTitle(m_kern.caption);
    lbl_Dezimalpunkt->setText(m_kern.lblDezimalpunkt);
    lbl_AnzeigeVon[0]->setText(m_kern.lblAnzeigeVon);
    lbl_AnzeigeBis[0]->setText(m_kern.lblAnzeigeBis);
    lbl_AnzeigeVon[1]->setText(m_kern.lblAnzeigeVon1);
    lbl_AnzeigeBis[1]->setText(m_kern.lblAnzeigeBis1);
    lbl_Messart->setText(m_kern.lblMessart);
    lbl_Einheit->setText(m_kern.lblEinheit);
    btn_Ok->setText(m_kern.btnOk);
    // Signals are blocked while filling; the entries are replaced only when they differ from the
    // current ones, and the core's position is always set, so an unchanged list keeps its items
    // and only moves its choice.
    const auto fuellen = [](QComboBox *c, const QStringList &eintraege, int pos) {
        const QSignalBlocker sperre(c);
        QStringList bisher;
        for (int i = 0; i < c->count(); ++i)
            bisher << c->itemText(i);
        if (bisher != eintraege) {
            c->clear();
            c->addItems(eintraege);
        }
        c->setCurrentIndex(pos);
    };
    fuellen(cmb_Dezimalpunkt, m_kern.dezimalListe, m_kern.dezimalPos);
    fuellen(cmb_Messart, m_kern.messarten, m_kern.messartPos);
    fuellen(cmb_Einheit, m_kern.einheiten, m_kern.einheitPos);
    // Kind and unit lists line up.
    const int breite = std::max(cmb_Messart->sizeHint().width(), cmb_Einheit->sizeHint().width());
    cmb_Messart->setMinimumWidth(breite);
    cmb_Einheit->setMinimumWidth(breite);
    // Texts are set only when they differ, so an unchanged box keeps its cursor and selection.
    if (txb_AnzeigeVon->text() != m_kern.txbAnzeigeVon)
        txb_AnzeigeVon->setText(m_kern.txbAnzeigeVon);
    if (txb_AnzeigeBis->text() != m_kern.txbAnzeigeBis)
        txb_AnzeigeBis->setText(m_kern.txbAnzeigeBis);
    m_zeigt = false;
}

// Only OK closes the dialog.
void frm_ConfigQVard::reject() {}

// A close request from the window system is ignored, so OK stays the only way out.
void frm_ConfigQVard::closeEvent(QCloseEvent *e)
{
    e->ignore();
}
