/*
 * Builds the menus a child window shares with the main window and keeps their state in step with
 * the window environment (KindFensterUmgebung). Every entry is made through eintrag, which runs
 * its action only when the environment allows commands or the entry is marked for use during a
 * read-out; befehl is eintrag with an action that hands a Befehl to the environment. pruefen sets
 * enabled, visible and tip of the shared entries from the environment's button and command
 * queries. The Window menu rebuilds its list of open work-area windows each time it opens. The
 * recent-file entries exist only after letzteDateienUndEnde, and LetzteDateienZeigen does nothing
 * before that.
 */
#include "diagrams/ui/KindMenues.h"

#include "base/Kontext.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QWidget>

namespace {
// Text number of the tip on a greyed Disconnect entry (see pruefen).
constexpr int TextKeineVerbindung = 635;
}

KindMenues::KindMenues(Kontext &ctx, KindFensterUmgebung &umgebung, QWidget *eltern)
    : QObject(eltern), m_ctx(ctx), m_umgebung(umgebung), m_fenster(eltern)
{
    const Kontext &c = m_ctx;
    datei = new QMenu(c.Text(100), eltern);
    datei->setObjectName(QStringLiteral("mnu_Datei"));

    logger = new QMenu(c.Text(160), eltern);
    logger->setObjectName(QStringLiteral("mnu_Logger"));
    mnu_LOeffnen = befehl(logger, 161, Befehl::Verbinden);
    mnu_LTrennen = befehl(logger, 166, Befehl::Trennen, true);
    mnu_LTrenner = logger->addSeparator();
    mnu_LStart = befehl(logger, 163, Befehl::Starten);
    mnu_LStop = befehl(logger, 164, Befehl::Stoppen);
    mnu_LRead = befehl(logger, 162, Befehl::Lesen);

    funktion = new QMenu(c.Text(140), eltern);
    funktion->setObjectName(QStringLiteral("mnu_Funktion"));
    mnu_FNeu = befehl(funktion, 141, Befehl::NeueFunktion);

    diagramm = new QMenu(c.Text(180), eltern);
    diagramm->setObjectName(QStringLiteral("mnu_Diagramm"));
    mnu_DNeuesDiagramm = befehl(diagramm, 181, Befehl::NeuesDiagramm);

    konfiguration = new QMenu(c.Text(150), eltern);
    konfiguration->setObjectName(QStringLiteral("mnu_Konfiguration"));
    mnu_KSchnittstelle = befehl(konfiguration, 151, Befehl::Anschluss, true);
    mnu_KAutoread = befehl(konfiguration, 153, Befehl::Autoread, true);
    mnu_KSprache = befehl(konfiguration, 152, Befehl::Sprache, true);

    fenster = new QMenu(c.Text(170), m_fenster);
    fenster->setObjectName(QStringLiteral("mnu_Ansicht"));
    befehl(fenster, 171, Befehl::Vertikal, true);
    befehl(fenster, 172, Befehl::Horizontal, true);
    befehl(fenster, 173, Befehl::Kaskade, true);
    befehl(fenster, 174, Befehl::Symbole, true);
    // The list is rebuilt on every opening, so it always matches the sub-windows open at that
    // moment.
    connect(fenster, &QMenu::aboutToShow, this, &KindMenues::fensterListe);

    // Window and About are left out; greyed entries in the five listed menus show their reason as
    // a hover tip.
    for (QMenu *m : {datei, logger, funktion, diagramm, konfiguration})
        m->setToolTipsVisible(true);

    info = new QMenu(c.Text(199), m_fenster);
    info->setObjectName(QStringLiteral("mnu_Info"));
    mnu_Hilfe = befehl(info, 196, Befehl::Hilfe, true);
    // F1 itself belongs to the main window; the entry only names it.
    mnu_Hilfe->setText(mnu_Hilfe->text() + QLatin1Char('\t')
                       + QKeySequence(QKeySequence::HelpContents).toString(QKeySequence::NativeText));
    befehl(info, 199, Befehl::Info, true);
}

