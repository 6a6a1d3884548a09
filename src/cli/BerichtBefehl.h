#pragma once
// `ostrani-cli report`: the reports of data or function files into one PDF
// file, drawn by the program's own report layout with the stored print
// settings (each overridable), without a display. It needs Qt Gui (and a
// QApplication for diagrams), so it lives apart from the Qt Core verbs and
// is handed to CliProgramm by main.
#include <QStringList>
#include <QTextStream>

struct Kontext;
class LoggerModell;

namespace berichtbefehl {

inline constexpr const char *Verb = "report";

// Runs the verb with the arguments after it (the language of --lang set).
// Exit status 0 success, 1 a file or a report failed, 2 wrong usage.
int ausfuehren(const QStringList &argumente, Kontext &ctx, QTextStream &aus, QTextStream &fehler);
// The help text of the verb.
QString hilfeText(const Kontext &ctx);

// Autoread's diagram print on the command line: a diagram report per channel
// of the logger's record as PDF files beside the data file `datei` (there is
// no printer here), drawn as the program draws them. False with the reason.
bool autoreadDiagramme(Kontext &ctx, const LoggerModell &m, const QString &caption, const QString &datei,
                       QString &grund);

} // namespace berichtbefehl
