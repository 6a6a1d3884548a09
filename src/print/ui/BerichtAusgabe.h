#pragma once
// Reports onto Qt paint devices: into a PDF file (one or several reports,
// each from a new page; the file is replaced through a temporary file and a
// rename, so a failed report leaves the old file as it was), or onto any
// device with pages a painter is active on (a printer, the preview).
// Qt Gui only: ostrani-cli writes its PDFs through here.
#include "print/Bericht.h"

#include <QPageSize>
#include <QString>
#include <QVector>

struct Kontext;
class Fortschritt;
class QPainter;
class QPagedPaintDevice;

namespace berichtausgabe {

// The paper of a PDF file: Letter where the locale measures in inches, else A4.
QPageSize pdfPapier();

// One report onto a device whose painter is active (its (0, 0) the paper's corner).
BerichtErgebnis zeichnen(Kontext &ctx, const BerichtQuelle &quelle, const BerichtOptionen &optionen,
                         QPainter &painter, QPagedPaintDevice &geraet, Fortschritt &fortschritt);

struct PdfBericht
{
    const BerichtQuelle *quelle = nullptr;
    BerichtOptionen optionen;
};

// The reports into one PDF file, each from a new page in its own orientation.
// One result per report; `fehler` is set and no file is written when a report
// or the file failed (the results tell which).
QVector<BerichtErgebnis> alsPdf(Kontext &ctx, const QVector<PdfBericht> &berichte, const QString &pfad,
                                Fortschritt &fortschritt, QString &fehler);
// One report into a PDF file.
BerichtErgebnis alsPdf(Kontext &ctx, const BerichtQuelle &quelle, const BerichtOptionen &optionen, const QString &pfad,
                       Fortschritt &fortschritt);

} // namespace berichtausgabe
