/*
 * Keeps the series of a function window and their shared time axis, which is taken from the logger
 * window that supplies series 1's sources. SeriesAdd, SeriesEdit and SeriesUpdate all compute
 * through berechnen, which binds the evaluator to logger data and stores values and definition.
 * New logger data is first noted per slot by loggerDatenNeu and then flushed through SeriesUpdate.
 * Diagram windows hold series by number, so deletion renumbers them there, and other changes are
 * pushed with diagrammeAktualisieren. The DatenGeaendert and UngespeichertGeaendert callbacks tell
 * the window what to redraw.
 */
#include "functions/FunktionsFensterModell.h"

#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "diagrams/DiagrammZiel.h"
#include "diagrams/Fensterzugang.h"
#include "functions/Arithmetikfunktionen.h"
#include "functions/Funktionsrechner.h"
#include "logger/LoggerModell.h"

#include <algorithm>
#include <new>

namespace {
constexpr int TextSpeicher = 415;   // not enough memory to compute the series
} // namespace

// The caption is text 30, a space and the slot number, and the name starts out equal to it.
FunktionsFensterModell::FunktionsFensterModell(Kontext &ctx, Fensterzugang &fenster, int slot)
    : MyIndex(slot), m_ctx(ctx), m_fenster(fenster)
{
    m_kopf.QuellArt = DateiKopf::Funktion;
    caption = ctx.Text(30) + QLatin1Char(' ') + QString::number(slot);
    MyName = caption;
}

// Stores the flag and notifies every time, even when the value is unchanged.
void FunktionsFensterModell::setzeUngespeichert(bool ja)
{
    m_ungespeichert = ja;
    if (UngespeichertGeaendert)
        UngespeichertGeaendert(ja);
}

double FunktionsFensterModell::P_Daten_T(qint32 satz) const
{
    return satz >= 1 && satz <= m_zeit.size() ? m_zeit[satz - 1] : 0;
}

double FunktionsFensterModell::P_Daten_Y(int serie, qint32 satz) const
{
    if (serie < 1 || serie > m_serien.size())
        return 0;
    const QVector<double> &w = m_serien[serie - 1].werte;
    return satz >= 1 && satz <= w.size() ? w[satz - 1] : 0;
}

QString FunktionsFensterModell::P_Daten_Messart(int serie) const
{
    return serie >= 1 && serie <= m_serien.size() ? m_serien[serie - 1].name : QString();
}

QString FunktionsFensterModell::P_Daten_Einheit(int serie) const
{
    return serie >= 1 && serie <= m_serien.size() ? m_serien[serie - 1].einheit : QString();
}

QString FunktionsFensterModell::P_DezimalFormat(int serie) const
{
    return LoggerModell::dezimalFormat(serie >= 1 && serie <= m_serien.size() ? m_serien[serie - 1].dp : 0);
}

void FunktionsFensterModell::meldeFehler(const QString &text, int symbol)
{
    m_ctx.ZeigeMeldung(text, mb::OkOnly | symbol, caption);
}

// A source counts as open only while its slot holds a logger and that logger's caption still
// matches, so another window reusing the slot does not count.
bool FunktionsFensterModell::quelleOffen(int loggerSlot, const QString &quellCaption) const
{
    const LoggerModell *m = m_fenster.loggerModell(loggerSlot);
    return m && m_fenster.loggerCaption(loggerSlot) == quellCaption;
}

int FunktionsFensterModell::zeitQuelleOffen() const
{
    if (m_serien.isEmpty())
        return 0;
    // the open logger window whose caption is the source caption of series 1
    const QString gesucht = m_serien[0].def.quellCaption;
    // Slots are searched from 1 up to loggerObergrenze inclusive, and the first open slot with
    // that caption wins.
    for (int i = 1; i <= m_fenster.loggerObergrenze(); ++i)
        if (m_fenster.loggerModell(i) && m_fenster.loggerCaption(i) == gesucht)
            return i;
    return 0;
}

