// Series, grouping, zoom history and the store of the diagram control.
#include "PlotvaneTestHilfe.h"

#include "plotvane/frm_DiagrammSettings.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cmath>

namespace plotvane {

TEST_F(DiagrammTest, GroupsSeriesByUnitOntoTwoAxes)
{
    struct Fall {
        const char *unit;
        bool angenommen;
        int gruppen;
        int meldung;   // 0 = none
    } faelle[] = {
        {"°C", true, 1, 0},
        {"%rH", true, 2, 0},
        {"hPa", false, 2, 500},
        {"°C", true, 2, 0},
    };
    int kanal = 0;
    for (const Fall &f : faelle) {
        rueck.meldungen.clear();
        ++kanal;
        const bool ok = add(QStringLiteral("Logger"), QString::fromUtf8(f.unit), sinus(100 + kanal), 1,
                            static_cast<short>(kanal), QStringLiteral("Kind %1").arg(kanal));
        EXPECT_EQ(ok, f.angenommen) << f.unit;
        EXPECT_EQ(d->NumGroups(), f.gruppen) << f.unit;
        if (f.meldung) {
            ASSERT_EQ(rueck.meldungen.size(), 1u);
            EXPECT_EQ(rueck.meldungen[0].text, pvtext::text(f.meldung) + QStringLiteral("Logger Kind 3"));
            EXPECT_EQ(rueck.meldungen[0].titel, QStringLiteral("Diagram 1"));
        } else {
            EXPECT_TRUE(rueck.meldungen.empty()) << f.unit;
        }
    }
    EXPECT_EQ(d->NumSeries(1).toInt(), 2);
    EXPECT_EQ(d->NumSeries(2).toInt(), 1);
    EXPECT_EQ(d->chart().y[1].titel, QStringLiteral("%rH"));
    EXPECT_TRUE(d->scrollY2()->isVisible());
    EXPECT_TRUE(d->werkzeug(QStringLiteral("ZoomY2"))->isEnabled());
    EXPECT_EQ(d->QuellKanal(2, 1).toInt(), 2);
    EXPECT_FALSE(d->QuellKanal(3, 1).isValid());
    EXPECT_FALSE(d->QuellKanal(1, 3).isValid());
    EXPECT_EQ(d->seriesName(1, 1), QStringLiteral("Logger: Kind 1 [°C]"));
}

TEST_F(DiagrammTest, RefusesDuplicatesThe16thSeriesAndBadCounts)
{
    const Reihe r = sinus(50);
    ASSERT_TRUE(add(QStringLiteral("A"), QStringLiteral("°C"), r));
    EXPECT_FALSE(add(QStringLiteral("A"), QStringLiteral("°C"), r));
    ASSERT_EQ(rueck.meldungen.size(), 1u);
    EXPECT_EQ(rueck.meldungen[0].stil, pvmb::Information);
    EXPECT_TRUE(rueck.meldungen[0].text.startsWith(pvtext::text(501)));
    // a re-read with a later last time is a new series
    EXPECT_TRUE(add(QStringLiteral("A"), QStringLiteral("°C"), sinus(51)));
    for (int k = 3; k <= 15; ++k)
        ASSERT_TRUE(add(QStringLiteral("L%1").arg(k), QStringLiteral("°C"), r)) << k;
    EXPECT_FALSE(add(QStringLiteral("L16"), QStringLiteral("°C"), r));
    EXPECT_TRUE(rueck.meldungen.back().text.startsWith(pvtext::text(502)));
    EXPECT_EQ(d->NumSeries(1).toInt(), 15);
    // more points claimed than handed over: refused without harm
    EXPECT_FALSE(d->SeriesAdd(QStringLiteral("X"), 0, 1, 1, 60, r.t, r.y, QStringLiteral("V"), QStringLiteral("k"),
                              false, 0, 0));
}

TEST_F(DiagrammTest, LongSeriesAndSymbols)
{
    d->SetSymbole(-1);
    ASSERT_TRUE(add(QStringLiteral("short"), QStringLiteral("°C"), sinus(100)));
    ASSERT_TRUE(add(QStringLiteral("10001"), QStringLiteral("°C"), sinus(10001, 1)));
    EXPECT_GT(d->chart().stile[0][0].symbolForm, 1);
    EXPECT_EQ(d->chart().stile[0][1].symbolForm, 1);
    EXPECT_TRUE(d->IsShowingSymbols());
    ASSERT_TRUE(add(QStringLiteral("48001"), QStringLiteral("°C"), sinus(48001, 1)));
    EXPECT_FALSE(d->IsShowingSymbols());
    EXPECT_EQ(d->chart().stile[0][0].symbolForm, 1);
    // switching on again restores the configured shapes on all series
    d->ToggleSymbole();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(d->chart().stile[0][k].symbolForm, PlotvaneGemeinsam::instanz().stile[0][k].symbolMuster);
}

// A series keeps the caller's arrays without a copy of its own; the caller
// changing its array afterwards leaves the diagram's points as they were,
// and a count below the arrays' size keeps just those points.
TEST_F(DiagrammTest, SeriesShareTheCallersArraysUntilEitherChanges)
{
    Reihe r = sinus(5000, 1);
    ASSERT_TRUE(add(QStringLiteral("a"), QStringLiteral("°C"), r));
    const Chart::Serie &s = d->chart().gruppen[0][0];
    EXPECT_EQ(s.t.constData(), r.t.constData());
    EXPECT_EQ(s.y.constData(), r.y.constData());
    const double vorher = s.y[10];
    r.y[10] = 99;
    EXPECT_EQ(s.y[10], vorher);
    const Reihe b = sinus(100);
    ASSERT_TRUE(d->SeriesAdd(QStringLiteral("b"), 0, 2, 1, 60, b.t, b.y, QStringLiteral("°C"),
                             QStringLiteral("Temperature"), false, 0, 0));
    EXPECT_EQ(d->chart().gruppen[0][1].anzahl(), 60u);
    EXPECT_EQ(d->chart().gruppen[0][1].t.back(), b.t[59]);
}

TEST_F(DiagrammTest, LegendShortensLongPathsOnly)
{
    ASSERT_TRUE(add(QStringLiteral("C:\\data\\2004\\march\\logger1.lx1"), QStringLiteral("°C"), sinus(10)));
    ASSERT_TRUE(add(QStringLiteral("Hall"), QStringLiteral("°C"), sinus(11)));
    d->ToggleLegende();
    d->resize(1400, 600);
    EXPECT_EQ(d->chart().legendenTexte[0][0], QStringLiteral("C:\\data\\2004\\march\\logger1.lx1: Temperature [°C]"));
    d->resize(300, 600);
    EXPECT_EQ(d->chart().legendenTexte[0][0], QStringLiteral("C:\\...\\logger1.lx1: Temperature [°C]"));
    EXPECT_EQ(d->chart().legendenTexte[0][1], QStringLiteral("Hall: Temperature [°C]"));
}

TEST_F(DiagrammTest, FullViewOfSinglePointsConstantsAndEmptyAxes)
{
    const Reihe eins = reihe(1, start, 60, [](int) { return 5.0; });
    ASSERT_TRUE(add(QStringLiteral("one"), QStringLiteral("°C"), eins));
    d->ZoomAll();
    EXPECT_NEAR(d->AnsichtTmin().toDouble(), start - 2.0 / 86400, 1e-9);
    EXPECT_NEAR(d->AnsichtTmax().toDouble(), start + 2.0 / 86400, 1e-9);
    EXPECT_EQ(d->marginLo(1), 1);
    EXPECT_EQ(d->marginHi(1), 1);
    EXPECT_NEAR(d->AnsichtYmin(1).toDouble(), 4, 1e-7);
    EXPECT_NEAR(d->AnsichtYmax(1).toDouble(), 6, 1e-7);
    EXPECT_FALSE(d->AnsichtYmin(3).isValid());
    // a series of gaps only: the axis gets a default range, nothing overflows
    const Reihe leer = reihe(10, start, 60, [](int) { return 1e308; });
    ASSERT_TRUE(add(QStringLiteral("gaps"), QStringLiteral("V"), leer));
    d->ZoomAll();
    EXPECT_EQ(d->AnsichtYmin(2).toDouble(), 0);
    EXPECT_EQ(d->AnsichtYmax(2).toDouble(), 1);
    EXPECT_TRUE(std::isfinite(d->AnsichtYmax(1).toDouble()));
    // values that are no numbers (a computed -inf, NaN, +inf) are gaps too
    const double keineZahlen[] = {-HUGE_VAL, HUGE_VAL, std::nan("")};
    for (double w : keineZahlen) {
        neu();
        const Reihe r = reihe(5, start, 60, [w](int i) { return i == 2 ? w : 10.0 + i; });
        ASSERT_TRUE(add(QStringLiteral("f"), QStringLiteral("°C"), r));
        d->ZoomAll();
        EXPECT_DOUBLE_EQ(d->DatenYmin(1), 9.8) << w;
        EXPECT_DOUBLE_EQ(d->DatenYmax(1), 14.2) << w;
    }
}

// A fixed value grid finer than the axis can carry would leave the axis
// bare (no labels, no lines): it gives way to the automatic spacing.
TEST_F(DiagrammTest, FixedValueGridTooFineForTheAxisGivesWay)
{
    ASSERT_TRUE(add(QStringLiteral("T"), QStringLiteral("°C"), sinus()));
    ASSERT_TRUE(add(QStringLiteral("P"), QStringLiteral("hPa"), sinus(1440, 60, 1000), 2, 1));
    PlotvaneGemeinsam &gem = PlotvaneGemeinsam::instanz();
    gem.gridY1auto = gem.gridY2auto = false;
    gem.y1GridCount = 2;
    gem.y2GridCount = 5;
    d->ZoomAll();
    EXPECT_EQ(d->chart().abstandLinks().abstand, 2);
    EXPECT_EQ(d->chart().abstandRechts().abstand, 5);
    gem.y1GridCount = gem.y2GridCount = 1e-6;
    d->ZoomAll();
    for (int achse = 1; achse <= 2; ++achse) {
        const double abstand = achse == 1 ? d->chart().abstandLinks().abstand : d->chart().abstandRechts().abstand;
        const double spanne = d->chart().y[achse - 1].max - d->chart().y[achse - 1].min;
        EXPECT_GT(abstand, 0) << achse;
        EXPECT_LE(spanne / abstand, 200) << achse;
    }
}

TEST_F(DiagrammTest, RemovingTheOnlyLeftSeriesMovesTheRightGroup)
{
    ASSERT_TRUE(add(QStringLiteral("T"), QStringLiteral("°C"), sinus()));
    ASSERT_TRUE(add(QStringLiteral("H"), QStringLiteral("%rH"), sinus(1440, 60, 60), 1, 2));
    d->ZoomAll();
    double t0 = start + 0.2, t1 = start + 0.4;
    d->ZoomExplizit(2, t0, t1, 58, 62);
    d->werkzeug(QStringLiteral("ZoomY2"))->trigger();
    ASSERT_TRUE(d->zoomAufY2());
    const auto rechts = d->zoomStufe(2, 1);
    const double lo = d->marginLo(2);
    EXPECT_TRUE(d->SeriesDelete(1, 1));
    EXPECT_EQ(d->NumGroups(), 1);
    EXPECT_EQ(d->Unit(1), QStringLiteral("%rH"));
    EXPECT_EQ(d->chart().y[0].titel, QStringLiteral("%rH"));
    EXPECT_NEAR(d->AnsichtYmin(1).toDouble(), 58, 1e-6);
    EXPECT_NEAR(d->AnsichtYmax(1).toDouble(), 62, 1e-6);
    EXPECT_EQ(d->zoomStufe(1, 1), rechts);
    EXPECT_EQ(d->marginLo(1), lo);
    EXPECT_FALSE(d->zoomAufY2());
    EXPECT_FALSE(d->scrollY2()->isVisible());
    EXPECT_FALSE(d->werkzeug(QStringLiteral("ZoomY2"))->isEnabled());
    EXPECT_FALSE(d->chart().y[1].sichtbar);
    // removing the right axis's last series also hands the mouse zoom back
    // to the left axis
    ASSERT_TRUE(add(QStringLiteral("P"), QStringLiteral("hPa"), sinus(1440, 60, 1000), 2, 1));
    d->werkzeug(QStringLiteral("ZoomY2"))->trigger();
    ASSERT_TRUE(d->zoomAufY2());
    EXPECT_TRUE(d->SeriesDelete(2, 1));
    EXPECT_FALSE(d->zoomAufY2());
    EXPECT_TRUE(d->werkzeug(QStringLiteral("ZoomY1"))->isChecked());
    // out of range: nothing happens
    EXPECT_TRUE(d->SeriesDelete(1, 5));
    EXPECT_TRUE(d->SeriesDelete(0, 1));
    EXPECT_FALSE(d->SeriesDelete(1, 1));
}

TEST_F(DiagrammTest, ZoomHistoryHoldsTwentyLevels)
{
    ASSERT_TRUE(add(QStringLiteral("T"), QStringLiteral("°C"), sinus()));
    d->ZoomAll();
    // an explicit zoom before the first point reports the first point's time
    double t0 = start - 1, t1 = start + 0.5;
    d->ZoomExplizit(1, t0, t1, 0, 24);
    EXPECT_EQ(t0, start);
    EXPECT_EQ(d->CurrentZoomLevel(), 1);
    EXPECT_NEAR(d->AnsichtYmin(1).toDouble(), d->DatenYmin(1), 1e-9);   // clamped to the scroll range
    EXPECT_NEAR(d->AnsichtYmax(1).toDouble(), 24, 1e-9);
    for (int i = 2; i <= 20; ++i) {
        double a = start + i * 0.01, b = start + 0.5;
        d->ZoomExplizit(1, a, b, 16, 24);
    }
    EXPECT_EQ(d->CurrentZoomLevel(), 20);
    // at the top the level is replaced, the history does not grow
    double a = start + 0.3, b = start + 0.35;
    d->ZoomExplizit(1, a, b, 16, 24);
    EXPECT_EQ(d->CurrentZoomLevel(), 20);
    EXPECT_EQ(d->zoomStufe(0, 20).first, a);
    EXPECT_EQ(d->zoomStufe(0, 19).first, start + 0.19);
    d->ZoomZurueck();
    EXPECT_EQ(d->CurrentZoomLevel(), 19);
    EXPECT_NEAR(d->AnsichtTmin().toDouble(), start + 0.19, 1e-12);
    d->ZoomAll();
    EXPECT_EQ(d->CurrentZoomLevel(), 0);
    EXPECT_FALSE(d->ZoomedX());
    // the extended explicit zoom widens the scroll range instead of clamping
    double c = start, e = start + 1;
    d->ZoomExplizitErweitert(1, c, e, -100, 100);
    EXPECT_NEAR(d->AnsichtYmin(1).toDouble(), -100, 1e-9);
    EXPECT_NEAR(d->DatenYmin(1), -100, 1e-9);
    // a range wholly after the data would leave an empty, inverted view: the
    // whole time range is shown and reported instead
    double f = start + 5, g = start + 6;
    d->ZoomExplizit(1, f, g, 16, 24);
    EXPECT_EQ(f, d->DatenTmin().toDouble());
    EXPECT_EQ(g, d->DatenTmax().toDouble());
    EXPECT_EQ(d->AnsichtTmin().toDouble(), f);
    EXPECT_EQ(d->AnsichtTmax().toDouble(), g);
    // levels out of range are refused
    EXPECT_TRUE(d->pSetZoom(1, 21));
    EXPECT_EQ(d->CurrentZoomLevel(), 2);
}

TEST_F(DiagrammTest, SeriesUpdateTurnsErrorCodesIntoGapsAndDropsLostLabels)
{
    ASSERT_TRUE(add(QStringLiteral("L"), QStringLiteral("°C"), sinus(100), 4, 2));
    d->ZoomAll();
    ASSERT_TRUE(d->LabelAdd(1, 1, 90, QStringLiteral("late")));
    ASSERT_TRUE(d->LabelAdd(1, 1, 10, QStringLiteral("early")));
    int labelsGeaendert = 0;
    QObject::connect(d.get(), &Diagram::LabelsChanged, [&] { ++labelsGeaendert; });
    const Reihe neu = reihe(50, start, 60, [](int i) { return i == 3 ? 13056.0 : i == 4 ? 13057.0 : 20.0 + i; });
    const QVector<QVector<double>> y{QVector<double>(50, 0), neu.y};
    d->SeriesUpdate(0, 4, 2, 50, neu.t, y);
    const Chart::Serie *s = d->chart().serie(1, 1);
    ASSERT_EQ(s->anzahl(), 50u);
    EXPECT_EQ(s->y[3], 13056.0);
    EXPECT_EQ(s->y[4], Chart::GapValue);
    EXPECT_EQ(d->LabelCount(), 1);
    EXPECT_EQ(d->LabelText(1), QStringLiteral("early"));
    EXPECT_EQ(labelsGeaendert, 1);
    EXPECT_NEAR(d->AnsichtTmax().toDouble(), neu.t.last(), 1e-12);   // full view follows
    // a function source: values above 1e307 are gaps; other sources are untouched
    d->SeriesUpdate(1, 4, 2, 50, neu.t, y);
    EXPECT_EQ(d->chart().serie(1, 1)->y[4], Chart::GapValue);
    // counts beyond the arrays are refused
    d->SeriesUpdate(0, 4, 2, 51, neu.t, y);
    d->SeriesUpdate(0, 4, 3, 50, neu.t, y);
    EXPECT_EQ(d->chart().serie(1, 1)->anzahl(), 50u);
}

TEST_F(DiagrammTest, FixedPeriodFollowsTheNewestData)
{
    ASSERT_TRUE(add(QStringLiteral("L"), QStringLiteral("°C"), sinus(1440), 1, 1));
    d->ZoomAll();
    // six hours through the settings dialog
    rueck.dialogSkript = [](QDialog &dlg) {
        auto &s = dynamic_cast<frm_DiagrammSettings &>(dlg);
        s.opt_Range[2]->setChecked(true);
        s.txb_T_Range->setText(QStringLiteral("6"));
        s.cmb_T_Range->setCurrentIndex(1);
        s.btn_Ok_Click();
        return s.result();
    };
    d->DialogSettings();
    EXPECT_TRUE(d->fixedPeriod());
    EXPECT_EQ(d->CurrentZoomLevel(), 1);
    const double ende = start + 1439 / 1440.0;
    EXPECT_NEAR(d->AnsichtTmax().toDouble(), ende, 1e-9);
    EXPECT_NEAR(d->AnsichtTmin().toDouble(), ende - 0.25, 1e-9);
    // each refresh shows the last six hours and raises the level
    const Reihe mehr = sinus(1500);
    d->SeriesUpdate(0, 1, 1, 1500, mehr.t, {mehr.y});
    EXPECT_NEAR(d->AnsichtTmax().toDouble(), mehr.t.last(), 1e-9);
    EXPECT_NEAR(d->AnsichtTmin().toDouble(), mehr.t.last() - 0.25, 1e-9);
    EXPECT_EQ(d->CurrentZoomLevel(), 2);
}

TEST_F(DiagrammTest, StoreValuesAreCheckedAndWrittenBack)
{
    d.reset();   // writes its settings
    speicher->werte = {
        {QStringLiteral("Grid/T_Grid_Count"), QStringLiteral("0.3")},
        {QStringLiteral("Grid/Width_X"), QStringLiteral("999")},
        {QStringLiteral("Grid/Pattern_Y"), QStringLiteral("junk")},
        {QStringLiteral("Lines/Width101"), QStringLiteral("-4")},
        {QStringLiteral("Buttons/Legend"), QStringLiteral("-1")},
        {QStringLiteral("Zoom/FixedZooms"), QStringLiteral("1")},
        {QStringLiteral("Zoom/FixedZoom001Unit"), QStringLiteral("°C")},
        {QStringLiteral("Zoom/FixedZoom001Min"), QStringLiteral("-20")},
        {QStringLiteral("Zoom/FixedZoom001Max"), QStringLiteral("50")},
    };
    neu();
    const PlotvaneGemeinsam &gem = PlotvaneGemeinsam::instanz();
    EXPECT_FALSE(d->Ladefehler().toBool());
    EXPECT_EQ(gem.tGridCount, 1);
    EXPECT_EQ(gem.gitterX.breite, 10);
    EXPECT_EQ(gem.gitterY.muster, 2);
    EXPECT_EQ(gem.stile[0][0].linienBreite, 0);
    EXPECT_TRUE(d->IsShowingLegend());
    // a fixed zoom entry gives the full view of an axis of its unit
    ASSERT_TRUE(add(QStringLiteral("T"), QStringLiteral("°C"), sinus()));
    d->ZoomAll();
    EXPECT_TRUE(d->fixedY(1));
    EXPECT_EQ(d->AnsichtYmin(1).toDouble(), -20);
    EXPECT_EQ(d->AnsichtYmax(1).toDouble(), 50);
    d->ToggleLegende();
    d.reset();
    EXPECT_EQ(speicher->werte.value(QStringLiteral("Buttons/Legend")), QStringLiteral("0"));
    EXPECT_EQ(speicher->werte.value(QStringLiteral("Grid/Color_X")), QStringLiteral("8421504"));
    EXPECT_EQ(speicher->werte.value(QStringLiteral("Lines/Width101")), QStringLiteral("0"));
    // more than 255 fixed zooms: creation fails and says so
    speicher->werte.insert(QStringLiteral("Zoom/FixedZooms"), QStringLiteral("256"));
    d.reset();
    rueck.meldungen.clear();
    neu();
    EXPECT_TRUE(d->Ladefehler().toBool());
    ASSERT_EQ(rueck.meldungen.size(), 1u);
    EXPECT_EQ(rueck.meldungen[0].titel, QStringLiteral("Diagram Initialize"));
    EXPECT_TRUE(rueck.meldungen[0].text.startsWith(QStringLiteral("Error 9: ")));
}

// The settings file: written when a toolbar toggle is used and read by the
// next diagram (how long a toggle takes is a figure of bench_plotvane).
TEST_F(DiagrammTest, SettingsFileIsWrittenThrough)
{
    QTemporaryDir ordner;
    const QString ini = ordner.filePath(QStringLiteral("plotvane.ini"));
    PlotvaneSpeicher::setzen(std::make_shared<PlotvaneSpeicherDatei>(ini));
    neu();
    d->werkzeug(QStringLiteral("Legend"))->trigger();
    d->werkzeug(QStringLiteral("Legend"))->trigger();
    d->werkzeug(QStringLiteral("Symbols"))->trigger();
    // another process reading the file sees the toggles at once
    EXPECT_EQ(PlotvaneSpeicherDatei(ini).lesen(QStringLiteral("Buttons"), QStringLiteral("Symbols"), QString()),
              QStringLiteral("-1"));
    d.reset();
    neu();
    EXPECT_TRUE(d->IsShowingSymbols());
    d.reset();
    PlotvaneSpeicher::setzen(speicher);
}

TEST(PlotvaneTexte, EveryTextExistsInFiveLanguages)
{
    EXPECT_TRUE(pvtext::tabellenFehler().isEmpty()) << pvtext::tabellenFehler().join(QLatin1Char('\n')).toStdString();
    const int nummern[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 100, 101, 102, 103, 104, 105, 200, 201, 202, 203,
                           204, 205, 300, 301, 503, 505, 506, 507, 508, 509, 510, 511, 512};
    for (int n : nummern)
        EXPECT_TRUE(pvtext::vollstaendig(n)) << n;
    for (int n = 400; n <= 446; ++n) {
        if (n == 407)
            continue;
        EXPECT_TRUE(pvtext::vollstaendig(n)) << n;
    }
    EXPECT_EQ(pvtext::text(500, 2000),
              QStringLiteral("Only two differnet Y-Axes can be shown simultaneously! Curve could not be displayed: "));
    EXPECT_EQ(pvtext::text(3, 4000), QStringLiteral("zoom con ratón: eje Y izquierdo y eje de tiempo común"));
}

} // namespace plotvane
