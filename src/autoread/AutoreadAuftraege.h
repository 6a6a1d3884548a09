#pragma once
// The Autoread job table, its state (switched on, report file, postponement)
// and its section of the settings store, with the operations on the
// schedule: plan a job, note one logger's run, re-plan all jobs. The program,
// ostrani-cli and the tests each hold one over the same store.
//
// Store (application "Ostrani", section "Autoread"): "Aktiv", "Protokoll",
// "Anzahl", and per job i the keys "<i>_<field>", per logger j of job i the
// keys "<i>_<j>_<field>". Dates as "dd.mm.yyyy hh:mm:ss", the zero date as "0".
#include "autoread/AutoreadAuftrag.h"
#include "autoread/AutoreadPlan.h"
#include "base/EinstellungsSpeicher.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <functional>

struct Kontext;

class AutoreadAuftraege
{
public:
    static const QString Abschnitt;                // "Autoread"
    static constexpr int MaxAuftraege = 20;
    static constexpr int MaxLogger = 239;          // loggers the connect dialog lists at most

    explicit AutoreadAuftraege(Kontext &ctx, const QLocale &locale = QLocale::system());

    // --- state
    bool AutoreadAktiv = false;
    QString BerichtDatei;                          // empty: no report
    Datum AutoreadVerschobenSeit = 0;              // when a due job was last postponed; 0: none
    QList<AutoreadAuftrag> auftraege;
    int Anzahl() const { return int(auftraege.size()); }

    // The locale of weekday names, the first day of the week and the time format.
    const QLocale &locale() const { return m_locale; }
    Qt::DayOfWeek ersterWochentag() const { return m_locale.firstDayOfWeek(); }
    AutoreadPlan plan(int auftrag) const;

    // --- store
    // Reads the table. A count, index or value out of range is an error: it
    // is shown and what was read before it is kept. A logger whose last run
    // is unknown (0) is planned anew instead of catching up from the epoch.
    bool AutoreadLaden();
    // Replaces the section with the table; false after showing the failure.
    bool AutoreadSpeichern();
    // The two dates of every logger of a job read again from the store (the
    // other of program and command line may have run the job meanwhile).
    // False when the stored job is no longer this one.
    bool DatenNeuLesen(int auftrag);

    // --- schedule
    // Every logger's last run := the most recent due time, its success time := 0; stored.
    void AutoreadPlanen(int auftrag);
    // Stores the two dates of one logger (table and store).
    SpeicherFehler AutoreadMerken(Datum letzter, Datum erfolgreich, int auftrag, int logger);
    // AutoreadPlanen for every job (Autoread switched on).
    void AutoreadZuruecksetzen();
    // The next due time of a logger: the first nominal one after its last run.
    Datum NaechsteFaelligkeit(int auftrag, int logger) const;
    // A job is due when `jetzt` has reached the next due time of any of its loggers.
    bool Faellig(int auftrag, Datum jetzt) const;

    // --- report
    // Appends the line and a line end to the report file (in the program's
    // code page); nothing when there is no report file. A failure is shown
    // (critical, titled text 6), once until the file can be written again.
    bool BerichtSchreiben(const QString &zeile);
    // The date and time, a blank and the text, written as a report line.
    void Berichten(const QString &text);
    // Every report line is handed here as well (ostrani-cli: the output).
    std::function<void(const QString &)> mitlesen;

    // --- texts
    // The job list's entry: name, connection, cycle and time.
    QString AutoreadText(int auftrag) const;
    // Status panel 5: text 974, 975 or, while a job runs, 976.
    QString AutoreadAnzeige() const;

    // --- checks (the job editor's and the loader's)
    // A file-name prefix: no folder separator, no control character.
    static bool PraefixZulaessig(const QString &praefix);
    // The folder and the prefix of a job's Datei value, and back.
    static QString Ordner(const QString &datei);
    static QString Praefix(const QString &datei);
    static QString DateiAus(const QString &ordner, const QString &praefix);
    // The text without control characters (line breaks and tabs become blanks).
    static QString OhneSteuerzeichen(const QString &text);

    // Store values.
    static QString DatumsText(Datum d);
    static Datum DatumAusText(const QString &text);

private:
    QString lesen(const QString &schluessel, const QString &vorgabe = QString()) const;
    SpeicherFehler schreiben(const QString &schluessel, const QString &wert);
    SpeicherFehler loggerDatenSchreiben(int auftrag, int logger);
    void ladeFehler(int nummer, const QString &beschreibung);
    void speicherFehler(const SpeicherFehler &f);

    Kontext &m_ctx;
    QLocale m_locale;
    QString m_berichtFehlerGezeigt;   // the report file whose failure was shown
};