// The action is moved into the connection. The QAction belongs to the menu, and the connection
// ends with this object.
QAction *KindMenues::eintrag(QMenu *menue, int text, std::function<void()> aktion, bool waehrendAuslesen)
{
    QAction *a = menue->addAction(m_ctx.Text(text));
    // The order of the && matters: befehlErlaubt() is evaluated first, so it still runs for
    // entries marked waehrendAuslesen; swapping the operands would skip that call for them.
    connect(a, &QAction::triggered, this, [this, aktion = std::move(aktion), waehrendAuslesen] {
        // every command counts as activity; most wait while a read-out runs
        if (!m_umgebung.befehlErlaubt() && !waehrendAuslesen)
            return;
        aktion();
    });
    return a;
}

QAction *KindMenues::befehl(QMenu *menue, int text, Befehl b, bool waehrendAuslesen)
{
    return eintrag(menue, text, [this, b] { m_umgebung.befehl(b); }, waehrendAuslesen);
}

// Index 0 of mnu_DLetzteDatei is the separator and indexes 1 to 4 are hidden entries. Each entry
// keeps its path in data() and opens it through the environment, gated like an ordinary command.
void KindMenues::letzteDateienUndEnde(QMenu *d)
{
    mnu_DLetzteDatei[0] = d->addSeparator();
    for (int i = 1; i <= 4; ++i) {
        QAction *a = d->addAction(QString());
        a->setObjectName(QStringLiteral("mnu_DLetzteDatei%1").arg(i));
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, a] {
            if (m_umgebung.befehlErlaubt())
                m_umgebung.zuletztOeffnen(a->data().toString());
        });
        mnu_DLetzteDatei[i] = a;
    }
    d->addSeparator();
    mnu_DEnde = befehl(d, 106, Befehl::Beenden);
    mnu_DEnde->setShortcut(QKeySequence::Quit);
}

void KindMenues::LetzteDateienZeigen(const QStringList &dateien)
{
    // Nothing to fill before letzteDateienUndEnde has built the entries.
    if (!mnu_DLetzteDatei[1])
        return;
    for (int i = 1; i <= 4; ++i) {
        // Entry i shows the i-th path when there is one and it is not empty. A displayed '&' is
        // doubled so it is not read as a mnemonic, while data() keeps the raw path. For
        // ["a&b.dat"], entry 1 reads "&1 a&&b.dat" (shown as "1 a&b.dat" with 1 as the mnemonic),
        // and entries 2 to 4 are hidden.
        const bool da = i <= dateien.size() && !dateien.at(i - 1).isEmpty();
        const QString text = da ? QString(dateien.at(i - 1)).replace(QLatin1Char('&'), QLatin1String("&&")) : QString();
        mnu_DLetzteDatei[i]->setText(da ? QStringLiteral("&%1 %2").arg(i).arg(text) : QString());
        mnu_DLetzteDatei[i]->setData(da ? dateien.at(i - 1) : QString());
        mnu_DLetzteDatei[i]->setVisible(da);
    }
    // The separator depends only on the first path, so an empty first path with a filled second
    // one shows entry 2 without a separator.
    mnu_DLetzteDatei[0]->setVisible(!dateien.isEmpty() && !dateien.first().isEmpty());
}

