#pragma once
#include "plotvane/PlotvaneExport.h"

#include <QColor>
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace plotvane {

class Rueckfragen;

// What the control and its settings dialog exchange: the views going in,
// the entered views coming out (standard time).
struct PLOTVANE_EXPORT EinstellungsAustausch {
    int anzahl[2] = {0, 0};            // series per group
    QString titel[2];                  // axis titles (units)
    double tMin = 0, tMax = 0;         // time view
    double yMin[2] = {0, 0}, yMax[2] = {1, 1};
    int dezimalen[2] = {-1, -1};   // the limits' decimals (those of their series); -1: as many as they have
    double tVollMin = 0, tVollMax = 0; // the full time range
    bool fixedPeriod = false;
    int tRangeUnit = 0;
    double tRangeCount = 1;
};

// The diagram's settings: manual zoom (value and time ranges, fixed period),
// grid and the line and symbol styles of the curves. The grid settings and
// the style table are the process-wide ones; OK stores them.
class PLOTVANE_EXPORT frm_DiagrammSettings : public QDialog
{
    Q_OBJECT
public:
    frm_DiagrammSettings(EinstellungsAustausch &austausch, Rueckfragen &rueck, QWidget *parent = nullptr);

    bool DialogOk = false;

    QTabWidget *Register = nullptr;
    // tab 0
    QGroupBox *pan_Y1zoom = nullptr, *pan_Y2zoom = nullptr, *pan_TimeAxiszoom = nullptr;
    QLineEdit *txb_Ymin[2] = {}, *txb_Ymax[2] = {};
    QLabel *lbl_UnitY1 = nullptr, *lbl_UnitY2 = nullptr;
    QRadioButton *opt_Range[3] = {};
    QLineEdit *txb_XminDate = nullptr, *txb_XminTime = nullptr, *txb_XmaxDate = nullptr, *txb_XmaxTime = nullptr;
    QLabel *lbl_Xmin = nullptr, *lbl_Xmax = nullptr;
    QLineEdit *txb_T_Range = nullptr;
    QComboBox *cmb_T_Range = nullptr;
    // tab 1
    QGroupBox *pan_TimeAxisgrid = nullptr, *pan_Y1grid = nullptr, *pan_Y2grid = nullptr;
    QCheckBox *chk_Grid_Auto_T = nullptr, *chk_Grid_Auto_Y1 = nullptr, *chk_Grid_Auto_Y2 = nullptr;
    QLineEdit *txb_Grid_Interval_T = nullptr, *txb_Grid_Interval_Y1 = nullptr, *txb_Grid_Interval_Y2 = nullptr;
    QComboBox *cmb_Grid_Interval_T = nullptr, *cmb_Grid_Pattern_T = nullptr, *cmb_Grid_Pattern_Y1 = nullptr;
    QLineEdit *txb_Grid_Width_T = nullptr, *txb_Grid_Width_Y1 = nullptr;
    QToolButton *frm_Grid_Color_T = nullptr, *frm_Grid_Color_Y1 = nullptr;
    QPushButton *btn_Grid_Color_T = nullptr, *btn_Grid_Color_Y1 = nullptr;
    // tab 2, index 0 left axis, 1 right axis
    QGroupBox *pan_Yline[2] = {};
    QComboBox *cmb_Line[2] = {}, *cmb_Line_Pattern[2] = {}, *cmb_Symbol_Pattern[2] = {};
    QLineEdit *txb_Line_Width[2] = {}, *txb_Symbol_Width[2] = {};
    QToolButton *frm_Line_Color[2] = {}, *frm_Symbol_Color[2] = {};
    QPushButton *btn_Line_Color[2] = {}, *btn_Symbol_Color[2] = {};
    QPushButton *btn_Ok = nullptr, *btn_Cancel = nullptr;

    void btn_Ok_Click();
    static QColor farbeVon(const QToolButton *feld);
    static void setzeFarbe(QToolButton *feld, const QColor &farbe);

private:
    EinstellungsAustausch &m_a;
    Rueckfragen &m_rueck;
    bool m_laden = false;

    void baue();
    void lade();
    void sichtbarkeit();
    void zeigeKurve(int achse);
    bool speichereKurve(int achse);
    void waehleFarbe(QToolButton *feld, int achse);
    bool fehler(int tab, QWidget *feld, int text);
};

} // namespace plotvane
