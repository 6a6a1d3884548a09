// ostrani-cli: the program's search (and later read-out, export, ...) on the
// command line, over the same core as the windows.
#include "base/Kontext.h"
#include "cli/CliProgramm.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The program's names: the same settings, connection list and simulator state.
    QCoreApplication::setApplicationName(produkt::Name);
    QCoreApplication::setOrganizationName(produkt::Name);
    QCoreApplication::setApplicationVersion(Kontext::VersionsText());
    QTextStream aus(stdout);
    QTextStream fehler(stderr);
    return CliProgramm(QCoreApplication::arguments().mid(1), aus, fehler);
}
