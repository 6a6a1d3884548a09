/*
 * Builds the job editor's controls from an AutoreadEingabe core and keeps its derived displays in
 * step while the user edits. On every change that can alter a display, zeigen runs: it first
 * copies all controls into the core with uebernehmen, then refreshes the connection text, the
 * logger list, the file-name preview and the enabled or visible state of the dependent controls.
 * The logger search goes out through the injected LoggerSuche callback and feeds its result into
 * the core. OK copies the controls once more and lets the core check them. It then either accepts
 * or moves the focus to the field the core rejected.
 */
#include "autoread/ui/frm_AutoreadEingabe.h"

#include "base/Kontext.h"
#include "dialogs/ui/OkAbbrechen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Numbers of the texts looked up through ctx.Text for the window title, labels, group boxes, check
// boxes and radio buttons.
constexpr int TextTitel = 25, TextDurchsuchen = 222, TextLoggerSuchen = 227, TextVerbindung = 303,
              TextUeberlappung = 805, TextExport = 866, TextEinzeldatei = 867, TextDiagramm = 373, TextQuelle = 917,
              TextName = 934, TextUhr = 966, TextZiel = 980, TextPfad = 981, TextPraefix = 982, TextDaten = 983,
              TextDesMonats = 985, TextAlle = 986, TextSeit = 987, TextZyklus = 374, TextMonatlich = 991,
              TextWoechentlich = 992, TextTaeglich = 993, TextUm = 964;
}

