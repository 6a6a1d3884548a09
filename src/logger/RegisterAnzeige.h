#pragma once
// What the Settings and About tabs of a logger window show, kept as plain
// state by the settings register (LoggerRegister) so that every rule runs
// without a window. The tabs copy it into their tables and boxes.
#include <QString>
#include <QVector>

// The settings table: column 0 the captions, then one column per channel.
struct EinstellungenAnzeige
{
    // Rows: designation, alarm min, alarm max, alarm delay, altitude, offset, slope.
    static constexpr int Zeilen = 7;
    QString titel[Zeilen];
    bool sichtbar[Zeilen] = {true, true, true, true, false, false, false};
    QVector<QString> zellen[Zeilen];    // one per channel
    QVector<bool> editierbar[Zeilen];   // normal back colour; else the read-only one

    // The boxes and the button below the table (live loggers only).
    struct Kasten
    {
        QString text;
        bool sichtbar = false;
        bool an = false;
    };
    Kasten alarmHalten, tastenStopp, hoehenKorrektur;
    QString alarmResetText;
    bool alarmResetSichtbar = false;
    QString normsignalText;
    bool normsignalSichtbar = false;
};

// The extended information table: columns 0 and 1 the captions, then one per channel.
struct InfoAnzeige
{
    // Rows: address, ID, display range, display kind, measuring range,
    // measuring kind, offset (or pulses), slope (or period).
    static constexpr int Zeilen = 8;
    QString gruppe[Zeilen];
    QString titel[Zeilen];
    bool sichtbar[Zeilen] = {true, true, true, true, false, false, false, false};
    QVector<QString> zellen[Zeilen];
    QString version;   // the label below the table
};
