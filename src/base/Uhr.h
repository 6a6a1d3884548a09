#pragma once
#include "zeit/Datum.h"
#include <QtGlobal>

// The clock as the program sees it: the local wall-clock time ("now") and a
// millisecond tick counter for measuring durations. Tests use a fake.
class Uhr
{
public:
    virtual ~Uhr() = default;
    virtual Datum jetzt() const = 0;      // local wall-clock time
    virtual qint64 tickMs() const = 0;    // monotonic milliseconds
};

class SystemUhr final : public Uhr
{
public:
    SystemUhr();
    Datum jetzt() const override;
    qint64 tickMs() const override;

private:
    qint64 m_start;
};

// Busy wait on the clock's tick counter; the user interface stands still.
void Warte(const Uhr &uhr, float sekunden);
