// The logger window: construction, its pages and the load. What it shows is
// filled in frm_LoggerAnzeige.cpp; menus, comment and closing live in
// frm_LoggerBefehle.cpp.
#include "logger/ui/frm_Logger.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Uhr.h"
#include "logger/LoggerDatenTabelle.h"
#include "logger/LoggerFensterUmgebung.h"
#include "logger/ui/LoggerEinstellungenSeite.h"
#include "logger/ui/LoggerInfoSeite.h"
#include "logger/ui/LoggerRegisterSeiten.h"
#include "logger/ui/StatistikTafel.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Makes a small read-only table: no selection, no focus, no column header, rows of font height
// plus 6, no vertical scroll bar. Every cell gets an empty item, so code that shows values can use
// item(z, s) without creating one; a table made with zero columns gets no items here.
QTableWidget *kleineTabelle(QWidget *eltern, const QString &name, int zeilen, int spalten)
{
    auto *t = new QTableWidget(zeilen, spalten, eltern);
    t->setObjectName(name);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->horizontalHeader()->setVisible(false);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    t->setWordWrap(false);
    for (int z = 0; z < zeilen; ++z)
        for (int s = 0; s < spalten; ++s)
            t->setItem(z, s, new QTableWidgetItem);
    return t;
}

} // namespace

// m refers to the session's model, which the shared session keeps alive for the window's lifetime.
frm_Logger::frm_Logger(Kontext &ctx, LoggerFensterUmgebung &umgebung, std::shared_ptr<LoggerSitzung> sitzung,
                       QWidget *eltern)
    : QWidget(eltern), m_ctx(ctx), m_umgebung(umgebung), m_sitzung(std::move(sitzung)), m(m_sitzung->modell()),
      m_steuerung(&m_sitzung->steuerung())
{
    setObjectName(QStringLiteral("frm_Logger"));
    connect(m_sitzung.get(), &LoggerSitzung::menuesPruefen, this, &frm_Logger::CheckMenues);
    connect(m_sitzung.get(), &LoggerSitzung::geaendert, this, &frm_Logger::anzeigen);
    connect(m_sitzung.get(), &LoggerSitzung::titelGeaendert, this, &QWidget::setWindowTitle);
    connect(m_sitzung.get(), &LoggerSitzung::datenVerbergen, this, &frm_Logger::datenVerbergen);
    connect(m_sitzung.get(), &LoggerSitzung::datenMarkiert, this, [this] {
        // Data gone (a failed read-out): the window shows that it holds none.
        if (m.daten.leer())
            ZeigeTabelle();
        else
            CheckMenues();
    });
    setWindowTitle(m_sitzung->titel());
    // The data model has to exist before aufbauen, whose data page sets it on the table view.
    m_tabelle = new LoggerDatenTabelle(ctx, m, this);
    // The widgets are built before the texts and the first display, which use them.
    aufbauen();
    menuesAufbauen();
    beschriften();
    resize(m.P_DatenDatei() ? 620 : 600, 500);
    anzeigen();
    // Runs last so the filter reaches every child built so far; widgets created later are not
    // filtered.
    alleKinderBeobachten();
}

// Members are destroyed before the QWidget base deletes the child pages, so m_register clears the
// register's dialog callback while the window still exists.
frm_Logger::~frm_Logger() = default;

