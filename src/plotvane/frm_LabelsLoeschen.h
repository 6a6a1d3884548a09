#pragma once
#include "plotvane/PlotvaneExport.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace plotvane {

// Removal of data labels: a multi-select list of the label texts in label
// order; OK only while a label is selected.
class PLOTVANE_EXPORT frm_LabelsLoeschen : public QDialog
{
    Q_OBJECT
public:
    explicit frm_LabelsLoeschen(QWidget *parent = nullptr);
    void setzeLabels(const QStringList &texte);
    int LabelCount() const;
    // Selected label numbers (1-based), ascending.
    QList<int> auswahl() const;

    bool DialogOk = false;
    QListWidget *Liste = nullptr;
    QPushButton *btn_Ok = nullptr, *btn_Cancel = nullptr;
};

} // namespace plotvane
