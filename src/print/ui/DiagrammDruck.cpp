/*
 * Draws the diagram control onto a report page when that page is a Qt surface, and reads and sets
 * the control's title. The control is held by a QPointer: once it is destroyed, the title is empty
 * and drawing returns false.
 */
#include "print/ui/DiagrammDruck.h"

#include "plotvane/Diagram.h"
#include "print/ui/QtDruckflaeche.h"

#include <QLayout>
#include <QPainter>

DiagrammDruck::DiagrammDruck(plotvane::Diagram *diagramm) : m_diagramm(diagramm) {}

QString DiagrammDruck::titel() const
{
    return m_diagramm ? m_diagramm->Titel() : QString();
}

void DiagrammDruck::setzeTitel(const QString &titel)
{
    if (m_diagramm)
        m_diagramm->setTitel(titel);
}

bool DiagrammDruck::zeichnen(Druckflaeche &flaeche, double x, double y, double breite, double hoehe)
{
    // Only a QtDruckflaeche has a painter to hand to the control; any other surface gets false.
    auto *qt = dynamic_cast<QtDruckflaeche *>(&flaeche);
    if (!m_diagramm || !qt)
        return false;
    QPainter &p = qt->painter();
    p.save();
    // The chart is not cut by the margins' clip; restore brings that clip back.
    p.setClipping(false);
    const bool ok = m_diagramm->PrintToDestination(&p, x, y, breite, hoehe);
    p.restore();
    // The control keeps the print size until its window lays it out again.
    if (QWidget *fenster = m_diagramm->parentWidget()) {
        if (QLayout *l = fenster->layout()) {
            l->invalidate();
            l->activate();
        }
    }
    return ok;
}
