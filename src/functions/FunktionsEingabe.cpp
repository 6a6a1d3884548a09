/*
 * Backs the function definition dialog. quellEintraege builds the rows of each source list from
 * the open logger windows. ok runs its checks in a fixed order, then copies the choice into a
 * Funktionsrechner and hands it to the FunktionsFensterModell as an added or edited series. kanal
 * resolves a list choice back to a slot and channel by building the rows again, so both see the
 * same rows. zahlLesen parses the constant boxes using the decimal separator from the settings.
 */
#include "functions/FunktionsEingabe.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "bus/BusVerbindung.h"
#include "diagrams/Fensterzugang.h"
#include "functions/Arithmetikfunktionen.h"
#include "functions/FunktionsFensterModell.h"
#include "functions/Funktionsrechner.h"
#include "logger/LoggerModell.h"

#include <QLocale>

#include <cmath>

using namespace arithmetik;

namespace {
// Text number passed to m_ctx.Text by mittelName.
constexpr int TextMittelwert = 835;
} // namespace

FunktionsEingabe::FunktionsEingabe(Kontext &ctx, Fensterzugang &fenster, FunktionsFensterModell &funktion)
    : m_ctx(ctx), m_fenster(fenster), m_funktion(funktion)
{
}

QVector<FunktionsEingabe::Eintrag> FunktionsEingabe::quellEintraege() const
{
    QVector<Eintrag> liste;
    // Skips empty slots and logger windows without records, so an open but empty logger window
    // never appears in a list.
    const auto aufnehmen = [&](int slot) {
        const LoggerModell *m = m_fenster.loggerModell(slot);
        if (!m || m->daten.P_Daten_Datensaetze() <= 0)
            return;
        Eintrag e{m_fenster.loggerCaption(slot), slot, {}};
        // The row count is the smaller of the reported series and the channel array, so neither is
        // read past its end; for example, 6 series and 4 channel entries give 4 rows.
        const int kanaele = std::min<int>(m->daten.P_Daten_Serien(), int(m->kanal.size()));
        for (int k = 0; k < kanaele; ++k) {
            const LoggerKanal &lk = m->kanal[k];
            // a logger without designations names its channels by their kind
            const QString bezeichner =
                m->LoggerBezeichner && !lk.Bezeichner.trimmed().isEmpty() ? m->P_Bezeichner(k) : lk.MessartText;
            // Channel numbers count from 1 to match Auswahl::kanal, where 0 means nothing chosen.
            // The text is the label, a space and the unit in brackets.
            e.kanaele.append({k + 1, bezeichner + QStringLiteral(" [") + lk.EinheitText + QLatin1Char(']'),
                              lk.EinheitText, lk.MessartText});
        }
        liste.append(e);
    };
    // With no series yet, every logger window is offered. Once series exist, only the window that
    // supplies their shared time axis is offered, and the list stays empty while that window is
    // closed.
    if (m_funktion.P_Daten_Serien() == 0) {
        for (int i = 1; i <= m_fenster.loggerObergrenze(); ++i)
            aufnehmen(i);
    } else if (const int zeitQuelle = m_funktion.zeitQuelleOffen(); zeitQuelle > 0) {
        aufnehmen(zeitQuelle);
    }
    return liste;
}

QString FunktionsEingabe::mittelName(const Kanal &k) const
{
    // The proposal is the text TextMittelwert, a space and the channel's measurement kind.
    return m_ctx.Text(TextMittelwert) + QLatin1Char(' ') + k.messart;
}

