// The program-wide context: texts in the language of the moment and the
// message box that pauses the live polling.
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "support/TestMeldungen.h"
#include "texts/ProgrammTexte.h"

#include <gtest/gtest.h>

namespace {
// Text(n) reads the table entry at language base plus n, e.g. Englisch with 748 reads entry 2748.
constexpr int Deutsch = 1000, Englisch = 2000, Tschechisch = 3000, Franzoesisch = 5000;
} // namespace

TEST(Kontext, ZeigeMeldungSetsTheBusyFlagOnlyWhileTheBoxIsOpen)
{
    Kontext ctx;
    TestMeldungen m;
    ctx.meldungen = &m;
    bool offenGesehen = false;
    // The callback runs while the box is open, so it captures the busy flag at that moment; the
    // check after the call shows the flag is cleared again.
    m.waehrendOffen = [&] { offenGesehen = ctx.flags.MeldungAktiv; };
    // Scripted answer: ZeigeMeldung must hand the box's No back to its caller unchanged.
    m.antworte(mb::No);
    EXPECT_EQ(ctx.ZeigeMeldung(QStringLiteral("?"), mb::YesNo | mb::Question, QStringLiteral("T")), mb::No);
    EXPECT_TRUE(offenGesehen);
    EXPECT_FALSE(ctx.flags.MeldungAktiv);
    EXPECT_EQ(m.letzte().titel, QStringLiteral("T"));
}

TEST(Kontext, TextAndFehlerWortFollowTheLanguageBase)
{
    struct Fall
    {
        int basis;
        const char *fehler;
        const char *verbinden;
    };
    const Fall faelle[] = {
        {Deutsch, "Fehler", "Logger verbinden"},
        {Englisch, "Error", "Connect Loggers"},
        {Tschechisch, "Chyba", "Spojit loger"},
        {Franzoesisch, "Erreur", "Connecter enregistreur"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.basis);
        Kontext ctx;
        ctx.Sprachbasis = f.basis;
        EXPECT_EQ(ctx.Text(702), QString::fromUtf8(f.fehler));
        // FehlerWort is the same word as text 702, with one trailing space.
        EXPECT_EQ(ctx.FehlerWort(), QString::fromUtf8(f.fehler) + QLatin1Char(' '));
        EXPECT_EQ(ctx.Text(2), QString::fromUtf8(f.verbinden));
        // For French the expected text is a fixed string rather than the table entry at base plus
        // 748.
        EXPECT_EQ(ctx.Text(748), ctx.Sprachbasis == Franzoesisch ? QStringLiteral("Attention, Pavor was not detected!")
                                                                 : ProgrammTexte().text(f.basis + 748));
        EXPECT_EQ(ctx.Text(999), QString());   // not in the table
    }
}
