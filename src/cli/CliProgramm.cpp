/*
 * Runs one ostrani-cli command line. It builds a Kontext from the caller's store, clock and bus
 * (or its own defaults) with silenced messages, and sets the stored language. The report verb is
 * handed to the caller's callback before any option is parsed. Otherwise the parsed options answer
 * --version, --help or a usage error, and then the file verbs, the recording verbs and autoread
 * each get a turn; a negative status means the verb was not theirs. A command nobody took is run
 * as read when the verb is "read", and as a search otherwise.
 */
#include "cli/CliProgramm.h"

#include "base/Einstellungen.h"
#include "base/EinstellungsSpeicher.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/QtSpeicher.h"
#include "base/Uhr.h"
#include "cli/AufzeichnungsBefehle.h"
#include "cli/AutoreadBefehl.h"
#include "cli/CliOptionen.h"
#include "cli/DateiBefehle.h"
#include "cli/LeseBefehl.h"
#include "cli/SucheBefehl.h"
#include "platform/Schluesselbund.h"
#include "start/Aufruf.h"

#include <memory>

int CliProgramm(const QStringList &argumente, QTextStream &aus, QTextStream &fehler, CliUmgebung umgebung)
{
    // A store handed in is used as it is; only without one does this call make its own, held here
    // so that it lives until return.
    std::unique_ptr<QtSpeicher> eigenerSpeicher;
    if (!umgebung.speicher) {
        eigenerSpeicher = std::make_unique<QtSpeicher>();
        umgebung.speicher = eigenerSpeicher.get();
    }
    SystemUhr systemUhr;
    StilleMeldungen still;
    Kontext ctx;
    ctx.speicher = umgebung.speicher;
    ctx.uhr = umgebung.uhr ? umgebung.uhr : &systemUhr;
    ctx.meldungen = &still;
    ctx.bus = umgebung.bus;

    // The program's language unless the command line asks for another.
    const QString gespeichert =
        ctx.speicher->lesen(Einstellungen::App, QStringLiteral("International"), QStringLiteral("Language"));
    // Without a stored language the base 2000 is used; a stored one is mapped through
    // Einstellungen.
    ctx.Sprachbasis = gespeichert.isEmpty() ? 2000 : Einstellungen::SprachbasisAus(gespeichert);
    // The report verb reads its own options (it needs a paint device and is
    // handed in by main when the program has one).
    if (umgebung.bericht) {
        // Report skips CliOptionen::lesen, so the verb is cut out here and the language is set
        // from the remaining arguments before the callback runs.
        const int stelle = Aufruf::verbStelle(argumente);
        if (stelle >= 0 && argumente.at(stelle) == QLatin1String("report")) {
            QStringList rest = argumente;
            rest.removeAt(stelle);
            CliOptionen::spracheSetzen(rest, ctx);
            return umgebung.bericht(rest, ctx, aus, fehler);
        }
    }
    const CliOptionen o = CliOptionen::lesen(argumente, ctx);
    // --version and then --help are answered before the usage error is looked at, so either still
    // works on an otherwise wrong command line.
    if (o.version) {
        aus << QStringLiteral("ostrani-cli ") << Kontext::VersionsText() << Qt::endl;
        return 0;
    }
    if (o.hilfe) {
        aus << CliOptionen::hilfeText(ctx, o.befehl) << Qt::flush;
        return 0;
    }
    if (!o.fehler.isEmpty())
        return CliOptionen::falscherAufruf(ctx, fehler, o.fehler);
    // The file verbs run before any credential store is made, so info and export never touch one.
    if (const int status = dateibefehle::versuchen(o, ctx, aus, fehler); status >= 0)
        return status;
    // Saved modem passwords: a credential store that does not answer soon is
    // taken as none, a script must not hang on it.
    std::unique_ptr<SystemSchluesselbund> eigenerBund;
    // A credential store made here is only built when a verb past the file verbs may need it, and
    // it lives until return.
    if (!umgebung.schluesselbund) {
        eigenerBund = std::make_unique<SystemSchluesselbund>(Einstellungen::AppVerbindungen, 5000);
        umgebung.schluesselbund = eigenerBund.get();
    }
    if (const int status = aufzeichnungsbefehle::versuchen(o, ctx, aus, fehler, umgebung.schluesselbund); status >= 0)
        return status;
    autoreadbefehl::Drucker drucker;
    // The printer stays empty unless main gave a diagram print. The lambda holds ctx and umgebung
    // by reference, which holds only because autoread runs within this call.
    if (umgebung.diagrammDruck)
        drucker = [&](const LoggerModell &m, const QString &caption, const QString &datei, QString &grund) {
            return umgebung.diagrammDruck(ctx, m, caption, datei, grund);
        };
    if (const int status =
            autoreadbefehl::versuchen(o, ctx, aus, fehler, umgebung.schluesselbund, umgebung.warten, drucker);
        status >= 0)
        return status;
    if (o.befehl == QLatin1String("read"))
        return LeseBefehl::ausfuehren(o, ctx, aus, fehler, umgebung.schluesselbund);
    return SucheBefehl::ausfuehren(o, ctx, aus, fehler, umgebung.schluesselbund);
}
