#pragma once
// The read-data table of a logger window as a Qt table model over the
// record's data: no copy and no item per row, so ten million records scroll
// as fast as ten. Columns: 0 record number, 1 date, 2 time, then one per
// channel (channel c in column c + 2). A stored value of 16352 or more shows
// its error text. The three header rows are the lines of each column's header.
#include <QAbstractTableModel>
#include <QSet>
#include <QVector>

struct Kontext;
class LoggerModell;

class LoggerDatenTabelle final : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int ErsteKanalSpalte = 3;

    LoggerDatenTabelle(const Kontext &ctx, const LoggerModell &modell, QObject *parent = nullptr);

    // Rebuilds from the record (new data, or new channel descriptions).
    void neuAufbauen();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The header lines of a column (three with designations, else two).
    QStringList kopfZeilen(int spalte) const;
    // The distinct error texts of a channel's column (0-based series).
    QStringList fehlerTexte(int serie) const;
    // The text of one cell (also for column widths and the clipboard).
    QString zelle(int zeile, int spalte) const;

private:
    const Kontext &m_ctx;
    const LoggerModell &m;
    QVector<QSet<qint64>> m_fehlercodes;   // per series: the error codes it holds
    int m_zeilen = 0;
    int m_spalten = ErsteKanalSpalte;
};
