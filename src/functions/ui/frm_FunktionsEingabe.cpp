/*
 * The input dialog for adding or editing one computed series: the user picks a function kind, a
 * name, a unit and a number of decimals, chooses a channel in one list per source the kind needs,
 * and types its constants. FunktionZeigen rebuilds the source lists and constant boxes for the
 * chosen kind from m_eingabe.quellEintraege(); in edit mode the constructor then checks the stored
 * channels and fills in the stored constants. ok() gathers one logger-and-channel choice per list
 * and the constant texts and passes them, with m_rechner, to m_eingabe.ok, which returns an error
 * number and the constant box to focus. Name and unit follow the kind's proposals until the user
 * types into them.
 */
#include "functions/ui/frm_FunktionsEingabe.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "functions/Arithmetikfunktionen.h"
#include "functions/FunktionsFensterModell.h"
#include "ranconn/CL_Kurven.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace arithmetik;

namespace {
constexpr int TextFunktion = 989, TextName = 934, TextEinheit = 990, TextDP = 988, TextOk = 200, TextAbbrechen = 201,
              TextDatenlogger = 902, TextBezeichnung = 914, TitelHinzufuegen = 32, TitelBearbeiten = 33,
              TitelNeu = 35;
// Most characters allowed in the name and unit boxes.
constexpr int MaxTextLaenge = 40;
} // namespace

QStringList frm_FunktionsEingabe::dpEintraege(const QString &dezimal)
{
    // Entry d shows d and a pattern; d = 2 with "," gives "2 (X,XX)". The index equals the number
    // of decimals, so cmb_DP's index is used directly as dp.
    QStringList l{QStringLiteral("0 (X)")};
    for (int d = 1; d <= MaxNachkommastellen; ++d)
        l << QStringLiteral("%1 (X%2%3)").arg(d).arg(dezimal, QString(d, QLatin1Char('X')));
    return l;
}

