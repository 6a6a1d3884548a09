/*
 * Connects through CliLauf, takes the logger list it finds, and identifies each entry on that same
 * connection, writing one compact JSON line per logger to aus. Every message reaches the error
 * stream as one line through notiz. A logger that cannot be identified is reported and sets the
 * status to 1, but the loop goes on.
 */
#include "cli/SucheBefehl.h"

#include "ablauf/LoggerSuche.h"
#include "base/Kontext.h"
#include "bus/BusVerbindung.h"
#include "cli/CliLauf.h"
#include "cli/CliMeldungen.h"
#include "cli/CliOptionen.h"
#include "cli/LoggerJson.h"


namespace {

QString eineZeile(const QString &text)
{
    return QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}


} // namespace

int SucheBefehl::ausfuehren(const CliOptionen &o, Kontext &ctx, QTextStream &aus, QTextStream &fehler,
                            Schluesselbund *schluesselbund)
{
    auto notiz = [&](const QString &text) {
        fehler << eineZeile(text) << Qt::endl;
    };
    CliMeldungen meldungen(ctx, o.ja, notiz);
    CliLauf lauf(ctx, schluesselbund, notiz, meldungen);
    if (!lauf.verbinden(o))
        return 1;
    LoggerListe liste;
    int status = lauf.loggerFinden(o, meldungen, liste);
    // A negative result means no list was obtained; zero or more is kept as the starting exit
    // status.
    if (status < 0)
        return 1;
    BusVerbindung &verbindung = lauf.verbindung();
    for (const LoggerListenEintrag &e : std::as_const(liste.eintraege)) {
        // Once the connection has closed, the remaining entries are skipped without a message.
        if (!verbindung.AnschlussOffen)
            break;
        QString grund;
        const QJsonObject logger = LoggerJson::identifizieren(lauf.ctx, e, grund);
        if (logger.isEmpty()) {
            notiz(LoggerSuche::ZeilenText(e) + QStringLiteral(": ") + grund);
            status = 1;
            continue;
        }
        aus << LoggerJson::zeile(logger) << Qt::endl;
    }
    return status;
}
