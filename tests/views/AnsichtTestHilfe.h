/*
 * Test doubles for the view layer. TestAnsichtFenster creates function models and AnsichtDiagramm
 * objects, owns them in maps keyed by slot, and hands raw pointers to the Arbeitsbereich; closing
 * goes through the workspace, and the owned objects are freed only by alleSchliessen. Placement
 * and tab pages live in maps keyed by the pair (int(Art), slot). AnsichtDiagramm keeps at most two
 * unit groups, addressed by 1-based group and series indices. TestVerbindungsliste maps names to a
 * port and converter pair and opens the chosen one on the context's bus connection.
 */
#pragma once
// The windows of a view without widgets: function documents and diagram
// documents made and registered in the workspace, placement and pages kept
// per slot, and a connection list of named connections on the simulator.
#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Kontext.h"
#include "bus/BusVerbindung.h"
#include "diagrams/DiagrammZiel.h"
#include "functions/FunktionsFensterModell.h"
#include "views/AnsichtFenster.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <functional>
#include <map>
#include <memory>
#include <utility>

// A diagram as the control keeps it: series grouped by unit, zoom, options, labels.
class AnsichtDiagramm final : public DiagrammZiel, public DiagrammAnsicht
{
public:
    // One stored series; tmin and tmax come from the first and last x value, or stay 0 when the
    // series has no points.
    struct Serie
    {
        short formart = 0, modul = 0, kanal = 0;
        QString einheit;
        int punkte = 0;
        double tmin = 0, tmax = 0;
    };
    // gruppe and serie are the 1-based indices given to LabelAdd; punkt is a 0-based point index.
    struct Label
    {
        short gruppe, serie;
        int punkt;
        QString text;
    };

    // The workspace reference and slot are kept so that schliessen can ask the workspace to close
    // this slot; the workspace must outlive this object.
    AnsichtDiagramm(Arbeitsbereich &arbeit, int slot, QString name) : titel(std::move(name)), m_arbeit(arbeit), m_slot(slot) {}

    // --- DiagrammZiel
    QString caption() const override { return titel; }
    bool IsBatched() const override { return gebuendelt; }
    void setIsBatched(bool an) override { gebuendelt = an; }
    // Only the x values are read, and x must hold at least anzahl entries. Example: with units "V"
    // and "A" present, a series in "V" joins group 1, while one in "Hz" is refused with false.
    bool SeriesAdd(const QString &, short formart, short modul, short kanal, int anzahl, const QVector<double> &x,
                   const QVector<double> &, const QString &einheit, const QString &, bool, double, double) override
    {
        int g = einheiten.indexOf(einheit);
        if (g < 0) {
            if (einheiten.size() == 2)
                return false;
            einheiten.append(einheit);
            // gruppen is resized to match einheiten, so index g names the same group in both
            // lists.
            gruppen.resize(einheiten.size());
            g = int(einheiten.size()) - 1;
        }
        gruppen[g].append({formart, modul, kanal, einheit, anzahl, anzahl ? x[0] : 0, anzahl ? x[anzahl - 1] : 0});
        return true;
    }
    void SeriesUpdate(short, short, short, int, const QVector<double> &, const QVector<double> &) override {}
    // Indices are 1-based. Removing the last series of a group also drops its unit, so later
    // groups move down: with groups V (one series) and A, deleting (1,1) makes A group 1. Invalid
    // indices change nothing. The result only tells whether any group remains.
    bool SeriesDelete(short g, short k) override
    {
        if (gibt(g, k)) {
            gruppen[g - 1].removeAt(k - 1);
            if (gruppen[g - 1].isEmpty()) {
                gruppen.removeAt(g - 1);
                einheiten.removeAt(g - 1);
            }
        }
        return NumGroups() > 0;
    }
    short NumGroups() const override { return short(gruppen.size()); }
    int NumSeries(short g) const override { return g >= 1 && g <= gruppen.size() ? int(gruppen[g - 1].size()) : 0; }
    int QuellModul(short g, short k) const override { return gibt(g, k) ? gruppen[g - 1][k - 1].modul : -1; }
    int QuellKanal(short g, short k) const override { return gibt(g, k) ? gruppen[g - 1][k - 1].kanal : -1; }
    int QuellFormArt(short g, short k) const override { return gibt(g, k) ? gruppen[g - 1][k - 1].formart : -1; }
    // Clears the zoom flags only; stored limits and the zooms counter stay as they are.
    bool ZoomAll() override
    {
        zoomX = false;
        zoomY[0] = zoomY[1] = false;
        return true;
    }
    void zeigen() override {}
    void schliessen() override { m_arbeit.diagrammSchliessen(m_slot); }

