// Recording control and the settings register in the program: the main
// window's Start, Stop and Clear commands over open logger windows, the
// Settings and About tabs, and the normalized-signal dialog, against the
// simulated bus. With OSTRANI_SCREENSHOTS=<folder> set, the test also writes
// pictures of the tabs and the dialog in English and French.
#include "app/FensterListen.h"
#include "app/Hauptsteuerung.h"
#include "app/ui/AufzeichnungsDialoge.h"
#include "app/ui/LoggerFensterVerwaltung.h"
#include "app/ui/MDI.h"
#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "logger/ui/frm_ConfigQVard.h"
#include "dialogs/ui/frm_LoggerStarten.h"
#include "logger/LoggerRegister.h"
#include "logger/LoggerSitzung.h"
#include "logger/ui/LoggerEinstellungenSeite.h"
#include "logger/ui/LoggerInfoSeite.h"
#include "logger/ui/frm_Logger.h"
#include "ranconn/CL_Logger.h"
#include "sim/SimBus.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// On port 2: addresses 1 and 2 log on a 15-minute cycle, address 2 already recording; address 3
// has two channels with alarms, correction and a range; address 12 has a range too. What a test
// writes to a module stays on the bus for that test's later rounds.
const char *const Szenario = R"({"latency": 0, "ports": [{"port": 2, "modules": [
    {"id": "01200101", "state": "stopped", "cycle": "15m", "channels": [{"address": 1, "designation": "Cold store"}]},
    {"id": "01200102", "state": "recording", "recordingSince": "2h", "cycle": "15m", "clock": false,
     "channels": [{"address": 2, "designation": "Loading bay"}]},
    {"id": "38100201", "state": "stopped", "cycle": "1m", "alarmHold": true, "keyLock": false, "altitudeActive": true,
     "channels": [{"address": 3, "designation": "Boiler flow", "decimals": 1, "display": [-50, 150],
                   "alarm": {"min": 20, "max": 85, "delay": "10m"}, "altitude": 310,
                   "correction": {"offset": 0.2, "slope": 100.5, "slopeDecimals": 2}},
                  {"designation": "Boiler return", "decimals": 1, "display": [-50, 150],
                   "range": {"unit": 1, "kind": 1, "decimals": 2, "min": -40, "max": 120},
                   "alarm": {"min": 15, "max": 75}, "correction": {"offset": -0.1, "slope": 99.8, "slopeDecimals": 2}}]},
    {"id": "07200713", "program": 75, "version": 3.1, "state": "stopped", "cycle": "1m",
     "channels": [{"address": 12, "designation": "Tank level", "unit": 61, "kind": 61, "decimals": 1,
                   "display": [0, 100], "range": {"unit": 33, "kind": 95, "decimals": 2, "min": 4, "max": 20}}]}
]}]})";

// Members are built in the order declared: the test clock before simUhr, which reads and advances
// it, and ctx before everything that takes it.
struct ProgrammAufzeichnung : ::testing::Test
{
    TestUhr uhr{45658.5};
    sim::FunktionsUhr simUhr{[this] { return uhr.jetzt(); }, [this](double ms) { uhr.vor(qint64(ms)); }};
    std::unique_ptr<sim::SimBus> bus;
    TestMeldungen meldungen;
    Kontext ctx;
    BusVerbindung verbindung{ctx};
    Arbeitsbereich arbeit{ctx};
    FensterListen listen{arbeit};
    Hauptsteuerung steuerung{ctx, listen};
    std::unique_ptr<MDI> mdi;
    std::unique_ptr<LoggerFensterVerwaltung> fenster;
    std::unique_ptr<AufzeichnungsDialoge> dialoge;

    ProgrammAufzeichnung()
    {
        QString fehler;
        // The bus is built from the JSON above; fehler receives any parse error text.
        bus = std::make_unique<sim::SimBus>(*sim::Szenario::ausJson(Szenario, &fehler),
                                            sim::SimOptionen{&simUhr, QString(), 0.0});
        ctx.uhr = &uhr;
        ctx.meldungen = &meldungen;
        ctx.bus = bus.get();
        ctx.verbindung = &verbindung;
        mdi = std::make_unique<MDI>(ctx, listen, steuerung);
        fenster = std::make_unique<LoggerFensterVerwaltung>(ctx, listen, steuerung, *mdi);
        dialoge = std::make_unique<AufzeichnungsDialoge>(ctx, listen, *fenster, mdi.get());
        // Start, Stop and Clear are routed to the dialogs, so calling mdi->befehle runs the dialog
        // code.
        mdi->befehle.loggerStarten = [this] { dialoge->starten(); };
        mdi->befehle.loggerStoppen = [this] { dialoge->stoppen(); };
        mdi->befehle.loggerLoeschen = [this] { dialoge->loeschen(); };
        mdi->BeschrifteHauptfenster();
        mdi->resize(1000, 700);
        mdi->show();
        // Port 2 is opened here, so every test begins connected.
        EXPECT_EQ(verbindung.OeffneAnschluss(2, 6, false), 0);
    }