// The flags ask only for a title bar and a close button, so the window has no minimize or maximize
// button. The core is held by reference and edited in place, so the caller must keep it alive for
// as long as the dialog exists.
frm_AutoreadEingabe::frm_AutoreadEingabe(Kontext &ctx, AutoreadEingabe &kern, LoggerSuche suche, QWidget *eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ctx(ctx), m_kern(kern), m_suche(std::move(suche))
{
    setObjectName(QStringLiteral("frm_AutoreadEingabe"));
    setModal(true);
    setWindowTitle(ctx.Text(TextTitel));
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(12, 10, 12, 10);

    // Name
    auto *nameZeile = new QFormLayout;
    // Every control starts from the core's stored value, so the core is the only source of the
    // initial state.
    txb_Name = new QLineEdit(kern.name, this);
    txb_Name->setObjectName(QStringLiteral("txb_Name"));
    nameZeile->addRow(ctx.Text(TextName), txb_Name);
    spalte->addLayout(nameZeile);

    // Data source: the connection and its loggers.
    auto *quelle = new QGroupBox(ctx.Text(TextQuelle), this);
    auto *q = new QGridLayout(quelle);
    q->addWidget(new QLabel(ctx.Text(TextVerbindung), quelle), 0, 0);
    // The connection is read-only here: it changes only through the logger search, which sets the
    // connection and its loggers in the core together.
    txb_Anschluss = new QLineEdit(quelle);
    txb_Anschluss->setObjectName(QStringLiteral("txb_Anschluss"));
    txb_Anschluss->setReadOnly(true);
    q->addWidget(txb_Anschluss, 0, 1);
    btn_LoggerSuchen = new QPushButton(ctx.Text(TextLoggerSuchen), quelle);
    btn_LoggerSuchen->setObjectName(QStringLiteral("btn_LoggerSuchen"));
    q->addWidget(btn_LoggerSuchen, 0, 2);
    lst_Logger = new QListWidget(quelle);
    lst_Logger->setObjectName(QStringLiteral("lst_Logger"));
    lst_Logger->setMaximumHeight(72);
    // The logger list only displays the core's logger lines and is rebuilt by every zeigen, so it
    // offers nothing to select.
    lst_Logger->setSelectionMode(QAbstractItemView::NoSelection);
    q->addWidget(lst_Logger, 1, 1, 1, 2);
    q->setColumnStretch(1, 1);
    spalte->addWidget(quelle);

    // Target files.
    auto *ziel = new QGroupBox(ctx.Text(TextZiel), this);
    auto *z = new QGridLayout(ziel);
    z->addWidget(new QLabel(ctx.Text(TextPfad), ziel), 0, 0);
    txb_Pfad = new QLineEdit(kern.pfad, ziel);
    txb_Pfad->setObjectName(QStringLiteral("txb_Pfad"));
    z->addWidget(txb_Pfad, 0, 1);
    btn_Durchsuchen = new QPushButton(ctx.Text(TextDurchsuchen), ziel);
    btn_Durchsuchen->setObjectName(QStringLiteral("btn_Durchsuchen"));
    z->addWidget(btn_Durchsuchen, 0, 2);
    z->addWidget(new QLabel(ctx.Text(TextPraefix), ziel), 1, 0);
    txb_Praefix = new QLineEdit(kern.praefix, ziel);
    txb_Praefix->setObjectName(QStringLiteral("txb_Praefix"));
    z->addWidget(txb_Praefix, 1, 1);
    lbl_Vorschau = new QLabel(ziel);
    lbl_Vorschau->setObjectName(QStringLiteral("lbl_Vorschau"));
    // Plain text, so a path or prefix that contains markup characters is shown exactly as it will
    // be used.
    lbl_Vorschau->setTextFormat(Qt::PlainText);
    lbl_Vorschau->setEnabled(false);   // a sample, not a setting
    z->addWidget(lbl_Vorschau, 2, 1, 1, 2);
    chk_SingleFile = new QCheckBox(ctx.Text(TextEinzeldatei), ziel);
    chk_SingleFile->setObjectName(QStringLiteral("chk_SingleFile"));
    chk_SingleFile->setChecked(kern.singleFile);
    z->addWidget(chk_SingleFile, 3, 0, 1, 3);
    chk_Export = new QCheckBox(ctx.Text(TextExport), ziel);
    chk_Export->setObjectName(QStringLiteral("chk_Export"));
    chk_Export->setChecked(kern.exportieren);
    z->addWidget(chk_Export, 4, 0, 1, 3);
    chk_Diagramm = new QCheckBox(ctx.Text(TextDiagramm), ziel);
    chk_Diagramm->setObjectName(QStringLiteral("chk_Diagramm"));
    chk_Diagramm->setChecked(kern.diagrammDruck);
    z->addWidget(chk_Diagramm, 5, 0, 1, 3);
    z->setColumnStretch(1, 1);
    spalte->addWidget(ziel);

    // The cycle and its time of day.
    auto *zyklus = new QGroupBox(ctx.Text(TextZyklus), this);
    auto *c = new QGridLayout(zyklus);
    auto *zyklusGruppe = new QButtonGroup(this);
    // Monthly goes to row 0 and weekly to row 1. Row 2 is kept for the weekly hint label, so daily
    // goes to row 3.
    const int texte[3] = {TextMonatlich, TextWoechentlich, TextTaeglich};
    const int zeilen[3] = {0, 1, 3};
    for (int i = 0; i < 3; ++i) {
        opt_Zyklus[i] = new QRadioButton(ctx.Text(texte[i]), zyklus);
        opt_Zyklus[i]->setObjectName(QStringLiteral("opt_Zyklus_%1").arg(i));
        // The array index equals the cycle number: uebernehmen stores it in the core, and zeigen
        // compares it with AutoreadAuftrag::Monatlich and Woechentlich.
        zyklusGruppe->addButton(opt_Zyklus[i], i);
        c->addWidget(opt_Zyklus[i], zeilen[i], 0);
    }
    cmb_Monatstag = new QComboBox(zyklus);
    cmb_Monatstag->setObjectName(QStringLiteral("cmb_Monatstag"));
    // The month days come from the core, and the stored index selects one of them. uebernehmen
    // later reads the index back unchanged.
    cmb_Monatstag->addItems(kern.monatsTage());
    cmb_Monatstag->setCurrentIndex(kern.monatsTag);
    auto *monat = new QHBoxLayout;
    monat->addWidget(cmb_Monatstag);
    monat->addWidget(new QLabel(ctx.Text(TextDesMonats), zyklus));
    monat->addStretch(1);
    c->addLayout(monat, 0, 1);
    cmb_Wochentag = new QComboBox(zyklus);
    cmb_Wochentag->setObjectName(QStringLiteral("cmb_Wochentag"));
    cmb_Wochentag->addItems(kern.wochentage());
    cmb_Wochentag->setCurrentIndex(kern.wochentag);
    auto *woche = new QHBoxLayout;
    woche->addWidget(cmb_Wochentag);
    woche->addStretch(1);
    c->addLayout(woche, 1, 1);
    // The weekly hint text is taken from the core once. zeigen never updates it.
    lbl_Wochenhilfe = new QLabel(kern.wochenHilfe(), zyklus);
    lbl_Wochenhilfe->setObjectName(QStringLiteral("lbl_Wochenhilfe"));
    lbl_Wochenhilfe->setWordWrap(true);
    lbl_Wochenhilfe->setEnabled(false);   // a hint, not a setting
    c->addWidget(lbl_Wochenhilfe, 2, 1);
    auto *zeit = new QHBoxLayout;
    zeit->addWidget(new QLabel(ctx.Text(TextUm), zyklus));
    txb_Zeit = new QLineEdit(kern.zeit, zyklus);
    txb_Zeit->setObjectName(QStringLiteral("txb_Zeit"));
    txb_Zeit->setMaximumWidth(90);
    zeit->addWidget(txb_Zeit);
    zeit->addWidget(new QLabel(ctx.Text(TextUhr), zyklus));
    zeit->addStretch(1);
    c->addLayout(zeit, 4, 0, 1, 2);
    c->setColumnStretch(1, 1);
    // The stored cycle is clamped to 0..2 so that one button is always checked and the array is
    // never indexed out of range; a stored 5 checks daily. The signals are not connected yet, so
    // this triggers no zeigen. The first zeigen, near the end of the constructor, also writes the
    // clamped value back into the core.
    opt_Zyklus[std::clamp(kern.zyklus, 0, 2)]->setChecked(true);
    spalte->addWidget(zyklus);

    // How much data a run reads.
    auto *daten = new QGroupBox(ctx.Text(TextDaten), this);
    auto *d = new QGridLayout(daten);
    auto *datenGruppe = new QButtonGroup(this);
    opt_Daten[0] = new QRadioButton(ctx.Text(TextAlle), daten);
    opt_Daten[1] = new QRadioButton(ctx.Text(TextSeit), daten);
    for (int i = 0; i < 2; ++i) {
        opt_Daten[i]->setObjectName(QStringLiteral("opt_Daten_%1").arg(i));
        datenGruppe->addButton(opt_Daten[i], i);
        d->addWidget(opt_Daten[i], i, 0, 1, 2);
    }
    lbl_Ueberlappung = new QLabel(ctx.Text(TextUeberlappung), daten);
    d->addWidget(lbl_Ueberlappung, 2, 0);
    cmb_Ueberlappung = new QComboBox(daten);
    cmb_Ueberlappung->setObjectName(QStringLiteral("cmb_Ueberlappung"));
    cmb_Ueberlappung->addItems(kern.ueberlappungen());
    cmb_Ueberlappung->setCurrentIndex(kern.ueberlappung);
    d->addWidget(cmb_Ueberlappung, 2, 1);
    d->setColumnStretch(2, 1);
    // A true alleDaten checks "all" (index 0); a false one checks "since" (index 1).
    opt_Daten[kern.alleDaten ? 0 : 1]->setChecked(true);
    spalte->addWidget(daten);

    // The shared OK/Cancel row; its buttons are kept as members so that tests and the slots can
    // reach them.
    const OkAbbrechen k = OkAbbrechenKnoepfe(ctx, this);
    btn_Ok = k.ok;
    btn_Cancel = k.abbrechen;
    spalte->addLayout(k.zeile);

    connect(btn_Ok, &QPushButton::clicked, this, &frm_AutoreadEingabe::btn_Ok_Click);
    // Cancel only rejects. The core already holds whatever zeigen copied into it during editing,
    // so a caller that must discard a cancelled edit has to hand in a copy.
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_LoggerSuchen, &QPushButton::clicked, this, &frm_AutoreadEingabe::btn_LoggerSuchen_Click);
    connect(btn_Durchsuchen, &QPushButton::clicked, this, [this] {
        // The folder dialog starts at the path currently typed. An empty result means it was
        // cancelled and the path stays as it was. A chosen folder is stored with the platform's
        // separators.
        const QString ordner = QFileDialog::getExistingDirectory(this, m_ctx.Text(TextZiel), txb_Pfad->text());
        if (!ordner.isEmpty())
            txb_Pfad->setText(QDir::toNativeSeparators(ordner));
    });
    // Typing in the prefix refreshes the preview at once. Name, path and time reach the core only
    // at the next zeigen or at OK.
    for (QLineEdit *feld : {txb_Praefix})
        connect(feld, &QLineEdit::textChanged, this, [this] { zeigen(); });
    connect(chk_SingleFile, &QCheckBox::toggled, this, [this] { zeigen(); });
    // idToggled fires for the button switched off as well as for the one switched on. Reacting
    // only to the "on" call runs zeigen once per change.
    connect(zyklusGruppe, &QButtonGroup::idToggled, this, [this](int, bool an) {
        if (an)
            zeigen();
    });
    connect(datenGruppe, &QButtonGroup::idToggled, this, [this](int, bool an) {
        if (an)
            zeigen();
    });
    // The single initial refresh. It fills the connection, the loggers and the preview, and sets
    // the enabled and visible states before the size is taken.
    zeigen();
    setMinimumWidth(540);
    // Never squeezed below what it needs, whatever the screen.
    const QSize noetig = sizeHint();
    setMinimumHeight(noetig.height());
    resize(noetig);
}

