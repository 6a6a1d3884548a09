// Reports written as PDF files and read back with pdftotext: the header
// fields, the table's first and last lines, page numbers, a long table
// paginated without gaps or repeats, the file replaced only when the report
// succeeded, untrusted pictures, and the diagram page.
#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Einstellungen.h"
#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "diagrams/LoggerSerie.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSitzung.h"
#include "plotvane/Diagram.h"
#include "print/BerichtQuellen.h"
#include "print/ui/BerichtAusgabe.h"
#include "print/ui/DiagrammDruck.h"
#include "print/ui/DiagrammOhneFenster.h"
#include "print/ui/LoggerDiagrammDruck.h"
#include "print/ui/QtDruckDienst.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Day count of the logger's date type; the fraction 8/24 puts the first record at 08:00, which is
// the time the table and range tests below count minutes from.
constexpr Datum Start = 45997 + 8.0 / 24;   // 6 December 2025, 08:00

// Runs pdftotext in raw mode with UTF-8 output to standard output ("-") and returns that text; raw
// mode keeps the content-stream order, so table lines and page footers come out in the order the
// pages hold them.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                          QStringLiteral("-")});
    // Waits up to 60 s; on a timeout or a missing tool the output read below is empty, and every
    // text check then fails instead of hanging.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the page count from pdfinfo's "Pages:" line, or -1 when no such line is printed, so a
