/*
 * Answers the questions with real Qt dialogs. meldung turns the numeric style into an icon and
 * buttons, then turns the clicked button back into the classic answer codes. Input, colour and
 * modal-dialog calls go straight to Qt. standard returns one shared instance created on first use.
 */
#include "plotvane/Rueckfragen.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QInputDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <algorithm>

namespace plotvane {

namespace {
// Air above the text, and a box wide enough for its whole title (a window
// manager shortens a title in its middle, where it says most).
void rahmen(QMessageBox &box, const QString &titel)
{
    // Only a grid layout is padded and widened; any other layout leaves the box unchanged.
    auto *raster = qobject_cast<QGridLayout *>(box.layout());
    if (!raster)
        return;
    QMargins r = raster->contentsMargins();
    r.setTop(r.top() + box.fontMetrics().height() / 2 + 4);
    raster->setContentsMargins(r);
    // The title's width in the title-bar font plus 160 pixels of room. It is capped at 900 for the
    // spacer, which spans the whole new bottom row.
    const int breite = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(titel) + 160;
    raster->addItem(new QSpacerItem(std::min(breite, 900), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                    raster->rowCount(), 0, 1, raster->columnCount());
}
} // namespace


int Rueckfragen::meldung(QWidget *eltern, const QString &text, int stil, const QString &titel)
{
    QMessageBox box(eltern);
    box.setWindowTitle(titel);
    box.setText(text);
    // The bits of mask 0x70 pick the icon and the low three bits pick the buttons. Example: stil
    // 36 is Question (32) with YesNo (4).
    switch (stil & 0x70) {
    case pvmb::Critical: box.setIcon(QMessageBox::Critical); break;
    case pvmb::Question: box.setIcon(QMessageBox::Question); break;
    case pvmb::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case pvmb::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (stil & 7) {
    case pvmb::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case pvmb::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    rahmen(box, titel);
    // Any result other than Cancel, Yes or No is reported as pvmb::Ok.
    switch (box.exec()) {
    case QMessageBox::Cancel: return pvmb::Cancel;
    case QMessageBox::Yes: return pvmb::Yes;
    case QMessageBox::No: return pvmb::No;
    default: return pvmb::Ok;
    }
}

QString Rueckfragen::eingabe(QWidget *eltern, const QString &prompt, const QString &titel, const QString &vorgabe)
{
    bool ok = false;
    const QString s = QInputDialog::getText(eltern, titel, prompt, QLineEdit::Normal, vorgabe, &ok);
    // ok tells Cancel apart from an accepted answer, but a cancelled box and an empty accepted
    // answer both return an empty string.
    return ok ? s : QString();
}

int Rueckfragen::dialog(QDialog &d)
{
    return d.exec();
}

QColor Rueckfragen::farbe(QWidget *eltern, const QColor &vorgabe)
{
    return QColorDialog::getColor(vorgabe, eltern);
}

void Rueckfragen::piep()
{
    QApplication::beep();
}

Rueckfragen &Rueckfragen::standard()
{
    static Rueckfragen r;
    return r;
}

} // namespace plotvane
