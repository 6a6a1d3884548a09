/*
 * Computes per-series statistics for a data or function file and writes them as JSON. Each series
 * of the data goes into a statistik::Quelle, tagged with an error rule and a temperature kind
 * chosen by whether the file is a function file. statistik::berechnen then runs once over the
 * single range of all records, using the activation energy from the context. Each result becomes
 * an object in which non-finite figures are null and record indices are turned into local times.
 */
#include "cli/StatistikJson.h"

#include "base/Kontext.h"
#include "base/Zeitzone.h"
#include "files/DateiBeschreibung.h"
#include "logger/Statistik.h"

#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace statistikjson {

QJsonArray serien(Kontext &ctx, const DateiBeschreibung &b, const LoggerDaten &d, bool funktion)
{
    statistik::Quelle q;
    q.datensaetze = d.P_Daten_Datensaetze();
    for (int s = 0; s < d.P_Daten_Serien(); ++s) {
        // When the description lists fewer channels than the data has series, a default
        // LoggerKanal stands in so b.kanal is never indexed past its end.
        const LoggerKanal k = s < b.kanal.size() ? b.kanal[s] : LoggerKanal();
        statistik::Serie serie;
        serie.werte = d.serie(s);
        serie.regel = funktion ? statistik::Fehlerregel::Funktion : statistik::Fehlerregel::Logger;
        // A function file's temperature is judged from its unit text alone, a logger file's from
        // the channel's kind and unit codes.
        serie.temperatur = funktion ? statistik::temperaturAusEinheit(k.EinheitText)
                                    : statistik::temperaturAusKanal(k.Messart, k.Einheit);
        q.serien.append(serie);
    }
    // The single range {0, datensaetze} covers every record.
    const QVector<statistik::Ergebnis> ergebnisse =
        statistik::berechnen(q, {{0, q.datensaetze}}, statistik::aktivierungsenergie(ctx));

    // NaN or infinity is written as null rather than as a number.
    const auto zahl = [](double x) { return std::isfinite(x) ? QJsonValue(x) : QJsonValue(); };
    const auto zeit = [&](qint64 satz) {
        // A negative record index means the figure has no occurrence, so the time is null.
        if (satz < 0)
            return QJsonValue();
        const Datum t = d.P_Daten_T(qint32(satz));
        const Datum ort = ctx.zeitzone ? ctx.zeitzone->ZuOrtszeit(t) : t;
        return QJsonValue(datum::zuQDateTime(ort).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    };
    QJsonArray a;
    for (int s = 0; s < ergebnisse.size(); ++s) {
        const statistik::Ergebnis &e = ergebnisse[s];
        QJsonObject o;
        o.insert(QStringLiteral("valid"), e.anzahl);
        o.insert(QStringLiteral("errors"), e.fehler);
        o.insert(QStringLiteral("min"), zahl(e.min));
        o.insert(QStringLiteral("min_time"), zeit(e.minSatz));
        o.insert(QStringLiteral("max"), zahl(e.max));
        o.insert(QStringLiteral("max_time"), zeit(e.maxSatz));
        o.insert(QStringLiteral("mean"), zahl(e.mittel));
        o.insert(QStringLiteral("stddev"), zahl(e.standardabweichung));
        // The mkt key exists only for temperature series; other series leave it out rather than
        // write null.
        if (q.serien[s].temperatur != statistik::Temperatur::Keine)
            o.insert(QStringLiteral("mkt"), zahl(e.mkt));
        a.append(o);
    }
    return a;
}

} // namespace statistikjson
