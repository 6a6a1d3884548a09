/*
 * Builds the main window: a work area for child windows, menus, a toolbar and a five-panel status
 * bar, all captioned from the context's text table. Commands come from the public befehle
 * callbacks, read at trigger time; a callback left empty shows its command disabled, and menu and
 * toolbar commands pass through befehlErlaubt in menueBefehl and toolbarKlick before they run. The
 * control object holds the shown state (button flags, panel texts, the panel picture) and signals
 * ansichtGeaendert, on which zustandAnzeigen copies that state to the widgets, while the timer
 * drives its TimerTick. BeschrifteHauptfenster writes into actions and panels that the three build
 * steps create, so it must follow construction.
 */
#include "app/ui/MDI.h"

#include "app/FensterListen.h"
#include "app/FensterPlatz.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Uhr.h"
#include "bus/BusVerbindung.h"
#include "app/ui/Symbole.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

// The build steps fill every pointer that BeschrifteHauptfenster and zustandAnzeigen use; the
// timer is created stopped and runs only after starteTimer.
MDI::MDI(Kontext &ctx, FensterListen &listen, Hauptsteuerung &steuerung, QWidget *eltern)
    : QMainWindow(eltern), m_ctx(ctx), m_listen(listen), m_steuerung(steuerung)
{
    setObjectName(QStringLiteral("MDI"));
    setWindowTitle(produkt::Name);
    setWindowIcon(symbole::programm());
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(QColor(0x8d, 0x99, 0xa6));
    // A window moved past an edge stays reachable.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    menuesAufbauen();
    toolbarAufbauen();
    statusbarAufbauen();
    m_timer = new QTimer(this);
    m_timer->setInterval(Hauptsteuerung::TimerIntervallMs);
    connect(m_timer, &QTimer::timeout, this, &MDI::tick);
    connect(&m_steuerung, &Hauptsteuerung::ansichtGeaendert, this, &MDI::zustandAnzeigen);
    connect(&m_steuerung, &Hauptsteuerung::timerFehler, this, [this](const QString &text) {
        // No tick runs while the box is open.
        m_timer->stop();
        QMessageBox::critical(this, produkt::Name, text);
        m_timer->start();
    });
    connect(&m_steuerung, &Hauptsteuerung::automatischGetrennt, this, [this](const QString &text) {
        m_ctx.ZeigeMeldung(text, mb::OkOnly | mb::Information, produkt::Name);
    });
    // Each activation change swaps the menu bar between the main menus and the active child's
    // registered menus.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &MDI::aktivesKindGeaendert);
    resize(1100, 720);
}

MDI::~MDI()
{
    // Child windows still open go with the work area, after this window's
    // members: their end must not reach the menu bookkeeping any more.
    for (QWidget *kind : m_kindMenues.keys())
        disconnect(kind, nullptr, this, nullptr);
}

