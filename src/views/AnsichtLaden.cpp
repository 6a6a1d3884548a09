// The restore of a view file (Ansichtformat::AnsichtLaden).
#include "views/Ansichtformat.h"

#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "diagrams/DiagrammZiel.h"
#include "functions/Arithmetikfunktionen.h"
#include "functions/FunktionsFensterModell.h"
#include "functions/Funktionsrechner.h"
#include "logger/KanalKennung.h"
#include "logger/LoggerSitzung.h"
#include "views/AnsichtFenster.h"
#include "views/AnsichtWerte.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <exception>
#include <optional>

namespace {

// The section of the view file that holds the main window and the three window counts.
const QString Mdi = QStringLiteral("MDI");

QString nr(int n)
{
    return QString::number(n);
}

// A whole number and nothing else; false for anything else.
bool strengGanz(const QString &text, int &wert)
{
    // QString::toInt rejects trailing characters, so "12x" fails. On failure wert is left
    // unchanged.
    const QString t = text.trimmed();
    bool ok = false;
    const int w = t.toInt(&ok);
    if (!ok)
        return false;
    wert = w;
    return true;
}

// A curve: the section of its source, the channel or series, and the source kind.
struct Kurve
{
    // sektion is the 1-based number of the Logger or Funktionen section in the view file, not a
    // window slot. kanal counts from 1.
    int sektion = 0, kanal = 0;
    bool funktion = false;
};

// A series of a function section as its keys define it.
struct SerienDefinition
{
    // quellSektion and index run in parallel. Each source is a logger section number, mapped to a
    // slot through m_loggerSlots only when the function is built.
    int art = 0, dp = 0;
    QString name, einheit;
    QVector<double> konstanten;
    QVector<int> quellSektion, index;
};

} // namespace

// Runs one restore over a loaded profile. ausfuehren calls the steps in order: main window,
// closing, loggers, functions, diagrams. Later steps read the section-to-slot maps that earlier
// ones fill. m_schritt marks how far it got for the error message in AnsichtLaden.
class Ansichtformat::Laden
{
public:
    // Keeps only references, so the profile and the format object must outlive this object.
    Laden(Ansichtformat &a, const ProfilDatei &p)
        : m_a(a), m_ctx(a.m_ctx), m_arbeit(a.m_arbeit), m_fenster(a.m_fenster), m_p(p)
    {
    }

    // Returns Fremd or NichtGeschlossen when nothing or little was changed, and 0 otherwise,
    // including a restore that stopped at a failed connection.
    int ausfuehren()
    {
        // 1. a view of this program, or nothing is changed
        if (m_p.wert(Mdi, QStringLiteral("Program")) != ansicht::Programm)
            return Fremd;
        // Progress marker. AnsichtLaden shows it in the title of the message when an exception
        // escapes.
        m_schritt = 10;
        // 2. the main window
        AnsichtFenster::Lage haupt;
        const int zustand = m_p.ganzzahl(Mdi, QStringLiteral("State"), 0);
        // A state outside 0..2 falls back to Normal.
        haupt.zustand = zustand >= 0 && zustand <= 2 ? zustand : AnsichtFenster::Normal;
        // Placement is read only for a normal window. A minimized or maximized one keeps every
        // value Fehlt, so only the state is applied.
        if (haupt.zustand == AnsichtFenster::Normal) {
            // A missing key yields -9999, which is then range-checked like any stored value.
            haupt.top = lagewert(Mdi, QStringLiteral("Top"), -9999);
            haupt.left = lagewert(Mdi, QStringLiteral("Left"), -9999);
            haupt.width = groesse(Mdi, QStringLiteral("Width"), -9999);
            haupt.height = groesse(Mdi, QStringLiteral("Height"), -9999);
        }
        m_fenster.hauptfensterSetzen(haupt);
        m_schritt = 20;
        // 3. every window closes first; one that refuses ends the restore here
        if (!m_fenster.alleSchliessen())
            return NichtGeschlossen;
        // Lets the closing windows finish before the old slot maps are dropped.
        m_fenster.ereignisse();
        m_a.m_loggerSlots.clear();
        m_a.m_funktionsSlots.clear();
        m_a.m_diagrammSlots.clear();

        // Each count is clamped into 0..max. A bad count warns once for the MDI section.
        m_loggerZahl = anzahl(QStringLiteral("LoggerZahl"), ansicht::MaxLogger);
        m_funktionsZahl = anzahl(QStringLiteral("FunktionenZahl"), ansicht::MaxFunktionen);
        m_diagrammZahl = anzahl(QStringLiteral("DiagrammZahl"), ansicht::MaxDiagramme);

        m_schritt = 30;
        // After a failed connection the functions and diagrams are not restored at all.
        if (!logger())
            return 0;   // the connection could not be opened: what is restored stays
        m_schritt = 80;
        m_fenster.ereignisse();
        funktionen();
        m_schritt = 200;
        diagramme();
        m_fenster.menuesPruefen();
        return 0;
    }

