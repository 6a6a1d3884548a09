/*
 * Gives wall-clock time and a millisecond tick taken from one monotonic timer.
 */
#include "app/Uhr.h"

#include <QDateTime>
#include <QElapsedTimer>

namespace {
QElapsedTimer &monoton()
{
    // The timer is started on first use and is shared by every SystemUhr.
    static QElapsedTimer t = [] { QElapsedTimer e; e.start(); return e; }();
    return t;
}
}

SystemUhr::SystemUhr() : m_start(monoton().elapsed()) {}

Datum SystemUhr::jetzt() const
{
    return datum::aus(QDateTime::currentDateTime());
}

qint64 SystemUhr::tickMs() const
{
    return monoton().elapsed();
}
