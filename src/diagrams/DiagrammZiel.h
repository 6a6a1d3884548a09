#pragma once
// A diagram window as the windows that hand it series see it: the diagram
// control's series members, its batch mode, and the window around it. The
// diagram window implements it over its Plotvane control; tests fake it.
// Groups and series count from 1, points from 0.
#include <QString>
#include <QVector>

class DiagrammZiel
{
public:
    // Source kinds (QuellFormart).
    enum Quelle : short { LoggerQuelle = 0, FunktionsQuelle = 1 };
    // The value the control leaves as a gap.
    static constexpr double Luecke = 1e308;

    virtual ~DiagrammZiel() = default;

    virtual QString caption() const = 0;
    virtual bool IsBatched() const = 0;
    virtual void setIsBatched(bool an) = 0;
    // The first `anzahl` points of x and y; false when the control refused
    // the series (it said why).
    virtual bool SeriesAdd(const QString &quelle, short formart, short modul, short kanal, int anzahl,
                           const QVector<double> &x, const QVector<double> &y, const QString &einheit,
                           const QString &messart, bool alarm, double alarmMin, double alarmMax) = 0;
    // Every series of that source and channel takes the first `anzahl` points.
    virtual void SeriesUpdate(short formart, short modul, short kanal, int anzahl, const QVector<double> &x,
                              const QVector<double> &y) = 0;
    // False when no series is left.
    virtual bool SeriesDelete(short gruppe, short serie) = 0;
    virtual short NumGroups() const = 0;
    virtual int NumSeries(short gruppe) const = 0;
    // The source of a series; -1 when it does not exist.
    virtual int QuellModul(short gruppe, short serie) const = 0;
    virtual int QuellKanal(short gruppe, short serie) const = 0;
    virtual int QuellFormArt(short gruppe, short serie) const = 0;
    virtual bool ZoomAll() = 0;
    // Shows the window (brought to the front).
    virtual void zeigen() = 0;
    // Closes the window (it was left without series).
    virtual void schliessen() = 0;
};
