#pragma once
// The connection a command line names, opened: a port with its converter
// kind, or a connection of the connection list by its name (local, or a
// modem line dialled with the password saved for it).
#include "cli/GespeicherterZugang.h"

#include <QString>

#include <functional>
#include <memory>

class BusVerbindung;
class Schluesselbund;
struct CliOptionen;
struct Kontext;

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
    std::unique_ptr<GespeicherterZugang> m_zugang;
};
