#pragma once
// The data table of a function window as a Qt table model over the window's
// series: no copy and no item per row. Columns: 0 record number, 1 date,
// 2 time, then one per series (series k in column k + 2), headed by its name
// and its unit in brackets. A failure marker shows FunktionsMarkerText.
#include <QAbstractTableModel>
#include <QStringList>

struct Kontext;
class FunktionsFensterModell;

// The text of a failure marker, as the table shows it and every export of
// function data writes it: the bus library's text of the error value an
// error-value marker carries, of the error value 16362 for any other marker;
// the error word when there is no bus library.
QString FunktionsMarkerText(const Kontext &ctx, double marker);

class FunktionsTabelle final : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int ErsteSerienSpalte = 3;

    FunktionsTabelle(const Kontext &ctx, const FunktionsFensterModell &modell, QObject *parent = nullptr);

    // After the series changed: columns and rows anew, or only the values.
    void neuAufbauen();
    void werteGeaendert();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The two header lines of a column.
    QStringList kopfZeilen(int spalte) const;
    QString zelle(int zeile, int spalte) const;
    // The text of a value of series `serie` (from 1).
    QString wertText(int serie, double wert) const;
    // The texts a column can show at its widest: its widest values and the
    // texts of the markers it holds (grd_Daten_SpaltenFormatieren measures them).
    QStringList breitesteTexte(int spalte) const;

private:
    const Kontext &m_ctx;
    const FunktionsFensterModell &m;
    int m_zeilen = 0;
    int m_spalten = ErsteSerienSpalte;
};
