#pragma once
// The connection a command line names, opened: a port with its converter
// kind, or a connection of the connection list by its name (local, or a
// modem line dialled with the password saved for it).
#include "cli/GespeicherterZugang.h"

#include <QString>

#include <cstdint>
#include <functional>

class BusVerbindung;
class Schluesselbund;
struct AnschlussEintrag;
struct CliOptionen;
struct Kontext;

// A connection of the connection list, opened as every command without a
// person opens it: passwords an older version kept in the list move into the
// credential store first (what the program does when it reads the list); a
// modem line is dialled with its saved password only, and one that the
// credential store cannot give is said through `notiz` and not dialled
// (kv::PasswortNoetig comes back, and `gemeldet` is set). Otherwise the bus
// connection's result.
int16_t ListenAnschlussOeffnen(Kontext &ctx, Schluesselbund *bund, BusVerbindung &verbindung,
                               const AnschlussEintrag &eintrag, const std::function<void(const QString &)> &notiz,
                               bool *gemeldet = nullptr);

class CliAnschluss
{
public:
    CliAnschluss(Kontext &ctx, Schluesselbund *schluesselbund) : m_ctx(ctx), m_schluesselbund(schluesselbund) {}

    // False after telling `notiz` why (an unknown name, a port or line that
    // did not open).
    bool oeffnen(const CliOptionen &optionen, BusVerbindung &verbindung, const std::function<void(const QString &)> &notiz);

    // The connection's name ("COM<n>" for a port), for the wait texts and
    // the loggers kept under it.
    QString name;

private:
    Kontext &m_ctx;
    Schluesselbund *m_schluesselbund;
};