    int schritt() const { return m_schritt; }

private:
    // --- values

    int anzahl(const QString &schluessel, int max)
    {
        // Example: with max 8, a stored 12 warns and gives 8, and -3 gives 0.
        const int n = m_p.ganzzahl(Mdi, schluessel, 0);
        if (n < 0 || n > max) {
            fehlerhaft(Mdi);
            return std::clamp(n, 0, max);
        }
        return n;
    }

    // A placement value, Fehlt when missing or outside any screen.
    int lagewert(const QString &sek, const QString &k, int vorgabe) const
    {
        const int w = m_p.ganzzahl(sek, k, vorgabe);
        // Both bounds are inclusive.
        return w >= ansicht::MinLage && w <= ansicht::MaxLage ? w : AnsichtFenster::Fehlt;
    }
    int groesse(const QString &sek, const QString &k, int vorgabe) const
    {
        const int w = m_p.ganzzahl(sek, k, vorgabe);
        // A size must be positive as well as at most MaxLage.
        return w > 0 && w <= ansicht::MaxLage ? w : AnsichtFenster::Fehlt;
    }

    void fehlerhaft(const QString &sektion)
    {
        // Each section is reported at most once per restore, however many of its values are bad.
        if (m_gemeldet.contains(sektion))
            return;
        m_gemeldet.insert(sektion);
        warnung(m_ctx.Text(TextSektion).arg(sektion), produkt::Name);
    }
    void warnung(const QString &text, const QString &titel, int symbol = mb::Exclamation)
    {
        m_ctx.ZeigeMeldung(text, mb::OkOnly | symbol, titel);
    }
    // A file named in the view: only an existing file is opened (and only
    // ever read as a data or function file).
    bool dateiDa(const QString &pfad)
    {
        // isFile is false for a directory as well as for a missing path.
        if (QFileInfo(pfad).isFile())
            return true;
        warnung(pfad + QStringLiteral(": ") + m_ctx.Text(TextNichtGefunden), m_ctx.Text(TextOeffnen));
        return false;
    }

    // Tab, state and placement of a restored window (each only when present and sound).
    void fensterLage(AnsichtFenster::Art art, int slot, const QString &sek)
    {
        const int tab = m_p.ganzzahl(sek, QStringLiteral("Tab"), -1);
        // The default -1 leaves the page alone. The upper bound MaxSeiten is inclusive.
        if (tab >= 0 && tab <= ansicht::MaxSeiten)
            m_fenster.tabSetzen(art, slot, tab);
        // A missing State skips state and placement both, but the tab set above stays.
        const int zustand = m_p.ganzzahl(sek, QStringLiteral("State"), AnsichtFenster::Fehlt);
        if (zustand < 0 || zustand > 2)
            return;
        AnsichtFenster::Lage l;
        l.zustand = zustand;
        if (zustand == AnsichtFenster::Normal) {
            l.top = lagewert(sek, QStringLiteral("Top"), AnsichtFenster::Fehlt);
            l.left = lagewert(sek, QStringLiteral("Left"), AnsichtFenster::Fehlt);
            l.width = groesse(sek, QStringLiteral("Width"), AnsichtFenster::Fehlt);
            l.height = groesse(sek, QStringLiteral("Height"), AnsichtFenster::Fehlt);
        }
        m_fenster.lageSetzen(art, slot, l);
    }

    // --- 4 to 7: loggers

