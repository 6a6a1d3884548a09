// The statistics panel under a data table: its rows, the records it covers
// (all, or the selected rows), new data, the activation energy setting, and
// that it is seen while the table is.
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "logger/LoggerDatenTabelle.h"
#include "logger/LoggerModell.h"
#include "logger/ui/StatistikTafel.h"

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct StatistikTafelTest : ::testing::Test
{
    StatistikTafelTest()
    {
        ctx.speicher = &speicher;
        ctx.einstellungen = &einstellungen;
        ctx.Sprachbasis = 2000;
        einstellungen.LocaleDecimal = QStringLiteral(".");
        m.LoggerBezeichner = true;
        m.setzeKanalzahl(2);
        m.kanal[0].Bezeichner = QStringLiteral("Cold store");
        m.kanal[0].Messart = 1;
        m.kanal[0].Einheit = 1;
        m.kanal[0].EinheitText = QStringLiteral("°C");
        m.kanal[0].DP = 1;
        m.kanal[1].Bezeichner = QStringLiteral("Door");
        m.kanal[1].Messart = 10;
        m.kanal[1].EinheitText = QStringLiteral("%rH");
        fuellen(10);
        tabelle = new LoggerDatenTabelle(ctx, m, &fenster);
        ansicht = new QTableView(&fenster);
        ansicht->setModel(tabelle);
        ansicht->setSelectionBehavior(QAbstractItemView::SelectRows);
        tafel = new StatistikTafel(ctx, ansicht, [this] { return statistik::ausLogger(m); }, &fenster);
        auto *l = new QVBoxLayout(&fenster);
        l->addWidget(ansicht);
        l->addWidget(tafel);
        fenster.resize(900, 400);
        fenster.show();
        tafel->aktualisieren();
    }
    // Records 0..n-1: 20 and 30 °C by turns, the door at 40 + record.
    void fuellen(qint32 n)
    {
        m.daten.anlegen(2, n, 45356.5, 60);
        for (qint32 j = 0; j < n; ++j) {
            m.daten.serie(0)[j] = j % 2 ? 30 : 20;
            m.daten.serie(1)[j] = 40 + j;
        }
    }
    QString zelle(int z, int s) const
    {
        const QTableWidgetItem *i = tafel->grd_Statistik->item(z, s);
        return i ? i->text() : QString();
    }
    void zeilenWaehlen(int von, int bis)
    {
        ansicht->selectionModel()->select(QItemSelection(tabelle->index(von, 0), tabelle->index(bis, 0)),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        tafel->aktualisieren();
    }

    SpeicherImSpeicher speicher;
    Kontext ctx;
    Einstellungen einstellungen{ctx};
    LoggerModell m;
    QWidget fenster;
    LoggerDatenTabelle *tabelle;
    QTableView *ansicht;
    StatistikTafel *tafel;
};

} // namespace

TEST_F(StatistikTafelTest, AlleDatensaetzeOderDieMarkierten)
{
    ASSERT_EQ(tafel->grd_Statistik->rowCount(), 2);
    EXPECT_EQ(tafel->lbl_Bereich->text(), QStringLiteral("All 10 records, 05.03.2024, 12:00:00 to 05.03.2024, 12:09:00"));
    EXPECT_EQ(zelle(0, statistik::SpName), QStringLiteral("Cold store"));
    EXPECT_EQ(zelle(0, statistik::SpMittel), QStringLiteral("25.00 °C"));
    EXPECT_EQ(zelle(0, statistik::SpMkt), QStringLiteral("26.26 °C"));
    EXPECT_EQ(zelle(1, statistik::SpMkt), QStringLiteral("–"));
    EXPECT_EQ(zelle(1, statistik::SpMax), QStringLiteral("49 %rH"));

    // Rows 3 to 6 selected: four records; the door's figures of those.
    zeilenWaehlen(3, 6);
    EXPECT_EQ(tafel->lbl_Bereich->text(),
              QStringLiteral("4 selected records, 05.03.2024, 12:03:00 to 05.03.2024, 12:06:00"));
    EXPECT_EQ(zelle(1, statistik::SpAnzahl), QStringLiteral("4"));
    EXPECT_EQ(zelle(1, statistik::SpMin), QStringLiteral("43 %rH"));
    EXPECT_EQ(zelle(1, statistik::SpMinZeit), QStringLiteral("05.03.2024, 12:03:00"));
    // One row is only where the cursor stands: all records again.
    zeilenWaehlen(2, 2);
    EXPECT_EQ(zelle(1, statistik::SpAnzahl), QStringLiteral("10"));

    // New data: the panel follows the table without being told.
    ansicht->clearSelection();
    fuellen(4);
    m.daten.serie(1)[1] = 16355;
    tabelle->neuAufbauen();
    tafel->aktualisieren();
    EXPECT_EQ(zelle(1, statistik::SpAnzahl), QStringLiteral("3"));
    EXPECT_EQ(zelle(1, statistik::SpFehler), QStringLiteral("1"));
    EXPECT_TRUE(tafel->lbl_Bereich->text().startsWith(QStringLiteral("All 4 records")));
}

TEST_F(StatistikTafelTest, AktivierungsenergieUndSichtbarkeit)
{
    // Offered while a series is a temperature; a change is stored and counts.
    EXPECT_TRUE(tafel->txb_Aktivierungsenergie->isVisible());
    EXPECT_EQ(tafel->txb_Aktivierungsenergie->value(), statistik::StandardAktivierungsenergie);
    tafel->txb_Aktivierungsenergie->setValue(150);
    tafel->aktualisieren();
    EXPECT_EQ(speicher.lesen(QStringLiteral("Ostrani"), QStringLiteral("Statistics"), QStringLiteral("Activation energy")),
              QStringLiteral("150"));
    EXPECT_EQ(zelle(0, statistik::SpMkt), QStringLiteral("27.13 °C"));
    m.kanal[0].Messart = 10;
    tafel->aktualisieren();
    EXPECT_FALSE(tafel->txb_Aktivierungsenergie->isVisible());

    // Seen while the table is; closed, it shows its title only.
    ansicht->hide();
    EXPECT_FALSE(tafel->isVisible());
    ansicht->show();
    EXPECT_TRUE(tafel->isVisible());
    tafel->btn_Statistik->click();
    EXPECT_FALSE(tafel->grd_Statistik->isVisible());
    EXPECT_TRUE(tafel->lbl_Bereich->isVisible());
}
