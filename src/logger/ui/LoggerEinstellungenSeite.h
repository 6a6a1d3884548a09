#pragma once
// The Settings tab of a logger window: the settings table with its cell
// editor, the switches and the alarm reset below it. It shows the settings
// register's state and turns edits and clicks into calls on it.
#include <QElapsedTimer>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
struct Kontext;
class LoggerRegister;

class LoggerEinstellungenSeite final : public QWidget
{
    Q_OBJECT
public:
    LoggerEinstellungenSeite(Kontext &ctx, LoggerRegister &reg, QWidget *eltern = nullptr);

    // Copies the register's state into the table and the boxes.
    void zeigen();
    // Opens the cell editor over a cell (row and channel from 0), when it is editable.
    bool editorOeffnen(int zeile, int kanal);
    // Closes the editor without committing (leaving the tab).
    void editorSchliessen();
    bool editorOffen() const;

    QTableWidget *grd_Einstellungen;
    QLineEdit *txb_Edit;
    QCheckBox *chk_AlarmHalten, *chk_TastenStopp, *chk_Hoehe;
    QPushButton *btn_AlarmReset;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void uebernehmen();

    Kontext &m_ctx;
    LoggerRegister &m_reg;
    // Selects the number of the editor's text, not its unit.
    void zahlWaehlen();
    int m_zeile = -1, m_kanal = -1;
    QElapsedTimer m_offenSeit;   // the double click that opened the editor ends in it
    bool m_zeichnet = false;     // the table is being redrawn: no commit
    bool m_uebernimmt = false;   // a commit runs (it may show a message)
    // After a refused commit the editor holds the cell's value again; leaving
    // it unchanged then closes the editor without trying again.
    QString m_zurueckgesetzt;
    bool m_nachFehler = false;
};
