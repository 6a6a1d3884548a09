#pragma once
// The shell's side of the logger windows: opens them into a slot of the
// logger window list (NeuesLoggerFenster), shows them in the work area,
// registers them for the main timer's live polling, and gives them what
// they need of the main window (its checks, buttons and commands).
#include "app/KindFenster.h"
#include "logger/LoggerFensterDienst.h"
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

class LoggerFensterVerwaltung final : public QObject, public LoggerFensterDienst, public LoggerFensterUmgebung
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

    // --- LoggerFensterDienst
    int NeuesLoggerFenster(const QString &titel, qint16 adresse, bool autoread, BerichtSenke *bericht) override;
    int fensterFuerAdresse(qint16 adresse) const override;
    int fensterFuerDatei(const QString &pfad) const override;
    void fokussiere(int slot) override;
    LoggerModell *modell(int slot) override;
    LoggerSteuerung *steuerung(int slot) override;
    void zeigeDaten(int slot) override;
    void datenGelesen(int slot) override;
    void entladen(int slot) override;

    // --- LoggerFensterUmgebung
    void PruefeMenues() override;
    void PruefeAnschluss() override;
    void aktiviert(int slot, bool live) override;
    void geschlossen(int slot) override;
    bool knopfSichtbar(int position) const override;
    bool knopfAktiv(int position) const override;
    bool verbindungsMenueAktiv() const override;
    bool ungespeichert(int slot) const override;
    void setzeUngespeichert(int slot, bool ja) override;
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
