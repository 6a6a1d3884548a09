/*
 * Implements DruckDienst over QPrinterInfo, QPrinter and QPrintPreviewDialog, and hands PDF output
 * to berichtausgabe. The current printer starts as the system's default and changes only through
 * setzeAktuellerDrucker. drucken draws through one lambda, called directly or each time the
 * preview asks for pages.
 */
#include "print/ui/QtDruckDienst.h"

#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "print/ui/BerichtAusgabe.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

QtDruckDienst::QtDruckDienst(Kontext &ctx, QWidget *eltern)
    : m_ctx(ctx), m_eltern(eltern), m_aktuell(QPrinterInfo::defaultPrinterName())
{
}

bool QtDruckDienst::druckerListe(QStringList &namen, QString &)
{
    // Always succeeds and never sets the reason; with no printers installed the list is simply
    // empty.
    namen = QPrinterInfo::availablePrinterNames();
    return true;
}

QSizeF QtDruckDienst::papier(const DruckZiel &ziel, int ausrichtung)
{
    // A PDF destination, a missing printer name, or a printer without a valid default size all get
    // the PDF paper.
    QPageSize seite = berichtausgabe::pdfPapier();
    if (ziel.pdfDatei.isEmpty() && !ziel.drucker.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(ziel.drucker);
        if (!info.isNull() && info.defaultPageSize().isValid())
            seite = info.defaultPageSize();
    }
    QSizeF mm = seite.size(QPageSize::Millimeter);
    // Landscape swaps the sides; for example, A4 210 x 297 becomes 297 x 210.
    if (ausrichtung == 2)
        mm.transpose();
    return mm;
}

BerichtErgebnis QtDruckDienst::drucken(const BerichtQuelle &quelle, const BerichtOptionen &optionen,
                                       const DruckZiel &ziel)
{
    KeinFortschritt ohne;
    // Progress is shown only when the context has a display and Autoread is not running.
    Fortschritt &fortschritt = m_ctx.fortschritt && !optionen.autoread ? *m_ctx.fortschritt : ohne;
    if (!ziel.pdfDatei.isEmpty())
        return berichtausgabe::alsPdf(m_ctx, quelle, optionen, ziel.pdfDatei, fortschritt);

    const QPrinterInfo info = QPrinterInfo::printerInfo(ziel.drucker);
    QPrinter drucker(info, QPrinter::HighResolution);
    // Full page puts (0, 0) on the paper's corner, as zeichnen requires.
    drucker.setFullPage(true);
    drucker.setPageOrientation(optionen.e.opt_Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    drucker.setDocName(quelle.kopf.MyName.isEmpty() ? quelle.kopf.caption : quelle.kopf.MyName);

    BerichtErgebnis ergebnis;
    auto drucke = [&](QPrinter *p) {
        // Set again on whichever printer the callback is handed.
        p->setFullPage(true);
        QPainter painter;
        if (!painter.begin(p)) {
            ergebnis = BerichtErgebnis();
            return;
        }
        ergebnis = berichtausgabe::zeichnen(m_ctx, quelle, optionen, painter, *p, fortschritt);
        // A failed diagram is still sent as drawn; only failed reports from other sources are
        // aborted.
        if (!ergebnis.ok && quelle.art != BerichtQuelle::Diagramm)
            p->abort();   // a failed table is not sent
        painter.end();
    };
    if (!ziel.vorschau) {
        drucke(&drucker);
        return ergebnis;
    }
    // The preview draws the report; its print button draws it again onto the printer.
    QPrintPreviewDialog vorschau(&drucker, m_eltern);
    vorschau.setWindowTitle(optionen.titel);
    // Each paint request redraws and overwrites ergebnis, so after Accepted it holds the result of
    // the last drawing.
    QObject::connect(&vorschau, &QPrintPreviewDialog::paintRequested, &vorschau, drucke);
    vorschau.resize(900, 1000);
    if (vorschau.exec() != QDialog::Accepted) {
        BerichtErgebnis verworfen;
        verworfen.verworfen = true;
        return verworfen;
    }
    return ergebnis;
}
