/*
 * Builds the contents of a report on one logger session. Each method reads the session's record
 * (LoggerModell, its LoggerDaten and the Kontext) when it is called, so nothing is kept between
 * calls. The header follows the logger window's own fields. The settings and info rows come from
 * LoggerRegister's display state, which each method refreshes first. The table reuses
 * LoggerDatenTabelle, so the report's cells and headers match the window's. The diagram copies
 * every series with its record times.
 */
#include "logger/LoggerBericht.h"

#include "base/Kontext.h"
#include "base/Zeittexte.h"
#include "base/Zeitzone.h"
#include "logger/KanalKennung.h"
#include "logger/LoggerDatenTabelle.h"
#include "logger/LoggerRegister.h"
#include "logger/LoggerSitzung.h"
#include "logger/LoggerTexte.h"

#include <algorithm>
#include <limits>

namespace {

// Text numbers passed to Kontext::Text for the titles of the header fields.
constexpr int TextName = 960, TextId = 919, TextTyp = 918, TextDatensaetze = 907, TextErster = 904, TextLetzter = 905,
              TextIntervall = 956, TextKommentar = 972;
// Logger values above this are error codes (the diagrams leave a gap).
constexpr double FehlerGrenze = 13056;

// Removes only one trailing colon, so a label text can serve as a field title; any other text
// comes back unchanged.
QString ohneDoppelpunkt(QString t)
{
    return t.endsWith(QLatin1Char(':')) ? t.chopped(1) : t;
}

} // namespace

LoggerBericht::LoggerBericht(LoggerSitzung &sitzung) : m_s(sitzung) {}

QString LoggerBericht::titel() const
{
    return m_s.titel();
}

QList<BerichtFeld> LoggerBericht::kopfFelder() const
{
    const Kontext &ctx = m_s.kontext();
    const LoggerModell &m = m_s.modell();
    const LoggerDaten &d = m.daten;
    // With a time zone set, times are shown as local time; without one, as stored (standard time).
    const auto ort = [&](Datum t) { return ctx.zeitzone ? ctx.zeitzone->ZuOrtszeit(t) : t; };
    // Channel 1's ID comes first, then " - " and the ID of each further channel, the same way the
    // window header builds it.
    QString ids = kennung::text(m.ID);
    for (int k = 1; k < m.P_Serien(); ++k)
        ids += QStringLiteral(" - ") + m.kanal[k].IDText;
    QList<BerichtFeld> f;
    // The name field appears only when a name is set; the ID field always does.
    if (!m.MyName.isEmpty())
        f.append({ohneDoppelpunkt(ctx.Text(TextName)), m.MyName});
    f.append({ctx.Text(TextId), ids});
    if (!m.P_LoggerTyp.trimmed().isEmpty())
        f.append({ctx.Text(TextTyp), m.P_LoggerTyp});
    // The record count is always listed, and is 0 when the data count as empty (no records or no
    // series). First and last times appear only when there are records.
    f.append({ctx.Text(TextDatensaetze), QString::number(d.leer() ? 0 : d.P_Daten_Datensaetze())});
    if (!d.leer()) {
        f.append({ctx.Text(TextErster), loggertext::DatumZeitKurz(ctx, ort(d.DatenStart()))});
        f.append({ctx.Text(TextLetzter), loggertext::DatumZeitKurz(ctx, ort(d.DatenStopp()))});
    }
    // The interval appears only for a positive cycle; a cycle of 0 or below leaves it out.
    if (d.DatenZyklus() > 0)
        f.append({ctx.Text(TextIntervall), DauerText(ctx, d.DatenZyklus())});
    if (!m.P_DatenKommentar.trimmed().isEmpty())
        f.append({ctx.Text(TextKommentar), m.P_DatenKommentar});
    return f;
}

QList<QStringList> LoggerBericht::einstellungsZeilen() const
{
    // What the Settings tab shows, from the record (nothing is read from the logger here).
    LoggerRegister &r = m_s.register_();
    // Refreshes the register's settings display before reading it. Only the rows marked visible
    // become report rows, each as its title followed by its cells.
    r.Register_EinstellungenZeigeWerte();
    const EinstellungenAnzeige &e = r.einstellungen();
    QList<QStringList> zeilen;
    for (int z = 0; z < EinstellungenAnzeige::Zeilen; ++z)
        if (e.sichtbar[z])
            zeilen.append(QStringList{e.titel[z]} + QStringList(e.zellen[z].cbegin(), e.zellen[z].cend()));
    return zeilen;
}

