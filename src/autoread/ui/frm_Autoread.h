#pragma once
// The Autoread job list: the on/off switch, the jobs with Add, Edit and
// Delete, the report file with its contents and its delete button, and OK.
// A thin view over AutoreadListe; the job editor opens from here.
#include "autoread/AutoreadListe.h"
#include "autoread/ui/frm_AutoreadEingabe.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
struct Kontext;
class AutoreadAuftraege;

class frm_Autoread final : public QDialog
{
    Q_OBJECT
public:
    struct Umfeld
    {
        // A connection is in use (no job can be added then).
        std::function<bool()> verbindungInBenutzung;
        // The connection and loggers of a job (the editor's search button).
        frm_AutoreadEingabe::LoggerSuche loggerSuche;
        // Runs the editor (exec by default; a test answers instead).
        std::function<int(frm_AutoreadEingabe &)> eingabeZeigen;
    };

    frm_Autoread(Kontext &ctx, AutoreadAuftraege &auftraege, Umfeld umfeld, QWidget *eltern = nullptr);

    AutoreadListe &logik() { return m_liste; }

    QCheckBox *chk_Aktiv;
    QListWidget *lst_Auftraege;
    QPushButton *btn_Hinzufuegen, *btn_Bearbeiten, *btn_Loeschen;
    QLineEdit *txb_Bericht;
    QPushButton *btn_Durchsuchen, *btn_DateiLoeschen, *btn_Ok;
    QPlainTextEdit *txb_Inhalt;

    void btn_Hinzufuegen_Click();
    void btn_Bearbeiten_Click();
    void btn_Loeschen_Click();
    void btn_Ok_Click();

private:
    void listeZeigen();
    void berichtZeigen();
    void eingabe(int auftrag);

    Kontext &m_ctx;
    AutoreadAuftraege &m_auftraege;
    Umfeld m_umfeld;
    AutoreadListe m_liste;
};