void frm_Logger::aufbauen()
{
    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(8, 6, 8, 8);
    haupt->setSpacing(6);

    // Header: name, serial number, type, version.
    auto *kopf = new QGridLayout;
    kopf->setHorizontalSpacing(8);
    kopf->setVerticalSpacing(2);
    lbl_MyName = new QLabel(this);
    lbl_MyName->setObjectName(QStringLiteral("lbl_MyName"));
    QFont fett = lbl_MyName->font();
    // The name stands out in bold at 9.75 points.
    fett.setPointSizeF(9.75);
    fett.setBold(true);
    lbl_MyName->setFont(fett);
    lbl_MyName->setTextFormat(Qt::PlainText);
    lbl_SerienCaption = new QLabel(this);
    lbl_ID = new QLabel(this);
    lbl_ID->setObjectName(QStringLiteral("lbl_ID"));
    // The ID can be selected with the mouse for copying.
    lbl_ID->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbl_TypCaption = new QLabel(this);
    lbl_Typ = new QLabel(this);
    lbl_Typ->setObjectName(QStringLiteral("lbl_Typ"));
    lbl_Version = new QLabel(this);
    lbl_Version->setObjectName(QStringLiteral("lbl_Version"));
    kopf->addWidget(lbl_MyName, 0, 0, 1, 4);
    kopf->addWidget(lbl_SerienCaption, 1, 0);
    kopf->addWidget(lbl_ID, 1, 1);
    kopf->addWidget(lbl_Version, 1, 3, Qt::AlignRight);
    kopf->addWidget(lbl_TypCaption, 2, 0);
    kopf->addWidget(lbl_Typ, 2, 1, 1, 3);
    // The empty column 2 takes the spare width, pushing the version to the right edge.
    kopf->setColumnStretch(2, 1);
    haupt->addLayout(kopf);

    // The tabs are added in a fixed order; beschriften addresses them through TabGeraet to
    // TabInfo, whose values must match these positions.
    Register = new QTabWidget(this);
    Register->setObjectName(QStringLiteral("Register"));
    Register->addTab(geraetSeite(), QString());
    Register->addTab(aufzeichnungenSeite(), QString());
    Register->addTab(datenSeite(), QString());
    m_kommentarSeite = kommentarSeite();
    Register->addTab(m_kommentarSeite, QString());
    // The register pages are created with the window as parent and are added after the comment
    // page.
    m_register = std::make_unique<LoggerRegisterSeiten>(m_ctx, m_sitzung->register_(), this);
    m_einstellungenSeite = m_register->einstellungen();
    Register->addTab(m_einstellungenSeite, QString());
    m_infoSeite = m_register->info();
    Register->addTab(m_infoSeite, QString());
    connect(Register, &QTabWidget::currentChanged, this, &frm_Logger::tabGewechselt);
    haupt->addWidget(Register, 1);
}