    // False when a connection could not be opened: the restore ends.
    bool logger()
    {
        // Clears the connecting flag on every way out of logger(), exceptions included.
        struct Verbindet
        {
            BesetztFlags &f;
            ~Verbindet() { f.AnsichtVerbindet = false; }
        } verbindet{m_ctx.flags};
        m_ctx.flags.AnsichtVerbindet = true;

        // datenGehalten is set by any live logger whose section says it held data. verbunden false
        // ends the loop at once.
        bool datenGehalten = false, verbunden = true;
        for (int n = 1; n <= m_loggerZahl && verbunden; ++n) {
            const QString sek = QStringLiteral("Logger") + nr(n);
            const int index = m_p.ganzzahl(sek, QStringLiteral("Index"), 0);
            // An Index of 0 or less marks an unused section and is skipped without a warning.
            if (index <= 0)
                continue;
            if (index > ansicht::MaxLogger) {
                fehlerhaft(sek);
                continue;
            }
            m_schritt = 40;
            const QString pfad = m_p.wert(sek, QStringLiteral("Pfad"));
            int slot = 0;
            // A section with a path restores a data file. One without a path restores a live
            // logger at a bus address.
            if (!pfad.isEmpty()) {
                if (!dateiDa(pfad))
                    continue;
                slot = m_arbeit.dateiOeffnen(pfad);   // the reader says why it could not
                if (slot < 1)
                    continue;
                // A file logger is shown without becoming the active logger window. A live one
                // becomes active in liveLogger.
                m_fenster.loggerZeigen(slot, false);
            } else {
                const int adresse = m_p.ganzzahl(sek, QStringLiteral("Schnittstelle"), -1);
                if (adresse < 0 || adresse > ansicht::MaxAdresse) {
                    fehlerhaft(sek);
                    continue;
                }
                m_schritt = 50;
                // Each live section opens its own named connection, so loggers on different
                // connections can be restored.
                verbunden = verbinden(m_p.wert(sek, QStringLiteral("Verbindung")));
                if (!verbunden)
                    break;
                m_schritt = 60;
                slot = liveLogger(qint16(adresse));
                if (slot < 1)
                    continue;
                if (m_p.ganzzahl(sek, QStringLiteral("Daten"), 0) > 0)
                    datenGehalten = true;
            }
            const QString name = m_p.wert(sek, QStringLiteral("Name"));
            // A stored name replaces the session's name. The session is then marked saved so the
            // rename does not count as a change, and geaendert refreshes its window.
            if (LoggerSitzung *s = m_arbeit.logger(slot); s && !name.isEmpty()) {
                s->modell().MyName = name;
                s->setzeUngespeichert(false);
                emit s->geaendert();
            }
            // Maps section number n to the slot. Functions and diagram curves find their loggers
            // through this map.
            m_a.m_loggerSlots[n] = slot;
        }
        m_schritt = 70;
        // 5. the read-out that completes the view
        if (verbunden && datenGehalten
            && m_ctx.ZeigeMeldung(m_ctx.Text(TextAuslesen), mb::YesNo | mb::Question, produkt::Name) == mb::Yes)
            m_fenster.auslesen();
        // 6. pages and placement
        for (auto it = m_a.m_loggerSlots.cbegin(); it != m_a.m_loggerSlots.cend(); ++it)
            if (m_arbeit.logger(it.value()))
                fensterLage(AnsichtFenster::Art::Logger, it.value(), QStringLiteral("Logger") + nr(it.key()));
        return verbunden;
    }

    // The connection of a live logger: the one of that name, else (799) the
    // one chosen now; false when it could not be opened.
    bool verbinden(const QString &name)
    {
        AnsichtVerbindung *v = m_a.m_verbindung;
        // Without a connection list or a bus, no live logger can be restored.
        if (!v || !m_ctx.verbindung)
            return false;
        // A name not in the list warns once per name, and the connection chosen now is opened
        // instead. An empty name opens the current one without a warning.
        if (!name.isEmpty() && !v->waehlen(name) && !m_fehlendeVerbindungen.contains(name)) {
            m_fehlendeVerbindungen.insert(name);
            warnung(m_ctx.Text(TextVerbindungFehlt), produkt::Name);
        }
        return v->oeffnen() == 0;
    }

