// The logger window's menus and commands: the menu bar it shows while it is
// active, the checks of its entries, activation, the tabs, name, comment and
// comment template, and closing with the save question.
#include "logger/ui/frm_Logger.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Uhr.h"
#include "logger/LoggerFensterUmgebung.h"
#include "logger/LoggerRegister.h"
#include "logger/LoggerSpeicherLesen.h"
#include "logger/ui/LoggerRegisterSeiten.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>

using Befehl = LoggerFensterUmgebung::Befehl;

namespace {
// These are text indices passed to m_ctx.Text. CheckMenues uses them as the reason shown in the
// tips of greyed entries.
constexpr int TextKeineVerbindung = 635, TextNichtsZuSpeichern = 630, TextKeineDaten = 633;
}

// Builds the seven menus that menues() returns and wires each entry. Most entries go through the
// eintrag helper and so through m_umgebung.befehl. Save, Save As, close, print, export, the recent
// files and the legend toggle call their handlers directly. Every menu recomputes its states on
// aboutToShow through CheckMenues.
void frm_Logger::menuesAufbauen()
{
    const Kontext &c = m_ctx;
    // Each entry made here stamps LetzteAktivitaet (when there is a clock) before anything else.
    // That stamp is taken even when the command is then dropped during a read-out.
    auto eintrag = [this](QMenu *menue, int text, Befehl b, bool waehrendAuslesen = false) {
        QAction *a = menue->addAction(m_ctx.Text(text));
        connect(a, &QAction::triggered, this, [this, b, waehrendAuslesen] {
            if (m_ctx.uhr)
                m_ctx.LetzteAktivitaet = m_ctx.uhr->jetzt();
            // While AuslesenAktiv is set, only entries built with waehrendAuslesen true reach
            // m_umgebung.befehl. These are Trennen, Anschluss, Autoread, Sprache, the four window
            // arrangements, Hilfe and Info.
            if (m_ctx.flags.AuslesenAktiv && !waehrendAuslesen)
                return;
            m_umgebung.befehl(b);
        });
        return a;
    };
    mnu_Datei = new QMenu(c.Text(100), this);
    mnu_Datei->setObjectName(QStringLiteral("mnu_LoggerDatei"));
    mnu_DOeffnen = eintrag(mnu_Datei, 102, Befehl::Oeffnen);
    // Save, Save As and Export wait for a running read-out: the record is
    // being filled (values not yet read are zeros) and the progress window is
    // the read-out's.
    mnu_DSpeichern = mnu_Datei->addAction(c.Text(103), this, [this] {
        // Save and Save As differ only in the second argument of speichern. CheckMenues runs only
        // after a successful save, so the Save entry greys once the session no longer reports
        // unsaved.
        if (!m_ctx.flags.AuslesenAktiv && m_umgebung.speichern(m.MyIndex, false))
            CheckMenues();
    });
    mnu_DSpeichernUnter = mnu_Datei->addAction(c.Text(104), this, [this] {
        if (!m_ctx.flags.AuslesenAktiv && m_umgebung.speichern(m.MyIndex, true))
            CheckMenues();
    });
    // Closing goes through verzoegertSchliessen rather than close(), so a call still running on
    // this window finishes first.
    mnu_DSchliessen = mnu_Datei->addAction(c.Text(105), this, [this] {
        if (!m_ctx.flags.AuslesenAktiv)
            verzoegertSchliessen();
    });
    mnu_Datei->addSeparator();
    mnu_DAnsichtOeffnen = eintrag(mnu_Datei, 110, Befehl::AnsichtOeffnen);
    mnu_DAnsichtSpeichern = eintrag(mnu_Datei, 111, Befehl::AnsichtSpeichern);
    mnu_Datei->addSeparator();
    mnu_DDrucken = mnu_Datei->addAction(c.Text(107), this, [this] {
        if (!m_ctx.flags.AuslesenAktiv)
            m_umgebung.drucken(m.MyIndex);
    });
    mnu_DExport = mnu_Datei->addAction(c.Text(109), this, [this] {
        if (!m_ctx.flags.AuslesenAktiv)
            m_umgebung.exportieren(m.MyIndex);
    });
    // Slot 0 is the separator, and slots 1..4 are hidden placeholders that LetzteDateienZeigen
    // fills.
    mnu_DLetzteDatei[0] = mnu_Datei->addSeparator();
    for (int i = 1; i <= 4; ++i) {
        QAction *a = mnu_Datei->addAction(QString());
        a->setVisible(false);
        // The path is read from the action's data at trigger time, so LetzteDateienZeigen can
        // retarget a slot without reconnecting it.
        connect(a, &QAction::triggered, this, [this, a] {
            if (!m_ctx.flags.AuslesenAktiv)
                m_umgebung.zuletztOeffnen(a->data().toString());
        });
        mnu_DLetzteDatei[i] = a;
    }
    mnu_Datei->addSeparator();
    mnu_DEnde = eintrag(mnu_Datei, 106, Befehl::Beenden);
    mnu_DOeffnen->setShortcut(QKeySequence::Open);
    mnu_DSpeichern->setShortcut(QKeySequence::Save);
    mnu_DSchliessen->setShortcuts(QKeySequence::Close);
    mnu_DDrucken->setShortcut(QKeySequence::Print);
    mnu_DEnde->setShortcut(QKeySequence::Quit);

    mnu_Logger = new QMenu(c.Text(160), this);
    mnu_Logger->setObjectName(QStringLiteral("mnu_LoggerLogger"));
    mnu_LVerbinden = eintrag(mnu_Logger, 161, Befehl::Verbinden);
    mnu_LTrennen = eintrag(mnu_Logger, 166, Befehl::Trennen, true);
    // The separator is kept in a member so that CheckMenues can hide it together with the Starten
    // entry.
    mnu_LStartTrenner = mnu_Logger->addSeparator();
    mnu_LStarten = eintrag(mnu_Logger, 163, Befehl::Starten);
    mnu_LStoppen = eintrag(mnu_Logger, 164, Befehl::Stoppen);
    mnu_LLesen = eintrag(mnu_Logger, 162, Befehl::Lesen);
    mnu_Logger->addSeparator();
    mnu_LLegenden = mnu_Logger->addAction(c.Text(165), this, [this] {
        // Without a settings object the toggle does nothing. Otherwise it flips ShowLegends,
        // stores it, and tells the environment.
        if (!m_ctx.einstellungen)
            return;
        m_ctx.einstellungen->ShowLegends = !m_ctx.einstellungen->ShowLegends;
        m_ctx.einstellungen->SaveLegendOption();
        m_umgebung.legendenGeaendert();
    });
    mnu_LLegenden->setCheckable(true);

    mnu_Funktion = new QMenu(c.Text(140), this);
    mnu_FNeu = eintrag(mnu_Funktion, 141, Befehl::NeueFunktion);
    mnu_Diagramm = new QMenu(c.Text(180), this);
    mnu_GNeu = eintrag(mnu_Diagramm, 181, Befehl::NeuesDiagramm);
    mnu_Konfiguration = new QMenu(c.Text(150), this);
    mnu_KAnschluss = eintrag(mnu_Konfiguration, 151, Befehl::Anschluss, true);
    mnu_KAutoread = eintrag(mnu_Konfiguration, 153, Befehl::Autoread, true);
    mnu_KSprache = eintrag(mnu_Konfiguration, 152, Befehl::Sprache, true);
    mnu_Fenster = new QMenu(c.Text(170), this);
    mnu_WVertikal = eintrag(mnu_Fenster, 171, Befehl::Vertikal, true);
    mnu_WHorizontal = eintrag(mnu_Fenster, 172, Befehl::Horizontal, true);
    mnu_WKaskade = eintrag(mnu_Fenster, 173, Befehl::Kaskade, true);
    mnu_WSymbole = eintrag(mnu_Fenster, 174, Befehl::Symbole, true);
    // The list of child windows is rebuilt each time the menu opens.
    connect(mnu_Fenster, &QMenu::aboutToShow, this, &frm_Logger::fensterListe);
    // These four menus are the ones whose entries get tips from CheckMenues.
    for (QMenu *m : {mnu_Datei, mnu_Logger, mnu_Diagramm, mnu_Konfiguration})
        m->setToolTipsVisible(true);
    mnu_InfoMenue = new QMenu(QString(c.Text(199)), this);
    mnu_Hilfe = eintrag(mnu_InfoMenue, 196, Befehl::Hilfe, true);
    // F1 itself belongs to the main window; the entry only names it.
    mnu_Hilfe->setText(mnu_Hilfe->text() + QLatin1Char('\t')
                       + QKeySequence(QKeySequence::HelpContents).toString(QKeySequence::NativeText));
    mnu_Info = eintrag(mnu_InfoMenue, 199, Befehl::Info, true);
    // Every menu recomputes enabled, visible and checked states just before it opens. For
    // mnu_Fenster this connection runs after the fensterListe one made above, because Qt calls
    // slots in connection order.
    for (QMenu *menue : menues())
        connect(menue, &QMenu::aboutToShow, this, &frm_Logger::CheckMenues);
}

