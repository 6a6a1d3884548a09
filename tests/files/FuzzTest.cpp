// The readers against damaged and hostile files: a bounded random-mutation
// run over a small corpus of good files (a logger file, a function file, an
// older-format file). Every mutant must give a result, never a crash, and a
// file that loads never holds more values than it has bytes. The number of
// mutants per file can be raised with OSTRANI_FUZZ_RUNDEN; the libFuzzer
// harness in tests/files/fuzz runs the same readers without a bound.
#include "DateiTestHilfe.h"
#include "files/DatenDatei.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <limits>

using namespace testhilfe;

namespace {

QByteArray mutieren(QByteArray f, QRandomGenerator &z)
{
    const int schritte = 1 + z.bounded(4);
    for (int i = 0; i < schritte; ++i) {
        const qint64 pos = f.isEmpty() ? 0 : z.bounded(qint64(f.size()));
        switch (z.bounded(6)) {
        case 0:   // a random byte
            if (!f.isEmpty())
                f[pos] = char(z.bounded(256));
            break;
        case 1:   // a field of the header set to an extreme number
        {
            static const qint64 felder[] = {0, 50, 99, 103, 999, 1003, 1023, 1999, 2003, 2007, 2011, 89, 196, 194};
            static const qint32 werte[] = {0, -1, 1, 13, 14, 255, 256, 32767, 48001, std::numeric_limits<qint32>::max(),
                                           std::numeric_limits<qint32>::min()};
            bytes::long32(f, felder[z.bounded(int(std::size(felder)))], werte[z.bounded(int(std::size(werte)))]);
            break;
        }
        case 2:   // cut
            f.truncate(pos);
            break;
        case 3:   // bytes inserted
            f.insert(pos, QByteArray(1 + z.bounded(16), char(z.bounded(256))));
            break;
        case 4:   // bytes removed
            f.remove(pos, 1 + z.bounded(16));
            break;
        default:  // end markers and zeros in the tail
            if (!f.isEmpty())
                f[pos] = z.bounded(2) ? '\x04' : '\0';
            break;
        }
    }
    return f;
}

} // namespace

TEST(DateiFuzz, VeraenderteDateienGebenEinErgebnisNieEinenAbsturz)
{
    QTemporaryDir dir;
    LoggerDaten d;
    datenFuellen(d, 3, 20);
    const QString logger = dir.filePath(QStringLiteral("l.lx1"));
    const QString funktion = dir.filePath(QStringLiteral("f.lx1"));
    ASSERT_TRUE(datendatei::Schreiben(logger, loggerBeschreibung(3), d, ansi::CodePage::Win1252).ok());
    DateiBeschreibung fb;
    fb.art = DateiBeschreibung::Art::Funktion;
    fb.setzeSerien(3);
    fb.kanal[1].EinheitText = QStringLiteral("mm");
    ASSERT_TRUE(datendatei::Schreiben(funktion, fb, d, ansi::CodePage::Win1252).ok());
    const QByteArray korpus[] = {lesen(logger), lesen(funktion), AltDatei().bytes()};
    // The same corpus for the libFuzzer harness.
    if (const QString ordner = qEnvironmentVariable("OSTRANI_FUZZ_KORPUS"); !ordner.isEmpty())
        for (int k = 0; k < 3; ++k)
            schreiben(ordner + QStringLiteral("/korpus%1").arg(k), korpus[k]);

    const int runden = qEnvironmentVariableIsSet("OSTRANI_FUZZ_RUNDEN")
                           ? qEnvironmentVariableIntValue("OSTRANI_FUZZ_RUNDEN")
                           : 3000;
    QRandomGenerator z(20240305);
    const QString ziel = dir.filePath(QStringLiteral("m.lx1"));
    const QString altZiel = dir.filePath(QStringLiteral("m.lxf"));
    int geladen = 0;
    for (int r = 0; r < runden; ++r) {
        for (int k = 0; k < 3; ++k) {
            const QByteArray m = mutieren(korpus[k], z);
            const QString pfad = k == 2 ? altZiel : ziel;
            QFile::remove(pfad);   // a fresh file: rewriting a truncated one waits for the disk
            schreiben(pfad, m);
            datendatei::erkennen(pfad);
            DateiBereitstellung b;
            DateiFehler f = k == 2 ? datendatei::AltLesen(pfad, b, ansi::CodePage::Win1250)
                                   : datendatei::Lesen(pfad, b, k == 0 ? DateiBeschreibung::Art::Logger
                                                                       : DateiBeschreibung::Art::Funktion,
                                                       ansi::CodePage::Win1252);
            if (f.ok()) {
                ++geladen;
                const qint64 werte = qint64(b.daten.P_Daten_Serien()) * b.daten.P_Daten_Datensaetze();
                ASSERT_LE(werte * 8, m.size()) << "round " << r << " file " << k;
                ASSERT_EQ(b.beschreibung.serien(), b.daten.P_Daten_Serien());
            } else {
                ASSERT_TRUE(b.daten.leer()) << "round " << r << " file " << k;
            }
        }
    }
    // Most mutants of the tail still load; the run did reach the readers' far ends.
    EXPECT_GT(geladen, runden / 4);
}
