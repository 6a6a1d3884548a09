// Logger windows in the main window, against the default scenario: opened
// through NeuesLoggerFenster, polled by the main timer, closed again.
// With OSTRANI_SCREENSHOTS=<folder> set, the test also writes pictures of
// every tab of some windows, in English and German.
#include "app/FensterListen.h"
#include "app/Hauptsteuerung.h"
#include "app/ui/DateiAnbindung.h"
#include "app/ui/LoggerFensterVerwaltung.h"
#include "app/ui/MDI.h"
#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Einstellungen.h"
#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/SpeicherImSpeicher.h"
#include "base/Zeittexte.h"
#include "files/LoggerDatei.h"
#include "bus/BusVerbindung.h"
#include "logger/LoggerDatenTabelle.h"
#include "logger/LoggerSitzung.h"
#include "logger/LoggerSpeicherLesen.h"
#include "logger/ui/frm_Logger.h"
#include "sim/SimBus.h"
#include "sim/SimModul.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Fixture for logger windows on the default simulated scenario: a test clock, a simulated bus, one
// connection, the workspace, the main window and the logger-window manager. Members are built in
// declaration order, so the context exists before every object that takes it, and the test clock
// exists before the sim clock whose lambdas use it. The fixture never sets the storage, settings
// or progress pointers of the context; tests that need them set them and reset them to null
// themselves.
struct LoggerFenster : ::testing::Test
{
    // The only time source: tests move it through laufen, and the simulation moves it through the
    // sim clock below.
    TestUhr uhr{45658.5};
    // The simulation reads the test clock and, when it waits, advances it by the waited
    // milliseconds cut to a whole qint64, so simulated delays cost no real time.
    sim::FunktionsUhr simUhr{[this] { return uhr.jetzt(); }, [this](double ms) { uhr.vor(qint64(ms)); }};
    // The bus answers from the default scenario and takes its time from simUhr.
    sim::SimBus bus{sim::Szenario::standard(), sim::SimOptionen{&simUhr, QString(), 0.0}};
    TestMeldungen meldungen;
    Kontext ctx;
    BusVerbindung verbindung{ctx};
    Arbeitsbereich arbeit{ctx};
    FensterListen listen{arbeit};
    Hauptsteuerung steuerung{ctx, listen};
    // Held by pointer so both are created only after the context's pointers are set, and so the
    // destructor can remove the manager explicitly.
    std::unique_ptr<MDI> mdi;
    std::unique_ptr<LoggerFensterVerwaltung> fenster;

    LoggerFenster()
    {
        // These pointers must be in the context before MDI and the manager are constructed, since
        // both take the context.
        ctx.uhr = &uhr;
        ctx.meldungen = &meldungen;
        ctx.bus = &bus;
        ctx.verbindung = &verbindung;
        mdi = std::make_unique<MDI>(ctx, listen, steuerung);
        fenster = std::make_unique<LoggerFensterVerwaltung>(ctx, listen, steuerung, *mdi);
        // The connect command is replaced by an empty function, so triggering it opens nothing
        // during the tests.
        mdi->befehle.loggerVerbinden = [] {};
        mdi->BeschrifteHauptfenster();
        mdi->resize(1000, 700);
        // The main window is shown so that subwindows get laid out and visibility checks and
        // grab() see real widgets.
        mdi->show();
    }

    ~LoggerFenster() override
    {
        // Closed windows are deleted only through posted DeferredDelete events; sending them here
        // destroys the windows while the manager that tracks them still exists.
        mdi->mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The manager is removed before the main window, which as an earlier member is destroyed
        // after the destructor body.
        fenster.reset();
    }

    // The main timer for `sekunden`, tick by tick.
    void laufen(double sekunden)
    {
        // One main-timer tick per 400 ms of test time; laufen(3) runs ticks at t = 0, 0.4, … 2.8,
        // that is 8 ticks or 3.2 s, and laufen(60) about 150.
        for (double t = 0; t < sekunden; t += 0.4) {
            // The clock moves first so each tick sees the new time.
            uhr.vor(400);
            steuerung.TimerTick();
        }
        // Runs the events the ticks posted, such as repaints of the tables read below.
        QApplication::processEvents();
    }