// Returns the seven top-level menus in the order they are built.
QList<QMenu *> frm_Logger::menues() const
{
    return {mnu_Datei, mnu_Logger, mnu_Funktion, mnu_Diagramm, mnu_Konfiguration, mnu_Fenster, mnu_InfoMenue};
}

bool frm_Logger::speichernAktiv() const
{
    // This reflects the Save entry's state as of the last CheckMenues, not a fresh check.
    return mnu_DSpeichern->isEnabled();
}

// Recomputes every entry's state from the record, the session and the environment. Save needs
// data, unsaved changes and file commands. Print, Save As and Export need data and file commands,
// and Print is shown only when a printer exists.
void frm_Logger::CheckMenues()
{
    const bool daten = !m.daten.leer();
    const bool dateiBefehle = m_umgebung.dateiBefehlVorhanden(m.MyIndex);
    mnu_DSpeichern->setEnabled(daten && m_sitzung->ungespeichert() && dateiBefehle);
    mnu_DDrucken->setVisible(m_ctx.DruckerVorhanden);
    mnu_DDrucken->setEnabled(daten && dateiBefehle);
    mnu_DSpeichernUnter->setEnabled(daten && dateiBefehle);
    mnu_DExport->setEnabled(daten && dateiBefehle);
    m_umgebung.PruefeMenues();
    using K = LoggerFensterUmgebung::Knopf;
    mnu_GNeu->setEnabled(m_umgebung.knopfAktiv(K::KnopfDiagramm) && m_umgebung.befehlVorhanden(Befehl::NeuesDiagramm));
    mnu_LLesen->setVisible(m_umgebung.knopfSichtbar(K::KnopfLesen));
    mnu_LStarten->setVisible(m_umgebung.knopfSichtbar(K::KnopfStart));
    mnu_LStartTrenner->setVisible(m_umgebung.knopfSichtbar(K::KnopfStart));
    mnu_LStoppen->setVisible(m_umgebung.knopfSichtbar(K::KnopfStop));
    mnu_Funktion->menuAction()->setVisible(m_umgebung.knopfAktiv(K::KnopfFunktion));
    // The entry shows as checked when no settings object exists.
    mnu_LLegenden->setChecked(!m_ctx.einstellungen || m_ctx.einstellungen->ShowLegends);
    // Each of these entries is enabled exactly when the environment offers its command.
    const std::pair<QAction *, Befehl> befehle[] = {
        {mnu_DOeffnen, Befehl::Oeffnen}, {mnu_DAnsichtOeffnen, Befehl::AnsichtOeffnen},
        {mnu_DAnsichtSpeichern, Befehl::AnsichtSpeichern}, {mnu_LVerbinden, Befehl::Verbinden},
        {mnu_LStarten, Befehl::Starten}, {mnu_LStoppen, Befehl::Stoppen}, {mnu_LLesen, Befehl::Lesen},
        {mnu_FNeu, Befehl::NeueFunktion}, {mnu_KAutoread, Befehl::Autoread}, {mnu_KSprache, Befehl::Sprache},
        {mnu_Info, Befehl::Info}, {mnu_LTrennen, Befehl::Trennen}, {mnu_Hilfe, Befehl::Hilfe},
    };
    for (const auto &[aktion, b] : befehle)
        aktion->setEnabled(m_umgebung.befehlVorhanden(b));
    // This entry needs both the connection menu switch and the Anschluss command, the same rule as
    // setzeVerbindungsMenueAktiv.
    mnu_KAnschluss->setEnabled(m_umgebung.verbindungsMenueAktiv() && m_umgebung.befehlVorhanden(Befehl::Anschluss));
    // Greyed entries say why in their tips.
    const auto grauTipp = [](QAction *a, const QString &grund) {
        // The name is the text before the tab, with the mnemonic '&' removed: "&Save\tCtrl+S"
        // becomes "Save". An empty reason leaves the bare name as the tip and clears the status
        // tip.
        const QString name = a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        a->setToolTip(grund.isEmpty() ? name : name + QStringLiteral(" – ") + grund);
        a->setStatusTip(grund);
    };
    grauTipp(mnu_GNeu, m_umgebung.grauGrund(K::KnopfDiagramm));
    // Without file commands the tips of the file entries are not touched and keep their previous
    // text.
    if (dateiBefehle) {
        grauTipp(mnu_DSpeichern, mnu_DSpeichern->isEnabled() ? QString() : m_ctx.Text(TextNichtsZuSpeichern));
        for (QAction *a : {mnu_DDrucken, mnu_DSpeichernUnter, mnu_DExport})
            grauTipp(a, daten ? QString() : m_ctx.Text(TextKeineDaten));
    }
    grauTipp(mnu_KAnschluss, m_umgebung.verbindungsMenueAktiv() ? QString() : m_umgebung.grauGrund(K::KnopfAnschluss));
    // mnu_LTrennen was enabled or disabled by the table above, so its tip follows that state.
    grauTipp(mnu_LTrennen, mnu_LTrennen->isEnabled() ? QString() : m_ctx.Text(TextKeineVerbindung));
    legendenAnzeigen();
}

