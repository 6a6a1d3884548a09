// The reports' layout on a surface with fixed character widths: blocks of
// lines side by side with page numbers, Cancel, pages too small, the header
// with pictures and print date, wrapping of comments, and the diagram page.
#include "DruckDoubles.h"

#include "base/Kontext.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

struct BerichtFixture : ::testing::Test
{
    TestMeldungen meldungen;
    TestUhr uhr{45658.5};   // 1 January 2025
    Kontext ctx;
    TestFlaeche flaeche;
    KeinFortschritt fortschritt;
    BerichtQuelle quelle;
    BerichtOptionen o;

    BerichtFixture()
    {
        ctx.meldungen = &meldungen;
        ctx.uhr = &uhr;
        quelle.art = BerichtQuelle::Logger;
        quelle.kopf.MyName = QStringLiteral("Cold room");
        o.e.chk_Kopfbild = o.e.chk_Fussbild = false;
        o.titel = QStringLiteral("Print: Cold room");
    }

    void tabelle(qint32 n, int kopfZeilen = 2)
    {
        quelle.tabelle = std::make_shared<TestTabelle>(n, 2, kopfZeilen);
    }

    BerichtErgebnis drucken(Fortschritt *f = nullptr)
    {
        Bericht b(ctx, quelle, o, flaeche, f ? *f : fortschritt);
        return b.drucken();
    }

    // The texts of the second series' column (1000 + record) in drawing order.
    QList<int> werteDerZweitenSerie() const
    {
        QList<int> r;
        for (const TestFlaeche::Text &t : flaeche.texte) {
            bool ok = false;
            const int v = t.text.toInt(&ok);
            if (ok && v >= 1000 && v < 2000)
                r << v - 1000;
        }
        return r;
    }
};

TEST_F(BerichtFixture, NarrowTableStandsInBlocksSideBySideWithPageNumbers)
{
    tabelle(200);
    const BerichtErgebnis e = drucken();
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    // 57 records a block, two blocks a page: two pages.
    EXPECT_EQ(e.seiten, 2);
    EXPECT_EQ(flaeche.seite, 2);

    // Every record once, in order, no gap.
    QList<int> erwartet;
    for (int i = 0; i < 200; ++i)
        erwartet << i;
    EXPECT_EQ(werteDerZweitenSerie(), erwartet);

    // Page 1 holds blocks at two places across.
    QList<double> bloecke;
    for (const auto &t : flaeche.aufSeite(1))
        if (t.text == QLatin1String("Date") && !bloecke.contains(t.x))
            bloecke << t.x;
    EXPECT_EQ(bloecke.size(), 2);

    // "Page n" at the bottom right of each page, inside the margins.
    for (int s = 1; s <= 2; ++s) {
        const auto *nr = flaeche.finde(QStringLiteral("Page %1").arg(s), s);
        ASSERT_NE(nr, nullptr) << s;
        EXPECT_NEAR(nr->x + flaeche.textBreite(nr->text), o.links + 190, 1e-9);
        EXPECT_NEAR(nr->y, o.oben + 287 - 3.5, 1e-9);
    }
    // The title heads both pages; nothing failed.
    EXPECT_NE(flaeche.finde(QStringLiteral("Cold room"), 2), nullptr);
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
}

TEST_F(BerichtFixture, WideBlockStartsTheNextPageAndIsBuiltAgainThere)
{
    // Ten series: one block fills the width, so each block has a page.
    quelle.tabelle = std::make_shared<TestTabelle>(130, 10, 2);
    const BerichtErgebnis e = drucken();
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.seiten, 3);
    QList<int> erwartet;
    for (int i = 0; i < 130; ++i)
        erwartet << i;
    EXPECT_EQ(werteDerZweitenSerie(), erwartet);
    for (int s = 1; s <= 3; ++s)
        EXPECT_NE(flaeche.finde(QStringLiteral("Page %1").arg(s), s), nullptr);
}

