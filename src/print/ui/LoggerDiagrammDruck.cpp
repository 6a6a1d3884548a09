/*
 * Prints each channel of a logger record as its own diagram report, without a dialog. For every
 * channel it fills a windowless diagram and wraps it in a DiagrammDruck inside a diagram
 * BerichtQuelle under the logger's header. It then runs that source through BerichtOhneDialog, to
 * the current printer or to one PDF file per channel. The first failing channel ends the run, and
 * the channels before it have already been printed.
 */
#include "print/ui/LoggerDiagrammDruck.h"

#include "base/Kontext.h"
#include "diagrams/LoggerSerie.h"
#include "logger/LoggerModell.h"
#include "print/BerichtQuellen.h"
#include "print/DruckDialog.h"
#include "print/ui/DiagrammDruck.h"
#include "print/ui/DiagrammOhneFenster.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr int TextNichtsZuDrucken = 364;
}

bool LoggerDiagrammeDrucken(Kontext &ctx, DruckDienst &dienst, const LoggerModell &m, const QString &caption,
                            QString &grund, const QString &datei)
{
    QStringList drucker;
    QString fehler;
    // A printer list that cannot be read counts as no printer, so PDF files are written instead.
    const bool mitDrucker = dienst.druckerListe(drucker, fehler) && !drucker.isEmpty();
    const QString daneben = datei.isEmpty() ? m.Filename : datei;
    if (!mitDrucker && daneben.isEmpty()) {
        grund = ctx.Text(TextNichtsZuDrucken);
        return false;
    }
    const BerichtKopf kopf = berichtquellen::loggerKopf(ctx, m, caption);
    // Channels are taken from the record's slot, or slot 1 when MyIndex is not positive.
    const int slot = m.MyIndex > 0 ? m.MyIndex : 1;
    for (int k = 1; k <= m.P_Serien(); ++k) {
        const QString titel = diagramme::LoggerSerienTitel(m, k);
        DiagrammOhneFenster diagramm(ctx, titel);
        // The reason names the channel whose diagram failed.
        if (!diagramme::LoggerKanalZeigen(diagramm, m, slot, k)) {
            grund = titel;
            return false;
        }
        BerichtQuelle q;
        q.art = BerichtQuelle::Diagramm;
        q.kopf.art = BerichtKopf::Art::Diagramm;
        q.kopf.MyName = titel;
        q.kopf.caption = caption;
        q.quellen = {kopf};
        q.diagramm = std::make_shared<DiagrammDruck>(diagramm.diagram());
        DruckZiel ziel;
        if (mitDrucker) {
            // The service's current printer, or the first listed printer when no current one is
            // set.
            ziel.drucker = dienst.aktuellerDrucker().isEmpty() ? drucker.first() : dienst.aktuellerDrucker();
        } else {
            const QFileInfo d(daneben);
            // For example, daneben /daten/log.v2.csv and channel 3 give /daten/log.v2_3.pdf.
            ziel.pdfDatei = QDir(d.path()).filePath(d.completeBaseName() + QLatin1Char('_') + QString::number(k)
                                                    + QStringLiteral(".pdf"));
        }
        const BerichtErgebnis e = BerichtOhneDialog(ctx, dienst, q, ziel);
        if (!e.ok) {
            // A report that failed without a reason is reported by the channel's title.
            grund = e.fehler.isEmpty() ? titel : e.fehler;
            return false;
        }
    }
    return true;
}
