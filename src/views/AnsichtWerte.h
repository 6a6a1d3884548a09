#pragma once
// How a view file writes its values, and the ranges they are read back in.
// Doubles and dates are in the locale's form (the decimal separator, the
// date order and separators of the settings), Booleans "-1" or "0".
#include "zeit/Datum.h"

#include <QString>

struct Kontext;

namespace ansicht {

// The fixed text of the "Program" key.
inline const QString Programm = QStringLiteral("Ostrani32bit");

// Limits of what is restored: the logger window list's 240 slots, the
// function and diagram lists' 16-bit range kept to a workspace's size.
inline constexpr int MaxLogger = 239;
inline constexpr int MaxFunktionen = 255;
inline constexpr int MaxDiagramme = 255;
inline constexpr int MaxLabels = 99;
inline constexpr int MaxSeiten = 5;          // tab pages 0 .. 5
inline constexpr int MaxAdresse = 255;       // bus addresses of live loggers
// Placement in twips, as far as any screen reaches.
inline constexpr int MinLage = -9998;
inline constexpr int MaxLage = 1000000;
// 2100-01-01, the end of the time axis when the whole range is meant.
inline constexpr Datum Zeitende = 73051;

QString zahlText(const Kontext &ctx, double x);
// The locale's decimal separator or a point; false for anything else, or a
// value that is not finite.
bool zahlLesen(const Kontext &ctx, const QString &text, double &x);
QString datumText(const Kontext &ctx, Datum t);
// A date and time in the locale's form; false when it is none (or outside 1900 .. 9999).
bool datumLesen(const Kontext &ctx, const QString &text, Datum &t);
inline QString boolText(bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); }
// "-1" (or any non-zero number) true, "0" false; false and `gelesen` false for anything else.
bool boolLesen(const QString &text, bool &gelesen);

} // namespace ansicht
