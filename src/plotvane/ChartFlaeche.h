#pragma once
#include <QPixmap>
#include <QWidget>

namespace plotvane {

class Diagram;

// The widget the chart is drawn on; it hands mouse and key input to its
// diagram.
class ChartFlaeche final : public QWidget
{
public:
    explicit ChartFlaeche(Diagram *diagramm);
    // The chart changed: the picture kept for a dragged band is stale.
    void bildVerwerfen() { m_bild = QPixmap(); }

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    Diagram *m_diagramm;
    QPixmap m_bild;   // the chart under a dragged band
};

} // namespace plotvane
