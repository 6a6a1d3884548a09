#include "cli/LoggerJson.h"

#include "base/Kontext.h"
#include "logger/KanalKennung.h"

#include <QJsonArray>
#include <QJsonDocument>

QJsonObject LoggerJson::identifizieren(Kontext &, const LoggerListenEintrag &e, QString &)
{
    QJsonObject o;
    o[QStringLiteral("address")] = e.Address;
    o[QStringLiteral("id")] = kennung::text(quint32(e.ID));
    o[QStringLiteral("type")] = e.Type;
    QJsonArray kanaele;
    for (int k = 0; k < std::max<int>(e.Labels, 1); ++k) {
        QJsonObject kanal;
        kanal[QStringLiteral("id")] = kennung::text(kennung::weiter(quint32(e.ID), k));
        kanal[QStringLiteral("designation")] = e.Label[size_t(k)];
        kanaele.append(kanal);
    }
    o[QStringLiteral("channels")] = kanaele;
    return o;
}

QString LoggerJson::zeile(const QJsonObject &logger)
{
    return QString::fromUtf8(QJsonDocument(logger).toJson(QJsonDocument::Compact));
}
