#pragma once
// The start dialog without its widgets (frm_LoggerStarten shows it): which
// live loggers start a new recording, when (now, at a time, when the alarm
// clears, on an external signal), at which interval and into which memory
// kind; OK stops and clears loggers that still record (after asking), sets
// each logger's clock, memory kind and interval, sends the start time and
// the start command, and reads the state again.
//
// The opener fills `fenster` with the open logger windows and their slots
// and calls Laden; the form shows the state kept here and turns every user
// action into a call: Haken, StartFeldGeaendert, Ausloeser, IntervallGeaendert,
// Speicher, Tick (400 ms timer), Ok, Abbrechen. ostrani-cli sets the same
// fields and calls Ok.
#include "zeit/Datum.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

struct Kontext;
class SteuerFenster;

class LoggerStarten
{
public:
    struct FensterSlot
    {
        int slot = 0;
        SteuerFenster *fenster = nullptr;
    };
    // One row of the list (one live logger).
    struct Zeile
    {
        int slot = 0;
        SteuerFenster *fenster = nullptr;
        QString name;
        int bezeichnerZahl = 1;
        QStringList bezeichner;
        bool haken = true;
    };
    // What OK did with a logger (ostrani-cli reports it).
    struct Ergebnis
    {
        int slot = 0;
        bool gestartet = false;
        qint32 intervall = 0;      // the interval the logger took, seconds
        qint32 verzoegerung = 0;   // minutes sent with the start
        Datum startzeit = 0;       // the start time a clock logger got (its standard time), else 0
    };
    enum Feld { StartDatum = 0, StartZeit, Intervall };
    // The trigger options, in the form's order.
    enum Ausloeser { Sofort = 0, WennAlarmEndet, Extern };
    enum class Ausgang { Bleibt, Entladen };

    // Day number of 31 December 2130, the latest start a clock logger takes.
    static constexpr double SpaetesterStart = 84372;
    // Minutes a logger without clock can wait for its start.
    static constexpr qint32 MaxVerzoegerung = 8191;

    explicit LoggerStarten(Kontext &ctx);

    // External start is offered for every logger but those whose ID digits
    // d2 d3 are 2 3 or d1 d2 d3 are 3 8 1 or 9 8 1.
    static bool LoggerUnterstuetztExternenStart(quint32 id);
    // The number of command 227 for a trigger option.
    static qint32 Ausloesercode(int ausloeser);

    // --- set by the opener
    QVector<FensterSlot> fenster;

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

    // --- after OK
    QVector<Ergebnis> ergebnisse;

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
    struct Lauf;
    bool stoppen(Lauf &lauf);
    bool uhrenStellen(Lauf &lauf);
    bool speicherArt(Lauf &lauf);
    bool intervallSetzen(Lauf &lauf, qint32 &sekunden);
    bool startmoment(Lauf &lauf, Datum &ort, qint32 &verzoegerung);
    bool starten(Lauf &lauf, Datum ort, qint32 verzoegerung, qint32 sekunden);
    void startfelderAufJetzt();
    void zeitraumZeigen();
    void busFehler(int code, const QString &titel);
    void meldung(int text, int stil, const QString &titel);
    Datum jetzt() const;
    Datum ortszeit(Datum t) const;
    Datum normalzeit(Datum t) const;
    QString zeitText(Datum t) const;
    Ergebnis &ergebnis(int slot);

    Kontext &m_ctx;
};
