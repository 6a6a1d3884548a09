/*
 * Checks each of the four language buttons on the first-run language dialog: clicking it must
 * accept the dialog, store the language code, set the context's language base and bus offset,
 * clear the first-run flag and show no message.
 */
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "app/ui/frm_ConfigSprache.h"
#include "support/TestMeldungen.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(frm_ConfigSprache, EachButtonChoosesItsLanguage)
{
    // Each case pairs a button index with the code expected under International/Language and the
    // values expected in Sprachbasis and BusSprachOffset.
    struct Fall { int knopf; const char *code; int basis; int busOffset; };
    const Fall faelle[] = {{0, "DEU", 1000, 0}, {1, "ENG", 2000, 0x1000}, {2, "FRA", 5000, 0x4000},
                           {3, "CZ", 3000, 0x2000}};
    for (const auto &f : faelle) {
        // Store, messages and context are built anew for every case, so a choice stored by one
        // button cannot make a later case pass.
        SpeicherImSpeicher speicher;
        TestMeldungen meldungen;
        Kontext ctx;
        ctx.speicher = &speicher;
        ctx.meldungen = &meldungen;
        Einstellungen e(ctx);
        ctx.einstellungen = &e;
        // Set beforehand so that the check at the end shows the click cleared it.
        ctx.FirstRunLanguage = true;

        frm_ConfigSprache dlg(ctx);
        EXPECT_EQ(dlg.windowTitle(), "Ostrani");
        EXPECT_FALSE(dlg.btn_Language[f.knopf]->text().isEmpty());
        dlg.reject(); // no way out but a choice
        dlg.btn_Language[f.knopf]->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(speicher.lesen("Ostrani", "International", "Language"), QLatin1String(f.code));
        EXPECT_EQ(ctx.Sprachbasis, f.basis);
        EXPECT_EQ(ctx.BusSprachOffset, f.busOffset);
        EXPECT_FALSE(ctx.FirstRunLanguage);
        EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    }
}