    // The logger at `adresse` identified (command 12) and its session opened; 0 when it does not answer.
    int liveLogger(qint16 adresse)
    {
        // m_ctx.verbindung is non-null here, because liveLogger runs only after verbinden
        // succeeded.
        BusVerbindung &bus = *m_ctx.verbindung;
        int16_t status = 0;
        double wert = 0;
        int32_t id = 0;
        // A non-zero result means the logger did not answer. The message names the address and
        // uses the information symbol, and the loop goes on with the next section.
        if (bus.Uebertragen(adresse, kv::befehl::IdNummer, status, wert, id) != 0) {
            warnung(m_ctx.Text(TextLoggerFehlt) + QStringLiteral(": ") + m_ctx.Text(TextAdresse) + QLatin1Char(' ')
                        + QString::number(adresse),
                    produkt::Name, mb::Information);
            return 0;
        }
        // The title joins the text form of the returned id and the bus's type text for it.
        const QString titel = kennung::text(quint32(id)) + QLatin1Char(' ') + bus.TypText(id);
        const int slot = m_arbeit.loggerOeffnen(titel, adresse);
        if (slot > 0)
            m_fenster.loggerZeigen(slot, true);
        return slot;
    }

    // --- 8: function windows

    // The definitions of a section's series; nullopt when a value is out of range.
    std::optional<QVector<SerienDefinition>> definitionen(const QString &sek)
    {
        // A missing Funktionszahl means one series.
        const int zahl = m_p.ganzzahl(sek, QStringLiteral("Funktionszahl"), 1);
        if (zahl < 1 || zahl > FunktionsFensterModell::MaxSerien)
            return std::nullopt;
        QVector<SerienDefinition> l;
        for (int j = 1; j <= zahl; ++j) {
            const QString s = nr(j);
            SerienDefinition d;
            d.art = m_p.ganzzahl(sek, QStringLiteral("Funktion") + s, 1);
            d.dp = m_p.ganzzahl(sek, QStringLiteral("DP") + s, 1);
            d.name = m_p.wert(sek, QStringLiteral("Bezeichner") + s).left(FunktionsFensterModell::MaxNamenLaenge);
            d.einheit = m_p.wert(sek, QStringLiteral("Einheit") + s).left(FunktionsFensterModell::MaxNamenLaenge);
            // art must lie in [0, FunktionsArtenZahl) and dp in [0, MaxNachkommastellen].
            if (d.art < 0 || d.art >= arithmetik::FunktionsArtenZahl || d.dp < 0
                || d.dp > arithmetik::MaxNachkommastellen)
                return std::nullopt;
            const int konst = m_p.ganzzahl(sek, QStringLiteral("KonstZahl") + s, 1);
            // The constant count must cover what the kind needs and be at most 8. For a kind
            // needing 2 constants, KonstZahl 1 rejects the whole section.
            if (konst < arithmetik::KonstantenZahl(d.art) || konst > 8)
                return std::nullopt;
            for (int k = 1; k <= konst; ++k) {
                double x = 0;
                // One unreadable constant discards every series of the section.
                if (!ansicht::zahlLesen(m_ctx, m_p.wert(sek, QStringLiteral("Konst%1_%2").arg(s).arg(k)), x))
                    return std::nullopt;
                d.konstanten.append(x);
            }
            const int var = m_p.ganzzahl(sek, QStringLiteral("VarZahl") + s, 1);
            if (var < arithmetik::QuellenZahl(d.art) || var > 4)
                return std::nullopt;
            for (int k = 1; k <= var; ++k) {
                const int q = m_p.ganzzahl(sek, QStringLiteral("VarQuelle%1_%2").arg(s).arg(k), 1);
                const int i = m_p.ganzzahl(sek, QStringLiteral("VarIndex%1_%2").arg(s).arg(k), 1);
                // q is checked against the logger count of this view, not against what was
                // actually restored. quellenDa checks that later.
                if (q < 1 || q > m_loggerZahl || i < 1 || i > LoggerModell::MaxKanaele)
                    return std::nullopt;
                d.quellSektion.append(q);
                d.index.append(i);
            }
            l.append(d);
        }
        return l;
    }

