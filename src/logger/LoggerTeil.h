#pragma once
// What the parts of a logger's command sequences share (identification,
// state, actions; LoggerSteuerung holds them): the record and what is shown
// of it, the transfers to the logger, the messages (shown, or handed to the
// report sink of a silent session), the clock and the time zone.
#include "logger/LoggerAnzeige.h"
#include "logger/LoggerModell.h"
#include "zeit/Datum.h"

#include <QString>

#include <cstdint>

struct Kontext;
class LoggerSteuerung;

class LoggerTeil
{
protected:
    explicit LoggerTeil(LoggerSteuerung &st);
    ~LoggerTeil() = default;
    LoggerTeil(const LoggerTeil &) = delete;
    LoggerTeil &operator=(const LoggerTeil &) = delete;

    // Transfers
    int16_t sende(qint16 adresse, qint16 befehl, double &wert, qint32 &nummer, qint16 *status = nullptr);
    int16_t sende(qint16 adresse, qint16 befehl, qint32 &nummer);
    qint16 basis() const { return m.P_Basisadresse(); }

    // Messages: shown, or handed to the report sink in a silent session
    // (which then answers `stillAntwort`).
    int meldung(const QString &text, int stil, const QString &titel, int stillAntwort = 0);
    void busFehler(int code, const QString &schritt, int symbol);
    // The step as the number of its name's text (LoggerSteuerung::Schritt).
    void busFehler(int code, int schritt, int symbol);
    void unplausibel(const QString &was, int schritt);
    QString Caption() const;

    Datum jetzt() const;
    Datum ortszeit(Datum normalzeit) const;
    double sommerzeitversatz() const;

    // The sequences' signals.
    void geaendert();
    void menuesPruefen();

    LoggerSteuerung &m_st;
    Kontext &m_ctx;
    LoggerModell &m;
    LoggerAnzeige &a;
};
