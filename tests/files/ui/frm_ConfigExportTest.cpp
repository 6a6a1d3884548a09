// The export settings dialog: the stored choice shown, previews, OK and
// Cancel; the filters of the file dialogs.
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "files/ui/QtDateiDialog.h"
#include "files/ui/frm_ConfigExport.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Fixture with an in-memory store, recorded messages, a clock fixed at one moment so the date
// previews never change, and settings that work through the context.
struct ExportDialogTest : ::testing::Test
{
    // Members are built in declaration order, so einstellungen already exists when this body
    // points the context at the store, messages, clock and settings. Every dialog a test builds
    // afterwards sees them.
    ExportDialogTest()
    {
        ctx.speicher = &speicher;
        ctx.meldungen = &meldungen;
        ctx.uhr = &uhr;
        ctx.einstellungen = &einstellungen;
    }
    // Stores the integer as decimal text under the group and section the dialog reads its keys
    // from.
    void speichern(const char *schluessel, int wert)
    {
        speicher.schreiben(QStringLiteral("Ostrani"), QStringLiteral("Exportsettings"), QLatin1String(schluessel),
                           QString::number(wert));
    }
    // Reads a key back as text. A key that was never written reads as empty, which the Cancel
    // check depends on.
    QString gespeichert(const char *schluessel) const
    {
        return speicher.lesen(QStringLiteral("Ostrani"), QStringLiteral("Exportsettings"), QLatin1String(schluessel));
    }

    SpeicherImSpeicher speicher;
    TestMeldungen meldungen;
    TestUhr uhr{datum::aus(QDate(2024, 3, 5), QTime(14, 7, 9))};
    Kontext ctx;
    Einstellungen einstellungen{ctx};
};

} // namespace

TEST_F(ExportDialogTest, ZeigtDieGespeicherteWahl)
{
    struct Fall { int tz, dp, ze, df, unix; int datum; bool cr, lf; };
    // The rows show the line end as two bits, 1 for CR and 2 for LF: 3 checks both boxes, 1 only
    // CR, 2 only LF and 0 neither. For the date, df 1 with unix 0 selects option 2, and df -1 with
    // unix 0 selects option 1. Unix -1 selects option 0 whatever df holds.
    const Fall faelle[] = {
        {2, 1, 3, 1, 0, 2, true, true},     // a fresh store: DateFormat 1 shows "Number"
        {1, 2, 1, -1, 0, 1, true, false},
        {0, 1, 2, 0, -1, 0, false, true},
        {3, 2, 0, -1, -1, 0, false, false},
    };
    // Each round rewrites every key, so no dialog sees a value left over from the previous row.
    for (const Fall &f : faelle) {
        speichern("Column divider", f.tz);
        speichern("Decimal Point", f.dp);
        speichern("End of line", f.ze);
        speichern("Date format", f.df);
        speichern("Date format unix", f.unix);
        frm_ConfigExport d(ctx);
        EXPECT_TRUE(d.opt_TZ[f.tz]->isChecked());
        EXPECT_TRUE(d.opt_DP[f.dp]->isChecked());
        EXPECT_EQ(d.chk_ZE_CR->isChecked(), f.cr);
        EXPECT_EQ(d.chk_ZE_LF->isChecked(), f.lf);
        EXPECT_TRUE(d.opt_Datum[f.datum]->isChecked()) << f.df << "/" << f.unix;
    }
}

// The previews follow the current choice without reopening the dialog. Stored divider 2 puts a
// semicolon between the date and time fields, and clicking Tabulator replaces it with the blank
// run shown. The numeric preview starts with a decimal comma and switches to a point when decimal
// option 2 is clicked.
TEST_F(ExportDialogTest, BeschriftungUndVorschauen)
{
    speichern("Column divider", 2);
    frm_ConfigExport d(ctx);
    EXPECT_EQ(d.frm_TZ->title(), QStringLiteral("Column Divider "));
    EXPECT_EQ(d.opt_TZ[1]->text(), QStringLiteral("Tabulator"));
    EXPECT_EQ(d.opt_Datum[0]->text(), QStringLiteral("Text, Unix"));
    EXPECT_EQ(d.lbl_Datum[0]->text(), QStringLiteral("\"2024-03-05 14:07:09\""));
    EXPECT_EQ(d.lbl_Datum[1]->text(), QStringLiteral("\"05.03.2024\";\"14:07:09\""));
    EXPECT_TRUE(d.lbl_Datum[2]->text().startsWith(QStringLiteral("45356,58")));
    d.opt_TZ[1]->click();
    EXPECT_EQ(d.lbl_Datum[1]->text(), QStringLiteral("\"05.03.2024\"        \"14:07:09\""));
    d.opt_DP[2]->click();
    EXPECT_TRUE(d.lbl_Datum[2]->text().startsWith(QStringLiteral("45356.58")));
}