    ~ProgrammAufzeichnung() override
    {
        // Windows are closed and their deferred deletes sent before the dialogs and then the
        // window manager they were built on are dropped.
        mdi->mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialoge.reset();
        fenster.reset();
    }

    frm_Logger *oeffne(qint16 adresse)
    {
        const int slot = fenster->NeuesLoggerFenster(QStringLiteral("Logger %1").arg(adresse), adresse, false);
        // Slot 0 means no window opened; it becomes nullptr here, which each test asserts against.
        return slot ? fenster->fenster(slot) : nullptr;
    }

    qint32 zustand(qint16 adresse)
    {
        int16_t status = 0;
        double w = 0;
        int32_t n = 0;
        // Sends the state command straight to the bus and returns only its third output, n; status
        // and w are discarded.
        bus->KVTransmit(adresse, kv::befehl::Zustand, &status, &w, &n);
        return n;
    }

    // Runs `aktion` on the next modal dialog once it shows.
    template<typename Dialog> void beimDialog(std::function<void(Dialog &)> aktion)
    {
        // singleShot(0) runs the check once an event loop turns, which the modal dialog's own loop
        // does after it shows. The action goes to the first visible top-level widget of the type;
        // if none is visible nothing runs, which the callers' gesehen flags catch. aktion is
        // captured by value because the timer outlives this call.
        QTimer::singleShot(0, [aktion] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<Dialog *>(w); d && d->isVisible()) {
                    aktion(*d);
                    return;
                }
        });
    }

    void bild(QWidget &w, const QString &name)
    {
        const QString ordner = qEnvironmentVariable("OSTRANI_SCREENSHOTS");
        // Pictures are taken only when OSTRANI_SCREENSHOTS names a folder; the folder is created
        // if it is missing.
        if (ordner.isEmpty())
            return;
        QDir().mkpath(ordner);
        EXPECT_TRUE(w.grab().save(QDir(ordner).filePath(name)));
    }
};

} // namespace

TEST_F(ProgrammAufzeichnung, TheStartCommandStartsTheTickedLoggers)
{
    // Address 1 is stopped in the scenario, so the start dialog can start it.
    frm_Logger *f = oeffne(1);
    ASSERT_NE(f, nullptr);
    bool gesehen = false;
    beimDialog<frm_LoggerStarten>([&](frm_LoggerStarten &d) {
        gesehen = true;
        EXPECT_FALSE(d.Logger1->isVisible());
        EXPECT_TRUE(ctx.flags.LeseDialogAktiv);   // no window closes under the dialog
        d.txb_CycleTime->setText(QStringLiteral("5 min"));
        // setText alone does not emit textEdited, which Qt sends only for user edits, so it is
        // emitted by hand for the dialog to take the new cycle.
        emit d.txb_CycleTime->textEdited(d.txb_CycleTime->text());
        d.btn_Ok->click();
    });
    mdi->befehle.loggerStarten();
    EXPECT_TRUE(gesehen);
    // Once the dialog has closed the flag is down again.
    EXPECT_FALSE(ctx.flags.LeseDialogAktiv);
    EXPECT_EQ(zustand(1), 1);
    EXPECT_TRUE(f->modell().LoggerAktiv);
    // The cycle is held in seconds: 5 min gives 300.
    EXPECT_EQ(f->modell().P_Zykluszeit, 300);
}

TEST_F(ProgrammAufzeichnung, StopAsksAtOnceForTheOneRecordingLoggerAndClearEmptiesIt)
{
    // Address 2 is the only module recording, so Stop asks its question at once; Yes is queued for
    // it.
    frm_Logger *f = oeffne(2);
    ASSERT_NE(f, nullptr);
    meldungen.leeren();
    meldungen.antworte(mb::Yes);
    mdi->befehle.loggerStoppen();
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    // The one message joins two texts with a newline.
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(779) + "\n" + ctx.Text(780));
    EXPECT_EQ(zustand(2), 7);
    EXPECT_TRUE(f->modell().P_LoggerHalted);
    EXPECT_FALSE(ctx.flags.LeseDialogAktiv);

    // Ok is queued for the Clear message; afterwards module and window hold no records.
    meldungen.antworte(mb::Ok);
    mdi->befehle.loggerLoeschen();
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(603));
    EXPECT_EQ(zustand(2), 0);
    EXPECT_EQ(f->modell().P_Datensaetze, 0);
}

