#pragma once
// `ostrani-cli autoread`: runs the Autoread jobs that are due now (or one
// job by name whatever its schedule) from the program's job store, with the
// same runner the program's main timer drives, without windows: report lines
// go to the report file and to the output, messages to the error stream.
// `--list` shows the jobs with their next due time as JSON and runs nothing.
// A job the program is running at the same moment is left to it.
#include <QStringList>
#include <QTextStream>

#include <functional>

struct Kontext;
class Schluesselbund;

namespace autoreadbefehl {

bool istBefehl(const QString &verb);
// Runs the verb if the arguments name it (the language of --lang set first);
// -1 when they name another. Exit status 0 success, 1 failure, 2 wrong usage.
// `warten` waits between connection attempts and before each logger (the
// system's sleep when empty).
int versuchen(const QStringList &argumente, Kontext &ctx, QTextStream &aus, QTextStream &fehler,
              Schluesselbund *schluesselbund, const std::function<void(double)> &warten = {});
QString hilfeText(const Kontext &ctx);
// The verb's line in the program's help.
QString befehlsZeilen(const Kontext &ctx);

} // namespace autoreadbefehl
