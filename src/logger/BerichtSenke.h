#pragma once
// Where a silent logger session (Autoread, ostrani-cli) hands what it would
// otherwise have shown in a message box: the report sink. The Autoread runner
// writes it into its report, ostrani-cli onto its error stream.
#include <QString>

class BerichtSenke
{
public:
    virtual ~BerichtSenke() = default;
    // `titel`: the window or the failed step; `text`: the message.
    virtual void melde(const QString &titel, const QString &text) = 0;
};
