#pragma once
// The shell's side of the logger windows: the views of the workspace's
// logger sessions. It opens a session in a new slot and shows it
// (NeuesLoggerFenster), shows a session opened elsewhere (zeigen), puts the
// windows in the work area, registers them for the main timer's live
// polling, and gives them what they need of the main window (its checks,
// buttons and commands). A session the workspace closes takes its window along.
#include "app/KindFenster.h"
#include "logger/LoggerFensterUmgebung.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>

struct Kontext;
class FensterListen;
class Hauptsteuerung;
class MDI;
class QMdiSubWindow;
class frm_Logger;

class Arbeitsbereich;
class BerichtSenke;

class LoggerFensterVerwaltung final : public QObject, public LoggerFensterUmgebung
{
    Q_OBJECT
public:
    LoggerFensterVerwaltung(Kontext &ctx, FensterListen &listen, Hauptsteuerung &steuerung, MDI &mdi);
    ~LoggerFensterVerwaltung() override;

    // Commands other parts of the program provide (unset: not offered).
    std::function<bool(int slot, bool neuerName)> Speichern;
    std::function<void(int slot)> Exportieren;
    std::function<void(int slot)> Drucken;
    std::function<bool(int slot)> DiagrammeSchliessen;
    std::function<void(int slot, int aufzeichnung)> LesenEinzeln;

    frm_Logger *fenster(int slot) const;
    Arbeitsbereich &arbeit() const;
    // The unsaved mark of the session in `slot`.
    bool ungespeichert(int slot) const;
    void setzeUngespeichert(int slot, bool ja);

    // NeuesLoggerFenster: a session in a new slot of the workspace and its
    // window; the slot, 0 when none. A live logger is identified first (a
    // failure opens no window). Address 256 opens an empty data-file session
    // whose path is `titel`: fill its record, then call zeigeDaten(slot). A
    // silent (Autoread) session asks nothing and hands its failures to `bericht`.
    int NeuesLoggerFenster(const QString &titel, qint16 adresse, bool autoread, BerichtSenke *bericht = nullptr);
    // The window of the session in `slot` (made when it has none yet); nullptr for an empty slot.
    frm_Logger *zeigen(int slot);
    // The slot of the open live window of the logger at `adresse`, 0 when none.
    int fensterFuerAdresse(qint16 adresse) const;
    // The slot of the open data-file window showing `pfad`, 0 when none.
    int fensterFuerDatei(const QString &pfad) const;
    // Brings the window of `slot` to the front.
    void fokussiere(int slot);
    // After the session's data or channels changed from outside (a file was
    // read): the window rebuilds its tables.
    void zeigeDaten(int slot);
    // After a read-out into the session: as zeigeDaten, and the comment
    // template when so set and the data tab in front.
    void datenGelesen(int slot);
    // Closes the window without asking (a failed file read).
    void entladen(int slot);

    // --- LoggerFensterUmgebung
    void PruefeMenues() override;
    void PruefeAnschluss() override;
    void aktiviert(int slot, bool live) override;
    void geschlossen(int slot) override;
    bool knopfSichtbar(int position) const override;
    bool knopfAktiv(int position) const override;
    QString grauGrund(int position) const override;
    bool verbindungsMenueAktiv() const override;
    bool befehlVorhanden(Befehl b) const override;
    void befehl(Befehl b) override;
    void zuletztOeffnen(const QString &pfad) override;
    void lesenEinzeln(int slot, int aufzeichnung) override;
    bool speichern(int slot, bool neuerName) override;
    bool dateiBefehlVorhanden(int slot) const override;
    void exportieren(int slot) override;
    void drucken(int slot) override;
    bool diagrammeSchliessen(int slot) override;
    void legendenGeaendert() override;

private:
    class Eintrag;
    void kacheln(bool nebeneinander);
    void symboleAnordnen();
    const std::function<void()> *mdiBefehl(Befehl b) const;

    Kontext &m_ctx;
    FensterListen &m_listen;
    Hauptsteuerung &m_steuerung;
    MDI &m_mdi;
    std::map<int, std::unique_ptr<Eintrag>> m_eintraege;
};
