#pragma once
// A window whose series a diagram can show, as the open-diagram dialog sees
// it: its caption, how many records and series it holds, each series' kind
// and unit, and the command that adds one series to a diagram window. A
// function window's model implements it; logger windows are reached through
// their record.
#include <QString>
#include <QtGlobal>

class Kurvenquelle
{
public:
    virtual ~Kurvenquelle() = default;

    // The window's caption ("Function 3", or its file's path).
    virtual QString quellName() const = 0;
    virtual qint32 P_Daten_Datensaetze() const = 0;
    virtual int P_Daten_Serien() const = 0;
    // Series count from 1.
    virtual QString P_Daten_Messart(int serie) const = 0;
    virtual QString P_Daten_Einheit(int serie) const = 0;
    // Series `serie` into diagram window `diagrammSlot`; false when it was not added.
    virtual bool ZeigeDiagramm(int diagrammSlot, int serie) = 0;
};
