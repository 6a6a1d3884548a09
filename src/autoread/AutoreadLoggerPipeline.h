#pragma once
// The loggers of an Autoread job as silent logger sessions (LoggerSitzung)
// in a workspace of their own, read through the program's read-out pipeline
// (AusleseAblauf: identification, state, settings register and extended
// information, the range), saved with the data-file writer, exported and
// handed to a printer hook. The runner sees only AutoreadLoggerZugang.
#include "arbeitsbereich/Arbeitsbereich.h"
#include "autoread/AutoreadZugang.h"

#include <QString>

#include <functional>

struct Kontext;
class LoggerModell;

class AutoreadLoggerPipeline final : public AutoreadLoggerZugang
{
public:
    explicit AutoreadLoggerPipeline(Kontext &ctx) : m_ctx(ctx), m_arbeit(ctx) {}

    // Prints a diagram per channel of a logger's data without a dialog
    // (`datei`: the data file the job has just written, beside which PDF
    // files go where there is no printer); false with the reason. Empty:
    // nothing can be printed here, and a job that asks for it reports that.
    using Drucker = std::function<bool(const LoggerModell &logger, const QString &caption, const QString &datei,
                                       QString &grund)>;
    Drucker drucker;

    std::unique_ptr<AutoreadSitzung> oeffnen(const QString &caption, int16_t adresse, BerichtSenke &bericht) override;

    // The sessions of the loggers open now (one while a job reads it).
    Arbeitsbereich &arbeit() { return m_arbeit; }

private:
    Kontext &m_ctx;
    Arbeitsbereich m_arbeit;
};
