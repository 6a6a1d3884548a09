#pragma once
#include "plotvane/Chart.h"
#include "plotvane/PlotvaneExport.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include <QImage>

#include <algorithm>
#include <array>
#include <utility>

class QAction;
class QLabel;
class QPaintDevice;
class QPainter;
class QScrollBar;
class QToolBar;

namespace plotvane {

class ChartFlaeche;
class Rueckfragen;

// The y-t diagram control: one time axis and up to two value axes (left Y,
// right Y2), each carrying the series of one unit (at most 15), with zoom
// history, scroll bars, toolbar, cursor read-out, data labels, legend and
// symbols. Times are standard time; what is shown passes the daylight-saving
// conversion. Series points are 0-based vectors here; point numbers in the
// label members count from 1.
class PLOTVANE_EXPORT Diagram : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxZoom = 20;

    explicit Diagram(QWidget *parent = nullptr);
    ~Diagram() override;

    // --- data labels
    bool LabelAdd(short group, short series, int Point, const QString &Text);
    short LabelCount() const;
    QString LabelText(short index) const;
    short LabelGroup(short index) const;
    short LabelSeries(short index) const;
    int LabelPoint(short index) const;
    bool HasLabels() const { return LabelCount() > 0; }
    void LabelRemove();
    void LabelAddManually();

    void SetSymbole(short State);

    bool Grid_Tauto() const;
    void setGrid_Tauto(bool an);
    bool Grid_Y1auto() const;
    void setGrid_Y1auto(bool an);
    bool Grid_Y2auto() const;
    void setGrid_Y2auto(bool an);

    // Source of a series; empty for a group other than 1, 2 or a series that
    // does not exist.
    QVariant QuellModul(short Gruppe, short Kurve) const;
    QVariant QuellKanal(short Gruppe, short Kurve) const;
    QVariant QuellFormart(short Gruppe, short Kurve) const;

    QVariant DatenTmax() const;
    QVariant AnsichtTmin() const;
    QVariant AnsichtTmax() const;
    QVariant DatenTmin() const;
    double DatenYmax(short Axis) const;
    double DatenYmin(short Axis) const;
    QVariant AnsichtYmin(short Axis) const;
    QVariant AnsichtYmax(short Axis) const;
    bool ZoomedX() const;

    // X and ypuffer hold at least Datensaetze values (times, values).
    bool SeriesAdd(const QString &QuellModulCaption, short QuellModulFormart, short QuellModulIndex, short QuellKanal,
                   int Datensaetze, const QVector<double> &X, const QVector<double> &ypuffer, const QString &Unit,
                   const QString &Messart, bool Alarm, double AlarmMin, double AlarmMax);
    short NumGroups() const;
    bool DialogSettings();
    bool TimeZoneDeactivated() const;
    void setTimeZoneDeactivated(bool aus);
    bool ZoomExplizit(short Axis, double &Tmin, double &Tmax, double Ymin, double Ymax);
    bool ZoomExplizitErweitert(short Axis, double &Tmin, double &Tmax, double Ymin, double Ymax);
    QVariant Ladefehler() const { return m_ladefehler; }
    void SetLanguage(short LanCode);
    QString Titel() const;
    void setTitel(const QString &titel);
    void ToggleCursor();
    void ToggleLegende();
    void ToggleSymbole();
    bool ZoomAll();
    bool pSetZoom(short Axis, short level);
    bool ZoomZurueck();
    void Delete();
    void Rename();
    bool SeriesDelete(short KurvenGruppe, short KurvenIndex);
    QVariant NumSeries(short group) const;
    // Y[k - 1] holds the values of channel (series) k of the source.
    void SeriesUpdate(short QuellFormart, short QuellModul, short QuellIndex, int Datensaetze,
                      const QVector<double> &X, const QVector<QVector<double>> &Y);
    // Draws the diagram into the rectangle X0, Y0, x1 wide and y1 high
    // (millimetres) of a device, or of the device a painter is active on.
    bool PrintToDestination(QPaintDevice *destination, double X0, double Y0, double x1, double y1);
    bool PrintToDestination(QPainter *destination, double X0, double Y0, double x1, double y1);
    bool IsBatched() const { return m_gebuendelt; }
    void setIsBatched(bool an);
    short CurrentZoomLevel(short group = 0) const;
    bool IsShowingLegend() const;
    bool IsShowingCursor() const;
    bool IsShowingSymbols() const;
    QString VersionString() const;
    bool ShowToolbar() const { return m_showToolbar; }
    void setShowToolbar(bool an);
    void ZoomXall();
    void ShowMinMax() {}