// Captions stay empty here and are filled by BeschrifteHauptfenster. The lambdas capture this and
// read befehle at click time, so callbacks wired after construction still take effect.
void MDI::menuesAufbauen()
{
    mnu_Datei = menuBar()->addMenu(QString());
    mnu_Datei->setObjectName(QStringLiteral("mnu_Datei"));
    mnu_DOeffnen = mnu_Datei->addAction(QString(), this, [this] { menueBefehl(befehle.dateiOeffnen); });
    mnu_DOeffnen->setShortcut(QKeySequence::Open);
    mnu_DAnsichtOeffnen = mnu_Datei->addAction(QString(), this, [this] { menueBefehl(befehle.ansichtOeffnen); });
    mnu_DAnsichtSpeichern = mnu_Datei->addAction(QString(), this, [this] { menueBefehl(befehle.ansichtSpeichern); });
    // Slot 0 is the separator before the recent entries; slots 1 to 4 are the entries, hidden
    // until LetzteDateienZeigen gives them a path.
    mnu_DLetzteDatei[0] = mnu_Datei->addSeparator();
    for (int i = 1; i <= 4; ++i) {
        QAction *a = mnu_Datei->addAction(QString());
        a->setObjectName(QStringLiteral("mnu_DLetzteDatei%1").arg(i));
        // This callback takes the path as argument, so it cannot go through menueBefehl and checks
        // befehlErlaubt itself; the path comes from the action's data, since the text carries the
        // number prefix and doubled ampersands.
        connect(a, &QAction::triggered, this, [this, a] {
            if (!m_steuerung.befehlErlaubt() || !befehle.zuletztOeffnen)
                return;
            befehle.zuletztOeffnen(a->data().toString());
        });
        mnu_DLetzteDatei[i] = a;
    }
    mnu_Datei->addSeparator();
    mnu_DEnde = mnu_Datei->addAction(QString(), this, &MDI::exitAusMenue);
    mnu_DEnde->setShortcut(QKeySequence::Quit);
    // An empty list starts all four entries and their separator hidden.
    LetzteDateienZeigen({});

    mnu_Logger = menuBar()->addMenu(QString());
    mnu_Logger->setObjectName(QStringLiteral("mnu_Logger"));
    mnu_LVerbinden = mnu_Logger->addAction(QString(), this, [this] { menueBefehl(befehle.loggerVerbinden); });
    // Passing true lets Close connection run even while befehlErlaubt refuses, as during a
    // read-out.
    mnu_LTrennen = mnu_Logger->addAction(QString(), this, [this] { menueBefehl(befehle.verbindungTrennen, true); });
    mnu_LTrennen->setObjectName(QStringLiteral("mnu_LTrennen"));

    mnu_Konfiguration = menuBar()->addMenu(QString());
    mnu_Konfiguration->setObjectName(QStringLiteral("mnu_Konfiguration"));
    // Greyed entries tell why in their tips.
    mnu_Logger->setToolTipsVisible(true);
    mnu_Konfiguration->setToolTipsVisible(true);
    mnu_KAnschluss = mnu_Konfiguration->addAction(QString(), this, [this] {
        menueBefehl(befehle.anschlussKonfigurieren, true);
    });
    mnu_KAutoread = mnu_Konfiguration->addAction(QString(), this, [this] { menueBefehl(befehle.autoreadKonfigurieren, true); });
    mnu_KSprache = mnu_Konfiguration->addAction(QString(), this, [this] { menueBefehl(befehle.sprache, true); });

    // About: the user guide (F1) and the program's information.
    mnu_InfoMenue = menuBar()->addMenu(QString());
    mnu_InfoMenue->setObjectName(QStringLiteral("mnu_Info"));
    // F1 opens the guide from the main window and from every child window,
    // whichever menus are shown: the action belongs to the window as well.
    mnu_Hilfe = mnu_InfoMenue->addAction(QString(), this, [this] { menueBefehl(befehle.hilfe, true); });
    mnu_Hilfe->setObjectName(QStringLiteral("hilfe"));
    mnu_Hilfe->setShortcut(QKeySequence::HelpContents);
    addAction(mnu_Hilfe);
    mnu_Info = mnu_InfoMenue->addAction(QString(), this, [this] { menueBefehl(befehle.info, true); });
    // The main menus are kept as their menu-bar actions so aktivesKindGeaendert can put them back
    // after a child's menus replaced them; a menu added after this line would be lost on the first
    // switch.
    m_hauptMenues = menuBar()->actions();
}