TEST_F(ProgrammAufzeichnung, TheSettingsTabEditsACellAndTheAboutTabShowsTheChannels)
{
    // Runs once with the English base (2000, bus offset 0x1000) and once with the French one
    // (5000, 0x4000); the simulated modules persist, so the second round sees what the first
    // wrote.
    for (int basis : {2000, 5000}) {
        ctx.Sprachbasis = basis;
        ctx.BusSprachOffset = basis == 5000 ? 0x4000 : 0x1000;
        const QString sprache = basis == 5000 ? QStringLiteral("fr") : QStringLiteral("en");
        meldungen.antworte(mb::No);
        // The port is opened again at the start of each round.
        ASSERT_EQ(verbindung.OeffneAnschluss(2, 6, false), 0);
        frm_Logger *f = oeffne(3);
        ASSERT_NE(f, nullptr);
        auto *sub = qobject_cast<QMdiSubWindow *>(f->parentWidget());
        sub->resize(640, 470);
        sub->move(10, 10);
        f->register_()->setCurrentIndex(frm_Logger::TabEinstellungen);
        QApplication::processEvents();
        auto *seite = f->findChild<LoggerEinstellungenSeite *>();
        ASSERT_NE(seite, nullptr);
        // The module keeps what the first round wrote.
        const QString vorher = basis == 2000 ? QStringLiteral("85,0") : QStringLiteral("90,0");
        const QString neu = basis == 2000 ? QStringLiteral("90") : QStringLiteral("80");
        // Only the first four characters are compared, the number without what follows it.
        EXPECT_EQ(seite->grd_Einstellungen->item(LoggerRegister::AlarmMax, 1)->text().left(4), vorher);
        // Address 3 has a correction and alarm hold in the scenario, so the offset row and both
        // alarm controls must show.
        EXPECT_FALSE(seite->grd_Einstellungen->isRowHidden(LoggerRegister::Offset));
        EXPECT_TRUE(seite->chk_AlarmHalten->isVisible());
        EXPECT_TRUE(seite->btn_AlarmReset->isVisible());
        // A cell being edited.
        ASSERT_TRUE(seite->editorOeffnen(LoggerRegister::AlarmMax, 0));
        // It opens with the number selected, not its unit.
        EXPECT_EQ(seite->txb_Edit->selectedText(), vorher);
        seite->txb_Edit->setText(neu);
        QApplication::processEvents();
        bild(*sub, QStringLiteral("ostrani_settings_tab_%1.png").arg(sprache));
        // Return commits the entry: the editor closes, the model takes the value and the cell
        // shows it with one decimal.
        QTest::keyClick(seite->txb_Edit, Qt::Key_Return);
        EXPECT_FALSE(seite->editorOffen());
        EXPECT_EQ(f->modell().alarm[0].AlarmMax, neu.toDouble());
        EXPECT_EQ(seite->grd_Einstellungen->item(LoggerRegister::AlarmMax, 1)->text().left(4), neu + ",0");
        // A read-only cell opens no editor.
        EXPECT_FALSE(seite->editorOeffnen(LoggerRegister::Verzoegerung, 1));

        f->register_()->setCurrentIndex(frm_Logger::TabInfo);
        QApplication::processEvents();
        auto *info = f->findChild<LoggerInfoSeite *>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->grd_Info->item(0, 2)->text(), "3");
        EXPECT_EQ(info->grd_Info->item(1, 3)->text(), "38100202");
        EXPECT_FALSE(info->grd_Info->isRowHidden(4));
        EXPECT_FALSE(info->grd_Info->isRowHidden(6));
        EXPECT_FALSE(info->lbl_Version->text().isEmpty());
        bild(*sub, QStringLiteral("ostrani_about_tab_%1.png").arg(sprache));
        // The window is closed and its events processed so the next round opens address 3 afresh.
        sub->close();
        QApplication::processEvents();
    }
    // The English base is set back after the last round.
    ctx.Sprachbasis = 2000;
    ctx.BusSprachOffset = 0x1000;
}

