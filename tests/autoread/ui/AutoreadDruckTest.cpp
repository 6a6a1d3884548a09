// A whole Autoread job as it runs unattended, on the simulated bus with a
// virtual clock and no printer: connect, read, save, export, a diagram per
// channel printed into a PDF file beside the data file, the report line; a
// day later only the new data with the overlap, printed again.
#include "../AutoreadLaufHilfe.h"

#include "print/DruckDienst.h"
#include "print/ui/BerichtAusgabe.h"
#include "print/ui/LoggerDiagrammDruck.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace autoreadtest;

namespace {

// A machine without printers: what is printed goes into PDF files.
class OhneDrucker final : public DruckDienst
{
public:
    explicit OhneDrucker(Kontext &ctx) : m_ctx(ctx) {}
    QStringList pdfs;
    bool druckerListe(QStringList &namen, QString &) override
    {
        namen.clear();
        return true;
    }
    QString aktuellerDrucker() const override { return QString(); }
    void setzeAktuellerDrucker(const QString &) override {}
    QSizeF papier(const DruckZiel &, int) override { return QSizeF(210, 297); }
    BerichtErgebnis drucken(const BerichtQuelle &q, const BerichtOptionen &o, const DruckZiel &ziel) override
    {
        pdfs << ziel.pdfDatei;
        KeinFortschritt f;
        return berichtausgabe::alsPdf(m_ctx, q, o, ziel.pdfDatei, f);
    }

private:
    Kontext &m_ctx;
};

QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct AutoreadDruck : AutoreadLaufTest
{
    OhneDrucker dienst{ctx};

    AutoreadDruck()
    {
        // As the program and ostrani-cli hand it to the pipeline.
        pipeline.drucker = [this](const LoggerModell &m, const QString &caption, const QString &datei,
                                  QString &grund) {
            return LoggerDiagrammeDrucken(ctx, dienst, m, caption, grund, datei);
        };
    }
};

} // namespace

TEST_F(AutoreadDruck, ADailyJobReadsSavesExportsAndPrintsThenOnlyTheNewDataADayLater)
{
    const int i = neuerAuftrag(QStringLiteral("Kühlhaus"), {{0x01200101, 1}}, AutoreadAuftrag::EineStunde);
    auftraege.auftraege[i].Export = true;
    auftraege.auftraege[i].DiagrammDruck = true;

    tick(t(10, 7, 30));
    EXPECT_TRUE(dienst.pdfs.isEmpty());

    // 08:00: everything the logger holds, saved, exported, printed, reported.
    tick(t(10, 8));
    const Werte erster = werte(QStringLiteral("kalt_01200101__10_03_2025.lx1"));
    EXPECT_EQ(erster.anzahl, serie(t(10, 8)));
    EXPECT_TRUE(QFile::exists(ordner.filePath(QStringLiteral("kalt_01200101__10_03_2025.csv"))));
    const QString pdf = ordner.filePath(QStringLiteral("kalt_01200101__10_03_2025_1.pdf"));
    EXPECT_EQ(dienst.pdfs, QStringList{pdf});
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Kühlzelle"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Print date: 10.03.2025"))) << qPrintable(text);
    ASSERT_EQ(bericht.size(), 1) << qPrintable(zeilen());
    EXPECT_TRUE(bericht[0].contains(QStringLiteral("Success"))) << qPrintable(zeilen());
    EXPECT_FALSE(verbindung->AnschlussOffen);
    EXPECT_FALSE(lauf.fehler);

    // A day later: the new data with an hour of overlap, and their diagram.
    tick(t(11, 8));
    const Werte zweiter = werte(QStringLiteral("kalt_01200101__11_03_2025.lx1"));
    EXPECT_EQ(zweiter.erste, erster.letzte - 1);
    EXPECT_EQ(zweiter.letzte, serie(t(11, 8)));
    ASSERT_EQ(dienst.pdfs.size(), 2);
    EXPECT_TRUE(pdfText(dienst.pdfs[1]).contains(QStringLiteral("Print date: 11.03.2025")));
    ASSERT_EQ(bericht.size(), 2) << qPrintable(zeilen());
    EXPECT_TRUE(bericht[1].contains(QStringLiteral("Success")));
    EXPECT_FALSE(lauf.fehler);
}