// missing tool or unreadable file never equals a real page count.
int pdfSeiten(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A greenhouse logger as a data file holds it: temperature and humidity every `zyklus` seconds.
void gewaechshaus(LoggerModell &m, qint32 n, qint32 zyklus)
{
    // Two channels; the loop below relies on kanal and alarm having been sized to this count.
    m.setzeKanalzahl(2);
    m.ID = 0x04200207;
    m.ProgVersion = 75;
    m.P_LoggerTyp = QStringLiteral("Kovilog KTF-42");
    m.LoggerBezeichner = true;
    m.MyName = QStringLiteral("Greenhouse 2, north bay");
    m.Filename = QStringLiteral("/lab/data/04200207__13_12_2025.lx1");
    m.P_DatenKommentar = QStringLiteral(
        "Weekly climate record of the north bay. Sensor calibrated on 1 December 2025 (certificate K-2291); "
        "vents opened by hand on Tuesday afternoon.\nChecked by: A. Novak");
    const char *namen[2] = {"Greenhouse", "Greenhouse humidity"};
    const char *einheiten[2] = {"°C", "%rH"};
    const char *arten[2] = {"temperature", "relative humidity"};
    for (int k = 0; k < 2; ++k) {
        LoggerKanal &c = m.kanal[k];
        c.Bezeichner = QString::fromUtf8(namen[k]);
        c.EinheitText = QString::fromUtf8(einheiten[k]);
        c.MessartText = QString::fromUtf8(arten[k]);
        c.DP = 1;
        c.IDText = k == 0 ? QStringLiteral("04200207") : QStringLiteral("04200208");
        c.AnzeigeMin = k == 0 ? -20 : 0;
        c.AnzeigeMax = k == 0 ? 60 : 100;
        m.alarm[k].AlarmVorhanden = true;
        m.alarm[k].AlarmMin = k == 0 ? 5 : 30;
        m.alarm[k].AlarmMax = k == 0 ? 35 : 90;
        m.alarm[k].AlarmVerzoegerung = 10;
    }
    // Allocates 2 series of n values from Start, one every zyklus seconds; the fill below writes
    // only after this succeeded.
    ASSERT_TRUE(m.daten.anlegen(2, n, Start, zyklus));
    for (qint32 i = 0; i < n; ++i) {
        // Fraction of a day since Start, e.g. record 720 at 60 s is 0.5 days.
        const double tag = i * zyklus / 86400.0;
        // A daily sine rounded to one decimal: at tag 0 sin(-π/2) = -1 gives 19 - 7 = 12.0 °C, and
        // the humidity line gives 65 + 15 = 80.0, the first table line the report test expects.
        m.daten.serie(0)[i] = std::round((19 + 7 * std::sin(2 * M_PI * (tag - 0.25))) * 10) / 10;
        m.daten.serie(1)[i] = std::round((65 - 15 * std::sin(2 * M_PI * (tag - 0.25))) * 10) / 10;
    }
    // Record 40 % n (40 for n ≥ 41) gets this raw value, which the report must show as an error;
    // at 60 s it is the 08:40:00 line.
    m.daten.setzeWert(0, 40 % n, 16356);   // a sensor error
}

struct Pdf : ::testing::Test
{
    QTemporaryDir dir;
    TestMeldungen meldungen;
    // Fixed clock so the header's print date is always the same.
    TestUhr uhr{46004.4};   // 13 December 2025
    SpeicherImSpeicher speicher;
    Kontext ctx;
    Einstellungen einstellungen{ctx};
    KeinFortschritt fortschritt;
    BerichtOptionen o;
    LoggerModell logger;

    // Wires the fixture's test services into the context before any report is built; Sprachbasis
    // 2000 selects the English texts the checks search for, and "." as decimal sign makes values
    // print as "5.0".
    Pdf()
    {
        ctx.meldungen = &meldungen;
        ctx.uhr = &uhr;
        ctx.speicher = &speicher;
        ctx.einstellungen = &einstellungen;
        ctx.Sprachbasis = 2000;
        einstellungen.LocaleDecimal = QStringLiteral(".");
        // Header and footer pictures off so only the picture test deals with image files; info and
        // settings blocks on so the header fields appear.
        o.e.chk_Kopfbild = o.e.chk_Fussbild = false;
        o.e.chk_Info = o.e.chk_Einstellungen = true;
    }
    // Every output goes into the temporary folder, which is removed with the fixture.
    QString pfad(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
};

TEST_F(Pdf, LoggerReportHoldsHeaderFieldsTableLinesAndPageNumbers)
{
    // 10000 one-minute records span 9999 minutes = 6 d 22 h 39 min, so the last line is 13.12.2025
    // 06:39:00.
    gewaechshaus(logger, 10000, 60);
    const BerichtQuelle q = berichtquellen::logger(ctx, logger, logger.Filename);
    const QString datei = pfad("greenhouse.pdf");
    const BerichtErgebnis e = berichtausgabe::alsPdf(ctx, q, o, datei, fortschritt);
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    // So many lines must need many pages; the checks below then test the page breaks.
    ASSERT_GT(e.seiten, 50);
    EXPECT_EQ(pdfSeiten(datei), e.seiten);
    const QString text = pdfText(datei);

    // The header of page 1.
    for (const char *feld : {"Greenhouse 2, north bay", "Weekly climate record of the north bay.", "Checked by: A. Novak",
                             "Serial no.", "04200207 - 04200208", "Kovilog KTF-42 Version 7.5", "Print date: 13.12.2025"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(feld))) << feld;
    // The settings grid (alarm limits) and the headings.
    EXPECT_TRUE(text.contains(QStringLiteral("5.0 °C"))) << "alarm min";
    // Heading of the second channel and its unit in brackets.
    EXPECT_TRUE(text.contains(QStringLiteral("Greenhouse humidity")));
    EXPECT_TRUE(text.contains(QStringLiteral("[%rH]")));

    // The first and the last line of the table.
    EXPECT_TRUE(text.contains(QStringLiteral("06.12.2025 08:00:00 12.0 80.0"))) << text.left(2000).toStdString();
    // Timestamp of record 9999, followed by its values.
    const QString letzte = QStringLiteral("13.12.2025 06:39:00 ");
    EXPECT_TRUE(text.contains(letzte));
    // An error code prints as an error, not as a number.
    EXPECT_TRUE(text.contains(QStringLiteral("06.12.2025 08:40:00 Error"))) << "error value";

    // Every record once, in order, across all pages.
    static const QRegularExpression zeile(QStringLiteral("(\\d\\d)\\.(\\d\\d)\\.(\\d{4}) (\\d\\d):(\\d\\d):(\\d\\d)"));
    // Each timestamp found in the text as minutes since the epoch, read as UTC so no
    // daylight-saving jump disturbs the one-minute steps.
    QList<qint64> minuten;
    for (auto it = zeile.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QDateTime t(QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()),
                          QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()), Qt::UTC);
        minuten << t.toSecsSinceEpoch() / 60;
    }
    // Exactly 10000 timestamps: no line lost at a page break and none printed twice; the header's
    // print date has no time and so is not matched.
    ASSERT_EQ(minuten.size(), 10000);
    // Consecutive timestamps one minute apart, which also proves the order across pages.
    for (int i = 1; i < minuten.size(); ++i)
        ASSERT_EQ(minuten[i] - minuten[i - 1], 1) << "after record " << i;

    // "Page n" once on each page, in order.
    static const QRegularExpression seite(QStringLiteral("\\bPage (\\d+)\\b"));
    // Page numbers in footer order; their count must equal the reported page count, one footer per
    // page.
    QList<int> seiten;
    for (auto it = seite.globalMatch(text); it.hasNext();)
        seiten << it.next().captured(1).toInt();
    ASSERT_EQ(seiten.size(), e.seiten);
    for (int i = 0; i < seiten.size(); ++i)
        EXPECT_EQ(seiten[i], i + 1);
    // A good report shows no message.
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
}

