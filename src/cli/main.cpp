// ostrani-cli: the program's search, read-out, files, recording control and
// reports on the command line, over the same core as the windows.
#include "base/Kontext.h"
#include "cli/BerichtBefehl.h"
#include "cli/CliOptionen.h"
#include "cli/CliProgramm.h"
#include "start/Aufruf.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <memory>

int main(int argc, char **argv)
{
    // Reports and Autoread's diagram print draw pages and diagrams: they need
    // Qt Gui, without a display on the offscreen platform. Every other verb
    // is a Qt Core program.
    QStringList vorab;
    for (int i = 1; i < argc; ++i)
        vorab << QString::fromLocal8Bit(argv[i]);
    const int stelle = Aufruf::verbStelle(vorab);
    const bool bericht = stelle >= 0 && vorab.at(stelle) == QLatin1String(berichtbefehl::Verb);
    const bool autoread = stelle >= 0 && vorab.at(stelle) == QLatin1String("autoread");
    std::unique_ptr<QCoreApplication> app;
    if (bericht || autoread) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
            && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The program's names: the same settings, connection list and simulator state.
    QCoreApplication::setApplicationName(produkt::Name);
    QCoreApplication::setOrganizationName(produkt::Name);
    QCoreApplication::setApplicationVersion(Kontext::VersionsText());
    QTextStream aus(stdout);
    QTextStream fehler(stderr);
    CliUmgebung umgebung;
    if (bericht)
        umgebung.bericht = &berichtbefehl::ausfuehren;
    if (autoread)
        umgebung.diagrammDruck = &berichtbefehl::autoreadDiagramme;
    return CliProgramm(QCoreApplication::arguments().mid(1), aus, fehler, umgebung);
}
