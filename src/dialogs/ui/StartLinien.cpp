/*
 * Paints the joining lines of the start dialog. setzeEnden and setzeGewaehlt only store their
 * input and ask for a repaint. paintEvent reads the widgets' current positions each time, so the
 * lines follow layout changes without further calls.
 */
#include "dialogs/ui/StartLinien.h"

#include <QPainter>

StartLinien::StartLinien(QWidget *eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("StartLinien"));
    setMinimumWidth(36);
    // Clicks pass through to whatever lies beneath, since the widget only draws.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StartLinien::setzeEnden(QWidget *quelle, const QList<QWidget *> &ziele)
{
    m_quelle = quelle;
    m_ziele.clear();
    for (QWidget *z : ziele)
        m_ziele.append(z);
    update();
}

void StartLinien::setzeGewaehlt(int index)
{
    m_gewaehlt = index;
    update();
}

// The vertical middle of `w` in this widget's coordinates.
int StartLinien::hoehe(const QWidget *w) const
{
    // Mapping through global coordinates works for any widget, not only for children or siblings
    // of this one.
    return mapFromGlobal(w->mapToGlobal(QPoint(0, w->height() / 2))).y();
}

void StartLinien::paintEvent(QPaintEvent *)
{
    if (!m_quelle)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int links = hoehe(m_quelle);
    // The others first, so the chosen line lies on top where they meet.
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        for (int i = 0; i < m_ziele.size(); ++i) {
            const QWidget *z = m_ziele[i];
            const bool gewaehlt = i == m_gewaehlt;
            if (!z || !z->isVisible() || gewaehlt != (durchgang == 1))
                continue;
            p.setPen(gewaehlt ? QPen(palette().color(QPalette::WindowText), 3) : QPen(Qt::gray, 1));
            p.drawLine(QPoint(2, links), QPoint(width() - 2, hoehe(z)));
        }
    }
}