TEST_F(Pdf, RangeLandscapeAndOnlyTheChosenRecords)
{
    // 600 one-minute records cover 08:00 to 17:59.
    gewaechshaus(logger, 600, 60);
    const BerichtQuelle q = berichtquellen::logger(ctx, logger, logger.Filename);
    // Start and stop are record indexes: 100 is 09:40, 159 is 10:39; records 99 and 160 on either
    // side must be left out.
    o.start = 100;
    o.stopp = 159;
    // 2 selects landscape, which pdfinfo reports as the width-first page size checked below.
    o.e.opt_Orientation = 2;
    // With the remark off, the data comment is not printed.
    o.e.chk_Remark = false;
    const QString datei = pfad("range.pdf");
    ASSERT_TRUE(berichtausgabe::alsPdf(ctx, q, o, datei, fortschritt).ok);
    const QString text = pdfText(datei);
    EXPECT_TRUE(text.contains(QStringLiteral("06.12.2025 09:40:00")));
    EXPECT_TRUE(text.contains(QStringLiteral("06.12.2025 10:39:00")));
    EXPECT_FALSE(text.contains(QStringLiteral("06.12.2025 09:39:00")));
    EXPECT_FALSE(text.contains(QStringLiteral("06.12.2025 10:40:00")));
    EXPECT_FALSE(text.contains(QStringLiteral("Weekly climate")));
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {datei});
    p.waitForFinished(60000);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("842 x 595 pts")));
}

TEST_F(Pdf, TheFileIsReplacedOnlyByACompleteReport)
{
    gewaechshaus(logger, 200, 60);
    const BerichtQuelle q = berichtquellen::logger(ctx, logger, logger.Filename);
    const QString datei = pfad("report.pdf");
    {
        // An earlier file the failing report must not touch.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("yesterday's report");
    }
    // A page with no room for a line: the report fails, the old file stays.
    o.oben = 140;
    o.unten = 140;
    o.e.chk_Remark = false;
    BerichtErgebnis e = berichtausgabe::alsPdf(ctx, q, o, datei, fortschritt);
    EXPECT_FALSE(e.ok);
    // The failure is shown once, as error 764, and also returned with ok false.
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_TRUE(meldungen.letzte().text.startsWith(QStringLiteral("Error 764")));
    QFile alt(datei);
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), QByteArray("yesterday's report"));
    alt.close();
    // No temporary file is left in the folder after the failure.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.pdf")});

    // Small margins: the same report now succeeds and replaces the old content with a PDF.
    o.oben = o.unten = 5;
    e = berichtausgabe::alsPdf(ctx, q, o, datei, fortschritt);
    ASSERT_TRUE(e.ok);
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_TRUE(alt.read(5) == "%PDF-");
    // The finished report also leaves only the one file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.pdf")});
}