// Each opening deletes the previous entries and separator, then lists the area's subwindows. The
// list is numbered &1, &2, … as mnemonics, and the active window is checked. Outside a
// QMdiSubWindow with an area the list stays empty.
void frm_Logger::fensterListe()
{
    // The Window menu lists the open child windows after its commands.
    for (QAction *a : m_fensterEintraege)
        delete a;
    m_fensterEintraege.clear();
    auto *rahmen = qobject_cast<QMdiSubWindow *>(parentWidget());
    QMdiArea *flaeche = rahmen ? rahmen->mdiArea() : nullptr;
    if (!flaeche)
        return;
    m_fensterEintraege << mnu_Fenster->addSeparator();
    int nr = 0;
    for (QMdiSubWindow *sub : flaeche->subWindowList()) {
        // Doubling '&' makes a title show literally instead of turning a letter into a mnemonic.
        const QString titel = sub->windowTitle().replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *a = mnu_Fenster->addAction(QStringLiteral("&%1 %2").arg(++nr).arg(titel));
        a->setCheckable(true);
        a->setChecked(sub == flaeche->activeSubWindow());
        // The QPointer lets an entry whose subwindow has closed since the menu was built do
        // nothing.
        QPointer<QMdiSubWindow> ziel(sub);
        connect(a, &QAction::triggered, this, [flaeche, ziel] {
            if (ziel)
                flaeche->setActiveSubWindow(ziel);
        });
        m_fensterEintraege << a;
    }
}