    frm_Logger *oeffne(qint16 adresse)
    {
        // NeuesLoggerFenster returns 0 when loading fails, in which case no window exists and null
        // is returned.
        const int slot = fenster->NeuesLoggerFenster(QStringLiteral("Logger"), adresse, false);
        return slot ? fenster->fenster(slot) : nullptr;
    }
};

QString zelle(QTableWidget *t, int z, int s)
{
    // A missing item reads as an empty string instead of dereferencing null.
    return t->item(z, s) ? t->item(z, s)->text() : QString();
}

TEST_F(LoggerFenster, DieLoggerDesStandardszenariosLaufenMitDemHaupttimer)
{
    // Every live test opens this same port; 0 means the port opened.
    ASSERT_EQ(verbindung.OeffneAnschluss(2, 6, false), 0);
    meldungen.antworte(mb::No);   // the halted logger's system error stays
    meldungen.antworte(mb::No);   // the fast clock stays fast
    QList<frm_Logger *> offen;
    // Nine addresses, opened in order into slots 1 to 9.
    for (qint16 adresse : {1, 2, 4, 7, 8, 9, 11, 12, 13}) {
        frm_Logger *f = oeffne(adresse);
        ASSERT_NE(f, nullptr) << adresse;
        offen << f;
    }
    // The last window opened is the active one.
    EXPECT_EQ(steuerung.AktivesLoggerFenster, 9);
    EXPECT_EQ(listen.loggerObergrenze(), 9);
    EXPECT_FALSE(ctx.flags.LoggerFensterLaedt);

    // A snapshot of three cells: rows 0 and 2 of the device grid and row 1 of the measurement
    // grid.
    struct Stand { QString zeit, saetze, wert; };
    auto stand = [](frm_Logger *f) {
        auto *geraet = f->findChild<QTableWidget *>(QStringLiteral("grd_Logger"));
        auto *werte = f->findChild<QTableWidget *>(QStringLiteral("grd_Messungen"));
        return Stand{zelle(geraet, 0, 0), zelle(geraet, 2, 0), zelle(werte, 1, 0)};
    };
    QList<Stand> vorher;
    for (frm_Logger *f : offen)
        vorher << stand(f);
    laufen(60);
    // The minute logger (1), the 2-minute multi-recording logger (4) and the
    // 30-second logger without clock (7) made records; every clock moved on.
    for (int i = 0; i < offen.size(); ++i) {
        const Stand jetzt = stand(offen[i]);
        EXPECT_NE(jetzt.zeit, vorher[i].zeit) << i;
        EXPECT_FALSE(jetzt.wert.isEmpty()) << i;
    }
    // Entries 0 and 3 of the list are the loggers at addresses 1 and 4.
    EXPECT_NE(stand(offen[0]).saetze, vorher[0].saetze);
    EXPECT_NE(stand(offen[3]).saetze, vorher[3].saetze);
    int geaendert = 0;
    for (int i = 0; i < offen.size(); ++i)
        geaendert += stand(offen[i]).wert != vorher[i].wert;
    // At least three of the nine measured values differ after a minute of polling.
    EXPECT_GE(geaendert, 3);

    // The connection stays while a window needs it, and closes with the last.
    EXPECT_TRUE(verbindung.AnschlussOffen);
    // Closing the last window is what releases the connection.
    mdi->mdiArea()->closeAllSubWindows();
    QApplication::processEvents();
    EXPECT_FALSE(listen.FensterOffen());
    EXPECT_FALSE(verbindung.AnschlussOffen);
    EXPECT_EQ(steuerung.AktivesLoggerFenster, KeinLoggerFenster);
}

TEST_F(LoggerFenster, EinVerlorenerLoggerSchliesstSeinFenster)
{
    ASSERT_EQ(verbindung.OeffneAnschluss(2, 6, false), 0);
    frm_Logger *f = oeffne(1);
    ASSERT_NE(f, nullptr);
    // From now on the logger at address 1 gives no answer to real-time reads.
    bus.setzeErgebnis(1, kv::befehl::EchtzeitLesen, 0, kv::KeineAntwort);
    // After 32 s of unanswered polling the window is gone, the message with text 703 was the last
    // one, and the port closed because no window is left.
    laufen(32);
    EXPECT_FALSE(listen.FensterOffen());
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(703));
    EXPECT_FALSE(verbindung.AnschlussOffen);
}

