/*
 * Presents a function window's series as a Qt table model whose cells are all read on demand from
 * the FunktionsFensterModell. neuAufbauen caches the row and column counts and resets the model.
 * werteGeaendert rebuilds only when those counts no longer match; otherwise it just signals that
 * every cell and header changed. Column 0 shows the 1-based record number, columns 1 and 2 the
 * record's date and time, and later columns the series values. breitesteTexte supplies the
 * candidate texts for measuring a column's width.
 */
#include "functions/FunktionsTabelle.h"

#include "base/Kontext.h"
#include "base/Zeittexte.h"
#include "base/Zeitzone.h"
#include "bus/BusVerbindung.h"
#include "functions/Arithmetikfunktionen.h"
#include "functions/FunktionsFensterModell.h"
#include "logger/LoggerTexte.h"

#include <QSet>

#include <algorithm>

namespace {
constexpr int TextNr = 908, TextDatum = 909, TextZeit = 910;
} // namespace

FunktionsTabelle::FunktionsTabelle(const Kontext &ctx, const FunktionsFensterModell &modell, QObject *parent)
    : QAbstractTableModel(parent), m_ctx(ctx), m(modell)
{
    neuAufbauen();
}

void FunktionsTabelle::neuAufbauen()
{
    beginResetModel();
    // With no series the table has no rows, even when the model reports records.
    m_zeilen = m.P_Daten_Serien() > 0 ? m.P_Daten_Datensaetze() : 0;
    m_spalten = ErsteSerienSpalte + m.P_Daten_Serien();
    endResetModel();
}

void FunktionsTabelle::werteGeaendert()
{
    const int zeilen = m.P_Daten_Serien() > 0 ? m.P_Daten_Datensaetze() : 0;
    // A changed count needs a model reset, because dataChanged may only name indices the view
    // already knows.
    if (zeilen != m_zeilen || m_spalten != ErsteSerienSpalte + m.P_Daten_Serien()) {
        neuAufbauen();
        return;
    }
    // Without this guard, an empty table would build index(-1, …) for the changed range.
    if (m_zeilen > 0)
        emit dataChanged(index(0, 0), index(m_zeilen - 1, m_spalten - 1));
    emit headerDataChanged(Qt::Horizontal, 0, m_spalten - 1);
}

int FunktionsTabelle::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_zeilen;
}

int FunktionsTabelle::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_spalten;
}

QString FunktionsMarkerText(const Kontext &ctx, double marker)
{
    if (!ctx.verbindung)
        return ctx.FehlerWort();
    // A marker that carries no error value, such as a calculation-error marker, is shown with the
    // text of KeinErgebnisFehlerwert.
    return ctx.verbindung->FehlerwertText(arithmetik::istFehlerwertMarker(marker)
                                              ? arithmetik::FehlerwertAusMarker(marker)
                                              : arithmetik::KeinErgebnisFehlerwert);
}

QString FunktionsTabelle::wertText(int serie, double wert) const
{
    if (arithmetik::istMarker(wert))
        return FunktionsMarkerText(m_ctx, wert);
    // serie counts from 1. A number outside the model's series falls back to 0 decimal places.
    const int dp = serie >= 1 && serie <= m.P_Daten_Serien() ? m.serie(serie - 1).dp : 0;
    return loggertext::Wert(m_ctx, wert, dp);
}

QString FunktionsTabelle::zelle(int zeile, int spalte) const
{
    // A cell outside the cached counts gives an empty string instead of reading the model.
    if (zeile < 0 || zeile >= m_zeilen || spalte < 0 || spalte >= m_spalten)
        return QString();
    if (spalte == 0)
        return QString::number(zeile + 1);
    if (spalte <= 2) {
        // Model records count from 1 and rows from 0, so row 0 is record 1. The time is converted
        // to local time only when the context has a zone.
        const Datum t = m_ctx.zeitzone ? m_ctx.zeitzone->ZuOrtszeit(m.P_Daten_T(zeile + 1)) : m.P_Daten_T(zeile + 1);
        return spalte == 1 ? DatumText(m_ctx, t) : UhrzeitText(m_ctx, t);
    }
    // With ErsteSerienSpalte at 3, column 3 is series 1 and column 4 is series 2.
    const int serie = spalte - ErsteSerienSpalte + 1;
    return wertText(serie, m.P_Daten_Y(serie, zeile + 1));
}

QVariant FunktionsTabelle::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return zelle(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(index.column() >= ErsteSerienSpalte || index.column() == 0
                                                     ? Qt::AlignRight | Qt::AlignVCenter
                                                     : Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

QStringList FunktionsTabelle::kopfZeilen(int spalte) const
{
    switch (spalte) {
    case 0: return {m_ctx.Text(TextNr), QString()};
    case 1: return {m_ctx.Text(TextDatum), QString()};
    case 2: return {m_ctx.Text(TextZeit), QString()};
    default: break;
    }
    const int serie = spalte - ErsteSerienSpalte + 1;
    if (serie < 1 || serie > m.P_Daten_Serien())
        return {QString(), QString()};
    const QString einheit = m.P_Daten_Einheit(serie);
    // The unit line is left empty when there is no unit; a unit "V" becomes "[V]".
    return {m.P_Daten_Messart(serie), einheit.isEmpty() ? QString() : QLatin1Char('[') + einheit + QLatin1Char(']')};
}

QVariant FunktionsTabelle::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QStringList z = kopfZeilen(section);
    // the first three columns head both rows with one text
    return section < ErsteSerienSpalte ? z[0] : z.join(QLatin1Char('\n'));
}

QStringList FunktionsTabelle::breitesteTexte(int spalte) const
{
    const int serie = spalte - ErsteSerienSpalte + 1;
    if (serie < 1 || serie > m.P_Daten_Serien())
        return {};
    // With fixed decimals the widest value is the largest or the smallest;
    // each marker kind is measured by its text.
    double groesster = -HUGE_VAL, kleinster = HUGE_VAL;
    bool rechenfehler = false;
    // Each distinct error value is kept once, so its text is measured only once.
    QSet<qint64> fehlerwerte;
    for (double w : m.serie(serie - 1).werte) {
        if (arithmetik::istFehlerwertMarker(w))
            fehlerwerte.insert(qint64(arithmetik::FehlerwertAusMarker(w)));
        else if (arithmetik::istMarker(w))
            rechenfehler = true;
        else {
            groesster = std::max(groesster, w);
            kleinster = std::min(kleinster, w);
        }
    }
    QStringList texte;
    // The test fails only when no plain value was seen, since both extremes then keep their
    // opposite infinite start values.
    if (groesster >= kleinster)
        texte << wertText(serie, groesster) << wertText(serie, kleinster);
    if (rechenfehler)
        texte << wertText(serie, arithmetik::KeinErgebnis);
    for (qint64 f : fehlerwerte)
        texte << wertText(serie, arithmetik::FehlerwertMarker(double(f)));
    return texte;
}
