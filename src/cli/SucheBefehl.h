#pragma once
// `ostrani-cli search`: opens the connection, searches the bus (or takes the
// loggers last found on it), identifies every logger and writes one JSON
// object per logger to the output. Progress and messages go to the error
// stream.
#include <QTextStream>

struct CliOptionen;
struct Kontext;
class Schluesselbund;

class SucheBefehl
{
public:
    // Exit status: 0 every logger identified, 1 a failure.
    // `schluesselbund` holds the saved modem passwords.
    static int ausfuehren(const CliOptionen &optionen, Kontext &ctx, QTextStream &aus, QTextStream &fehler,
                          Schluesselbund *schluesselbund);
};
