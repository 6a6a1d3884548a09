#pragma once
// The command sequences of a logger session: identify the logger, read its
// properties, poll its clock, state and values, set its clock, reset alarms,
// stop and clear it, list its recordings. They fill the logger record
// (LoggerModell) and keep what a view shows (LoggerAnzeige); every question
// goes through the context's message service. The work is done by three
// parts (LoggerIdentifikation, LoggerZustand, LoggerAktionen); this class
// holds them and their shared state (LoggerVerbund), sends the signals and
// does the window load.
//
// A silent session (Autoread, ostrani-cli) asks nothing (each question takes
// the answer the run needs) and hands what it would have shown to the report
// sink.
#include "logger/LoggerVerbund.h"

#include <QObject>
#include <QString>

#include <memory>

class LoggerSteuerung : public QObject, public LoggerVerbund
{
    Q_OBJECT
public:
    LoggerSteuerung(Kontext &ctx, LoggerModell &modell, bool still = false, BerichtSenke *senke = nullptr,
                    QObject *parent = nullptr);
    ~LoggerSteuerung() override;

    // Window load of a live logger: identify, read the properties, the state
    // and the values, with the progress window. False: the window goes.
    bool Laden();

    bool LeseKennung();
    bool LeseEigenschaften();
    // Fills the header and the table captions from the record.
    void ZeigeEigenschaften();

    // The clock poll; false: the connection to the logger is lost.
    bool LeseEchtzeit();
    void LeseLoggerZustand();
    // Refreshes the measured values; false: the connection is lost.
    bool ZeigeMesswerte();
    QString ZustandsText(int zustand, double wert);
    void ZeigeLoggerinfo();

    // btn_Clock: the logger clock to the PC's standard time.
    void UhrStellen();
    // btn_AlarmReset: every channel's status word to 0.
    void AlarmReset();
    bool LoggerStop();
    bool LoggerClear();
    // The guard before a setting that needs a stopped, empty logger; true: go on.
    bool StoppUndLoeschenFragen();

    // Fills the recordings list (only while it is not loaded).
    void AufzeichnungenDarstellen();
    // A click on row `zeile` (0-based) of the recordings list.
    void AufzeichnungWaehlen(int zeile);

signals:
    // The record or what is shown of it changed.
    void geaendert();
    // The menus of the window (and the main window's buttons) need a check.
    void menuesPruefen();

private:
    std::unique_ptr<LoggerIdentifikation> m_identifikation;
    std::unique_ptr<LoggerZustand> m_zustand;
    std::unique_ptr<LoggerAktionen> m_aktionen;
};
