// libFuzzer harness: every input is written as a file and read by the
// recognition, the current reader (as logger and as function data) and the
// older reader. A crash, a sanitizer report or a loaded file holding more
// values than it has bytes stops the run.
#include "files/DatenDatei.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {

QString dateiFuer(const char *endung)
{
    return QDir::tempPath()
           + QStringLiteral("/ostrani_fuzz_%1.%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(endung));
}

void pruefen(const QString &pfad, qint64 groesse, bool alt, DateiBeschreibung::Art art)
{
    DateiBereitstellung b;
    const DateiFehler f = alt ? datendatei::AltLesen(pfad, b, ansi::CodePage::Win1252)
                              : datendatei::Lesen(pfad, b, art, ansi::CodePage::Win1252);
    const qint64 werte = qint64(b.daten.P_Daten_Serien()) * b.daten.P_Daten_Datensaetze();
    if ((f.ok() && werte * 8 > groesse) || (!f.ok() && !b.daten.leer()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    static const QString neu = dateiFuer("lx1");
    static const QString alt = dateiFuer("lxf");
    const QByteArray inhalt(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    for (const QString &pfad : {neu, alt}) {
        QFile::remove(pfad);
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
            return 0;
        f.close();
        datendatei::erkennen(pfad);
    }
    pruefen(neu, qint64(groesse), false, DateiBeschreibung::Art::Logger);
    pruefen(neu, qint64(groesse), false, DateiBeschreibung::Art::Funktion);
    pruefen(alt, qint64(groesse), true, DateiBeschreibung::Art::Logger);
    return 0;
}
