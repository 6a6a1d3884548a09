// Function and diagram windows in the main window, against the default
// scenario's temperature/humidity logger: read out, a dew point and a mean,
// everything in one diagram, read out again. Slots of diagram windows, the
// main window's commands. With OSTRANI_SCREENSHOTS=<folder> set, the test
// also writes pictures of the function window, the definition dialog and a
// diagram window with two value axes, in English and German.
#include "app/FensterListen.h"
#include "app/Hauptsteuerung.h"
#include "app/ui/KindFensterVerwaltung.h"
#include "app/ui/LoggerFensterVerwaltung.h"
#include "app/ui/MDI.h"
#include "arbeitsbereich/Arbeitsbereich.h"
#include "app/ui/frm_SoftInfo.h"
#include "app/SoftInfo.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "bus/BusVerbindung.h"
#include "diagrams/DiagrammOeffnen.h"
#include "diagrams/ui/frm_Diagramm.h"
#include "diagrams/ui/frm_DiagrammOeffnen.h"
#include "functions/Arithmetikfunktionen.h"
#include "functions/FunktionsEingabe.h"
#include "functions/Funktionsrechner.h"
#include "functions/ui/frm_Funktion.h"
#include "functions/ui/frm_FunktionsEingabe.h"
#include "logger/LoggerSitzung.h"
#include "logger/LoggerSpeicherLesen.h"
#include "logger/ui/frm_Logger.h"
#include "plotvane/Diagram.h"
#include "ranconn/CL_Kurven.h"
#include "sim/SimBus.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Logger type passed to NeuesLoggerFenster; the default scenario's greenhouse logger answers to
// it.
constexpr qint16 Gewaechshaus = 2;   // temperature and humidity, a record every 5 minutes

struct KindFensterTest : ::testing::Test
{
    TestUhr uhr{45658.5};
    // Lets the simulated bus read the test clock and advance it by the milliseconds it waits, so
    // simulated logger time follows uhr.
    sim::FunktionsUhr simUhr{[this] { return uhr.jetzt(); }, [this](double ms) { uhr.vor(qint64(ms)); }};
    sim::SimBus bus{sim::Szenario::standard(), sim::SimOptionen{&simUhr, QString(), 0.0}};
    TestMeldungen meldungen;
    Kontext ctx;
    BusVerbindung verbindung{ctx};
    // Declared before listen, which takes it by reference; ctx likewise comes before everything
    // built from it.
    Arbeitsbereich arbeit{ctx};
    FensterListen listen{arbeit};
    Hauptsteuerung steuerung{ctx, listen};
    std::unique_ptr<MDI> mdi;
    std::unique_ptr<LoggerFensterVerwaltung> logger;
    std::unique_ptr<KindFensterVerwaltung> kind;

    KindFensterTest()
    {
        ctx.uhr = &uhr;
        ctx.meldungen = &meldungen;
        ctx.bus = &bus;
        ctx.verbindung = &verbindung;
        // Built in dependency order; kind exists only after mdi, so mdi's New function and New
        // diagram commands reach it through these callbacks.
        mdi = std::make_unique<MDI>(ctx, listen, steuerung);
        logger = std::make_unique<LoggerFensterVerwaltung>(ctx, listen, steuerung, *mdi);
        kind = std::make_unique<KindFensterVerwaltung>(ctx, listen, steuerung, *mdi, *logger);
        mdi->befehle.neueFunktion = [this] { kind->neueFunktion(); };
        mdi->befehle.neuesDiagramm = [this] { kind->neuesDiagramm(); };
        // Diagrams that depend on a logger are closed through kind, which is built after the
        // logger manager.
        logger->DiagrammeSchliessen = [this](int slot) { return kind->diagrammeSchliessen(slot); };
        mdi->BeschrifteHauptfenster();
        mdi->resize(1280, 800);
        mdi->show();
    }

    ~KindFensterTest() override
    {
        meldungen.antworte(mb::No);   // unsaved function windows go unsaved
        meldungen.antworte(mb::No);
        // closeAllSubWindows only schedules deletions; processEvents and the DeferredDelete
        // dispatch destroy the windows before kind and logger are reset.
        mdi->mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        kind.reset();
        logger.reset();
    }

