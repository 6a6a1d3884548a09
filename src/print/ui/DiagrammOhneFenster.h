#pragma once
// A diagram control that no window shows: the series of a logger or
// function file put into it as a diagram window would show them, so that a
// diagram report can be drawn without a screen (ostrani-cli, Autoread).
// Its questions and messages are answered silently.
#include "diagrams/DiagrammZiel.h"

#include <memory>

struct Kontext;
namespace plotvane {
class Diagram;
}

class DiagrammOhneFenster final : public DiagrammZiel
{
public:
    DiagrammOhneFenster(const Kontext &ctx, const QString &titel);
    ~DiagrammOhneFenster() override;

    plotvane::Diagram *diagram() const { return m_diagram.get(); }

    QString caption() const override { return m_caption; }
    bool IsBatched() const override;
    void setIsBatched(bool an) override;
    bool SeriesAdd(const QString &quelle, short formart, short modul, short kanal, int anzahl,
                   const QVector<double> &x, const QVector<double> &y, const QString &einheit,
                   const QString &messart, bool alarm, double alarmMin, double alarmMax) override;
    void SeriesUpdate(short formart, short modul, short kanal, int anzahl, const QVector<double> &x,
                      const QVector<double> &y) override;
    bool SeriesDelete(short gruppe, short serie) override;
    short NumGroups() const override;
    int NumSeries(short gruppe) const override;
    int QuellModul(short gruppe, short serie) const override;
    int QuellKanal(short gruppe, short serie) const override;
    int QuellFormArt(short gruppe, short serie) const override;
    bool ZoomAll() override;
    void zeigen() override {}
    void schliessen() override {}

private:
    class Still;
    std::unique_ptr<Still> m_still;
    std::unique_ptr<plotvane::Diagram> m_diagram;
    QString m_caption;
};
