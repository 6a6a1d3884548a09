#pragma once
// Shared helpers of the program: dates, durations and numbers as text and
// back, checks of date and time input boxes, path helpers and a busy wait.
// Functions that depend on the locale conventions or the language take the
// context; with no settings in it they use the defaults.
#include "app/Datum.h"

#include <QString>

#include <functional>

struct Kontext;
class Uhr;

// The date part of t in the locale's order and separator, four-digit year.
QString DatumText(const Kontext &ctx, Datum t);
QString DatumText(Datum t, int reihenfolge, const QString &trenner);
// The time of day of t as hours, minutes and seconds with the locale's separator.
QString UhrzeitText(const Kontext &ctx, Datum t);

// A number with 0, 2 or 3 decimals (any other count: 1), rounded half away
// from zero, with the locale's decimal separator.
QString DezimalText(const Kontext &ctx, double wert, int stellen);
QString DezimalText(double wert, int stellen, const QString &dezimal);

// A number for export files: rounded to six decimals, a blank or "-" before
// the integer part, the fraction without trailing zeros after ExportDecimalChar.
QString ExportZahl(const Kontext &ctx, double x);
QString ExportZahl(double x, QChar dezimal);

// The fixed time stamp of stored settings: dd.mm.yyyy hh:mm:ss.
QString ZeitstempelText(Datum t);
// "0" and anything unreadable give the date 0.
Datum ZeitstempelLesen(const QString &text);

// Durations in words ("1 h 2 min 5 sec").
QString DauerText(const Kontext &ctx, qint32 sekunden);
QString ZeitraumText(const Kontext &ctx, double sekunden);
QString MinutenText(const Kontext &ctx, qint16 minuten);

// A typed duration ("1h 30min", "90 sec", "15 MIN") in seconds; -1 when invalid.
qint32 ZyklusAusText(const QString &text);

// A date and/or time typed in the locale's form (the form DatumText and
// UhrzeitText write); a time alone gives a value below 1.
bool DatumZeitLesen(const Kontext &ctx, const QString &text, Datum &wert);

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

// A zero-terminated bus buffer (at most 255 bytes of text) in the ANSI code
// page of the interface language.
QString PufferText(const Kontext &ctx, const char *puffer, qsizetype groesse);

// Path helpers; "\" and "/" both separate folders.
QString OrdnerAusPfad(const QString &pfad);
QString DateinameOhneEndung(const QString &pfad);
// Shortens a path for display by replacing middle folders with "...";
// the result goes to `ergebnis`, its length is returned.
int PfadKuerzen(const QString &text, int grenze, QString &ergebnis);

// Busy wait on the clock's tick counter; the user interface stands still.
void Warte(const Uhr &uhr, float sekunden);
