/*
 * Shows a message box from one style word that packs the icon, the button set, the default button
 * and a stay-on-top flag, and maps the pressed Qt button back to the answer code the caller knows.
 * rahmen pads the box just before it runs. piep and warteZeiger wrap the application's beep and
 * its stack of override cursors.
 */
#include "app/ui/QtMeldungen.h"

#include <QApplication>
#include <QGridLayout>
#include <QSpacerItem>

#include <algorithm>
#include <QMessageBox>
#include <QPushButton>

void QtMeldungen::rahmen(QMessageBox &box, const QString &titel)
{
    // Only a grid layout is adjusted; with any other layout the box keeps the style's look.
    auto *raster = qobject_cast<QGridLayout *>(box.layout());
    if (!raster)
        return;
    // Air above the text, which the style sets against the top edge.
    QMargins r = raster->contentsMargins();
    // Adds half a line of the box's font plus 4 pixels: with a 16-pixel line the top margin grows
    // by 12.
    r.setTop(r.top() + box.fontMetrics().height() / 2 + 4);
    raster->setContentsMargins(r);
    // Wide enough for the whole title beside the frame's buttons: a title
    // is shortened by the window manager in its middle, where it says most.
    const QFont titelSchrift = QApplication::font("QMdiSubWindowTitleBar");
    // The spacer sits on a new row spanning all columns, so it only sets a minimum width. A title
    // 300 pixels wide gives 460, and anything wider than 740 pixels is held at 900.
    const int breite = QFontMetrics(titelSchrift).horizontalAdvance(titel) + 160;
    raster->addItem(new QSpacerItem(std::min(breite, 900), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                    raster->rowCount(), 0, 1, raster->columnCount());
}

int QtMeldungen::zeige(const QString &text, int stil, const QString &titel)
{
    QMessageBox box(m_eltern);
    box.setWindowTitle(titel);
    box.setText(text);
    switch (mb::symbol(stil)) {
    case mb::Critical: box.setIcon(QMessageBox::Critical); break;
    case mb::Question: box.setIcon(QMessageBox::Question); break;
    case mb::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case mb::Information: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct Knopf { QMessageBox::StandardButton qt; int antwort; };
    QList<Knopf> knoepfe;
    switch (mb::knoepfe(stil)) {
    case mb::OkCancel: knoepfe = {{QMessageBox::Ok, mb::Ok}, {QMessageBox::Cancel, mb::Cancel}}; break;
    case mb::AbortRetryIgnore:
        knoepfe = {{QMessageBox::Abort, mb::Abort}, {QMessageBox::Retry, mb::Retry}, {QMessageBox::Ignore, mb::Ignore}};
        break;
    case mb::YesNoCancel:
        knoepfe = {{QMessageBox::Yes, mb::Yes}, {QMessageBox::No, mb::No}, {QMessageBox::Cancel, mb::Cancel}};
        break;
    case mb::YesNo: knoepfe = {{QMessageBox::Yes, mb::Yes}, {QMessageBox::No, mb::No}}; break;
    case mb::RetryCancel: knoepfe = {{QMessageBox::Retry, mb::Retry}, {QMessageBox::Cancel, mb::Cancel}}; break;
    default: knoepfe = {{QMessageBox::Ok, mb::Ok}}; break;
    }
    QMessageBox::StandardButtons alle;
    for (const auto &k : knoepfe)
        alle |= k.qt;
    box.setStandardButtons(alle);
    // DefaultButton3 wins over DefaultButton2 and picks list index 2. A default beyond the set is
    // dropped, so YesNo with DefaultButton3 keeps Qt's own default.
    int standard = 0;
    if (stil & mb::DefaultButton3)
        standard = 2;
    else if (stil & mb::DefaultButton2)
        standard = 1;
    if (standard < knoepfe.size())
        box.setDefaultButton(knoepfe[standard].qt);
    // A busy cursor set by the caller is covered by an arrow while the box is open, then taken off
    // again, which leaves the caller's cursor in place.
    const bool warte = QApplication::overrideCursor() != nullptr;
    if (warte)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    if (stil & mb::Vordergrund) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    rahmen(box, titel);
    const auto gedrueckt = static_cast<QMessageBox::StandardButton>(box.exec());
    if (warte)
        QApplication::restoreOverrideCursor();
    for (const auto &k : knoepfe)
        if (k.qt == gedrueckt)
            return k.antwort;
    // Closed with Escape or the window's close button.
    for (const auto &k : knoepfe)
        if (k.antwort == mb::Cancel)
            return mb::Cancel;
    // With no Cancel in the set, a single-button box answers with that button and any other box
    // counts as No.
    return knoepfe.size() == 1 ? knoepfe.first().antwort : mb::No;
}

void QtMeldungen::piep()
{
    QApplication::beep();
}

void QtMeldungen::warteZeiger(bool an)
{
    // Cursors stack: each call with true pushes one, and false pops one only when any is active,
    // so an extra false does nothing.
    if (an)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