bool FunktionsEingabe::zahlLesen(const QString &text, double &wert) const
{
    QString t = text.trimmed();
    // Without settings, a comma is taken as the decimal separator.
    const QString dezimal = m_ctx.einstellungen ? m_ctx.einstellungen->LocaleDecimal : QStringLiteral(",");
    // The locale separator becomes a point so the C locale can parse it: with ',' as separator,
    // "3,5" becomes "3.5", while a typed point is kept as it is.
    if (!dezimal.isEmpty() && dezimal != QStringLiteral("."))
        t.replace(dezimal, QStringLiteral("."));
    // one separator at most, and no digit groups: "1.000,5" is no number here
    if (t.count(QLatin1Char('.')) > 1 || t.contains(QLatin1Char(',')) || t.contains(QLatin1Char(' ')))
        return false;
    bool ok = false;
    const double x = QLocale::c().toDouble(t, &ok);
    // Text the C locale cannot read, empty text included, fails, and so do non-finite results.
    if (!ok || !std::isfinite(x))
        return false;
    wert = x;
    return true;
}

bool FunktionsEingabe::kanal(const Auswahl &a, int &slot, Kanal &k) const
{
    // Matches on logger caption and channel number against freshly built rows. A choice whose
    // window has closed since the list was filled fails, and the first caption match holding that
    // channel wins.
    for (const Eintrag &e : quellEintraege())
        if (e.logger == a.logger)
            for (const Kanal &c : e.kanaele)
                if (c.kanal == a.kanal) {
                    slot = e.slot;
                    k = c;
                    return true;
                }
    return false;
}

int FunktionsEingabe::ok(Funktionsrechner &r, int art, const QVector<Auswahl> &quellen, const QStringList &konstanten,
                         const QString &name, const QString &einheit, int dp, const QString &titel,
                         int *fokusKonstante)
{
    // Reset first, so the caller sees -1 on every path that does not fail on a constant.
    if (fokusKonstante)
        *fokusKonstante = -1;
    // Shows the text as a warning under the dialog's title and returns its number, so each failing
    // check ends in one return.
    const auto warnung = [&](int text) {
        m_ctx.ZeigeMeldung(m_ctx.Text(text), mb::OkOnly | mb::Exclamation, titel);
        return text;
    };

    // 1. every source list has a channel of an open logger window
    const int zahl = QuellenZahl(art);
    QVector<int> quellFenster;
    QVector<Kanal> gewaehlt;
    for (int j = 0; j < zahl; ++j) {
        int slot = 0;
        Kanal k;
        if (j >= quellen.size() || quellen[j].kanal <= 0 || !kanal(quellen[j], slot, k))
            return warnung(KeineQuelle);
        quellFenster.append(slot);
        gewaehlt.append(k);
    }
    // 2. the constants are numbers
    QVector<double> werte;
    // Constants are read in order and the first bad one stops the check, its index reported for
    // focus. A missing box reads as empty text and fails.
    for (int k = 0; k < KonstantenZahl(art); ++k) {
        double x = 0;
        if (!zahlLesen(konstanten.value(k), x)) {
            if (fokusKonstante)
                *fokusKonstante = k;
            return warnung(UngueltigeZahl);
        }
        werte.append(x);
    }
    // 3. the dew point wants relative humidity first, then a temperature
    if (art == Taupunktart) {
        BusVerbindung *v = m_ctx.verbindung;
        const auto passt = [v](const Kanal &k, int code) {
            return v && k.einheit == v->TextEinheit(code) && k.messart == v->TextMessart(code);
        };
        if (!passt(gewaehlt[0], EinheitProzentRF) || !passt(gewaehlt[1], EinheitGradC))
            return warnung(FalscheEinheit);
    }
    // 4. one logger window for all sources
    for (int s : quellFenster)
        if (s != quellFenster[0])
            return warnung(NurEinLogger);

    // 5. the evaluator's state
    r.FunktionsArt = art;
    r.Konstanten = werte;
    r.QuellLogger = quellFenster;
    r.QuellSerie.clear();
    for (const Kanal &k : gewaehlt)
        r.QuellSerie.append(k.kanal);
    r.Nachkommastellen = dp;
    r.FehlerwertFrageZuruecksetzen();

    // 6. the window takes the series
    if (BearbeitenModus)
        m_funktion.SeriesEdit(BearbeiteteSerie, r, name, einheit, dp, quellFenster);
    else
        m_funktion.SeriesAdd(r, name, einheit, dp, quellFenster);
    return 0;
}
