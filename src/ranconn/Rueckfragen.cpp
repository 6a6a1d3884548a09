/*
 * Shows the library's questions as a QMessageBox. It turns the classic numeric style bits into
 * icon, buttons and default button, and the pressed button back into the classic answer values. A
 * derived class can override meldung and dialog to give the answers instead of a person.
 */
#include "ranconn/Rueckfragen.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <algorithm>

namespace ranconn {

namespace {
// Air above the text, and a box wide enough for its whole title (a window
// manager shortens a title in its middle, where it says most).
void rahmen(QMessageBox &box, const QString &titel)
{
    auto *raster = qobject_cast<QGridLayout *>(box.layout());
    if (!raster)
        return;
    QMargins r = raster->contentsMargins();
    // Adds half a text line plus 4 px to the top margin.
    r.setTop(r.top() + box.fontMetrics().height() / 2 + 4);
    raster->setContentsMargins(r);
    // The title's width, measured in the font Qt returns for the class name
    // "QMdiSubWindowTitleBar", plus 160. Example: a 300 px title reserves 460 px; the result is
    // capped at 900.
    const int breite = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(titel) + 160;
    // An empty spacer row across all columns sets the box's minimum width.
    raster->addItem(new QSpacerItem(std::min(breite, 900), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                    raster->rowCount(), 0, 1, raster->columnCount());
}
} // namespace


Rueckfragen::~Rueckfragen() = default;

int Rueckfragen::meldung(QWidget *eltern, const QString &text, int stil, const QString &titel)
{
    QMessageBox box(eltern);
    box.setWindowTitle(titel);
    box.setText(text);
    // Bits 0x70 choose the icon from 16, 32, 48 and 64; any other value shows none.
    switch (stil & 0x70) {
    case mb::Critical: box.setIcon(QMessageBox::Critical); break;
    case mb::Question: box.setIcon(QMessageBox::Question); break;
    case mb::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case mb::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    // The low three bits choose the buttons; any value other than OkCancel or YesNo shows OK
    // alone.
    switch (stil & 7) {
    case mb::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case mb::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    if (stil & mb::DefaultButton2)
        box.setDefaultButton((stil & 7) == mb::YesNo ? QMessageBox::No : QMessageBox::Cancel);
    rahmen(box, titel);
    // Any other result, OK included, maps to mb::Ok.
    switch (box.exec()) {
    case QMessageBox::Cancel: return mb::Cancel;
    case QMessageBox::Yes: return mb::Yes;
    case QMessageBox::No: return mb::No;
    default: return mb::Ok;
    }
}

int Rueckfragen::dialog(QDialog &d)
{
    return d.exec();
}

Rueckfragen &Rueckfragen::standard()
{
    // Created on first use and shared by every caller.
    static Rueckfragen r;
    return r;
}

} // namespace ranconn
