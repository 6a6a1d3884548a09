// libFuzzer harness: every input is a view file, restored into a workspace
// with no widget and no bus; "@DATEN@" in it names a data file the harness
// wrote. A crash, a sanitizer report, or a restore that leaves a busy flag,
// a batched or empty diagram or more windows than the limits behind stops
// the run.
#include "AnsichtFuzzHilfe.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    static int argc = 1;
    static char name[] = "fuzz_ansicht";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static const QString ordner =
        QDir::tempPath() + QStringLiteral("/ostrani_fuzz_ansicht_%1").arg(QCoreApplication::applicationPid());
    static const QString datei = ordner + QStringLiteral("/daten.lx1");
    static const bool bereit = QDir().mkpath(ordner) && ansichtfuzz::datenDateiSchreiben(datei);
    static auto *u = new ansichtfuzz::Umgebung;   // lives as long as the run
    if (!bereit)
        std::abort();
    const QString fehler = u->laden(ordner + QStringLiteral("/m.osv"),
                                    QByteArray(reinterpret_cast<const char *>(daten), qsizetype(groesse)), datei);
    if (!fehler.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        std::abort();
    }
    return 0;
}
