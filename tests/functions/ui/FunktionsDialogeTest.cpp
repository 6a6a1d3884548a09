// The function definition dialog, the series selection dialog and the
// function window's own state: lists, proposals, checks, enabling.
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "diagrams/KindFensterUmgebung.h"
#include "functions/Arithmetikfunktionen.h"
#include "functions/FunktionsFensterModell.h"
#include "functions/ui/frm_Funktion.h"
#include "functions/ui/frm_FunktionKurvenauswahl.h"
#include "functions/ui/frm_FunktionsEingabe.h"
#include "ranconn/CL_Kurven.h"
#include "support/TestFenster.h"
#include "support/TestMeldungen.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace arithmetik;

namespace {

// Stands in for the window's surroundings. Every button, menu and command is allowed and every
// notification is ignored, so what CheckMenues enables depends only on the function window's own
// state. Printing is reported as absent.
class TestUmgebung final : public KindFensterUmgebung
{
public:
    bool knopfSichtbar(int) const override { return true; }
    bool knopfAktiv(int) const override { return true; }
    bool verbindungsMenueAktiv() const override { return true; }
    bool befehlVorhanden(Befehl) const override { return true; }
    void befehl(Befehl) override {}
    bool befehlErlaubt() override { return true; }
    void zuletztOeffnen(const QString &) override {}
    void aktiviert(Art, int) override {}
    void geschlossen(Art, int, const void *) override {}
    void setzeUngespeichert(int, bool) override {}
    void diagrammDialog(int) override {}
    bool druckenVorhanden() const override { return false; }
    void drucken(Art, int) override {}
};

// The fixture holds one context whose messages are recorded and a two-channel logger record with
// four values per channel. It also holds a window access and function window model number 1.
// Dialogs only see the logger once loggerOffen has registered it.
struct FunktionsDialoge : ::testing::Test
{
    TestMeldungen meldungen;
    Kontext ctx;
    LoggerModell logger;
    TestFensterzugang fenster;
    TestUmgebung umgebung;
    // Members are built in declaration order, so f must stay below ctx and fenster; above them it
    // would be handed objects not yet constructed.
    FunktionsFensterModell f{ctx, fenster, 1};

    FunktionsDialoge()
    {
        // Set before any dialog exists, so every message the dialogs show lands in meldungen,
        // where the tests count and read it.
        ctx.meldungen = &meldungen;
        logger.setzeKanalzahl(2);
        logger.LoggerBezeichner = true;
        // Channel 0 gets °C and temperature, channel 1 gets %rH and relative humidity. With k + 1
        // the labels become "Room 1" and "Room 2", which is why logger 1, channel 2 reads "Room 2
        // [%rH]" below.
        const char *einheit[] = {"°C", "%rH"}, *art[] = {"temperature", "relative humidity"};
        for (int k = 0; k < 2; ++k) {
            logger.kanal[k].EinheitText = QString::fromUtf8(einheit[k]);
            logger.kanal[k].MessartText = QString::fromLatin1(art[k]);
            logger.kanal[k].Bezeichner = QStringLiteral("Room %1").arg(k + 1);
        }
        // Series 0 holds 20.12345 to 23.12345 and series 1 holds 50 to 53; the fractional values
        // let the decimal tests see rounding.
        logger.daten.anlegen(2, 4, 45658.5, 60);
        for (int i = 0; i < 4; ++i) {
            logger.daten.serie(0)[i] = 20.12345 + i;
            logger.daten.serie(1)[i] = 50 + i;
        }
    }

    // Registers the record as logger 1 named "Logger 1"; without this call the source lists offer
    // no logger, as the first test checks.
    void loggerOffen() { fenster.logger[1] = {&logger, QStringLiteral("Logger 1")}; }
};

} // namespace