void frm_Logger::setzeVerbindungsMenueAktiv(bool aktiv)
{
    // The enabled state is set directly, without a full CheckMenues pass.
    mnu_KAnschluss->setEnabled(aktiv && m_umgebung.befehlVorhanden(Befehl::Anschluss));
}

void frm_Logger::LetzteDateienZeigen(const QStringList &dateien)
{
    // At most four files are shown, and any further names are ignored. An empty name hides its
    // slot. The visible text escapes '&' while the data keeps the path unchanged.
    for (int i = 1; i <= 4; ++i) {
        const bool da = i <= dateien.size() && !dateien.at(i - 1).isEmpty();
        const QString text = da ? QString(dateien.at(i - 1)).replace(QLatin1Char('&'), QLatin1String("&&")) : QString();
        mnu_DLetzteDatei[i]->setText(da ? QStringLiteral("&%1 %2").arg(i).arg(text) : QString());
        mnu_DLetzteDatei[i]->setData(da ? dateien.at(i - 1) : QString());
        mnu_DLetzteDatei[i]->setVisible(da);
    }
    // The separator follows only the first name. With the list ["", "b"], slot 2 shows but the
    // separator stays hidden.
    mnu_DLetzteDatei[0]->setVisible(!dateien.isEmpty() && !dateien.first().isEmpty());
}

