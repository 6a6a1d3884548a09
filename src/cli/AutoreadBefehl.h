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

struct CliOptionen;
struct Kontext;
class LoggerModell;
class Schluesselbund;

namespace autoreadbefehl {

bool istBefehl(const QString &verb);
// A job's diagram print (see AutoreadLoggerPipeline::drucker).
using Drucker = std::function<bool(const LoggerModell &logger, const QString &caption, const QString &datei,
                                   QString &grund)>;
// Runs the verb if the command line names it; -1 when it names another.
// Exit status 0 success, 1 failure, 2 wrong usage. `warten` waits between
// connection attempts and before each logger (the system's sleep when empty);
// `drucker` prints the diagrams of jobs that ask for them.
int versuchen(const CliOptionen &optionen, Kontext &ctx, QTextStream &aus, QTextStream &fehler,
              Schluesselbund *schluesselbund, const std::function<void(double)> &warten = {},
              const Drucker &drucker = {});

} // namespace autoreadbefehl