TEST_F(Pdf, PicturesAreReadAsUntrustedInput)
{
    // One record is enough; the test is about the pictures.
    gewaechshaus(logger, 60, 60);
    const BerichtQuelle q = berichtquellen::logger(ctx, logger, logger.Filename);
    // Not a picture at all.
    const QString unsinn = pfad("logo.png");
    {
        QFile f(unsinn);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 4096 bytes that form no known image header, under a .png name.
        f.write(QByteArray(4096, '\x5a'));
    }
    // A bitmap header that claims 60000 x 60000 pixels (10 GB).
    const QString riesig = pfad("huge.bmp");
    {
        // A 54-byte bitmap header: file size, reserved word, pixel data offset, info header size,
        // width and height of 60000, one plane, 24 bits per pixel, no compression, image size 0,
        // 2835 pixels per metre each way, no palette counts; only 16 bytes of pixels follow.
        QByteArray b("BM");
        // Writes little-endian, as the bitmap format stores its fields.
        auto u32 = [&b](quint32 v) {
            for (int i = 0; i < 4; ++i)
                b.append(char((v >> (8 * i)) & 0xFF));
        };
        auto u16 = [&b](quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
        u32(54 + 16);
        u32(0);
        u32(54);
        u32(40);
        u32(60000);
        u32(60000);
        u16(1);
        u16(24);
        u32(0);
        u32(0);
        u32(2835);
        u32(2835);
        u32(0);
        u32(0);
        b.append(QByteArray(16, '\0'));
        QFile f(riesig);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    o.e.chk_Kopfbild = o.e.chk_Fussbild = true;
    o.e.txb_Kopfbild = unsinn;
    o.e.txb_Fussbild = riesig;
    const QString datei = pfad("bilder.pdf");
    BerichtErgebnis e = berichtausgabe::alsPdf(ctx, q, o, datei, fortschritt);
    ASSERT_TRUE(e.ok);
    // Each bad picture gives its own message naming the file, yet the report still succeeds
    // without them.
    ASSERT_EQ(meldungen.gezeigt.size(), 2);
    EXPECT_TRUE(meldungen.gezeigt[0].text.startsWith(ctx.Text(765)));
    EXPECT_TRUE(meldungen.gezeigt[0].text.contains(unsinn));
    EXPECT_TRUE(meldungen.gezeigt[1].text.contains(riesig));

    // A real picture: drawn, the title under it.
    QImage logo(300, 80, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    // 11811 dots per metre is 300 dpi, so 300 × 80 pixels print 25.4 × 6.8 mm.
    logo.setDotsPerMeterX(11811);   // 300 dpi: 25.4 x 6.8 mm
    logo.setDotsPerMeterY(11811);
    ASSERT_TRUE(logo.save(pfad("good.png")));
    // Clears the two earlier messages so the check below sees only this run.
    meldungen.leeren();
    o.e.txb_Kopfbild = pfad("good.png");
    o.e.chk_Fussbild = false;
    e = berichtausgabe::alsPdf(ctx, q, o, datei, fortschritt);
    ASSERT_TRUE(e.ok);
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), datei});
    p.waitForFinished(60000);
    // pdfimages lists each embedded image with its width and height; 300 and 80 show the picture
    // went in at full pixel size.
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("\\b300\\s+80\\b"))));
}

TEST_F(Pdf, DiagramPageWithItsSourcesAndTitleGivenBack)
{
    // 2016 records at 300 s span exactly 7 days.
    gewaechshaus(logger, 2016, 300);
    Arbeitsbereich arbeit(ctx);
    // The data file is opened as session 1; its model is then replaced with the test logger so the
    // diagram's source has the header fields.
    ASSERT_EQ(arbeit.dateiSitzung(logger.Filename), 1);
    arbeit.logger(1)->modell() = logger;
    DiagrammOhneFenster d(ctx, QStringLiteral("North bay, week 49"));
    // Channels 1 and 2 of session 1 go on the diagram.
    ASSERT_TRUE(diagramme::LoggerKanalZeigen(d, logger, 1, 1));
    ASSERT_TRUE(diagramme::LoggerKanalZeigen(d, logger, 1, 2));
    const BerichtQuelle q = berichtquellen::diagramm(ctx, QStringLiteral("North bay, week 49"),
                                                     QStringLiteral("Diagram 1"), d, arbeit,
                                                     std::make_shared<DiagrammDruck>(d.diagram()));
    // Both channels come from the one data file, so one source is listed.
    ASSERT_EQ(q.quellen.size(), 1);
    o.e.chk_Remark = true;
    const QString datei = pfad("diagram.pdf");
    const BerichtErgebnis e = berichtausgabe::alsPdf(ctx, q, o, datei, fortschritt);
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_EQ(pdfSeiten(datei), 1);
    const QString text = pdfText(datei);
    for (const char *feld : {"North bay, week 49", "/lab/data/04200207__13_12_2025.lx1", "Serial no.", "Kovilog KTF-42",
                             "Weekly climate record", "Print date: 13.12.2025", "°C", "%rH"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(feld))) << feld;
    // The title is printed only in the header; the chart's own title is left out while printing.
    EXPECT_EQ(text.count(QStringLiteral("North bay, week 49")), 1);   // in the header, not in the chart
    // Afterwards the diagram has its title back.
    EXPECT_EQ(d.diagram()->Titel(), QStringLiteral("North bay, week 49"));
}