// Takes one time per logger record, plus the record count, cycle, start and stop, into the header.
// Series values are left as they were, so callers must recompute them to keep one value per
// record.
bool FunktionsFensterModell::zeitachseUebernehmen(int loggerSlot)
{
    const LoggerModell *q = m_fenster.loggerModell(loggerSlot);
    if (!q)
        return false;
    const LoggerDaten &d = q->daten;
    const qint32 m = d.P_Daten_Datensaetze();
    QVector<double> zeit;
    zeit.resize(m);
    // The logger's times are read at indices 0 to m-1.
    for (qint32 i = 0; i < m; ++i)
        zeit[i] = d.P_Daten_T(i);
    m_zeit = std::move(zeit);
    m_kopf.Datensaetze = m;
    m_kopf.Zyklus = d.DatenZyklus();
    m_kopf.Start = d.DatenStart();
    m_kopf.Stopp = d.DatenStopp();
    return true;
}

bool FunktionsFensterModell::berechnen(FunktionsSerie &s, Funktionsrechner &r, const QVector<int> &quellen)
{
    QVector<FunktionsQuelle> q;
    const int zahl = arithmetik::QuellenZahl(r.FunktionsArt);
    for (int j = 0; j < zahl; ++j) {
        // Source j takes its slot from the evaluator; when the evaluator has fewer slots than the
        // kind needs, the first entry of quellen is used, or 0 if it is empty.
        const int slot = j < r.QuellLogger.size() ? r.QuellLogger[j] : (quellen.isEmpty() ? 0 : quellen[0]);
        const int kanal = j < r.QuellSerie.size() ? r.QuellSerie[j] : 0;
        const LoggerModell *lm = m_fenster.loggerModell(slot);
        // Channels count from 1 while serie() takes an index from 0. A closed window or an unknown
        // channel gives null, and the method stops with a message before anything changes.
        const double *werte = lm ? lm->daten.serie(kanal - 1) : nullptr;
        if (!werte) {
            meldeFehler(m_ctx.Text(TextQuelleFehlt), mb::Exclamation);
            return false;
        }
        q.append({werte, lm->daten.P_Daten_Datensaetze(), m_fenster.loggerCaption(slot)});
    }
    r.setzeQuellen(q);
    try {
        QVector<double> werte;
        // One value per record of this window's header, not of the source, so the evaluator fills
        // exactly Datensaetze values.
        werte.resize(m_kopf.Datensaetze);
        r.SerieBerechnen(m_kopf.Datensaetze, werte.data());
        s.werte = std::move(werte);
    } catch (const std::bad_alloc &) {
        meldeFehler(m_ctx.FehlerWort() + QStringLiteral("7\n") + m_ctx.Text(TextSpeicher), mb::Critical);
        return false;
    }
    s.def.art = r.FunktionsArt;
    s.def.konstanten = r.Konstanten;
    s.def.quelle = r.QuellLogger;
    s.def.index = r.QuellSerie;
    // The source lists are cut, or padded with zeros, to the kind's count, so the stored
    // definition has one slot and one channel per source.
    s.def.quelle.resize(zahl);
    s.def.index.resize(zahl);
    // Stores the caption of the time source (quellen[0], else the first stored slot) so that later
    // updates can tell a reused slot from the original window.
    s.def.quellCaption = m_fenster.loggerCaption(quellen.isEmpty() ? s.def.quelle.value(0) : quellen[0]);
    return true;
}

bool FunktionsFensterModell::SeriesAdd(Funktionsrechner &r, const QString &name, const QString &einheit, int dp,
                                       const QVector<int> &quellen)
{
    // At most MaxSerien series: the eleventh add is refused with a message.
    if (m_serien.size() >= MaxSerien) {
        meldeFehler(m_ctx.Text(TextZehnSerien), mb::Exclamation);
        return false;
    }
    // Element 0 of quellen is the time source; an empty list means slot 0.
    const int zeitQuelle = quellen.isEmpty() ? 0 : quellen[0];
    const LoggerModell *q = m_fenster.loggerModell(zeitQuelle);
    if (!q) {
        meldeFehler(m_ctx.Text(TextQuelleFehlt), mb::Exclamation);
        return false;
    }
    // The time axis is the source's. Should its records have changed since
    // the first series without word to this window, the other series follow
    // first, so that every series keeps one value per record.
    const DateiKopf vorher = m_kopf;
    const QVector<double> zeitVorher = m_zeit;
    if (m_serien.isEmpty()) {
        if (!zeitachseUebernehmen(zeitQuelle))
            return false;
    } else {
        // An empty channel set recomputes only when the time axis changed, since no channel counts
        // as new.
        SeriesUpdate(zeitQuelle, {});
    }

    FunktionsSerie s;
    s.name = name;
    s.einheit = einheit;
    // Decimals are clamped, so -1 becomes 0, and the evaluator gets the clamped value.
    s.dp = std::clamp(dp, 0, arithmetik::MaxNachkommastellen);
    r.Nachkommastellen = s.dp;
    if (!berechnen(s, r, quellen)) {
        if (m_serien.isEmpty()) {
            m_kopf = vorher;
            m_zeit = zeitVorher;
        }
        return false;
    }
    m_serien.append(std::move(s));
    m_kopf.Serien = int(m_serien.size());
    ZeitQuelle = zeitQuelle;
    setzeUngespeichert(true);
    if (DatenGeaendert)
        DatenGeaendert(true);
    return true;
}

