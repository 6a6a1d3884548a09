#pragma once
// The function definition dialog: kind, sources, constants, name, unit and
// decimal places of a new series or of one to edit. OK runs the checks and
// hands the series to the function window (FunktionsEingabe).
#include "functions/FunktionsEingabe.h"
#include "functions/Funktionsrechner.h"

#include <QDialog>
#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QGridLayout;
class FunktionsFensterModell;
namespace ranconn {
class CL_Kurven;
}

class frm_FunktionsEingabe final : public QDialog
{
    Q_OBJECT
public:
    // Edit mode when `serie` is 1 or more: the dialog shows that series' definition.
    frm_FunktionsEingabe(Kontext &ctx, Fensterzugang &fenster, FunktionsFensterModell &funktion, int serie,
                         QWidget *eltern = nullptr);

    QComboBox *cmb_Funktion, *cmb_DP;
    QLabel *lbl_Beschreibung;
    QLineEdit *txb_Name, *txb_Einheit;
    QVector<ranconn::CL_Kurven *> Kurven1;
    QVector<QLabel *> lbl_Variablen;
    QVector<QLineEdit *> txb_Konstanten;
    QVector<QLabel *> lbl_Konstanten;
    QPushButton *btn_Ok, *btn_Cancel;

    // The decimal-places entries: "0 (X)", "1 (X,X)" ... with the locale's separator.
    static QStringList dpEintraege(const QString &dezimal);
    // The kind shown (FunktionZeigen).
    void FunktionZeigen();
    // What OK does; the check's text when one failed (the dialog stays open).
    int ok();

private:
    void auswahlGeaendert();
    void listeFuellen(ranconn::CL_Kurven *liste);
    void markieren(ranconn::CL_Kurven *liste, int slot, int kanal);

    Kontext &m_ctx;
    FunktionsFensterModell &m_funktion;
    FunktionsEingabe m_eingabe;
    Funktionsrechner m_rechner;
    QVector<FunktionsEingabe::Eintrag> m_eintraege;
    QGridLayout *m_quellen, *m_konstanten;
    bool m_nameGetippt = false, m_einheitGetippt = false;
    int m_gezeigteArt = -1;
};
