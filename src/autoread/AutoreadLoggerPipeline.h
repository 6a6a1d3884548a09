#pragma once
// The loggers of an Autoread job as sessions without a view: a logger record
// with its command sequences (silent, as a window opened by Autoread is),
// its memory read-out, the data-file writer, the export and a printer hook.
//
// Ostrani-cli opens its loggers the same way. The program's shared read-out
// pipeline of sessions and workspace takes this place once it exists; the
// runner sees only AutoreadLoggerZugang.
#include "autoread/AutoreadZugang.h"

#include <QString>

#include <functional>

struct Kontext;
class LoggerModell;

class AutoreadLoggerPipeline final : public AutoreadLoggerZugang
{
public:
    explicit AutoreadLoggerPipeline(Kontext &ctx) : m_ctx(ctx) {}

    // Prints a diagram per channel of a logger's data without a dialog;
    // false with the reason. Empty: nothing can be printed here, and a job
    // that asks for it reports that.
    using Drucker = std::function<bool(const LoggerModell &logger, const QString &caption, QString &grund)>;
    Drucker drucker;

    std::unique_ptr<AutoreadSitzung> oeffnen(const QString &caption, int16_t adresse, BerichtSenke &bericht) override;

private:
    Kontext &m_ctx;
};
