/*
 * Answers every silent message box with its first button.
 */
#include "base/Meldungen.h"

int StilleMeldungen::zeige(const QString &, int stil, const QString &)
{
    // Only the low three bits count, so icons and flags do not change the answer: YesNoCancel (3)
    // with Question (32) is 35, whose buttons are 3, answered Yes.
    switch (mb::knoepfe(stil)) {
    case mb::YesNoCancel:
    case mb::YesNo: return mb::Yes;
    case mb::AbortRetryIgnore: return mb::Abort;
    case mb::RetryCancel: return mb::Retry;
    default: return mb::Ok;
    }
}