// Tells the environment which window is active, with the negated P_DatenDatei. It then refreshes
// the menus, checks the connection and stamps the activity time.
void frm_Logger::aktivieren()
{
    m_umgebung.aktiviert(m.MyIndex, !m.P_DatenDatei());
    CheckMenues();
    m_umgebung.PruefeAnschluss();
    if (m_ctx.uhr)
        m_ctx.LetzteAktivitaet = m_ctx.uhr->jetzt();
}

void frm_Logger::tabGewechselt(int tab)
{
    m_register->tabGewechselt(tab, TabEinstellungen, TabInfo);
    // Returning to the records tab redraws the records from the controller, except when
    // P_DatenDatei is set.
    if (tab == TabAufzeichnungen && !m.P_DatenDatei()) {
        m_steuerung->AufzeichnungenDarstellen();
        anzeigen();
    }
}

void frm_Logger::nameGeaendert(const QString &text)
{
    // The name is cut to MaxNamenLaenge, and the label hides when the name is empty.
    m.MyName = text.left(MaxNamenLaenge);
    lbl_MyName->setText(m.MyName);
    lbl_MyName->setVisible(!m.MyName.isEmpty());
    // A name typed into a window without data does not mark the session unsaved.
    if (!m.daten.leer()) {
        m_sitzung->setzeUngespeichert(true);
        CheckMenues();
    }
}

void frm_Logger::kommentarGeaendert()
{
    QString text = txb_Kommentar->toPlainText();
    // Only trailing blanks are removed: "abc  " becomes "abc", while "abc \n" stays unchanged.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    m.P_DatenKommentar = text;
    // Unlike a name change, a comment edit marks the session unsaved even when there is no data.
    m_sitzung->setzeUngespeichert(true);
    CheckMenues();
}

void frm_Logger::vorlageAendern()
{
    const QString filter = m_ctx.Text(401);
    // "text files (*.txt)|*.txt|all files (*.*)|*.*": every second part is a pattern.
    QStringList teile = filter.split(QLatin1Char('|'));
    QStringList qtFilter;
    // The loop takes parts 0, 2, 4, … that have a following part, and a trailing odd part is
    // dropped. Four parts give "part0;;part2".
    for (int i = 0; i + 1 < teile.size(); i += 2)
        qtFilter << teile[i];
    // The dialog starts at the current template path.
    const QString datei = QFileDialog::getOpenFileName(this, m_ctx.Text(604), txb_Vorlage->text(),
                                                       qtFilter.join(QStringLiteral(";;")));
    if (datei.isEmpty())
        return;   // cancelled
    txb_Vorlage->setText(datei);
    // The chosen path is stored in the settings only when a settings object exists. The template
    // is loaded in either case.
    if (m_ctx.einstellungen) {
        m_ctx.einstellungen->StandardCommentFilename = datei;
        m_ctx.einstellungen->SaveStandardCommentOptions();
    }
    VorlageLaden();
}

void frm_Logger::vorlageOptionen()
{
    // The overwrite option shows only for automatic templates and only when P_DatenDatei is not
    // set. Visibility is set before the settings check, so it works without settings.
    chk_Ueberschreiben->setVisible(chk_Automatisch->isChecked() && !m.P_DatenDatei());
    if (!m_ctx.einstellungen)
        return;
    m_ctx.einstellungen->StandardCommentAutomatic = chk_Automatisch->isChecked();
    // The overwrite state is stored even while its box is hidden.
    m_ctx.einstellungen->StandardCommentOverwrite = chk_Ueberschreiben->isChecked();
    m_ctx.einstellungen->SaveStandardCommentOptions();
}

