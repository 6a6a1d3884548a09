#include "app/Befehlszeile.h"
#include "app/FensterListen.h"
#include "app/Hauptsteuerung.h"
#include "app/Kontext.h"
#include "app/SoftInfo.h"
#include "app/Uhr.h"
#include "app/ui/EinzigeInstanz.h"
#include "app/ui/MDI.h"
#include "app/ui/QtMeldungen.h"
#include "app/ui/frm_SoftInfo.h"
#include "app/ui/frm_WaitProgress.h"

#include <QApplication>
#include <QDir>
#include <QPrinterInfo>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(produkt::Name);
    QApplication::setOrganizationName(produkt::Name);
    QApplication::setApplicationVersion(Kontext::VersionsText());

    const befehlszeile::Optionen optionen = befehlszeile::optionenLesen(QApplication::arguments().mid(1));
    const QStringList argumente =
        befehlszeile::BefehlsZeileAbrufen(optionen.rest.join(QLatin1Char('\t')), 2);

    // A second start hands its files to the running instance and ends before
    // it touches settings, Autoread or the bus.
    EinzigeInstanz instanz(EinzigeInstanz::standardName());
    if (instanz.uebergebeAnLaufende(argumente))
        return 0;
    instanz.werdeErste();

    SystemUhr uhr;
    QtMeldungen meldungen;
    Kontext ctx;
    ctx.uhr = &uhr;
    ctx.meldungen = &meldungen;

    FensterListen listen;
    Hauptsteuerung steuerung(ctx, listen);

    // Start-up, in order: flags, settings, printer, bus version, captions, window, files.
    ctx.flags.LoggerFensterLaedt = true;
    ctx.DruckerVorhanden = !QPrinterInfo::defaultPrinter().isNull();

    MDI mdi(ctx, listen, steuerung);
    meldungen.setzeEltern(&mdi);
    frm_WaitProgress fortschritt(ctx, &mdi);
    ctx.fortschritt = &fortschritt;
    ctx.flags.LoggerFensterLaedt = false;

    mdi.befehle.info = [&] {
        SoftInfoDaten d;
        frm_SoftInfo box(ctx, d, &mdi);
        box.exec();
    };

    mdi.BeschrifteHauptfenster();
    mdi.showMaximized();
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    steuerung.StartVerzoegerung = 10;
    steuerung.MDI_entladen = false;
    steuerung.PruefeMenues();
    QObject::connect(&instanz, &EinzigeInstanz::argumenteEmpfangen, &mdi, [&](const QStringList &) {
        mdi.showNormal();
        mdi.raise();
        mdi.activateWindow();
    });
    mdi.starteTimer();
    return app.exec();
}
