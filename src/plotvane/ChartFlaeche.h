#pragma once
#include <QWidget>

namespace plotvane {

class Diagram;

// The widget the chart is drawn on; it hands mouse and key input to its
// diagram.
class ChartFlaeche final : public QWidget
{
public:
    explicit ChartFlaeche(Diagram *diagramm);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    Diagram *m_diagramm;
};

} // namespace plotvane