    // Runs pending events; a modal dialog that opens meanwhile is cancelled.
    static void ereignisse()
    {
        // Queued before processEvents: if a pending event opens a modal dialog, that dialog's own
        // loop runs this timer, which rejects it so that processEvents can return.
        QTimer::singleShot(0, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                    d->reject();
        });
        QApplication::processEvents();
    }

    int oeffneLogger()
    {
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
        EXPECT_EQ(verbindung.OeffneAnschluss(2, 6, false), 0);
        return logger->NeuesLoggerFenster(QStringLiteral("Greenhouse"), Gewaechshaus, false);
    }

    // A read-out of everything the logger holds, handed on as the read-out does.
    void lies(int slot, LoggerSpeicherLesen &lesen)
    {
        // The model and controller come from the workspace, the same objects the logger window
        // shows.
        LoggerModell &m = arbeit.logger(slot)->modell();
        arbeit.logger(slot)->steuerung().LeseLoggerZustand();
        // The whole stored range, from the logger's start to its stop.
        Datum von = m.P_LoggerStart(), bis = m.P_LoggerStopp();
        // On failure this returns from lies only; the test goes on, and its later checks fail.
        ASSERT_TRUE(lesen.LLS_LeseLoggerspeicher(von, bis));
        // Hands the read data on to the windows that depend on this logger.
        logger->datenGelesen(slot);
    }

    int funktionsFenster()
    {
        // The new window opens its add dialog at once, which ereignisse rejects.
        const int slot = kind->NeuesFunktionsFenster();
        ereignisse();   // the add dialog that opens at once: cancelled
        return slot;
    }
};

// One length per series across all value-axis groups, group by group; used to check that every
// curve holds as many points as the logger has records.
QList<int> serienLaengen(const frm_Diagramm &d)
{
    QList<int> l;
    for (const auto &g : d.Diagram1->chart().gruppen)
        for (const auto &s : g)
            l << int(s.anzahl());
    return l;
}

} // namespace

TEST_F(KindFensterTest, FunktionenUndDiagrammFolgenDemNaechstenAuslesen)
{
    const int loggerSlot = oeffneLogger();
    ASSERT_GT(loggerSlot, 0);
    LoggerSpeicherLesen lesen(ctx, arbeit.logger(loggerSlot)->modell());
    lesen.Caption = QStringLiteral("Greenhouse");
    lesen.Warten = [](double) {};
    lesen.Empfaenger = [this] { return kind->empfaenger(); };
    lies(loggerSlot, lesen);
    // Record count after the first read-out; the function series and the diagram curves must match
    // it.
    const qint32 vorher = arbeit.logger(loggerSlot)->modell().daten.P_Daten_Datensaetze();
    ASSERT_GT(vorher, 100);

    // a function window: cancelling its first dialog leaves it empty and unsaved
    const int fSlot = funktionsFenster();
    ASSERT_GT(fSlot, 0);
    frm_Funktion *f = kind->funktionsFenster(fSlot);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->modell().P_Daten_Serien(), 0);
    // The empty window still counts as unsaved, which is why the destructor answers No.
    EXPECT_TRUE(arbeit.funktion(fSlot)->ungespeichert());

    // a dew point (humidity, then temperature) and a mean of the temperature
    const QString caption = listen.logger(loggerSlot).fenster->caption();
    FunktionsEingabe eingabe(ctx, *kind, f->modell());
    Funktionsrechner r(ctx);
    // Channel 1 then channel 2 is the wrong order for a dew point: the unit check rejects it with
    // FalscheEinheit and adds no series, as the count of two below confirms.
    EXPECT_EQ(eingabe.ok(r, arithmetik::Taupunktart, {{caption, 1}, {caption, 2}}, {}, QStringLiteral("dew point"),
                         QStringLiteral("°C"), 1, QStringLiteral("t")),
              int(FunktionsEingabe::FalscheEinheit));
    EXPECT_EQ(eingabe.ok(r, arithmetik::Taupunktart, {{caption, 2}, {caption, 1}}, {}, QStringLiteral("dew point"),
                         QStringLiteral("°C"), 1, QStringLiteral("t")),
              0);
    // The mean takes the constant 12 and two decimals; the same values are used to recompute it
    // after the next read-out.
    EXPECT_EQ(eingabe.ok(r, arithmetik::Mittelwert, {{caption, 1}}, {QStringLiteral("12")},
                         QStringLiteral("mean temperature"), QStringLiteral("°C"), 2, QStringLiteral("t")),
              0);
    // Each function series has one value per logger record.
    ASSERT_EQ(f->modell().P_Daten_Serien(), 2);
    EXPECT_EQ(f->modell().P_Daten_Datensaetze(), vorher);

    // both with the logger's channels in one diagram: two units, two axes
    DiagrammOeffnen dialog(ctx, *kind);
    // Two sources: the logger window and the function window.
    dialog.laden();
    ASSERT_EQ(dialog.quellen.size(), 2);
    QVector<QVector<bool>> alle;
    for (const auto &q : dialog.quellen)
        alle.append(QVector<bool>(q.kurven.size(), true));
    const int dSlot = dialog.ok(alle);
    // With no diagram open, the first one takes slot 1.
    ASSERT_EQ(dSlot, 1);
    frm_Diagramm *d = kind->diagrammFenster(dSlot);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption(), QStringLiteral("Diagram 1"));
    EXPECT_EQ(d->NumGroups(), 2);
    // The logger's two channels plus the two function series.
    EXPECT_EQ(d->NumSeries(1) + d->NumSeries(2), 4);
    EXPECT_EQ(serienLaengen(*d), QList<int>(4, vorher));

    // an hour later the logger holds twelve records more: read again
    uhr.vor(3600 * 1000);
    // The same reader, whose Empfaenger passes the new data to the function and diagram windows.
    lies(loggerSlot, lesen);
    const qint32 nachher = arbeit.logger(loggerSlot)->modell().daten.P_Daten_Datensaetze();
    ASSERT_GT(nachher, vorher);
    EXPECT_EQ(f->modell().P_Daten_Datensaetze(), nachher);
    const LoggerDaten &daten = arbeit.logger(loggerSlot)->modell().daten;
    bool ok = false;
    // Recomputes the mean for the last record from the logger's first series alone and compares it
    // with the function window's value for that record.
    Funktionsrechner pruef(ctx);
    pruef.FunktionsArt = arithmetik::Mittelwert;
    pruef.Konstanten = {12};
    pruef.Nachkommastellen = 2;
    pruef.setzeQuellen({{daten.serie(0), nachher, caption}});
    EXPECT_EQ(f->modell().P_Daten_Y(2, nachher), pruef.FunktionswertBerechnen(nachher, ok));
    EXPECT_EQ(serienLaengen(*d), QList<int>(4, nachher));
    // IsBatched is false once the update is over.
    EXPECT_FALSE(d->IsBatched());
}