// Positions run from 1 to knopf::Anzahl; a separator position gets no action, so its m_knoepfe
// slot stays null and only real button positions may be dereferenced there.
void MDI::toolbarAufbauen()
{
    m_toolbar = addToolBar(QStringLiteral("Toolbar"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(24, 24));
    for (int pos = 1; pos <= knopf::Anzahl; ++pos) {
        if (knopf::istTrenner(pos)) {
            // 16 and 17 stand together: one visible gap is enough.
            if (pos != 17)
                m_toolbar->addSeparator();
            continue;
        }
        QAction *a = m_toolbar->addAction(symbole::knopf(pos), QString());
        // The description serves as object name and as data; knopf(int) finds a button by that
        // data rather than through m_knoepfe.
        a->setObjectName(QStringLiteral("btn_") + knopf::beschreibung(pos));
        a->setData(knopf::beschreibung(pos));
        connect(a, &QAction::triggered, this, [this, pos] { toolbarKlick(pos); });
        m_knoepfe[pos] = a;
    }
}

// Panels are indexed 1 to 5 to match m_steuerung.panel; slot 0 is unused and the empty first key
// only keeps the indices aligned.
void MDI::statusbarAufbauen()
{
    const char *schluessel[6] = {"", "time", "date", "connection", "connection2", "autoread"};
    for (int i = 1; i <= 5; ++i) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(schluessel[i]));
        l->setContentsMargins(6, 0, 6, 0);
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        m_panels[i] = l;
        // The picture label is added just before panel 3, so it sits left of the connection text.
        if (i == 3) {
            m_panel3Bild = new QLabel(this);
            m_panel3Bild->setObjectName(QStringLiteral("connectionPicture"));
            statusBar()->addWidget(m_panel3Bild, 0);
        }
        // Panels 3 and 4 stretch with factors 3 and 2, panel 5 sits at the right edge as a
        // permanent widget, and panels 1 and 2 keep their size.
        if (i == 3 || i == 4)
            statusBar()->addWidget(l, i == 3 ? 3 : 2);
        else if (i == 5)
            statusBar()->addPermanentWidget(l, 0);
        else
            statusBar()->addWidget(l, 0);
    }
    // A click on the status bar counts as activity, like a menu or toolbar click.
    statusBar()->installEventFilter(this);
    for (int i = 1; i <= 5; ++i)
        m_panels[i]->installEventFilter(this);
    // The picture needs its own filter so a click on it acts like a click on panel 3.
    m_panel3Bild->installEventFilter(this);
    m_panels[1]->setMinimumWidth(70);
    m_panels[2]->setMinimumWidth(90);
    m_panels[3]->setMinimumWidth(260);
    // Plain text keeps a port or line name from being read as rich text.
    m_panels[3]->setTextFormat(Qt::PlainText);
}

// Besides captions this resets the control's button flags: Save and Print start disabled, Start,
// Stop and Read hidden, and Print is visible only when a printer is present. A second call resets
// those flags as well; zustandAnzeigen then carries them to the toolbar.
void MDI::BeschrifteHauptfenster()
{
    const Kontext &c = m_ctx;
    mnu_Datei->setTitle(c.Text(100));
    mnu_DOeffnen->setText(c.Text(102));
    mnu_DAnsichtOeffnen->setText(c.Text(110));
    mnu_DAnsichtSpeichern->setText(c.Text(111));
    mnu_DEnde->setText(c.Text(106));
    mnu_Logger->setTitle(c.Text(160));
    mnu_LVerbinden->setText(c.Text(161));
    mnu_LTrennen->setText(c.Text(166));
    mnu_Konfiguration->setTitle(c.Text(150));
    mnu_KAnschluss->setText(c.Text(151));
    mnu_KAutoread->setText(c.Text(153));
    mnu_KSprache->setText(c.Text(152));
    mnu_InfoMenue->setTitle(c.Text(199));
    mnu_Info->setText(c.Text(199));
    mnu_Hilfe->setText(c.Text(196));

    // Each button takes the same text entry for its caption and tip; a position not listed keeps
    // its empty caption.
    const std::pair<int, int> tipps[] = {
        {knopf::Open, 310}, {knopf::Save, 311}, {knopf::Print, 316}, {knopf::Search, 312},
        {knopf::Start, 319}, {knopf::Stop, 318}, {knopf::Read, 313}, {knopf::Clear, 602},
        {knopf::Funktion, 320}, {knopf::Diagram, 309}, {knopf::Interface, 314}, {knopf::Info, 315},
    };
    for (const auto &[pos, text] : tipps) {
        m_knoepfe[pos]->setText(c.Text(text));
        m_knoepfe[pos]->setToolTip(c.Text(text));
    }
    m_panels[1]->setToolTip(c.Text(300));
    m_panels[2]->setToolTip(c.Text(301));
    m_panels[3]->setToolTip(c.Text(303));
    m_panel3Bild->setToolTip(c.Text(303));
    m_panels[5]->setToolTip(c.Text(304));

    m_steuerung.knoepfe[knopf::Save].aktiv = false;
    m_steuerung.knoepfe[knopf::Print].aktiv = false;
    m_steuerung.knoepfe[knopf::Start].sichtbar = false;
    m_steuerung.knoepfe[knopf::Stop].sichtbar = false;
    m_steuerung.knoepfe[knopf::Read].sichtbar = false;
    m_steuerung.knoepfe[knopf::Print].sichtbar = m_ctx.DruckerVorhanden;
    zustandAnzeigen();
}

