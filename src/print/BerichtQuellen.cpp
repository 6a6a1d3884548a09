/*
 * Builds the BerichtQuelle of each document kind. Two adapters present a logger record or a
 * function window as a BerichtTabelle by reading that document's own table model. Free functions
 * gather the header fields, the grids and the statistics. logger and funktion pair a header with a
 * shared table and a statistics closure that holds the context and the document by reference, so
 * both must outlive the source. diagramm collects one header per distinct source window of the
 * diagram's series. loggerKopf fills the identity label and grids by running a LoggerSteuerung and
 * a LoggerRegister of its own over the record.
 */
#include "print/BerichtQuellen.h"

#include "base/Kontext.h"
#include "diagrams/DiagrammZiel.h"
#include "functions/Funktionszugang.h"
#include "functions/FunktionsFensterModell.h"
#include "functions/FunktionsStatistik.h"
#include "functions/FunktionsTabelle.h"
#include "logger/LoggerDatenTabelle.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerRegister.h"
#include "logger/LoggerSteuerung.h"
#include "logger/Statistik.h"

#include <QSet>

#include <utility>

namespace berichtquellen {

namespace {

class LoggerTabelle final : public BerichtTabelle
{
public:
    LoggerTabelle(const Kontext &ctx, const LoggerModell &m) : m(m), m_tabelle(ctx, m) {}
    // An empty data set gives 0 records, and serien below gives 0 series, without asking the data
    // for its counts.
    qint32 datensaetze() const override { return m.daten.leer() ? 0 : m.daten.P_Daten_Datensaetze(); }
    Datum zeit(qint32 satz) const override { return m.daten.P_Daten_T(satz); }
    int serien() const override { return m.daten.leer() ? 0 : m.daten.P_Daten_Serien(); }
    // Only a series that has a channel entry gets a bracketed unit; one past m.kanal gets an empty
    // unit line. Example: a unit " °C " becomes "[°C]". The line count depends only on
    // LoggerBezeichner, so it is the same for every series.
    QStringList kopf(int serie) const override
    {
        // With designations the designation above the unit; else the unit alone.
        const QString einheit = serie < m.kanal.size()
                                    ? QLatin1Char('[') + m.kanal[serie].EinheitText.trimmed() + QLatin1Char(']')
                                    : QString();
        if (m.LoggerBezeichner)
            return {m.P_Bezeichner(serie), einheit};
        return {einheit};
    }
    QString wert(qint32 satz, int serie) const override
    {
        // Series 0 is the model's column ErsteKanalSpalte, so the text is exactly the window's
        // cell, error codes included.
        return m_tabelle.zelle(satz, LoggerDatenTabelle::ErsteKanalSpalte + serie);
    }

private:
    const LoggerModell &m;
    LoggerDatenTabelle m_tabelle;
};

// The function model counts records and series from 1, so zeit and wert add 1 to both: report
// record 0 is the model's record 1.
class FunktionsBerichtTabelle final : public BerichtTabelle
{
public:
    FunktionsBerichtTabelle(const Kontext &ctx, const FunktionsFensterModell &f) : f(f), m_tabelle(ctx, f) {}
    // Without any series the table has no records, whatever the model's record count says.
    qint32 datensaetze() const override { return f.P_Daten_Serien() > 0 ? f.P_Daten_Datensaetze() : 0; }
    Datum zeit(qint32 satz) const override { return f.P_Daten_T(satz + 1); }
    int serien() const override { return f.P_Daten_Serien(); }
    QStringList kopf(int serie) const override
    {
        return m_tabelle.kopfZeilen(FunktionsTabelle::ErsteSerienSpalte + serie);
    }
    // The function window's failure markers, never the logger's error-code rule.
    QString wert(qint32 satz, int serie) const override
    {
        // The 1-based series goes along with its raw value so the function table can apply its own
        // failure markers.
        return m_tabelle.wertText(serie + 1, f.P_Daten_Y(serie + 1, satz + 1));
    }

private:
    const FunktionsFensterModell &f;
    FunktionsTabelle m_tabelle;
};

// Each visible row becomes its title followed by its cells, and hidden rows are dropped. Row
// positions in the result therefore need not match the display's.
BerichtRaster einstellungenRaster(const EinstellungenAnzeige &e)
{
    BerichtRaster r;
    for (int z = 0; z < EinstellungenAnzeige::Zeilen; ++z) {
        if (!e.sichtbar[z])
            continue;
        QStringList zeile{e.titel[z]};
        for (const QString &zelle : e.zellen[z])
            zeile << zelle;
        r << zeile;
    }
    return r;
}

BerichtRaster infoRaster(const InfoAnzeige &i)
{
    BerichtRaster r;
    for (int z = 0; z < InfoAnzeige::Zeilen; ++z) {
        if (!i.sichtbar[z])
            continue;
        // Info rows carry the group before the title, so each row starts with two label cells.
        QStringList zeile{i.gruppe[z], i.titel[z]};
        for (const QString &zelle : i.zellen[z])
            zeile << zelle;
        r << zeile;
    }
    return r;
}

// The statistics table of records [von, bis] of a document's series.
QVector<QStringList> statistikTexte(const Kontext &ctx, const statistik::Quelle &q, qint32 von, qint32 bis)
{
    // The closed range [von, bis] is passed as a half-open pair by adding 1 to bis, widened to
    // qint64 so that bis at the qint32 maximum cannot overflow. Example: von 0, bis 9 becomes {0,
    // 10}.
    const QVector<statistik::Bereich> bereich =
        statistik::ordnen({{qint64(von), qint64(bis) + 1}}, q.datensaetze);
    const QList<QStringList> t =
        statistik::tabelle(ctx, q, statistik::berechnen(q, bereich, statistik::aktivierungsenergie(ctx)));
    // The QList result is copied into the QVector that BerichtQuelle::statistik returns.
    return QVector<QStringList>(t.begin(), t.end());
}

} // namespace

BerichtKopf loggerKopf(Kontext &ctx, const LoggerModell &m, const QString &caption)
{
    BerichtKopf k;
    k.art = BerichtKopf::Art::Logger;
    k.caption = caption;
    // A title of spaces only falls back to the caption.
    k.MyName = m.MyName.trimmed().isEmpty() ? caption : m.MyName;
    k.kommentar = m.P_DatenKommentar;
    k.datei = m.P_DatenDatei();
    k.typ = m.P_LoggerTyp;
    k.ProgVersion = m.ProgVersion;
    // The identity label and the two grids as the window's tabs show them,
    // from sequences of their own: nothing here talks to the bus, and the
    // window's own sequences keep their hooks. They only read the record (it
    // has its channels, so the sequences' set-up leaves it as it is).
    if (m.kanal.isEmpty())
        return k;
    auto &record = const_cast<LoggerModell &>(m);
    LoggerSteuerung steuerung(ctx, record, true);
    // The identity label is read from the steering's display after ZeigeEigenschaften. The
    // register below is built on this same steering.
    steuerung.ZeigeEigenschaften();
    k.idText = steuerung.anzeige().idText;
    LoggerRegister reg(ctx, record, steuerung);
    // Both register calls run before the two grids are read from it.
    reg.Register_EinstellungenZeigeWerte();
    reg.Register_InfoErweitertZeigen();
    k.einstellungen = einstellungenRaster(reg.einstellungen());
    k.info = infoRaster(reg.info());
    return k;
}

BerichtKopf funktionsKopf(const FunktionsFensterModell &f)
{
    BerichtKopf k;
    k.art = BerichtKopf::Art::Funktion;
    k.caption = f.caption;
    k.MyName = f.MyName;
    k.kommentar = f.P_DatenKommentar;
    k.datei = f.P_Daten_Datei();
    // A function window has no identity of its own, so its label is the fixed text "0".
    k.idText = QStringLiteral("0");
    return k;
}

BerichtQuelle logger(Kontext &ctx, const LoggerModell &m, const QString &caption)
{
    BerichtQuelle q;
    q.art = BerichtQuelle::Logger;
    q.kopf = loggerKopf(ctx, m, caption);
    q.tabelle = std::make_shared<LoggerTabelle>(ctx, m);
    // The statistics source is rebuilt from the record on every call, so it reflects the record at
    // print time.
    q.statistik = [&ctx, &m](qint32 von, qint32 bis) { return statistikTexte(ctx, statistik::ausLogger(m), von, bis); };
    return q;
}

BerichtQuelle funktion(Kontext &ctx, const FunktionsFensterModell &f)
{
    BerichtQuelle q;
    q.art = BerichtQuelle::Funktion;
    q.kopf = funktionsKopf(f);
    q.tabelle = std::make_shared<FunktionsBerichtTabelle>(ctx, f);
    q.statistik = [&ctx, &f](qint32 von, qint32 bis) { return statistikTexte(ctx, FunktionsStatistik(f), von, bis); };
    return q;
}

BerichtQuelle diagramm(Kontext &ctx, const QString &titel, const QString &caption, const DiagrammZiel &ziel,
                       Funktionszugang &fenster, std::shared_ptr<BerichtDiagramm> zeichner)
{
    BerichtQuelle q;
    q.art = BerichtQuelle::Diagramm;
    q.kopf.art = BerichtKopf::Art::Diagramm;
    q.kopf.MyName = titel;
    q.kopf.caption = caption;
    q.diagramm = std::move(zeichner);
    // Each source window once, in the order of the groups and their series.
    QSet<QPair<int, int>> gesehen;
    // Groups and series count from 1. A negative kind or slot means the series has no source
    // window. The seen set is keyed on the pair (kind, slot), so a logger and a function window in
    // the same slot both count. Example: series from logger 2, logger 2 and function 2 give two
    // headers.
    for (short g = 1; g <= ziel.NumGroups(); ++g) {
        for (int s = 1; s <= ziel.NumSeries(g); ++s) {
            const int art = ziel.QuellFormArt(g, short(s));
            const int slot = ziel.QuellModul(g, short(s));
            if (art < 0 || slot < 0 || gesehen.contains({art, slot}))
                continue;
            gesehen.insert({art, slot});
            if (art == DiagrammZiel::LoggerQuelle) {
                // A null model adds no header. Its pair is already marked seen, so later series of
                // that slot are not tried again; kinds other than these two are skipped the same
                // way.
                if (const LoggerModell *m = fenster.loggerModell(slot))
                    q.quellen << loggerKopf(ctx, *m, fenster.loggerCaption(slot));
            } else if (art == DiagrammZiel::FunktionsQuelle) {
                if (const FunktionsFensterModell *f = fenster.funktion(slot))
                    q.quellen << funktionsKopf(*f);
            }
        }
    }
    return q;
}

} // namespace berichtquellen