TEST_F(BerichtFixture, CancelAfterTheFirstBlockEndsTheJobNormally)
{
    tabelle(200);
    CancelFortschritt f(2);
    const BerichtErgebnis e = drucken(&f);
    EXPECT_TRUE(e.ok);
    EXPECT_TRUE(e.abgebrochen);
    EXPECT_EQ(e.seiten, 1);
    EXPECT_EQ(werteDerZweitenSerie().size(), 57);
    EXPECT_NE(flaeche.finde(QStringLiteral("Page 1"), 1), nullptr);
    EXPECT_EQ(f.geschlossen, 1);
    EXPECT_TRUE(f.titel.contains(QStringLiteral("printing table: Page 1")));
}

TEST_F(BerichtFixture, PageWithoutRoomForOneLineFailsInsteadOfPagingForever)
{
    tabelle(20);
    o.oben = 130;
    o.unten = 140;
    const BerichtErgebnis e = drucken();
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(flaeche.seite, 1);
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_TRUE(meldungen.letzte().text.startsWith(QStringLiteral("Error 764: "))) << meldungen.letzte().text.toStdString();
    EXPECT_EQ(meldungen.letzte().titel, o.titel);
}

TEST_F(BerichtFixture, RangeWithoutRecordsFails)
{
    tabelle(10);
    o.start = 10;
    const BerichtErgebnis e = drucken();
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.fehler.contains(ctx.Text(731)));
    EXPECT_TRUE(flaeche.texte.empty());
}

TEST_F(BerichtFixture, OneHeadingLineIsRuledOffFromTheData)
{
    // A logger without designations heads its columns with one line; the
    // line under it is drawn. With two heading lines the first has none.
    for (int kopf : {1, 2}) {
        flaeche = TestFlaeche();
        tabelle(3, kopf);
        ASSERT_TRUE(drucken().ok);
        const auto *datum = flaeche.finde(QStringLiteral("Date"));
        ASSERT_NE(datum, nullptr);
        const double oben = datum->y - 0.5, unterErster = oben + 4.5;
        bool linie = false;
        for (const auto &l : flaeche.linien)
            linie = linie || (std::abs(l.y1 - unterErster) < 1e-9 && std::abs(l.y2 - unterErster) < 1e-9);
        EXPECT_EQ(linie, kopf == 1) << kopf;
    }
}

TEST_F(BerichtFixture, HeaderPicturesTitleAndPrintDate)
{
    QTemporaryDir dir;
    const QString logo = dir.filePath(QStringLiteral("logo.png"));
    const QString kaputt = dir.filePath(QStringLiteral("broken.png"));
    for (const QString &p : {logo, kaputt}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    tabelle(5);

    // No file: the title stands at the top edge.
    o.e.chk_Kopfbild = true;
    o.e.txb_Kopfbild = dir.filePath(QStringLiteral("missing.png"));
    ASSERT_TRUE(drucken().ok);
    EXPECT_NEAR(flaeche.finde(QStringLiteral("Cold room"))->y, o.oben, 1e-9);
    EXPECT_TRUE(flaeche.gezeichneteBilder.empty());
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());

    // The print date: text 947, a colon, a blank and the short date.
    const auto *datum = flaeche.finde(QStringLiteral("Print date: 01.01.2025"));
    ASSERT_NE(datum, nullptr);
    EXPECT_NEAR(datum->x + flaeche.textBreite(datum->text), o.links + 190, 1e-9);

    // A picture: right-aligned at the top, the title under it.
    flaeche = TestFlaeche();
    flaeche.bilder[logo] = QSizeF(40, 12);
    o.e.txb_Kopfbild = logo;
    ASSERT_TRUE(drucken().ok);
    ASSERT_EQ(flaeche.gezeichneteBilder.size(), 1u);
    EXPECT_NEAR(flaeche.gezeichneteBilder[0].x, o.links + 190 - 40, 1e-9);
    EXPECT_NEAR(flaeche.gezeichneteBilder[0].y, o.oben, 1e-9);
    EXPECT_NEAR(flaeche.finde(QStringLiteral("Cold room"))->y, o.oben + 12, 1e-9);

    // A file that cannot be read: left out, said once, the report goes on.
    flaeche = TestFlaeche();
    o.e.txb_Kopfbild = kaputt;
    o.e.chk_Fussbild = true;
    o.e.txb_Fussbild = kaputt;
    const BerichtErgebnis e = drucken();
    EXPECT_TRUE(e.ok);
    EXPECT_TRUE(flaeche.gezeichneteBilder.empty());
    ASSERT_EQ(meldungen.gezeigt.size(), 2);   // header and footer picture
    EXPECT_TRUE(meldungen.letzte().text.contains(kaputt));
    EXPECT_EQ(mb::symbol(meldungen.letzte().stil), mb::Exclamation);
}

