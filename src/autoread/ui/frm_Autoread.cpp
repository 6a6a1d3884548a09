/*
 * Modal dialog holding the widgets of the job list, with every rule left to an AutoreadListe. The
 * constructor builds the switch, the list with its buttons, and the report box with a read-only
 * viewer, then wires the buttons to the list object. The list row and m_liste.auswahl are kept in
 * step through currentRowChanged. Jobs are added or edited in frm_AutoreadEingabe, shown through
 * the optional Umfeld hook. OK copies the widgets into the list object and closes the dialog only
 * when its Ok succeeds.
 */
#include "autoread/ui/frm_Autoread.h"

#include "autoread/AutoreadAuftraege.h"
#include "base/Kontext.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int TextTitel = 24, TextOk = 200, TextDurchsuchen = 222, TextHinzufuegen = 223, TextBearbeiten = 224,
              TextLoeschen = 225, TextDateiLoeschen = 226, TextAktiviert = 974, TextListe = 977, TextBericht = 978,
              TextBerichtsdatei = 979;
}

// The window hints give only a title bar and a close button.
frm_Autoread::frm_Autoread(Kontext &ctx, AutoreadAuftraege &auftraege, Umfeld umfeld, QWidget *eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ctx(ctx), m_auftraege(auftraege), m_umfeld(std::move(umfeld)), m_liste(ctx, auftraege)
{
    setObjectName(QStringLiteral("frm_Autoread"));
    setModal(true);
    setWindowTitle(ctx.Text(TextTitel));
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(12, 10, 12, 10);

    chk_Aktiv = new QCheckBox(ctx.Text(TextAktiviert), this);
    chk_Aktiv->setObjectName(QStringLiteral("chk_Aktiv"));
    // The switch and the report box start from the list object, which copied both from the job
    // table.
    chk_Aktiv->setChecked(m_liste.aktiv);
    spalte->addWidget(chk_Aktiv);

    auto *liste = new QGroupBox(ctx.Text(TextListe), this);
    auto *l = new QVBoxLayout(liste);
    lst_Auftraege = new QListWidget(liste);
    lst_Auftraege->setObjectName(QStringLiteral("lst_Auftraege"));
    l->addWidget(lst_Auftraege);
    auto *knoepfe = new QHBoxLayout;
    btn_Hinzufuegen = new QPushButton(ctx.Text(TextHinzufuegen), liste);
    btn_Hinzufuegen->setObjectName(QStringLiteral("btn_Hinzufuegen"));
    btn_Bearbeiten = new QPushButton(ctx.Text(TextBearbeiten), liste);
    btn_Bearbeiten->setObjectName(QStringLiteral("btn_Bearbeiten"));
    btn_Loeschen = new QPushButton(ctx.Text(TextLoeschen), liste);
    btn_Loeschen->setObjectName(QStringLiteral("btn_Loeschen"));
    for (QPushButton *b : {btn_Hinzufuegen, btn_Bearbeiten, btn_Loeschen})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    l->addLayout(knoepfe);
    spalte->addWidget(liste, 1);

    auto *bericht = new QGroupBox(ctx.Text(TextBericht), this);
    auto *b = new QGridLayout(bericht);
    b->addWidget(new QLabel(ctx.Text(TextBerichtsdatei), bericht), 0, 0);
    txb_Bericht = new QLineEdit(m_liste.berichtDatei, bericht);
    txb_Bericht->setObjectName(QStringLiteral("txb_Bericht"));
    b->addWidget(txb_Bericht, 0, 1);
    btn_Durchsuchen = new QPushButton(ctx.Text(TextDurchsuchen), bericht);
    btn_Durchsuchen->setObjectName(QStringLiteral("btn_Durchsuchen"));
    b->addWidget(btn_Durchsuchen, 0, 2);
    txb_Inhalt = new QPlainTextEdit(bericht);
    txb_Inhalt->setObjectName(QStringLiteral("txb_Inhalt"));
    txb_Inhalt->setReadOnly(true);
    txb_Inhalt->setLineWrapMode(QPlainTextEdit::NoWrap);
    b->addWidget(txb_Inhalt, 1, 0, 1, 3);
    btn_DateiLoeschen = new QPushButton(ctx.Text(TextDateiLoeschen), bericht);
    btn_DateiLoeschen->setObjectName(QStringLiteral("btn_DateiLoeschen"));
    b->addWidget(btn_DateiLoeschen, 2, 0);
    b->setColumnStretch(1, 1);
    spalte->addWidget(bericht, 1);

    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    btn_Ok = new QPushButton(ctx.Text(TextOk), this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Ok->setDefault(true);
    btn_Ok->setMinimumWidth(96);
    unten->addWidget(btn_Ok);
    spalte->addLayout(unten);

    connect(btn_Hinzufuegen, &QPushButton::clicked, this, &frm_Autoread::btn_Hinzufuegen_Click);
    connect(btn_Bearbeiten, &QPushButton::clicked, this, &frm_Autoread::btn_Bearbeiten_Click);
    connect(btn_Loeschen, &QPushButton::clicked, this, &frm_Autoread::btn_Loeschen_Click);
    connect(btn_Ok, &QPushButton::clicked, this, &frm_Autoread::btn_Ok_Click);
    // clear() also sends row -1 here, which is why listeZeigen saves the selection before
    // clearing.
    connect(lst_Auftraege, &QListWidget::currentRowChanged, this, [this](int zeile) { m_liste.auswahl = zeile; });
    // A double click takes the same path as the Edit button, including its check of the selection.
    connect(lst_Auftraege, &QListWidget::itemDoubleClicked, this, [this] { btn_Bearbeiten_Click(); });
    connect(btn_Durchsuchen, &QPushButton::clicked, this, [this] {
        // An existing report file may be chosen without an overwrite question; cancelling returns
        // an empty name and changes nothing.
        const QString datei = QFileDialog::getSaveFileName(this, m_ctx.Text(TextBerichtsdatei), txb_Bericht->text(),
                                                           QStringLiteral("*.txt"), nullptr,
                                                           QFileDialog::DontConfirmOverwrite);
        if (datei.isEmpty())
            return;
        txb_Bericht->setText(QDir::toNativeSeparators(datei));
        berichtZeigen();
    });
    connect(btn_DateiLoeschen, &QPushButton::clicked, this, [this] {
        // Deletes the file named in the box, even if OK has not confirmed that name yet; the
        // viewer is then refreshed, and it is empty when the file is gone.
        m_liste.berichtDatei = txb_Bericht->text();
        m_liste.BerichtLoeschen();
        berichtZeigen();
    });
    listeZeigen();
    berichtZeigen();
    resize(600, 520);
}

void frm_Autoread::listeZeigen()
{
    // The saved selection survives the -1 that clear() writes through the row signal; auffrischen
    // then clamps it to the new entries.
    const int auswahl = m_liste.auswahl;
    lst_Auftraege->clear();
    lst_Auftraege->addItems(m_liste.eintraege());
    m_liste.auswahl = auswahl;
    m_liste.auffrischen();
    lst_Auftraege->setCurrentRow(m_liste.auswahl);
    // Edit and Delete are enabled only while the table holds a job.
    btn_Bearbeiten->setEnabled(m_liste.bearbeitenMoeglich());
    btn_Loeschen->setEnabled(m_liste.bearbeitenMoeglich());
}

void frm_Autoread::berichtZeigen()
{
    // The name is read from the box on every call, so the viewer follows a name typed or chosen
    // but not yet confirmed.
    m_liste.berichtDatei = txb_Bericht->text();
    txb_Inhalt->setPlainText(m_liste.berichtInhalt());
    // The cursor goes to the end so the latest report lines are visible.
    txb_Inhalt->moveCursor(QTextCursor::End);
}

void frm_Autoread::eingabe(int auftrag)
{
    // `auftrag` is -1 for a new job; after acceptance kern.auftrag() gives the saved job's index,
    // and that job becomes the selection.
    AutoreadEingabe kern(m_ctx, m_auftraege, auftrag);
    frm_AutoreadEingabe dialog(m_ctx, kern, m_umfeld.loggerSuche, this);
    // When the Umfeld hook is set it shows the editor in place of exec(); its result is compared
    // with QDialog::Accepted like exec's.
    const int ergebnis = m_umfeld.eingabeZeigen ? m_umfeld.eingabeZeigen(dialog) : dialog.exec();
    if (ergebnis == QDialog::Accepted)
        m_liste.auswahl = kern.auftrag();
    // The list is refreshed whether the editor was accepted or not.
    listeZeigen();
}

void frm_Autoread::btn_Hinzufuegen_Click()
{
    // An empty in-use hook counts as "not in use".
    if (m_liste.Hinzufuegen(m_umfeld.verbindungInBenutzung && m_umfeld.verbindungInBenutzung()))
        eingabe(-1);
}

void frm_Autoread::btn_Bearbeiten_Click()
{
    if (m_liste.Bearbeiten())
        eingabe(m_liste.auswahl);
}

void frm_Autoread::btn_Loeschen_Click()
{
    // The list is refreshed even when the deletion was declined.
    m_liste.Loeschen();
    listeZeigen();
}

void frm_Autoread::btn_Ok_Click()
{
    m_liste.aktiv = chk_Aktiv->isChecked();
    m_liste.berichtDatei = txb_Bericht->text();
    // On false the dialog stays open with the user's input; on success the box shows the
    // normalised name, such as one with ".txt" added.
    if (!m_liste.Ok())
        return;
    txb_Bericht->setText(m_liste.berichtDatei);
    accept();
}
