#pragma once
#include "ranconn/RanconnExport.h"

#include <QWidget>

#include <cstdint>

class QListWidget;

namespace ranconn {

// The list of connections inside CL_Connections: one row per connection, a
// picture for a local or a remote one beside its caption, rows numbered from
// 0, at most one selected.
class RANCONN_EXPORT CL_Anschluesse : public QWidget
{
    Q_OBJECT
public:
    explicit CL_Anschluesse(QWidget *parent = nullptr);

    QString VersionString() const;
    void AddItem(const QString &Name, bool Remote);
    // Whether row Index is selected (false outside the rows).
    bool Item(int Index) const;
    int16_t ListIndex() const;
    // Selects row Index (ignored outside the rows) and no other.
    void setListIndex(int Index);
    void Refresh();
    void Clear();
    int16_t ListCount() const;
    // The caption of row Index up to the first " [" (empty outside the rows).
    QString List(int Index) const;

    // The caption cut before its first " [".
    static QString OhneAnschluss(const QString &caption);

    QListWidget *liste() const { return m_liste; }

signals:
    // The user chose a row (it is the selected one by then).
    void Change();
    void DblClick();

private:
    QListWidget *m_liste;
    int m_index = 0;
    bool m_intern = false;
};

} // namespace ranconn