TEST_F(BerichtFixture, LoggerHeaderShowsIdentityTypeVersionAndGridsOnPageOneOnly)
{
    quelle.kopf.idText = QStringLiteral("23000009 - 23000010");
    quelle.kopf.typ = QStringLiteral("TX-20 ");
    quelle.kopf.ProgVersion = 52;
    quelle.kopf.einstellungen = {{QStringLiteral("Alarm min"), QStringLiteral("5,0 °C")}};
    quelle.kopf.info = {{QStringLiteral("Bus"), QStringLiteral("Address"), QStringLiteral("1")},
                        {QStringLiteral("Bus"), QStringLiteral("ID"), QStringLiteral("23000009")}};
    o.e.chk_Info = o.e.chk_Einstellungen = true;
    tabelle(200);
    ASSERT_TRUE(drucken().ok);
    ASSERT_NE(flaeche.finde(QStringLiteral("Serial no."), 1), nullptr);
    EXPECT_NE(flaeche.finde(QStringLiteral("23000009 - 23000010"), 1), nullptr);
    EXPECT_NE(flaeche.finde(QStringLiteral("TX-20 Version 5.2"), 1), nullptr);
    EXPECT_NE(flaeche.finde(QStringLiteral("Alarm min"), 1), nullptr);
    // A group caption once for the rows it spans.
    int bus = 0;
    for (const auto &t : flaeche.texte)
        bus += t.text == QLatin1String("Bus");
    EXPECT_EQ(bus, 1);
    EXPECT_EQ(flaeche.finde(QStringLiteral("Serial no."), 2), nullptr);
    // A function document has no identity lines.
    flaeche = TestFlaeche();
    quelle.art = BerichtQuelle::Funktion;
    quelle.kopf.art = BerichtKopf::Art::Funktion;
    ASSERT_TRUE(drucken().ok);
    EXPECT_EQ(flaeche.finde(QStringLiteral("Serial no.")), nullptr);
}

TEST_F(BerichtFixture, CommentWrapsAtBlanksAndPunctuation)
{
    Bericht b(ctx, quelle, o, flaeche, fortschritt);
    b.DruckBreite = 20;   // ten characters
    struct Fall
    {
        const char *text;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {"short", {"short"}},
        {"abcdefghij", {"abcdefghij"}},                      // exactly the width: one line
        {"aaaa bbbb cccc", {"aaaa bbbb ", "cccc"}},          // the blank stays on the line
        {"one-two-three", {"one-two-", "three"}},
        {"x;y.zzzzzzzzzzz", {"x;y.", "zzzzzzzzzz", "z"}},   // no break character: cut at the width
        {"line1\nline2\r\nline3", {"line1", "line2", "line3"}},
    };
    for (const Fall &f : faelle) {
        const Bericht::Umbruch u = b.TextUmbrechen(QString::fromUtf8(f.text));
        EXPECT_EQ(u.zeilen, f.zeilen) << f.text;
        EXPECT_FALSE(u.zuLang);
    }
    EXPECT_EQ(b.TextUmbrechen(QString()).anzahl(), 0);
    EXPECT_EQ(b.TextUmbrechen(QStringLiteral("a\rb")).text(), QStringLiteral("a\rb\r"));
    // More than 50 paragraphs or lines cannot be printed.
    EXPECT_TRUE(b.TextUmbrechen(QStringLiteral("x\n").repeated(50) + QStringLiteral("x")).zuLang);
    EXPECT_TRUE(b.TextUmbrechen(QStringLiteral("abcdefghij").repeated(51)).zuLang);
    EXPECT_FALSE(b.TextUmbrechen(QStringLiteral("abcdefghij").repeated(50)).zuLang);
}

