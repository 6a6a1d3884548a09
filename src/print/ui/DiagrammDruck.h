#pragma once
// The diagram control as a report draws it: its title, and the chart drawn
// into the report's page (PrintToDestination). Printing gives the control
// the print size; afterwards the window around it lays it out again.
#include "print/BerichtQuelle.h"

#include <QPointer>

namespace plotvane {
class Diagram;
}

class DiagrammDruck final : public BerichtDiagramm
{
public:
    explicit DiagrammDruck(plotvane::Diagram *diagramm);

    QString titel() const override;
    void setzeTitel(const QString &titel) override;
    bool zeichnen(Druckflaeche &flaeche, double x, double y, double breite, double hoehe) override;

private:
    QPointer<plotvane::Diagram> m_diagramm;
};
