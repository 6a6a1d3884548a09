// The read-out form over its core: what it shows for one and for several
// loggers, ticks and options reaching the core, and its look in English and
// French (PNG pictures when OSTRANI_SCREENSHOTS names a folder).
#include "dialogs/FakeLeseFenster.h"
#include "dialogs/ui/frm_LoggerLesen.h"

#include "base/Zeittexte.h"
#include "bus/BusVerbindung.h"
#include "ranconn/CL_Logger.h"
#include "ranconn/Haekchenliste.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// BusVerbindung is built only once ctx has its message sink and clock. The line is marked open
// with no bus in ctx.
struct FormTest : ::testing::Test
{
    TestUhr uhr{45658.7};
    TestMeldungen meldungen;
    Kontext ctx;
    std::unique_ptr<BusVerbindung> verbindung;
    std::vector<std::unique_ptr<FakeFenster>> fenster;
    // Times are built as tag plus hours divided by 24, so 10 gives tag + 10/24.
    const Datum tag = 45658;

    FormTest()
    {
        ctx.meldungen = &meldungen;
        ctx.uhr = &uhr;
        verbindung = std::make_unique<BusVerbindung>(ctx);
        verbindung->AnschlussOffen = true;
        ctx.verbindung = verbindung.get();
    }

    FakeFenster &logger(const QString &name, double von, double bis, const QStringList &bezeichner)
    {
        auto f = std::make_unique<FakeFenster>(ctx, name);
        f->m.setzeKanalzahl(int(bezeichner.size()));
        f->m.LoggerBezeichner = true;
        for (int k = 0; k < bezeichner.size(); ++k)
            f->m.kanal[k].Bezeichner = bezeichner[k];
        f->m.P_Zykluszeit = 60;
        f->m.LoggerAktiv = true;
        f->m.P_IsEchtzeitLogger = true;
        f->m.StartZeit = tag + von / 24;
        f->m.StoppZeit = tag + bis / 24;
        // With one record per minute and both ends counted, 8 to 12 gives (12 − 8) · 60 + 1 = 241
        // records.
        f->m.P_Datensaetze = qint32((bis - von) * 60) + 1;
        fenster.push_back(std::move(f));
        return *fenster.back();
    }

    std::unique_ptr<LoggerLesen> kern()
    {
        auto k = std::make_unique<LoggerLesen>(ctx);
        // Every fake made so far goes to the core, so call logger for all windows first. The
        // windows stay owned by the fixture and outlive the core.
        einsetzen(*k, fenster);
        return k;
    }

    void bild(QWidget &w, const QString &name)
    {
        const QString ordner = qEnvironmentVariable("OSTRANI_SCREENSHOTS");
        if (ordner.isEmpty())
            return;
        QDir().mkpath(ordner);
        // Unlike the connection pictures, a failed save fails this test.
        EXPECT_TRUE(w.grab().save(QDir(ordner).filePath(name)));
    }

    // Every label, button and option shows its whole text.
    static void ganzLesbar(QWidget &w)
    {
        for (QLabel *l : w.findChildren<QLabel *>()) {
            // Labels that wrap are skipped, since their sizeHint width need not fit in one line.
            if (l->isVisible() && !l->wordWrap()) {
                EXPECT_GE(l->width(), l->sizeHint().width()) << qPrintable(l->objectName());
            }
        }
        for (QAbstractButton *b : w.findChildren<QAbstractButton *>()) {
            if (b->isVisible()) {
                EXPECT_GE(b->width(), b->sizeHint().width()) << qPrintable(b->objectName());
            }
        }
        for (QLineEdit *e : w.findChildren<QLineEdit *>()) {
            if (e->isVisible()) {
                // 8 pixels of the field's width are kept for its frame and margins before the text
                // must fit.
                EXPECT_GE(e->width() - 8, e->fontMetrics().horizontalAdvance(e->text())) << qPrintable(e->objectName());
            }
        }
    }
};

} // namespace

