#pragma once
#include <QString>

// Status bar panels 3 (connection text and picture) and 4 (countdown of the
// automatic disconnection) as the connection handling sees them. The main
// window implements it.
class VerbindungsAnzeige
{
public:
    enum class Bild { Keins, Oeffnen, Waehlen };

    virtual ~VerbindungsAnzeige() = default;
    virtual void panel3Bild(Bild bild) = 0;
    virtual void panel3Text(const QString &text) = 0;
    virtual void panel4Text(const QString &text) = 0;
};