TEST_F(BerichtFixture, CommentOnPageOneAndTooLongACommentFails)
{
    tabelle(200);
    quelle.kopf.kommentar = QStringLiteral("Calibrated 2024-12-01   \n\n");
    ASSERT_TRUE(drucken().ok);
    const auto *k = flaeche.finde(QStringLiteral("Calibrated 2024-12-01"));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->seite, 1);
    EXPECT_EQ(k->schrift, Druckflaeche::Schrift::Kommentar);

    flaeche = TestFlaeche();
    quelle.kopf.kommentar = QStringLiteral("line\n").repeated(60);
    const BerichtErgebnis e = drucken();
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.fehler.contains(QStringLiteral("766"))) << e.fehler.toStdString();
}

// --- the statistics of the printed range

struct StatistikBericht : BerichtFixture
{
    QList<QPair<qint32, qint32>> gefragt;

    // A statistics table as the documents give it: the figures' names, then
    // one row per series ("S<n>"); the last series has no kinetic temperature.
    void statistik(int serien)
    {
        quelle.statistik = [this, serien](qint32 von, qint32 bis) {
            gefragt << qMakePair(von, bis);
            QVector<QStringList> t{{QStringLiteral("Series"), QStringLiteral("Valid"), QStringLiteral("Errors"),
                                    QStringLiteral("Min"), QStringLiteral("Min at"), QStringLiteral("Max"),
                                    QStringLiteral("Max at"), QStringLiteral("Mean"), QStringLiteral("SD"),
                                    QStringLiteral("MKT")}};
            for (int s = 0; s < serien; ++s)
                t << QStringList{QStringLiteral("S%1").arg(s), QString::number(bis - von + 1), QStringLiteral("0"),
                                 QStringLiteral("1,0 °C"), QStringLiteral("01.01.2025 08:00:00"),
                                 QStringLiteral("9,0 °C"), QStringLiteral("01.01.2025 09:00:00"),
                                 QStringLiteral("5,00 °C"), QStringLiteral("1,00 °C"),
                                 s == serien - 1 ? QStringLiteral("–") : QStringLiteral("5,50 °C")};
            return t;
        };
    }
    double hoechstesY(const QString &text, int seite) const
    {
        double y = -1;
        for (const auto &t : flaeche.aufSeite(seite))
            if (t.text == text)
                y = std::max(y, t.y);
        return y;
    }
};