void frm_Logger::VorlageLaden()
{
    const QString text = LoggerSpeicherLesen::KommentarVorlage(txb_Vorlage->text());
    // An empty template text leaves the current comment as it is.
    if (!text.isEmpty())
        txb_Kommentar->setPlainText(text);
}

void frm_Logger::nachAuslesen()
{
    // The read-out has put the comment template into the record already
    // (LoggerSpeicherLesen::KommentarVorlageAnwenden); the table shows it.
    ZeigeTabelle();
    // The table is filled first, then the data tab is shown.
    Register->setCurrentIndex(TabDaten);
}

void frm_Logger::datenVerbergen()
{
    m_habeDaten = false;   // the legend goes with the grid
    zeigeDatenGrid(false);
}

void frm_Logger::aufzeichnungDoppelklick(int zeile)
{
    // Rows outside the records list are ignored.
    if (zeile < 0 || zeile >= m.aufzeichnungen.size())
        return;
    m_steuerung->AufzeichnungWaehlen(zeile);
    Register->setCurrentIndex(TabDaten);
    // The record is selected and its tab shown before the environment is asked to read that row.
    m_umgebung.lesenEinzeln(m.MyIndex, zeile);
}

void frm_Logger::entladen()
{
    // Setting m_ohneFrage skips the save question and lets closeEvent accept the close even during
    // a read-out.
    m_ohneFrage = true;
    verzoegertSchliessen();
}

void frm_Logger::verzoegertSchliessen()
{
    // The window may be asked to go while one of its own calls runs (the
    // main timer's poll): it closes once that call has returned.
    QTimer::singleShot(0, this, [this] {
        if (QWidget *rahmen = parentWidget())
            rahmen->close();
        else
            close();
    });
}

// Returns true when the caller may go on: nothing unsaved, the answer No, or a save that
// succeeded. Cancel or a failed save returns false.
bool frm_Logger::ungespeichertFragen()
{
    if (!m_sitzung->ungespeichert())
        return true;
    const int antwort = m_ctx.ZeigeMeldung(m_ctx.Text(722), mb::YesNoCancel | mb::Question, caption());
    if (antwort == mb::Cancel)
        return false;
    if (antwort == mb::Yes) {
        // Saves in place only when P_DatenDatei is set and the name lacks ".LXF" in any case.
        // "log.lxf" therefore goes through speichern with true, like Save As.
        const bool anOrt = m.P_DatenDatei() && !m.Filename.toUpper().contains(QLatin1String(".LXF"));
        if (!m_umgebung.speichern(m.MyIndex, !anOrt))
            return false;
    }
    return true;
}

bool frm_Logger::vorBeendenFragen()
{
    // Setting m_gefragt keeps fragenUndSchliessen from asking again when the close follows.
    if (m_sitzung->still() || !ungespeichertFragen())
        return false;
    m_gefragt = true;
    return true;
}

bool frm_Logger::fragenUndSchliessen()
{
    // The question is skipped after entladen or vorBeendenFragen. Otherwise a still() session or a
    // refused question keeps the window open.
    if (!m_ohneFrage && !m_gefragt) {
        // An Autoread window stays until its job is done.
        if (m_sitzung->still() || !ungespeichertFragen())
            return false;
    }
    // Diagrams are closed only once the close is certain.
    m_umgebung.diagrammeSchliessen(m.MyIndex);
    return true;
}

void frm_Logger::closeEvent(QCloseEvent *e)
{
    // A read-out fills the windows' records while it lets events run: the
    // user closes no window before it ends (an unload by the program goes).
    if ((m_ctx.flags.AuslesenAktiv && !m_ohneFrage) || !fragenUndSchliessen()) {
        e->ignore();
        return;
    }
    e->accept();
    // The environment learns of the close only after the event has been accepted.
    m_umgebung.geschlossen(m.MyIndex);
}
