#pragma once
// `ostrani-cli info` and `ostrani-cli export`: what data files hold, as one
// JSON object per file, and data or function files written as delimited
// text with the stored export settings (each one overridable). Both read
// the files with the program's own readers and write with its exporter.
#include <QStringList>
#include <QTextStream>

struct CliOptionen;
struct Kontext;

namespace dateibefehle {

// True for the verbs this file runs.
bool istDateiBefehl(const QString &verb);
// Runs the file verb the command line names; -1 when it names none.
int versuchen(const CliOptionen &optionen, Kontext &ctx, QTextStream &aus, QTextStream &fehler);
// Runs the file verb of `optionen`. Exit status 0 success, 1 a file
// failed, 2 wrong usage.
int ausfuehren(const CliOptionen &optionen, Kontext &ctx, QTextStream &aus, QTextStream &fehler);

} // namespace dateibefehle
