#include "base/ScrollBarLong.h"
#include "base/ScrollLeiste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// A scroll bar control like the platform's: the value stays within the range,
// and a changed value raises the change notification (wired as the data
// tables wire it: SBL_Geaendert, then the scroll handler with SBL_Wert).
class FakeLeiste final : public ScrollLeiste
{
public:
    int Min() const override { return m_min; }
    int Max() const override { return m_max; }
    int Value() const override { return m_wert; }
    int LargeChange() const override { return m_seite; }
    void setMin(int v) override { m_min = v; m_max = std::max(m_max, v); klemmen(); }
    void setMax(int v) override { m_max = v; m_min = std::min(m_min, v); klemmen(); }
    void setValue(int v) override { setze(std::clamp(v, m_min, m_max)); }
    void setLargeChange(int v) override { m_seite = v; }

    // The user's gestures.
    void pfeil(int richtung) { setValue(m_wert + richtung); }
    void seite(int richtung) { setValue(m_wert + richtung * m_seite); }
    void ziehen(int v)
    {
        m_wert = std::clamp(v, m_min, m_max); // the thumb moves, no change yet
        if (gezogen)
            gezogen();
    }
    void loslassen() { setze(m_wert, true); }

    std::function<void()> geaendert;
    std::function<void()> gezogen;
    int aenderungen = 0;

private:
    void klemmen() { setze(std::clamp(m_wert, m_min, m_max)); }
    void setze(int v, bool immer = false)
    {
        if (v == m_wert && !immer)
            return;
        m_wert = v;
        ++aenderungen;
        if (geaendert && aenderungen < 1000)
            geaendert();
    }

    int m_min = 0, m_max = 100, m_wert = 0, m_seite = 10;
};

struct ScrollBarLongTest : ::testing::Test
{
    ScrollBarLongTest()
    {
        leiste.geaendert = [this] {
            SBL_Geaendert(z);
            SBL_Gezogen(z);
            zeile = SBL_Wert(z);
        };
        leiste.gezogen = [this] {
            SBL_Gezogen(z);
            zeile = SBL_Wert(z);
        };
    }
    FakeLeiste leiste;
    SBL_Zustand z;
    qint32 zeile = -1; // the first record the table shows
};

} // namespace

TEST_F(ScrollBarLongTest, SetUpUsesTheControlUpTo32000AndScalesAbove)
{
    struct Fall { qint32 max, seite; int steuerMax; qint32 maxLang, faktor; int grosserSchritt; };
    const Fall faelle[] = {
        {32000, 100, 32000, -1, 1, 100},
        {32001, 1, 32000, 32001, 1, 2},            // scaled with factor 1, page at least 2 steps
        {1000000, 30, 32000, 1000000, 31, 2},      // 31.25 steps
        {80000, 500, 32000, 80000, 2, 250},        // 2.5 rounds to even
        {112000, 700, 32000, 112000, 4, 175},      // 3.5 rounds to even
        {50, 0, 50, -1, 1, 1},                     // page 0 becomes 1
        {50, 80, 50, -1, 1, 50},                   // page cut to the range
        {-3, 5, 0, -1, 1, 1},                      // fewer records than rows
    };
    for (const auto &f : faelle) {
        SBL_Einrichten(&leiste, z, 0, f.max, f.seite);
        EXPECT_EQ(leiste.Max(), f.steuerMax) << f.max;
        EXPECT_EQ(z.MaxLang, f.maxLang) << f.max;
        EXPECT_EQ(z.Faktor, f.faktor) << f.max;
        EXPECT_EQ(leiste.LargeChange(), f.grosserSchritt) << f.max;
        EXPECT_EQ(z.WertLang, 0);
        EXPECT_EQ(leiste.Value(), 0);
    }
}

TEST_F(ScrollBarLongTest, ScaledModeMovesOneRecordPerArrowAndAPagePerPageClick)
{
    SBL_Einrichten(&leiste, z, 0, 1000000, 40);
    ASSERT_EQ(z.Faktor, 31);
    SBL_WertSetzen(z, 500000);
    EXPECT_EQ(leiste.Value(), 16000);
    EXPECT_EQ(SBL_Wert(z), 500000);

    leiste.pfeil(+1);
    EXPECT_EQ(zeile, 500001);
    EXPECT_EQ(leiste.Value(), 16000); // the thumb goes back where the record is
    leiste.pfeil(-1);
    leiste.pfeil(-1);
    EXPECT_EQ(zeile, 499999);
    leiste.seite(+1);
    EXPECT_EQ(zeile, 499999 + 40);
    leiste.seite(-1);
    EXPECT_EQ(zeile, 499999);

    // Off the first record the thumb leaves the minimum, so the position holds.
    SBL_WertSetzen(z, 5);
    EXPECT_EQ(leiste.Value(), 5);
    EXPECT_EQ(SBL_Wert(z), 5);
    leiste.pfeil(-1);
    EXPECT_EQ(zeile, 4);

    // Beyond the range the position is held at its ends.
    SBL_WertSetzen(z, 2000000);
    EXPECT_EQ(z.WertLang, 1000000);
    EXPECT_EQ(leiste.Value(), 32000);
}

TEST_F(ScrollBarLongTest, DraggingToEitherEndGivesExactlyTheEnds)
{
    SBL_Einrichten(&leiste, z, 0, 1000000, 40);
    SBL_WertSetzen(z, 123456);
    leiste.ziehen(32000);
    EXPECT_EQ(zeile, 1000000);
    leiste.loslassen();
    EXPECT_EQ(z.WertLang, 1000000);
    leiste.ziehen(0);
    EXPECT_EQ(zeile, 0);
    leiste.loslassen();
    EXPECT_EQ(z.WertLang, 0);

    // A drag in between lands near the thumb.
    leiste.ziehen(16000);
    leiste.loslassen();
    EXPECT_NEAR(z.WertLang, 500000, 2 * 31);
}

TEST_F(ScrollBarLongTest, DirectModeFollowsTheControlAndSettingTheValueMovesItOnce)
{
    SBL_Einrichten(&leiste, z, 0, 1000, 10);
    SBL_WertSetzen(z, 100);
    EXPECT_EQ(leiste.Value(), 100);
    EXPECT_EQ(z.WertLang, 100);
    EXPECT_EQ(SBL_Wert(z), 100);
    leiste.pfeil(+1);
    EXPECT_EQ(zeile, 101);
    leiste.seite(+1);
    EXPECT_EQ(zeile, 111);
    leiste.ziehen(1000);
    EXPECT_EQ(zeile, 1000);
    leiste.loslassen();
    EXPECT_EQ(z.WertLang, 1000);
    EXPECT_LT(leiste.aenderungen, 20);
}
