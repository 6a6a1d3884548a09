#pragma once
// The workspace: the documents open in one run of the program, each under
// the slot number the views, view files and Autoread refer to (from 1; a
// closed slot is taken again by the next document of its kind):
//   - logger sessions (LoggerSitzung): connected loggers and data files,
//     owned here (a view holds a share while it shows one);
//   - function documents (FunktionsFensterModell) and diagram documents
//     (DiagrammZiel), registered here by whoever made them.
// It answers which documents hold unsaved data and carries the busy flags
// of its context. The program's window lists are views of it; ostrani-cli,
// Autoread and the tests build one with no window at all. What a report of
// each document is drawn from: print/BerichtQuellen. Function and diagram
// documents reach the others through it (Funktionszugang).
//
//   Arbeitsbereich arbeit(ctx);
//   const int a = arbeit.loggerOeffnen(titel, adresse);   // identified, or 0
//   const int d = arbeit.dateiOeffnen(pfad);              // read, or 0
//   AusleseAblauf(ctx).lesen(*arbeit.logger(a));         // read out (ablauf/)
#include "base/Kontext.h"
#include "functions/Funktionszugang.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <utility>

class BerichtSenke;
class DatenEmpfaenger;
class DiagrammZiel;
class FunktionsFensterModell;
class LoggerSitzung;

class Arbeitsbereich final : public QObject, public Funktionszugang
{
    Q_OBJECT
public:
    explicit Arbeitsbereich(Kontext &ctx, QObject *parent = nullptr);
    ~Arbeitsbereich() override;

    Kontext &kontext() const { return m_ctx; }
    // The busy flags that keep re-entrant work apart (the context's).
    BesetztFlags &flags() const { return m_ctx.flags; }

    // --- Slots. neu…Slot takes the first closed slot from 1, else a new one
    // at the end; -1 when the 16-bit range is used up. The slot is open
    // (reserved) from then on, with or without its document, until it is
    // closed again.
    int neuerLoggerSlot();
    int neuerFunktionsSlot();
    int neuerDiagrammSlot();
    // The slot the next new diagram will take.
    int naechsterDiagrammSlot() const override;
    bool loggerSlotOffen(int slot) const;
    bool funktionsSlotOffen(int slot) const;
    bool diagrammSlotOffen(int slot) const;
    // The highest slot number used so far (open or not).
    int loggerObergrenze() const override { return int(m_logger.size()) - 1; }
    int funktionObergrenze() const override { return int(m_funktionen.size()) - 1; }
    int diagrammObergrenze() const override { return int(m_diagramme.size()) - 1; }
    // Any logger or diagram slot open (function documents do not count).
    bool dokumenteOffen() const;

    // --- Logger sessions
    // The session of an open slot (it takes the slot's number).
    void setzeLogger(int slot, std::shared_ptr<LoggerSitzung> sitzung);
    // A session for the live logger at `adresse` in a new slot, identified
    // (see LoggerSitzung::laden); 0 when no slot is free or the logger could
    // not be identified (the slot is free again).
    int loggerOeffnen(const QString &titel, qint16 adresse, bool still = false, BerichtSenke *senke = nullptr);
    // A session for the data file `pfad` in a new slot, the file read into
    // it; 0 when it could not be read (the reader said why) or no slot is free.
    int dateiOeffnen(const QString &pfad);
    // An empty data-file session in a new slot (a reader fills it); 0 when no slot is free.
    int dateiSitzung(const QString &pfad);
    LoggerSitzung *logger(int slot) const;
    std::shared_ptr<LoggerSitzung> geteilterLogger(int slot) const;
    // The session goes and its slot is free again.
    void loggerSchliessen(int slot);
    // The open live session of the logger at `adresse`; 0 when none.
    int loggerFuerAdresse(qint16 adresse) const;
    // The open data-file session of `pfad` (its path or its title); 0 when none.
    int loggerFuerDatei(const QString &pfad) const;
    // Slots of the open sessions of connected loggers, in slot order.
    QList<int> liveLogger() const;

    // --- Function and diagram documents (not owned)
    void setzeFunktion(int slot, FunktionsFensterModell *funktion);
    void setzeDiagramm(int slot, DiagrammZiel *diagramm);
    FunktionsFensterModell *funktion(int slot) const;
    DiagrammZiel *diagramm(int slot) const;
    FunktionsFensterModell *funktion(int slot) override { return std::as_const(*this).funktion(slot); }
    DiagrammZiel *diagramm(int slot) override { return std::as_const(*this).diagramm(slot); }

    // --- Funktionszugang: the record and title of a logger session, one of
    // its channels into a diagram document, and a new diagram (made by
    // `neuesDiagramm` where there is someone to make one; else none).
    const LoggerModell *loggerModell(int slot) const override;
    QString loggerCaption(int slot) const override;
    bool loggerZeigeDiagramm(int slot, int diagramm, int kanal) override;
    int NeuesDiagrammFenster(const QString &name) override { return neuesDiagramm ? neuesDiagramm(name) : 0; }
    std::function<int(const QString &name)> neuesDiagramm;
    void funktionSchliessen(int slot);
    void diagrammSchliessen(int slot);

    // --- The unsaved question
    QList<int> ungespeicherteLogger() const;
    QList<int> ungespeicherteFunktionen() const;
    bool ungespeichert() const;

    // Who else follows the sessions' new data (function and diagram
    // documents); every session of this workspace asks it after a read-out.
    std::function<QList<DatenEmpfaenger *>()> Empfaenger;

signals:
    // A slot was closed (its document is gone from the workspace).
    void loggerGeschlossen(int slot);
    void funktionGeschlossen(int slot);
    void diagrammGeschlossen(int slot);

private:
    struct LoggerEintrag
    {
        bool offen = false;
        std::shared_ptr<LoggerSitzung> sitzung;
    };
    struct FunktionsEintrag
    {
        bool offen = false;
        FunktionsFensterModell *funktion = nullptr;
    };
    struct DiagrammEintrag
    {
        bool offen = false;
        DiagrammZiel *diagramm = nullptr;
    };

    Kontext &m_ctx;
    QVector<LoggerEintrag> m_logger;          // index 0 is never a slot
    QVector<FunktionsEintrag> m_funktionen;
    QVector<DiagrammEintrag> m_diagramme;
};
