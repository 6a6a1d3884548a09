#pragma once
// The menus function and diagram windows share with the main window: File
// (open, views, print, recent files, exit), Logger, Function, Diagram,
// Configuration, Window (arrangement and the open windows) and About. Each
// window adds its own entries to them; CheckMenues of the window calls
// pruefen() for the shared ones.
#include "diagrams/KindFensterUmgebung.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QWidget;
struct Kontext;

class KindMenues final : public QObject
{
    Q_OBJECT
public:
    using Befehl = KindFensterUmgebung::Befehl;

    KindMenues(Kontext &ctx, KindFensterUmgebung &umgebung, QWidget *eltern);

    // An entry that runs a main-window command; while a read-out runs it does
    // nothing unless `waehrendAuslesen`.
    QAction *befehl(QMenu *menue, int text, Befehl b, bool waehrendAuslesen = false);
    // An entry with its own action, gated the same way.
    QAction *eintrag(QMenu *menue, int text, std::function<void()> aktion, bool waehrendAuslesen = false);
    // The four recent-file entries and their separator, then Exit.
    void letzteDateienUndEnde(QMenu *datei);
    void LetzteDateienZeigen(const QStringList &dateien);

    // The shared menus (built in the constructor).
    QMenu *datei, *logger, *funktion, *diagramm, *konfiguration, *fenster, *info;
    QAction *mnu_LOeffnen, *mnu_LTrennen, *mnu_Hilfe, *mnu_LStart, *mnu_LStop, *mnu_LRead, *mnu_LTrenner;
    QAction *mnu_FNeu, *mnu_DNeuesDiagramm;
    QAction *mnu_KSchnittstelle, *mnu_KAutoread, *mnu_KSprache;
    QAction *mnu_DLetzteDatei[5] = {};
    QAction *mnu_DEnde = nullptr;

    QList<QMenu *> alle() const { return {datei, logger, funktion, diagramm, konfiguration, fenster, info}; }
    // The shared entries after the toolbar's state.
    void pruefen();

private:
    void fensterListe();
    // Tip of an entry: its name, and why it is greyed.
    static void grauTipp(QAction *a, const QString &grund);

    Kontext &m_ctx;
    KindFensterUmgebung &m_umgebung;
    QWidget *m_fenster;
    QList<QAction *> m_fensterEintraege;
};
