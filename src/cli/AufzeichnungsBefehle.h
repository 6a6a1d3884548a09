#pragma once
// `ostrani-cli start`, `stop` and `clear`: recording control of the loggers
// chosen by --address or --id on a connection, over the same cores as the
// program's start, stop and clear dialogs. One JSON object per logger on the
// output; messages on the error stream. Stop and clear ask nothing; clear
// refuses without --yes.
#include <QStringList>
#include <QTextStream>

struct CliOptionen;
struct Kontext;
class Schluesselbund;

namespace aufzeichnungsbefehle {

bool istBefehl(const QString &verb);
// Runs the recording verb the command line names; -1 when it names none.
// Exit status 0 success, 1 failure, 2 wrong usage.
int versuchen(const CliOptionen &optionen, Kontext &ctx, QTextStream &aus, QTextStream &fehler,
              Schluesselbund *schluesselbund);

} // namespace aufzeichnungsbefehle
