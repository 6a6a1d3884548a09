#pragma once
#include "app/Hauptsteuerung.h"
#include "base/LetzteDateienMenue.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;
struct Kontext;
class FensterListen;

// The commands of the main window that other parts of the program carry out.
// A command that is not wired is shown disabled.
struct MDIBefehle
{
    std::function<void()> dateiOeffnen;        // File / Open.. and button 1
    std::function<void()> ansichtOeffnen;      // File / Open View..
    std::function<void()> ansichtSpeichern;    // File / Save View..
    std::function<void(const QString &)> zuletztOeffnen;   // a recent-file entry
    std::function<void()> speichern;           // button 2: the active window's save
    std::function<void()> drucken;             // button 3: the active window's print
    std::function<void()> loggerVerbinden;     // button 5 and Logger / Connect..
    std::function<void()> verbindungTrennen;   // Logger / Close connection and a click on its panel
    std::function<void()> loggerStarten;
    std::function<void()> loggerStoppen;
    std::function<void()> loggerLesen;
    std::function<void()> loggerLoeschen;
    std::function<void()> neueFunktion;
    std::function<void()> neuesDiagramm;
    std::function<void()> anschlussKonfigurieren;   // button 15 and Configuration / Logger Connection..
    std::function<void()> autoreadKonfigurieren;
    std::function<void()> sprache;
    std::function<void()> info;
    std::function<void()> hilfe;               // F1: the documentation
    std::function<bool()> beimBeenden;         // stores settings etc.; runs once the close is certain
};

// The main window: parent of every document window, with menus, toolbar,
// status bar and the 400 ms main timer.
class MDI final : public QMainWindow, public LetzteDateienMenue
{
    Q_OBJECT
public:
    MDI(Kontext &ctx, FensterListen &listen, Hauptsteuerung &steuerung, QWidget *eltern = nullptr);
    ~MDI() override;

    MDIBefehle befehle;
    QMdiArea *mdiArea() const { return m_mdi; }

    // Sets every caption and tool tip from the text table.
    void BeschrifteHauptfenster();
    void starteTimer();
    void LetzteDateienZeigen(const QStringList &eintraege) override;
    // The toolbar button at a position, found by its description.
    QAction *knopf(int position) const;
    QLabel *statusPanel(int panel) const;
    bool verbindungOffen() const;
    // Adds a child window to the work area.
    QMdiSubWindow *kindHinzufuegen(QWidget *fenster);
    // Shows a child window added before at `groesse`, placed inside the
    // visible part of the work area (cascading from the top left).
    void kindZeigen(QMdiSubWindow *sub, QSize groesse);
    // A child window's own menu bar replaces the main one while it is active.
    void setzeKindMenue(QWidget *kind, const QList<QMenu *> &menues);

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void menuesAufbauen();
    void toolbarAufbauen();
    void statusbarAufbauen();
    void zustandAnzeigen();
    void tick();
    void toolbarKlick(int position);
    void menueBefehl(const std::function<void()> &befehl, bool waehrendAuslesen = false);
    void aktivesKindGeaendert(QMdiSubWindow *fenster);
    void exitAusMenue();
    void notiereAktivitaet();
    // A click on the connection panel: the open connection closes after a question.
    void verbindungsPanelKlick();
    // Tool tip and status tip of a command: its name, and why it is greyed.
    void grauTipp(QAction *a, const QString &grund);

    Kontext &m_ctx;
    FensterListen &m_listen;
    Hauptsteuerung &m_steuerung;
    QMdiArea *m_mdi;
    QToolBar *m_toolbar;
    QTimer *m_timer;
    QAction *m_knoepfe[knopf::Anzahl + 1] = {};
    QLabel *m_panels[6] = {};
    QLabel *m_panel3Bild = nullptr;
    QMenu *mnu_Datei, *mnu_Logger, *mnu_Konfiguration;
    QAction *mnu_DOeffnen, *mnu_DAnsichtOeffnen, *mnu_DAnsichtSpeichern, *mnu_DEnde;
    QAction *mnu_DLetzteDatei[5] = {};   // 0 is the separator
    QMenu *mnu_InfoMenue;
    QAction *mnu_LVerbinden, *mnu_LTrennen, *mnu_KAnschluss, *mnu_KAutoread, *mnu_KSprache, *mnu_Info, *mnu_Hilfe;
    QList<QAction *> m_hauptMenues;
    QHash<QWidget *, QList<QMenu *>> m_kindMenues;
    bool m_beendenBestaetigt = false;
};
