#include "plotvane/ChartFlaeche.h"

#include "plotvane/Diagram.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace plotvane {

ChartFlaeche::ChartFlaeche(Diagram *diagramm) : QWidget(diagramm), m_diagramm(diagramm)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartFlaeche::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    m_diagramm->m_chart.zeichne(p);
}

void ChartFlaeche::mousePressEvent(QMouseEvent *e)
{
    m_diagramm->mausDruck(e);
}

void ChartFlaeche::mouseMoveEvent(QMouseEvent *e)
{
    m_diagramm->mausBewegung(e);
}

void ChartFlaeche::mouseReleaseEvent(QMouseEvent *e)
{
    m_diagramm->mausLos(e);
}

void ChartFlaeche::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Copy) || (e->modifiers() & Qt::ControlModifier && e->key() == Qt::Key_C)) {
        m_diagramm->kopieren();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace plotvane