TEST_F(KindFensterTest, DiagrammnummernWerdenFreiWennDasFensterZuIst)
{
    const int a = kind->NeuesDiagrammFenster(QStringLiteral("a"));
    const int b = kind->NeuesDiagrammFenster(QStringLiteral("b"));
    ASSERT_EQ(a, 1);
    ASSERT_EQ(b, 2);
    // Slots 1 and 2 are taken, so the next free one is 3.
    EXPECT_EQ(kind->naechsterDiagrammSlot(), 3);
    EXPECT_EQ(kind->diagrammFenster(b)->caption(), QStringLiteral("Diagram 2"));
    EXPECT_EQ(kind->diagrammFenster(b)->MyName(), QStringLiteral("b"));

    // Closing frees slot 1 at once, before the window object is deleted, so the lowest free slot
    // is reused by the next diagram.
    kind->diagrammFenster(a)->schliessen();
    EXPECT_TRUE(!arbeit.diagrammSlotOffen(a));
    EXPECT_EQ(kind->naechsterDiagrammSlot(), 1);
    EXPECT_EQ(kind->NeuesDiagrammFenster(QStringLiteral("c")), 1);
    // Now the deferred deletion of the first window runs while slot 1 already belongs to "c".
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // the window that went first does not free the slot its successor took
    EXPECT_FALSE(!arbeit.diagrammSlotOffen(1));
    ASSERT_NE(kind->diagrammFenster(1), nullptr);
    EXPECT_EQ(kind->diagrammFenster(1)->MyName(), QStringLiteral("c"));

    // the main window's diagram button opens the dialog; the toolbar of the
    // diagram follows its menu entry
    frm_Diagramm *d = kind->diagrammFenster(1);
    // Brings the menu state up to date before the toolbar entry is looked for.
    d->CheckMenues();
    QAction *toolbar = nullptr;
    // The entry is found by its text in the current language.
    for (QMenu *m : d->menues())
        for (QAction *x : m->actions())
            if (x->text() == ctx.Text(193))
                toolbar = x;
    ASSERT_NE(toolbar, nullptr);
    EXPECT_TRUE(d->Diagram1->ShowToolbar());
    toolbar->trigger();
    // The menu entry switches the plot control's toolbar off.
    EXPECT_FALSE(d->Diagram1->ShowToolbar());
}