// The loggers run 8 to 12 and 10 to 14. The times shown first, 10 to 12, are the span both share.
TEST_F(FormTest, SeveralLoggersShowTheListAndTheTicksReachTheCore)
{
    logger(QStringLiteral("Kühlhaus Nord"), 8, 12, {QStringLiteral("Temperatur"), QStringLiteral("Feuchte")});
    logger(QStringLiteral("Kühlhaus Süd"), 10, 14, {QStringLiteral("Temperatur")});
    auto k = kern();
    frm_LoggerLesen form(ctx, *k);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(form.Logger1->isVisible());
    EXPECT_EQ(form.Logger1->ItemCount(), 2);
    EXPECT_TRUE(form.Logger1->Item(1) && form.Logger1->Item(2));
    EXPECT_TRUE(form.opt_Bereich[0]->isChecked());
    EXPECT_FALSE(form.txb_StartDate->isEnabled());
    EXPECT_EQ(form.txb_StartTime->text(), UhrzeitText(ctx, tag + 10.0 / 24));
    EXPECT_EQ(form.txb_StoppTime->text(), UhrzeitText(ctx, tag + 12.0 / 24));
    EXPECT_TRUE(form.btn_Ok->isEnabled());
    EXPECT_EQ(form.windowTitle(), ctx.Text(17));

    // Choosing the second range option enables the date fields and reaches the core as option 1.
    form.opt_Bereich[1]->click();
    EXPECT_TRUE(form.txb_StartDate->isEnabled());
    EXPECT_EQ(k->option, 1);
    form.Logger1->setItem(1, false);
    EXPECT_FALSE(k->zeilen[0].haken);
    // With the first logger unticked, the stop time follows the second logger alone, 14:00.
    EXPECT_EQ(form.txb_StoppTime->text(), UhrzeitText(ctx, tag + 14.0 / 24));
    form.Logger1->setItem(2, false);
    // With no logger ticked, OK is disabled and a text number 732 is shown.
    EXPECT_FALSE(form.btn_Ok->isEnabled());
    EXPECT_EQ(form.lbl_LoadInfo->text(), ctx.Text(732));
}

TEST_F(FormTest, OneLoggerHidesListAndOptionsAndNamesItself)
{
    logger(QStringLiteral("Kühlhaus Nord"), 8, 12, {QStringLiteral("Temperatur")});
    auto k = kern();
    frm_LoggerLesen form(ctx, *k);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_FALSE(form.Logger1->isVisible());
    EXPECT_FALSE(form.opt_Bereich[0]->isVisible());
    EXPECT_TRUE(form.txb_StartDate->isEnabled());
    // A single logger adds its own name to the caption.
    EXPECT_EQ(form.windowTitle(), ctx.Text(17) + QStringLiteral(": Kühlhaus Nord"));
    EXPECT_FALSE(form.lbl_LoadInfo->text().isEmpty());
}

TEST_F(FormTest, CancelUnloadsWithCancelSet)
{
    logger(QStringLiteral("A"), 8, 12, {QStringLiteral("T")});
    auto k = kern();
    frm_LoggerLesen form(ctx, *k);
    form.show();
    // The flag is set while the form is shown and cleared by Cancel, which also sets Cancel in the
    // core.
    EXPECT_TRUE(ctx.flags.LeseDialogAktiv);
    form.btn_Cancel->click();
    EXPECT_TRUE(k->Cancel);
    EXPECT_FALSE(ctx.flags.LeseDialogAktiv);
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(FormTest, TheFormReadsWellInEveryLanguage)
{
    logger(QStringLiteral("Kühlhaus Nord"), 8, 12, {QStringLiteral("Temperatur"), QStringLiteral("Feuchte")});
    logger(QStringLiteral("Kühlhaus Süd"), 10, 14, {QStringLiteral("Temperatur")});
    logger(QStringLiteral("Versand"), 9, 13, {QStringLiteral("Temperatur"), QStringLiteral("Feuchte"),
                                               QStringLiteral("Druck")});
    // A long name beside a long designation: neither is cut off.
    const QString langerName = QStringLiteral("05200109 Kovilog KML-52 enregistrement #03");
    const QString langeBezeichnung = QStringLiteral("Gewächshaus Feuchte Nordseite");
    logger(langerName, 9, 13, {langeBezeichnung});
    const struct
    {
        int basis;
        const char *name;
    } sprachen[] = {{1000, "de"}, {2000, "en"}, {3000, "cs"}, {5000, "fr"}};
    for (const auto &s : sprachen) {
        SCOPED_TRACE(s.name);
        ctx.Sprachbasis = s.basis;
        auto k = kern();
        frm_LoggerLesen form(ctx, *k);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // The second range option enables the date fields, so they are measured in their enabled
        // state.
        form.opt_Bereich[1]->click();
        QApplication::processEvents();
        ganzLesbar(form);
        const QFontMetrics fm(form.Logger1->liste()->font());
        // The list must be wider than the long name and the long designation side by side, plus 40
        // pixels.
        EXPECT_GT(form.Logger1->width(),
                  fm.horizontalAdvance(langerName) + fm.horizontalAdvance(langeBezeichnung) + 40);
        bild(form, QStringLiteral("ostrani_read_dialog_%1.png").arg(QLatin1String(s.name)));
    }
}