// Copies every control into the core without checking anything. zeigen, the logger search and OK
// each call it first, so the core never works on values older than the controls.
void frm_AutoreadEingabe::uebernehmen()
{
    m_kern.name = txb_Name->text();
    m_kern.pfad = txb_Pfad->text();
    m_kern.praefix = txb_Praefix->text();
    m_kern.singleFile = chk_SingleFile->isChecked();
    m_kern.exportieren = chk_Export->isChecked();
    m_kern.diagrammDruck = chk_Diagramm->isChecked();
    // The group is exclusive, so exactly one button is checked, and its index becomes the cycle.
    for (int i = 0; i < 3; ++i)
        if (opt_Zyklus[i]->isChecked())
            m_kern.zyklus = i;
    // Combo indexes are stored as they are; -1 if a combo has no current item.
    m_kern.monatsTag = cmb_Monatstag->currentIndex();
    m_kern.wochentag = cmb_Wochentag->currentIndex();
    m_kern.zeit = txb_Zeit->text();
    m_kern.alleDaten = opt_Daten[0]->isChecked();
    m_kern.ueberlappung = cmb_Ueberlappung->currentIndex();
}

void frm_AutoreadEingabe::zeigen()
{
    // Copying first means the derived values below are computed from what the user sees, including
    // edits not yet noticed by any signal.
    uebernehmen();
    txb_Anschluss->setText(m_kern.anschlussText());
    // Cleared before refilling, so repeated calls do not append the lines again.
    lst_Logger->clear();
    lst_Logger->addItems(m_kern.loggerZeilen());
    lbl_Vorschau->setText(m_kern.vorschau());
    // Each day combo is enabled only for its own cycle; daily disables both.
    cmb_Monatstag->setEnabled(m_kern.zyklus == AutoreadAuftrag::Monatlich);
    cmb_Wochentag->setEnabled(m_kern.zyklus == AutoreadAuftrag::Woechentlich);
    // The overlap only for reads since the last run.
    lbl_Ueberlappung->setVisible(!m_kern.alleDaten);
    cmb_Ueberlappung->setVisible(!m_kern.alleDaten);
}

