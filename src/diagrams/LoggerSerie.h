#pragma once
// Logger channels in diagram windows: what a logger window's ZeigeDiagramm
// hands the diagram control, and how a diagram follows new data of a
// logger window (DatenVerteilen).
#include <QString>

class DiagrammZiel;
class LoggerDaten;
class LoggerModell;

namespace diagramme {

// The series title of channel `kanal` (from 1): the designation and " - "
// and the channel's ID when there is a designation, else the ID; a
// data-file window adds " - " and its file name.
QString LoggerSerienTitel(const LoggerModell &m, int kanal);

// ZeigeDiagramm (index, kanal) of the logger window in `slot`: the channel's
// values (error values as gaps), unit, kind, and display range as alarm
// limits, added in batch mode and zoomed to all. False when the window has
// no such channel or the control refused the series.
bool LoggerKanalZeigen(DiagrammZiel &ziel, const LoggerModell &m, int slot, int kanal);

// New data of channel `kanal` of the logger window in `slot`: every series
// of the diagram that shows it takes them. The diagram stays in batch mode
// (the caller releases it once); false when it shows no such series.
bool LoggerKanalAktualisieren(DiagrammZiel &ziel, int slot, int kanal, const LoggerDaten &daten);

// Whether the diagram shows a series of that source.
bool zeigtQuelle(const DiagrammZiel &ziel, int formart, int slot, int kanal = 0);

} // namespace diagramme
