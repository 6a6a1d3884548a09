#pragma once
#include "base/ScrollLeiste.h"

#include <QObject>

#include <functional>

class QScrollBar;

// A QScrollBar as the long scroll bar's control. The bar reports a value
// change only when a click ends or the thumb is released (`geaendert`), and
// every thumb movement while dragged (`gezogen`); Value is the thumb's
// position, also during a drag.
class QScrollBarLeiste final : public QObject, public ScrollLeiste
{
    Q_OBJECT
public:
    explicit QScrollBarLeiste(QScrollBar *leiste, QObject *parent = nullptr);

    void verbinden(std::function<void()> geaendert, std::function<void()> gezogen);

    int Min() const override;
    int Max() const override;
    int Value() const override;
    int LargeChange() const override;
    void setMin(int v) override;
    void setMax(int v) override;
    void setValue(int v) override;
    void setLargeChange(int v) override;

private:
    QScrollBar *m_leiste;
    std::function<void()> m_geaendert;
    std::function<void()> m_gezogen;
};
