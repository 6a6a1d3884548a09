#pragma once
#include <QString>
#include <QStringList>

// The documentation that F1 opens in the desktop's viewer: the start page of
// the user guide when it is installed, else the documentation's overview.
namespace hilfe {
// The folders the documentation may be in, first match wins: the installed
// one (<prefix>/share/doc/ostrani beside <prefix>/bin), and "doc" beside the
// program (a Windows deployment).
QStringList ordner(const QString &programmOrdner);
// The page to open, or empty when no documentation is installed.
QString startseite(const QString &programmOrdner);
// Opens the start page; false when there is none or the desktop refuses.
bool oeffnen();
} // namespace hilfe
