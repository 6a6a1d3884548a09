#pragma once
// The OK and Cancel buttons of the logger dialogs: OK the default, both of
// one width (at least 96 pixels), at the right end of their row.
#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>

struct Kontext;

struct OkAbbrechen
{
    QPushButton *ok = nullptr;
    QPushButton *abbrechen = nullptr;
    QHBoxLayout *zeile = nullptr;
    int breite = 0;   // the width of each button
};

OkAbbrechen OkAbbrechenKnoepfe(const Kontext &ctx, QWidget *eltern);
