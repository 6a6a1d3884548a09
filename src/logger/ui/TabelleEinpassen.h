#pragma once
// A small table of the Settings and About tabs takes the size of its visible
// rows and columns (and a horizontal scroll bar only when the page is too
// narrow for it).
class QTableWidget;

void tabelleEinpassen(QTableWidget *t);
