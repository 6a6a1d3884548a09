#pragma once
// The About tab of a logger window: the extended channel information (bus
// address and ID, display and measuring range and kind, corrections or pulse
// scaling) and the program version below it.
#include <QWidget>

class QLabel;
class QTableWidget;
class LoggerRegister;

class LoggerInfoSeite final : public QWidget
{
    Q_OBJECT
public:
    explicit LoggerInfoSeite(LoggerRegister &reg, QWidget *eltern = nullptr);

    void zeigen();

    QTableWidget *grd_Info;
    QLabel *lbl_Version;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    LoggerRegister &m_reg;
};
