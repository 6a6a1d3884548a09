#pragma once
// The connect dialog without its widgets: the list of loggers last found on
// the open connection, the search for loggers on the bus (LoggerSuche, which
// ostrani-cli runs on its own), and what OK, Cancel, "Close connection" and
// the polling of a modem line do. The form (frm_LoggerVerbinden) shows the
// state below and turns clicks into calls.
#include "ablauf/LoggerSuche.h"
#include "base/LoggerListe.h"

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>
#include <functional>

struct Kontext;
class BusVerbindung;
class LoggerFensterOeffner;
class VerbindenAnsicht;

class LoggerVerbinden
{
public:
    // Interval of the modem line's polling.
    static constexpr int RemotePollingMs = 6000;

    LoggerVerbinden(Kontext &ctx, VerbindenAnsicht &ansicht, LoggerFensterOeffner *oeffner = nullptr);
    ~LoggerVerbinden();
    LoggerVerbinden(const LoggerVerbinden &) = delete;
    LoggerVerbinden &operator=(const LoggerVerbinden &) = delete;

    // Set by the opener before Laden.
    QString AnschlussName;             // the connection's name (the recent loggers are kept under it)
    bool LoggerFuerAutoread = false;   // the dialog picks loggers for an Autoread job
    int16_t KonverterArt = 0;          // converter kind of the open connection
    bool ListeSpeichern = true;        // keep the list found under AnschlussName
    // Read by the opener afterwards.
    bool Cancelled = false;
    // Internal: search as soon as the dialog is shown.
    bool SucheBeimAktivieren = false;

    // Wiring to the main window (optional).
    std::function<void()> PruefeAnschluss;
    std::function<void()> PruefeMenues;
    // OK of an Autoread selection: the ticked loggers' (ID, address), in list order.
    std::function<void(const QList<QPair<int32_t, int16_t>> &)> AutoreadAuswahl;

    // What the form shows.
    LoggerListe Liste;
    QString Caption;
    QString WarteText;
    bool WarteSichtbar = false;
    bool OkAktiv = false;
    bool TrennenAktiv = false;
    bool Fast = true;                  // the check box "fast"
    bool Geladen = false;              // between Laden and the unload
    bool Beschaeftigt() const { return m_beschaeftigt > 0; }
    // The dialog keeps the connection in use: loaded, not cancelled and not
    // past its OK.
    bool HaeltVerbindung() const { return Geladen && !Cancelled && !m_fertig; }

    // On a modem line: the button that closes the connection is shown and
    // the line is polled.
    bool Modemleitung() const;
    bool FastSichtbar() const { return KonverterArt != 0; }
    // The text of a list row: the ID as eight hexadecimal digits, a blank, the type.
    static QString ZeilenText(const LoggerListenEintrag &e) { return LoggerSuche::ZeilenText(e); }

    // Loading: caption, the list stored for the connection.
    void Laden();
    // The dialog is shown: the stored option "fast"; an empty list is searched at once.
    void Aktivieren();
    // "New Search".
    void NeueSucheKlick();
    // Searches the bus: over a modem line address by address, else by converter kind.
    void Suchen();
    // OK and Cancel; true when the dialog was confirmed (OK went through).
    bool Ok();
    void Abbrechen();
    void VerbindungTrennen();
    void RemotePolling();
    // From outside: the dialog goes now (e.g. an idle modem line was hung up).
    void Entladen();
    // A tick in the list changed (rows from 0).
    void setzeHaken(int zeile, bool an);

private:
    struct Beschaeftigung;

    BusVerbindung &verbindung() const;
    void warteZeiger(bool an);
    // The search with the dialog's connection, options and callbacks.
    LoggerSuche &suche();
    bool okFuerEintrag(int i, bool &schleifeVerlassen);

    Kontext &m_ctx;
    VerbindenAnsicht &m_ansicht;
    LoggerFensterOeffner *m_oeffner;
    int m_beschaeftigt = 0;
    bool m_fertig = false;
    LoggerSuche m_suche;
};