frm_FunktionsEingabe::frm_FunktionsEingabe(Kontext &ctx, Fensterzugang &fenster, FunktionsFensterModell &funktion,
                                           int serie, QWidget *eltern)
    : QDialog(eltern), m_ctx(ctx), m_funktion(funktion), m_eingabe(ctx, fenster, funktion), m_rechner(ctx)
{
    setObjectName(QStringLiteral("frm_FunktionsEingabe"));
    // A series outside 1 to the series count means add mode, as with the 0 that SeriesAdd passes.
    const bool bearbeiten = serie >= 1 && serie <= funktion.P_Daten_Serien();
    m_eingabe.BearbeitenModus = bearbeiten;
    m_eingabe.BearbeiteteSerie = bearbeiten ? serie : 0;
    // The title is Edit, New when there are no series yet, and Add otherwise.
    setWindowTitle(ctx.Text(bearbeiten ? TitelBearbeiten : funktion.P_Daten_Serien() == 0 ? TitelNeu : TitelHinzufuegen));

    cmb_Funktion = new QComboBox(this);
    cmb_Funktion->setObjectName(QStringLiteral("cmb_Funktion"));
    // One entry per kind, so the combo box's index is the kind number.
    for (int k = 0; k < FunktionsArtenZahl; ++k)
        cmb_Funktion->addItem(FunktionsName(ctx, k));
    lbl_Beschreibung = new QLabel(this);
    lbl_Beschreibung->setObjectName(QStringLiteral("lbl_Beschreibung"));
    lbl_Beschreibung->setFrameShape(QFrame::StyledPanel);
    lbl_Beschreibung->setMargin(6);
    lbl_Beschreibung->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txb_Name = new QLineEdit(this);
    txb_Name->setObjectName(QStringLiteral("txb_Name"));
    txb_Einheit = new QLineEdit(this);
    txb_Einheit->setObjectName(QStringLiteral("txb_Einheit"));
    for (QLineEdit *e : {txb_Name, txb_Einheit})
        e->setMaxLength(MaxTextLaenge);
    cmb_DP = new QComboBox(this);
    cmb_DP->setObjectName(QStringLiteral("cmb_DP"));
    // The decimal separator comes from the settings, with a comma when there are none.
    cmb_DP->addItems(dpEintraege(ctx.einstellungen ? ctx.einstellungen->LocaleDecimal : QStringLiteral(",")));
    // One decimal is the default.
    cmb_DP->setCurrentIndex(1);
    btn_Ok = new QPushButton(ctx.Text(TextOk), this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Ok->setDefault(true);
    btn_Cancel = new QPushButton(ctx.Text(TextAbbrechen), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));

    auto *lay = new QVBoxLayout(this);
    auto *kopf = new QGridLayout;
    const auto beschriftung = [this](int text, QWidget *fuer) {
        auto *l = new QLabel(m_ctx.Text(text), this);
        l->setBuddy(fuer);
        return l;
    };
    kopf->addWidget(beschriftung(TextFunktion, cmb_Funktion), 0, 0);
    kopf->addWidget(cmb_Funktion, 0, 1, 1, 3);
    kopf->addWidget(lbl_Beschreibung, 1, 0, 1, 4);
    kopf->addWidget(beschriftung(TextName, txb_Name), 2, 0);
    kopf->addWidget(txb_Name, 2, 1);
    kopf->addWidget(beschriftung(TextEinheit, txb_Einheit), 2, 2);
    kopf->addWidget(txb_Einheit, 2, 3);
    kopf->setColumnStretch(1, 3);
    kopf->setColumnStretch(3, 1);
    lay->addLayout(kopf);
    m_quellen = new QGridLayout;
    lay->addLayout(m_quellen, 1);
    m_konstanten = new QGridLayout;
    lay->addLayout(m_konstanten);
    auto *fuss = new QHBoxLayout;
    fuss->addWidget(beschriftung(TextDP, cmb_DP));
    fuss->addWidget(cmb_DP);
    fuss->addStretch(1);
    fuss->addWidget(btn_Ok);
    fuss->addWidget(btn_Cancel);
    lay->addLayout(fuss);

    // what the user types is never overwritten by a proposal
    connect(txb_Name, &QLineEdit::textEdited, this, [this] { m_nameGetippt = true; });
    connect(txb_Einheit, &QLineEdit::textEdited, this, [this] { m_einheitGetippt = true; });
    connect(btn_Ok, &QPushButton::clicked, this, [this] { ok(); });
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    if (bearbeiten) {
        const FunktionsSerie &s = funktion.serie(serie - 1);
        // Both count as typed, so FunktionZeigen keeps the stored name and unit instead of its
        // proposals.
        m_nameGetippt = m_einheitGetippt = true;
        // Stored values are clamped into range; a kind past the end shows as the last kind.
        cmb_Funktion->setCurrentIndex(std::clamp(s.def.art, 0, FunktionsArtenZahl - 1));
        txb_Name->setText(s.name);
        txb_Einheit->setText(s.einheit);
        cmb_DP->setCurrentIndex(std::clamp(s.dp, 0, MaxNachkommastellen));
    }
    // Builds the lists and boxes for the kind before the stored values are put into them.
    FunktionZeigen();
    if (bearbeiten) {
        const FunktionsSerie &s = funktion.serie(serie - 1);
        const QString dezimal = ctx.einstellungen ? ctx.einstellungen->LocaleDecimal : QStringLiteral(",");
        for (int k = 0; k < txb_Konstanten.size() && k < s.def.konstanten.size(); ++k)
            txb_Konstanten[k]->setText(QString::number(s.def.konstanten[k], 'g', 15).replace(QLatin1Char('.'), dezimal));
        for (int j = 0; j < Kurven1.size() && j < s.def.quelle.size(); ++j)
            markieren(Kurven1[j], s.def.quelle[j], s.def.index.value(j));
    }
    // In add mode OK starts disabled until auswahlGeaendert sees a selection in every list; in
    // edit mode it keeps the state FunktionZeigen left.
    btn_Ok->setEnabled(bearbeiten && btn_Ok->isEnabled());
    // Connected only after setup, so the constructor's own index change does not rebuild the
    // dialog a second time.
    connect(cmb_Funktion, &QComboBox::currentIndexChanged, this, &frm_FunktionsEingabe::FunktionZeigen);
    setMinimumWidth(560);
}