TEST_F(Pdf, PreviewShowsTheReportBeforePaperIsSpent)
{
    gewaechshaus(logger, 200, 60);
    const BerichtQuelle q = berichtquellen::logger(ctx, logger, logger.Filename);
    QtDruckDienst dienst(ctx);
    int seiten = -1;
    // Runs once the preview dialog's own event loop is running: reads the page count from the
    // preview widget and cancels the dialog.
    QTimer::singleShot(0, [&] {
        auto *vorschau = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(vorschau, nullptr);
        if (auto *w = vorschau->findChild<QPrintPreviewWidget *>())
            seiten = w->pageCount();
        vorschau->reject();
    });
    DruckZiel ziel;
    ziel.drucker = QStringLiteral("Lab printer");
    ziel.vorschau = true;
    // Cancelling the preview is not a failure: ok is false, verworfen is true, and no message is
    // shown.
    const BerichtErgebnis e = dienst.drucken(q, o, ziel);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.verworfen);
    // 200 records need at least two pages.
    EXPECT_GE(seiten, 2);
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
}

// A machine without printers: reports go into PDF files.
class PdfOhneDrucker final : public DruckDienst
{
public:
    // Keeps a reference to the context; the context must outlive this service.
    explicit PdfOhneDrucker(Kontext &ctx) : m_ctx(ctx) {}
    // Printer names druckerListe hands out; empty means no printer.
    QStringList namen;
    // Every target drucken was called with, in call order.
    QVector<DruckZiel> ziele;
    bool druckerListe(QStringList &n, QString &) override
    {
        n = namen;
        return true;
    }
    QString aktuellerDrucker() const override { return QString(); }
    void setzeAktuellerDrucker(const QString &) override {}
    QSizeF papier(const DruckZiel &, int) override { return QSizeF(210, 297); }
    BerichtErgebnis drucken(const BerichtQuelle &q, const BerichtOptionen &o, const DruckZiel &ziel) override
    {
        ziele << ziel;
        KeinFortschritt f;
        // Without a PDF file, a print to a printer is only recorded and reported as done with one
        // page; with one, the report is really written.
        return ziel.pdfDatei.isEmpty() ? BerichtErgebnis{true, 1, false, false, QString()}
                                       : berichtausgabe::alsPdf(m_ctx, q, o, ziel.pdfDatei, f);
    }

private:
    Kontext &m_ctx;
};

TEST_F(Pdf, AutoreadPrintsADiagramPerChannel)
{
    // 288 records at 300 s is one day; the data file path is moved into the temporary folder so
    // the PDFs land there.
    gewaechshaus(logger, 288, 300);
    logger.Filename = pfad("04200207__13_12_2025.lx1");
    PdfOhneDrucker dienst(ctx);
    QString grund;
    ASSERT_TRUE(LoggerDiagrammeDrucken(ctx, dienst, logger, QStringLiteral("Greenhouse"), grund)) << grund.toStdString();
    // One diagram per channel; each PDF is named after the data file with the channel number
    // appended.
    ASSERT_EQ(dienst.ziele.size(), 2);
    const QString text = pdfText(pfad("04200207__13_12_2025_2.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Greenhouse humidity - 04200208")));
    EXPECT_TRUE(text.contains(QStringLiteral("Serial no.")));
    EXPECT_TRUE(text.contains(QStringLiteral("%rH")));
    EXPECT_TRUE(QFile::exists(pfad("04200207__13_12_2025_1.pdf")));
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());

    // With a printer the diagrams go there, without a preview.
    dienst.namen = {QStringLiteral("Lab printer")};
    dienst.ziele.clear();
    ASSERT_TRUE(LoggerDiagrammeDrucken(ctx, dienst, logger, QStringLiteral("Greenhouse"), grund));
    ASSERT_EQ(dienst.ziele.size(), 2);
    EXPECT_EQ(dienst.ziele[0].drucker, QStringLiteral("Lab printer"));
    EXPECT_FALSE(dienst.ziele[0].vorschau);

    // No printer and no data file: nothing can be printed, and that is said.
    dienst.namen.clear();
    // Without printer and data file there is no target: false is returned and grund gets text 364.
    logger.Filename.clear();
    EXPECT_FALSE(LoggerDiagrammeDrucken(ctx, dienst, logger, QStringLiteral("Greenhouse"), grund));
    EXPECT_EQ(grund, ctx.Text(364));
    // The data file Autoread has just written stands in for the record's own.
    dienst.ziele.clear();
    // With a data file path given, the PDF names are built from it instead of the cleared
    // Filename.
    ASSERT_TRUE(LoggerDiagrammeDrucken(ctx, dienst, logger, QStringLiteral("Greenhouse"), grund,
                                       pfad("kalt_04200207__14_12_2025.lx1")));
    ASSERT_EQ(dienst.ziele.size(), 2);
    EXPECT_EQ(dienst.ziele[1].pdfDatei, pfad("kalt_04200207__14_12_2025_2.pdf"));
}

} // namespace
