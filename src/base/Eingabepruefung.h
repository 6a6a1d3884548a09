#pragma once
// Checks of the date and time input boxes of the dialogs.
#include "zeit/Datum.h"

#include <QString>

#include <functional>

struct Kontext;

// A date or time input box as the checks see it.
struct Zeitfeld
{
    QString text;
    bool sichtbar = true;
    std::function<void()> fokus; // moves the focus to the box
};

// Checks a time box and a date box. Returns -1 when either shows "---" (not
// checked), 0 when valid, else the number of the text to show (715 invalid
// date, 716 invalid time, 717 before 1990) and moves the focus to the box.
int PruefeZeitfeld(const Kontext &ctx, const Zeitfeld &zeit, const Zeitfeld &datum);
// The same checks without moving the focus; 718 when date + time lies before `grenze`.
int PruefeZeitfeldAb(const Kontext &ctx, const Zeitfeld &zeit, const Zeitfeld &datum, Datum grenze);