bool FunktionsFensterModell::SeriesEdit(int serie, Funktionsrechner &r, const QString &name, const QString &einheit,
                                        int dp, const QVector<int> &quellen)
{
    if (serie < 1 || serie > m_serien.size())
        return false;
    // Works on a copy, so a failed computation leaves the stored series unchanged.
    FunktionsSerie s = m_serien[serie - 1];
    s.name = name;
    s.einheit = einheit;
    s.dp = std::clamp(dp, 0, arithmetik::MaxNachkommastellen);
    r.Nachkommastellen = s.dp;
    r.FehlerwertFrageZuruecksetzen();
    if (!berechnen(s, r, quellen))
        return false;
    m_serien[serie - 1] = std::move(s);
    setzeUngespeichert(true);
    // With a single series, the edited one supplies the time axis, so its new first source becomes
    // ZeitQuelle.
    if (m_serien.size() == 1 && !quellen.isEmpty())
        ZeitQuelle = quellen[0];
    if (DatenGeaendert)
        DatenGeaendert(false);
    // Only the edited series goes to the diagrams, and DatenGeaendert gets false because the
    // column count stays the same.
    diagrammeAktualisieren({serie});
    return true;
}

void FunktionsFensterModell::SeriesDelete(const QList<int> &serien)
{
    // Out-of-range and duplicate numbers are dropped: {5, 2, 5, 12} with 6 series gives {5, 2}.
    QList<int> weg;
    for (int k : serien)
        if (k >= 1 && k <= m_serien.size() && !weg.contains(k))
            weg.append(k);
    if (weg.isEmpty())
        return;
    // Descending order keeps removeAt indices valid. After sorting, the last and smallest number
    // is the first series whose number can change; in the example above it is 2.
    std::sort(weg.begin(), weg.end(), std::greater<int>());
    const int ersteBewegte = weg.last();
    const int vorher = int(m_serien.size());

    // Diagrams show series by their number: the deleted ones go, and those
    // that move to a lower number go and come back under it, so that a
    // later update finds the right values.
    QList<QPair<int, int>> zurueck;   // diagram slot, new series number
    QSet<int> geleert;                // diagrams that lost series
    for (int d = 1; d <= m_fenster.diagrammObergrenze(); ++d) {
        DiagrammZiel *z = m_fenster.diagramm(d);
        if (!z)
            continue;
        QList<int> gezeigt;
        const int vorherGezeigt = z->NumGroups();
        // Groups and series are walked from the end, so a deletion does not shift those still to
        // be visited. Only this window's series numbered from ersteBewegte on are taken out.
        for (short g = 2; g >= 1; --g)
            for (int k = z->NumSeries(g); k >= 1; --k)
                if (z->QuellFormArt(g, short(k)) == DiagrammZiel::FunktionsQuelle && z->QuellModul(g, short(k)) == MyIndex &&
                    z->QuellKanal(g, short(k)) >= ersteBewegte) {
                    gezeigt.append(z->QuellKanal(g, short(k)));
                    z->SeriesDelete(g, short(k));
                }
        if (vorherGezeigt > 0 && !gezeigt.isEmpty())
            geleert.insert(d);
        for (int alt : gezeigt) {
            if (weg.contains(alt))
                continue;
            // The new number drops by one for each deleted number below it: with weg {5, 2},
            // series 6 becomes 4 and series 3 becomes 2.
            const int neu = alt - int(std::count_if(weg.begin(), weg.end(), [alt](int w) { return w < alt; }));
            zurueck.append({d, neu});
        }
    }
    for (int k : weg)
        m_serien.removeAt(k - 1);
    m_kopf.Serien = int(m_serien.size());
    // Without series the time axis goes too, so the next add takes a fresh one.
    if (m_serien.isEmpty()) {
        ZeitQuelle = -1;
        m_kopf.Datensaetze = 0;
        m_zeit.clear();
    }
    // When the last series goes, the window is marked as not unsaved.
    setzeUngespeichert(!m_serien.isEmpty());
    if (DatenGeaendert)
        DatenGeaendert(vorher != m_serien.size());
    // Moved series come back under their new numbers only after m_serien is renumbered, so
    // ZeigeDiagramm reads the right values.
    for (const auto &[d, neu] : zurueck)
        ZeigeDiagramm(d, neu);
    // a diagram that showed nothing else closes, as when the window closes
    for (int d = 1; d <= m_fenster.diagrammObergrenze(); ++d)
        if (DiagrammZiel *z = m_fenster.diagramm(d); z && geleert.contains(d) && z->NumGroups() == 0)
            z->schliessen();
}

