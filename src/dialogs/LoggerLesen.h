#pragma once
// The read-out dialog without its widgets (frm_LoggerLesen shows it): which of
// the connected loggers to read, all data or a common time range, the checks
// of the range, the estimate of values and loading time, the unsaved-data
// question, and then the read-out of every ticked logger through the
// read-out pipeline (AusleseAblauf).
//
// The opener fills `sitzungen` with the sessions of the open logger windows,
// calls Laden, shows the state kept here, and turns every user action into a
// call: Haken (a tick changed), Option, FeldVerlassen / FokusErhalten, Ok, Abbrechen.
#include "zeit/Datum.h"
#include "base/Eingabepruefung.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

struct Kontext;
class LoggerSitzung;

class LoggerLesen
{
public:
    // One row of the list.
    struct Zeile
    {
        int slot = 0;
        LoggerSitzung *sitzung = nullptr;
        QString name;
        int bezeichnerZahl = 1;
        QStringList bezeichner;
        bool haken = true;
    };
    enum Feld { StartDatum = 0, StartZeit, StoppDatum, StoppZeit };
    enum class Ausgang { Bleibt, Entladen };

    explicit LoggerLesen(Kontext &ctx);

    // --- set by the opener
    bool SingleFile = false;
    int SF_LoggerIndex = 0;
    int SF_FileIndex = 0;
    // The sessions offered (data-file sessions and empty loggers are left out).
    QVector<LoggerSitzung *> sitzungen;
    // Save-as of a session's unsaved data; false when nothing was saved.
    std::function<bool(LoggerSitzung &)> speichernUnter;
    // --- read by others
    bool Cancel = false;

    // --- the form's state
    QString caption;
    QVector<Zeile> zeilen;
    bool listeSichtbar = false;       // the list and both options
    int option = 0;                   // 0 all data, 1 common range
    QString felder[4];                // txb_StartDate, txb_StartTime, txb_StoppDate, txb_StoppTime
    bool felderAktiv() const { return option == 1; }
    QString ladeInfo;                 // lbl_LoadInfo
    bool okAktiv = false;
    Datum BereichBeginn = 0, BereichEnde = 0;   // local time
    bool FeldVerlassen = false;

    // --- what the form does for us
    std::function<void(Feld)> fokus;            // move the focus to a field
    std::function<void()> verbergen;            // hide the dialog during the read-out
    std::function<void()> wiederZeigen;         // show it again after a cancelled save
    std::function<void(bool)> werkzeugleiste;   // enable / disable the main toolbar

    // --- user actions
    void Laden();
    void Haken(int zeile, bool an);   // zeile from 0
    void Option(int wert);
    void FeldGeaendert(Feld f, const QString &text) { felder[f] = text; }
    void FeldVerlassenMelden() { FeldVerlassen = true; }
    void FokusErhalten();
    Ausgang Ok();
    void Abbrechen();
    void CancelDownload() { Abbrechen(); }
    void Entladen();

    // Steps, public for the form and the tests.
    void BereichSetzen();
    void Nachzaehlen();
    // The read-out of the ticked loggers (OK from step 5 on).
    void AllesLesen();

private:
    Zeitfeld feld(Feld f);
    bool bereichLesen(Datum &start, Datum &ende) const;   // local time
    int listeAnzahl() const { return int(zeilen.size()); }
    Datum ortszeit(Datum t) const;
    Datum normalzeit(Datum t) const;
    void meldung(int text);
    void bereitsLesen(bool ende);

    Kontext &m_ctx;
    QString m_suffix;
    bool m_zaehlt = false;
};
