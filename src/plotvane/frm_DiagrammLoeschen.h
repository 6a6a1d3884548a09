#pragma once
#include "plotvane/PlotvaneExport.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace plotvane {

// Removal of series: one multi-select list per value axis; OK only while
// an entry is selected.
class PLOTVANE_EXPORT frm_DiagrammLoeschen : public QDialog
{
    Q_OBJECT
public:
    explicit frm_DiagrammLoeschen(QWidget *parent = nullptr);

    // Entries of a group (1, 2) and its axis title; a frame with no entries
    // stays hidden.
    void setzeEintraege(int gruppe, const QStringList &eintraege, const QString &achsenTitel);
    void ordneAn();
    // The selected entries of a group: their numbers (1-based, ascending)
    // and texts.
    QList<int> auswahl(int gruppe) const;
    QStringList auswahlTexte(int gruppe) const;

    bool DialogOk = false;
    QGroupBox *pan_Liste[2] = {};
    QListWidget *Liste[2] = {};
    QPushButton *btn_Ok = nullptr, *btn_Cancel = nullptr;

private:
    void auswahlGeaendert();
};

} // namespace plotvane
