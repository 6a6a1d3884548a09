#include "ranconn/Rueckfragen.h"

#include <QDialog>
#include <QMessageBox>

namespace ranconn {

Rueckfragen::~Rueckfragen() = default;

int Rueckfragen::meldung(QWidget *eltern, const QString &text, int stil, const QString &titel)
{
    QMessageBox box(eltern);
    box.setWindowTitle(titel);
    box.setText(text);
    switch (stil & 0x70) {
    case mb::Critical: box.setIcon(QMessageBox::Critical); break;
    case mb::Question: box.setIcon(QMessageBox::Question); break;
    case mb::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case mb::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (stil & 7) {
    case mb::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case mb::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    if (stil & mb::DefaultButton2)
        box.setDefaultButton((stil & 7) == mb::YesNo ? QMessageBox::No : QMessageBox::Cancel);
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
    static Rueckfragen r;
    return r;
}

} // namespace ranconn
