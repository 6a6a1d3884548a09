#pragma once
// The logger window: the view of one logger session (a connected logger or
// a data file). It shows the session's record and what its command
// sequences keep: the header, the device tab with the measured values, the
// state and the logger table, the recordings, the read data as a table, the
// comment; the Settings and About tabs show the session's settings register.
#include "base/LetzteDateienMenue.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSitzung.h"
#include "logger/LoggerSteuerung.h"

#include <QWidget>

#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
struct Kontext;
class BerichtSenke;
class LoggerDatenTabelle;
class LoggerFensterUmgebung;
class LoggerRegisterSeiten;
class StatistikTafel;

class frm_Logger final : public QWidget, public LetzteDateienMenue
{
    Q_OBJECT
public:
    // Tabs of `Register`.
    enum Tab { TabGeraet = 0, TabAufzeichnungen, TabDaten, TabKommentar, TabEinstellungen, TabInfo };
    static constexpr int MaxNamenLaenge = 80;

    // The window shows `sitzung` (which has its slot already, and a live
    // logger identified); its caption is the session's title.
    frm_Logger(Kontext &ctx, LoggerFensterUmgebung &umgebung, std::shared_ptr<LoggerSitzung> sitzung,
               QWidget *eltern = nullptr);
    ~frm_Logger() override;

    // The window of an identified live logger shows it for the first time.
    void geladen();

    int MyIndex() const { return m.MyIndex; }
    bool autoread() const { return m_sitzung->still(); }
    LoggerSitzung &sitzung() { return *m_sitzung; }
    const std::shared_ptr<LoggerSitzung> &geteilteSitzung() const { return m_sitzung; }
    LoggerModell &modell() { return m; }
    const LoggerModell &modell() const { return m; }
    LoggerSteuerung &steuerung() { return *m_steuerung; }
    QString caption() const { return windowTitle(); }

    // Builds the data table and the data-info table from the record.
    void ZeigeTabelle();
    // Fills every view from the record and the command sequences' state.
    void anzeigen();
    void CheckMenues();
    // Activation: the active logger window of the main window.
    void aktivieren();
    // Closes without asking (the logger was lost, a file could not be read).
    void entladen();
    // Exit: the unsaved-data question now, the close later without it
    // (see KindFenster::vorBeendenFragen).
    bool vorBeendenFragen();
    void fragenVergessen() { m_gefragt = false; }
    // Lays the legend frames out again (the legend option changed).
    void legendenAnzeigen();
    void setzeVerbindungsMenueAktiv(bool aktiv);
    bool speichernAktiv() const;
    // The menus the main window shows while this window is active.
    QList<QMenu *> menues() const;
    QMenu *loggerMenue() const { return mnu_Logger; }

    QTabWidget *register_() const { return Register; }
    QTableView *datenTabelle() const { return grd_Daten; }

    void LetzteDateienZeigen(const QStringList &dateien) override;

    // Comment template (Comment tab): load it into the comment box.
    void VorlageLaden();
    // After a read-out (which has applied the comment template): the data tab and its table.
    void nachAuslesen();
    // Before a read-out changes the data: the data grid and legend go out of sight.
    void datenVerbergen();

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void aufbauen();
    QWidget *geraetSeite();
    QWidget *aufzeichnungenSeite();
    QWidget *datenSeite();
    QWidget *kommentarSeite();
    void menuesAufbauen();
    void beschriften();
    void kopfAnzeigen();
    void geraetAnzeigen();
    void aufzeichnungenAnzeigen();
    void datenInfoAnzeigen();
    void spaltenBreiten();
    void tabGewechselt(int tab);
    void nameGeaendert(const QString &text);
    void kommentarGeaendert();
    void vorlageAendern();
    void vorlageOptionen();
    void aufzeichnungDoppelklick(int zeile);
    void befehl(int befehlNr);
    void zeigeDatenGrid(bool sichtbar);
    void alleKinderBeobachten();
    void verzoegertSchliessen();
    void fensterListe();
    bool fragenUndSchliessen();
    bool ungespeichertFragen();

    Kontext &m_ctx;
    LoggerFensterUmgebung &m_umgebung;
    std::shared_ptr<LoggerSitzung> m_sitzung;
    LoggerModell &m;
    LoggerSteuerung *m_steuerung;
    std::unique_ptr<LoggerRegisterSeiten> m_register;   // Settings and About tabs; goes first
    LoggerDatenTabelle *m_tabelle = nullptr;
    bool m_ohneFrage = false;
    bool m_gefragt = false;   // the unsaved-data question was answered for an Exit
    bool m_habeDaten = false;
    QString m_aufzeichnungenStand;
    QList<QAction *> m_fensterEintraege;

    // Header
    QLabel *lbl_MyName, *lbl_SerienCaption, *lbl_ID, *lbl_TypCaption, *lbl_Typ, *lbl_Version;
    QTabWidget *Register;
    // Device tab
    QTableWidget *grd_Messungen, *grd_Logger;
    QLabel *pic_Zustand, *lbl_Zustand, *lbl_BatterieCaption, *lbl_Batterie;
    QProgressBar *prg_Batterie;
    QPushButton *btn_Clock, *btn_AlarmReset, *btn_Normsignal;
    // Recordings tab
    QTableWidget *grd_Aufzeichnungen;
    // Read-data tab
    QTableWidget *grd_DatenInfo;
    QTableView *grd_Daten;
    QGroupBox *fra_Legende[2];
    QLabel *lbl_Legende[2];
    QLabel *lbl_KeineDaten, *lbl_KeineDaten2;
    StatistikTafel *m_statistik = nullptr;   // under the table, over its records or its selected rows
    // Comment tab
    QPlainTextEdit *txb_Kommentar;
    QLabel *lbl_NameCaption;
    QLineEdit *txb_Name;
    QGroupBox *fra_Vorlage;
    QLineEdit *txb_Vorlage;
    QPushButton *btn_VorlageAendern, *btn_VorlageLaden;
    QCheckBox *chk_Automatisch, *chk_Ueberschreiben;
    QWidget *m_einstellungenSeite, *m_infoSeite, *m_kommentarSeite;

    // Menus
    QMenu *mnu_Datei, *mnu_Logger, *mnu_Funktion, *mnu_Diagramm, *mnu_Konfiguration, *mnu_Fenster, *mnu_InfoMenue;
    QAction *mnu_DOeffnen, *mnu_DSpeichern, *mnu_DSpeichernUnter, *mnu_DSchliessen, *mnu_DAnsichtOeffnen,
        *mnu_DAnsichtSpeichern, *mnu_DDrucken, *mnu_DExport, *mnu_DEnde;
    QAction *mnu_DLetzteDatei[5] = {};
    QAction *mnu_LVerbinden, *mnu_LStarten, *mnu_LStoppen, *mnu_LLesen, *mnu_LLegenden, *mnu_LStartTrenner, *mnu_LTrennen;
    QAction *mnu_FNeu, *mnu_GNeu, *mnu_KAnschluss, *mnu_KAutoread, *mnu_KSprache;
    QAction *mnu_WVertikal, *mnu_WHorizontal, *mnu_WKaskade, *mnu_WSymbole, *mnu_Info, *mnu_Hilfe;
};
