#include "cli/SucheBefehl.h"

#include "base/Kontext.h"
#include "bus/BusVerbindung.h"
#include "cli/CliLoggerSuche.h"
#include "cli/CliMeldungen.h"
#include "cli/CliOptionen.h"
#include "cli/LoggerJson.h"
#include "dialogs/LoggerVerbinden.h"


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
    Meldungen *vorher = ctx.meldungen;
    ctx.meldungen = &meldungen;
    struct Zurueck
    {
        Kontext &ctx;
        Meldungen *m;
        ~Zurueck() { ctx.meldungen = m; }
    } zurueck{ctx, vorher};

    CliLoggerSuche suche(ctx, schluesselbund, notiz);
    int status = suche.finden(o, meldungen);
    if (status < 0)
        return 1;
    BusVerbindung &verbindung = suche.verbindung();
    for (const LoggerListenEintrag &e : std::as_const(suche.kern().Liste.eintraege)) {
        if (!verbindung.AnschlussOffen)
            break;
        QString grund;
        const QJsonObject logger = LoggerJson::identifizieren(ctx, e, grund);
        if (logger.isEmpty()) {
            notiz(LoggerVerbinden::ZeilenText(e) + QStringLiteral(": ") + grund);
            status = 1;
            continue;
        }
        aus << LoggerJson::zeile(logger) << Qt::endl;
    }
    return status;
}