void frm_FunktionsEingabe::listeFuellen(ranconn::CL_Kurven *liste)
{
    // Each fill starts empty, then lists one entry per logger with its channels' texts; one
    // channel at a time can be checked.
    liste->Clear();
    liste->Init(int16_t(m_ctx.Sprachbasis), m_ctx.Text(TextDatenlogger), m_ctx.Text(TextBezeichnung));
    liste->setSingleSelect(true);
    for (const FunktionsEingabe::Eintrag &e : std::as_const(m_eintraege)) {
        QStringList texte;
        for (const FunktionsEingabe::Kanal &k : e.kanaele)
            texte << k.text;
        liste->AddItem(e.logger, int32_t(texte.size()), texte);
    }
}

void frm_FunktionsEingabe::markieren(ranconn::CL_Kurven *liste, int slot, int kanal)
{
    // Positions in the list are 1-based: the second entry's first channel is checked at (2, 1).
    for (int q = 0; q < m_eintraege.size(); ++q)
        if (m_eintraege[q].slot == slot)
            for (int k = 0; k < m_eintraege[q].kanaele.size(); ++k)
                if (m_eintraege[q].kanaele[k].kanal == kanal)
                    liste->setItem(q + 1, k + 1, true);
}

void frm_FunktionsEingabe::FunktionZeigen()
{
    const int art = cmb_Funktion->currentIndex();
    // neueArt decides below whether the constant boxes are rebuilt.
    const bool neueArt = art != m_gezeigteArt;
    m_gezeigteArt = art;
    lbl_Beschreibung->setText(FunktionsBeschreibung(m_ctx, art));
    if (!m_einheitGetippt)
        txb_Einheit->setText(StandardEinheit(m_ctx, art));
    if (!m_nameGetippt)
        txb_Name->setText(StandardMessart(m_ctx, art));
    cmb_DP->setEnabled(true);   // every kind leaves the decimals free

    // one source list per source, one below the other
    m_eintraege = m_eingabe.quellEintraege();
    // The lists are removed or added in step with their labels until they match QuellenZahl(art);
    // source j takes grid rows 2j and 2j + 1, so a third source sits in rows 4 and 5.
    while (Kurven1.size() > QuellenZahl(art)) {
        delete Kurven1.takeLast();
        delete lbl_Variablen.takeLast();
    }
    while (Kurven1.size() < QuellenZahl(art)) {
        auto *l = new QLabel(this);
        auto *k = new ranconn::CL_Kurven(this);
        k->setObjectName(QStringLiteral("Kurven1_%1").arg(Kurven1.size()));
        k->setMinimumHeight(110);
        connect(k, &ranconn::CL_Kurven::Change, this, &frm_FunktionsEingabe::auswahlGeaendert);
        m_quellen->addWidget(l, int(Kurven1.size()) * 2, 0);
        m_quellen->addWidget(k, int(Kurven1.size()) * 2 + 1, 0);
        lbl_Variablen.append(l);
        Kurven1.append(k);
    }
    bool gefuellt = false;
    for (int j = 0; j < Kurven1.size(); ++j) {
        lbl_Variablen[j]->setText(QuellenName(m_ctx, art, j));
        listeFuellen(Kurven1[j]);
        // OK is enabled when any list offers at least one logger.
        gefuellt = gefuellt || Kurven1[j]->Loggercount() > 0;
    }
    btn_Ok->setEnabled(gefuellt);

    // one box per constant, preset with its default (not when editing)
    if (neueArt || txb_Konstanten.size() != KonstantenZahl(art)) {
        while (!txb_Konstanten.isEmpty()) {
            delete txb_Konstanten.takeLast();
            delete lbl_Konstanten.takeLast();
        }
        for (int k = 0; k < KonstantenZahl(art); ++k) {
            auto *l = new QLabel(KonstantenName(m_ctx, art, k), this);
            auto *e = new QLineEdit(this);
            e->setObjectName(QStringLiteral("txb_Konstanten_%1").arg(k));
            if (!m_eingabe.BearbeitenModus)
                e->setText(KonstantenStandard(art, k));
            l->setBuddy(e);
            m_konstanten->addWidget(l, k, 0);
            m_konstanten->addWidget(e, k, 1);
            lbl_Konstanten.append(l);
            txb_Konstanten.append(e);
        }
        m_konstanten->setColumnStretch(1, 1);
    }
    // The dialog resizes to the number of lists and boxes now shown.
    adjustSize();
}

