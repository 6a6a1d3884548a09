#pragma once
#include <QStringList>

// A window with the four recent-file entries in its File menu (the main
// window, logger, function and diagram windows).
class LetzteDateienMenue
{
public:
    virtual ~LetzteDateienMenue() = default;
    // Entry k of `dateien` becomes the caption of visible item k+1; the items
    // after the last entry get an empty caption and are hidden. The separator
    // is visible exactly when the list is not empty.
    virtual void LetzteDateienZeigen(const QStringList &dateien) = 0;
};
