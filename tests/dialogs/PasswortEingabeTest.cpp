// The password dialog's rules: what is sent, when and where it is saved.
#include "FakeAnschlussliste.h"
#include "bus/FakeBus.h"

#include "base/Kontext.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "dialogs/PasswortEingabe.h"
#include "support/TestMeldungen.h"

#include <gtest/gtest.h>

namespace {

// The Kontext is pointed at the fake bus, the messages and the connection. The dialog works
// against the fake connection list, which records saved passwords.
struct Passwort : ::testing::Test
{
    FakeBus bus;
    TestMeldungen meldungen;
    Kontext ctx;
    BusVerbindung v{ctx};
    FakeAnschlussliste liste;
    PasswortEingabe p{ctx, liste};

    Passwort()
    {
        ctx.bus = &bus;
        ctx.meldungen = &meldungen;
        ctx.verbindung = &v;
    }
};

// An accepted password is always sent, as the single-byte encoding of "Grün42". It is saved only
// when asked. Without saving, the list records a single empty entry. When the store does not
// answer, the saved password is still recorded and message 588 is shown.
TEST_F(Passwort, AnAcceptedPasswordIsSavedOnlyWhenAskedAndOnlyAfterwards)
{
    struct Fall {
        bool speichern, tresor;
        QString gesetzt;
        bool meldung;
    };
    const Fall faelle[] = {
        {true, true, QStringLiteral("Grün42"), false},
        {false, true, QString(), false},
        {true, false, QStringLiteral("Grün42"), true},   // no store: the user is told
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.speichern);
        liste.passwortGesetzt.clear();
        liste.tresorAntwortet = f.tresor;
        meldungen.leeren();
        bus.passwoerter.clear();
        p.Ok(QStringLiteral("Grün42"), f.speichern);
        EXPECT_TRUE(p.LoginSucceeded);
        EXPECT_EQ(bus.passwoerter, QList<QByteArray>{QByteArray("Gr\xfcn42")});   // Windows-1252
        EXPECT_EQ(liste.passwortGesetzt, QStringList{f.gesetzt});
        EXPECT_EQ(meldungen.gezeigt.size(), f.meldung ? 1 : 0);
        if (f.meldung) {
            EXPECT_EQ(meldungen.letzte().text, ctx.Text(588));
        }
    }
}

// A refused password leaves LoginSucceeded false and saves nothing. It shows the bus error text
// with OkOnly and the Exclamation icon.
TEST_F(Passwort, ARefusedPasswordIsReportedAndNotSaved)
{
    bus.passwortErgebnis = kv::PasswortFalsch;
    p.Ok(QStringLiteral("wrong"), true);
    EXPECT_FALSE(p.LoginSucceeded);
    EXPECT_TRUE(liste.passwortGesetzt.isEmpty());
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.letzte().text, v.BusFehlerText(kv::PasswortFalsch));
    EXPECT_EQ(meldungen.letzte().stil, mb::OkOnly | mb::Exclamation);
}

// Cancel still sends one empty password to the bus, with no login and nothing saved.
TEST_F(Passwort, CancelStillSendsAnEmptyPassword)
{
    p.Abbrechen();
    EXPECT_EQ(bus.passwoerter, QList<QByteArray>{QByteArray()});
    EXPECT_FALSE(p.LoginSucceeded);
    EXPECT_TRUE(liste.passwortGesetzt.isEmpty());
}

} // namespace
