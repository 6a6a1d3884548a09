// The start form over its core against the simulator: what it shows for one
// and for several loggers, fields reaching the core, OK starting the loggers,
// and its look in English and French (PNG pictures when OSTRANI_SCREENSHOTS
// names a folder).
#include "dialogs/SteuerTestHilfe.h"
#include "dialogs/ui/StartLinien.h"
#include "dialogs/ui/frm_LoggerStarten.h"

#include "base/Zeittexte.h"
#include "ranconn/CL_Logger.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace steuertest;

namespace {

// Three simulated loggers, reached at addresses 1, 3 and 4. The first has a 900 s cycle and memory
// 16000, and the second is already recording.
const QByteArray Logger = einPort(R"(
    {"id": "01200101", "state": "stopped", "cycle": 900, "memory": 16000,
     "channels": [{"address": 1, "designation": "Kühlraum"}, {"designation": "Kühlraum Feuchte", "unit": 10}]},
    {"id": "01200103", "state": "recording", "cycle": 600, "memory": 16000, "clock": false,
     "channels": [{"address": 3, "designation": "Lager"}]},
    {"id": "02300104", "state": "stopped", "cycle": 60, "memory": 8000, "channels": [{"address": 4, "designation": "Taste"}]})");

// Fixture that builds a start core and its form for chosen addresses, with helpers for language,
// layout and pictures.
struct StartForm : AmBus
{
    // Kept here so tests can read what the form handed to the core. The form holds a reference to
    // it.
    std::unique_ptr<LoggerStarten> kern;

    std::unique_ptr<frm_LoggerStarten> form(QList<qint16> adressen)
    {
        oeffne(Logger);
        for (qint16 a : adressen)
            logger(a);
        kern = std::make_unique<LoggerStarten>(ctx);
        einsetzen(*kern, fenster);
        // Messages left over from setting up are cleared, so a test sees only those the form
        // causes.
        meldungen.leeren();
        return std::make_unique<frm_LoggerStarten>(ctx, *kern);
    }

    void sprache(int basis)
    {
        ctx.Sprachbasis = basis;
        // The picture test uses base 2000 for English and 5000 for French. The bus offset is
        // 0x4000 for 5000 and 0x1000 for every other base.
        ctx.BusSprachOffset = basis == 5000 ? 0x4000 : 0x1000;
    }

    void bild(QWidget &w, const QString &name)
    {
        // Pictures are saved only when OSTRANI_SCREENSHOTS names a folder, which is created if
        // needed. A failed save fails the test.
        const QString ordner = qEnvironmentVariable("OSTRANI_SCREENSHOTS");
        if (ordner.isEmpty())
            return;
        QDir().mkpath(ordner);
        EXPECT_TRUE(w.grab().save(QDir(ordner).filePath(name)));
    }

    // No control sticks out of the dialog, and every label shows its whole text.
    void pruefeLayout(QDialog &d)
    {
        d.show();
        QTest::qWait(20);
        for (QWidget *w : d.findChildren<QWidget *>()) {
            // Only visible direct children are checked, because a nested widget's geometry is
            // relative to its own parent, not to the dialog.
            if (!w->isVisible() || w->parentWidget() != &d)
                continue;
            EXPECT_TRUE(d.rect().contains(w->geometry())) << w->objectName().toStdString();
        }
        for (QLabel *l : d.findChildren<QLabel *>()) {
            // A word-wrapping label may break its text, so only single-line labels must be as wide
            // as their full text.
            if (l->isVisible() && !l->text().isEmpty() && !l->wordWrap()) {
                EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(l->text()))
                    << l->objectName().toStdString() << " " << l->text().toStdString();
            }
        }
        for (QRadioButton *r : d.findChildren<QRadioButton *>()) {
            if (r->isVisible()) {
                EXPECT_GE(r->width(), r->sizeHint().width()) << r->objectName().toStdString();
            }
        }
    }
};

} // namespace

