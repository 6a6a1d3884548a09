#pragma once
// The start dialog without its widgets (frm_LoggerStarten shows it): which
// live loggers start a new recording, when (now, at a time, when the alarm
// clears, on an external signal), at which interval and into which memory
// kind. OK checks the fields and runs the start (StartAblauf) for the
// ticked loggers.
//
// The opener fills `sitzungen` with the sessions of the open logger windows
// and calls Laden; the form shows the state kept here and turns every user
// action into a call: Haken, StartFeldGeaendert, Ausloeser, IntervallGeaendert,
// Speicher, Tick (400 ms timer), Ok, Abbrechen.
#include "ablauf/StartAblauf.h"
#include "zeit/Datum.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

struct Kontext;
class LoggerSitzung;

class LoggerStarten
{
public:
    // One row of the list (one live logger).
    struct Zeile
    {
        int slot = 0;
        LoggerSitzung *sitzung = nullptr;
        QString name;
        int bezeichnerZahl = 1;
        QStringList bezeichner;
        bool haken = true;
    };
    enum Feld { StartDatum = 0, StartZeit, Intervall };
    // The trigger options, in the form's order.
    enum Ausloeser { Sofort = StartAblauf::Sofort, WennAlarmEndet = StartAblauf::WennAlarmEndet,
                     Extern = StartAblauf::Extern };
    // Bleibt: the dialog stays open. Entladen: it goes (after the start, or
    // after the restart question was answered No).
    enum class Ausgang { Bleibt, Entladen };

    explicit LoggerStarten(Kontext &ctx);

    // --- set by the opener: the sessions of the open logger windows (live or file)
    QVector<LoggerSitzung *> sitzungen;
    // Saves a session's unsaved data under a new name.
    std::function<void(LoggerSitzung &)> speichernUnter;

    // --- the form's state
    QString caption;
    QVector<Zeile> zeilen;
    bool listeSichtbar = false;       // Logger1 (hidden for exactly one logger)
    QString startDatum, startZeit;    // txb_StartDate, txb_StartTime
    bool StartFeldBearbeitet = false; // the user typed into a start field
    int ausloeser = Sofort;           // opt_Start
    bool externSichtbar = true;       // opt_Start(2) and its line
    QString aktuellDatum, aktuellZeit;   // lbl_LoggerDate, lbl_LoggerTime
    QString intervall;                // txb_CycleTime
    QString zeitraum;                 // lbl_Zeitraum
    bool ringspeicher = true;         // opt_Memory(0); false: opt_Memory(1)
    bool okAktiv = false;

    // --- after OK: what the start did with each logger
    QVector<StartAblauf::Ergebnis> ergebnisse;

    // --- what the form does for us
    std::function<void(Feld)> fokus;       // focus to a field
    std::function<void()> verbergen;       // hide the dialog while a file is saved
    std::function<void()> wiederZeigen;    // and show it again

    // --- user actions
    void Laden();
    void Tick();
    void Haken(int zeile, bool an);   // zeile from 0
    void StartFeldGeaendert(Feld f, const QString &text);
    void IntervallGeaendert(const QString &text);
    Ausgang Ok();
    void Abbrechen();

private:
    void startfelderAufJetzt();
    void zeitraumZeigen();
    void meldung(int text, int stil, const QString &titel);
    Datum jetzt() const;

    Kontext &m_ctx;
};
