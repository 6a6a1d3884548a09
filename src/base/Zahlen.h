#pragma once
// Numbers as text: shown with the locale's decimal separator, and written
// into export files with the export settings.
#include <QString>

struct Kontext;

// A number with 0, 2 or 3 decimals (any other count: 1), rounded half away
// from zero, with the locale's decimal separator.
QString DezimalText(const Kontext &ctx, double wert, int stellen);
QString DezimalText(double wert, int stellen, const QString &dezimal);

// A number for export files: rounded to six decimals, a blank or "-" before
// the integer part, the fraction without trailing zeros after ExportDecimalChar.
QString ExportZahl(const Kontext &ctx, double x);
QString ExportZahl(double x, QChar dezimal);
// The same into a character buffer of at least ExportZahlMaxZeichen bytes
// (integer arithmetic, no locale); returns the end of what was written.
inline constexpr int ExportZahlMaxZeichen = 340;
char *ExportZahlSchreiben(char *ziel, double x, char dezimal);
