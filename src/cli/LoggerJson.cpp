/*
 * Identifies one listed logger on the open connection and turns what it learned into JSON for the
 * search output. A LoggerSteuerung works on a fresh LoggerModell, and a Notizen sink catches its
 * messages instead of showing them. The identity, settings and state reads must run in that order,
 * and the last two depend on the first succeeding. The model's identity, channels, state, record
 * count, cycle, time range and battery are then copied into an object, with times in local time
 * when the context has a time zone. zeile prints that object on one line.
 */
#include "cli/LoggerJson.h"

#include "base/Kontext.h"
#include "base/Zeitzone.h"
#include "logger/BerichtSenke.h"
#include "logger/KanalKennung.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSteuerung.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// What the identification would have shown in a message box; the last one tells why it failed.
class Notizen final : public BerichtSenke
{
public:
    // The title is ignored and each message overwrites the one before, so only the latest text is
    // left for the failure reason.
    void melde(const QString &, const QString &text) override { letzte = text; }
    QString letzte;
};

// A time in standard time is converted through ctx.zeitzone when one is set, and used unchanged
// otherwise; the text has seconds precision and no offset.
QJsonValue isoZeit(Kontext &ctx, Datum normalzeit)
{
    const Datum ort = ctx.zeitzone ? ctx.zeitzone->ZuOrtszeit(normalzeit) : normalzeit;
    return datum::zuQDateTime(ort).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Line breaks become spaces and simplified() collapses whitespace runs and trims, so "a\n  b"
// becomes "a b".
QString eineZeile(const QString &text)
{
    return QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

} // namespace

QJsonObject LoggerJson::identifizieren(Kontext &ctx, const LoggerListenEintrag &e, QString &grund)
{
    // A silent window's sequences: they ask nothing and change nothing on the logger.
    LoggerModell m;
    Notizen notizen;
    LoggerSteuerung s(ctx, m, true, &notizen);
    s.setzeAdresse(e.Address);
    m.P_IsEchtzeitLogger = true;
    // The || stops at the first failed read, so the properties are not read when the
    // identification fails; grund is whatever the sink last received, empty if nothing was
    // reported.
    if (!s.LeseKennung() || !s.LeseEigenschaften()) {
        grund = eineZeile(notizen.letzte);
        return {};
    }
    // Its result is not checked: a failed state read still yields a full object.
    s.LeseLoggerZustand();

    QJsonObject o;
    o[QStringLiteral("address")] = m.P_Basisadresse();
    o[QStringLiteral("id")] = kennung::text(m.ID);
    o[QStringLiteral("type")] = m.P_LoggerTyp;
    o[QStringLiteral("program")] = m.ProgKennung;
    // ProgVersion is held in tenths, so 23 is written as 2.3.
    o[QStringLiteral("version")] = m.ProgVersion / 10.0;
    QJsonArray kanaele;
    for (int k = 0; k < m.P_Serien(); ++k) {
        const LoggerKanal &kanal = m.kanal[k];
        QJsonObject j;
        j[QStringLiteral("id")] = kanal.IDText;
        j[QStringLiteral("address")] = kanal.Adresse;
        j[QStringLiteral("designation")] = m.P_Bezeichner(k);
        j[QStringLiteral("unit")] = kanal.EinheitText;
        j[QStringLiteral("kind")] = kanal.MessartText;
        j[QStringLiteral("display")] = QJsonObject{{QStringLiteral("min"), kanal.AnzeigeMin},
                                                   {QStringLiteral("max"), kanal.AnzeigeMax}};
        j[QStringLiteral("decimals")] = kanal.DP;
        kanaele.append(j);
    }
    o[QStringLiteral("channels")] = kanaele;
    o[QStringLiteral("state")] = eineZeile(s.anzeige().zustand);
    o[QStringLiteral("records")] = m.P_Datensaetze;
    // Cycle, first, last and battery become JSON null when there is no figure: a cycle of zero or
    // less, no records, or a negative battery value.
    o[QStringLiteral("cycle")] = m.P_Zykluszeit > 0 ? QJsonValue(m.P_Zykluszeit) : QJsonValue();
    const bool mitDaten = m.P_Datensaetze > 0;
    o[QStringLiteral("first")] = mitDaten ? isoZeit(ctx, m.StartZeit) : QJsonValue();
    o[QStringLiteral("last")] = mitDaten ? isoZeit(ctx, m.StoppZeit) : QJsonValue();
    o[QStringLiteral("battery")] = m.Batterie >= 0 ? QJsonValue(m.Batterie) : QJsonValue();
    return o;
}

QString LoggerJson::zeile(const QJsonObject &logger)
{
    // Compact output has no line breaks; the caller ends the line.
    return QString::fromUtf8(QJsonDocument(logger).toJson(QJsonDocument::Compact));
}
