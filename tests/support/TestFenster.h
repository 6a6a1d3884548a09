/*
 * TestDiagramm stands in for a diagram control: SeriesAdd files each series under the group of its
 * unit, SeriesUpdate replaces the points of series matched by their source triple, and public
 * counters let tests see how many series were added, how many updates came and how many draws were
 * counted. A draw is counted on each update outside a batch and once when a batch ends.
 * TestFensterzugang hands out loggers, function models and diagrams by slot from public maps that
 * tests fill directly. Diagram slots whose window is closed count as free again, so
 * NeuesDiagrammFenster reuses the lowest one.
 */
#pragma once
// Child windows for tests of function and diagram windows without widgets:
// a diagram that keeps its series as the control would, and a window list
// over logger records, function models and such diagrams.
#include "diagrams/DiagrammZiel.h"
#include "functions/Funktionszugang.h"
#include "logger/LoggerModell.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class TestDiagramm final : public DiagrammZiel
{
public:
    // One series as the diagram holds it; the triple formart, modul, kanal is what SeriesUpdate,
    // the Quell getters and serienVon match on.
    struct Serie
    {
        QString quelle, einheit, messart;
        short formart = 0, modul = 0, kanal = 0;
        QVector<double> x, y;
        bool alarm = false;
        double alarmMin = 0, alarmMax = 0;
    };

    explicit TestDiagramm(QString name = QStringLiteral("Diagram 1")) : titel(std::move(name)) {}

    QString caption() const override { return titel; }
    bool IsBatched() const override { return gebuendelt; }
    // Only the step from batched to unbatched counts a draw, so a whole batch of updates shows as
    // one draw; setting the same value again counts nothing.
    void setIsBatched(bool an) override
    {
        if (gebuendelt && !an)
            ++zeichnungen;
        gebuendelt = an;
    }
    bool SeriesAdd(const QString &quelle, short formart, short modul, short kanal, int anzahl,
                   const QVector<double> &x, const QVector<double> &y, const QString &einheit,
                   const QString &messart, bool alarm, double alarmMin, double alarmMax) override
    {
        // A count beyond either vector is refused before any group is made; a count of 0 is
        // accepted and stores an empty series.
        if (anzahl < 0 || anzahl > x.size() || anzahl > y.size())
            return false;
        // as the control: the unit decides the group, two units at most
        int g = einheiten.indexOf(einheit);
        if (g < 0) {
            // A third unit is refused: with K and °C already held, a series in mm returns false
            // and changes nothing.
            if (einheiten.size() == 2)
                return false;
            einheiten.append(einheit);
            g = int(einheiten.size()) - 1;
            // gruppen grows together with einheiten, so a unit's index is also its group's index.
            gruppen.resize(einheiten.size());
        }
        // The new series goes last in its group, so its 1-based series number is the group's new
        // size.
        gruppen[g].append({quelle, einheit, messart, formart, modul, kanal, x.mid(0, anzahl), y.mid(0, anzahl),
                           alarm, alarmMin, alarmMax});
        ++hinzugefuegt;
        return true;
    }
    void SeriesUpdate(short formart, short modul, short kanal, int anzahl, const QVector<double> &x,
                      const QVector<double> &y) override
    {
        // Every call is counted, even one that matches no series.
        ++aktualisierungen;
        // Each series with this source triple is replaced, in any group; a count larger than
        // either vector leaves that series as it was.
        for (auto &g : gruppen)
            for (Serie &s : g)
                if (s.formart == formart && s.modul == modul && s.kanal == kanal && anzahl <= x.size() &&
                    anzahl <= y.size()) {
                    s.x = x.mid(0, anzahl);
                    s.y = y.mid(0, anzahl);
                }
        // Inside a batch the draw is left to setIsBatched(false).
        if (!gebuendelt)
            ++zeichnungen;
    }
    bool SeriesDelete(short gruppe, short serie) override
    {
        // Group and series numbers are 1-based; numbers out of range delete nothing, and the call
        // still reports whether groups are left.
        if (gruppe >= 1 && gruppe <= gruppen.size() && serie >= 1 && serie <= gruppen[gruppe - 1].size()) {
            gruppen[gruppe - 1].removeAt(serie - 1);
            // A group emptied here is removed with its unit, so later groups move down one number
            // and a new unit can take the freed place.
            if (gruppen[gruppe - 1].isEmpty()) {
                gruppen.removeAt(gruppe - 1);
                einheiten.removeAt(gruppe - 1);
            }
        }
        return NumGroups() > 0;
    }
    short NumGroups() const override { return short(gruppen.size()); }
    int NumSeries(short gruppe) const override
    {
        return gruppe >= 1 && gruppe <= gruppen.size() ? int(gruppen[gruppe - 1].size()) : 0;
    }
    // The source getters take 1-based group and series numbers and give -1 for any position gibt
    // rejects.
    int QuellModul(short g, short k) const override { return gibt(g, k) ? gruppen[g - 1][k - 1].modul : -1; }
    int QuellKanal(short g, short k) const override { return gibt(g, k) ? gruppen[g - 1][k - 1].kanal : -1; }
    int QuellFormArt(short g, short k) const override { return gibt(g, k) ? gruppen[g - 1][k - 1].formart : -1; }
    bool ZoomAll() override { return true; }
    void zeigen() override { sichtbar = true; }
    void schliessen() override { geschlossen = true; }

    // The series of one source, in the order shown.
    QList<Serie> serienVon(short formart, short modul) const
    {
        QList<Serie> l;
        for (const auto &g : gruppen)
            for (const Serie &s : g)
                if (s.formart == formart && s.modul == modul)
                    l.append(s);
        return l;
    }

    // The fields are public so tests can set and read them; gebuendelt, sichtbar and geschlossen
    // reflect setIsBatched, zeigen and schliessen.
    QString titel;
    QStringList einheiten;
    QVector<QList<Serie>> gruppen;
    bool gebuendelt = false, sichtbar = false, geschlossen = false;
    int hinzugefuegt = 0, aktualisierungen = 0, zeichnungen = 0;

private:
    bool gibt(short g, short k) const { return g >= 1 && g <= gruppen.size() && k >= 1 && k <= gruppen[g - 1].size(); }
};

