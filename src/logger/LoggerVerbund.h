#pragma once
// What the parts of a logger's command sequences (LoggerIdentifikation,
// LoggerZustand, LoggerAktionen) share and how they reach each other: the
// record and what is shown of it, the context, the silent flag and report
// sink, the counters of the live polling, the caption, and the parts
// themselves. LoggerSteuerung is one and holds the parts; a part sees only
// this, so no part's file includes the class that holds it.
#include "logger/LoggerAnzeige.h"
#include "logger/LoggerModell.h"

#include <QString>

#include <cstdint>
#include <functional>

struct Kontext;
class BerichtSenke;
class LoggerAktionen;
class LoggerIdentifikation;
class LoggerZustand;

class LoggerVerbund
{
public:
    // The steps, named in the titles of failure messages in the program's
    // language: the numbers of their texts.
    struct Schritt
    {
        enum : int {
            Kanalzahl = 40, LoggerOffset, Systemstatus, Status2, SystemstatusRuecksetzen, SystemstatusRuecksetzen2,
            Programmkennung, IdNummer, Speichergroesse, AdresseLesen, Dezimalpunkt, AnzeigeMin, AnzeigeMax,
            AnzeigeEinheit, AnzeigeMessart, Loggerzyklus, Konfig49, Konfig48, Bezeichner
        };
    };

    LoggerVerbund(const LoggerVerbund &) = delete;
    LoggerVerbund &operator=(const LoggerVerbund &) = delete;

    LoggerModell &modell() { return m; }
    const LoggerModell &modell() const { return m; }
    const LoggerAnzeige &anzeige() const { return a; }
    bool still() const { return m_still; }

    // The bus address of channel 1, set before the window loads.
    void setzeAdresse(qint16 adresse);
    // The window's caption: the name, else ID and type (the address while unidentified).
    QString Caption() const;

    // The start dialog suppresses the clock check while it works.
    bool UhrPruefungAus = false;
    // Reads the settings register again (the settings register fills it).
    std::function<void()> EinstellungenNeuLesen;

    // Counters of the live polling.
    int EchtzeitZaehler = 0;
    int BatterieZaehler = 0;
    qint32 VorherigeDatensaetze = 0;
    QString StartzeitText, JetztText;

protected:
    LoggerVerbund(Kontext &ctx, LoggerModell &modell, bool still, BerichtSenke *senke);
    ~LoggerVerbund() = default;

    friend class LoggerTeil;

    Kontext &m_ctx;
    LoggerModell &m;
    LoggerAnzeige a;
    bool m_still;
    BerichtSenke *m_senke;
    // The parts, set by the holder.
    LoggerIdentifikation *m_identifikationTeil = nullptr;
    LoggerZustand *m_zustandTeil = nullptr;
    LoggerAktionen *m_aktionenTeil = nullptr;
    // The holder's signals: the record changed; the menus need a check.
    std::function<void()> m_geaendert, m_menuesPruefen;
};