    // --- for the host and tests
    void setRueckfragen(Rueckfragen *r);
    static void setStandardRueckfragen(Rueckfragen *r);   // for controls created later
    const Chart &chart() const { return m_chart; }
    QAction *werkzeug(const QString &key) const;
    QScrollBar *scrollT() const { return m_scrT; }
    QScrollBar *scrollY1() const { return m_scrY1; }
    QScrollBar *scrollY2() const { return m_scrY2; }
    QWidget *chartWidget() const;
    QString statusText(int panel) const;   // 1..5
    bool labelModus() const { return m_labelMode; }
    bool zoomAufY2() const { return m_zoomOnY2; }
    // (min, max) of a zoom level: axis 0 time, 1 left, 2 right
    std::pair<double, double> zoomStufe(int achse, int level) const;
    double marginLo(int achse) const { return m_marginLo[std::clamp(achse, 1, 2) - 1]; }
    double marginHi(int achse) const { return m_marginHi[std::clamp(achse, 1, 2) - 1]; }
    bool fixedY(int achse) const { return m_fixed[std::clamp(achse, 1, 2) - 1]; }
    QString Unit(int gruppe) const { return gruppe == 1 || gruppe == 2 ? m_unit[gruppe - 1] : QString(); }
    QString seriesName(int gruppe, int kurve) const;
    bool fixedPeriod() const { return m_fixedPeriod; }
    // Copy of the chart's picture as the clipboard gets it.
    QImage bild() const;
    void kopieren();

signals:
    void AddSeriesButton();
    void LabelsChanged();
    void CursorChanged();
    void SymbolsChanged();
    void LegendChanged();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    friend class ChartFlaeche;
    struct SerienInfo {
        QString caption;
        short formart = 0, modulIndex = 0, kanal = 0;
        QString messart, seriesName;
        bool alarm = false;
        double alarmMin = 0, alarmMax = 0;
        int dezimalen = 0;   // the decimals its values are written with
    };
    // The most decimals among the series of axis `gruppe` (1, 2).
    int gruppenDezimalen(int gruppe) const;
    // A value of axis `gruppe` as the status bar shows it: `dezimalen`
    // decimals, a blank, the unit.
    QString wertText(double wert, int dezimalen, int gruppe) const;
    using Paar = std::pair<double, double>;

    Chart m_chart;
    QVector<SerienInfo> m_info[2];
    QString m_unit[2];
    double m_marginLo[2] = {0, 0}, m_marginHi[2] = {0, 0};
    bool m_fixed[2] = {false, false};
    std::array<Paar, MaxZoom + 1> m_histT{}, m_histY[2]{};
    int m_level = 0;
    double m_scrollStep[3] = {1, 1, 1};
    bool m_zoomOnY2 = false, m_labelMode = false, m_settingView = false;
    QPoint m_bandStart{-1, -1}, m_bandEnde{-1, -1};
    bool m_bandAktiv = false;
    bool m_cursor = true, m_symbole = false, m_showToolbar = true, m_ladefehler = false;
    bool m_gebuendelt = false;
    bool m_fixedPeriod = false;
    int m_tRangeUnit = 0;
    double m_tRangeCount = 1;
    int m_letzteChartBreite = -1;
    Rueckfragen *m_rueck = nullptr;

    ChartFlaeche *m_flaeche = nullptr;
    QToolBar *m_toolbar = nullptr;
    QScrollBar *m_scrT = nullptr, *m_scrY1 = nullptr, *m_scrY2 = nullptr;
    QWidget *m_status = nullptr;
    QLabel *m_panel[5] = {};

    class Buendel;
    class Sanduhr;

    Rueckfragen &rueck() const;
    QWidget *hostFenster() const;
    QString hostTitel() const;
    void baueOberflaeche();
    void setzeTooltips();
    bool pLoadSettings(QString &fehler);
    void pSaveSettings();
    void pSetView(int axis, double tmin, double tmax, double ymin, double ymax);
    void pTimeAxisLabels();
    void pY2Spacing();
    void pLayout();
    void neuZeichnen();
    void wendeStileAn();
    void wendeSymboleAn(bool an);
    void legendenTexte();
    void entferneGruppe2InGruppe1(std::pair<double, double> rechtsAnsicht);
    void zeigeMaxZooms();
    void aktualisiereLabelKnopf();
    void fehlerBox(const QString &text, int stil, const QString &titel);

    // events of the parts
    void werkzeugKlick(const QString &key);
    void scrollTGeaendert(int wert);
    void scrollYGeaendert(int achse, int wert);
    void mausDruck(QMouseEvent *e);
    void mausBewegung(QMouseEvent *e);
    void mausLos(QMouseEvent *e);
    void verwirfBand();
    void cursorAnzeige(QPoint pos);
    void labelPerMaus(QPoint pos);
    struct Wahl { int gruppe = 0; Chart::Treffer treffer; };
    Wahl naechsterPunkt(QPoint pos) const;
    void zeigeStatus(const QString &p1, const QString &p2, const QString &p3, const QString &p4, const QString &p5);
};

} // namespace plotvane
