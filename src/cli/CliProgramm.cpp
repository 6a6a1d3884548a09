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

#include <memory>

int CliProgramm(const QStringList &argumente, QTextStream &aus, QTextStream &fehler, CliUmgebung umgebung)
{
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

    // The program's language unless the command line asks for another.
    const QString gespeichert =
        ctx.speicher->lesen(Einstellungen::App, QStringLiteral("International"), QStringLiteral("Language"));
    ctx.Sprachbasis = gespeichert.isEmpty() ? 2000 : Einstellungen::SprachbasisAus(gespeichert);
    if (const int status = dateibefehle::versuchen(argumente, ctx, aus, fehler); status >= 0)
        return status;
    if (umgebung.bericht) {
        const int stelle = CliOptionen::verbStelle(argumente, {"--lang", "--bus-scenario", "--bus-library"});
        if (stelle >= 0 && argumente.at(stelle) == QLatin1String("report")) {
            QStringList rest = argumente;
            rest.removeAt(stelle);
            CliOptionen::spracheSetzen(rest, ctx);
            return umgebung.bericht(rest, ctx, aus, fehler);
        }
    }
    // Saved modem passwords: a credential store that does not answer soon is
    // taken as none, a script must not hang on it.
    std::unique_ptr<SystemSchluesselbund> eigenerBund;
    if (!umgebung.schluesselbund) {
        eigenerBund = std::make_unique<SystemSchluesselbund>(Einstellungen::AppVerbindungen, 5000);
        umgebung.schluesselbund = eigenerBund.get();
    }
    if (const int status = aufzeichnungsbefehle::versuchen(argumente, ctx, aus, fehler, umgebung.schluesselbund);
        status >= 0)
        return status;
    if (const int status = autoreadbefehl::versuchen(argumente, ctx, aus, fehler, umgebung.schluesselbund, umgebung.warten);
        status >= 0)
        return status;
    const CliOptionen o = CliOptionen::lesen(argumente, ctx);

    if (o.version) {
        aus << QStringLiteral("ostrani-cli ") << Kontext::VersionsText() << Qt::endl;
        return 0;
    }
    if (o.hilfe) {
        aus << CliOptionen::hilfeText(ctx, o.befehl) << Qt::flush;
        return 0;
    }
    if (!o.fehler.isEmpty()) {
        fehler << QStringLiteral("ostrani-cli: ") << o.fehler << Qt::endl << ctx.Text(475) << Qt::endl;
        return 2;
    }
    if (o.befehl == QLatin1String("read"))
        return LeseBefehl::ausfuehren(o, ctx, aus, fehler, umgebung.schluesselbund);
    return SucheBefehl::ausfuehren(o, ctx, aus, fehler, umgebung.schluesselbund);
}