void FunktionsFensterModell::SeriesUpdate(int loggerSlot, const QSet<int> &kanaele)
{
    // Windows loaded from a file have no definitions and are never recomputed.
    if (m_serien.isEmpty() || !DefinitionenBekannt)
        return;
    const QString quellCaption = m_fenster.loggerCaption(loggerSlot);
    const LoggerModell *q = m_fenster.loggerModell(loggerSlot);
    if (!q)
        return;
    // A series belongs here when its first source is this slot and its stored caption matches, so
    // another logger window now in that slot is ignored.
    const auto vonHier = [&](const FunktionsSerie &s) {
        return !s.def.quelle.isEmpty() && s.def.quelle[0] == loggerSlot && s.def.quellCaption == quellCaption;
    };
    // Series 1 brings the time axis: when it changed, every series of that
    // window is computed again, else those that use a changed channel.
    bool alle = false;
    // Only when series 1 comes from this logger is the time axis taken again; if the times differ,
    // every series from here is recomputed.
    if (vonHier(m_serien[0])) {
        const QVector<double> alt = m_zeit;
        if (!zeitachseUebernehmen(loggerSlot))
            return;
        alle = alt != m_zeit;
    }
    QList<int> neu;
    Funktionsrechner r(m_ctx);
    for (int k = 0; k < m_serien.size(); ++k) {
        FunktionsSerie &s = m_serien[k];
        if (!vonHier(s))
            continue;
        bool betroffen = alle;
        for (int kanal : s.def.index)
            betroffen = betroffen || kanaele.contains(kanal);
        if (!betroffen)
            continue;
        r.FunktionsArt = s.def.art;
        r.Konstanten = s.def.konstanten;
        r.QuellLogger = s.def.quelle;
        r.QuellSerie = s.def.index;
        r.Nachkommastellen = s.dp;
        r.FehlerwertFrageZuruecksetzen();
        // Each series is computed on a copy and only its values are taken, so a failure keeps the
        // old values; berechnen sizes them by the header, which may just have changed.
        FunktionsSerie kopie = s;
        if (berechnen(kopie, r, {loggerSlot})) {
            s.werte = std::move(kopie.werte);
            neu.append(k + 1);
        }
    }
    // The window and the diagrams hear of it once, and only when some series was recomputed.
    if (neu.isEmpty())
        return;
    if (DatenGeaendert)
        DatenGeaendert(false);
    diagrammeAktualisieren(neu);
}

bool FunktionsFensterModell::Rename(const QString &neu)
{
    // The title is cut to MaxNamenLaenge characters before the checks, so a longer text that
    // starts with the current name counts as unchanged.
    const QString name = neu.left(MaxNamenLaenge);
    if (name.isEmpty() || name == MyName)
        return false;
    MyName = name;
    setzeUngespeichert(true);
    return true;
}

// k counts from 0. Values that istMarker flags become the diagram's gap value, so failures show as
// gaps.
QVector<double> FunktionsFensterModell::diagrammWerte(int k) const
{
    QVector<double> w = m_serien[k].werte;
    for (double &x : w)
        if (arithmetik::istMarker(x))
            x = DiagrammZiel::Luecke;
    return w;
}

