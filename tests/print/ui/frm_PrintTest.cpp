// The print dialog's form: what it shows for each kind of window, typed
// entries reaching the checks (the focus goes to the offending box), and its
// captions fitting in English and German. With OSTRANI_SCREENSHOTS set to a
// folder, the dialog is also written there as a PNG.
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "print/DruckDialog.h"
#include "print/ui/frm_Print.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include "../DruckDoubles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Fixture for the print dialog form, with a context wired to test services and a test print
// service.
struct Form : ::testing::Test
{
    TestMeldungen meldungen;
    TestUhr uhr;
    SpeicherImSpeicher speicher;
    Kontext ctx;
    Einstellungen einstellungen{ctx};
    TestDruckDienst dienst;

    Form()
    {
        // A fixed font and size so caption widths do not depend on the machine's default font.
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        ctx.meldungen = &meldungen;
        ctx.uhr = &uhr;
        ctx.speicher = &speicher;
        ctx.einstellungen = &einstellungen;
    }

    // A minimal report source: a diagram for Diagramm, otherwise a 30-line test table with an
    // empty statistics function.
    BerichtQuelle quelle(int art)
    {
        BerichtQuelle q;
        q.art = art;
        q.kopf.caption = QStringLiteral("Greenhouse 2");
        q.kopf.MyName = QStringLiteral("Greenhouse 2, north bay");
        if (art == BerichtQuelle::Diagramm)
            q.diagramm = std::make_shared<TestBerichtDiagramm>();
        else {
            q.tabelle = std::make_shared<TestTabelle>(30);
            q.statistik = [](qint32, qint32) { return QVector<QStringList>(); };
        }
        return q;
    }

    // Every label, box title and button shows its whole caption.
    void allesPasst(QWidget &w)
    {
        // isVisibleTo skips hidden parts, so only captions the form actually shows are measured
        // against their size hints.
        for (QAbstractButton *b : w.findChildren<QAbstractButton *>()) {
            if (b->isVisibleTo(&w)) {
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
            }
        }
        for (QLabel *l : w.findChildren<QLabel *>()) {
            if (l->isVisibleTo(&w)) {
                EXPECT_GE(l->width(), l->sizeHint().width()) << l->objectName().toStdString();
            }
        }
    }
};

TEST_F(Form, ShowsWhatTheWindowOffers)
{
    struct Fall
    {
        int art;
        bool bereich, einstellungen;
    };
    // Each case: kind of window, whether the table range and statistics show, and whether settings
    // and info show; e.g. a function table has a range but no settings.
    for (const Fall &f : {Fall{BerichtQuelle::Logger, true, true}, Fall{BerichtQuelle::Funktion, true, false},
                          Fall{BerichtQuelle::Diagramm, false, true}}) {
        DruckDialog kern(ctx, dienst);
        kern.quelle = quelle(f.art);
        frm_Print form(ctx, kern);
        form.show();
        EXPECT_EQ(form.frm_TabellenBereich->isVisible(), f.bereich) << f.art;
        EXPECT_EQ(form.chk_Einstellungen->isVisible(), f.einstellungen) << f.art;
        EXPECT_EQ(form.chk_Info->isVisible(), f.einstellungen) << f.art;
        EXPECT_EQ(form.chk_Statistik->isVisible(), f.bereich) << f.art;   // table reports only
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Print: Greenhouse 2"));
        EXPECT_EQ(form.chk_Titel->toolTip(), QStringLiteral("Greenhouse 2, north bay"));
        // The second and last entry of the printer list is the PDF file choice.
        EXPECT_EQ(form.cmb_Printer->count(), 2);
        EXPECT_EQ(form.cmb_Printer->itemText(1), QStringLiteral("PDF file"));
        EXPECT_TRUE(form.btn_Ok->isEnabled());
        allesPasst(form);
    }
}

TEST_F(Form, TypedEntriesReachTheChecksAndTheFocusFindsTheBox)
{
    DruckDialog kern(ctx, dienst);
    kern.quelle = quelle(BerichtQuelle::Logger);
    frm_Print form(ctx, kern);
    form.show();
    QApplication::setActiveWindow(&form);
    // The start time shows as the time of the first table line.
    EXPECT_EQ(form.txb_ReadStartTime->text(), QStringLiteral("08:00:00"));
    form.txb_left->setText(QStringLiteral("150"));
    form.txb_right->setText(QStringLiteral("60"));
    // 150 left and 60 right margins are rejected with text 712; the form stays open, focus moves
    // to the right margin box, and nothing is printed.
    form.btn_Ok->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(712));
    EXPECT_TRUE(form.txb_right->hasFocus());
    EXPECT_TRUE(dienst.ziele.isEmpty());

    // Standard puts the margins back; landscape and a range go to the report.
    form.btn_Standard->click();
    EXPECT_EQ(form.txb_left->text(), QStringLiteral("15"));
    form.opt_Orientation[2]->setChecked(true);
    form.txb_ReadStopTime->setText(QStringLiteral("08:10:00"));
    form.chk_Info->setChecked(true);
    form.chk_Statistik->setChecked(true);
    form.btn_Ok->click();
    ASSERT_EQ(dienst.optionen.size(), 1);
    EXPECT_EQ(dienst.optionen[0].e.opt_Orientation, 2);
    // The stop time typed as 08:10:00 reaches the options as record index 10.
    EXPECT_EQ(dienst.optionen[0].stopp, 10);
    EXPECT_TRUE(dienst.optionen[0].e.chk_Info);
    EXPECT_TRUE(dienst.optionen[0].e.chk_Statistik);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Accepting also stores the choices in the settings.
    EXPECT_EQ(einstellungen.ReadPrintSettings().opt_Orientation, 2);
    EXPECT_TRUE(einstellungen.ReadPrintSettings().chk_Statistik);
}

TEST_F(Form, CaptionsFitInGermanAndEnglish)
{
    const QString ordner = qEnvironmentVariable("OSTRANI_SCREENSHOTS");
    // 2000 selects English and 1000 German, as the screenshot names show.
    for (int basis : {2000, 1000}) {
        ctx.Sprachbasis = basis;
        DruckDialog kern(ctx, dienst);
        kern.quelle = quelle(BerichtQuelle::Logger);
        frm_Print form(ctx, kern);
        form.show();
        // Lets the layout settle before the widths are checked.
        form.adjustSize();
        allesPasst(form);
        if (!ordner.isEmpty()) {
            QDir().mkpath(ordner);
            const QString name = basis == 1000 ? QStringLiteral("print_de_dialog.png") : QStringLiteral("print_en_dialog.png");
            EXPECT_TRUE(form.grab().save(QDir(ordner).filePath(name)));
        }
    }
}

} // namespace
