#pragma once
// The job editor: name, the connection and its loggers (chosen through the
// connection configuration and connect dialogs), the target files with a
// preview of their names, the cycle with its time of day, and how much data
// a run reads. A thin view over AutoreadEingabe.
#include "autoread/AutoreadEingabe.h"

#include <QDialog>
#include <QList>
#include <QPair>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
struct Kontext;

class frm_AutoreadEingabe final : public QDialog
{
    Q_OBJECT
public:
    // Chooses a connection and its loggers for Autoread (the connection
    // configuration dialog in Autoread mode, then the connect dialog); false
    // when cancelled.
    using LoggerSuche = std::function<bool(QString &anschluss, QList<QPair<int32_t, int16_t>> &auswahl)>;

    frm_AutoreadEingabe(Kontext &ctx, AutoreadEingabe &kern, LoggerSuche suche, QWidget *eltern = nullptr);

    QLineEdit *txb_Name, *txb_Anschluss, *txb_Pfad, *txb_Praefix, *txb_Zeit;
    QListWidget *lst_Logger;
    QPushButton *btn_LoggerSuchen, *btn_Durchsuchen, *btn_Ok, *btn_Cancel;
    QLabel *lbl_Vorschau, *lbl_Wochenhilfe, *lbl_Ueberlappung;
    QCheckBox *chk_SingleFile, *chk_Export, *chk_Diagramm;
    std::array<QRadioButton *, 3> opt_Zyklus{};   // 0 monthly, 1 weekly, 2 daily
    QComboBox *cmb_Monatstag, *cmb_Wochentag, *cmb_Ueberlappung;
    std::array<QRadioButton *, 2> opt_Daten{};    // 0 all, 1 since the last read

    void btn_Ok_Click();
    void btn_LoggerSuchen_Click();

private:
    void uebernehmen();   // controls -> core
    void zeigen();        // core -> controls that follow a choice

    Kontext &m_ctx;
    AutoreadEingabe &m_kern;
    LoggerSuche m_suche;
};