    // The sources of every series are restored logger sessions holding records and those channels.
    bool quellenDa(const QVector<SerienDefinition> &defs) const
    {
        for (const SerienDefinition &d : defs)
            for (int k = 0; k < d.quellSektion.size(); ++k) {
                // A section that did not restore has no entry in the map and is looked up as slot
                // 0.
                const LoggerSitzung *s = m_arbeit.logger(m_a.m_loggerSlots.value(d.quellSektion[k], 0));
                // A source needs at least one record, and its channel index must not exceed the
                // session's series count.
                if (!s || s->modell().daten.P_Daten_Datensaetze() <= 0
                    || d.index[k] > s->modell().daten.P_Daten_Serien())
                    return false;
            }
        return true;
    }

    void funktionen()
    {
        for (int n = 1; n <= m_funktionsZahl; ++n) {
            const QString sek = QStringLiteral("Funktionen") + nr(n);
            const int index = m_p.ganzzahl(sek, QStringLiteral("Index"), 0);
            if (index <= 0)
                continue;
            if (index > ansicht::MaxFunktionen) {
                fehlerhaft(sek);
                continue;
            }
            m_schritt = 90;
            const QString pfad = m_p.wert(sek, QStringLiteral("Pfad"));
            int slot = 0;
            if (!pfad.isEmpty()) {
                if (!dateiDa(pfad))
                    continue;
                // The reader reports its own failure, so no warning is given here.
                slot = m_fenster.funktionsDatei(pfad);
                if (slot < 1)
                    continue;
            } else {
                m_schritt = 100;
                const std::optional<QVector<SerienDefinition>> defs = definitionen(sek);
                if (!defs) {
                    fehlerhaft(sek);
                    continue;
                }
                // a source that did not come back: this window cannot either
                if (!quellenDa(*defs)) {
                    warnung(m_ctx.Text(TextFunktionFehlt), produkt::Name);
                    continue;
                }
                // The slot is checked through m_arbeit.funktion: a missing model skips the
                // section.
                slot = m_fenster.neueFunktion();
                FunktionsFensterModell *f = m_arbeit.funktion(slot);
                if (!f)
                    continue;
                m_schritt = 110;
                bool ok = true;
                for (const SerienDefinition &d : *defs) {
                    // Each series gets a fresh calculator with its sources mapped from section
                    // numbers to the slots restored above.
                    Funktionsrechner r(m_ctx);
                    r.FunktionsArt = d.art;
                    r.Konstanten = d.konstanten;
                    QVector<int> quellSlots;
                    for (int q : d.quellSektion)
                        quellSlots.append(m_a.m_loggerSlots.value(q));
                    r.QuellLogger = quellSlots;
                    r.QuellSerie = d.index;
                    r.Nachkommastellen = d.dp;
                    r.FehlerwertFrageZuruecksetzen();
                    // The first series that cannot be added closes the whole window, so no partly
                    // built function window remains.
                    if (!f->SeriesAdd(r, d.name, d.einheit, d.dp, quellSlots)) {
                        ok = false;
                        break;
                    }
                }
                if (!ok) {
                    m_fenster.schliessen(AnsichtFenster::Art::Funktion, slot);
                    warnung(m_ctx.Text(TextFunktionFehlt), produkt::Name);
                    continue;
                }
                const QString name = m_p.wert(sek, QStringLiteral("Name"));
                if (!name.isEmpty()) {
                    f->MyName = name.left(FunktionsFensterModell::MaxNamenLaenge);
                    // DatenGeaendert is called only when it is set. The stored name must not leave
                    // the window marked as changed.
                    if (f->DatenGeaendert)
                        f->DatenGeaendert(false);
                }
            }
            m_schritt = 120;
            // Windows from a file and windows built from definitions are both recorded, under
            // section number n.
            m_a.m_funktionsSlots[n] = slot;
            fensterLage(AnsichtFenster::Art::Funktion, slot, sek);
        }
    }

    // --- 9: diagrams

