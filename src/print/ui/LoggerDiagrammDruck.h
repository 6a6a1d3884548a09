#pragma once
// Autoread's diagram print: each channel of a logger's data as a diagram
// report, without a dialog or a window, on the program's printer; on a
// machine without printers as PDF files beside the logger's data file
// (its name, "_", the channel, ".pdf"): `datei`, or the record's own file
// when that is empty.
#include <QString>

struct Kontext;
class DruckDienst;
class LoggerModell;

// False, with the reason, when a channel could not be printed: the report's
// message, the channel, or that there is neither a printer nor a data file.
bool LoggerDiagrammeDrucken(Kontext &ctx, DruckDienst &dienst, const LoggerModell &m, const QString &caption,
                            QString &grund, const QString &datei = QString());