TEST_F(ProgrammAufzeichnung, ARefusedEntryPutsTheCellsValueBackAndTheCellCanBeLeft)
{
    meldungen.antworte(mb::No);
    frm_Logger *f = oeffne(3);
    ASSERT_NE(f, nullptr);
    f->register_()->setCurrentIndex(frm_Logger::TabEinstellungen);
    QApplication::processEvents();
    auto *seite = f->findChild<LoggerEinstellungenSeite *>();
    ASSERT_NE(seite, nullptr);
    // Sends the focus loss a mouse click elsewhere would cause, without clicking.
    const auto verlassen = [&] {
        QFocusEvent weg(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(seite->txb_Edit, &weg);
    };
    struct Fall
    {
        int zeile;
        const char *text;
        int meldung;   // the text that refuses it
    };
    // Not a number; a limit outside the range (-50 .. 150).
    for (const Fall &fall : {Fall{LoggerRegister::AlarmMin, "abc", 714}, Fall{LoggerRegister::AlarmMax, "999", 760}}) {
        SCOPED_TRACE(fall.text);
        ASSERT_TRUE(seite->editorOeffnen(fall.zeile, 0));
        // The cell's text and the model's value are kept to check that the refusal restores both.
        const QString vorher = seite->txb_Edit->text();
        const double wert = fall.zeile == LoggerRegister::AlarmMin ? f->modell().alarm[0].AlarmMin
                                                                   : f->modell().alarm[0].AlarmMax;
        meldungen.leeren();
        QTest::keyClicks(seite->txb_Edit, QString::fromLatin1(fall.text));
        QTest::keyClick(seite->txb_Edit, Qt::Key_Return);
        ASSERT_EQ(meldungen.gezeigt.size(), 1);
        // Only the fixed part of the message before its first % is compared, as the rest varies.
        EXPECT_TRUE(meldungen.letzte().text.startsWith(ctx.Text(fall.meldung).section(QLatin1Char('%'), 0, 0)));
        // The editor holds the cell's value again, selected for a new entry ...
        EXPECT_TRUE(seite->editorOffen());
        EXPECT_EQ(seite->txb_Edit->text(), vorher);
        EXPECT_EQ(seite->txb_Edit->selectedText(), vorher);
        // ... and clicking elsewhere leaves it without a second message.
        verlassen();
        verlassen();
        EXPECT_FALSE(seite->editorOffen());
        EXPECT_EQ(meldungen.gezeigt.size(), 1);
        EXPECT_EQ(fall.zeile == LoggerRegister::AlarmMin ? f->modell().alarm[0].AlarmMin : f->modell().alarm[0].AlarmMax,
                  wert);
    }
    // A correction typed after the refusal is taken.
    ASSERT_TRUE(seite->editorOeffnen(LoggerRegister::AlarmMax, 0));
    // abc with Return is refused and leaves the old value selected, so typing 88 replaces it; the
    // focus loss then commits 88.
    QTest::keyClicks(seite->txb_Edit, QStringLiteral("abc"));
    QTest::keyClick(seite->txb_Edit, Qt::Key_Return);
    QTest::keyClicks(seite->txb_Edit, QStringLiteral("88"));
    verlassen();
    EXPECT_FALSE(seite->editorOffen());
    EXPECT_EQ(f->modell().alarm[0].AlarmMax, 88);
}

TEST_F(ProgrammAufzeichnung, TheNormalizedSignalButtonOpensTheDialogAndTheChannelIsReadAgain)
{
    for (int basis : {2000, 5000}) {
        ctx.Sprachbasis = basis;
        ctx.BusSprachOffset = basis == 5000 ? 0x4000 : 0x1000;
        const QString sprache = basis == 5000 ? QStringLiteral("fr") : QStringLiteral("en");
        ASSERT_EQ(verbindung.OeffneAnschluss(2, 6, false), 0);
        // Address 12 is the module whose channel has unit 61 and a range in the scenario.
        frm_Logger *f = oeffne(12);
        ASSERT_NE(f, nullptr);
        auto *knopf = f->findChild<QPushButton *>(QStringLiteral("btn_Normsignal"));
        ASSERT_NE(knopf, nullptr);
        EXPECT_TRUE(knopf->isVisibleTo(f));
        bool gesehen = false;
        beimDialog<frm_ConfigQVard>([&](frm_ConfigQVard &d) {
            gesehen = true;
            // The unit box shows the text for the channel's unit 61.
            EXPECT_EQ(d.cmb_Einheit->currentText(), verbindung.TextEinheit(61));
            // Every label shows its whole text.
            for (QLabel *l : d.findChildren<QLabel *>())
                EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
            bild(d, QStringLiteral("ostrani_normalized_signal_%1.png").arg(sprache));
            d.cmb_Dezimalpunkt->setCurrentIndex(2);
            // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so
            // it is emitted by hand.
            emit d.cmb_Dezimalpunkt->activated(2);
            d.btn_Ok->click();
        });
        knopf->click();
        EXPECT_TRUE(gesehen);
        // After OK the channel is read again and the model holds decimal point 2.
        EXPECT_EQ(f->modell().kanal[0].DP, 2);
        // Closing the frame lets the second round open address 12 anew.
        f->parentWidget()->close();
        QApplication::processEvents();
    }
    ctx.Sprachbasis = 2000;
    ctx.BusSprachOffset = 0x1000;
}