    std::optional<QVector<Kurve>> kurven(const QString &sek) const
    {
        QVector<Kurve> l;
        // Reads Kurve1, Kurve2 and so on up to the first missing key, so a gap ends the list.
        for (int c = 1; m_p.hat(sek, QStringLiteral("Kurve") + nr(c)); ++c) {
            if (c > 2 * 32 * FunktionsFensterModell::MaxSerien)
                return std::nullopt;
            const QStringList teile = m_p.wert(sek, QStringLiteral("Kurve") + nr(c)).split(QLatin1Char(','));
            Kurve k;
            int drei = 0;
            // A logger curve is "section,channel"; a function curve is "section,series,1". For
            // example "2,5,1" is series 5 of Funktionen2, and "2,5,0" rejects the diagram.
            if ((teile.size() != 2 && teile.size() != 3) || !strengGanz(teile[0], k.sektion)
                || !strengGanz(teile[1], k.kanal) || (teile.size() == 3 && (!strengGanz(teile[2], drei) || drei != 1)))
                return std::nullopt;
            k.funktion = teile.size() == 3;
            // The ranges depend on the source kind: function sections and their series, or logger
            // sections and their channels.
            const int sektionen = k.funktion ? m_funktionsZahl : m_loggerZahl;
            const int kanaele = k.funktion ? FunktionsFensterModell::MaxSerien : LoggerModell::MaxKanaele;
            if (k.sektion < 1 || k.sektion > sektionen || k.kanal < 1 || k.kanal > kanaele)
                return std::nullopt;
            l.append(k);
        }
        return l;
    }

    void diagramme()
    {
        Fortschritt *fortschritt = m_ctx.fortschritt;
        // Closes the progress window on every way out of diagramme().
        struct Schliessen
        {
            Fortschritt *f;
            ~Schliessen()
            {
                if (f)
                    f->schliessen();
            }
        } schliessen{fortschritt};
        for (int n = 1; n <= m_diagrammZahl; ++n) {
            const QString sek = QStringLiteral("Diagramm") + nr(n);
            const std::optional<QVector<Kurve>> liste = kurven(sek);
            // A malformed curve list skips the diagram before any window is opened.
            if (!liste) {
                fehlerhaft(sek);
                continue;
            }
            m_schritt = 210;
            const QString name = m_p.wert(sek, QStringLiteral("Name"));
            // An unnamed diagram is titled with the diagram text and its section number.
            const int slot = m_fenster.neuesDiagramm(
                name.isEmpty() ? m_ctx.Text(TextDiagramm) + QLatin1Char(' ') + nr(n) : name);
            DiagrammZiel *d = m_arbeit.diagramm(slot);
            if (!d)
                continue;
            if (fortschritt) {
                fortschritt->setzeTitel(d->caption() + QStringLiteral(": ") + m_ctx.Text(TextDiagrammOeffnen));
                fortschritt->setzeWert(10);
                fortschritt->zeigen();
                fortschritt->auffrischen();
            }
            // Placement is applied before the curves are added.
            fensterLage(AnsichtFenster::Art::Diagramm, slot, sek);
            m_schritt = 220;
            // drawn once, when every curve is in; on every way out
            struct Buendel
            {
                // Looks the slot up again when the scope ends, since the window may have closed
                // meanwhile. Batching is switched off on break, continue and exceptions alike.
                Arbeitsbereich &arbeit;
                int slot;
                ~Buendel()
                {
                    if (DiagrammZiel *z = arbeit.diagramm(slot))
                        z->setIsBatched(false);
                }
            } buendel{m_arbeit, slot};
            d->setIsBatched(true);

            Datum erste = 0, letzte = 0;
            bool daten = false;
            for (int c = 0; c < liste->size(); ++c) {
                const Kurve &k = (*liste)[c];
                // Stops adding curves once the diagram window is gone.
                if (!m_arbeit.diagramm(slot))
                    break;
                if (k.funktion) {
                    const int fslot = m_a.m_funktionsSlots.value(k.sektion, 0);
                    FunktionsFensterModell *f = m_arbeit.funktion(fslot);
                    // A function curve is added only when the function has records and the series
                    // exists. Otherwise it is skipped without a warning.
                    if (f && f->P_Daten_Datensaetze() > 0 && k.kanal <= f->P_Daten_Serien()) {
                        f->ZeigeDiagramm(slot, k.kanal);
                        // erste and letzte are overwritten by each curve with data, so the zoom
                        // uses the time range of the last such curve.
                        erste = f->zeit().first();
                        letzte = f->zeit().last();
                        daten = true;
                    }
                } else {
                    const int lslot = m_a.m_loggerSlots.value(k.sektion, 0);
                    const LoggerSitzung *s = m_arbeit.logger(lslot);
                    const qint32 m = s ? s->modell().daten.P_Daten_Datensaetze() : 0;
                    if (m > 0 && k.kanal <= s->modell().daten.P_Daten_Serien()) {
                        m_arbeit.loggerZeigeDiagramm(lslot, slot, k.kanal);
                        erste = s->modell().daten.P_Daten_T(0);
                        letzte = s->modell().daten.P_Daten_T(m - 1);
                        daten = true;
                    }
                }
                // Curves 1 to 7 move the bar to 25, 35, …, 85. Later curves leave it at 85.
                if (fortschritt && c + 1 < 8) {
                    fortschritt->setzeWert((c + 1) * 10 + 15);
                    fortschritt->auffrischen();
                }
            }
            // Fetched again because the window may have closed while the curves were added.
            d = m_arbeit.diagramm(slot);
            DiagrammAnsicht *a = m_fenster.diagrammAnsicht(slot);
            // A diagram that got no curve has no groups. It is closed with a warning and not
            // recorded.
            if (!d || !a || d->NumGroups() == 0) {
                warnung(m_ctx.Text(TextDiagrammFehlt), produkt::Name);
                if (d)
                    m_fenster.schliessen(AnsichtFenster::Art::Diagramm, slot);
                continue;
            }
            m_a.m_diagrammSlots[n] = slot;
            m_schritt = 230;
            optionen(sek, *a);
            m_schritt = 240;
            // Without data there is no time range to fit the zoom into, so the saved zoom is
            // ignored.
            if (daten)
                zoom(sek, *a, d->NumGroups(), erste, letzte);
            m_schritt = 250;
            labels(sek, *a, *d);
            if (fortschritt)
                fortschritt->setzeWert(100);
        }
    }

