/*
 * Wraps a QScrollBar as a ScrollLeiste: the getters and setters forward to the bar, and its
 * valueChanged and sliderMoved signals reach the callbacks set by verbinden.
 */
#include "base/ui/QScrollBarLeiste.h"

#include <QScrollBar>

QScrollBarLeiste::QScrollBarLeiste(QScrollBar *leiste, QObject *parent) : QObject(parent), m_leiste(leiste)
{
    m_leiste->setTracking(false);
    m_leiste->setSingleStep(1);
    // Until verbinden is called the callbacks are empty and signals are dropped; setValue from
    // code also fires valueChanged when the value changes.
    connect(m_leiste, &QScrollBar::valueChanged, this, [this] {
        if (m_geaendert)
            m_geaendert();
    });
    connect(m_leiste, &QScrollBar::sliderMoved, this, [this] {
        if (m_gezogen)
            m_gezogen();
    });
}

void QScrollBarLeiste::verbinden(std::function<void()> geaendert, std::function<void()> gezogen)
{
    m_geaendert = std::move(geaendert);
    m_gezogen = std::move(gezogen);
}

int QScrollBarLeiste::Min() const { return m_leiste->minimum(); }
int QScrollBarLeiste::Max() const { return m_leiste->maximum(); }
int QScrollBarLeiste::Value() const { return m_leiste->sliderPosition(); }
int QScrollBarLeiste::LargeChange() const { return m_leiste->pageStep(); }
void QScrollBarLeiste::setMin(int v) { m_leiste->setMinimum(v); }
void QScrollBarLeiste::setMax(int v) { m_leiste->setMaximum(v); }
void QScrollBarLeiste::setValue(int v) { m_leiste->setValue(v); }
void QScrollBarLeiste::setLargeChange(int v) { m_leiste->setPageStep(v); }