    // --- DiagrammAnsicht
    QString Titel() const override { return titel; }
    bool ShowToolbar() const override { return toolbar; }
    void setShowToolbar(bool an) override { toolbar = an; }
    bool IsShowingCursor() const override { return cursor; }
    bool IsShowingLegend() const override { return legende; }
    bool IsShowingSymbols() const override { return symbole; }
    void ToggleCursor() override { cursor = !cursor; }
    void ToggleLegende() override { legende = !legende; }
    void SetSymbole(bool an) override { symbole = an; }
    bool ZoomedX() const override { return zoomX; }
    // Only groups 1 and 2 can report a zoom, since zoomY has two entries.
    bool Zoomed(short g) const override { return g >= 1 && g <= 2 && zoomY[g - 1]; }
    double Tmin() const override { return tmin; }
    double Tmax() const override { return tmax; }
    double Ymin(short g) const override { return g >= 1 && g <= 2 ? ymin[g - 1] : 0; }
    double Ymax(short g) const override { return g >= 1 && g <= 2 ? ymax[g - 1] : 0; }
    // The check uses the current group count, so group 2 cannot be zoomed while only one group
    // exists. The time range is shared by all groups. zooms counts successful calls only.
    bool ZoomErweitert(short g, double t0, double t1, double y0, double y1) override
    {
        if (g < 1 || g > NumGroups())
            return false;
        tmin = t0;
        tmax = t1;
        ymin[g - 1] = y0;
        ymax[g - 1] = y1;
        zoomY[g - 1] = true;
        zoomX = true;
        ++zooms;
        return true;
    }
    short LabelCount() const override { return short(labels.size()); }
    // Label indices are 1-based; an index out of range yields an empty text and zeros from
    // QList::value.
    QString LabelText(short i) const override { return labels.value(i - 1).text; }
    short LabelGroup(short i) const override { return labels.value(i - 1).gruppe; }
    short LabelSeries(short i) const override { return labels.value(i - 1).serie; }
    int LabelPoint(short i) const override { return labels.value(i - 1).punkt; }
    // The point must lie inside an existing series: for a series of 100 points, 0 to 99 are
    // accepted.
    bool LabelAdd(short g, short k, int punkt, const QString &text) override
    {
        if (!gibt(g, k) || punkt < 0 || punkt >= gruppen[g - 1][k - 1].punkte)
            return false;
        labels.append({g, k, punkt, text});
        return true;
    }

    // Public state lets tests preset and inspect the diagram directly.
    QString titel;
    QStringList einheiten;
    QVector<QList<Serie>> gruppen;
    QList<Label> labels;
    bool gebuendelt = false, toolbar = true, cursor = true, legende = false, symbole = false;
    bool zoomX = false, zoomY[2] = {false, false};
    double tmin = 0, tmax = 0, ymin[2] = {0, 0}, ymax[2] = {0, 0};
    int zooms = 0;

private:
    // Checks that group g and series k exist, both 1-based.
    bool gibt(short g, short k) const { return g >= 1 && g <= gruppen.size() && k >= 1 && k <= gruppen[g - 1].size(); }
    Arbeitsbereich &m_arbeit;
    int m_slot;
};

class TestAnsichtFenster final : public AnsichtFenster
{
public:
    TestAnsichtFenster(Kontext &ctx, Arbeitsbereich &arbeit) : m_ctx(ctx), m_arbeit(arbeit) {}
    ~TestAnsichtFenster() override { alleSchliessen(); }

    Lage hauptfenster() const override { return haupt; }
    // zustand is always copied; any coordinate equal to Fehlt keeps its current value.
    void hauptfensterSetzen(const Lage &l) override
    {
        haupt.zustand = l.zustand;
        for (auto [ziel, wert] : {std::pair{&haupt.top, l.top}, {&haupt.left, l.left}, {&haupt.width, l.width},
                                  {&haupt.height, l.height}})
            if (wert != Fehlt)
                *ziel = wert;
    }
    // A missing key yields a default Lage, and tab yields -1 when no page is stored.
    Lage lage(Art art, int slot) const override { return lagen.value({int(art), slot}); }
    void lageSetzen(Art art, int slot, const Lage &l) override { lagen[{int(art), slot}] = l; }
    int tab(Art art, int slot) const override { return tabs.value({int(art), slot}, -1); }
    void tabSetzen(Art art, int slot, int seite) override { tabs[{int(art), slot}] = seite; }