    void optionen(const QString &sek, DiagrammAnsicht &a)
    {
        bool gelesen = false;
        // gelesen tells whether the value could be read. A missing or unreadable key leaves the
        // setting as it is.
        const bool cursor = ansicht::boolLesen(m_p.wert(sek, QStringLiteral("Cursor")), gelesen);
        // The cursor and the legend only have toggle commands, so they are toggled only when they
        // differ from the stored value.
        if (gelesen && cursor != a.IsShowingCursor())
            a.ToggleCursor();
        const bool legende = ansicht::boolLesen(m_p.wert(sek, QStringLiteral("Legende")), gelesen);
        if (gelesen && legende != a.IsShowingLegend())
            a.ToggleLegende();
        const bool symbole = ansicht::boolLesen(m_p.wert(sek, QStringLiteral("Symbole")), gelesen);
        if (gelesen)
            a.SetSymbole(symbole);
        // A missing Toolbar key gives -1 and shows the toolbar. Only 0 hides it.
        a.setShowToolbar(m_p.ganzzahl(sek, QStringLiteral("Toolbar"), -1) != 0);
    }

    void zoom(const QString &sek, DiagrammAnsicht &a, short gruppen, Datum erste, Datum letzte)
    {
        if (!m_p.hat(sek, QStringLiteral("Xmin")))
            return;
        bool gelesen = false;
        const bool alles = ansicht::boolLesen(m_p.wert(sek, QStringLiteral("Xall"), QStringLiteral("0")), gelesen);
        const auto ungueltig = [&] { warnung(m_ctx.Text(TextZoom), produkt::Name, mb::Information); };
        Datum tmin = 0, tmax = 0;
        // An unreadable or empty time range warns and keeps every axis unzoomed.
        if (!ansicht::datumLesen(m_ctx, m_p.wert(sek, QStringLiteral("Xmin")), tmin)
            || !ansicht::datumLesen(m_ctx, m_p.wert(sek, QStringLiteral("Xmax")), tmax) || tmin >= tmax)
            return ungueltig();
        // Xall replaces the stored range with the widest one, which the data then narrows below.
        if (alles) {
            tmin = 0;
            tmax = ansicht::Zeitende;
        }
        // beyond the data: the same width ending at the last record, or the whole data
        if (erste > tmin || letzte < tmax) {
            const double breite = tmax - tmin;
            if (breite < letzte - erste) {
                tmin = letzte - breite;
                tmax = letzte;
            } else {
                tmin = erste;
                tmax = letzte;
            }
        }
        // a value axis the diagram does not have keeps no zoom
        for (short g = 1; g <= std::min<short>(2, gruppen); ++g) {
            const QString kmin = QStringLiteral("Ymin") + nr(g), kmax = QStringLiteral("Ymax") + nr(g);
            if (!m_p.hat(sek, kmin) || !m_p.hat(sek, kmax))
                continue;
            double ymin = 0, ymax = 0;
            // A bad value range warns and skips only that axis.
            if (!ansicht::zahlLesen(m_ctx, m_p.wert(sek, kmin), ymin)
                || !ansicht::zahlLesen(m_ctx, m_p.wert(sek, kmax), ymax) || ymin >= ymax) {
                ungueltig();
                continue;
            }
            a.ZoomErweitert(g, tmin, tmax, ymin, ymax);
        }
    }

