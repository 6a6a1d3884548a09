#pragma once
// The description of one channel of a logger as the display shows it: its bus
// address, display unit and kind, decimals, display range and designation.
// Read when a logger window identifies its logger, or taken from a data file.
#include <QString>
#include <QtGlobal>

struct LoggerKanal
{
    qint16 Adresse = 0;          // bus address of the channel
    qint32 Einheit = 0;          // display unit code
    qint32 Messart = 0;          // display measurement kind code; -38: the module does not know it
    qint32 DP = 0;               // decimal places of the display
    double AnzeigeMin = 0;       // display range
    double AnzeigeMax = 0;
    QString EinheitText;         // text of Einheit in the current language
    QString MessartText;         // text of Messart; "---" for -38
    QString Bezeichner;          // designation; empty when the logger has none
    QString IDText;              // the channel's ID as 8 hexadecimal digits
};
