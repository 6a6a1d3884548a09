// The control under the mouse: zoom, scroll bars, toolbar, cursor, labels,
// dialogs and printing, on the offscreen platform.
#include "PlotvaneTestHilfe.h"

#include "plotvane/frm_DiagrammLoeschen.h"
#include "plotvane/frm_DiagrammSettings.h"
#include "plotvane/frm_LabelsLoeschen.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace plotvane {

namespace {
// Sends a mouse event straight to the widget, with the global position mapped from the local one,
// so no real pointer or event loop is involved. knopf is the button that changed; gedrueckt is the
// set of buttons held after the event.
void maus(QWidget *w, QEvent::Type typ, QPoint pos, Qt::MouseButton knopf, Qt::MouseButtons gedrueckt)
{
    QMouseEvent e(typ, QPointF(pos), w->mapToGlobal(QPointF(pos)), knopf, gedrueckt, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Mouse and dialog fixture built on DiagrammTest, whose d, rueck, speicher, start and series
// helpers the tests use.
class Bedienung : public DiagrammTest
{
protected:
    QWidget *flaeche() { return d->chartWidget(); }
    // Turns fractions of the plot rectangle into widget pixels, with (0,0) at top left and (1,1)
    // at bottom right. For a plot 600 wide starting at pixel 50, x 0.25 is pixel 200.
    QPoint anteil(double x, double y)
    {
        const QRect p = d->chart().plotRect();
        return QPoint(p.left() + static_cast<int>(p.width() * x), p.top() + static_cast<int>(p.height() * y));
    }
    // A complete drag: a press, one move with the left button held, and the release at the end
    // point.
    void ziehe(QPoint von, QPoint bis)
    {
        maus(flaeche(), QEvent::MouseButtonPress, von, Qt::LeftButton, Qt::LeftButton);
        maus(flaeche(), QEvent::MouseMove, bis, Qt::NoButton, Qt::LeftButton);
        maus(flaeche(), QEvent::MouseButtonRelease, bis, Qt::LeftButton, Qt::NoButton);
    }
    void bewege(QPoint pos) { maus(flaeche(), QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton); }
    // Pixel position of one data point, from its time and its value on its group's axis; index is
    // zero-based into t and y.
    QPoint punkt(int gruppe, int serie, int index)
    {
        const Chart::Serie *s = d->chart().serie(gruppe, serie);
        return QPointF(d->chart().tZuPixel(s->t[static_cast<std::size_t>(index)]),
                       d->chart().yZuPixel(gruppe, s->y[static_cast<std::size_t>(index)]))
            .toPoint();
    }
    // A temperature sine on group 1 and a humidity sine on group 2, then the full view.
    void zweiReihen()
    {
        ASSERT_TRUE(add(QStringLiteral("T"), QStringLiteral("°C"), sinus()));
        ASSERT_TRUE(add(QStringLiteral("H"), QStringLiteral("%rH"), sinus(1440, 60, 60), 1, 2,
                        QStringLiteral("Humidity")));
        d->ZoomAll();
    }
};
} // namespace

TEST_F(Bedienung, MouseZoomDragsARectangle)
{
    zweiReihen();
    const QPoint a = anteil(0.25, 0.25), b = anteil(0.75, 0.5);
    // The expected view is worked out before the drag. The times come from the two x pixels. The
    // left minimum comes from the lower point b and the maximum from a, because pixel y grows
    // downward.
    const double t0 = d->chart().pixelZuT(a.x()), t1 = d->chart().pixelZuT(b.x());
    const double y0 = d->chart().pixelZuY(1, b.y()), y1 = d->chart().pixelZuY(1, a.y());
    const double rechts = d->AnsichtYmax(2).toDouble();
    // the band is shown while dragging, with the pointer's values in the status bar
    maus(flaeche(), QEvent::MouseButtonPress, b, Qt::LeftButton, Qt::LeftButton);
    maus(flaeche(), QEvent::MouseMove, a, Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(d->chart().band.isNull());
    EXPECT_EQ(d->statusText(1), pvtext::text(105));
    EXPECT_TRUE(d->statusText(4).endsWith(QStringLiteral("°C")));
    maus(flaeche(), QEvent::MouseButtonRelease, a, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(d->chart().band.isNull());
    // One completed drag pushes exactly one zoom level.
    EXPECT_EQ(d->CurrentZoomLevel(), 1);
    EXPECT_NEAR(d->AnsichtTmin().toDouble(), t0, 1e-9);
    EXPECT_NEAR(d->AnsichtTmax().toDouble(), t1, 1e-9);
    EXPECT_NEAR(d->AnsichtYmin(1).toDouble(), y0, 1e-6);
    EXPECT_NEAR(d->AnsichtYmax(1).toDouble(), y1, 1e-6);
    EXPECT_EQ(d->AnsichtYmax(2).toDouble(), rechts);   // the other axis keeps its view
    // a click without movement is no zoom
    ziehe(anteil(0.5, 0.5), anteil(0.5, 0.5));
    EXPECT_EQ(d->CurrentZoomLevel(), 1);
    // a release that went elsewhere (a box popped up mid-drag) abandons the
    // band at the next move or press instead of leaving a half-made level
    maus(flaeche(), QEvent::MouseButtonPress, anteil(0.3, 0.3), Qt::LeftButton, Qt::LeftButton);
    bewege(anteil(0.6, 0.6));
    EXPECT_EQ(d->CurrentZoomLevel(), 1);
    EXPECT_TRUE(d->chart().band.isNull());
    // After a stray press, a full drag still adds exactly one level, giving 2.
    maus(flaeche(), QEvent::MouseButtonPress, anteil(0.3, 0.3), Qt::LeftButton, Qt::LeftButton);
    ziehe(anteil(0.4, 0.4), anteil(0.6, 0.6));
    EXPECT_EQ(d->CurrentZoomLevel(), 2);
    // Going back one level restores the view of the first drag.
    d->ZoomZurueck();
    EXPECT_NEAR(d->AnsichtTmin().toDouble(), t0, 1e-9);
    // the right button zooms the right axis
    d->werkzeug(QStringLiteral("ZoomY2"))->trigger();
    // With ZoomY2 active, the drag narrows the right axis and pushes level 2.
    ziehe(anteil(0.1, 0.1), anteil(0.9, 0.9));
    EXPECT_EQ(d->CurrentZoomLevel(), 2);
    EXPECT_LT(d->AnsichtYmax(2).toDouble(), rechts);
    // ZoomBack from the toolbar pops the right-axis level and returns to the first drag's view.
    d->werkzeug(QStringLiteral("ZoomBack"))->trigger();
    EXPECT_EQ(d->CurrentZoomLevel(), 1);
    EXPECT_NEAR(d->AnsichtTmin().toDouble(), t0, 1e-9);
}

// While a band is dragged the chart under it is drawn once and kept: what
// the widget shows is still the chart as it is now with the band where it
// is now, also after the host changed the data mid-drag.
TEST_F(Bedienung, ADraggedBandShowsOverTheChartAsItIsNow)
{
    zweiReihen();
    // What the widget shows, grabbed and turned into RGB32 so it can be compared with a fresh
    // render.
    const auto gezeigt = [&] { return flaeche()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    // A fresh render of the chart as it stands, in an image the size of the widget; equality with
    // the grab means the band is part of what zeichne draws.
    const auto frisch = [&] {
        QImage bild(flaeche()->size(), QImage::Format_RGB32);
        QPainter p(&bild);
        d->chart().zeichne(p);
        return bild;
    };
    maus(flaeche(), QEvent::MouseButtonPress, anteil(0.2, 0.2), Qt::LeftButton, Qt::LeftButton);
    maus(flaeche(), QEvent::MouseMove, anteil(0.4, 0.4), Qt::NoButton, Qt::LeftButton);
    const QImage erst = gezeigt();
    EXPECT_EQ(erst, frisch());
    maus(flaeche(), QEvent::MouseMove, anteil(0.6, 0.7), Qt::NoButton, Qt::LeftButton);
    const QImage zweit = gezeigt();
    EXPECT_EQ(zweit, frisch());
    // The band moved, so the shown picture must change.
    EXPECT_NE(zweit, erst);
    const Reihe neu = sinus(1440, 60, 10);
    // The data are replaced mid-drag; the next move must show the new curve under the band, not an
    // older kept picture.
    d->SeriesUpdate(0, 1, 1, static_cast<int>(neu.t.size()), neu.t, {neu.y});
    maus(flaeche(), QEvent::MouseMove, anteil(0.7, 0.7), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(gezeigt(), frisch());
    maus(flaeche(), QEvent::MouseButtonRelease, anteil(0.7, 0.7), Qt::LeftButton, Qt::NoButton);
}

TEST_F(Bedienung, The21stMouseZoomIsRefused)
{
    zweiReihen();
    // Twenty explicit half-day zooms on the left axis bring the level to 20, the highest allowed.
    for (int i = 0; i < 20; ++i) {
        double a = start, b = start + 0.5;
        d->ZoomExplizit(1, a, b, 10, 30);
    }
    ASSERT_EQ(d->CurrentZoomLevel(), 20);
    // A mouse zoom at level 20 is refused with a message and exactly one beep recorded in rueck.
    ziehe(anteil(0.2, 0.2), anteil(0.6, 0.6));
    EXPECT_EQ(d->CurrentZoomLevel(), 20);
    ASSERT_FALSE(rueck.meldungen.empty());
    EXPECT_EQ(rueck.meldungen.back().text, QStringLiteral("Max 20 Zooms!"));
    EXPECT_EQ(rueck.pieps, 1);
}

TEST_F(Bedienung, ScrollBarsMoveTheViewButNotTheHistory)
{
    zweiReihen();
    // A view 0.1 day wide that starts 0.1 day after the data start.
    double a = start + 0.1, b = start + 0.2;
    d->ZoomExplizit(1, a, b, 18, 22);
    QScrollBar *t = d->scrollT();
    ASSERT_TRUE(t->isVisible());
    // The bar spans 30000 units over data covering 1439/1440 of a day, so a 0.1-day page is 0.1 /
    // (1439/1440) × 30000, about 3002 units.
    EXPECT_NEAR(t->pageStep(), 0.1 / (1439.0 / 1440) * 30000, 2);
    // One page forward moves the view by its own width, so it now starts at b. The zoom level
    // stays 1, because scrolling pushes no level.
    t->setValue(t->value() + t->pageStep());
    EXPECT_NEAR(d->AnsichtTmin().toDouble(), b, 1e-3);
    EXPECT_NEAR(d->AnsichtTmax().toDouble() - d->AnsichtTmin().toDouble(), 0.1, 1e-3);
    EXPECT_EQ(d->CurrentZoomLevel(), 1);
    // the left bar reads like the axis: its up arrow moves the view to
    // higher values, the thumb at the top shows the top of the range
    QScrollBar *y = d->scrollY1();
    const double breite = d->AnsichtYmax(1).toDouble() - d->AnsichtYmin(1).toDouble();
    const double vorher = d->AnsichtYmin(1).toDouble();
    y->triggerAction(QAbstractSlider::SliderSingleStepSub);   // the up arrow
    EXPECT_GT(d->AnsichtYmin(1).toDouble(), vorher);
    EXPECT_NEAR(d->AnsichtYmax(1).toDouble() - d->AnsichtYmin(1).toDouble(), breite, breite * 1e-3);
    y->triggerAction(QAbstractSlider::SliderToMinimum);   // thumb at the top
    // The thumb at the top puts the top of the view at the data maximum.
    EXPECT_NEAR(d->AnsichtYmax(1).toDouble(), d->DatenYmax(1), 1e-3);
    y->triggerAction(QAbstractSlider::SliderToMaximum);   // thumb at the bottom
    EXPECT_NEAR(d->AnsichtYmin(1).toDouble(), d->DatenYmin(1), 1e-3);
    EXPECT_EQ(y->value(), y->maximum());   // the view as set keeps the thumb there
    // Going back to the full view and then to level 1 restores the first zoom exactly, so
    // scrolling did not alter the stored history.
    d->ZoomZurueck();
    d->pSetZoom(1, 1);
    EXPECT_NEAR(d->AnsichtTmin().toDouble(), a, 1e-9);
}

TEST_F(Bedienung, ToolbarButtonsAndTheirEvents)
{
    zweiReihen();
    // Spies count each signal the toolbar actions emit.
    QSignalSpy cursor(d.get(), &Diagram::CursorChanged), legende(d.get(), &Diagram::LegendChanged),
        symbole(d.get(), &Diagram::SymbolsChanged), hinzu(d.get(), &Diagram::AddSeriesButton);
    ASSERT_TRUE(d->IsShowingCursor());
    d->werkzeug(QStringLiteral("Cursor"))->trigger();
    EXPECT_FALSE(d->IsShowingCursor());
    EXPECT_EQ(cursor.count(), 1);
    // Button states are written to the store as 0 for off and -1 for on.
    EXPECT_EQ(speicher->werte.value(QStringLiteral("Buttons/Cursor")), QStringLiteral("0"));
    d->werkzeug(QStringLiteral("Legend"))->trigger();
    EXPECT_TRUE(d->IsShowingLegend());
    EXPECT_TRUE(d->chart().legendeSichtbar);
    EXPECT_EQ(legende.count(), 1);
    d->werkzeug(QStringLiteral("Symbols"))->trigger();
    EXPECT_TRUE(d->IsShowingSymbols());
    EXPECT_EQ(symbole.count(), 1);
    EXPECT_EQ(speicher->werte.value(QStringLiteral("Buttons/Symbols")), QStringLiteral("-1"));
    d->werkzeug(QStringLiteral("Add"))->trigger();
    EXPECT_EQ(hinzu.count(), 1);
    // rueck answers the next text prompt with Hall. The default text the prompt offered is
    // recorded in vorgaben, and it is empty because the diagram had no title yet.
    rueck.eingaben = {QStringLiteral("Hall")};
    d->werkzeug(QStringLiteral("Name"))->trigger();
    EXPECT_EQ(d->Titel(), QStringLiteral("Hall"));
    EXPECT_EQ(rueck.vorgaben.back(), QString());
    d->werkzeug(QStringLiteral("Name"))->trigger();   // cancelled: the title stays
    EXPECT_EQ(d->Titel(), QStringLiteral("Hall"));
    // the label button starts the label mode; any other button ends it
    d->werkzeug(QStringLiteral("LabelAdd"))->trigger();
    EXPECT_TRUE(d->labelModus());
    d->werkzeug(QStringLiteral("ZoomAll"))->trigger();
    EXPECT_FALSE(d->labelModus());
    // Leaving label mode also unchecks its button; LabelRemove stays disabled while there are no
    // labels.
    EXPECT_FALSE(d->werkzeug(QStringLiteral("LabelAdd"))->isChecked());
    EXPECT_FALSE(d->werkzeug(QStringLiteral("LabelRemove"))->isEnabled());
}

TEST_F(Bedienung, CursorReadOutPrefersTheLeftAxisOnATie)
{
    // Two flat hourly series, at 5 and at 50, on separate axes; the assert confirms that index 4
    // of both lands on the same pixel.
    const Reihe links = reihe(10, start, 3600, [](int) { return 5.0; });
    const Reihe rechts = reihe(10, start, 3600, [](int) { return 50.0; });
    ASSERT_TRUE(add(QStringLiteral("L"), QStringLiteral("°C"), links));
    ASSERT_TRUE(add(QStringLiteral("R"), QStringLiteral("%rH"), rechts, 1, 2, QStringLiteral("Humidity")));
    d->ZoomAll();
    ASSERT_EQ(punkt(1, 1, 4), punkt(2, 1, 4));
    // A move a few pixels off the point still picks it. On the tie the left series wins, so the
    // read-out is 5 °C at 04:00, the time of index 4.
    bewege(punkt(1, 1, 4) + QPoint(2, 3));
    EXPECT_EQ(d->statusText(1), QStringLiteral("5"));
    EXPECT_EQ(d->statusText(2), QStringLiteral("11.03.2024"));
    EXPECT_EQ(d->statusText(3), QStringLiteral("04:00:00"));
    EXPECT_EQ(d->statusText(4), QStringLiteral("5 °C"));
    EXPECT_EQ(d->statusText(5), QStringLiteral("L: Temperature [°C]    "));
    // The marker sits at the exact time of the chosen point.
    EXPECT_NEAR(d->chart().markerT, links.t[4], 1e-12);
    // with the cursor off, moves change nothing
    d->ToggleCursor();
    bewege(punkt(1, 1, 7));
    EXPECT_EQ(d->statusText(1), QStringLiteral("5"));
}

TEST_F(Bedienung, LabelsPlacedByMouse)
{
    ASSERT_TRUE(add(QStringLiteral("L"), QStringLiteral("°C"), reihe(10, start, 3600, [](int i) { return 10.0 + i; })));
    d->ZoomAll();
    QSignalSpy geaendert(d.get(), &Diagram::LabelsChanged);
    // Enters label mode; the next press on a point asks for the label text.
    d->LabelAddManually();
    rueck.eingaben = {QStringLiteral("peak")};
    maus(flaeche(), QEvent::MouseButtonPress, punkt(1, 1, 6), Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(d->LabelCount(), 1);
    EXPECT_EQ(d->LabelText(1), QStringLiteral("peak"));
    // LabelPoint is one-based, so index 6 is reported as point 7.
    EXPECT_EQ(d->LabelPoint(1), 7);
    EXPECT_EQ(d->LabelGroup(1), 1);
    // The offered default names the point's date, time and value: index 6 is 06:00, and 10 + 6 =
    // 16 °C.
    EXPECT_EQ(rueck.vorgaben.back(), QStringLiteral("11.03.2024 06:00:00, 16°C"));
    EXPECT_EQ(geaendert.count(), 1);
    EXPECT_FALSE(d->labelModus());
    EXPECT_TRUE(d->werkzeug(QStringLiteral("LabelRemove"))->isEnabled());
    // the same point again: No keeps the text and raises nothing
    d->LabelAddManually();
    // A second press on the same point asks whether to replace 'peak'. The answer No keeps the
    // text, emits no LabelsChanged and still ends label mode.
    rueck.antworten = {pvmb::No};
    maus(flaeche(), QEvent::MouseButtonPress, punkt(1, 1, 6), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(rueck.meldungen.back().text.contains(QStringLiteral("'peak'")));
    EXPECT_EQ(d->LabelText(1), QStringLiteral("peak"));
    EXPECT_EQ(geaendert.count(), 1);
    EXPECT_FALSE(d->labelModus());
    // an empty answer adds nothing
    d->LabelAddManually();
    maus(flaeche(), QEvent::MouseButtonPress, punkt(1, 1, 2), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(d->LabelCount(), 1);
    // labels given by the host are checked
    EXPECT_FALSE(d->LabelAdd(1, 1, 11, QStringLiteral("beyond")));
    EXPECT_FALSE(d->LabelAdd(2, 1, 1, QStringLiteral("no group")));
    EXPECT_TRUE(d->LabelAdd(1, 1, 1, QString()));
    EXPECT_EQ(d->LabelCount(), 1);
}

TEST_F(Bedienung, LabelRemovalDialogRemovesTheSelection)
{
    ASSERT_TRUE(add(QStringLiteral("L"), QStringLiteral("°C"), sinus(100)));
    // Five labels at points 10, 20, 30, 40 and 50 of a 100-point series.
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(d->LabelAdd(1, 1, i * 10, QStringLiteral("label %1").arg(i)));
    // The script acts as the user: Ok is disabled until something is selected, then the second and
    // fourth entries are chosen and confirmed.
    rueck.dialogSkript = [](QDialog &dlg) {
        auto &l = dynamic_cast<frm_LabelsLoeschen &>(dlg);
        EXPECT_EQ(l.LabelCount(), 5);
        EXPECT_FALSE(l.btn_Ok->isEnabled());
        l.Liste->item(1)->setSelected(true);
        l.Liste->item(3)->setSelected(true);
        EXPECT_TRUE(l.btn_Ok->isEnabled());
        l.btn_Ok->click();
        return l.result();
    };
    QSignalSpy geaendert(d.get(), &Diagram::LabelsChanged);
    d->werkzeug(QStringLiteral("LabelRemove"))->trigger();
    // Labels 2 and 4 are gone; the others keep their order, renumbered 1 to 3.
    ASSERT_EQ(d->LabelCount(), 3);
    EXPECT_EQ(d->LabelText(1), QStringLiteral("label 1"));
    EXPECT_EQ(d->LabelText(2), QStringLiteral("label 3"));
    EXPECT_EQ(d->LabelText(3), QStringLiteral("label 5"));
    EXPECT_EQ(geaendert.count(), 1);
    // removing a series asks first, because all labels go with it
    rueck.antworten = {pvmb::Cancel};
    EXPECT_TRUE(d->SeriesDelete(1, 1));
    EXPECT_EQ(d->NumSeries(1).toInt(), 1);
    EXPECT_EQ(rueck.meldungen.back().text, pvtext::text(512));
}

TEST_F(Bedienung, SeriesRemovalDialogClosesTheEmptiedWindow)
{
    QWidget host;
    host.setWindowTitle(QStringLiteral("Diagram 7"));
    auto *lay = new QVBoxLayout(&host);
    // The fixture's diagram is released, so a new one can sit in a host window the test owns and
    // whose visibility it checks.
    d.reset();
    auto *dia = new Diagram(&host);
    lay->addWidget(dia);
    host.resize(900, 600);
    host.show();
    const Reihe r = sinus(100);
    // Three series share the left group and one goes on group 2, the right axis.
    for (const char *c : {"A", "B", "C"})
        ASSERT_TRUE(dia->SeriesAdd(QLatin1String(c), 0, 1, 1, r.t.size(), r.t, r.y, QStringLiteral("°C"),
                                   QStringLiteral("T"), false, 0, 0));
    ASSERT_TRUE(dia->SeriesAdd(QStringLiteral("D"), 0, 1, 2, r.t.size(), r.t, r.y, QStringLiteral("%rH"),
                               QStringLiteral("H"), false, 0, 0));
    dia->ZoomAll();
    // the first and third left series and the right one: (group, index) pairs,
    // right before left and highest first
    rueck.dialogSkript = [](QDialog &dlg) {
        auto &l = dynamic_cast<frm_DiagrammLoeschen &>(dlg);
        EXPECT_TRUE(l.pan_Liste[0]->isVisible());
        EXPECT_TRUE(l.pan_Liste[1]->isVisible());
        // The second list's title is text 404 followed by the unit of its axis.
        EXPECT_EQ(l.pan_Liste[1]->title(), pvtext::text(404) + QStringLiteral(": [%rH]"));
        l.Liste[0]->item(0)->setSelected(true);
        l.Liste[0]->item(2)->setSelected(true);
        l.Liste[1]->item(0)->setSelected(true);
        l.btn_Ok->click();
        return l.result();
    };
    // A and C from the left and D from the right are removed, leaving B as the single series of
    // one group; the window stays shown.
    dia->Delete();
    ASSERT_EQ(dia->NumGroups(), 1);
    ASSERT_EQ(dia->NumSeries(1).toInt(), 1);
    EXPECT_EQ(dia->seriesName(1, 1), QStringLiteral("B: T [°C]"));
    EXPECT_TRUE(host.isVisible());
    rueck.dialogSkript = [](QDialog &dlg) {
        auto &l = dynamic_cast<frm_DiagrammLoeschen &>(dlg);
        EXPECT_FALSE(l.pan_Liste[1]->isVisible());
        l.Liste[0]->item(0)->setSelected(true);
        l.btn_Ok->click();
        return l.result();
    };
    // Removing the last series leaves no groups and hides the host window.
    dia->Delete();
    EXPECT_EQ(dia->NumGroups(), 0);
    EXPECT_FALSE(host.isVisible());
}

TEST_F(Bedienung, SettingsDialogChecksAndApplies)
{
    zweiReihen();
    // OK on views left as shown (only a style changed) adds no zoom level,
    // from the full view and from a mouse zoom with its uneven values
    for (int gezoomt = 0; gezoomt < 2; ++gezoomt) {
        if (gezoomt)
            ziehe(anteil(0.13, 0.17), anteil(0.71, 0.63));
        const int stufe = d->CurrentZoomLevel();
        const double tmin = d->AnsichtTmin().toDouble(), ymax = d->AnsichtYmax(1).toDouble();
        rueck.dialogSkript = [](QDialog &dlg) {
            auto &s = dynamic_cast<frm_DiagrammSettings &>(dlg);
            s.cmb_Line_Pattern[0]->setCurrentIndex(2);
            s.btn_Ok_Click();
            return s.result();
        };
        d->DialogSettings();
        // Level and view are compared exactly, not within a tolerance.
        EXPECT_EQ(d->CurrentZoomLevel(), stufe) << gezoomt;
        EXPECT_EQ(d->AnsichtTmin().toDouble(), tmin) << gezoomt;
        EXPECT_EQ(d->AnsichtYmax(1).toDouble(), ymax) << gezoomt;
    }
    d->ZoomAll();
    int aufrufe = 0;
    // equal values bring text 503 and the dialog again; then the swapped pair is accepted
    rueck.dialogSkript = [&](QDialog &dlg) {
        auto &s = dynamic_cast<frm_DiagrammSettings &>(dlg);
        ++aufrufe;
        EXPECT_TRUE(s.pan_Y2zoom->isVisibleTo(&s));
        if (aufrufe == 1) {
            s.txb_Ymin[0]->setText(QStringLiteral("3"));
            s.txb_Ymax[0]->setText(QStringLiteral("3"));
        } else {
            EXPECT_NE(s.txb_Ymin[0]->text(), QStringLiteral("3"));   // reset to the current view
            s.txb_Ymin[0]->setText(QStringLiteral("40"));
            // Minimum 40 and maximum -10 come back as the range -10 to 40.
            s.txb_Ymax[0]->setText(QStringLiteral("-10"));
            // opt_Range[1] chooses an explicit time range. With 06:00 to 12:00 on the start day,
            // the view becomes start + 0.25 to start + 0.5.
            s.opt_Range[1]->setChecked(true);
            s.txb_XminTime->setText(QStringLiteral("06:00:00"));
            s.txb_XmaxTime->setText(QStringLiteral("12:00:00"));
            s.cmb_Line_Pattern[0]->setCurrentIndex(3);   // curve 1: dotted
        }
        s.btn_Ok_Click();
        return s.result();
    };
    d->DialogSettings();
    EXPECT_EQ(aufrufe, 2);
    EXPECT_EQ(rueck.meldungen.at(0).text, pvtext::text(503));
    EXPECT_EQ(d->CurrentZoomLevel(), 1);
    EXPECT_NEAR(d->AnsichtYmin(1).toDouble(), -10, 1e-9);
    EXPECT_NEAR(d->AnsichtYmax(1).toDouble(), 40, 1e-9);
    EXPECT_NEAR(d->AnsichtTmin().toDouble(), start + 0.25, 1e-9);
    EXPECT_NEAR(d->AnsichtTmax().toDouble(), start + 0.5, 1e-9);
    // Combo index 3 is stored as pattern 4, so patterns are the combo index plus one.
    EXPECT_EQ(d->chart().stile[0][0].linienMuster, 4);
    // a minimum below the data widens the scroll range
    EXPECT_NEAR(d->DatenYmin(1), -10, 1e-9);

    // invalid entries keep the dialog open on the field concerned
    struct Fall {
        const char *feld, *text;
        int meldung;
    } faelle[] = {{"time", "noon", 507}, {"date", "31.12.1989", 506}, {"ymin", "abc", 505}, {"range", "0", 505}};
    for (const Fall &f : faelle) {
        rueck.meldungen.clear();
        rueck.dialogSkript = [&](QDialog &dlg) {
            auto &s = dynamic_cast<frm_DiagrammSettings &>(dlg);
            const QString feld = QLatin1String(f.feld);
            QLineEdit *box = feld == QLatin1String("time")   ? s.txb_XminTime
                             : feld == QLatin1String("date") ? s.txb_XminDate
                             : feld == QLatin1String("ymin") ? s.txb_Ymin[0]
                                                             : s.txb_T_Range;
            // opt_Range[2] is checked so that the range box is the field that gets validated.
            if (box == s.txb_T_Range)
                s.opt_Range[2]->setChecked(true);
            box->setText(QLatin1String(f.text));
            s.btn_Ok_Click();
            EXPECT_FALSE(s.DialogOk) << f.feld;
            EXPECT_EQ(s.focusWidget(), box) << f.feld;
            // Returning Rejected applies nothing, so the zoom level must stay 1.
            return int(QDialog::Rejected);
        };
        d->DialogSettings();
        ASSERT_EQ(rueck.meldungen.size(), 1u) << f.feld;
        EXPECT_EQ(rueck.meldungen[0].text, pvtext::text(f.meldung)) << f.feld;
        EXPECT_EQ(d->CurrentZoomLevel(), 1) << f.feld;
    }
    // switching the curve number shows that curve's style without changing it
    rueck.dialogSkript = [](QDialog &dlg) {
        auto &s = dynamic_cast<frm_DiagrammSettings &>(dlg);
        // The dialog opens on curve 1, showing the dotted style set before, index 3.
        EXPECT_EQ(s.cmb_Line_Pattern[0]->currentIndex(), 3);
        s.cmb_Line[0]->setCurrentIndex(1);
        // The combo now shows curve 2's shared pattern minus one, while curve 1's shared pattern
        // stays 4.
        EXPECT_EQ(s.cmb_Line_Pattern[0]->currentIndex(), PlotvaneGemeinsam::instanz().stile[0][1].linienMuster - 1);
        // opt_Range[0] asks for the whole time range.
        s.opt_Range[0]->setChecked(true);
        s.btn_Ok_Click();
        return s.result();
    };
    d->DialogSettings();
    EXPECT_EQ(PlotvaneGemeinsam::instanz().stile[0][0].linienMuster, 4);
    EXPECT_FALSE(d->ZoomedX());   // "all" restores the full time range
    // The y range set earlier is kept.
    EXPECT_NEAR(d->AnsichtYmin(1).toDouble(), -10, 1e-9);
    // a time range wholly after the data shows all of it, not an empty plot
    rueck.dialogSkript = [](QDialog &dlg) {
        auto &s = dynamic_cast<frm_DiagrammSettings &>(dlg);
        s.opt_Range[1]->setChecked(true);
        s.txb_XminDate->setText(QStringLiteral("20.03.2024"));
        s.txb_XmaxDate->setText(QStringLiteral("21.03.2024"));
        s.btn_Ok_Click();
        return s.result();
    };
    d->DialogSettings();
    EXPECT_EQ(d->AnsichtTmin().toDouble(), d->DatenTmin().toDouble());
    EXPECT_EQ(d->AnsichtTmax().toDouble(), d->DatenTmax().toDouble());
}

TEST_F(Bedienung, DrawsOntoImagesAndPdf)
{
    zweiReihen();
    d->setTitel(QStringLiteral("Print"));
    // Reference picture, taken before the data change.
    const QImage vorher = d->bild();
    // SeriesUpdate on a shown series changes the picture
    const Reihe neu = sinus(1440, 60, 25);
    d->SeriesUpdate(0, 1, 1, neu.t.size(), neu.t, {neu.y});
    EXPECT_NE(d->bild(), vorher);

    QImage seite(1200, 900, QImage::Format_RGB32);
    seite.fill(Qt::white);
    // 3780 dots per metre is 96 dpi, 3.78 pixels per millimetre, the 56.7/15 used below.
    seite.setDotsPerMeterX(3780);   // 96 dpi
    seite.setDotsPerMeterY(3780);
    ASSERT_TRUE(d->PrintToDestination(&seite, 10, 10, 200, 150));
    // the picture fills the target rectangle and nothing else
    const int links = static_cast<int>(10 * 56.7 / 15), oben = static_cast<int>(11 * 56.7 / 15);
    const int breite = static_cast<int>(200 * 56.7 / 15), hoehe = static_cast<int>(149 * 56.7 / 15);
    const QColor linie = d->chart().stile[0][0].linienFarbe;
    int treffer = 0;
    // Every pixel in the first curve's line colour counts. Each must lie inside the band, and more
    // than 100 must be found.
    for (int y = 0; y < seite.height(); ++y)
        for (int x = 0; x < seite.width(); ++x)
            if (seite.pixelColor(x, y) == linie) {
                ++treffer;
                ASSERT_TRUE(x >= links && x <= links + breite && y >= oben && y <= oben + hoehe) << x << "," << y;
            }
    EXPECT_GT(treffer, 100);
    // Printing leaves the widget as wide as the target in pixels: 200 × 3.78 = 756.
    EXPECT_EQ(d->width(), static_cast<int>(std::lround(200 * 56.7 / 15)));

    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("d.pdf"));
    {
        QPdfWriter pdf(pfad);
        ASSERT_TRUE(d->PrintToDestination(&pdf, 10, 10, 270, 180));
    }
    EXPECT_GT(QFileInfo(pfad).size(), 1000);
    // no device: the failure is told
    EXPECT_FALSE(d->PrintToDestination(static_cast<QPaintDevice *>(nullptr), 0, 0, 100, 100));
    // The failure reaches rueck as this message.
    EXPECT_EQ(rueck.meldungen.back().text, QStringLiteral("Chart.DrawToDC fehlgeschlagen!"));
}

} // namespace plotvane