void KindMenues::pruefen()
{
    using K = KindFensterUmgebung::Knopf;
    KindFensterUmgebung &u = m_umgebung;
    // New Diagram and New Function need both an active toolbar button and an available command.
    // Read, Start and Stop follow only their buttons' visibility, and the separator goes with
    // Read.
    mnu_DNeuesDiagramm->setEnabled(u.knopfAktiv(K::KnopfDiagramm) && u.befehlVorhanden(Befehl::NeuesDiagramm));
    mnu_FNeu->setEnabled(u.knopfAktiv(K::KnopfFunktion) && u.befehlVorhanden(Befehl::NeueFunktion));
    mnu_LRead->setVisible(u.knopfSichtbar(K::KnopfLesen));
    mnu_LTrenner->setVisible(u.knopfSichtbar(K::KnopfLesen));
    mnu_LStart->setVisible(u.knopfSichtbar(K::KnopfStart));
    mnu_LStop->setVisible(u.knopfSichtbar(K::KnopfStop));
    const std::pair<QAction *, Befehl> befehle[] = {
        {mnu_LOeffnen, Befehl::Verbinden}, {mnu_LStart, Befehl::Starten}, {mnu_LStop, Befehl::Stoppen},
        {mnu_LRead, Befehl::Lesen}, {mnu_KAutoread, Befehl::Autoread}, {mnu_KSprache, Befehl::Sprache},
        {mnu_LTrennen, Befehl::Trennen}, {mnu_Hilfe, Befehl::Hilfe},
    };
    for (const auto &[a, b] : befehle)
        a->setEnabled(u.befehlVorhanden(b));
    // Interface also needs the connection menu to be active.
    mnu_KSchnittstelle->setEnabled(u.verbindungsMenueAktiv() && u.befehlVorhanden(Befehl::Anschluss));
    // Greyed entries say why in their tips.
    grauTipp(mnu_DNeuesDiagramm, u.grauGrund(K::KnopfDiagramm));
    grauTipp(mnu_FNeu, u.grauGrund(K::KnopfFunktion));
    grauTipp(mnu_KSchnittstelle, u.verbindungsMenueAktiv() ? QString() : u.grauGrund(K::KnopfAnschluss));
    // This reads the enabled state set in the loop above, so it has to come after that loop.
    grauTipp(mnu_LTrennen, mnu_LTrennen->isEnabled() ? QString() : m_ctx.Text(TextKeineVerbindung));
}

void KindMenues::grauTipp(QAction *a, const QString &grund)
{
    // Only the text before a tab counts as the name, so a shortcut added after a tab, as on Help,
    // stays out of the tip, and '&' is dropped. For example, "&Neu\tCtrl+N" with reason R gives
    // the tip "Neu – R". An empty reason also clears the status tip.
    const QString name = a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    a->setToolTip(grund.isEmpty() ? name : name + QStringLiteral(" – ") + grund);
    a->setStatusTip(grund);
}

// Entries of the previous opening, separator included, are taken out and deleted before new ones
// are made.
void KindMenues::fensterListe()
{
    // The Window menu lists the open windows; the active one is ticked.
    for (QAction *a : std::as_const(m_fensterEintraege))
        fenster->removeAction(a);
    qDeleteAll(m_fensterEintraege);
    m_fensterEintraege.clear();
    QMdiArea *flaeche = nullptr;
    // The nearest QMdiArea among this window's ancestors is used. When there is none, or it has no
    // sub-windows, the menu keeps only the arrangement entries.
    for (QWidget *w = m_fenster; w && !flaeche; w = w->parentWidget())
        flaeche = qobject_cast<QMdiArea *>(w);
    if (!flaeche)
        return;
    const QList<QMdiSubWindow *> liste = flaeche->subWindowList();
    if (liste.isEmpty())
        return;
    m_fensterEintraege << fenster->addSeparator();
    int nr = 0;
    for (QMdiSubWindow *sub : liste) {
        // Numbering starts at 1, and '&' in a title is doubled so only the number acts as a
        // mnemonic.
        const QString text = QStringLiteral("&%1 %2").arg(++nr).arg(sub->windowTitle().replace(QLatin1Char('&'), QLatin1String("&&")));
        QAction *a = fenster->addAction(text);
        a->setCheckable(true);
        a->setChecked(sub == flaeche->activeSubWindow());
        // The captured area and sub-window pointers are used only until the next opening, which
        // replaces these entries.
        connect(a, &QAction::triggered, this, [flaeche, sub] { flaeche->setActiveSubWindow(sub); });
        m_fensterEintraege << a;
    }
}
