#pragma once
// Autoread's diagram print: each channel of a logger's data as a diagram
// report, without a dialog or a window, on the program's printer; on a
// machine without printers as PDF files beside the logger's data file
// (its name, "_", the channel, ".pdf").
#include <QString>

struct Kontext;
class DruckDienst;
class LoggerModell;

// False, with the reason, when a channel could not be printed.
bool LoggerDiagrammeDrucken(Kontext &ctx, DruckDienst &dienst, const LoggerModell &m, const QString &caption,
                            QString &grund);