TEST_F(LoggerFenster, EinFehlgeschlagenesLadenGibtDenSlotZurueck)
{
    ASSERT_EQ(verbindung.OeffneAnschluss(2, 6, false), 0);
    // No logger in the scenario has address 99: the call returns 0, leaves no window behind and
    // shows a message.
    EXPECT_EQ(fenster->NeuesLoggerFenster(QStringLiteral("nobody"), 99, false), 0);
    EXPECT_FALSE(listen.FensterOffen());
    EXPECT_FALSE(meldungen.gezeigt.isEmpty());
    // Nobody needs the connection any more (no connect dialog holds it here).
    EXPECT_FALSE(verbindung.AnschlussOffen);
    // The failed load closed the port, so it must be opened again.
    ASSERT_EQ(verbindung.OeffneAnschluss(2, 6, false), 0);
    frm_Logger *f = oeffne(2);
    ASSERT_NE(f, nullptr);
    // Slots are handed out from the lowest free one, so the failed window's slot 1 is reused.
    EXPECT_EQ(f->MyIndex(), 1);   // the failed window's slot is taken again
    EXPECT_EQ(fenster->fensterFuerAdresse(2), 1);
    // fensterFuerAdresse gives 0 for an address without a window.
    EXPECT_EQ(fenster->fensterFuerAdresse(3), 0);
}

TEST_F(LoggerFenster, SchliessenMitUngespeichertenDatenFragtUndAbbrechenBehaeltAlles)
{
    ASSERT_EQ(verbindung.OeffneAnschluss(2, 6, false), 0);
    frm_Logger *f = oeffne(1);
    ASSERT_NE(f, nullptr);
    const int slot = f->MyIndex();
    LoggerDaten &d = f->modell().daten;
    // One series of ten records, a minute apart, so the window has data to lose.
    ASSERT_TRUE(d.anlegen(1, 10, 45658.0, 60));
    fenster->zeigeDaten(slot);
    arbeit.logger(slot)->setzeUngespeichert(true);
    meldungen.leeren();
    // Cancel to the save question refuses the close and leaves the data, the unsaved mark and the
    // connection as they were.
    meldungen.antworte(mb::Cancel);
    EXPECT_FALSE(f->parentWidget()->close());
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(722));
    EXPECT_TRUE(listen.loggerOffen(slot));
    EXPECT_TRUE(arbeit.logger(slot)->ungespeichert());
    EXPECT_TRUE(verbindung.AnschlussOffen);
    // The main window stays open as well.
    meldungen.antworte(mb::Cancel);
    EXPECT_FALSE(mdi->close());
    EXPECT_TRUE(listen.FensterOffen());
    // No: the window goes.
    meldungen.antworte(mb::No);
    EXPECT_TRUE(f->parentWidget()->close());
    // The close finishes only once events run; then the slot is free.
    QApplication::processEvents();
    EXPECT_FALSE(listen.loggerOffen(slot));
}

