// The stop and clear forms over their cores against the simulator: the
// stop dialog comes back after a cancelled question and goes after the
// last one; the clear dialog's boxes reach its core.
#include "dialogs/SteuerTestHilfe.h"
#include "dialogs/ui/frm_LoggerLoeschen.h"
#include "dialogs/ui/frm_LoggerStoppen.h"

#include "ranconn/CL_Logger.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

using namespace steuertest;

namespace {

struct StoppForm : AmBus
{
    // Clicks `knopf` of the form the next time it shows.
    void beimZeigen(QDialog &d, std::function<void()> aktion)
    {
        auto *t = new QTimer(&d);
        t->setInterval(5);
        QObject::connect(t, &QTimer::timeout, &d, [t, &d, aktion] {
            if (!d.isVisible())
                return;
            t->stop();
            t->deleteLater();
            aktion();
        });
        t->start();
    }
};

} // namespace

TEST_F(StoppForm, ACancelledQuestionBringsTheListBackAndTheLastAnswerClosesIt)
{
    oeffne(einPort(R"(
        {"id": "01200101", "state": "recording", "channels": [{"address": 1}]},
        {"id": "01200102", "state": "recording", "channels": [{"address": 2}]})"));
    logger(1);
    logger(2);
    LoggerStoppen kern(ctx);
    einsetzen(kern, fenster);
    frm_LoggerStoppen f(ctx, kern);
    EXPECT_EQ(f.Logger1->ItemCount(), 2);
    EXPECT_TRUE(ctx.flags.LeseDialogAktiv);
    meldungen.antworte(mb::Cancel);
    int gezeigt = 0;
    beimZeigen(f, [&] {
        ++gezeigt;
        f.Logger1->setItem(1, false);   // the second round: only logger 2
        meldungen.antworte(mb::Yes);
        beimZeigen(f, [&] { ++gezeigt; f.btn_Ok->click(); });
        f.btn_Ok->click();
    });
    EXPECT_EQ(f.Ausfuehren(), QDialog::Accepted);
    EXPECT_EQ(gezeigt, 2);
    EXPECT_EQ(zustand(1), 1);
    EXPECT_EQ(zustand(2), 7);
    EXPECT_FALSE(ctx.flags.LeseDialogAktiv);
}

TEST_F(StoppForm, TheClearDialogClearsTheTickedBoxesOnly)
{
    oeffne(einPort(R"(
        {"id": "01200101", "state": "halted", "recordingSince": "1h", "channels": [{"address": 1}]},
        {"id": "01200102", "state": "halted", "recordingSince": "1h", "channels": [{"address": 2}]})"));
    logger(1);
    logger(2);
    LoggerLoeschen kern(ctx);
    einsetzen(kern, fenster);
    frm_LoggerLoeschen f(ctx, kern);
    ASSERT_EQ(f.chk_Logger.size(), 2);
    EXPECT_EQ(f.chk_Logger[1]->text(), fenster[1]->caption());
    f.chk_Logger[0]->setChecked(false);
    meldungen.antworte(mb::Ok);
    beimZeigen(f, [&] { f.btn_Ok->click(); });
    f.Ausfuehren();
    EXPECT_EQ(zustand(1), 7);
    EXPECT_EQ(zustand(2), 0);
}
