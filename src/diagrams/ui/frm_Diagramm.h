#pragma once
// The diagram window: one Plotvane diagram control (Diagram1) filling the
// window, the program's menus with a Diagram menu that drives the control,
// and the members through which source windows, views and printing reach
// the control. It follows new data of logger windows (DatenEmpfaenger).
#include "base/LetzteDateienMenue.h"
#include "diagrams/DiagrammZiel.h"
#include "logger/DatenEmpfaenger.h"

#include <QSet>
#include <QWidget>

class QAction;
class QMenu;
struct Kontext;
class KindFensterUmgebung;
class KindMenues;
namespace plotvane {
class Diagram;
}

class frm_Diagramm final : public QWidget, public DiagrammZiel, public DatenEmpfaenger, public LetzteDateienMenue
{
    Q_OBJECT
public:
    frm_Diagramm(Kontext &ctx, KindFensterUmgebung &umgebung, int slot, const QString &name, QWidget *eltern = nullptr);
    ~frm_Diagramm() override;

    plotvane::Diagram *Diagram1 = nullptr;

    // --- Members other windows, views and printing use (forwarded to the control)
    int MyIndex() const { return m_slot; }
    short NumGroups() const override;
    int NumSeries(short gruppe) const override;
    double Tmin() const;
    double Tmax() const;
    double Ymin(short achse) const;
    double Ymax(short achse) const;
    bool Zoomed(short gruppe) const;
    bool ZoomedX() const;
    int QuellKanal(short gruppe, short serie) const override;
    int QuellModul(short gruppe, short serie) const override;
    int QuellFormArt(short gruppe, short serie) const override;
    bool Zoom(short achse, double tmin, double tmax, double ymin, double ymax);
    bool ZoomErweitert(short achse, double tmin, double tmax, double ymin, double ymax);
    QString MyName() const;
    QString P_DatenKommentar() const { return QString(); }
    int P_Datensaetze() const { return 1; }
    void CheckMenues();
    QList<QMenu *> menues() const;
    QString versionString() const;

    // --- DiagrammZiel
    QString caption() const override { return windowTitle(); }
    bool IsBatched() const override;
    void setIsBatched(bool an) override;
    bool SeriesAdd(const QString &quelle, short formart, short modul, short kanal, int anzahl, const QVector<double> &x,
                   const QVector<double> &y, const QString &einheit, const QString &messart, bool alarm,
                   double alarmMin, double alarmMax) override;
    void SeriesUpdate(short formart, short modul, short kanal, int anzahl, const QVector<double> &x,
                      const QVector<double> &y) override;
    bool SeriesDelete(short gruppe, short serie) override;
    bool ZoomAll() override;
    void zeigen() override;
    void schliessen() override;

    // --- DatenEmpfaenger
    void loggerDatenNeu(int quellModul, int kanal, const LoggerDaten &daten) override;
    void loggerSerienAuffrischen(int quellModul) override;

    void LetzteDateienZeigen(const QStringList &dateien) override;
    // Activation: the main window's checks.
    void aktivieren();
    // Remove Series: the control's removal dialog; a diagram left empty closes.
    void serienEntfernen();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void menuesAufbauen();
    void hakenSetzen();

    Kontext &m_ctx;
    KindFensterUmgebung &m_umgebung;
    int m_slot;
    bool m_geschlossen = false;
    KindMenues *m_menues = nullptr;
    QSet<int> m_gebuendeltFuer;   // logger windows whose new data wait for their refresh
    QAction *mnu_DUmbenennen, *mnu_DCursor, *mnu_DLegende, *mnu_DSymbole, *mnu_DToolbar, *mnu_DZoomAlles,
        *mnu_DZoomZurueck, *mnu_DKurvenHinzufuegen, *mnu_DKurvenLoeschen, *mnu_DLabelHinzufuegen,
        *mnu_DLabelsLoeschen, *mnu_DSettings;
    QAction *mnu_DOeffnen, *mnu_DSchliessen, *mnu_DProjektOeffnen, *mnu_DProjektSpeichern, *mnu_DDrucken;
};