class TestFensterzugang final : public Funktionszugang
{
public:
    struct Logger
    {
        LoggerModell *modell = nullptr;
        QString caption;
    };

    // Each upper bound is the highest slot filled, 0 for an empty map; slots below it may be
    // empty, and for them the getters give null or an empty caption.
    int loggerObergrenze() const override { return logger.isEmpty() ? 0 : logger.lastKey(); }
    const LoggerModell *loggerModell(int slot) const override { return logger.value(slot).modell; }
    QString loggerCaption(int slot) const override { return logger.value(slot).caption; }
    bool loggerZeigeDiagramm(int slot, int diagramm, int kanal) override
    {
        // Only recorded; no diagram receives a series from this call.
        gezeigt.append({slot, diagramm, kanal});
        return true;
    }
    int funktionObergrenze() const override { return funktionen.isEmpty() ? 0 : funktionen.lastKey(); }
    FunktionsFensterModell *funktion(int slot) override { return funktionen.value(slot); }
    int diagrammObergrenze() const override { return diagramme.isEmpty() ? 0 : diagramme.lastKey(); }
    DiagrammZiel *diagramm(int slot) override
    {
        TestDiagramm *d = diagramme.value(slot).get();
        // A closed diagram reads as absent, though its entry stays in the map.
        return d && !d->geschlossen ? d : nullptr;
    }
    int NeuesDiagrammFenster(const QString &name) override
    {
        const int slot = naechsterDiagrammSlot();
        // The slot may still hold a closed diagram, which this replaces.
        diagramme[slot] = std::make_shared<TestDiagramm>(name);
        neueDiagramme.append(slot);
        return slot;
    }
    int naechsterDiagrammSlot() const override
    {
        // The lowest slot that is unused or holds a closed diagram: with slots 1 and 2 open and 3
        // closed, the result is 3.
        int slot = 1;
        while (diagramme.contains(slot) && !diagramme.value(slot)->geschlossen)
            ++slot;
        return slot;
    }

    QMap<int, Logger> logger;
    QMap<int, FunktionsFensterModell *> funktionen;
    // The map owns its diagrams; diagramm() hands out raw pointers to them.
    QMap<int, std::shared_ptr<TestDiagramm>> diagramme;
    struct Gezeigt { int slot, diagramm, kanal; };
    // gezeigt and neueDiagramme log calls in the order they came.
    QList<Gezeigt> gezeigt;
    QList<int> neueDiagramme;
};
