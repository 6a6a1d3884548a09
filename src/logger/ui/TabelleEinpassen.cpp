#include "logger/ui/TabelleEinpassen.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

void tabelleEinpassen(QTableWidget *t)
{
    const int rahmen = 2 * t->frameWidth();
    const int breite = t->horizontalHeader()->length() + rahmen;
    const int hoehe = t->verticalHeader()->length() + rahmen;
    t->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    // As wide as its columns while the page has room; else the page's width
    // and a scroll bar below the rows.
    const int platz = t->parentWidget() ? std::max(t->parentWidget()->width() - 16, 200) : breite;
    const int leiste = breite > platz ? t->horizontalScrollBar()->sizeHint().height() : 0;
    t->setFixedSize(std::min(breite, platz), hoehe + leiste);
}
