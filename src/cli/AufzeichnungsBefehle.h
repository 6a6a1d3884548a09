#pragma once
// `ostrani-cli start`, `stop` and `clear`: recording control of the loggers
// chosen by --address or --id on a connection, over the same cores as the
// program's start, stop and clear dialogs. One JSON object per logger on the
// output; messages on the error stream. Stop and clear ask nothing; clear
// refuses without --yes.
#include <QStringList>
#include <QTextStream>

struct Kontext;
class Schluesselbund;

namespace aufzeichnungsbefehle {

bool istBefehl(const QString &verb);
// Runs a recording verb if the arguments name one (the language of --lang
// set first); -1 when they name none. Exit status 0 success, 1 failure,
// 2 wrong usage.
int versuchen(const QStringList &argumente, Kontext &ctx, QTextStream &aus, QTextStream &fehler,
              Schluesselbund *schluesselbund);
QString hilfeText(const Kontext &ctx, const QString &verb);
// One line per verb for the program's help.
QString befehlsZeilen(const Kontext &ctx);

} // namespace aufzeichnungsbefehle
