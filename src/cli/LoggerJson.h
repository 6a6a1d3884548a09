#pragma once
// One logger as a line of JSON for `ostrani-cli search`.
#include "base/LoggerListe.h"

#include <QJsonObject>
#include <QString>

struct Kontext;

class LoggerJson
{
public:
    // Identifies the listed logger on the open connection and describes it;
    // an empty object, and the reason in `grund`, when that failed.
    static QJsonObject identifizieren(Kontext &ctx, const LoggerListenEintrag &eintrag, QString &grund);
    // The object on one line.
    static QString zeile(const QJsonObject &logger);
};
