#pragma once
#include "ranconn/RanconnExport.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>

namespace ranconn {

class Haekchenliste;

// Tick list of loggers: one row per logger, a tick box with its name and
// its designations beside it. Rows are numbered from 1.
class RANCONN_EXPORT CL_Logger : public QWidget
{
    Q_OBJECT
public:
    explicit CL_Logger(QWidget *parent = nullptr);

    QString VersionString() const;
    // Appends a row with BezeichnerZahl designations (0 or less: one), the
    // elements 1 .. BezeichnerZahl of the list (element 1 is the first).
    void AddItem(const QString &Name, int32_t BezeichnerZahl, const QStringList &Bezeichnerliste);
    void Init(const QString &LoggerCaption, const QString &BezeichnerCaption);
    // Whether row Index is ticked; false outside 1 .. row count.
    bool Item(int Index) const;
    // Ticks or unticks row Index (ignored outside); Change follows when the
    // tick changed.
    void setItem(int Index, bool wert);
    void Refresh();
    void Clear();
    int16_t ItemCount() const;

    Haekchenliste *liste() const { return m_liste; }

signals:
    void Change();

private:
    void angeklickt(int zeile, int eintrag);

    Haekchenliste *m_liste;
};

} // namespace ranconn
