// `ostrani-cli read` against a simulated bench: every logger read and handed
// to the data-file writer under the Autoread file name, one line per file.
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "cli/CliProgramm.h"
#include "cli/LeseBefehl.h"
#include "logger/LoggerModell.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString Bank = QStringLiteral(OSTRANI_TEST_DATA "/auslesen.json");

struct Lesen : ::testing::Test
{
    QTemporaryDir ordner;
    SpeicherImSpeicher speicher;
    QString aus, fehler;
    QByteArray alteKonfiguration = qgetenv("XDG_CONFIG_HOME");
    LeseBefehl::Schreiber alterSchreiber = LeseBefehl::schreiber();
    // What the writer was handed: file -> first value of each series, records.
    QStringList geschrieben;

    Lesen()
    {
        qputenv("XDG_CONFIG_HOME", ordner.path().toLocal8Bit());
        LeseBefehl::schreiber() = [this](Kontext &, const LoggerModell &m, const QString &pfad, QString &) {
            QFile f(pfad);
            if (!f.open(QIODevice::WriteOnly))
                return false;
            const LoggerDaten &d = m.daten;
            QString zeile = QFileInfo(pfad).fileName() + QLatin1Char(' ') + QString::number(d.P_Daten_Datensaetze());
            for (int s = 0; s < d.P_Daten_Serien(); ++s)
                zeile += QLatin1Char(' ') + QString::number(d.P_Daten_Y(s, 0)) + QLatin1Char('-') +
                         QString::number(d.P_Daten_Y(s, d.P_Daten_Datensaetze() - 1));
            geschrieben << zeile;
            f.write(zeile.toUtf8());
            return true;
        };
    }
    ~Lesen() override
    {
        qputenv("XDG_CONFIG_HOME", alteKonfiguration);
        LeseBefehl::schreiber() = alterSchreiber;
    }

    int lauf(QStringList argumente)
    {
        argumente << QStringLiteral("--bus-scenario") << Bank << QStringLiteral("--lang") << QStringLiteral("en");
        aus.clear();
        fehler.clear();
        QTextStream a(&aus), f(&fehler);
        CliUmgebung u;
        u.speicher = &speicher;
        return CliProgramm(argumente, a, f, u);
    }
    QList<QJsonObject> zeilen() const
    {
        QList<QJsonObject> l;
        for (const QString &z : aus.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            l << QJsonDocument::fromJson(z.toUtf8()).object();
        return l;
    }
    QString ziel() const { return ordner.filePath(QStringLiteral("daten")); }
    QStringList lesenArgs() const
    {
        return {QStringLiteral("read"), QStringLiteral("--port"), QStringLiteral("3"), QStringLiteral("--converter"),
                QStringLiteral("6"), QStringLiteral("--full"), QStringLiteral("--out"), ziel()};
    }
};

} // namespace

TEST_F(Lesen, EveryLoggerIsReadAndSavedUnderItsAutoreadName)
{
    ASSERT_EQ(lauf(lesenArgs()), 0) << qPrintable(fehler);
    const auto z = zeilen();
    ASSERT_EQ(z.size(), 2);
    EXPECT_EQ(z[0][QStringLiteral("id")].toString(), QStringLiteral("01200301"));
    EXPECT_EQ(z[0][QStringLiteral("records")].toInt(), 300);
    EXPECT_EQ(z[0][QStringLiteral("series")].toInt(), 2);
    EXPECT_TRUE(z[0][QStringLiteral("complete")].toBool());
    EXPECT_EQ(z[1][QStringLiteral("records")].toInt(), 1000);
    for (const QJsonObject &o : z) {
        const QString datei = o[QStringLiteral("file")].toString();
        EXPECT_TRUE(QFile::exists(datei)) << qPrintable(datei);
        EXPECT_TRUE(QFileInfo(datei).fileName().startsWith(o[QStringLiteral("id")].toString() + QStringLiteral("__")));
        EXPECT_TRUE(datei.endsWith(QStringLiteral(".lx1")));
    }
    ASSERT_EQ(geschrieben.size(), 2);
    EXPECT_TRUE(geschrieben[0].endsWith(QStringLiteral(" 300 1-300 1-300"))) << qPrintable(geschrieben[0]);
    EXPECT_TRUE(geschrieben[1].endsWith(QStringLiteral(" 1000 1-1000"))) << qPrintable(geschrieben[1]);
    EXPECT_TRUE(fehler.contains(QStringLiteral("100%")));

    // The same day again: the names get "_2".
    ASSERT_EQ(lauf(lesenArgs() << QStringLiteral("--from") << QStringLiteral("2000-01-01T00:00")), 0);
    const auto z2 = zeilen();
    ASSERT_EQ(z2.size(), 2);
    EXPECT_TRUE(z2[0][QStringLiteral("file")].toString().endsWith(QStringLiteral("_2.lx1")));
    EXPECT_EQ(z2[0][QStringLiteral("records")].toInt(), 300);
}

TEST_F(Lesen, ABadRangeOrAMissingWriterFailsWithAReason)
{
    EXPECT_EQ(lauf(lesenArgs() << QStringLiteral("--from") << QStringLiteral("gestern")), 2);
    EXPECT_TRUE(fehler.contains(QStringLiteral("Not a valid value: --from gestern")));
    EXPECT_TRUE(aus.isEmpty());

    EXPECT_EQ(lauf({QStringLiteral("read"), QStringLiteral("--port"), QStringLiteral("3"),
                    QStringLiteral("--converter"), QStringLiteral("6")}),
              2);
    EXPECT_TRUE(fehler.contains(QStringLiteral("--out")));

    LeseBefehl::schreiber() = nullptr;
    EXPECT_EQ(lauf(lesenArgs()), 1);
    EXPECT_TRUE(fehler.contains(QStringLiteral("Data files cannot be written")));
}

TEST(LeseBefehlTeile, IsoTimesAreLocalTimesOnly)
{
    Datum d = 0;
    EXPECT_TRUE(LeseBefehl::isoZeit(QStringLiteral("2025-01-31T08:30"), d));
    EXPECT_DOUBLE_EQ(d, datum::aus(QDate(2025, 1, 31), QTime(8, 30)));
    EXPECT_TRUE(LeseBefehl::isoZeit(QStringLiteral("2025-01-31 08:30:15"), d));
    EXPECT_TRUE(LeseBefehl::isoZeit(QStringLiteral("2025-01-31"), d));
    EXPECT_DOUBLE_EQ(d, datum::aus(QDate(2025, 1, 31)));
    EXPECT_FALSE(LeseBefehl::isoZeit(QStringLiteral("2025-01-31T08:30Z"), d));
    EXPECT_FALSE(LeseBefehl::isoZeit(QStringLiteral("31.01.2025"), d));
}
