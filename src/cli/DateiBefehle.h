#pragma once
// `ostrani-cli info` and `ostrani-cli export`: what data files hold, as one
// JSON object per file, and data or function files written as delimited
// text with the stored export settings (each one overridable). Both read
// the files with the program's own readers and write with its exporter.
#include <QStringList>
#include <QTextStream>

struct Kontext;

namespace dateibefehle {

// True for the verbs this file runs.
bool istDateiBefehl(const QString &verb);
// Runs a file verb if the arguments name one (the language of --lang set
// first); -1 when they name none.
int versuchen(const QStringList &argumente, Kontext &ctx, QTextStream &aus, QTextStream &fehler);
// Runs `verb` with the arguments after it. Exit status 0 success, 1 a file
// failed, 2 wrong usage.
int ausfuehren(const QString &verb, const QStringList &argumente, Kontext &ctx, QTextStream &aus,
               QTextStream &fehler);
// The help text of a verb.
QString hilfeText(const Kontext &ctx, const QString &verb);
// One line per verb for the program's help.
QString befehlsZeilen(const Kontext &ctx);

} // namespace dateibefehle
