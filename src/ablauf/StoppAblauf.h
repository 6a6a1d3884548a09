#pragma once
// The stop of recording loggers, without a dialog: each logger's state is
// read again, unsaved data are saved first on request, and each logger that
// still records is stopped after its own question (a logger without clock
// loses what it recorded). The stop dialog (LoggerStoppen) runs it for the
// ticked loggers, ostrani-cli for the loggers it was given.
#include <QVector>

#include <functional>

struct Kontext;
class LoggerSitzung;

class StoppAblauf
{
public:
    // Fertig: every logger was asked; Abgebrochen: a question was cancelled.
    enum class Ausgang { Fertig, Abgebrochen };

    explicit StoppAblauf(Kontext &ctx);

    // One logger only: its questions offer Yes and No, no Cancel.
    bool einzeln = false;
    // Saves a session's unsaved data under a new name; unset: nothing is saved.
    std::function<void(LoggerSitzung &)> speichernUnter;

    Ausgang ausfuehren(const QVector<LoggerSitzung *> &sitzungen);

private:
    Kontext &m_ctx;
};
