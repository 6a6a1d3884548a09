#include "cli/SucheBefehl.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Zeitzone.h"
#include "bus/BusAuswahl.h"
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "cli/CliAnschluss.h"
#include "cli/CliAnsicht.h"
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

    Einstellungen einstellungen(ctx);
    ctx.einstellungen = &einstellungen;
    Zeitzone zeitzone(ctx.uhr);
    zeitzone.ZeitzoneLesen();
    ctx.zeitzone = &zeitzone;

    BusAuswahl auswahl = BusAuswahl::waehle(ctx, *ctx.speicher, o.busBibliothek, o.busSzenario);
    if (!auswahl.fehler().isEmpty()) {
        notiz(auswahl.fehler());
        // Searching another bus than the one asked for would mislead.
        if (!auswahl.bibliothek() || !o.busSzenario.isEmpty())
            return 1;
    }
    ctx.bus = auswahl.bibliothek();
    BusVerbindung verbindung(ctx);
    ctx.verbindung = &verbindung;

    CliAnschluss anschluss(ctx, schluesselbund);
    if (!anschluss.oeffnen(o, verbindung, notiz))
        return 1;
    const QString name = anschluss.name;

    CliAnsicht ansicht(notiz);
    LoggerVerbinden kern(ctx, ansicht);
    ansicht.setzeDialog(&kern);
    kern.AnschlussName = name;
    kern.ListeSpeichern = !o.verbindung.isEmpty();
    kern.KonverterArt = verbindung.Konverter();
    kern.Laden();
    int status = 0;
    if (o.suchart == CliOptionen::Suchart::Letzte) {
        if (kern.Liste.eintraege.isEmpty()) {
            notiz(ctx.Text(466));
            status = 1;
        }
    } else {
        if (o.suchart == CliOptionen::Suchart::Gespeichert) {
            einstellungen.ReadFastOpenOption();
            kern.Fast = einstellungen.FastOpen != 0;
        } else {
            kern.Fast = o.suchart == CliOptionen::Suchart::Schnell;
        }
        const int gezeigt = int(meldungen.ersteZeilen.size());
        kern.Suchen();
        if (kern.Liste.eintraege.isEmpty()) {
            // The search said why (a check message, an unanswered question):
            // its first line ends the run.
            notiz(meldungen.ersteZeilen.size() > gezeigt ? meldungen.ersteZeilen.last() : ctx.Text(750));
            status = 1;
        }
    }

    for (const LoggerListenEintrag &e : std::as_const(kern.Liste.eintraege)) {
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
    kern.Entladen();
    verbindung.SchliesseAnschluss();
    return status;
}