// Searches the toolbar's actions rather than m_knoepfe. A position with an empty description
// returns null instead of matching a separator, whose data is empty too.
QAction *MDI::knopf(int position) const
{
    const QString beschreibung = knopf::beschreibung(position);
    for (QAction *a : m_toolbar->actions())
        if (!beschreibung.isEmpty() && a->data().toString() == beschreibung)
            return a;
    return nullptr;
}

QLabel *MDI::statusPanel(int panel) const
{
    // Any panel outside 1 to 5, including 0, gives null.
    return panel >= 1 && panel <= 5 ? m_panels[panel] : nullptr;
}

// Each listed button is visible when its flag says so and enabled only when its flag is active and
// its callback is wired. The grey reason is asked for only for wired callbacks, so an unwired
// button carries just its name as tip.
void MDI::zustandAnzeigen()
{
    const std::pair<int, const std::function<void()> *> befehl[] = {
        {knopf::Open, &befehle.dateiOeffnen}, {knopf::Save, &befehle.speichern},
        {knopf::Print, &befehle.drucken}, {knopf::Search, &befehle.loggerVerbinden},
        {knopf::Start, &befehle.loggerStarten}, {knopf::Stop, &befehle.loggerStoppen},
        {knopf::Read, &befehle.loggerLesen}, {knopf::Clear, &befehle.loggerLoeschen},
        {knopf::Funktion, &befehle.neueFunktion}, {knopf::Diagram, &befehle.neuesDiagramm},
        {knopf::Interface, &befehle.anschlussKonfigurieren}, {knopf::Info, &befehle.info},
    };
    for (const auto &[pos, b] : befehl) {
        const KnopfZustand &z = m_steuerung.knoepfe[pos];
        m_knoepfe[pos]->setVisible(z.sichtbar);
        m_knoepfe[pos]->setEnabled(z.aktiv && static_cast<bool>(*b));
        // A greyed button says why, in its tip and in the status bar.
        const int grund = *b ? m_steuerung.GrauGrund(pos) : 0;
        grauTipp(m_knoepfe[pos], grund ? m_ctx.Text(grund) : QString());
    }
    // The Configuration entry shares the Interface button's grey reason.
    grauTipp(mnu_KAnschluss, m_steuerung.GrauGrund(knopf::Interface) ? m_ctx.Text(m_steuerung.GrauGrund(knopf::Interface))
                                                                      : QString());
    // Close connection carries text 635 as its reason whenever no connection is open.
    grauTipp(mnu_LTrennen, verbindungOffen() ? QString() : m_ctx.Text(635));
    for (int i = 1; i <= 5; ++i) {
        // The connection panel names the open port before any logger window
        // does, and says "not connected" instead of staying empty.
        QString text = m_steuerung.panel[i];
        if (i == 3 && text.isEmpty())
            text = verbindungOffen() ? m_ctx.verbindung->AnschlussText : m_ctx.Text(636);
        if (m_panels[i]->text() != text)
            m_panels[i]->setText(text);
    }
    m_panels[3]->setEnabled(verbindungOffen());
    // Panels 4 and 5 disappear while their text is empty; panel 3 stays and is only greyed without
    // a connection.
    m_panels[4]->setVisible(!m_steuerung.panel[4].isEmpty());
    switch (m_steuerung.bild3) {
    case PanelBild::Oeffnen: m_panel3Bild->setPixmap(symbole::panelOeffnen()); break;
    case PanelBild::Waehlen: m_panel3Bild->setPixmap(symbole::panelWaehlen()); break;
    case PanelBild::Keins: m_panel3Bild->clear(); break;
    }
    m_panel3Bild->setVisible(m_steuerung.bild3 != PanelBild::Keins);
    m_panels[5]->setVisible(!m_steuerung.panel[5].isEmpty());
    // The connection panel closes an open connection on a click, and says so.
    const bool offen = verbindungOffen() && static_cast<bool>(befehle.verbindungTrennen);
    // With a connection open and the close callback wired the tip reads text 303, ": " and text
    // 168; otherwise text 303 alone.
    const QString tipp = offen ? m_ctx.Text(303) + QStringLiteral(": ") + m_ctx.Text(168) : m_ctx.Text(303);
    for (QLabel *l : {m_panels[3], m_panel3Bild}) {
        l->setToolTip(tipp);
        l->setCursor(offen ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    // This entry needs the control's verbindungsMenueAktiv flag as well as a wired callback, and
    // Close connection also needs an open connection; the other entries depend only on their
    // callback.
    mnu_KAnschluss->setEnabled(m_steuerung.verbindungsMenueAktiv && static_cast<bool>(befehle.anschlussKonfigurieren));
    mnu_DOeffnen->setEnabled(static_cast<bool>(befehle.dateiOeffnen));
    mnu_DAnsichtOeffnen->setEnabled(static_cast<bool>(befehle.ansichtOeffnen));
    mnu_DAnsichtSpeichern->setEnabled(static_cast<bool>(befehle.ansichtSpeichern));
    mnu_LVerbinden->setEnabled(static_cast<bool>(befehle.loggerVerbinden));
    mnu_LTrennen->setEnabled(verbindungOffen() && static_cast<bool>(befehle.verbindungTrennen));
    mnu_Hilfe->setEnabled(static_cast<bool>(befehle.hilfe));
    mnu_KAutoread->setEnabled(static_cast<bool>(befehle.autoreadKonfigurieren));
    mnu_KSprache->setEnabled(static_cast<bool>(befehle.sprache));
    for (int i = 1; i <= 4; ++i)
        mnu_DLetzteDatei[i]->setEnabled(static_cast<bool>(befehle.zuletztOeffnen));
}

// Example: action text "&Open" with reason "busy" gives the tip "Open – busy" and the status tip
// "busy"; with no reason the tip is "Open" and the status tip is cleared.
void MDI::grauTipp(QAction *a, const QString &grund)
{
    // The command's own name first; a reason follows while it is greyed.
    const QString name = a->text().remove(QLatin1Char('&'));
    const QString tipp = grund.isEmpty() ? name : name + QStringLiteral(" – ") + grund;
    a->setToolTip(tipp);
    a->setStatusTip(grund);
}

void MDI::starteTimer()
{
    m_timer->start();
}

// The window closes itself only once MDI_entladen is set and imTick reports false, so closeEvent
// does not start while the control counts itself inside a tick.
void MDI::tick()
{
    m_steuerung.TimerTick();
    if (m_steuerung.MDI_entladen && !m_steuerung.imTick())
        close();
}

// Maps a position to its callback; Clear also needs LoggerLoeschenErlaubt, and any position not
// listed returns without action.
void MDI::toolbarKlick(int position)
{
    // While a read-out runs a click only counts as activity.
    if (!m_steuerung.befehlErlaubt())
        return;
    const std::function<void()> *b = nullptr;
    switch (position) {
    case knopf::Open: b = &befehle.dateiOeffnen; break;
    case knopf::Save: b = &befehle.speichern; break;
    case knopf::Print: b = &befehle.drucken; break;
    case knopf::Search: b = &befehle.loggerVerbinden; break;
    case knopf::Start: b = &befehle.loggerStarten; break;
    case knopf::Stop: b = &befehle.loggerStoppen; break;
    case knopf::Read: b = &befehle.loggerLesen; break;
    case knopf::Clear:
        if (!m_steuerung.LoggerLoeschenErlaubt())
            return;
        b = &befehle.loggerLoeschen;
        break;
    case knopf::Funktion: b = &befehle.neueFunktion; break;
    case knopf::Diagram: b = &befehle.neuesDiagramm; break;
    case knopf::Interface: b = &befehle.anschlussKonfigurieren; break;
    case knopf::Info: b = &befehle.info; break;
    default: return;
    }
    if (b && *b) {
        (*b)();
        // A dialog may have been open for long: its end counts as activity too.
        notiereAktivitaet();
    }
}

// Without a clock in the context the last-activity time stays as it was.
void MDI::notiereAktivitaet()
{
    if (m_ctx.uhr)
        m_ctx.LetzteAktivitaet = m_ctx.uhr->jetzt();
}

// befehlErlaubt is called in every case, since it also counts the click as activity;
// waehrendAuslesen only decides whether its refusal stops the command.
void MDI::menueBefehl(const std::function<void()> &befehl, bool waehrendAuslesen)
{
    const bool erlaubt = m_steuerung.befehlErlaubt();
    if (!erlaubt && !waehrendAuslesen)
        return;
    if (befehl) {
        befehl();
        notiereAktivitaet();
    }
}

// Example: for the list ["C:/a&b.dat"] entry 1 reads "&1 C:/a&&b.dat", so 1 is the access key and
// the ampersand shows, and entries 2 to 4 hide. An empty path hides its own slot only, and the
// separator shows only when the first path is non-empty.
void MDI::LetzteDateienZeigen(const QStringList &eintraege)
{
    for (int i = 1; i <= 4; ++i) {
        const bool da = i <= eintraege.size() && !eintraege.at(i - 1).isEmpty();
        // An "&" in a path is shown, not taken as the entry's access key.
        const QString text = da ? QString(eintraege.at(i - 1)).replace(QLatin1Char('&'), QLatin1String("&&")) : QString();
        mnu_DLetzteDatei[i]->setText(da ? QStringLiteral("&%1 %2").arg(i).arg(text) : QString());
        mnu_DLetzteDatei[i]->setData(da ? eintraege.at(i - 1) : QString());
        mnu_DLetzteDatei[i]->setVisible(da);
    }
    mnu_DLetzteDatei[0]->setVisible(!eintraege.isEmpty() && !eintraege.first().isEmpty());
}

QMdiSubWindow *MDI::kindHinzufuegen(QWidget *fenster)
{
    QMdiSubWindow *sub = m_mdi->addSubWindow(fenster);
    // Closing the frame destroys it together with the child widget, which fires the destroyed
    // handler set in setzeKindMenue.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The child's own File / Close carries Ctrl+W (and asks about unsaved
    // data); the same keys on the frame's system menu would make the
    // shortcut ambiguous, and then neither would close.
    if (QMenu *system = sub->systemMenu())
        for (QAction *a : system->actions())
            for (const QKeySequence &k : QKeySequence::keyBindings(QKeySequence::Close))
                if (a->shortcuts().contains(k)) {
                    a->setShortcuts({});
                    // This ends only the key loop; the remaining system menu actions are still
                    // checked.
                    break;
                }
    return sub;
}

// Occupied rectangles are gathered before showing, skipping this window and any hidden, minimised
// or maximised one, so only normal frames steer the placement. A maximised window or a hidden work
// area keeps Qt's own position. The cascade step is one title bar plus 4 pixels: with a 20-pixel
// title bar each step is 24.
void MDI::kindZeigen(QMdiSubWindow *sub, QSize groesse)
{
    QList<QRect> belegt;
    for (QMdiSubWindow *s : m_mdi->subWindowList())
        if (s != sub && s->isVisible() && !s->isMinimized() && !s->isMaximized())
            belegt << s->geometry();
    sub->resize(groesse);
    sub->show();
    if (sub->isMaximized() || !m_mdi->isVisible())
        return;
    const int stufe = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub) + 4;
    sub->setGeometry(fensterplatz::neu(m_mdi->viewport()->rect(), groesse, belegt, stufe));
}

void MDI::setzeKindMenue(QWidget *kind, const QList<QMenu *> &menues)
{
    m_kindMenues.insert(kind, menues);
    // On destruction the entry is dropped and the menu bar rebuilt for whichever child is active
    // then, so a closed child's menus do not stay shown.
    connect(kind, &QObject::destroyed, this, [this, kind] {
        m_kindMenues.remove(kind);
        aktivesKindGeaendert(m_mdi->activeSubWindow());
    });
}

// No active child, or one without registered menus, brings back the main menus; Exit is visible
// only then.
void MDI::aktivesKindGeaendert(QMdiSubWindow *fenster)
{
    // The active child's menus take the place of the main menus.
    QWidget *kind = fenster ? fenster->widget() : nullptr;
    const auto it = kind ? m_kindMenues.constFind(kind) : m_kindMenues.cend();
    menuBar()->clear();
    if (it != m_kindMenues.cend()) {
        for (QMenu *m : *it)
            menuBar()->addMenu(m);
    } else {
        menuBar()->addActions(m_hauptMenues);
    }
    mnu_DEnde->setVisible(it == m_kindMenues.cend());
}

void MDI::exitAusMenue()
{
    // The main window's own Exit ends at once, or does nothing.
    if (!m_steuerung.sofortBeendenErlaubt())
        return;
    // close still runs closeEvent with all its checks.
    m_beendenBestaetigt = true;
    close();
}

// The event is never consumed: after activity is noted and a panel click handled it goes on to the
// default filter.
bool MDI::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::MouseButtonPress)
        m_steuerung.befehlErlaubt();
    if (ereignis->type() == QEvent::MouseButtonRelease && (objekt == m_panels[3] || objekt == m_panel3Bild))
        verbindungsPanelKlick();
    return QMainWindow::eventFilter(objekt, ereignis);
}

