// The normalized-signal dialog's core against a simulated normalized-signal
// input: the lists, writes that go out at once, rounding by the module, the
// decimals with the range read back, and what the caller learns at OK.
#include "LoggerTestHilfe.h"

#include "base/Meldungen.h"
#include "bus/KovinetBefehle.h"
#include "logger/ConfigQVard.h"

using namespace loggertest;
namespace bf = kv::befehl;

namespace {

// The fixture opens one simulated module with a channel at address 12. It fills the dialog with a
// 4 to 20 mA measuring range with two decimals and a 0 to 100 display range with one decimal. Unit
// and kind code are 61, and the dialog is opened. The bus log is cleared last, so every test sees
// only the transfers its own actions cause.
struct Normsignal : AmSimulator
{
    std::unique_ptr<ConfigQVard> d;

    void SetUp() override
    {
        oeffne(einPort(R"({"id": "07200713", "program": 75, "state": "stopped",
                           "channels": [{"address": 12, "unit": 61, "kind": 61, "decimals": 1,
                                         "display": [0, 100]}]})"));
        d = std::make_unique<ConfigQVard>(ctx);
        d->cfg_Adresse = 12;
        d->cfg_MessMin = 4;
        d->cfg_MessMax = 20;
        d->cfg_MessDP = 2;
        d->cfg_MessEinheit = "mA";
        d->cfg_AnzMin = 0;
        d->cfg_AnzMax = 100;
        d->cfg_AnzDP = 1;
        d->cfg_AnzEinheit = 61;
        d->cfg_AnzMessart = 61;
        // Oeffnen fills the lists and text fields from the cfg_ values; it runs before the log is
        // cleared, so whatever it sends is not counted.
        d->Oeffnen();
        bus->log.clear();
    }

    // Reads one value straight from the simulator at address 12. Unit, kind and decimal point
    // answer with an integer in n; every other command answers with the double in w.
    double anzeige(int16_t befehl)
    {
        int16_t status = 0;
        double w = 0;
        int32_t n = 0;
        sim->KVTransmit(12, befehl, &status, &w, &n);
        return befehl == bf::AnzeigeEinheit || befehl == bf::AnzeigeMessart || befehl == bf::Dezimalpunkt ? n : w;
    }
};

} // namespace

TEST_F(Normsignal, TheListsHoldTheLibrarysTextsInCodeOrder)
{
    EXPECT_EQ(d->caption, ctx.Text(233));
    EXPECT_EQ(d->lblAnzeigeVon, ctx.Text(862) + " " + ctx.Text(938));
    // The measuring maximum is shown with its two decimals, a decimal comma and its unit: 20
    // becomes "20,00 mA".
    EXPECT_EQ(d->lblAnzeigeBis1, "(" + ctx.Text(620) + " 20,00 mA)");
    // Position 1 of the four decimal formats matches cfg_AnzDP 1, and the display range is shown
    // with one decimal as "0,0" and "100,0".
    EXPECT_EQ(d->dezimalListe, (QStringList{"XXXX", "XXX.X", "XX.XX", "X.XXX"}));
    EXPECT_EQ(d->dezimalPos, 1);
    EXPECT_EQ(d->txbAnzeigeVon, "0,0");
    EXPECT_EQ(d->txbAnzeigeBis, "100,0");
    ASSERT_GE(d->einheitPos, 0);
    EXPECT_EQ(d->einheiten[d->einheitPos], verbindung->TextEinheit(61));
    EXPECT_EQ(d->einheitCode(d->einheitPos), 61);
    EXPECT_EQ(d->einheiten.first(), verbindung->TextEinheit(1));
    // No entry for a code without a text, nor for one whose text is "?".
    EXPECT_EQ(d->einheitPosition(4), -1);
    EXPECT_EQ(d->einheitPosition(255), -1);
    EXPECT_FALSE(d->einheiten.contains("?"));
    EXPECT_EQ(d->einheitPosition(300), -1);
    // Entries are ordered by ascending code, so a position maps back to a code without a lookup
    // table, starting from code 1.
    for (int pos = 1; pos < d->einheiten.size(); ++pos)
        EXPECT_LT(d->einheitCode(pos - 1), d->einheitCode(pos));
    EXPECT_EQ(d->messarten[d->messartPos], verbindung->TextMessart(61));
    // A stored code without an entry selects nothing.
    d->cfg_AnzEinheit = 4;
    d->Laden();
    EXPECT_EQ(d->einheitPos, -1);
}

