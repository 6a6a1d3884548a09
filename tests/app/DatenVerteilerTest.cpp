// The distributor of new logger data: every open diagram window, then every
// open function window, and nothing while those windows have not joined.
#include "app/DatenVerteiler.h"
#include "app/FensterListen.h"

#include <gtest/gtest.h>

namespace {

// One object can stand in either window list and receive data. It appends "name source/channel"
// for new data and "name source" for a refresh to a shared log, so the order of calls across all
// receivers is visible.
struct Empfaenger final : DiagrammFensterInfo, FunktionsFensterInfo, DatenEmpfaenger
{
    explicit Empfaenger(QList<QString> &p, QString n) : protokoll(p), name(std::move(n)) {}
    void entladen() override {}
    bool schliessenAnfragen() override { return true; }
    QString caption() const override { return name; }
    void setzeVerbindungsMenueAktiv(bool) override {}
    long datenSaetze() const override { return 0; }
    bool speichernAktiv() const override { return false; }
    void loggerDatenNeu(int quelle, int kanal, const LoggerDaten &) override
    {
        protokoll << QStringLiteral("%1 %2/%3").arg(name).arg(quelle).arg(kanal);
    }
    void loggerSerienAuffrischen(int quelle) override { protokoll << QStringLiteral("%1 %2").arg(name).arg(quelle); }

    QList<QString> &protokoll;
    QString name;
};

} // namespace

TEST(DatenVerteiler, HandsNewDataToEveryOpenDiagramThenFunctionWindow)
{
    FensterListen listen;
    DatenVerteiler v(listen);
    QList<QString> p;
    Empfaenger d1(p, QStringLiteral("D1")), d2(p, QStringLiteral("D2")), f1(p, QStringLiteral("F1"));
    LoggerDaten daten;

    // No diagram or function windows have joined: nothing happens.
    v.loggerDatenNeu(3, 1, daten);
    // No receivers are collected while no window slots exist.
    EXPECT_TRUE(v.empfaenger().isEmpty());

    const int a = listen.NeuerDiagrammSlot(), b = listen.NeuerDiagrammSlot(), c = listen.NeuerFunktionsSlot();
    listen.DiagrammFenster[a].fenster = &d1;
    listen.DiagrammFenster[b].fenster = &d2;
    listen.FunktionsFenster[c].fenster = &f1;
    // Slot a is unloaded and therefore skipped, even though the lookup would still return d1.
    listen.diagrammEntladen(a);   // closed: left out
    v.diagrammEmpfaenger = [&](int i) -> DatenEmpfaenger * { return i == a ? &d1 : i == b ? &d2 : nullptr; };
    v.funktionsEmpfaenger = [&](int i) -> DatenEmpfaenger * { return i == c ? &f1 : nullptr; };

    v.loggerDatenNeu(3, 2, daten);
    v.loggerSerienAuffrischen(3);
    // Each call reaches the diagram windows first, then the function windows, and the calls follow
    // in the order they were made.
    EXPECT_EQ(p, (QList<QString>{"D2 3/2", "F1 3/2", "D2 3", "F1 3"}));
}