QList<QStringList> LoggerBericht::infoZeilen() const
{
    LoggerRegister &r = m_s.register_();
    // Same as the settings rows, except that each visible row starts with its group and then its
    // title.
    r.Register_InfoErweitertZeigen();
    const InfoAnzeige &i = r.info();
    QList<QStringList> zeilen;
    for (int z = 0; z < InfoAnzeige::Zeilen; ++z)
        if (i.sichtbar[z])
            zeilen.append(QStringList{i.gruppe[z], i.titel[z]} + QStringList(i.zellen[z].cbegin(), i.zellen[z].cend()));
    return zeilen;
}

QStringList LoggerBericht::tabellenKopf() const
{
    // A temporary table model over the same record, so the titles equal the window's header lines.
    // They are joined by spaces and trimmed at the ends, so a column whose first two lines are
    // empty gives just its third line.
    const LoggerDatenTabelle t(m_s.kontext(), m_s.modell());
    QStringList kopf;
    for (int s = 0; s < t.columnCount(); ++s)
        kopf << t.kopfZeilen(s).join(QLatin1Char(' ')).trimmed();
    return kopf;
}

QList<QStringList> LoggerBericht::tabellenZeilen(Datum von, Datum bis) const
{
    const LoggerDaten &d = m_s.modell().daten;
    QList<QStringList> zeilen;
    // Empty data or a range whose end lies before its start gives no rows. Both limits are
    // compared with the stored record times and both are inclusive.
    if (d.leer() || bis < von)
        return zeilen;
    // The times rise with the record number: the first record of the range by halving.
    qint32 lo = 0, hi = d.P_Daten_Datensaetze();
    // A lower-bound search: lo ends at the first record whose time is not below von, or at the
    // count when every time is earlier. Example: times 0,1,2,3 and von 1.5. mitte 2 (2 ≥ 1.5, hi
    // 2), then mitte 1 (1 < 1.5, lo 2), so the range starts at record 2.
    while (lo < hi) {
        const qint32 mitte = lo + (hi - lo) / 2;
        if (d.P_Daten_T(mitte) < von)
            lo = mitte + 1;
        else
            hi = mitte;
    }
    const LoggerDatenTabelle t(m_s.kontext(), m_s.modell());
    // Rows continue while the time stays within bis. Error codes appear as the table's error
    // texts.
    for (qint32 i = lo; i < d.P_Daten_Datensaetze() && d.P_Daten_T(i) <= bis; ++i) {
        QStringList zellen;
        for (int s = 0; s < t.columnCount(); ++s)
            zellen << t.zelle(i, s);
        zeilen.append(zellen);
    }
    return zeilen;
}

BerichtDiagramm LoggerBericht::diagramm() const
{
    const LoggerModell &m = m_s.modell();
    const LoggerDaten &d = m.daten;
    BerichtDiagramm b;
    b.titel = m_s.titel();
    // Empty data gives series with no points, not series with stale sizes.
    const qint32 n = d.leer() ? 0 : d.P_Daten_Datensaetze();
    // Only series present in both the data and the channel arrays are copied. SerienTitel counts
    // channels from 1, hence k + 1.
    for (int k = 0; k < d.P_Daten_Serien() && k < m.P_Serien(); ++k) {
        BerichtSerie s;
        s.titel = m.SerienTitel(k + 1);
        s.einheit = m.kanal[k].EinheitText;
        s.messart = m.kanal[k].MessartText;
        // Every series carries alarm limits, taken from its channel's display minimum and maximum.
        s.alarm = true;
        s.alarmMin = m.kanal[k].AnzeigeMin;
        s.alarmMax = m.kanal[k].AnzeigeMax;
        s.zeit.resize(n);
        s.werte.resize(n);
        const double *werte = d.serie(k);
        for (qint32 i = 0; i < n; ++i) {
            s.zeit[i] = d.P_Daten_T(i);
            // Only values strictly above FehlerGrenze become NaN; a value equal to it is kept.
            s.werte[i] = werte[i] > FehlerGrenze ? std::numeric_limits<double>::quiet_NaN() : werte[i];
        }
        b.serien.append(s);
    }
    return b;
}
