#pragma once
// Where a silent logger window (one opened by an Autoread job) hands what it
// would otherwise have shown in a message box. The Autoread runner writes it
// into its report.
#include <QString>

class BerichtSenke
{
public:
    virtual ~BerichtSenke() = default;
    // `titel`: the window or the failed step; `text`: the message.
    virtual void melde(const QString &titel, const QString &text) = 0;
};
