/*
 * Draws reports through a QtDruckflaeche onto Qt paint devices and writes them into PDF files.
 * zeichnen runs one report between a painter save and restore. The list form of alsPdf opens a
 * QSaveFile, puts a QPdfWriter and one painter over it, and calls zeichnen once per report; each
 * report after the first starts on a new page with its own orientation. The file is committed only
 * when every report succeeded; otherwise it is cancelled. The single-report alsPdf runs the list
 * form with one entry and folds the file error into its result.
 */
#include "print/ui/BerichtAusgabe.h"

#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "print/ui/QtDruckflaeche.h"

#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace berichtausgabe {

namespace {

// Numbers of the message texts looked up through ctx.Text: one for a file that could not be
// opened, one for a file that could not be committed.
constexpr int TextNichtGeoeffnet = 524, TextNichtGeschrieben = 526;
// Resolution of the PDF writer, in dots per inch.
constexpr int PdfDpi = 600;

QPageLayout::Orientation ausrichtung(const BerichtOptionen &o)
{
    // Only option 2 gives landscape; any other value prints portrait.
    return o.e.opt_Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

QPageSize pdfPapier()
{
    const QLocale::MeasurementSystem m = QLocale::system().measurementSystem();
    // Only the US imperial system gets Letter; a UK imperial locale still gets A4.
    return QPageSize(m == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

BerichtErgebnis zeichnen(Kontext &ctx, const BerichtQuelle &quelle, const BerichtOptionen &optionen,
                         QPainter &painter, QPagedPaintDevice &geraet, Fortschritt &fortschritt)
{
    QtDruckflaeche flaeche(painter, geraet);
    Bericht b(ctx, quelle, optionen, flaeche, fortschritt);
    // The surface sets pen, font and clip. These are undone after each report, so the next report
    // on the same painter starts from the state before.
    painter.save();
    const BerichtErgebnis e = b.drucken();
    painter.restore();
    return e;
}

QVector<BerichtErgebnis> alsPdf(Kontext &ctx, const QVector<PdfBericht> &berichte, const QString &pfad,
                                Fortschritt &fortschritt, QString &fehler)
{
    QVector<BerichtErgebnis> ergebnisse;
    fehler.clear();
    // No reports gives an empty result list, no error, and no file touched.
    if (berichte.isEmpty())
        return ergebnisse;
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly)) {
        fehler = ctx.Text(TextNichtGeoeffnet) + QStringLiteral(": ") + pfad;
        return ergebnisse;
    }
    bool ok = true;
    {
        // The writer lives only in this block, so it is gone before the file is committed or
        // cancelled.
        QPdfWriter pdf(&datei);
        pdf.setResolution(PdfDpi);
        pdf.setCreator(produkt::Name + QLatin1Char(' ') + Kontext::VersionsText());
        const BerichtQuelle &erste = *berichte.first().quelle;
        // The document title comes from the first report only.
        pdf.setTitle(erste.kopf.MyName.isEmpty() ? erste.kopf.caption : erste.kopf.MyName);
        pdf.setPageLayout(QPageLayout(pdfPapier(), ausrichtung(berichte.first().optionen), QMarginsF()));
        QPainter painter;
        if (!painter.begin(&pdf)) {
            fehler = ctx.Text(TextNichtGeoeffnet) + QStringLiteral(": ") + pfad;
            datei.cancelWriting();
            return ergebnisse;
        }
        // The loop stops after the first failed report. The list then holds fewer results than
        // there are reports, and its last entry is the failure.
        for (int i = 0; i < berichte.size() && ok; ++i) {
            if (i > 0) {
                // The layout is set before newPage so that the coming page gets this report's
                // orientation.
                pdf.setPageLayout(QPageLayout(pdfPapier(), ausrichtung(berichte[i].optionen), QMarginsF()));
                pdf.newPage();
            }
            const BerichtErgebnis e = zeichnen(ctx, *berichte[i].quelle, berichte[i].optionen, painter, pdf, fortschritt);
            ergebnisse << e;
            if (!e.ok) {
                ok = false;
                fehler = e.fehler;
            }
        }
        painter.end();
    }
    if (!ok) {
        datei.cancelWriting();
        return ergebnisse;
    }
    if (!datei.commit()) {
        fehler = ctx.Text(TextNichtGeschrieben) + QStringLiteral(": ") + pfad;
        // A failed commit marks every report as failed, although each one was drawn.
        for (BerichtErgebnis &e : ergebnisse) {
            e.ok = false;
            e.fehler = fehler;
        }
    }
    return ergebnisse;
}

BerichtErgebnis alsPdf(Kontext &ctx, const BerichtQuelle &quelle, const BerichtOptionen &optionen, const QString &pfad,
                       Fortschritt &fortschritt)
{
    QString fehler;
    const QVector<BerichtErgebnis> e = alsPdf(ctx, {PdfBericht{&quelle, optionen}}, pfad, fortschritt, fehler);
    // An open failure leaves no results, so r starts as a default result with no reason of its
    // own.
    BerichtErgebnis r = e.isEmpty() ? BerichtErgebnis() : e.first();
    if (!fehler.isEmpty()) {
        r.ok = false;
        if (r.fehler.isEmpty()) {
            // The file itself failed: said here, the report could not say it.
            r.fehler = fehler;
            if (!optionen.autoread)
                ctx.ZeigeMeldung(fehler, mb::OkOnly | mb::Exclamation, optionen.titel);
        }
    }
    return r;
}

} // namespace berichtausgabe
