// The connect dialog's view of the logger window list.
#include "app/FensterListen.h"
#include "app/ListenFensterOeffner.h"
#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Kontext.h"
#include "logger/LoggerSitzung.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Stands in for a logger window: zeigtLiveLogger reports the live flag, and schliessenAnfragen
// either unloads its own slot and agrees, or refuses and leaves the slot open, as schliessenOk
// says.
struct Fenster : LoggerFensterInfo
{
    bool live = true, schliessenOk = true;
    FensterListen *listen = nullptr;
    int slot = 0;

    void entladen() override {}
    bool schliessenAnfragen() override
    {
        // Unloading here is what makes loggerOffen report the slot closed afterwards; a refusal
        // skips it.
        if (schliessenOk)
            listen->loggerEntladen(slot);
        return schliessenOk;
    }
    QString caption() const override { return {}; }
    void setzeVerbindungsMenueAktiv(bool) override {}
    bool zeigtLiveLogger() const override { return live; }
    bool hatSpeicherDaten() const override { return false; }
    bool istMultiAufnahme() const override { return false; }
    int aufnahmeAnzahl() const override { return 0; }
    bool zeichnetAuf() const override { return false; }
    bool angehalten() const override { return false; }
    long datenSaetze() const override { return 0; }
    bool speichernAktiv() const override { return false; }
    bool LeseEchtzeit() override { return true; }
    void ZeigeMesswerte() override {}
};

// Members are built in the order declared, and arbeit, listen and oeffner each take the one
// before, so this order must stay.
struct Liste : ::testing::Test
{
    Kontext ctx;
    Arbeitsbereich arbeit{ctx};
    FensterListen listen{arbeit};
    ListenFensterOeffner oeffner{listen};
    // Each window sits on the heap, so its address stays fixed while the vector grows; the list
    // keeps only a raw pointer to it.
    std::vector<std::unique_ptr<Fenster>> fenster;

    // Slots count from 1 here: the first call in a test gets slot 1, the second slot 2, and so on.
    Fenster &neu(qint16 adresse, bool live = true)
    {
        fenster.push_back(std::make_unique<Fenster>());
        Fenster &f = *fenster.back();
        f.live = live;
        f.listen = &listen;
        f.slot = listen.NeuerLoggerSlot();
        arbeit.setzeLogger(f.slot, std::make_shared<LoggerSitzung>(ctx, QStringLiteral("L"), adresse));
        listen.logger(f.slot).fenster = &f;
        return f;
    }
};

} // namespace

TEST_F(Liste, FocusGoesToTheLiveWindowOfTheAddressOnly)
{
    neu(DateiAdresse, false);
    neu(4);
    QList<int> aktiviert;
    oeffner.aktivieren = [&](int slot) { aktiviert << slot; };
    EXPECT_TRUE(oeffner.fokusAufLiveFenster(4));
    EXPECT_FALSE(oeffner.fokusAufLiveFenster(5));
    // With slot 2 unloaded no window matches address 4; neither this miss nor the one on address 5
    // calls aktivieren, so it holds only slot 2.
    listen.loggerEntladen(2);
    EXPECT_FALSE(oeffner.fokusAufLiveFenster(4)) << "a closed slot";
    EXPECT_EQ(aktiviert, QList<int>{2});

    QStringList erzeugt;
    oeffner.erzeugen = [&](const QString &titel, int16_t adresse) { erzeugt << titel + QString::number(adresse); };
    // The title and address go straight to erzeugen: "L@" and 7 give "L@7".
    oeffner.NeuesLoggerFenster(QStringLiteral("L@"), 7);
    EXPECT_EQ(erzeugt, QStringList{QStringLiteral("L@7")});
}

TEST_F(Liste, ClosingTheLiveWindowsStopsAtOneThatStays)
{
    Fenster &datei = neu(DateiAdresse, false);
    neu(1);
    Fenster &bleibt = neu(2);
    neu(3);
    bleibt.schliessenOk = false;
    // Slots are 1 data file, 2, 3 (refusing) and 4: slot 2 closes, slot 3 refuses and the call
    // returns false, leaving slot 3 open.
    EXPECT_FALSE(oeffner.liveFensterSchliessen());
    EXPECT_FALSE(listen.loggerOffen(2));
    EXPECT_TRUE(listen.loggerOffen(3));
    bleibt.schliessenOk = true;
    EXPECT_TRUE(oeffner.liveFensterSchliessen());
    EXPECT_TRUE(listen.loggerOffen(datei.slot)) << "a data-file window stays";
    EXPECT_FALSE(listen.loggerOffen(4));
}
