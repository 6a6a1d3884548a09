#pragma once
// Autoread in the program: the job table loaded at start-up, the runner the
// main timer drives, and everything the runner needs of the program's
// windows: the question dialog, the open dialogs it closes, the toolbar, the
// connection list and the live logger windows. Also the Configuration menu's
// "Autoread Function.." (the job list) and the report line at program end.
#include "app/Hauptsteuerung.h"
#include "autoread/AutoreadAuftraege.h"
#include "autoread/AutoreadLauf.h"
#include "autoread/AutoreadLoggerPipeline.h"
#include "autoread/AutoreadZugang.h"
#include "dialogs/AnschlussKonfiguration.h"

#include <QString>

class FensterListen;
class LoggerVerbindenAufruf;
class MDI;
class PasswortAbfrage;
struct Kontext;

class AutoreadAnbindung final : public AutoreadTakt, public AutoreadUmgebung
{
public:
    AutoreadAnbindung(Kontext &ctx, FensterListen &listen, Hauptsteuerung &steuerung, MDI &mdi,
                      LoggerVerbindenAufruf &verbinden, AnschlussKonfiguration::Umfeld anschlussUmfeld,
                      PasswortAbfrage *passwortDialog);

    AutoreadAuftraege auftraege;
    AutoreadLoggerPipeline pipeline;
    AutoreadLauf lauf;

    // Start-up: the jobs from the store.
    void laden();
    // Configuration / Autoread Function..
    void konfigurieren();
    // Program end: the line of text 845 while Autoread is on.
    void beenden();

    // AutoreadTakt
    bool eingeschaltet() const override { return auftraege.AutoreadAktiv; }
    Datum aufschub() const override { return auftraege.AutoreadVerschobenSeit; }
    void jobRunner() override { lauf.jobRunner(); }
    QString panelText() const override { return auftraege.AutoreadAnzeige(); }

    // AutoreadUmgebung
    bool startVerzoegerungLaeuft() const override;
    void startVerzoegerungBeenden() override;
    bool verbindungInBenutzung() const override;
    QString offeneVerbindung() const override;
    bool fragen(const QString &text) override;
    bool dialogeSchliessen() override;
    void laufAnzeigen(bool laeuft) override;
    int16_t verbindungOeffnen(const QString &name, bool &modem) override;
    void warten(double sekunden) override;

    // The connection configuration dialog in Autoread mode, then the connect
    // dialog: a connection and its ticked loggers.
    bool loggerSuchen(QString &anschluss, QList<QPair<int32_t, int16_t>> &auswahl);

    // Runs the question dialog (exec by default; a test answers instead).
    std::function<int(class frm_AutoreadQuest &)> frageAusfuehren;

private:
    Kontext &m_ctx;
    FensterListen &m_listen;
    Hauptsteuerung &m_steuerung;
    MDI &m_mdi;
    LoggerVerbindenAufruf &m_verbinden;
    AnschlussKonfiguration::Umfeld m_anschlussUmfeld;
    PasswortAbfrage *m_passwortDialog;
    QString m_geoeffnet;          // the connection the runner opened last
    class frm_AutoreadQuest *m_frage = nullptr;
};