bool MDI::verbindungOffen() const
{
    return m_ctx.verbindung && m_ctx.verbindung->AnschlussOffen;
}

void MDI::verbindungsPanelKlick()
{
    // Nothing happens while a message box is already shown, so a click cannot stack a second
    // question.
    if (!verbindungOffen() || !befehle.verbindungTrennen || m_ctx.flags.MeldungAktiv)
        return;
    // A modem line has its name; a port is named as its panel names it.
    const QString name = m_ctx.verbindung->VerbindungsName.isEmpty() ? m_ctx.verbindung->AnschlussText
                                                                     : m_ctx.verbindung->VerbindungsName;
    // Yes goes through menueBefehl with waehrendAuslesen true, so the connection closes even while
    // other commands are refused.
    if (m_ctx.ZeigeMeldung(m_ctx.Text(167).arg(name), mb::YesNo | mb::Question, produkt::Name) == mb::Yes)
        menueBefehl(befehle.verbindungTrennen, true);
}

// The checks run in order and each refusal ignores the event: read-out running, the unsaved-data
// question, the control's own closing of child windows, then any window left open. beendenAbgesagt
// is called only when one of the two window steps refuses, beimBeenden runs last once every window
// is gone, and the timer stops only when the close is accepted.
void MDI::closeEvent(QCloseEvent *e)
{
    // Nothing closes while a read-out fills the logger windows.
    if (m_ctx.flags.AuslesenAktiv) {
        e->ignore();
        return;
    }
    // Every window with unsaved data asks first; Cancel at any of them leaves
    // all windows open. Only then do they close, without asking again.
    if (!m_steuerung.beendenFragen()) {
        e->ignore();
        return;
    }
    // Query-unload: diagram and function windows go first, then the logger windows.
    if (!m_steuerung.kindFensterSchliessen()) {
        m_steuerung.beendenAbgesagt();
        e->ignore();
        return;
    }
    // Closes whatever the control's step left; FensterListen then tells whether any window stayed
    // open, for example one that refused to close.
    m_mdi->closeAllSubWindows();
    if (m_listen.FensterOffen()) {
        m_steuerung.beendenAbgesagt();
        e->ignore();
        return;
    }
    if (befehle.beimBeenden && !befehle.beimBeenden()) {
        e->ignore();
        return;
    }
    m_timer->stop();
    e->accept();
}
