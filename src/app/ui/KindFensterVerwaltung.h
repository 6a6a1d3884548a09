#pragma once
// The shell's side of the function and diagram windows: opens them into a
// slot of their window lists (NeuesFunktionsFenster, NeuesDiagrammFenster),
// shows them in the work area, gives them what they need of the main window,
// and lets them reach each other and the logger windows (Fensterzugang).
#include "app/KindFenster.h"
#include "diagrams/KindFensterUmgebung.h"
#include "files/ui/QtDateiDialog.h"
#include "files/ui/frm_ConfigExport.h"
#include "functions/Funktionszugang.h"

#include <QList>
#include <QObject>

#include <functional>

#include <map>
#include <memory>

struct Kontext;
class DatenEmpfaenger;
class FensterListen;
class Hauptsteuerung;
class LoggerFensterVerwaltung;
class MDI;
class frm_Diagramm;
class frm_Funktion;

class KindFensterVerwaltung final : public QObject, public Funktionszugang, public KindFensterUmgebung
{
    Q_OBJECT
public:
    KindFensterVerwaltung(Kontext &ctx, FensterListen &listen, Hauptsteuerung &steuerung, MDI &mdi,
                          LoggerFensterVerwaltung &logger);
    ~KindFensterVerwaltung() override;

    // NeuesFunktionsFenster: an empty window (the add dialog opens at once,
    // unless `ersteSerieFragen` is false: a view fills it), or one for a
    // function file. Its slot, 0 when none could be opened.
    int NeuesFunktionsFenster(const QString &datei = QString(), bool ersteSerieFragen = true);
    // The main window's commands.
    void neueFunktion();
    void neuesDiagramm();
    // Opening a function file: an open window with that caption comes to the front.
    bool funktionsFensterVorholen(const QString &pfad);
    void funktionsDateiFensterOeffnen(const QString &pfad);
    // Every open window that follows new logger data (DatenVerteilen).
    QList<DatenEmpfaenger *> empfaenger();
    // The versions of the diagram control and of the curve list, once a
    // diagram window or the open-diagram dialog reported them (the about box).
    QString diagrammVersion() const { return m_diagrammVersion; }
    QString kurvenVersion() const { return m_kurvenVersion; }
    // The main toolbar's Save for the function window of `slot`.
    void speichern(int slot);
    // A logger window closes: the diagrams that show one of its channels close too.
    bool diagrammeSchliessen(int loggerSlot);

    frm_Funktion *funktionsFenster(int slot) const;
    frm_Diagramm *diagrammFenster(int slot) const;

    // --- Funktionszugang
    int loggerObergrenze() const override;
    const LoggerModell *loggerModell(int slot) const override;
    QString loggerCaption(int slot) const override;
    bool loggerZeigeDiagramm(int slot, int diagramm, int kanal) override;
    int funktionObergrenze() const override;
    FunktionsFensterModell *funktion(int slot) override;
    int diagrammObergrenze() const override;
    DiagrammZiel *diagramm(int slot) override;
    int NeuesDiagrammFenster(const QString &name) override;
    int naechsterDiagrammSlot() const override;

    // --- KindFensterUmgebung
    bool knopfSichtbar(int position) const override;
    bool knopfAktiv(int position) const override;
    QString grauGrund(int position) const override;
    bool verbindungsMenueAktiv() const override;
    bool befehlVorhanden(Befehl b) const override;
    void befehl(Befehl b) override;
    bool befehlErlaubt() override;
    void zuletztOeffnen(const QString &pfad) override;
    void aktiviert(Art art, int slot) override;
    void geschlossen(Art art, int slot, const void *wer) override;
    void setzeUngespeichert(int slot, bool ja) override;
    void diagrammDialog(int slot) override;
    bool druckenVorhanden() const override { return static_cast<bool>(Drucken); }
    void drucken(Art art, int slot) override
    {
        if (Drucken)
            Drucken(art, slot);
    }
    // The print command for a function or diagram window (unset: not offered).
    std::function<void(Art, int)> Drucken;

private:
    class FunktionsEintrag;
    class DiagrammEintrag;
    void zeigen(QWidget *fenster, const QList<class QMenu *> &menues);

    Kontext &m_ctx;
    FensterListen &m_listen;
    Hauptsteuerung &m_steuerung;
    MDI &m_mdi;
    LoggerFensterVerwaltung &m_logger;
    QtDateiDialog m_dateiDialog;
    ExportDialogFenster m_exportDialog;
    std::map<int, std::unique_ptr<FunktionsEintrag>> m_funktionen;
    std::map<int, std::unique_ptr<DiagrammEintrag>> m_diagramme;
    QString m_diagrammVersion, m_kurvenVersion;
};
