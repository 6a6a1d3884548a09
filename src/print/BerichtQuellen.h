#pragma once
// What each document kind offers a report (BerichtQuelle), built from the
// documents as they stand today: a logger record (window or data file), a
// function window's series, and a diagram with the windows its series come
// from. The tables read the documents' own table models, so a report shows
// every value as the window does (a logger's error codes, a function's
// failure markers).
#include "print/BerichtQuelle.h"

#include <QString>

#include <memory>

struct Kontext;
class LoggerModell;
class FunktionsFensterModell;
class DiagrammZiel;
class Fensterzugang;

namespace berichtquellen {

// The header fields of a logger window or data file: identity, type,
// version, and the settings and information grids as its tabs show them.
BerichtKopf loggerKopf(Kontext &ctx, const LoggerModell &m, const QString &caption);
BerichtKopf funktionsKopf(const FunktionsFensterModell &f);

// A logger window's (or data file's) table report. The record must outlive the source.
BerichtQuelle logger(Kontext &ctx, const LoggerModell &m, const QString &caption);
// A function window's table report. The window must outlive the source.
BerichtQuelle funktion(Kontext &ctx, const FunktionsFensterModell &f);
// A diagram report: its title, its caption, the windows of its series (each
// once, in the order of the groups and series), and what draws it.
BerichtQuelle diagramm(Kontext &ctx, const QString &titel, const QString &caption, const DiagrammZiel &ziel,
                       Fensterzugang &fenster, std::shared_ptr<BerichtDiagramm> zeichner);

} // namespace berichtquellen
