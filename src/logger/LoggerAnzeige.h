#pragma once
// What a logger window shows of its logger, kept as plain state by the
// command sequences (LoggerSteuerung) so that every rule runs without a
// window: the header labels, the measured-value table, the state label, the
// logger table, the battery and the recordings list. The window copies it
// into its widgets whenever LoggerSteuerung reports a change.
#include <QString>
#include <QStringList>
#include <QVector>

// One column of the measured-value table (one channel).
struct MesswertSpalte
{
    QString bezeichner;     // row 0
    QString wert;           // row 1
    QString messart;        // row 2
    QString status;         // row 3
    bool statusRot = false; // the status text is a warning
};

// One row of the recordings list.
struct AufzeichnungsZeile
{
    QString nummer, datensaetze, erste, letzte, zyklus;
};

struct LoggerAnzeige
{
    // Logger table rows (column 1): 0 logger time, 1 cycle, 2 records,
    // 3 first, 4 last, 5 memory type, 6 recordings (multi-recording only).
    enum Zeile { Loggerzeit = 0, Zyklus, Datensaetze, Erste, Letzte, Speicher, Aufzeichnungen };
    static constexpr int MaxZeilen = 7;

    // Header
    QString idText;            // ID, and " - " + the ID of every further channel
    QString typBeschriftung;   // "Type", empty when the type text is blank
    QString typText;
    QString versionText;       // "Version: 5.2"
    bool normsignalKnopf = false;

    // Device tab
    QString loggerTabelle[MaxZeilen];
    int loggerZeilen = 6;
    QVector<MesswertSpalte> messwerte;
    QString zustand;           // the state label
    QString keineDaten;        // the no-data label
    int batterieBalken = 0;    // 0..100
    QString batterieText;      // "90%"
    bool batterieRot = false;
    bool uhrKnopf = false;     // the set-clock button (clock loggers only)
    bool aufzeichnungenTab = false;

    // Recordings tab
    QVector<AufzeichnungsZeile> aufzeichnungen;
    int aufzeichnungMarkiert = -1;   // row highlighted as the data's origin, -1 none
    int aufzeichnungSichtbar = -1;   // row to scroll into view, -1 none
};
