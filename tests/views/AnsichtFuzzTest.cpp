// The restore against damaged and hostile view files: a bounded run of
// random mutations of a view over a data file (loggers, functions, diagrams
// with zoom and labels). Every mutant must restore or be refused, never
// crash, and leave no busy flag, no batched or empty diagram and nothing
// beyond the limits behind. The number of mutants can be raised with
// OSTRANI_FUZZ_RUNDEN; the libFuzzer harness in tests/views/fuzz runs the
// same restore without a bound.
#include "AnsichtFuzzHilfe.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray mutieren(QByteArray f, QRandomGenerator &z)
{
    static const char *werte[] = {"-1", "0", "1", "2", "3", "99", "100", "239", "240", "255", "256", "-32000",
                                  "32767", "2147483647", "-2147483648", "99999999999", "1e308", "-1e308", "nan",
                                  "", "x", "1,2", "1,2,3", "1,2,1", "3,1,1", "0,0", "1.5", "31.12.1899 00:00:00",
                                  "01.01.9999 23:59:59", "@DATEN@", "/dev/zero", "/"};
    const int schritte = 1 + z.bounded(4);
    for (int i = 0; i < schritte; ++i) {
        const qsizetype pos = f.isEmpty() ? 0 : z.bounded(qint64(f.size()));
        switch (z.bounded(7)) {
        case 0:   // a value replaced by a value of the edge
        case 1:
        {
            const qsizetype gleich = f.indexOf('=', pos);
            if (gleich < 0)
                break;
            qsizetype ende = f.indexOf('\r', gleich);
            if (ende < 0)
                ende = f.size();
            f.replace(gleich + 1, ende - gleich - 1, werte[z.bounded(int(std::size(werte)))]);
            break;
        }
        case 2:   // a random byte
            if (!f.isEmpty())
                f[pos] = char(z.bounded(256));
            break;
        case 3:   // cut
            f.truncate(pos);
            break;
        case 4:   // a line copied elsewhere
        {
            const qsizetype a = f.lastIndexOf('\n', pos) + 1;
            const qsizetype e = f.indexOf('\n', pos);
            const QByteArray zeile = f.mid(a, e < 0 ? -1 : e - a + 1);
            f.insert(z.bounded(qint64(f.size()) + 1), zeile);
            break;
        }
        case 5:   // bytes removed
            f.remove(pos, 1 + z.bounded(24));
            break;
        default:  // a key's number changed
        {
            const qsizetype gleich = f.indexOf('=', pos);
            if (gleich > 0 && f[gleich - 1] >= '0' && f[gleich - 1] <= '9')
                f[gleich - 1] = char('0' + z.bounded(10));
            break;
        }
        }
    }
    return f;
}

} // namespace

TEST(AnsichtFuzz, DamagedViewsRestoreOrAreRefusedNeverCrash)
{
    QTemporaryDir dir;
    const QString daten = dir.filePath(QStringLiteral("daten.lx1"));
    ASSERT_TRUE(ansichtfuzz::datenDateiSchreiben(daten));
    const QByteArray korpus = ansichtfuzz::korpus();
    // The same corpus for the libFuzzer harness.
    if (const QString ordner = qEnvironmentVariable("OSTRANI_FUZZ_KORPUS"); !ordner.isEmpty())
        testhilfe::schreiben(ordner + QStringLiteral("/ansicht0"), korpus);

    ansichtfuzz::Umgebung u;
    const QString pfad = dir.filePath(QStringLiteral("m.osv"));
    // the corpus itself restores everything it names
    ASSERT_EQ(u.laden(pfad, korpus, daten), QString());
    EXPECT_EQ(u.format.loggerSlots().size(), 2);
    EXPECT_EQ(u.format.funktionsSlots().size(), 2);
    EXPECT_EQ(u.format.diagrammSlots().size(), 2);
    EXPECT_EQ(u.fenster.diagramm(u.format.diagrammSlots().value(2))->LabelCount(), 2);

    const int runden = qEnvironmentVariableIsSet("OSTRANI_FUZZ_RUNDEN")
                           ? qEnvironmentVariableIntValue("OSTRANI_FUZZ_RUNDEN")
                           : 300;
    QRandomGenerator z(20261213);
    int diagramme = 0;
    for (int r = 0; r < runden; ++r) {
        const QByteArray m = mutieren(korpus, z);
        const QString fehler = u.laden(pfad, m, daten);
        ASSERT_EQ(fehler, QString()) << "round " << r << "\n" << m.toStdString();
        diagramme += u.format.diagrammSlots().size();
    }
    // most mutants still reach the diagrams
    EXPECT_GT(diagramme, runden / 2);
}