TEST_F(Normsignal, ReselectingTheStoredEntrySendsNothingAndTheCallerReadsNothing)
{
    // Choosing the already stored unit, kind, decimals and minimum is not a change: no transfer
    // and cfg_Changed stays false.
    d->EinheitGewaehlt(d->einheitPos);
    d->MessartGewaehlt(d->messartPos);
    d->DezimalGewaehlt(1);
    d->MinEingegeben("0");
    EXPECT_TRUE(bus->log.empty());
    EXPECT_FALSE(d->cfg_Changed);
    verbindung->AnschlussOffen = true;
    d->Ok();
    EXPECT_FALSE(d->KonfigGeaendert);
}

TEST_F(Normsignal, AChoiceGoesToTheModuleAtOnceAndAFailedOneStillCounts)
{
    // einheitPosition turns code 22 into its list position, and EinheitGewaehlt writes it to the
    // module at once, as the read-back shows.
    const int bar = d->einheitPosition(22);
    d->EinheitGewaehlt(bar);
    EXPECT_EQ(d->cfg_AnzEinheit, 22);
    EXPECT_EQ(anzeige(bf::AnzeigeEinheit), 22);
    EXPECT_TRUE(d->cfg_Changed);

    d->cfg_Changed = false;
    // The hook runs before each transfer; it sets status -36 and returns true only for the kind
    // write, so only that command fails while the others still reach the simulator.
    bus->vorher = [](int16_t, int16_t befehl, double *, int32_t *, int16_t &r) {
        r = -36;
        return befehl == bf::AnzeigeMessartSchreiben;
    };
    const int druck = d->messartPosition(20);
    d->MessartGewaehlt(druck);
    EXPECT_TRUE(d->cfg_Changed);
    // The failed write leaves the stored kind at 61 but still sets cfg_Changed. The warning
    // carries the dialog caption and the field name, and Ok reports a change.
    EXPECT_EQ(d->cfg_AnzMessart, 61);
    EXPECT_EQ(d->messartPos, druck);   // the list keeps the rejected choice
    EXPECT_EQ(meldungen.letzte().titel, ctx.Text(233) + " pEdit_AnzMessart");
    EXPECT_EQ(mb::symbol(meldungen.letzte().stil), mb::Exclamation);
    d->Ok();
    EXPECT_TRUE(d->KonfigGeaendert);
}

TEST_F(Normsignal, RangeEntriesAreCheckedAndRoundedByTheModule)
{
    // Text that is no number gets message 714, stays in the field for correction and sends
    // nothing.
    d->MinEingegeben("vier");
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(714));
    EXPECT_EQ(d->txbAnzeigeVon, "vier");
    EXPECT_TRUE(bus->log.empty());

    d->MinEingegeben("2,25");
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(776));
    EXPECT_DOUBLE_EQ(d->cfg_AnzMin, anzeige(bf::AnzeigeMin));
    // The module keeps one decimal, so 2.25 comes back as 2.3, shown "2,3" with message 776.
    // cfg_AnzMin takes the module's value, not the one typed.
    EXPECT_EQ(d->txbAnzeigeVon, "2,3");
    // Surrounding spaces and a decimal point are accepted as well; the field shows the module's
    // value with a comma.
    d->MaxEingegeben(" 80.5 ");
    EXPECT_EQ(d->txbAnzeigeBis, "80,5");
    EXPECT_DOUBLE_EQ(anzeige(bf::AnzeigeMax), 80.5);
}

TEST_F(Normsignal, NewDecimalsShowTheRangeTheModuleRescaledAndTheDialogGoesOnAfterAFailure)
{
    // The module rescales the range for three decimals. The dialog reads the maximum back, 30.0,
    // and shows it as "30,000".
    d->DezimalGewaehlt(3);
    EXPECT_EQ(d->cfg_AnzDP, 3);
    EXPECT_EQ(anzeige(bf::Dezimalpunkt), 3);
    EXPECT_DOUBLE_EQ(d->cfg_AnzMax, 30.0);
    EXPECT_EQ(d->txbAnzeigeBis, "30,000");
    // laedt must be false again after the change, or later edits would not go out.
    EXPECT_FALSE(d->laedt);

    // The range cannot be read back: the message, and later edits still work.
    bus->vorher = [](int16_t, int16_t befehl, double *, int32_t *, int16_t &r) {
        r = -36;
        return befehl == bf::AnzeigeMin;
    };
    // Reading the minimum back fails here; the message names pEdit_AnzDP and laedt is still reset.
    d->DezimalGewaehlt(2);
    EXPECT_EQ(meldungen.letzte().titel, ctx.Text(233) + " pEdit_AnzDP");
    EXPECT_FALSE(d->laedt);
    bus->vorher = nullptr;
    bus->log.clear();
    d->MaxEingegeben("25");
    EXPECT_EQ(bus->nur(bf::AnzeigeMaxSchreiben).size(), 1u);
    // One write goes out for the later edit and "25,00" keeps the two decimals chosen, so the
    // failed read-back did not stop the dialog.
    EXPECT_EQ(d->txbAnzeigeBis, "25,00");
}