TEST_F(StatistikBericht, TheRangesStatisticsStandUnderTheHeaderOfPageOne)
{
    tabelle(200);
    statistik(2);
    o.start = 20;
    o.stopp = 179;

    // Off: not asked, not drawn.
    ASSERT_TRUE(drucken().ok);
    EXPECT_TRUE(gefragt.isEmpty());
    EXPECT_EQ(flaeche.finde(QStringLiteral("Statistics")), nullptr);

    o.e.chk_Statistik = true;
    flaeche = TestFlaeche();
    const BerichtErgebnis e = drucken();
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    // Asked once, for the printed records.
    EXPECT_EQ(gefragt, (QList<QPair<qint32, qint32>>{{20, 179}}));
    const auto *titel = flaeche.finde(QStringLiteral("Statistics"));
    ASSERT_NE(titel, nullptr);
    EXPECT_EQ(titel->seite, 1);
    EXPECT_GT(titel->y, flaeche.finde(QStringLiteral("Cold room"))->y);
    // A column per series, the figures in rows.
    for (const char *t : {"S0", "S1", "Valid", "Min at", "160", "5,50 °C", "MKT"})
        EXPECT_NE(flaeche.finde(QString::fromUtf8(t), 1), nullptr) << t;
    EXPECT_EQ(flaeche.finde(QStringLiteral("Series")), nullptr);
    // The table follows below them, on page 1 and only there.
    EXPECT_GT(hoechstesY(QStringLiteral("Date"), 1), hoechstesY(QStringLiteral("MKT"), 1));
    EXPECT_EQ(flaeche.finde(QStringLiteral("Statistics"), 2), nullptr);
    QList<int> erwartet;
    for (int i = 20; i < 180; ++i)
        erwartet << i;
    EXPECT_EQ(werteDerZweitenSerie(), erwartet);
    for (int s = 1; s <= e.seiten; ++s)
        EXPECT_NE(flaeche.finde(QStringLiteral("Page %1").arg(s), s), nullptr) << s;

    // A figure no series has (no temperature among them) is left out.
    statistik(1);
    flaeche = TestFlaeche();
    ASSERT_TRUE(drucken().ok);
    EXPECT_NE(flaeche.finde(QStringLiteral("Mean")), nullptr);
    EXPECT_EQ(flaeche.finde(QStringLiteral("MKT")), nullptr);
}

TEST_F(StatistikBericht, ManySeriesTakeGroupsAndPagesBeforeTheTable)
{
    // Four series a group beside the figures' names, seven groups a page.
    tabelle(60);
    o.e.chk_Statistik = true;
    const auto seiteVon = [this](int serie) {
        const auto *t = flaeche.finde(QStringLiteral("S%1").arg(serie));
        return t ? t->seite : 0;
    };
    struct Fall
    {
        int serien;
        int seiteDerLetzten;   // the page of the last series' column
    } faelle[] = {
        {28, 1},   // page 1 full of statistics: the table starts on page 2
        {36, 2},   // the last two groups go on page 2, the table under them
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.serien);
        statistik(fall.serien);
        flaeche = TestFlaeche();
        const BerichtErgebnis e = drucken();
        ASSERT_TRUE(e.ok) << e.fehler.toStdString();
        EXPECT_EQ(seiteVon(0), 1);
        EXPECT_EQ(seiteVon(27), 1);
        EXPECT_EQ(seiteVon(fall.serien - 1), fall.seiteDerLetzten);
        EXPECT_EQ(flaeche.finde(QStringLiteral("Date"), 1), nullptr);
        EXPECT_GT(hoechstesY(QStringLiteral("Date"), 2), hoechstesY(QStringLiteral("MKT"), 2));
        // Every series once, every record once, every page numbered.
        for (int s = 0; s < fall.serien; ++s) {
            int n = 0;
            for (const auto &t : flaeche.texte)
                n += t.text == QStringLiteral("S%1").arg(s);
            EXPECT_EQ(n, 1) << s;
        }
        EXPECT_EQ(werteDerZweitenSerie().size(), 60);
        for (int s = 1; s <= e.seiten; ++s)
            EXPECT_NE(flaeche.finde(QStringLiteral("Page %1").arg(s), s), nullptr) << s;
    }

    // A page too small for one group fails as a page too small for the table does.
    flaeche = TestFlaeche();
    o.oben = 100;
    o.unten = 140;
    const BerichtErgebnis klein = drucken();
    EXPECT_FALSE(klein.ok);
    EXPECT_TRUE(klein.fehler.contains(QStringLiteral("764"))) << klein.fehler.toStdString();
}

// --- the diagram page

struct DiagrammBericht : BerichtFixture
{
    std::shared_ptr<TestBerichtDiagramm> d = std::make_shared<TestBerichtDiagramm>();