// Pictures for the documentation (OSTRANI_SCREENSHOTS=<folder>).
TEST_F(KindFensterTest, Bildschirmfotos)
{
    // The test is skipped, not failed, when no folder is given.
    const QString ordner = qEnvironmentVariable("OSTRANI_SCREENSHOTS");
    if (ordner.isEmpty())
        GTEST_SKIP() << "OSTRANI_SCREENSHOTS not set";
    QDir().mkpath(ordner);
    struct Sprache { int basis, bus; const char *kurz; };
    // English and German, each with its text base and the offset for texts from the bus.
    for (Sprache sp : {Sprache{2000, 0x1000, "en"}, Sprache{1000, 0x0000, "de"}}) {
        ctx.Sprachbasis = sp.basis;
        ctx.BusSprachOffset = sp.bus;
        // Relabels the main window in the round's language before any window opens.
        mdi->BeschrifteHauptfenster();
        const int loggerSlot = oeffneLogger();
        ASSERT_GT(loggerSlot, 0);
        LoggerSpeicherLesen lesen(ctx, arbeit.logger(loggerSlot)->modell());
        lesen.Warten = [](double) {};
        lesen.Empfaenger = [this] { return kind->empfaenger(); };
        lies(loggerSlot, lesen);
        const QString caption = listen.logger(loggerSlot).fenster->caption();

        const int fSlot = funktionsFenster();
        frm_Funktion *f = kind->funktionsFenster(fSlot);
        FunktionsEingabe eingabe(ctx, *kind, f->modell());
        Funktionsrechner r(ctx);
        const LoggerModell &m = arbeit.logger(loggerSlot)->modell();
        eingabe.ok(r, arithmetik::Taupunktart, {{caption, 2}, {caption, 1}}, {}, arithmetik::StandardMessart(ctx, 2),
                   arithmetik::StandardEinheit(ctx, 2), 1, QString());
        eingabe.ok(r, arithmetik::Mittelwert, {{caption, 1}}, {QStringLiteral("12")},
                   ctx.Text(835) + QLatin1Char(' ') + m.kanal[0].MessartText, m.kanal[0].EinheitText, 2, QString());
        // A scaling of channel 1 with the constants 32 and 1.8 and the unit °F.
        eingabe.ok(r, arithmetik::Skalierung, {{caption, 1}}, {QStringLiteral("32"), QStringLiteral("1.8")},
                   QStringLiteral("Fahrenheit"), QStringLiteral("°F"), 1, QString());
        f->modell().Rename(QStringLiteral("Greenhouse climate"));
        f->ZeigeTabelle();
        // The function window sits in an MDI subwindow; sizing the subwindow sets the picture's
        // size.
        auto *sub = qobject_cast<QMdiSubWindow *>(f->parentWidget());
        sub->resize(720, 520);
        sub->move(0, 0);
        mdi->mdiArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
        f->grab().save(QStringLiteral("%1/function_%2_window.png").arg(ordner, QLatin1String(sp.kurz)));

        // the definition dialog as the Add button opens it, a mean being chosen
        {
            // Built with the function window as its parent, as the Add button creates it.
            frm_FunktionsEingabe dlg(ctx, *kind, f->modell(), 0, f);
            dlg.cmb_Funktion->setCurrentIndex(arithmetik::Mittelwert);
            dlg.Kurven1[0]->setItem(1, 1, true);
            dlg.show();
            QApplication::processEvents();
            dlg.grab().save(QStringLiteral("%1/function_%2_definition.png").arg(ordner, QLatin1String(sp.kurz)));
            // Rejected so the next picture does not show it.
            dlg.reject();
        }

        // the open-diagram dialog as the toolbar's diagram button opens it
        {
            frm_DiagrammOeffnen dlg(ctx, *kind, true, 0, mdi.get());
            dlg.show();
            QApplication::processEvents();
            dlg.grab().save(QStringLiteral("%1/diagram_%2_open_dialog.png").arg(ordner, QLatin1String(sp.kurz)));
            dlg.reject();
        }

        // a diagram with the logger's channels and the dew point: two value axes
        DiagrammOeffnen dialog(ctx, *kind);
        dialog.laden();
        // One selection list per source: both logger channels, and of the function's three series
        // only the dew point, so the curves need two units and two axes.
        const int dSlot = dialog.ok({{true, true}, {true, false, false}});
        frm_Diagramm *d = kind->diagrammFenster(dSlot);
        ASSERT_NE(d, nullptr);
        d->Diagram1->setTitel(QStringLiteral("Greenhouse"));
        // ToggleLegende flips the legend, so it is called only when the legend is hidden.
        if (!d->Diagram1->IsShowingLegend())
            d->Diagram1->ToggleLegende();
        auto *dsub = qobject_cast<QMdiSubWindow *>(d->parentWidget());
        dsub->resize(900, 560);
        QApplication::processEvents();
        // Zoomed after the resize has been processed, so the scales fit the new size.
        d->Diagram1->ZoomAll();
        QApplication::processEvents();
        d->grab().save(QStringLiteral("%1/diagram_%2_two_axes.png").arg(ordner, QLatin1String(sp.kurz)));

        // Clears the round: one No for the unsaved function window, and the windows are deleted
        // before the next language opens its own.
        meldungen.antworte(mb::No);
        mdi->mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

namespace {
// The access key of a caption: the character after a single "&".
QChar kuerzel(const QString &text)
{
    // A doubled "&" is a literal ampersand and is skipped. For "Save && &Close" the first pair is
    // passed over and the key is 'c'. Without an access key the result is a null QChar. Keys are
    // lowercased, so 'O' and 'o' count as the same key.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toLower();
        ++i;
    }
    return {};
}

// Every menu title and entry has an access key, none twice in one menu bar or
// menu; the file menu carries the usual shortcuts.
void tastaturPruefen(const Kontext &ctx, const QList<QMenu *> &menues, const QString &fenster)
{
    // Access keys of the menu titles in this bar. A missing key is inserted as a null QChar, so a
    // second title without a key is also reported as a duplicate.
    QSet<QChar> titel;
    for (QMenu *m : menues) {
        const QChar t = kuerzel(m->title());
        EXPECT_FALSE(t.isNull()) << fenster.toStdString() << ": menu " << m->title().toStdString();
        EXPECT_FALSE(titel.contains(t)) << fenster.toStdString() << ": menu " << m->title().toStdString();
        titel.insert(t);
        QSet<QChar> eintraege;
        for (QAction *a : m->actions()) {
            // Separators, hidden entries and entries without text need no key.
            if (a->isSeparator() || !a->isVisible() || a->text().isEmpty())
                continue;
            const QChar k = kuerzel(a->text());
            EXPECT_FALSE(k.isNull()) << fenster.toStdString() << ": " << a->text().toStdString();
            EXPECT_FALSE(eintraege.contains(k))
                << fenster.toStdString() << ": " << m->title().toStdString() << " / " << a->text().toStdString();
            eintraege.insert(k);
            // Applies only to the entry whose text is ctx.Text(text). The standard key must be
            // among its shortcuts or be its shortcut; operator[](0) takes the first key
            // combination of the standard sequence.
            const auto haben = [&](int text, QKeySequence::StandardKey taste) {
                if (a->text() == ctx.Text(text)) {
                    EXPECT_TRUE(a->shortcuts().contains(QKeySequence(taste).operator[](0)) || a->shortcut() == QKeySequence(taste))
                        << fenster.toStdString() << ": " << a->text().toStdString();
                }
            };
            haben(102, QKeySequence::Open);
            haben(103, QKeySequence::Save);
            haben(107, QKeySequence::Print);
            haben(106, QKeySequence::Quit);
            // The entry with this text must have Ctrl+W among its shortcuts.
            if (a->text() == ctx.Text(105)) {
                EXPECT_TRUE(a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W))) << fenster.toStdString();
            }
        }
    }
}
} // namespace

