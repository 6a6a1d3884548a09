#pragma once
// The base of each part of a logger's command sequences (identification,
// state, actions; LoggerSteuerung holds them): the shared state
// (LoggerVerbund), the other parts, the transfers to the logger, the
// messages (shown, or handed to the report sink of a silent session), the
// clock and the time zone.
#include "logger/LoggerVerbund.h"
#include "zeit/Datum.h"

#include <QString>

#include <cstdint>

struct Kontext;

class LoggerTeil
{
protected:
    explicit LoggerTeil(LoggerVerbund &st);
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
    // The step as the number of its name's text (LoggerVerbund::Schritt).
    void busFehler(int code, int schritt, int symbol);
    void unplausibel(const QString &was, int schritt);
    QString Caption() const;

    Datum jetzt() const;
    Datum ortszeit(Datum normalzeit) const;
    double sommerzeitversatz() const;

    // The other parts.
    LoggerIdentifikation &identifikation() { return *m_st.m_identifikationTeil; }
    LoggerZustand &zustand() { return *m_st.m_zustandTeil; }
    LoggerAktionen &aktionen() { return *m_st.m_aktionenTeil; }

    // The sequences' signals.
    void geaendert();
    void menuesPruefen();

    LoggerVerbund &m_st;
    Kontext &m_ctx;
    LoggerModell &m;
    LoggerAnzeige &a;
};