// Cancel leaves the store untouched: the dialog ends rejected and the divider key was never
// written. The inner scope destroys this dialog before the second one is built.
TEST_F(ExportDialogTest, OkSpeichertAbbrechenNicht)
{
    {
        frm_ConfigExport d(ctx);
        d.opt_TZ[0]->click();
        d.chk_ZE_CR->setChecked(false);
        d.knoepfe->button(QDialogButtonBox::Cancel)->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_TRUE(gespeichert("Column divider").isEmpty());
    }
    frm_ConfigExport d(ctx);
    d.opt_TZ[1]->click();
    d.opt_DP[2]->click();
    d.chk_ZE_CR->setChecked(false);
    d.opt_Datum[0]->click();
    // OK writes every key: divider 1, decimal option 2, and line end 2 because only LF stays
    // checked. Text option 0 is stored as date format 0 with unix -1. OK also sets the live
    // settings' decimal character to a point.
    d.knoepfe->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(gespeichert("Column divider"), QStringLiteral("1"));
    EXPECT_EQ(gespeichert("Decimal Point"), QStringLiteral("2"));
    EXPECT_EQ(gespeichert("End of line"), QStringLiteral("2"));
    EXPECT_EQ(gespeichert("Date format"), QStringLiteral("0"));
    EXPECT_EQ(gespeichert("Date format unix"), QStringLiteral("-1"));
    EXPECT_EQ(einstellungen.ExportDecimalChar, QLatin1Char('.'));
}

TEST_F(ExportDialogTest, DateiformatWahl)
{
    // The stored form is chosen; any other form than the delimited text
    // leaves divider, decimal point, line end and date form aside.
    speichern("File format", 1);
    {
        frm_ConfigExport d(ctx);
        EXPECT_TRUE(d.opt_Format[1]->isChecked());
        EXPECT_EQ(d.frm_Format->title(), QStringLiteral("File format "));
        EXPECT_EQ(d.opt_Format[1]->text(), QStringLiteral("Excel workbook (.xlsx)"));
        for (QGroupBox *g : {d.frm_TZ, d.frm_DP, d.frm_ZE, d.frm_Datum})
            EXPECT_FALSE(g->isEnabled());
        d.opt_Format[0]->click();
        for (QGroupBox *g : {d.frm_TZ, d.frm_DP, d.frm_ZE, d.frm_Datum})
            EXPECT_TRUE(g->isEnabled());
        // Format 2 turns the date group off again. OK then stores 2 both in the store and in
        // ExportFileFormat.
        d.opt_Format[2]->click();
        EXPECT_FALSE(d.frm_Datum->isEnabled());
        d.knoepfe->button(QDialogButtonBox::Ok)->click();
    }
    EXPECT_EQ(gespeichert("File format"), QStringLiteral("2"));
    EXPECT_EQ(einstellungen.ExportFileFormat, 2);
    // A stored value out of range shows the delimited text.
    speichern("File format", 7);
    frm_ConfigExport d(ctx);
    EXPECT_TRUE(d.opt_Format[0]->isChecked());
}

// qtFilter turns pipe-separated pairs of description and pattern into Qt filter entries.
// Semicolons become blanks, each pattern is listed in lower and upper case, and *.* becomes *.
// endung gives the extension of the first pattern, and nothing when that pattern is *.*.
TEST(QtDateiDialog, FilterInQtForm)
{
    EXPECT_EQ(QtDateiDialog::qtFilter(QStringLiteral("logger data files (*.lxf;*.lx1)|*.lxf;*.lx1|all files (*.*)|*.*")),
              (QStringList{"logger data files (*.lxf *.LXF *.lx1 *.LX1)", "all files (*)"}));
    EXPECT_EQ(QtDateiDialog::endung(QStringLiteral("exported data (*.csv)|*.csv|all files (*.*)|*.*")),
              QStringLiteral("csv"));
    EXPECT_EQ(QtDateiDialog::endung(QStringLiteral("all files (*.*)|*.*")), QString());
    EXPECT_EQ(QtDateiDialog::endung(QStringLiteral("Excel workbooks (*.xlsx)|*.xlsx|all files (*.*)|*.*")),
              QStringLiteral("xlsx"));
}

TEST_F(ExportDialogTest, NichtsAbgeschnittenInAllenSprachen)
{
    // OSTRANI_SCREENSHOTS=DIR writes the dialog of each language as a picture.
    const QString ordner = qEnvironmentVariable("OSTRANI_SCREENSHOTS");
    const struct { int basis; const char *kuerzel; } sprachen[] = {{1000, "de"}, {2000, "en"}, {3000, "cz"}, {5000, "fr"}};
    for (const auto &s : sprachen) {
        ctx.Sprachbasis = s.basis;
        speichern("Date format", -1);
        frm_ConfigExport d(ctx);
        d.setWindowTitle(QStringLiteral("C:\\Daten\\Kuehlraum.lx1: ") + ctx.Text(4));
        // The dialog is shown so the layout gives each widget its real width. Every label and
        // button must then be at least as wide as its size hint, so no text is cut.
        d.show();
        for (QWidget *w : d.findChildren<QWidget *>()) {
            if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)) {
                EXPECT_GE(w->width(), w->sizeHint().width()) << s.kuerzel << " " << w->objectName().toStdString();
            }
        }
        if (!ordner.isEmpty()) {
            d.grab().save(ordner + QStringLiteral("/ostrani_export_settings_%1.png").arg(QLatin1String(s.kuerzel)));
            // and with the workbook chosen: the options of the delimited text set aside
            d.opt_Format[1]->click();
            d.grab().save(ordner + QStringLiteral("/ostrani_export_settings_xlsx_%1.png").arg(QLatin1String(s.kuerzel)));
        }
    }
}