QWidget *frm_Logger::geraetSeite()
{
    auto *seite = new QWidget(this);
    seite->setObjectName(QStringLiteral("tab_Geraet"));
    auto *l = new QVBoxLayout(seite);
    l->setContentsMargins(8, 8, 8, 8);
    l->setSpacing(8);

    // The columns (one per channel) come with the first display.
    grd_Messungen = kleineTabelle(seite, QStringLiteral("grd_Messungen"), 4, 0);
    grd_Messungen->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Row 1 is twice the font height tall.
    grd_Messungen->verticalHeader()->resizeSection(1, grd_Messungen->fontMetrics().height() * 2);
    l->addWidget(grd_Messungen, 0, Qt::AlignLeft);

    // The state: a picture and the state text.
    auto *zustand = new QFrame(seite);
    zustand->setObjectName(QStringLiteral("pic_ZustandRahmen"));
    zustand->setFrameShape(QFrame::StyledPanel);
    auto *zl = new QHBoxLayout(zustand);
    zl->setContentsMargins(8, 6, 8, 6);
    pic_Zustand = new QLabel(zustand);
    pic_Zustand->setObjectName(QStringLiteral("pic_Zustand"));
    pic_Zustand->setFixedSize(18, 18);
    lbl_Zustand = new QLabel(zustand);
    lbl_Zustand->setObjectName(QStringLiteral("lbl_Zustand"));
    lbl_Zustand->setTextFormat(Qt::PlainText);
    lbl_Zustand->setWordWrap(true);
    zl->addWidget(pic_Zustand, 0, Qt::AlignTop);
    zl->addWidget(lbl_Zustand, 1);
    l->addWidget(zustand);

    auto *unten = new QHBoxLayout;
    unten->setSpacing(10);
    // One value column that stretches; its items exist from kleineTabelle, so their alignment can
    // be set right away.
    grd_Logger = kleineTabelle(seite, QStringLiteral("grd_Logger"), LoggerAnzeige::MaxZeilen, 1);
    grd_Logger->horizontalHeader()->setStretchLastSection(true);
    grd_Logger->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    for (int z = 0; z < LoggerAnzeige::MaxZeilen; ++z)
        grd_Logger->item(z, 0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    unten->addWidget(grd_Logger, 1, Qt::AlignTop);

    auto *rechts = new QVBoxLayout;
    rechts->setSpacing(6);
    btn_Clock = new QPushButton(seite);
    btn_Clock->setObjectName(QStringLiteral("btn_Clock"));
    connect(btn_Clock, &QPushButton::clicked, this, [this] { m_steuerung->UhrStellen(); });
    btn_AlarmReset = new QPushButton(seite);
    btn_AlarmReset->setObjectName(QStringLiteral("btn_AlarmReset"));
    connect(btn_AlarmReset, &QPushButton::clicked, this, [this] { m_steuerung->AlarmReset(); });
    btn_Normsignal = new QPushButton(seite);
    btn_Normsignal->setObjectName(QStringLiteral("btn_Normsignal"));
    // The normalized-signal dialog is reached through the register pages, whose callback opens it
    // over this window.
    connect(btn_Normsignal, &QPushButton::clicked, this, [this] { m_register->NormsignalKonfigurieren(); });
    rechts->addWidget(btn_Clock);
    rechts->addWidget(btn_AlarmReset);
    rechts->addWidget(btn_Normsignal);
    rechts->addSpacing(6);
    lbl_BatterieCaption = new QLabel(seite);
    lbl_BatterieCaption->setObjectName(QStringLiteral("lbl_BatterieCaption"));
    auto *batterie = new QHBoxLayout;
    prg_Batterie = new QProgressBar(seite);
    prg_Batterie->setObjectName(QStringLiteral("prg_Batterie"));
    prg_Batterie->setRange(0, 100);
    prg_Batterie->setValue(0);
    prg_Batterie->setTextVisible(false);
    prg_Batterie->setFixedHeight(14);
    lbl_Batterie = new QLabel(seite);
    lbl_Batterie->setObjectName(QStringLiteral("lbl_Batterie"));
    // Wide enough for 100% so the label does not change size as the value changes.
    lbl_Batterie->setMinimumWidth(lbl_Batterie->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 4);
    batterie->addWidget(prg_Batterie, 1);
    batterie->addWidget(lbl_Batterie);
    rechts->addWidget(lbl_BatterieCaption);
    rechts->addLayout(batterie);
    rechts->addStretch();
    unten->addLayout(rechts);
    l->addLayout(unten, 1);
    return seite;
}

QWidget *frm_Logger::aufzeichnungenSeite()
{
    auto *seite = new QWidget(this);
    seite->setObjectName(QStringLiteral("tab_Aufzeichnungen"));
    auto *l = new QVBoxLayout(seite);
    l->setContentsMargins(8, 8, 8, 8);
    grd_Aufzeichnungen = new QTableWidget(0, 5, seite);
    grd_Aufzeichnungen->setObjectName(QStringLiteral("grd_Aufzeichnungen"));
    grd_Aufzeichnungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Aufzeichnungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Aufzeichnungen->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_Aufzeichnungen->verticalHeader()->setVisible(false);
    grd_Aufzeichnungen->horizontalHeader()->setStretchLastSection(true);
    grd_Aufzeichnungen->verticalHeader()->setDefaultSectionSize(grd_Aufzeichnungen->fontMetrics().height() + 6);
    // A single click already selects the recording; the double click is handled apart.
    connect(grd_Aufzeichnungen, &QTableWidget::cellClicked, this,
            [this](int zeile, int) { m_steuerung->AufzeichnungWaehlen(zeile); });
    connect(grd_Aufzeichnungen, &QTableWidget::cellDoubleClicked, this,
            [this](int zeile, int) { aufzeichnungDoppelklick(zeile); });
    l->addWidget(grd_Aufzeichnungen);
    return seite;
}

QWidget *frm_Logger::datenSeite()
{
    auto *seite = new QWidget(this);
    seite->setObjectName(QStringLiteral("tab_Daten"));
    auto *l = new QVBoxLayout(seite);
    l->setContentsMargins(8, 8, 8, 8);
    l->setSpacing(6);
    auto *oben = new QHBoxLayout;
    // Three rows and one value column sized to its contents.
    grd_DatenInfo = kleineTabelle(seite, QStringLiteral("grd_DatenInfo"), 3, 1);
    grd_DatenInfo->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    grd_DatenInfo->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    oben->addWidget(grd_DatenInfo, 0, Qt::AlignTop);
    for (int i = 0; i < 2; ++i) {
        fra_Legende[i] = new QGroupBox(seite);
        fra_Legende[i]->setObjectName(QStringLiteral("fra_Legende%1").arg(i));
        auto *fl = new QVBoxLayout(fra_Legende[i]);
        fl->setContentsMargins(8, 4, 8, 6);
        lbl_Legende[i] = new QLabel(fra_Legende[i]);
        lbl_Legende[i]->setTextFormat(Qt::PlainText);
        // Long designations and measurement kinds (Czech, French) wrap
        // instead of running past the window's edge.
        lbl_Legende[i]->setWordWrap(true);
        lbl_Legende[i]->setObjectName(QStringLiteral("lbl_Legende%1").arg(i));
        fl->addWidget(lbl_Legende[i]);
        // Both legend boxes start hidden.
        fra_Legende[i]->setVisible(false);
        oben->addWidget(fra_Legende[i], 1, Qt::AlignTop);
    }
    oben->addStretch();
    l->addLayout(oben);

    lbl_KeineDaten = new QLabel(seite);
    lbl_KeineDaten->setObjectName(QStringLiteral("lbl_KeineDaten"));
    lbl_KeineDaten->setAlignment(Qt::AlignCenter);
    lbl_KeineDaten->setWordWrap(true);
    l->addWidget(lbl_KeineDaten, 1);

    grd_Daten = new QTableView(seite);
    grd_Daten->setObjectName(QStringLiteral("grd_Daten"));
    grd_Daten->setModel(m_tabelle);
    grd_Daten->verticalHeader()->setVisible(false);
    // Uniform rows: the view never asks for the height of a row it does not show.
    grd_Daten->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grd_Daten->verticalHeader()->setDefaultSectionSize(grd_Daten->fontMetrics().height() + 4);
    grd_Daten->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grd_Daten->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grd_Daten->setWordWrap(false);
    grd_Daten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Daten->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The table starts hidden; the statistics panel created below reads that flag and starts
    // hidden as well, then follows the table through its event filter.
    grd_Daten->setVisible(false);
    l->addWidget(grd_Daten, 1);
    // The source reads the model at each computation, so the panel always sees the current data.
    m_statistik = new StatistikTafel(m_ctx, grd_Daten, [this] { return statistik::ausLogger(m); }, seite);
    l->addWidget(m_statistik);
    return seite;
}

QWidget *frm_Logger::kommentarSeite()
{
    auto *seite = new QWidget(this);
    seite->setObjectName(QStringLiteral("tab_Kommentar"));
    auto *l = new QVBoxLayout(seite);
    l->setContentsMargins(8, 8, 8, 8);
    l->setSpacing(6);

    auto *name = new QHBoxLayout;
    lbl_NameCaption = new QLabel(seite);
    txb_Name = new QLineEdit(seite);
    txb_Name->setObjectName(QStringLiteral("txb_Name"));
    // The same limit applies when geladen fills the box; textEdited comes only from the user's
    // typing, not from setText.
    txb_Name->setMaxLength(MaxNamenLaenge);
    lbl_NameCaption->setBuddy(txb_Name);
    connect(txb_Name, &QLineEdit::textEdited, this, &frm_Logger::nameGeaendert);
    name->addWidget(lbl_NameCaption);
    name->addWidget(txb_Name, 1);
    l->addLayout(name);

    lbl_KeineDaten2 = new QLabel(seite);
    lbl_KeineDaten2->setObjectName(QStringLiteral("lbl_KeineDaten2"));
    lbl_KeineDaten2->setAlignment(Qt::AlignCenter);
    lbl_KeineDaten2->setWordWrap(true);
    l->addWidget(lbl_KeineDaten2, 1);

    txb_Kommentar = new QPlainTextEdit(seite);
    txb_Kommentar->setObjectName(QStringLiteral("txb_Kommentar"));
    // The system's fixed-width font, preferring Courier New where present, at 9.75 points.
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setFamilies({QStringLiteral("Courier New"), mono.family()});
    mono.setPointSizeF(9.75);
    txb_Kommentar->setFont(mono);
    txb_Kommentar->setLineWrapMode(QPlainTextEdit::NoWrap);
    txb_Kommentar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txb_Kommentar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // textChanged also comes when the text is set by code, not only on typing.
    connect(txb_Kommentar, &QPlainTextEdit::textChanged, this, &frm_Logger::kommentarGeaendert);
    l->addWidget(txb_Kommentar, 1);

    fra_Vorlage = new QGroupBox(seite);
    fra_Vorlage->setObjectName(QStringLiteral("fra_Vorlage"));
    auto *v = new QGridLayout(fra_Vorlage);
    v->setContentsMargins(8, 6, 8, 8);
    txb_Vorlage = new QLineEdit(fra_Vorlage);
    txb_Vorlage->setObjectName(QStringLiteral("txb_Vorlage"));
    // The typed name is the template once Enter is pressed or the box is left.
    connect(txb_Vorlage, &QLineEdit::editingFinished, this, [this] {
        // Stored and saved only when a settings object exists and the name differs from the stored
        // one.
        if (m_ctx.einstellungen && m_ctx.einstellungen->StandardCommentFilename != txb_Vorlage->text()) {
            m_ctx.einstellungen->StandardCommentFilename = txb_Vorlage->text();
            m_ctx.einstellungen->SaveStandardCommentOptions();
        }
    });
    btn_VorlageAendern = new QPushButton(fra_Vorlage);
    btn_VorlageAendern->setObjectName(QStringLiteral("btn_VorlageAendern"));
    connect(btn_VorlageAendern, &QPushButton::clicked, this, &frm_Logger::vorlageAendern);
    btn_VorlageLaden = new QPushButton(fra_Vorlage);
    btn_VorlageLaden->setObjectName(QStringLiteral("btn_VorlageLaden"));
    connect(btn_VorlageLaden, &QPushButton::clicked, this, &frm_Logger::VorlageLaden);
    chk_Automatisch = new QCheckBox(fra_Vorlage);
    chk_Automatisch->setObjectName(QStringLiteral("chk_Automatisch"));
    chk_Ueberschreiben = new QCheckBox(fra_Vorlage);
    chk_Ueberschreiben->setObjectName(QStringLiteral("chk_Ueberschreiben"));
    // Both switches go to the same handler.
    connect(chk_Automatisch, &QCheckBox::toggled, this, &frm_Logger::vorlageOptionen);
    connect(chk_Ueberschreiben, &QCheckBox::toggled, this, &frm_Logger::vorlageOptionen);
    v->addWidget(txb_Vorlage, 0, 0, 1, 2);
    v->addWidget(btn_VorlageAendern, 0, 2);
    v->addWidget(chk_Automatisch, 1, 0);
    v->addWidget(chk_Ueberschreiben, 1, 1);
    v->addWidget(btn_VorlageLaden, 1, 2);
    v->setColumnStretch(1, 1);
    l->addWidget(fra_Vorlage);
    return seite;
}

void frm_Logger::beschriften()
{
    const Kontext &c = m_ctx;
    lbl_SerienCaption->setText(c.Text(919) + QLatin1Char(':'));
    Register->setTabText(TabGeraet, c.Text(969));
    Register->setTabText(TabAufzeichnungen, c.Text(601));
    Register->setTabText(TabDaten, c.Text(m.P_DatenDatei() ? 971 : 970));
    Register->setTabText(TabKommentar, c.Text(972));
    Register->setTabText(TabEinstellungen, c.Text(857));
    Register->setTabText(TabInfo, c.Text(315));
    // Four labels for four rows; the double-height row 1 has an empty label.
    grd_Messungen->setVerticalHeaderLabels({c.Text(914), c.Text(343), QString(), c.Text(906)});
    grd_Logger->setVerticalHeaderLabels(
        {c.Text(901), c.Text(956), c.Text(907), c.Text(904), c.Text(905), c.Text(957), c.Text(601)});
    grd_Aufzeichnungen->setHorizontalHeaderLabels({c.Text(908), c.Text(907), c.Text(904), c.Text(905), c.Text(956)});
    grd_DatenInfo->setVerticalHeaderLabels({c.Text(907), c.Text(904), c.Text(905)});
    btn_Clock->setText(c.Text(651));
    btn_AlarmReset->setText(c.Text(229));
    // Text 233 is also the dialog's title: the button adds its access key itself.
    btn_Normsignal->setText(QLatin1Char('&') + c.Text(233));
    lbl_BatterieCaption->setText(c.Text(903));
    for (QGroupBox *f : fra_Legende)
        f->setTitle(QString(c.Text(182)).remove(QLatin1Char('&')));
    lbl_NameCaption->setText(c.Text(960) + QLatin1Char(':'));
    fra_Vorlage->setTitle(c.Text(604));
    btn_VorlageAendern->setText(c.Text(612));
    btn_VorlageLaden->setText(c.Text(608));
    chk_Automatisch->setText(c.Text(605));
    chk_Automatisch->setToolTip(c.Text(606));
    chk_Ueberschreiben->setText(c.Text(607));
    if (const Einstellungen *e = c.einstellungen) {
        // Signals are blocked so that copying the stored options into the switches does not run
        // vorlageOptionen.
        const QSignalBlocker b1(chk_Automatisch), b2(chk_Ueberschreiben);
        txb_Vorlage->setText(e->StandardCommentFilename);
        chk_Automatisch->setChecked(e->StandardCommentAutomatic);
        chk_Ueberschreiben->setChecked(e->StandardCommentOverwrite);
    }
    // For a data file neither switch is shown; otherwise overwriting is offered only while
    // automatic loading is checked.
    chk_Ueberschreiben->setVisible(chk_Automatisch->isChecked() && !m.P_DatenDatei());
    chk_Automatisch->setVisible(!m.P_DatenDatei());
}

void frm_Logger::geladen()
{
    // Data files are not handled here.
    if (m.P_DatenDatei())
        return;
    // An empty name leaves the box as it is; a longer one is cut to the box's length limit.
    if (!m.MyName.isEmpty())
        txb_Name->setText(m.MyName.left(MaxNamenLaenge));
    zeigeDatenGrid(false);
    anzeigen();
    CheckMenues();
}

void frm_Logger::alleKinderBeobachten()
{
    // A right click anywhere opens the Logger menu; every click counts as activity.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

bool frm_Logger::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // Every mouse press anywhere in the window sets the time of the last activity, when a clock
    // exists; the press is not consumed.
    if (ereignis->type() == QEvent::MouseButtonPress && m_ctx.uhr)
        m_ctx.LetzteAktivitaet = m_ctx.uhr->jetzt();
    if (ereignis->type() == QEvent::ContextMenu) {
        // Text boxes keep their own edit menu.
        QObject *o = objekt;
        // Walks up from the event's target, so a right click on a text box's inner viewport also
        // counts as the box.
        while (o && o != this) {
            if (o == txb_Kommentar || o == txb_Name || o == txb_Vorlage)
                return QWidget::eventFilter(objekt, ereignis);
            o = o->parent();
        }
        // The Logger menu opens at the cursor and the event is consumed, so no other context menu
        // follows.
        mnu_Logger->popup(QCursor::pos());
        return true;
    }
    return QWidget::eventFilter(objekt, ereignis);
}
