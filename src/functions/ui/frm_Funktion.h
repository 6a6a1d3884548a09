#pragma once
// The function window: up to ten series computed from a logger window's
// channels, shown as a table with an info grid and a comment, with a toolbar
// (Name, Add, Edit, Remove) and the program's menus. Its state and every
// rule live in FunktionsFensterModell; this window shows it and asks.
#include "base/LetzteDateienMenue.h"
#include "functions/FunktionsFensterModell.h"

#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QTableView;
class QTableWidget;
class QToolBar;
struct Kontext;
class DateiDialog;
class ExportDialogAnzeige;
class Funktionszugang;
class FunktionsDatei;
class FunktionsTabelle;
class KindFensterUmgebung;
class KindMenues;
class StatistikTafel;

class frm_Funktion final : public QWidget, public LetzteDateienMenue
{
    Q_OBJECT
public:
    frm_Funktion(Kontext &ctx, KindFensterUmgebung &umgebung, Funktionszugang &fenster, int slot,
                 QWidget *eltern = nullptr);
    ~frm_Funktion() override;

    FunktionsFensterModell &modell() { return m; }
    const FunktionsFensterModell &modell() const { return m; }
    int MyIndex() const { return m.MyIndex; }
    QString caption() const { return windowTitle(); }

    // A window for a function file: reads it; false when it could not.
    bool dateiLaden(const QString &pfad);
    // Dialogs the window uses (set by the shell; tests set their own).
    void setzeDialoge(DateiDialog *dateiDialog, ExportDialogAnzeige *exportDialog);

    // --- Commands (toolbar and Function menu)
    void SeriesAdd();
    void SeriesEdit();
    void SeriesDelete();
    void Rename();
    void mnu_DSpeichern_Click();
    int DateiSpeichernUnter();
    void DateiExportieren();

    // --- The views
    void ZeigeTabelle();
    void ZeigeDatenInfo();
    // Column widths: 0 formats every column, else the column of that series' column index.
    void grd_Daten_SpaltenFormatieren(int spalte);
    void CheckMenues();
    void aktivieren();
    bool speichernAktiv() const;
    QList<QMenu *> menues() const;
    QMenu *funktionsMenue() const;
    void LetzteDateienZeigen(const QStringList &dateien) override;
    void setzeVerbindungsMenueAktiv(bool) { CheckMenues(); }
    // Closes without asking.
    void entladen();
    // Exit: the unsaved-data question now, the close later without it.
    bool vorBeendenFragen();
    void fragenVergessen() { m_gefragt = false; }

    QToolBar *Toolbar1;
    QAction *btn_Name, *btn_Add, *btn_Edit, *btn_Remove;
    QLabel *lbl_MyName;
    QTabWidget *Register;
    QTableWidget *grd_DatenInfo;
    QTableView *grd_Daten;
    StatistikTafel *m_statistik;   // under the table, over its records or its selected rows
    QPlainTextEdit *txb_Kommentar;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void aufbauen();
    void menuesAufbauen();
    void datenGeaendert(bool anzahlGeaendert);
    void kommentarGeaendert();
    void captionSetzen();
    void kontextMenue(QWidget *w);
    void breiteAnpassen();
    bool befehl();
    bool ungespeichertFragen();

    Kontext &m_ctx;
    KindFensterUmgebung &m_umgebung;
    Funktionszugang &m_fenster;
    FunktionsFensterModell m;
    std::unique_ptr<FunktionsDatei> m_datei;
    FunktionsTabelle *m_tabelle = nullptr;
    KindMenues *m_menues = nullptr;
    DateiDialog *m_dateiDialog = nullptr;
    ExportDialogAnzeige *m_exportDialog = nullptr;
    bool m_kommentarSetzen = false;
    bool m_schliessenErlaubt = false;
    bool m_gefragt = false;   // the unsaved-data question was answered for an Exit
    bool m_geschlossen = false;
    QAction *mnu_DSpeichern, *mnu_DSpeichernUnter, *mnu_DSchliessen, *mnu_DDrucken, *mnu_DExport, *mnu_DOeffnen,
        *mnu_DProjektOeffnen, *mnu_DProjektSpeichern;
    QAction *mnu_FUmbenennen, *mnu_FAdd, *mnu_FEdit, *mnu_FDelete;
};