TEST_F(KindFensterTest, EveryMenuByKeyboardInEachLanguageAndCtrlWClosesTheWindow)
{
    struct Sprache { int basis, bus; };
    // Four languages, each with its text base and bus text offset.
    for (Sprache sp : {Sprache{1000, 0}, Sprache{2000, 0x1000}, Sprache{3000, 0x2000}, Sprache{5000, 0x4000}}) {
        ctx.Sprachbasis = sp.basis;
        ctx.BusSprachOffset = sp.bus;
        mdi->BeschrifteHauptfenster();
        QList<QMenu *> haupt;
        // Only the menu-bar actions that open a menu are checked.
        for (QAction *a : mdi->menuBar()->actions())
            if (a->menu())
                haupt << a->menu();
        tastaturPruefen(ctx, haupt, QStringLiteral("main %1").arg(sp.basis));

        const int l = oeffneLogger();
        ASSERT_GT(l, 0);
        tastaturPruefen(ctx, logger->fenster(l)->menues(), QStringLiteral("logger %1").arg(sp.basis));
        const int f = funktionsFenster();
        tastaturPruefen(ctx, kind->funktionsFenster(f)->menues(), QStringLiteral("function %1").arg(sp.basis));
        // Opened last, so it is the active subwindow.
        const int d = kind->NeuesDiagrammFenster(QStringLiteral("d"));
        tastaturPruefen(ctx, kind->diagrammFenster(d)->menues(), QStringLiteral("diagram %1").arg(sp.basis));

        // Ctrl+W closes the active window (the diagram, opened last).
        QApplication::setActiveWindow(mdi.get());
        QMdiSubWindow *aktiv = mdi->mdiArea()->activeSubWindow();
        ASSERT_NE(aktiv, nullptr);
        ASSERT_EQ(aktiv->widget(), kind->diagrammFenster(d));
        // Sent to the diagram widget, where the Ctrl+W shortcut of its close entry fires.
        QTest::keyClick(aktiv->widget(), Qt::Key_W, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_FALSE(listen.diagrammOffen(d)) << sp.basis;

        meldungen.antworte(mb::No);
        mdi->mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closed so that each round opens the connection afresh.
        verbindung.SchliesseAnschluss();
    }
}

namespace {
// The push buttons of a window: each with an access key, none twice among the
// buttons of one parent; a dialog with OK has a default button for Return,
// and Escape cancels it.
void knoepfePruefen(QWidget *w, const QString &name)
{
    // Duplicates count only among buttons with the same parent, since buttons in different
    // containers do not clash.
    QHash<QObject *, QSet<QChar>> jeEltern;
    for (QPushButton *b : w->findChildren<QPushButton *>()) {
        // isHidden is true only for explicitly hidden buttons, so the buttons of a widget not yet
        // shown are still checked.
        if (b->text().isEmpty() || b->isHidden())
            continue;
        const QChar k = kuerzel(b->text());
        EXPECT_FALSE(k.isNull()) << name.toStdString() << ": button " << b->text().toStdString();
        QSet<QChar> &da = jeEltern[b->parent()];
        // A button without a key is reported once, above, and not again as a duplicate.
        EXPECT_FALSE(!k.isNull() && da.contains(k)) << name.toStdString() << ": button " << b->text().toStdString();
        da.insert(k);
    }
    auto *dlg = qobject_cast<QDialog *>(w);
    if (!dlg)
        return;
    // Shown first, since isVisible is false for the buttons of a dialog that is not shown.
    dlg->show();
    bool standard = false;
    for (QPushButton *b : w->findChildren<QPushButton *>())
        standard = standard || (b->isDefault() && b->isVisible());
    EXPECT_TRUE(standard) << name.toStdString() << ": no default button for Return";
    // Escape must close the dialog, so it is no longer visible.
    QTest::keyClick(dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible()) << name.toStdString() << ": Escape does not cancel";
}
} // namespace

TEST_F(KindFensterTest, TheButtonsOfWindowsAndDialogsHaveAccessKeysReturnAndEscape)
{
    for (int basis : {1000, 2000, 3000, 5000}) {
        // Only the text base changes here; the bus text offset stays as the fixture set it.
        ctx.Sprachbasis = basis;
        const QString s = QString::number(basis);
        const int l = oeffneLogger();
        ASSERT_GT(l, 0);
        knoepfePruefen(logger->fenster(l), QStringLiteral("logger window ") + s);
        const int f = funktionsFenster();
        // Built without being shown; knoepfePruefen shows it and then closes it with Escape.
        frm_FunktionsEingabe eingabe(ctx, *kind, kind->funktionsFenster(f)->modell(), 0);
        knoepfePruefen(&eingabe, QStringLiteral("function definition ") + s);
        frm_DiagrammOeffnen oeffnen(ctx, *kind, true, 0);
        knoepfePruefen(&oeffnen, QStringLiteral("open diagram ") + s);
        // An about dialog with empty data, so only its own buttons are checked.
        frm_SoftInfo info(ctx, SoftInfoDaten{});
        knoepfePruefen(&info, QStringLiteral("about ") + s);

        meldungen.antworte(mb::No);
        mdi->mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        // Windows deleted and the connection closed, so the next language starts again from an
        // empty main window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        verbindung.SchliesseAnschluss();
    }
}
