#pragma once
// Numbers of the texts Autoread uses besides those its Parts name, and the
// run-time error number of a stored value out of range.
#include <QLocale>
#include <QString>

namespace text {
inline constexpr int UngueltigerWert = 468;          // "Not a valid value: "
inline constexpr int VerbindungUnbekannt = 467;      // "The connection list holds no connection named "
inline constexpr int NichtVerbunden = 549;           // "The logger could not be connected without errors!"
inline constexpr int WochenHilfe = 361;              // weekdays count from the locale's first day (%1)
inline constexpr int PortBesetzt = 362;              // the port is held by another program
inline constexpr int FalscheKennung = 363;           // another logger answers at the address
inline constexpr int NichtGedruckt = 364;            // the run has no way to print
inline constexpr int PraefixUngueltig = 370;         // prefix with a separator or control character
} // namespace text

// Error number of a stored Autoread value that is out of range.
inline constexpr int FehlerUngueltig = 380;

// The locale's name of the weekday `index` counted from its first day of the week.
QString WochentagName(const QLocale &locale, int index);
