/*
 * A Qt table model that reads each cell directly from LoggerModell's data when a view asks. It
 * caches only the row and column counts and, per series, the distinct error codes. neuAufbauen
 * must therefore run after the data or channels change; it wraps the rebuild in a model reset so
 * that attached views reload. zelle serves both the display role and other users such as the
 * report. kopfZeilen supplies the header lines that headerData combines.
 */
#include "logger/LoggerDatenTabelle.h"

#include "base/Kontext.h"
#include "base/Zeittexte.h"
#include "base/Zeitzone.h"
#include "bus/BusVerbindung.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerTexte.h"

#include <cmath>

namespace {
constexpr int TextNr = 908, TextDatum = 909, TextZeit = 910;
}

LoggerDatenTabelle::LoggerDatenTabelle(const Kontext &ctx, const LoggerModell &modell, QObject *parent)
    : QAbstractTableModel(parent), m_ctx(ctx), m(modell)
{
    // The counts and error codes are built once here; later changes to the record need another
    // neuAufbauen.
    neuAufbauen();
}

void LoggerDatenTabelle::neuAufbauen()
{
    beginResetModel();
    const LoggerDaten &d = m.daten;
    // Empty data gives no rows and only the three fixed columns.
    m_zeilen = d.leer() ? 0 : d.P_Daten_Datensaetze();
    m_spalten = ErsteKanalSpalte + (d.leer() ? 0 : d.P_Daten_Serien());
    // One set per series even for empty data. The scan records each distinct error code, rounded
    // to an integer, for fehlerTexte.
    m_fehlercodes = QVector<QSet<qint64>>(d.P_Daten_Serien());
    for (int s = 0; s < d.P_Daten_Serien() && m_zeilen > 0; ++s) {
        const double *w = d.serie(s);
        for (qint32 i = 0; i < m_zeilen; ++i)
            if (LoggerDaten::istFehlerwert(w[i]))
                m_fehlercodes[s].insert(std::llround(w[i]));
    }
    endResetModel();
}

int LoggerDatenTabelle::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_zeilen;
}

int LoggerDatenTabelle::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_spalten;
}

QString LoggerDatenTabelle::zelle(int zeile, int spalte) const
{
    const LoggerDaten &d = m.daten;
    if (zeile < 0 || zeile >= m_zeilen || spalte < 0 || spalte >= m_spalten)
        return QString();
    // Column 0 numbers records from 1. Columns 1 and 2 show the date and the time of the same
    // record, converted to local time when a time zone is set.
    if (spalte == 0)
        return QString::number(zeile + 1);
    if (spalte <= 2) {
        const Datum t = m_ctx.zeitzone ? m_ctx.zeitzone->ZuOrtszeit(d.P_Daten_T(zeile)) : d.P_Daten_T(zeile);
        return spalte == 1 ? DatumText(m_ctx, t) : UhrzeitText(m_ctx, t);
    }
    const int serie = spalte - ErsteKanalSpalte;
    const double wert = d.P_Daten_Y(serie, zeile);
    // An error code shows the bus connection's text for it, or the generic error word when there
    // is no connection.
    if (LoggerDaten::istFehlerwert(wert))
        return m_ctx.verbindung ? m_ctx.verbindung->FehlerwertText(wert) : m_ctx.FehlerWort();
    // Decimal places come from the channel, or 0 when the series has no channel entry.
    const int dp = serie < m.kanal.size() ? m.kanal[serie].DP : 0;
    return loggertext::Wert(m_ctx, wert, dp);
}

QVariant LoggerDatenTabelle::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return zelle(index.row(), index.column());
    // Record-number and value columns align right; the date and time columns align left.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(index.column() >= ErsteKanalSpalte || index.column() == 0
                                                     ? Qt::AlignRight | Qt::AlignVCenter
                                                     : Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

QStringList LoggerDatenTabelle::kopfZeilen(int spalte) const
{
    // The fixed columns put their title in the third line, level with the unit line of the channel
    // columns.
    if (spalte < ErsteKanalSpalte) {
        const int text = spalte == 0 ? TextNr : spalte == 1 ? TextDatum : TextZeit;
        return {QString(), QString(), m_ctx.Text(text)};
    }
    const int serie = spalte - ErsteKanalSpalte;
    // A series beyond the channel array gets no header lines.
    if (serie >= m.kanal.size())
        return {};
    const LoggerKanal &k = m.kanal[serie];
    const QString einheit = QLatin1Char('[') + k.EinheitText + QLatin1Char(']');
    if (!m.LoggerBezeichner)
        return {QString(), einheit, einheit};
    return {k.Bezeichner, k.MessartText + QStringLiteral(" ") + einheit,
            k.EinheitText == QLatin1String(" ") ? QString() : einheit};
}

QVariant LoggerDatenTabelle::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    QStringList z = kopfZeilen(section);
    // Rows 0 and 1 of a logger without designations are one merged cell.
    if (section >= ErsteKanalSpalte && !m.LoggerBezeichner && z.size() == 3)
        return z[1];
    // Leading empty lines are dropped and the rest are stacked as lines, so a fixed column's
    // header is just its title.
    while (!z.isEmpty() && z.first().isEmpty())
        z.removeFirst();
    return z.join(QLatin1Char('\n'));
}

QStringList LoggerDatenTabelle::fehlerTexte(int serie) const
{
    QStringList texte;
    if (serie < 0 || serie >= m_fehlercodes.size())
        return texte;
    // The order follows QSet iteration, not the data. The codes reflect the data as of the last
    // neuAufbauen.
    for (qint64 code : m_fehlercodes[serie])
        texte << (m_ctx.verbindung ? m_ctx.verbindung->FehlerwertText(double(code)) : m_ctx.FehlerWort());
    return texte;
}