TEST_F(LoggerFenster, DieDatentabelleBlaettertDurchZehnMillionenSaetze)
{
    // A file path with DateiAdresse makes a data-file window, so no port is opened for this test.
    const int slot = fenster->NeuesLoggerFenster(QStringLiteral("/tmp/gross.lx1"), LoggerModell::DateiAdresse, false);
    ASSERT_GT(slot, 0);
    LoggerModell &m = arbeit.logger(slot)->modell();
    m.ID = 0x01200101;
    m.setzeKanalzahl(1);
    m.kanal[0].DP = 2;
    m.kanal[0].EinheitText = QStringLiteral("°C");
    // Ten million records in one series with a one-second cycle, filled directly in memory.
    ASSERT_TRUE(m.daten.anlegen(1, 10000000, 45658.0, 1));
    double *w = m.daten.serie(0);
    for (qint32 i = 0; i < 10000000; ++i)
        w[i] = 20.0 + (i % 1000) / 100.0;
    // The last record holds an error code instead of a measurement, so the table shows
    // FehlerwertText for it.
    w[9999999] = 16352 + 3;   // an error code at the very end
    fenster->zeigeDaten(slot);
    frm_Logger *f = fenster->fenster(slot);
    QTableView *t = f->datenTabelle();
    EXPECT_TRUE(f->register_()->isTabVisible(frm_Logger::TabDaten));
    EXPECT_EQ(f->register_()->tabText(frm_Logger::TabDaten), ctx.Text(971));
    EXPECT_EQ(t->model()->rowCount(), 10000000);
    // Scrolling to the end makes the view fetch and lay out the last rows before they are read.
    t->scrollToBottom();
    QApplication::processEvents();
    const QModelIndex letzte = t->model()->index(9999999, LoggerDatenTabelle::ErsteKanalSpalte);
    EXPECT_EQ(t->model()->data(letzte).toString(), verbindung.FehlerwertText(16355));
    EXPECT_EQ(t->model()->data(t->model()->index(1, LoggerDatenTabelle::ErsteKanalSpalte)).toString(),
              QStringLiteral("20,01"));
    // The error text widened its column.
    const QFontMetrics fm(t->font());
    // The channel column is at least as wide as the error text needs in the table's font.
    EXPECT_GE(t->columnWidth(LoggerDatenTabelle::ErsteKanalSpalte),
              fm.horizontalAdvance(verbindung.FehlerwertText(16355)));
    // A data-file window: no template options, no logger time.
    EXPECT_TRUE(f->findChild<QCheckBox *>(QStringLiteral("chk_Automatisch"))->isHidden());
    EXPECT_TRUE(f->findChild<QCheckBox *>(QStringLiteral("chk_Ueberschreiben"))->isHidden());
    auto *geraet = f->findChild<QTableWidget *>(QStringLiteral("grd_Logger"));
    // A file has no logger time, so row 0 stays empty; row 2 shows the record count.
    EXPECT_TRUE(zelle(geraet, 0, 0).isEmpty());
    EXPECT_EQ(zelle(geraet, 2, 0), QStringLiteral("10000000"));
    // The name is cut to 80 characters.
    auto *name = f->findChild<QLineEdit *>(QStringLiteral("txb_Name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->maxLength(), 80);
}

TEST_F(LoggerFenster, NachDemAuslesenKommtDieKommentarvorlage)
{
    QTemporaryDir ordner;
    const QString vorlage = ordner.filePath(QStringLiteral("vorlage.txt"));
    {
        QFile d(vorlage);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        // Two lines with no newline at the end; the applied comment gets one, as the cases below
        // show.
        d.write("Checked by:\nRemarks:");
    }
    // The window's template options are the program's settings, which the
    // read-out applies (LoggerSpeicherLesen::KommentarVorlageAnwenden).
    SpeicherImSpeicher speicher;
    // Storage and settings are locals of this test, so the context's pointers to them are cleared
    // at its end.
    ctx.speicher = &speicher;
    Einstellungen einstellungen(ctx);
    ctx.einstellungen = &einstellungen;
    ASSERT_EQ(verbindung.OeffneAnschluss(2, 6, false), 0);
    frm_Logger *f = oeffne(1);
    ASSERT_NE(f, nullptr);
    auto *kommentar = f->findChild<QPlainTextEdit *>(QStringLiteral("txb_Kommentar"));
    auto *automatisch = f->findChild<QCheckBox *>(QStringLiteral("chk_Automatisch"));
    auto *ueberschreiben = f->findChild<QCheckBox *>(QStringLiteral("chk_Ueberschreiben"));
    auto *name = f->findChild<QLineEdit *>(QStringLiteral("txb_Vorlage"));
    name->setText(vorlage);
    // Return commits the entered path into the settings.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(einstellungen.StandardCommentFilename, vorlage);
    EXPECT_TRUE(ueberschreiben->isHidden());
    automatisch->setChecked(true);
    EXPECT_FALSE(ueberschreiben->isHidden());   // only with "load automatically"
    EXPECT_TRUE(einstellungen.StandardCommentAutomatic);
    struct Fall { QString vorher; bool ueberschreiben; QString nachher; };
    // An empty comment takes the template even without overwrite; an existing comment stays unless
    // overwrite is checked.
    const Fall faelle[] = {
        {QString(), false, QStringLiteral("Checked by:\nRemarks:\n")},
        {QStringLiteral("mine"), false, QStringLiteral("mine")},
        {QStringLiteral("mine"), true, QStringLiteral("Checked by:\nRemarks:\n")},
    };
    for (const Fall &fall : faelle) {
        ueberschreiben->setChecked(fall.ueberschreiben);
        EXPECT_EQ(einstellungen.StandardCommentOverwrite, fall.ueberschreiben);
        kommentar->setPlainText(fall.vorher);
        // Fresh data on each pass, as a new read-out would leave.
        ASSERT_TRUE(f->modell().daten.anlegen(1, 5, 45658.0, 60));
        // What a read-out does when it ends: the template, then the window shows.
        LoggerSpeicherLesen::KommentarVorlageAnwenden(f->modell(), einstellungen);
        fenster->datenGelesen(f->MyIndex());
        EXPECT_EQ(kommentar->toPlainText(), fall.nachher);
        EXPECT_EQ(f->register_()->currentIndex(), frm_Logger::TabDaten);
        EXPECT_TRUE(f->datenTabelle()->isVisibleTo(f));
    }
    // Editing the comment marks the data as unsaved.
    arbeit.logger(f->MyIndex())->setzeUngespeichert(false);
    kommentar->setPlainText(QStringLiteral("edited"));
    EXPECT_TRUE(arbeit.logger(f->MyIndex())->ungespeichert());
    EXPECT_EQ(f->modell().P_DatenKommentar, QStringLiteral("edited"));
    // Cleared again so closing asks nothing; the windows are deleted before the local settings go
    // out of scope.
    arbeit.logger(f->MyIndex())->setzeUngespeichert(false);
    mdi->mdiArea()->closeAllSubWindows();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ctx.einstellungen = nullptr;
    ctx.speicher = nullptr;
}

TEST_F(LoggerFenster, EineGeoeffneteDatendateiZeigtIhrGeraetSofortMitTyp)
{
    // A data file of a two-channel logger, 5 records a minute apart.
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("gewaechshaus.lx1"));
    {
        LoggerModell m;
        m.ID = 0x04200207;
        m.LoggerBezeichner = true;
        ASSERT_TRUE(m.setzeKanalzahl(2));
        m.kanal[0].Bezeichner = QStringLiteral("Greenhouse");
        ASSERT_TRUE(m.daten.anlegen(2, 5, 45658.0, 60));
        // 0 means the file was written.
        ASSERT_EQ(LoggerDatei(ctx, m).FILE_DateiSpeichern(pfad, false), 0);
    }
    // While the file is read (events run), no half-filled window shows.
    struct Beobachter final : Fortschritt
    {
        std::function<void()> blick;
        void zeigen() override { blick(); }
        void schliessen() override {}
        bool sichtbar() const override { return false; }
        void setzeTitel(const QString &) override {}
        void setzeWert(int) override { blick(); }
        void balkenSichtbar(bool) override {}
        void setzeRest(const QString &) override {}
        void restOben(bool) override {}
        void setzeShowCancel(bool) override {}
        bool cancel() const override { return false; }
        void setzeCancel(bool) override {}
        void auffrischen() override { blick(); }
    } beobachter;
    int halbeFenster = 0;
    beobachter.blick = [&] {
        for (QMdiSubWindow *sub : mdi->mdiArea()->subWindowList())
            if (auto *f = qobject_cast<frm_Logger *>(sub->widget()); f && f->modell().daten.leer())
                ++halbeFenster;
    };
    // Set only around the open, and cleared before the local observer is destroyed.
    ctx.fortschritt = &beobachter;
    DateiAnbindung datei(ctx, *mdi, *fenster, steuerung);
    datei.loggerDateiFensterOeffnen(pfad);
    ctx.fortschritt = nullptr;
    EXPECT_EQ(halbeFenster, 0);

    const int slot = fenster->fensterFuerDatei(pfad);
    ASSERT_GT(slot, 0);
    frm_Logger *f = fenster->fenster(slot);
    auto *geraet = f->findChild<QTableWidget *>(QStringLiteral("grd_Logger"));
    // For a file window the logger time stays empty, the cycle shows as a duration and the count
    // as the records written.
    EXPECT_TRUE(zelle(geraet, LoggerAnzeige::Loggerzeit, 0).isEmpty());
    EXPECT_EQ(zelle(geraet, LoggerAnzeige::Zyklus, 0), DauerText(ctx, 60));
    EXPECT_EQ(zelle(geraet, LoggerAnzeige::Datensaetze, 0), QStringLiteral("5"));
    // The type with its caption, as in a live logger's window.
    const QList<QLabel *> labels = f->findChildren<QLabel *>();
    QStringList texte;
    for (QLabel *l : labels)
        texte << l->text();
    // Text 918 with a colon must be one of the labels; on failure all label texts are printed.
    EXPECT_TRUE(texte.contains(ctx.Text(918) + QLatin1Char(':'))) << qPrintable(texte.join(QLatin1Char('|')));
    EXPECT_EQ(f->findChild<QLabel *>(QStringLiteral("lbl_Typ"))->text(), verbindung.TypText(0x04200207));
    // A file just opened holds nothing unsaved.
    EXPECT_FALSE(arbeit.logger(slot)->ungespeichert());
    // The file commands go with the wiring.
    fenster->Speichern = nullptr;
    fenster->Exportieren = nullptr;
    mdi->befehle = MDIBefehle{};
}

TEST_F(LoggerFenster, ExitAsksEveryUnsavedWindowFirstAndCancelKeepsThemAll)
{
    ASSERT_EQ(verbindung.OeffneAnschluss(2, 6, false), 0);
    QList<int> plaetze;
    for (qint16 adresse : {1, 2, 4}) {
        frm_Logger *f = oeffne(adresse);
        ASSERT_NE(f, nullptr) << adresse;
        plaetze << f->MyIndex();
    }
    // The first window holds nothing unsaved, the other two do.
    arbeit.logger(plaetze[1])->setzeUngespeichert(true);
    arbeit.logger(plaetze[2])->setzeUngespeichert(true);
    const auto offen = [&] {
        int n = 0;
        for (int slot : plaetze)
            n += listen.loggerOffen(slot) ? 1 : 0;
        return n;
    };
    struct Runde
    {
        QList<int> antworten;
        bool beendet;
    };
    // Cancel at the second question; then No to both.
    for (const Runde &r : {Runde{{mb::No, mb::Cancel}, false}, Runde{{mb::No, mb::No}, true}}) {
        meldungen.leeren();
        for (int a : r.antworten)
            meldungen.antworte(a);
        EXPECT_EQ(mdi->close(), r.beendet);
        QApplication::processEvents();
        // Exactly two questions in each round: the saved window is never asked, and no window is
        // asked twice.
        ASSERT_EQ(meldungen.gezeigt.size(), 2);   // every unsaved window, each once
        for (const TestMeldungen::Eintrag &e : meldungen.gezeigt)
            EXPECT_EQ(e.text, ctx.Text(722));
        EXPECT_EQ(offen(), r.beendet ? 0 : 3);
        EXPECT_EQ(mdi->mdiArea()->subWindowList().size(), r.beendet ? 0 : 3);
        if (!r.beendet) {
            EXPECT_TRUE(arbeit.logger(plaetze[1])->ungespeichert());
            EXPECT_TRUE(mdi->isVisible());
        }
    }
}

// Pictures of the logger window for the documentation (OSTRANI_SCREENSHOTS=<folder>).
TEST_F(LoggerFenster, Bildschirmfotos)
{
    // Without the folder the test skips instead of failing.
    const QString ordner = qEnvironmentVariable("OSTRANI_SCREENSHOTS");
    if (ordner.isEmpty())
        GTEST_SKIP() << "OSTRANI_SCREENSHOTS not set";
    QDir().mkpath(ordner);
    struct Sprache { int basis, bus; const char *kurz; };
    struct Logger { qint16 adresse; const char *name; };
    for (Sprache sp : {Sprache{2000, 0x1000, "en"}, Sprache{1000, 0x0000, "de"}}) {
        ctx.Sprachbasis = sp.basis;
        ctx.BusSprachOffset = sp.bus;
        // Labels are rebuilt after switching the language values so the pictures show that
        // language.
        mdi->BeschrifteHauptfenster();
        for (Logger l : {Logger{1, "clock"}, Logger{4, "multi"}, Logger{9, "nodesignations"}}) {
            ASSERT_EQ(verbindung.OeffneAnschluss(2, 6, false), 0);
            meldungen.antworte(mb::No);
            // The title the connect dialog gives: the ID and the type.
            const QString titel = QString::number(bus.modulAn(l.adresse)->id(), 16).rightJustified(8, QLatin1Char('0'))
                                  + QLatin1Char(' ') + verbindung.TypText(qint32(bus.modulAn(l.adresse)->id()));
            const int slot = fenster->NeuesLoggerFenster(titel, l.adresse, false);
            ASSERT_GT(slot, 0);
            frm_Logger *f = fenster->fenster(slot);
            // 3 s of test time is 8 ticks, enough for the device tab to show live values.
            laufen(3);
            // Read data as a read-out leaves them: the last day of records.
            LoggerModell &m = f->modell();
            sim::SimModul *modul = bus.modulAn(l.adresse);
            // At most 1440 records; with a 60 s cycle that is one day.
            const qint32 n = std::min<qint32>(m.P_Datensaetze, 1440);
            if (n > 0) {
                // Start chosen so the last record lands on StoppZeit: n − 1 cycles back, seconds
                // divided by 86400 to give days, e.g. 1439 × 60 / 86400 ≈ 0.999 days.
                const Datum start = m.StoppZeit - (n - 1) * double(m.P_Zykluszeit) / 86400;
                ASSERT_TRUE(m.daten.anlegen(m.P_Serien(), n, start, m.P_Zykluszeit));
                for (int k = 0; k < m.P_Serien(); ++k)
                    for (qint32 i = 0; i < n; ++i)
                        m.daten.setzeWert(k, i, LoggerDaten::speicherwert(modul->wert(
                                                    k, m.daten.P_Daten_T(i) * 86400 + modul->uhrVersatz(), i)));
                // German comment text for language base 1000, English otherwise.
                m.P_DatenKommentar = sp.basis == 1000
                                         ? QStringLiteral("Kontrolle am 12. März\nFühler gereinigt, Batterie geprüft.")
                                         : QStringLiteral("Inspection 12 March\nSensor cleaned, battery checked.");
                fenster->zeigeDaten(f->MyIndex());
            }
            auto *sub = qobject_cast<QMdiSubWindow *>(f->parentWidget());
            sub->resize(660, 540);
            sub->move(10, 10);
            for (int tab : {frm_Logger::TabGeraet, frm_Logger::TabAufzeichnungen, frm_Logger::TabDaten,
                            frm_Logger::TabKommentar}) {
                // Tabs this window hides are left out of the pictures.
                if (!f->register_()->isTabVisible(tab))
                    continue;
                f->register_()->setCurrentIndex(tab);
                QApplication::processEvents();
                // Indexed by tab number, so TabGeraet to TabKommentar must be 0 to 3 in this
                // order.
                const char *namen[] = {"device", "recordings", "data", "comment"};
                // For example logger_en_multi_recordings.png in the chosen folder.
                const QString datei = QStringLiteral("%1/logger_%2_%3_%4.png").arg(ordner, QLatin1String(sp.kurz),
                                                                                  QLatin1String(l.name),
                                                                                  QLatin1String(namen[tab]));
                EXPECT_TRUE(sub->grab().save(datei)) << qPrintable(datei);
            }
            // Cleared so the close asks nothing; deferred deletes then remove the window before
            // the next logger is opened.
            arbeit.logger(f->MyIndex())->setzeUngespeichert(false);
            sub->close();
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace
