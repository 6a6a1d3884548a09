/*
 * Paints the diagram's chart and hands mouse input and the copy keys to the Diagram. While a zoom
 * band is active, the chart under it is drawn once into a pixmap at the screen's pixel ratio and
 * reused, so each move repaints only the band over it.
 */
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
    // The chart fills its whole area white, so no background needs clearing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartFlaeche::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const Chart &chart = m_diagramm->m_chart;
    if (!m_diagramm->m_bandAktiv) {
        m_bild = QPixmap();
        chart.zeichne(p);
        return;
    }
    // while a zoom band is dragged only the band moves: the chart under it
    // is drawn once and kept
    const qreal dpr = devicePixelRatioF();
    // Rebuilt when missing or when the size or pixel ratio changed.
    if (m_bild.isNull() || m_bild.size() != size() * dpr) {
        m_bild = QPixmap(size() * dpr);
        m_bild.setDevicePixelRatio(dpr);
        QPainter q(&m_bild);
        chart.zeichneOhneBand(q);
    }
    p.drawPixmap(0, 0, m_bild);
    chart.zeichneBand(p);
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