    DiagrammBericht()
    {
        quelle = BerichtQuelle();
        quelle.art = BerichtQuelle::Diagramm;
        quelle.kopf.art = BerichtKopf::Art::Diagramm;
        quelle.kopf.MyName = QStringLiteral("My diagram");
        quelle.diagramm = d;
        o.e.chk_Info = true;
    }

    BerichtKopf logger(const QString &name, const QString &kommentar = QString())
    {
        BerichtKopf k;
        k.caption = name;
        k.datei = true;
        k.idText = name + QStringLiteral(" ID");
        k.kommentar = kommentar;
        k.ProgVersion = 31;
        return k;
    }
};

TEST_F(DiagrammBericht, SourceBlocksThenTheDiagramWithoutItsTitle)
{
    quelle.quellen = {logger(QStringLiteral("a.lx1")), logger(QStringLiteral("b.lx1")), logger(QStringLiteral("c.lx1"))};
    const BerichtErgebnis e = drucken();
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.seiten, 1);
    for (const char *n : {"a.lx1 ID", "b.lx1 ID", "c.lx1 ID"})
        EXPECT_NE(flaeche.finde(QString::fromUtf8(n)), nullptr) << n;
    // Drawn without its title, which it has back afterwards.
    EXPECT_EQ(d->titelBeimZeichnen, QString());
    EXPECT_EQ(d->name, QStringLiteral("My diagram"));
    // Under the last block, inside the margins.
    double unten = 0;
    for (const auto &t : flaeche.texte)
        if (t.text != QLatin1String("Print date: 01.01.2025"))
            unten = std::max(unten, t.y + 3.5);
    EXPECT_NEAR(d->x, o.links, 1e-9);
    EXPECT_GT(d->y, unten);
    EXPECT_NEAR(d->breite, 189, 1e-9);
    EXPECT_LT(d->y + d->hoehe, o.oben + 287 - 7);
    EXPECT_GT(d->hoehe, 100);
    EXPECT_NE(flaeche.finde(QStringLiteral("My diagram")), nullptr);
}

TEST_F(DiagrammBericht, LaterBlocksAreLeftOutToKeepTenCentimetres)
{
    const QString lang = QStringLiteral("remark\n").repeated(25);
    o.e.chk_Remark = true;
    quelle.quellen = {logger(QStringLiteral("a.lx1"), lang), logger(QStringLiteral("b.lx1"), lang),
                      logger(QStringLiteral("c.lx1"), lang)};
    ASSERT_TRUE(drucken().ok);
    EXPECT_NE(flaeche.finde(QStringLiteral("a.lx1 ID")), nullptr);
    EXPECT_NE(flaeche.finde(QStringLiteral("b.lx1 ID")), nullptr);
    EXPECT_EQ(flaeche.finde(QStringLiteral("c.lx1 ID")), nullptr);
    EXPECT_GT(d->hoehe, 20);
}

TEST_F(DiagrammBericht, TitleComesBackOnEveryWayOut)
{
    // The control fails to draw.
    d->gelingt = false;
    BerichtErgebnis e = drucken();
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(d->titelBeimZeichnen, QString());
    EXPECT_EQ(d->name, QStringLiteral("My diagram"));
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.letzte().text, QStringLiteral("OCX-Error, Plotvane"));

    // Autoread: the same, silently.
    meldungen.leeren();
    o.autoread = true;
    e = drucken();
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    EXPECT_EQ(d->name, QStringLiteral("My diagram"));

    // More than 21 source windows: nothing is drawn, the title stays.
    o.autoread = false;
    d->gelingt = true;
    d->titelBeimZeichnen = QStringLiteral("(not drawn)");
    for (int i = 0; i < 22; ++i)
        quelle.quellen << logger(QString::number(i));
    e = drucken();
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.fehler.contains(QStringLiteral("767")));
    EXPECT_EQ(d->titelBeimZeichnen, QStringLiteral("(not drawn)"));
    EXPECT_EQ(d->name, QStringLiteral("My diagram"));
}

} // namespace
