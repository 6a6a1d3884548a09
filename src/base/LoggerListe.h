#pragma once
// The connect dialog's in-memory list of the loggers found on a connection,
// kept per connection name in the settings store (Einstellungen).
#include <QList>
#include <QString>

#include <array>

struct LoggerListenEintrag
{
    static constexpr int MaxLabels = 10;

    qint16 Address = 0;   // bus address of the logger's first channel
    qint16 Labels = 0;    // number of channels (0: the module does not tell), at most 10
    qint32 ID = 0;        // identity number
    QString Type;         // type text
    bool Checked = false; // ticked in the list
    std::array<QString, MaxLabels> Label; // Label[0] is channel 1
};

struct LoggerListe
{
    static constexpr int MaxLogger = 239;
    QList<LoggerListenEintrag> eintraege; // entry 1 of the store is eintraege[0]
};