void frm_FunktionsEingabe::auswahlGeaendert()
{
    // With no lists alle starts false, so OK stays disabled.
    bool alle = !Kurven1.isEmpty();
    for (ranconn::CL_Kurven *k : std::as_const(Kurven1))
        alle = alle && k->ItemSelected();
    btn_Ok->setEnabled(alle);
    // the mean proposes the chosen channel's unit and kind
    if (cmb_Funktion->currentIndex() != Mittelwert || m_nameGetippt || m_einheitGetippt || Kurven1.isEmpty())
        return;
    ranconn::CL_Kurven *erste = Kurven1[0];
    // Takes the first checked channel of the first list, turning the list's 1-based positions into
    // 0-based entries, and stops there.
    for (int q = 1; q <= erste->Loggercount() && q <= m_eintraege.size(); ++q)
        for (int k = 1; k <= erste->Kurvencount(q) && k <= m_eintraege[q - 1].kanaele.size(); ++k)
            if (erste->Item(q, k)) {
                const FunktionsEingabe::Kanal &kanal = m_eintraege[q - 1].kanaele[k - 1];
                txb_Einheit->setText(kanal.einheit);
                txb_Name->setText(m_eingabe.mittelName(kanal));
                return;
            }
}

int frm_FunktionsEingabe::ok()
{
    QVector<FunktionsEingabe::Auswahl> auswahl;
    // One Auswahl per list, left default-built when nothing is checked; when several channels are
    // checked the last one found wins.
    for (ranconn::CL_Kurven *liste : std::as_const(Kurven1)) {
        FunktionsEingabe::Auswahl a;
        for (int q = 1; q <= liste->Loggercount() && q <= m_eintraege.size(); ++q)
            for (int k = 1; k <= liste->Kurvencount(q) && k <= m_eintraege[q - 1].kanaele.size(); ++k)
                if (liste->Item(q, k))
                    a = {liste->LoggerName(q), m_eintraege[q - 1].kanaele[k - 1].kanal};
        auswahl.append(a);
    }
    QStringList konstanten;
    for (QLineEdit *e : std::as_const(txb_Konstanten))
        konstanten << e->text();
    int fokus = -1;
    const int fehler = m_eingabe.ok(m_rechner, cmb_Funktion->currentIndex(), auswahl, konstanten, txb_Name->text(),
                                    txb_Einheit->text(), cmb_DP->currentIndex(), windowTitle(), &fokus);
    // On an error the dialog stays open and the constant box named by fokus gets the focus; fokus
    // -1 focuses nothing.
    if (fehler != 0) {
        if (fokus >= 0 && fokus < txb_Konstanten.size())
            txb_Konstanten[fokus]->setFocus();
        return fehler;
    }
    // The dialog closes only when m_eingabe.ok returns 0.
    accept();
    return 0;
}