// Runs the injected search. A cancelled search, or one that chose no logger, leaves the core and
// the controls unchanged.
void frm_AutoreadEingabe::btn_LoggerSuchen_Click()
{
    // Without a search callback the button does nothing.
    if (!m_suche)
        return;
    QString anschluss;
    QList<QPair<int32_t, int16_t>> auswahl;
    // The editor stays where it is: hiding a dialog ends its modal loop.
    const bool gewaehlt = m_suche(anschluss, auswahl);
    if (gewaehlt && !auswahl.isEmpty()) {
        // Copies the controls before the core takes the new connection, so edits typed since the
        // last zeigen are not lost when zeigen rewrites the displays.
        uebernehmen();
        m_kern.loggerGewaehlt(anschluss, auswahl);
        zeigen();
    }
}

// Accepts only when the core's Ok reports no faulty field (Keins). Otherwise the dialog stays open
// and the focus goes to the field the core names first.
void frm_AutoreadEingabe::btn_Ok_Click()
{
    uebernehmen();
    QWidget *fokus = nullptr;
    switch (m_kern.Ok()) {
    case AutoreadEingabe::Feld::Keins: accept(); return;
    case AutoreadEingabe::Feld::Name: fokus = txb_Name; break;
    case AutoreadEingabe::Feld::Zeit: fokus = txb_Zeit; break;
    // Neither the connection nor the loggers can be typed in, so both send the focus to the search
    // button that sets them.
    case AutoreadEingabe::Feld::Anschluss:
    case AutoreadEingabe::Feld::Logger: fokus = btn_LoggerSuchen; break;
    case AutoreadEingabe::Feld::Pfad: fokus = txb_Pfad; break;
    case AutoreadEingabe::Feld::Praefix: fokus = txb_Praefix; break;
    }
    if (fokus)
        fokus->setFocus();
}