TEST_F(FunktionsDialoge, OhneLoggerMitDatenBleibenDieListenLeerUndOkAus)
{
    frm_FunktionsEingabe d(ctx, fenster, f, 0);
    EXPECT_EQ(d.windowTitle(), ctx.Text(35));
    // Each change of the function kind rebuilds Kurven1 with QuellenZahl(art) source lists and
    // txb_Konstanten with KonstantenZahl(art) fields, so the counts are checked per kind.
    for (int art = 0; art < FunktionsArtenZahl; ++art) {
        d.cmb_Funktion->setCurrentIndex(art);
        ASSERT_EQ(d.Kurven1.size(), QuellenZahl(art));
        for (ranconn::CL_Kurven *k : d.Kurven1)
            EXPECT_EQ(k->Loggercount(), 0);
        EXPECT_FALSE(d.btn_Ok->isEnabled()) << art;
        EXPECT_EQ(d.txb_Konstanten.size(), KonstantenZahl(art));
    }
    EXPECT_EQ(d.cmb_DP->count(), 9);
    EXPECT_EQ(d.cmb_DP->itemText(3), QStringLiteral("3 (X,XXX)"));
    // The decimals list has nine entries with index 1 preselected before any function is chosen.
    EXPECT_EQ(d.cmb_DP->currentIndex(), 1);
}

TEST_F(FunktionsDialoge, DerMittelwertSchlaegtNameUndEinheitVorAusserGetipptem)
{
    loggerOffen();
    {
        frm_FunktionsEingabe d(ctx, fenster, f, 0);
        d.cmb_Funktion->setCurrentIndex(Mittelwert);
        ASSERT_EQ(d.Kurven1.size(), 1);
        // Sources are addressed as logger 1, channel 2; the entry joins the channel label and its
        // unit in brackets because LoggerBezeichner is set.
        EXPECT_EQ(d.Kurven1[0]->KurvenName(1, 2), QStringLiteral("Room 2 [%rH]"));
        d.Kurven1[0]->setItem(1, 2, true);
        EXPECT_TRUE(d.btn_Ok->isEnabled());
        EXPECT_EQ(d.txb_Name->text(), ctx.Text(835) + QStringLiteral(" relative humidity"));
        EXPECT_EQ(d.txb_Einheit->text(), QStringLiteral("%rH"));
        // Choosing a source for the mean also fills the proposals: name from text 835 plus the
        // measurement kind, the unit, and 5 for the first constant.
        EXPECT_EQ(d.txb_Konstanten[0]->text(), QStringLiteral("5"));
    }
    {
        frm_FunktionsEingabe d(ctx, fenster, f, 0);
        d.cmb_Funktion->setCurrentIndex(Mittelwert);
        // keyClicks types like a user, so the name counts as typed by hand, and the source chosen
        // afterwards leaves it unchanged.
        QTest::keyClicks(d.txb_Name, QStringLiteral("mine"));
        d.Kurven1[0]->setItem(1, 1, true);
        EXPECT_EQ(d.txb_Name->text(), QStringLiteral("mine"));
        // a name of more than 40 characters is cut
        d.txb_Einheit->setText(QString(50, QLatin1Char('u')));
        EXPECT_EQ(d.txb_Einheit->text().size(), 40);
    }
}

TEST_F(FunktionsDialoge, OkPrueftUndNimmtDieSerieMitDenGewaehltenStellen)
{
    loggerOffen();
    frm_FunktionsEingabe d(ctx, fenster, f, 0);
    d.cmb_Funktion->setCurrentIndex(Skalierung);
    // without a source: 413, the dialog stays
    EXPECT_EQ(d.ok(), 413);
    d.Kurven1[0]->setItem(1, 1, true);
    // a constant that is no number: 714 and the focus on it
    d.show();
    d.txb_Konstanten[1]->setText(QStringLiteral("zwei"));
    EXPECT_EQ(d.ok(), 714);
    EXPECT_EQ(d.focusWidget(), d.txb_Konstanten[1]);
    // "1,0" with a comma is accepted as the number 1, so ok now passes both checks.
    d.txb_Konstanten[1]->setText(QStringLiteral("1,0"));
    // Index 4 gives four decimals, seen both in the stored dp and in the format "0.0000".
    d.cmb_DP->setCurrentIndex(4);
    EXPECT_EQ(d.ok(), 0);
    ASSERT_EQ(f.P_Daten_Serien(), 1);
    EXPECT_EQ(f.serie(0).dp, 4);
    EXPECT_EQ(f.P_DezimalFormat(1), QStringLiteral("0.0000"));
    // Series and points are counted from 1 here: the first temperature value 20.12345 scaled by 1
    // with four decimals is stored as 20.1235.
    EXPECT_DOUBLE_EQ(f.P_Daten_Y(1, 1), 20.1235);
    // Two messages were recorded across the three ok calls.
    EXPECT_EQ(meldungen.gezeigt.size(), 2);
}