    void labels(const QString &sek, DiagrammAnsicht &a, const DiagrammZiel &d)
    {
        int zahl = 0;
        // Lcount must be a strict whole number in 1..MaxLabels, or no label is added.
        if (!strengGanz(m_p.wert(sek, QStringLiteral("Lcount")), zahl) || zahl < 1 || zahl > ansicht::MaxLabels)
            return;
        for (int i = 1; i <= zahl; ++i) {
            int g = 0, s = 0, punkt = 0;
            const QString text = m_p.wert(sek, QStringLiteral("Ltext") + nr(i));
            // A label without text or with an unreadable number is skipped alone.
            if (text.isEmpty() || !strengGanz(m_p.wert(sek, QStringLiteral("Lgroup") + nr(i)), g)
                || !strengGanz(m_p.wert(sek, QStringLiteral("Lseries") + nr(i)), s)
                || !strengGanz(m_p.wert(sek, QStringLiteral("Lpoint") + nr(i)), punkt))
                continue;
            // Group and series are checked against the diagram as restored; the point only has to
            // be non-negative.
            if (g < 1 || g > d.NumGroups() || s < 1 || s > d.NumSeries(short(g)) || punkt < 0)
                continue;
            a.LabelAdd(short(g), short(s), punkt, text);
        }
    }

    Ansichtformat &m_a;
    Kontext &m_ctx;
    Arbeitsbereich &m_arbeit;
    AnsichtFenster &m_fenster;
    const ProfilDatei &m_p;
    // The last step reached; it is read through schritt() for the error title.
    int m_schritt = 0;
    int m_loggerZahl = 0, m_funktionsZahl = 0, m_diagrammZahl = 0;
    // The sections already reported as faulty, and the connection names already reported as
    // missing, each warned once.
    QSet<QString> m_gemeldet, m_fehlendeVerbindungen;
};

// Returns Fremd when the file cannot be loaded or is not a view of this program. Otherwise it
// returns the result of the restore, or 7 after an exception.
int Ansichtformat::AnsichtLaden(const QString &pfad)
{
    // The busy flags hold off the live polling and Autoread while the
    // restore runs; they are cleared however it ends.
    struct Flags
    {
        Kontext &ctx;
        ~Flags()
        {
            // Both flags are cleared and the progress window is closed however the restore ends,
            // early returns and exceptions included.
            ctx.flags.AnsichtLaedt = false;
            ctx.flags.AnsichtVerbindet = false;
            if (ctx.fortschritt)
                ctx.fortschritt->schliessen();
        }
    } flags{m_ctx};
    m_ctx.flags.AnsichtLaedt = true;

    ProfilDatei p;
    if (!p.laden(pfad))
        return Fremd;
    Laden laden(*this, p);
    try {
        // The message title carries the step number reached, so a report shows where the restore
        // stopped.
        return laden.ausfuehren();
    } catch (const std::exception &e) {
        // what is restored so far stays
        m_ctx.ZeigeMeldung(m_ctx.FehlerWort() + QStringLiteral("7: ") + QString::fromLocal8Bit(e.what()),
                           mb::OkOnly | mb::Critical, produkt::Name + QLatin1Char(' ') + QString::number(laden.schritt()));
        return 7;
    }
}