bool FunktionsFensterModell::ZeigeDiagramm(int diagrammSlot, int serie)
{
    DiagrammZiel *z = m_fenster.diagramm(diagrammSlot);
    if (!z || serie < 1 || serie > m_serien.size())
        return false;
    const FunktionsSerie &s = m_serien[serie - 1];
    // The point count is the least of the header's record count, the time length and the value
    // length, so neither vector is read past its end.
    const qint32 m = std::min<qint32>(m_kopf.Datensaetze, qint32(std::min(m_zeit.size(), s.werte.size())));
    const bool gebuendelt = z->IsBatched();
    // Batching is switched on around the add, show and zoom, then restored to the diagram's
    // earlier setting.
    z->setIsBatched(true);
    const bool ok = z->SeriesAdd(caption, DiagrammZiel::FunktionsQuelle, short(MyIndex), short(serie), m, m_zeit,
                                 diagrammWerte(serie - 1), s.einheit, s.name, false, 0, 0);
    z->zeigen();
    z->ZoomAll();
    z->setIsBatched(gebuendelt);
    return ok;
}

void FunktionsFensterModell::diagrammeAktualisieren(const QList<int> &serien)
{
    for (int d = 1; d <= m_fenster.diagrammObergrenze(); ++d) {
        DiagrammZiel *z = m_fenster.diagramm(d);
        if (!z)
            continue;
        for (int k : serien)
            if (k >= 1 && k <= m_serien.size()) {
                // The count is capped by the time length, so the update never reads past the time
                // axis.
                const qint32 m = std::min<qint32>(m_kopf.Datensaetze, qint32(m_zeit.size()));
                z->SeriesUpdate(DiagrammZiel::FunktionsQuelle, short(MyIndex), short(k), m, m_zeit, diagrammWerte(k - 1));
            }
    }
}

void FunktionsFensterModell::ausDiagrammenEntfernen()
{
    for (int d = 1; d <= m_fenster.diagrammObergrenze(); ++d) {
        DiagrammZiel *z = m_fenster.diagramm(d);
        if (!z)
            continue;
        bool entfernt = false;
        // Removes every series of this window from both groups, walking from the end; the diagram
        // closes only if it lost one and has no groups left.
        for (short g = 2; g >= 1; --g)
            for (int k = z->NumSeries(g); k >= 1; --k)
                if (z->QuellFormArt(g, short(k)) == DiagrammZiel::FunktionsQuelle && z->QuellModul(g, short(k)) == MyIndex) {
                    z->SeriesDelete(g, short(k));
                    entfernt = true;
                }
        if (entfernt && z->NumGroups() == 0)
            z->schliessen();
    }
}

// Keeps at most MaxSerien series, each cut or zero-padded to one value per time, and sets the
// header's counts from the data. Definitions are marked unknown, so SeriesUpdate leaves these
// series alone.
void FunktionsFensterModell::datenUebernehmen(const DateiKopf &kopf, QVector<double> zeit,
                                              QVector<FunktionsSerie> serien)
{
    if (serien.size() > MaxSerien)
        serien.resize(MaxSerien);
    m_kopf = kopf;
    m_kopf.QuellArt = DateiKopf::Funktion;
    m_kopf.Serien = int(serien.size());
    m_kopf.Datensaetze = qint32(zeit.size());
    for (FunktionsSerie &s : serien)
        s.werte.resize(zeit.size());
    m_zeit = std::move(zeit);
    m_serien = std::move(serien);
    DefinitionenBekannt = false;
    ZeitQuelle = -1;
    if (DatenGeaendert)
        DatenGeaendert(true);
}

// Only the channel is noted per logger slot; the data is read at refresh, so many new channels
// lead to one recomputation.
void FunktionsFensterModell::loggerDatenNeu(int quellModul, int kanal, const LoggerDaten &)
{
    m_ausstehend[quellModul].insert(kanal);
}

void FunktionsFensterModell::loggerSerienAuffrischen(int quellModul)
{
    const auto it = m_ausstehend.find(quellModul);
    if (it == m_ausstehend.end())
        return;
    // The entry is copied and erased before SeriesUpdate, so anything noted during the update
    // waits for a later refresh.
    const QSet<int> kanaele = *it;
    m_ausstehend.erase(it);
    SeriesUpdate(quellModul, kanaele);
}

void FunktionsFensterModell::ausstehendesVerarbeiten()
{
    // Each pass erases the first pending slot.
    while (!m_ausstehend.isEmpty())
        loggerSerienAuffrischen(m_ausstehend.firstKey());
}
