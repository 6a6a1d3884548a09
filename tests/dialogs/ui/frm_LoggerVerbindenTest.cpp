// The connect dialog's form on the simulated bus: it searches when shown,
// lists the loggers in the tick list, hands ticks and clicks to its core.
// With OSTRANI_SCREENSHOTS set to a folder it saves its pictures there.
#include "../VerbindenTestHilfe.h"

#include "dialogs/ui/frm_LoggerVerbinden.h"
#include "ranconn/CL_Logger.h"
#include "ranconn/Haekchenliste.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace verbindentest;

namespace {

// Fixture that opens a port, builds the connect form over fenster, sets the core's name and
// converter kind, and shows the form.
struct FormAmBus : AmBus
{
    std::unique_ptr<frm_LoggerVerbinden> form;

    void formFuer(int port, int art, const QString &name = QStringLiteral("Workshop COM2"))
    {
        // A failed open stops the helper here and fails the test.
        ASSERT_EQ(verbindung.OeffneAnschluss(int16_t(port), int16_t(art), false), 0);
        form = std::make_unique<frm_LoggerVerbinden>(ctx, &fenster);
        form->kern().AnschlussName = name;
        form->kern().KonverterArt = int16_t(art);
        // Name and converter kind go to the core before zeigen, which shows the form. The first
        // test finds the list filled right after this call.
        form->zeigen();
    }

    void bild(const QString &name)
    {
        const QString ordner = qEnvironmentVariable("OSTRANI_SCREENSHOTS");
        if (ordner.isEmpty())
            return;
        QDir().mkpath(ordner);
        form->grab().save(QDir(ordner).filePath(name));
    }
};

} // namespace

TEST_F(FormAmBus, ShowingAnEmptyListSearchesAndListsTheLoggers)
{
    formFuer(2, 6);
    EXPECT_EQ(form->windowTitle(), T(2));
    EXPECT_TRUE(form->isVisible());
    // ASSERT, so the loop over rows 1 to 9 does not run past a shorter list. Port 2 with converter
    // 6 gives nine loggers.
    ASSERT_EQ(form->Logger1->ItemCount(), 9);
    EXPECT_EQ(form->Logger1->liste()->name(0), QStringLiteral("01200101 Kovilog KL-12"));
    EXPECT_EQ(form->Logger1->liste()->eintraege(2), 3);
    EXPECT_EQ(form->Logger1->liste()->eintrag(2, 2), QStringLiteral("Supply pressure"));
    for (int i = 1; i <= 9; ++i)
        EXPECT_TRUE(form->Logger1->Item(i));
    EXPECT_TRUE(form->btn_Ok->isEnabled());
    EXPECT_FALSE(form->pic_Wait->isVisible());
    EXPECT_FALSE(form->btn_trennen->isVisible());
    EXPECT_TRUE(form->chk_Fast->isVisible());
    EXPECT_TRUE(form->chk_Fast->isChecked());
    // A plain port does not poll. Only the modem line in the later test starts the timer.
    EXPECT_FALSE(form->tmr_RemotePolling->isActive());
    bild(QStringLiteral("ostrani_en_connect_loggers.png"));

    // Unticking a row reaches the core; OK opens the ticked ones.
    for (int i = 3; i <= 9; ++i)
        form->Logger1->setItem(i, false);
    // Unticking row 6 clears entry 5 in the core's list, which counts from 0.
    EXPECT_FALSE(form->kern().Liste.eintraege.at(5).Checked);
    QTest::mouseClick(form->btn_Ok, Qt::LeftButton);
    // Only rows 1 and 2 stay ticked, so exactly those two loggers are opened, each text ending in
    // @ and a number.
    EXPECT_EQ(fenster.geoeffnet, (QStringList{QStringLiteral("01200101 Kovilog KL-12@1"),
                                              QStringLiteral("04200207 Kovilog KTF-42@2")}));
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->bestaetigt());
}

TEST_F(FormAmBus, EscapeCancels)
{
    formFuer(1, 0);
    EXPECT_FALSE(form->chk_Fast->isVisible()) << "no choice behind a bus master";
    EXPECT_EQ(form->Logger1->ItemCount(), 3);
    // Escape goes through the core as a cancel, not merely closing the window.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->kern().Cancelled);
    EXPECT_FALSE(form->bestaetigt());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(FormAmBus, AModemLineShowsTheHangUpButtonAndPolls)
{
    QString n = QStringLiteral("0309876543");
    // A remote line on port 3 with converter 6 takes the place of the plain port that formFuer
    // opens.
    ASSERT_EQ(verbindung.OeffneFernverbindung(3, 6, n, QStringLiteral("Weather mast"), false, 10, false, false), 0);
    form = std::make_unique<frm_LoggerVerbinden>(ctx, &fenster);
    form->kern().AnschlussName = QStringLiteral("Weather mast");
    form->kern().KonverterArt = 6;
    form->zeigen();
    EXPECT_TRUE(form->btn_trennen->isVisible());
    EXPECT_TRUE(form->btn_trennen->isEnabled());
    EXPECT_TRUE(form->tmr_RemotePolling->isActive());
    EXPECT_EQ(form->Logger1->ItemCount(), 1);
    bild(QStringLiteral("ostrani_en_connect_loggers_modem.png"));
    QTest::mouseClick(form->btn_trennen, Qt::LeftButton);
    EXPECT_FALSE(verbindung.AnschlussOffen);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->tmr_RemotePolling->isActive());
}

TEST_F(FormAmBus, PicturesInGerman)
{
    if (qEnvironmentVariable("OSTRANI_SCREENSHOTS").isEmpty())
        GTEST_SKIP() << "only for the screenshots";
    ctx.Sprachbasis = 1000;
    // The bus offset comes from Einstellungen for base 1000 rather than being set by hand.
    ctx.BusSprachOffset = Einstellungen::BusSprachOffsetFuer(1000);
    formFuer(2, 6, QStringLiteral("Werkstatt COM2"));
    bild(QStringLiteral("ostrani_de_connect_loggers.png"));
}
