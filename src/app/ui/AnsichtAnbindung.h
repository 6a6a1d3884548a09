#pragma once
// The shell's side of view files: the placement and pages of the main
// window and its child windows, the windows that open and close while a
// view is restored, the diagram windows' view state, and the connection
// list a view reconnects through. The workspace saves and restores the
// documents (views/Ansichtformat); this adds only what belongs to windows.
#include "files/ui/QtDateiDialog.h"
#include "views/AnsichtFenster.h"
#include "views/Ansichtformat.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>

struct Kontext;
class FensterListen;
class Hauptsteuerung;
class KindFensterVerwaltung;
class LoggerFensterVerwaltung;
class MDI;
class QWidget;

class AnsichtAnbindung final : public QObject, public AnsichtFenster, public AnsichtVerbindung
{
    Q_OBJECT
public:
    // `verbindung`: another connection list than Ranconn's (tests).
    AnsichtAnbindung(Kontext &ctx, FensterListen &listen, Hauptsteuerung &steuerung, MDI &mdi,
                     LoggerFensterVerwaltung &logger, KindFensterVerwaltung &kind,
                     AnsichtVerbindung *verbindung = nullptr);
    ~AnsichtAnbindung() override;

    // The read-out dialog for the live loggers (unset: the question is answered, nothing read).
    std::function<void()> Auslesen;

    Ansichtformat &format() { return m_format; }
    // The commands of the File menus; a view named on the command line.
    void befehlSpeichern();
    void befehlOeffnen();
    void befehlLaden(const QString &pfad);

    // --- AnsichtFenster
    Lage hauptfenster() const override;
    void hauptfensterSetzen(const Lage &lage) override;
    Lage lage(Art art, int slot) const override;
    void lageSetzen(Art art, int slot, const Lage &lage) override;
    int tab(Art art, int slot) const override;
    void tabSetzen(Art art, int slot, int seite) override;
    bool alleSchliessen() override;
    void ereignisse() override;
    void loggerZeigen(int slot, bool aktiv) override;
    int neueFunktion() override;
    int funktionsDatei(const QString &pfad) override;
    int neuesDiagramm(const QString &name) override;
    DiagrammAnsicht *diagrammAnsicht(int slot) override;
    void schliessen(Art art, int slot) override;
    QString caption(Art art, int slot) const override;
    void auslesen() override;
    void menuesPruefen() override;

    // --- AnsichtVerbindung (the connection list Ranconn keeps)
    QString name() const override;
    int port() const override;
    bool waehlen(const QString &name) override;
    int oeffnen() override;

private:
    class Diagramm;
    QWidget *fenster(Art art, int slot) const;

    Kontext &m_ctx;
    FensterListen &m_listen;
    Hauptsteuerung &m_steuerung;
    MDI &m_mdi;
    LoggerFensterVerwaltung &m_logger;
    KindFensterVerwaltung &m_kind;
    QtDateiDialog m_dialog;
    Ansichtformat m_format;
    QString m_gewaehlt;   // the connection a restore chose by name
    std::map<int, std::unique_ptr<Diagramm>> m_diagramme;
};