TEST_F(StartForm, OneLoggerHidesTheListAndOkStartsIt)
{
    auto f = form({1});
    EXPECT_FALSE(f->Logger1->isVisibleTo(f.get()));
    EXPECT_EQ(f->windowTitle(), ctx.Text(16));
    EXPECT_EQ(f->txb_CycleTime->text(), DauerText(ctx, 900));
    EXPECT_EQ(f->lbl_Zeitraum->text(), ZeitraumText(ctx, 900.0 * 16000));
    EXPECT_TRUE(f->opt_Start[0]->isChecked());
    EXPECT_TRUE(f->opt_Start[2]->isVisibleTo(f.get()));
    EXPECT_EQ(f->lbl_LoggerTime->text(), UhrzeitText(ctx, uhr.jetzt()));

    f->txb_CycleTime->selectAll();
    QTest::keyClicks(f->txb_CycleTime, QStringLiteral("x"));
    // A cycle that cannot be read leaves the period label empty.
    EXPECT_TRUE(f->lbl_Zeitraum->text().isEmpty());
    f->txb_CycleTime->selectAll();
    QTest::keyClicks(f->txb_CycleTime, QStringLiteral("30 min"));
    // The text reaches the core as typed. The period is cycle times memory: 1800 s × 16000.
    EXPECT_EQ(kern->intervall, "30 min");
    EXPECT_EQ(f->lbl_Zeitraum->text(), ZeitraumText(ctx, 1800.0 * 16000));
    // A fraction counts (half an hour is 1800 s), and the field's tool tip says so.
    EXPECT_TRUE(f->txb_CycleTime->toolTip().contains(ctx.Text(877)));
    EXPECT_TRUE(f->txb_CycleTime->toolTip().contains(QStringLiteral("1 h 30 min")));
    f->txb_CycleTime->selectAll();
    QTest::keyClicks(f->txb_CycleTime, QStringLiteral("0.5 h"));
    EXPECT_EQ(f->lbl_Zeitraum->text(), ZeitraumText(ctx, 1800.0 * 16000));
    f->opt_Start[1]->click();
    EXPECT_EQ(kern->ausloeser, LoggerStarten::WennAlarmEndet);
    EXPECT_EQ(f->Linien->gewaehlt(), 1);

    f->show();
    f->btn_Ok->click();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    ASSERT_FALSE(bus->nur(kv::befehl::Aufzeichnung).empty());
    EXPECT_EQ(bus->nur(kv::befehl::Aufzeichnung).back().nummerVorher, kv::aufzeichnung::StartWennAlarmEndet);
    // OK sends a recording command that starts when an alarm ends. The window's cycle is 1800 s,
    // from the last text typed, 0.5 h.
    EXPECT_EQ(fenster[0]->m.P_Zykluszeit, 1800);
}

TEST_F(StartForm, SeveralLoggersAreListedAndUntickedOnesStayAlone)
{
    auto f = form({1, 3, 4});
    EXPECT_TRUE(f->Logger1->isVisibleTo(f.get()));
    EXPECT_EQ(f->Logger1->ItemCount(), 3);
    EXPECT_TRUE(f->Logger1->Item(1) && f->Logger1->Item(2) && f->Logger1->Item(3));
    // A logger started on its keys takes no external start.
    EXPECT_FALSE(f->opt_Start[2]->isVisibleTo(f.get()));
    f->Logger1->setItem(2, false);
    // Row 2 of the list is zeilen[1] in the core, which counts from 0.
    EXPECT_FALSE(kern->zeilen[1].haken);
    f->Logger1->setItem(3, false);
    f->show();
    f->btn_Ok->click();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    // Only logger 1 was ticked, so only it changes, to state 1. Unticked logger 4 stays at 0.
    EXPECT_EQ(zustand(1), 1);
    EXPECT_EQ(zustand(3), 1);   // still the recording it had
    EXPECT_EQ(zustand(4), 0);
}

TEST_F(StartForm, PicturesInEnglishAndFrench)
{
    // Each form sits in its own block, so it is gone before the next form() replaces the core it
    // refers to.
    for (int basis : {2000, 5000}) {
        sprache(basis);
        const QString kuerzel = basis == 2000 ? QStringLiteral("en") : QStringLiteral("fr");
        {
            auto f = form({1});
            pruefeLayout(*f);
            bild(*f, QStringLiteral("ostrani_start_dialog_one_%1.png").arg(kuerzel));
        }
        {
            auto f = form({1, 3});
            pruefeLayout(*f);
            bild(*f, QStringLiteral("ostrani_start_dialog_several_%1.png").arg(kuerzel));
        }
    }
    sprache(2000);
}
