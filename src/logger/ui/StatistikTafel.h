#pragma once
// The statistics panel under a data table (logger window, function window):
// per series the valid values, error values, minimum and maximum with their
// times, mean, standard deviation and the mean kinetic temperature, over the
// records the table shows, or over its selected rows. It follows the table:
// new data, changed values and a new selection compute it again (a moment
// later, so that dragging a selection stays smooth), and it is seen while
// the table is. The activation energy is a setting the panel offers.
#include "logger/Statistik.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QDoubleSpinBox;
class QLabel;
class QTableView;
class QTableWidget;
class QToolButton;
struct Kontext;

class StatistikTafel final : public QWidget
{
    Q_OBJECT
public:
    // `quelle` gives the series as they are at the moment of computing; the
    // table's rows are the records, row i record i.
    StatistikTafel(Kontext &ctx, QTableView *tabelle, std::function<statistik::Quelle()> quelle,
                   QWidget *eltern = nullptr);

    // Computes and shows at once.
    void aktualisieren();
    // The records the figures cover: the selected rows, or all of them.
    QVector<statistik::Bereich> bereiche(qint64 datensaetze) const;

    QToolButton *btn_Statistik;     // title; opens and closes the panel
    QLabel *lbl_Bereich;            // which records
    QLabel *lbl_Aktivierungsenergie;
    QDoubleSpinBox *txb_Aktivierungsenergie;
    QTableWidget *grd_Statistik;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void resizeEvent(QResizeEvent *ereignis) override;

private:
    void planen(int ms);
    void beschriften();
    void hoeheAnpassen();

    Kontext &m_ctx;
    QTableView *m_tabelle;
    std::function<statistik::Quelle()> m_quelle;
    QTimer m_zeitgeber;
};
