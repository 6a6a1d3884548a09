#pragma once
// The start of a new recording on connected loggers, without a dialog:
// loggers whose recording cannot be stopped keep it, unsaved data are saved
// first on request, loggers that still record are stopped (after asking)
// and cleared when they keep one recording, then each logger's clock,
// memory kind and interval are set, the start time and the start command
// sent, and the state read again. The start dialog (LoggerStarten) runs it
// for the ticked loggers, ostrani-cli for the loggers it was given.
//
//   StartAblauf start(ctx);
//   start.ausloeser = StartAblauf::Sofort;
//   start.sekunden = 900;
//   start.startzeit = 0;               // now; else the local start time
//   if (start.ausfuehren(sitzungen) == StartAblauf::Ausgang::Gestartet) ...
//   start.ergebnisse                   // what each logger took
#include "zeit/Datum.h"

#include <QString>
#include <QVector>

#include <functional>

struct Kontext;
class LoggerSitzung;

class StartAblauf
{
public:
    // The trigger options, in the dialog's order.
    enum Ausloeser { Sofort = 0, WennAlarmEndet, Extern };
    // Gestartet: every step ran (each logger's result says whether it
    // started). Verneint: the restart question was answered No, nothing was
    // started. Fehler: a command failed, a message said so.
    enum class Ausgang { Gestartet, Verneint, Fehler };

    // What happened to one logger.
    struct Ergebnis
    {
        LoggerSitzung *sitzung = nullptr;
        bool gestartet = false;
        qint32 intervall = 0;      // the interval the logger took, seconds
        qint32 verzoegerung = 0;   // minutes sent with the start
        Datum startzeit = 0;       // the start time a clock logger got (its standard time), else 0
    };

    // Day number of 31 December 2130, the latest start a clock logger takes.
    static constexpr double SpaetesterStart = 84372;
    // Minutes a logger without clock can wait for its start.
    static constexpr qint32 MaxVerzoegerung = 8191;

    explicit StartAblauf(Kontext &ctx);

    // External start is offered for every logger but those whose ID digits
    // d2 d3 are 2 3 or d1 d2 d3 are 3 8 1 or 9 8 1.
    static bool LoggerUnterstuetztExternenStart(quint32 id);
    // The number of command 227 for a trigger option.
    static qint32 Ausloesercode(int ausloeser);

    // --- the start wanted
    int ausloeser = Sofort;
    qint32 sekunden = 0;       // the interval; a logger that rounds it sets it for the ones after it
    bool ringspeicher = true;  // false: stop when full
    Datum startzeit = 0;       // local time; 0: the present minute (now)

    // Saves an unsaved session under a new name (save-as); unset: nothing is saved.
    std::function<void(LoggerSitzung &)> speichernUnter;

    // The restart question (text 744) and below it one line per
    // single-recording logger of `lauf` that records or holds data: its
    // records and whether they were read out and saved. A halted logger
    // whose data were never read out comes first.
    QString NeustartFrage(const QVector<LoggerSitzung *> &lauf) const;

    // Runs the start for `sitzungen`.
    Ausgang ausfuehren(const QVector<LoggerSitzung *> &sitzungen);

    // --- afterwards
    QVector<Ergebnis> ergebnisse;
    // Loggers left out because their recording cannot be stopped.
    QVector<LoggerSitzung *> ausgelassen;

private:
    bool stoppen(QVector<LoggerSitzung *> &lauf, bool &verneint);
    bool uhrenStellen(const QVector<LoggerSitzung *> &lauf);
    bool speicherArt(const QVector<LoggerSitzung *> &lauf);
    bool intervallSetzen(const QVector<LoggerSitzung *> &lauf, qint32 &sekunden);
    bool startmoment(const QVector<LoggerSitzung *> &lauf, Datum &ort, qint32 &verzoegerung);
    bool starten(const QVector<LoggerSitzung *> &lauf, Datum ort, qint32 verzoegerung);
    void busFehler(int code, const QString &titel);
    void meldung(int text, int stil, const QString &titel);
    Datum jetzt() const;
    Datum ortszeit(Datum t) const;
    Datum normalzeit(Datum t) const;
    QString zeitText(Datum t) const;
    Ergebnis &ergebnis(LoggerSitzung *s);

    Kontext &m_ctx;
};
