#pragma once
#include "ranconn/EditPruefung.h"
#include "ranconn/RanconnExport.h"

#include <QDialog>
#include <QMap>

#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ranconn {

class Allgemeines;

// The dialog in which the user creates a connection record (edit index 0) or
// changes record k of the table. It lists the serial ports the bus library
// finds, tests the chosen port, checks the entries and leaves its results in
// the shared state. Cancel changes nothing.
class RANCONN_EXPORT frm_Edit : public QDialog
{
    Q_OBJECT
public:
    frm_Edit(Allgemeines &a, int editIndex, QWidget *parent = nullptr);
    ~frm_Edit() override;

    int EditIndex() const { return m_editIndex; }
    // Loading an existing record failed (its port cannot be opened): the
    // dialog is not to be shown.
    bool CloseOnActivate() const { return m_closeOnActivate; }

    // The entries as they stand.
    EditEingabe Eingabe() const;

    // Controls, by the names the rules speak of.
    QRadioButton *opt_remote[2];
    QLabel *img_remote[2];
    QComboBox *cmb_ComPorts;
    QMap<int, QRadioButton *> opt_Converter;   // by converter kind
    QLabel *img_Converter;
    QLabel *lbl_LocName, *lbl_Name, *lbl_Number, *lbl_min, *lbl_AdditionalSettings;
    QLineEdit *txb_LocName, *txb_Name, *txb_Number, *txb_min;
    QCheckBox *chk_OffHook;
    QGroupBox *frm_Port, *frm_Converter, *frm_Number, *frm_OffHook;
    QPushButton *btn_Ok, *btn_Cancel;

    void btn_Ok_Click();

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void aufbauen();
    void texteSetzen();
    void portsFuellen();
    bool satzLaden();
    void artGewaehlt();
    void konverterGewaehlt();
    int16_t gewaehlterKonverter() const;

    Allgemeines &m_a;
    int m_editIndex;
    bool m_closeOnActivate = false;
    int16_t m_konverterOhneKnopf = -1;   // a stored kind that none of the buttons offers
    QButtonGroup *m_konverterGruppe;
    QWidget *m_lokal;
};

} // namespace ranconn
