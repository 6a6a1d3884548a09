// The step a failure happened in, named in the title of its message in the
// language the program runs in.
#include "logger/LoggerTestHilfe.h"

#include "base/Meldungen.h"
#include "bus/KovinetBefehle.h"
#include "logger/LoggerRegister.h"

using namespace loggertest;

// For each language base, a checksum failure on one command must give exactly one message whose
// title is the caption, a comma and that step's name.
TEST_F(AmSimulator, StepNamesInFailureTitlesComeInTheChosenLanguage)
{
    oeffne(einPort(R"({"id": "01200101", "channels": [{"address": 2, "alarm": {"min": 5, "max": 30}}]})"));
    struct Fall
    {
        int sprachbasis;
        const char *kanalzahl;
        const char *alarmMin;
    };
    const Fall faelle[] = {
        {1000, "Kanalzahl lesen", "Min-Alarmgrenze lesen"},
        {2000, "Read channel count", "Read alarm minimum"},
        {3000, "Čtení počtu kanálů", "Čtení dolní meze alarmu"},
        {5000, "Lecture du nombre de canaux", "Lecture du seuil d'alarme minimal"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.sprachbasis);
        ctx.Sprachbasis = f.sprachbasis;
        // fehlerBei is captured by reference, so setting it later retargets the same hook without
        // installing a new one.
        int16_t fehlerBei = kv::befehl::Kanalzahl;
        bus->vorher = [&](int16_t, int16_t befehl, double *, int32_t *, int16_t &r) {
            r = kv::Pruefsumme;
            return befehl == fehlerBei;
        };
        meldungen.leeren();
        LoggerSteuerung &s = logger(2);
        EXPECT_FALSE(s.LeseKennung());
        ASSERT_EQ(meldungen.gezeigt.size(), 1);
        EXPECT_EQ(meldungen.letzte().titel, s.Caption() + QStringLiteral(", ") + QString::fromUtf8(f.kanalzahl));

        // A step of the settings register.
        fehlerBei = -1;
        ASSERT_TRUE(s.LeseKennung());
        LoggerRegister r(ctx, modell, s);
        fehlerBei = kv::befehl::AlarmMinLesen;
        meldungen.leeren();
        r.Register_EinstellungenLesen();
        // Only the first message's title is checked; the register read may raise more.
        ASSERT_FALSE(meldungen.gezeigt.isEmpty());
        EXPECT_EQ(meldungen.gezeigt[0].titel, s.Caption() + QStringLiteral(", ") + QString::fromUtf8(f.alarmMin));
    }
}