TEST_F(FunktionsDialoge, AuswahlZumLoeschenVonSerie1Und3)
{
    loggerOffen();
    for (const char *name : {"a", "b", "c"}) {
        frm_FunktionsEingabe d(ctx, fenster, f, 0);
        d.Kurven1[0]->setItem(1, 1, true);
        d.txb_Name->setText(QString::fromLatin1(name));
        ASSERT_EQ(d.ok(), 0);
    }
    // true selects the multi-selection list; text 34 is the title.
    frm_FunktionKurvenauswahl auswahl(ctx, f, true, ctx.Text(34));
    EXPECT_TRUE(auswahl.ListeMulti->isVisibleTo(&auswahl));
    EXPECT_FALSE(auswahl.ListeSingle->isVisibleTo(&auswahl));
    ASSERT_EQ(auswahl.ListeMulti->count(), 3);
    EXPECT_EQ(auswahl.ListeMulti->item(0)->text(), QStringLiteral("Nr.1: a"));
    // OK stays disabled until at least one entry is selected.
    EXPECT_FALSE(auswahl.btn_Ok->isEnabled());
    auswahl.ListeMulti->item(0)->setSelected(true);
    auswahl.ListeMulti->item(2)->setSelected(true);
    EXPECT_TRUE(auswahl.btn_Ok->isEnabled());
    auswahl.btn_Ok->click();
    // Rows 0 and 2 come back as series numbers 1 and 3, counted from 1.
    EXPECT_EQ(auswahl.GewaehlteKurve, (QList<int>{1, 3}));
    f.SeriesDelete(auswahl.GewaehlteKurve);
    ASSERT_EQ(f.P_Daten_Serien(), 1);
    // After deleting 1 and 3 the remaining series "b" is renumbered to 1; the name typed in
    // txb_Name is what P_Daten_Messart returns.
    EXPECT_EQ(f.P_Daten_Messart(1), QStringLiteral("b"));
}

TEST_F(FunktionsDialoge, EinFensterAusDateiBietetWederHinzufuegenNochBearbeiten)
{
    loggerOffen();
    frm_Funktion neu(ctx, umgebung, fenster, 1);
    neu.CheckMenues();
    EXPECT_TRUE(neu.btn_Add->isEnabled());
    // A new window with a logger offers Add and Remove; Edit waits for a series.
    EXPECT_FALSE(neu.btn_Edit->isEnabled());   // nothing to edit yet
    EXPECT_TRUE(neu.btn_Remove->isEnabled());

    frm_Funktion ausDatei(ctx, umgebung, fenster, 2);
    FunktionsSerie s;
    s.name = QStringLiteral("from file");
    s.werte = {1, 2};
    // Data taken over with datenUebernehmen, here two time stamps and one series of two values,
    // makes the window one that came from a file: Remove and Name stay, Add and Edit go.
    ausDatei.modell().datenUebernehmen(DateiKopf{}, {45658.5, 45658.6}, {s});
    ausDatei.CheckMenues();
    EXPECT_FALSE(ausDatei.btn_Add->isEnabled());
    EXPECT_FALSE(ausDatei.btn_Edit->isEnabled());
    EXPECT_TRUE(ausDatei.btn_Remove->isEnabled());
    EXPECT_TRUE(ausDatei.btn_Name->isEnabled());
}
