#pragma once
#include <QString>
#include <QStringList>

struct Kontext;

// The user guide that F1 and About / Help open in the desktop's viewer.
namespace hilfe {
// The folders the documentation may be in, first match wins: the installed
// one (<prefix>/share/doc/ostrani beside <prefix>/bin), "doc" beside the
// program (a Windows deployment), and, for a program run from its build
// tree (a CMakeCache.txt one folder up), the source tree's docs folder
// `quellOrdner`.
QStringList ordner(const QString &programmOrdner, const QString &quellOrdner = {});
// The guide's start page (guide/index.md), or empty when it is nowhere.
QString startseite(const QString &programmOrdner, const QString &quellOrdner = {});
// Opens the start page; says so in a message when there is none or the
// desktop has no viewer for it. False then. Without folders: the program's
// own and its source tree's.
bool oeffnen(Kontext &ctx);
bool oeffnen(Kontext &ctx, const QString &programmOrdner, const QString &quellOrdner);
} // namespace hilfe
