#pragma once
// The lines of the start dialog that join the start time to its trigger
// options: from the left edge, level with the time, to the right edge, level
// with each option. The chosen option's line is drawn 3 wide in the window
// text colour, the others 1 wide in grey.
#include <QList>
#include <QPointer>
#include <QWidget>

class StartLinien final : public QWidget
{
    Q_OBJECT
public:
    explicit StartLinien(QWidget *eltern = nullptr);

    // `quelle`: the widget the lines start level with; `ziele`: the options.
    void setzeEnden(QWidget *quelle, const QList<QWidget *> &ziele);
    void setzeGewaehlt(int index);
    int gewaehlt() const { return m_gewaehlt; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    int hoehe(const QWidget *w) const;

    QPointer<QWidget> m_quelle;
    QList<QPointer<QWidget>> m_ziele;
    int m_gewaehlt = 0;
};