    // While verweigern is set it refuses and closes nothing. Otherwise it closes every slot from 1
    // up to each workspace limit, in the order diagrams, loggers, functions. Only after that are
    // the owned objects freed and stored placements dropped.
    bool alleSchliessen() override
    {
        if (verweigern)
            return false;
        for (int i = 1; i <= m_arbeit.diagrammObergrenze(); ++i)
            m_arbeit.diagrammSchliessen(i);
        for (int i = 1; i <= m_arbeit.loggerObergrenze(); ++i)
            m_arbeit.loggerSchliessen(i);
        for (int i = 1; i <= m_arbeit.funktionObergrenze(); ++i)
            m_arbeit.funktionSchliessen(i);
        funktionen.clear();
        diagramme.clear();
        lagen.clear();
        tabs.clear();
        return true;
    }
    // Each shown slot is recorded in order; aktiv changes only when activation is requested.
    void loggerZeigen(int slot, bool aktivieren) override
    {
        gezeigt.append(slot);
        if (aktivieren)
            aktiv = slot;
    }
    // The workspace picks the slot; the model is owned here and only a raw pointer is registered.
    int neueFunktion() override
    {
        const int slot = m_arbeit.neuerFunktionsSlot();
        funktionen[slot] = std::make_unique<FunktionsFensterModell>(m_ctx, m_arbeit, slot);
        m_arbeit.setzeFunktion(slot, funktionen[slot].get());
        return slot;
    }
    int funktionsDatei(const QString &) override { return 0; }
    int neuesDiagramm(const QString &name) override
    {
        const int slot = m_arbeit.neuerDiagrammSlot();
        diagramme[slot] = std::make_unique<AnsichtDiagramm>(m_arbeit, slot, name);
        m_arbeit.setzeDiagramm(slot, diagramme[slot].get());
        return slot;
    }
    // A diagram is returned only while the workspace still holds one in that slot, even if the
    // owned object still exists here.
    DiagrammAnsicht *diagrammAnsicht(int slot) override
    {
        return m_arbeit.diagramm(slot) ? diagramm(slot) : nullptr;
    }
    // Other kinds are ignored. Closed objects stay owned here until alleSchliessen.
    void schliessen(Art art, int slot) override
    {
        if (art == Art::Funktion)
            m_arbeit.funktionSchliessen(slot);
        else if (art == Art::Diagramm)
            m_arbeit.diagrammSchliessen(slot);
    }
    QString caption(Art, int) const override { return QStringLiteral("x"); }
    // Counts calls and runs the optional hook, so a test can act during a read-out.
    void auslesen() override
    {
        ++auslesenAufrufe;
        if (beimAuslesen)
            beimAuslesen();
    }

    // Looks only at the owned map, unlike diagrammAnsicht, and gives nullptr for an unknown slot.
    AnsichtDiagramm *diagramm(int slot) const
    {
        const auto it = diagramme.find(slot);
        return it == diagramme.end() ? nullptr : it->second.get();
    }

    Lage haupt;
    QMap<std::pair<int, int>, Lage> lagen;
    QMap<std::pair<int, int>, int> tabs;
    std::map<int, std::unique_ptr<FunktionsFensterModell>> funktionen;
    std::map<int, std::unique_ptr<AnsichtDiagramm>> diagramme;
    bool verweigern = false;
    QList<int> gezeigt;
    int aktiv = 0, auslesenAufrufe = 0;
    std::function<void()> beimAuslesen;

private:
    Kontext &m_ctx;
    Arbeitsbereich &m_arbeit;
};

// Named connections on the simulator: port and converter kind.
class TestVerbindungsliste final : public AnsichtVerbindung
{
public:
    explicit TestVerbindungsliste(Kontext &ctx) : m_ctx(ctx) {}

    QString name() const override { return aktuell; }
    // An unknown current name gives port 0 from the default pair.
    int port() const override { return liste.value(aktuell).first; }
    // Only listed names can be chosen; a failed choice keeps the previous name.
    bool waehlen(const QString &n) override
    {
        if (!liste.contains(n))
            return false;
        aktuell = n;
        return true;
    }
    // Every attempt is counted, including failed ones. It returns -1 without a listed current name
    // or without a connection in the context. Otherwise it returns the result of OeffneAnschluss,
    // with port and converter narrowed to qint16.
    int oeffnen() override
    {
        ++geoeffnet;
        if (!liste.contains(aktuell) || !m_ctx.verbindung)
            return -1;
        const auto [p, k] = liste.value(aktuell);
        BusVerbindung &v = *m_ctx.verbindung;
        // another connection open: it is ended first (no logger uses it now)
        if (v.AnschlussOffen && (v.Port() != p || v.Konverter() != k))
            v.SchliesseAnschluss();
        return v.OeffneAnschluss(qint16(p), qint16(k), false);
    }

    // Maps each connection name to its port and converter kind.
    QMap<QString, std::pair<int, int>> liste;
    QString aktuell;
    int geoeffnet = 0;

private:
    Kontext &m_ctx;
};
