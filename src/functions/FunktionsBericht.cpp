/*
 * Builds the report parts for one function window straight from its model. It keeps only
 * references, so the context and the model must outlive the report. The table header and the rows
 * come from a fresh FunktionsTabelle on each call, so they show the cells the window's table
 * shows. The diagram copies each series and turns its failure markers into NaN.
 */
#include "functions/FunktionsBericht.h"

#include "base/Kontext.h"
#include "base/Zeittexte.h"
#include "base/Zeitzone.h"
#include "functions/FunktionsFensterModell.h"
#include "functions/FunktionsTabelle.h"
#include "logger/LoggerTexte.h"

#include <algorithm>
#include <limits>

namespace {
constexpr int TextDatensaetze = 907, TextErster = 904, TextLetzter = 905, TextIntervall = 956, TextKommentar = 972;
// Values from here on are failure markers, not results.
constexpr double MarkerGrenze = 1e307;
}

FunktionsBericht::FunktionsBericht(const Kontext &ctx, const FunktionsFensterModell &funktion)
    : m_ctx(ctx), m_f(funktion)
{
}

QString FunktionsBericht::titel() const
{
    return m_f.MyName.isEmpty() ? m_f.caption : m_f.MyName;
}

QList<BerichtFeld> FunktionsBericht::kopfFelder() const
{
    // Times are turned into local time only when the context has a time zone; otherwise they are
    // shown as stored.
    const auto ort = [&](Datum t) { return m_ctx.zeitzone ? m_ctx.zeitzone->ZuOrtszeit(t) : t; };
    // Without series the record count is reported as 0, and the first and last record are left
    // out.
    const qint32 n = m_f.P_Daten_Serien() > 0 ? m_f.P_Daten_Datensaetze() : 0;
    QList<BerichtFeld> f;
    f.append({m_ctx.Text(TextDatensaetze), QString::number(n)});
    if (n > 0) {
        f.append({m_ctx.Text(TextErster), loggertext::DatumZeitKurz(m_ctx, ort(m_f.P_Daten_Start()))});
        f.append({m_ctx.Text(TextLetzter), loggertext::DatumZeitKurz(m_ctx, ort(m_f.P_Daten_Stopp()))});
    }
    if (m_f.P_Daten_Zyklus() > 0)
        f.append({m_ctx.Text(TextIntervall), DauerText(m_ctx, m_f.P_Daten_Zyklus())});
    // The comment is left out when it holds only blanks, but when it is shown, it is shown
    // untrimmed.
    if (!m_f.P_DatenKommentar.trimmed().isEmpty())
        f.append({m_ctx.Text(TextKommentar), m_f.P_DatenKommentar});
    return f;
}

QList<QStringList> FunktionsBericht::einstellungsZeilen() const
{
    // Function documents have no settings rows.
    return {};
}

QList<QStringList> FunktionsBericht::infoZeilen() const
{
    // Each series: its name, its unit and the logger window it is computed from.
    QList<QStringList> zeilen;
    for (int k = 0; k < m_f.P_Daten_Serien(); ++k) {
        const FunktionsSerie &s = m_f.serie(k);
        zeilen.append({s.name, s.einheit, s.def.quellCaption});
    }
    return zeilen;
}

QStringList FunktionsBericht::tabellenKopf() const
{
    const FunktionsTabelle t(m_ctx, m_f);
    QStringList kopf;
    for (int s = 0; s < t.columnCount(); ++s)
        kopf << t.kopfZeilen(s).join(QLatin1Char(' ')).trimmed();
    return kopf;
}

QList<QStringList> FunktionsBericht::tabellenZeilen(Datum von, Datum bis) const
{
    const FunktionsTabelle t(m_ctx, m_f);
    QList<QStringList> zeilen;
    const QVector<double> &zeit = m_f.zeit();
    // lower_bound needs the times sorted in rising order. The rows run from the first time at or
    // after von through the last one at or before bis, both ends included; if von lies after bis,
    // there are no rows.
    const auto erste = std::lower_bound(zeit.cbegin(), zeit.cend(), von);
    for (auto it = erste; it != zeit.cend() && *it <= bis; ++it) {
        // A time's position is also its row in the table.
        const int i = int(it - zeit.cbegin());
        QStringList zellen;
        for (int s = 0; s < t.columnCount(); ++s)
            zellen << t.zelle(i, s);
        zeilen.append(zellen);
    }
    return zeilen;
}

BerichtDiagramm FunktionsBericht::diagramm() const
{
    BerichtDiagramm b;
    b.titel = titel();
    for (int k = 0; k < m_f.P_Daten_Serien(); ++k) {
        const FunktionsSerie &f = m_f.serie(k);
        BerichtSerie s;
        s.titel = f.name;
        s.einheit = f.einheit;
        // The series name also serves as its kind.
        s.messart = f.name;
        s.zeit = m_f.zeit();
        s.werte = f.werte;
        // Markers are 1e307 and up; as NaN they bring no huge value into the diagram's series.
        for (double &w : s.werte)
            if (w >= MarkerGrenze)
                w = std::numeric_limits<double>::quiet_NaN();
        b.serien.append(s);
    }
    return b;
}
