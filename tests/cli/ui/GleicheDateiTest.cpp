// One logger, two ways of reading it: the main window's Read command (the
// read-out dialog over its logger window, then the window's save) and
// `ostrani-cli read`, on the same simulated bus at the same moment. Both go
// through the read-out pipeline, so the two data files are the same byte for
// byte, alarm limits and extended information included.
#include "app/DatenVerteiler.h"
#include "app/FensterListen.h"
#include "app/Hauptsteuerung.h"
#include "app/ui/LoggerFensterVerwaltung.h"
#include "app/ui/LoggerLesenAufruf.h"
#include "app/ui/MDI.h"
#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "bus/BusVerbindung.h"
#include "cli/CliProgramm.h"
#include "dialogs/ui/frm_LoggerLesen.h"
#include "files/DatenDatei.h"
#include "files/LoggerDatei.h"
#include "logger/LoggerSitzung.h"
#include "logger/ui/frm_Logger.h"
#include "sim/SimBus.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A recording logger with alarm limits, a measuring range apart from its
// display, an altitude and the logger-wide switches.
const char *Szenario = R"({"latency": 0, "ports": [{"port": 2, "modules": [
    {"id": "04200207", "state": "recording", "recordingSince": "2d", "cycle": "5m", "memory": 16000,
     "ring": false, "alarmHold": true, "keyLock": false, "altitudeActive": true,
     "channels": [
        {"address": 2, "designation": "Greenhouse", "unit": 1, "kind": 1, "decimals": 1, "display": [-20, 60],
         "range": {"unit": 1, "kind": 1, "decimals": 2, "min": -40, "max": 85},
         "alarm": {"min": 5, "max": 35, "delay": "10m"}, "altitude": 320},
        {"designation": "Greenhouse humidity", "unit": 10, "kind": 10, "decimals": 1, "display": [0, 100],
         "alarm": {"min": 30, "max": 90}}]}]}]})";

// Fixture that builds the main window around a simulated bus and a test clock, so the window and
// the command line can read the same logger. The members depend on each other in declaration
// order: ctx comes before everything built from it, arbeit before listen, and listen before
// steuerung.
struct GleicheDatei : ::testing::Test
{
    QTemporaryDir ordner;
    TestUhr uhr{45658.5};
    // The simulator reads the time from uhr, and its second function moves uhr forward by the
    // given milliseconds. Both readers therefore see the same time line rather than the wall
    // clock.
    sim::FunktionsUhr simUhr{[this] { return uhr.jetzt(); }, [this](double ms) { uhr.vor(qint64(ms)); }};
    std::unique_ptr<sim::SimBus> bus;
    TestMeldungen meldungen;
    SpeicherImSpeicher speicher;
    Kontext ctx;
    Einstellungen einstellungen{ctx};
    std::unique_ptr<BusVerbindung> verbindung;
    Arbeitsbereich arbeit{ctx};
    FensterListen listen{arbeit};
    Hauptsteuerung steuerung{ctx, listen};
    DatenVerteiler verteiler;
    std::unique_ptr<MDI> mdi;
    std::unique_ptr<LoggerFensterVerwaltung> fenster;
    std::unique_ptr<LoggerLesenAufruf> aufruf;
    QByteArray alteKonfiguration = qgetenv("XDG_CONFIG_HOME");

    GleicheDatei()
    {
        qputenv("XDG_CONFIG_HOME", ordner.path().toLocal8Bit());
        QString fehler;
        const auto s = sim::Szenario::ausJson(QByteArray(Szenario), &fehler);
        EXPECT_TRUE(s.has_value()) << qPrintable(fehler);
        // The bus has no state file and no latency, so nothing is carried over between runs.
        bus = std::make_unique<sim::SimBus>(*s, sim::SimOptionen{&simUhr, QString(), 0.0});
        ctx.uhr = &uhr;
        ctx.meldungen = &meldungen;
        ctx.speicher = &speicher;
        ctx.einstellungen = &einstellungen;
        ctx.bus = bus.get();
        // The connection is built only after ctx.bus is set.
        verbindung = std::make_unique<BusVerbindung>(ctx);
        ctx.verbindung = verbindung.get();
        mdi = std::make_unique<MDI>(ctx, listen, steuerung);
        fenster = std::make_unique<LoggerFensterVerwaltung>(ctx, listen, steuerung, *mdi);
        aufruf = std::make_unique<LoggerLesenAufruf>(ctx, listen, *fenster, steuerung, verteiler, mdi.get());
        // Routes the main window's Read command to the read-out call.
        mdi->befehle.loggerLesen = [this] { aufruf->lesen(); };
        mdi->BeschrifteHauptfenster();
        mdi->show();
    }

    ~GleicheDatei() override
    {
        // Marks every slot as saved, so closing the windows asks nothing.
        for (int i = 1; i <= listen.loggerObergrenze(); ++i)
            fenster->setzeUngespeichert(i, false);
        mdi->mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        // Deletes the closed windows now, before aufruf and fenster that they work with are reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        aufruf.reset();
        fenster.reset();
        qputenv("XDG_CONFIG_HOME", alteKonfiguration);
    }

    static QByteArray inhalt(const QString &pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(GleicheDatei, TheReadCommandAndTheCommandLineWriteTheSameDataFile)
{
    // Remembers the start, so the command line can read at the same moment after the program's
    // read has moved the clock on.
    const Datum moment = uhr.jetzt();

    // The program: a logger window, the Read button with all data, then the window's save.
    ASSERT_EQ(verbindung->OeffneAnschluss(2, 6, false), 0);
    // Opens a logger window for address 2 and returns its slot. A slot of 0 or less means no
    // window was opened.
    const int slot = fenster->NeuesLoggerFenster(QStringLiteral("04200207 Kovilog KTF-42"), 2, false);
    ASSERT_GT(slot, 0);
    // Updates the menus so that the Read action is available before it is triggered.
    steuerung.PruefeMenues();
    bool gezeigt = false;
    // Queued with zero delay, so it runs inside the modal dialog's event loop. It picks the first
    // range option, all data, and confirms.
    QTimer::singleShot(0, mdi.get(), [&] {
        frm_LoggerLesen *d = aufruf->dialog();
        ASSERT_NE(d, nullptr);
        gezeigt = true;
        d->opt_Bereich[0]->click();
        d->btn_Ok->click();
    });
    mdi->knopf(knopf::Read)->trigger();
    // Shows that the dialog did appear, so the queued steps really ran.
    ASSERT_TRUE(gezeigt);
    LoggerSitzung &s = *arbeit.logger(slot);
    ASSERT_FALSE(s.modell().daten.leer());
    const QString programmDatei = QDir(ordner.path()).filePath(QStringLiteral("programm.lx1"));
    ASSERT_EQ(LoggerDatei(ctx, s.modell()).FILE_DateiSpeichern(programmDatei, false), 0);
    // Frees the port for the command line.
    verbindung->SchliesseAnschluss();

    // The command line, on the same bus at the same moment.
    uhr.setze(moment);
    // A store of its own, so the command line starts with no settings shared with the window.
    SpeicherImSpeicher cliSpeicher;
    QString aus, fehler;
    QTextStream a(&aus), f(&fehler);
    CliUmgebung u;
    u.speicher = &cliSpeicher;
    u.uhr = &uhr;
    // The same clock and the same bus object as the window used.
    u.bus = bus.get();
    const QString cliOrdner = QDir(ordner.path()).filePath(QStringLiteral("cli"));
    ASSERT_EQ(CliProgramm({QStringLiteral("read"), QStringLiteral("--port"), QStringLiteral("2"),
                           QStringLiteral("--converter"), QStringLiteral("6"), QStringLiteral("--full"),
                           QStringLiteral("--out"), cliOrdner, QStringLiteral("--lang"), QStringLiteral("en")},
                          a, f, u),
              0)
        << qPrintable(fehler);
    const QJsonObject zeile = QJsonDocument::fromJson(aus.split(QLatin1Char('\n')).value(0).toUtf8()).object();
    const QString cliDatei = zeile[QStringLiteral("file")].toString();
    ASSERT_FALSE(cliDatei.isEmpty()) << qPrintable(aus);

    const QByteArray programm = inhalt(programmDatei), kommandozeile = inhalt(cliDatei);
    ASSERT_FALSE(programm.isEmpty());
    EXPECT_EQ(programm.size(), kommandozeile.size());
    // Comparing the sizes first gives a clearer message when the files differ only in length.
    EXPECT_TRUE(programm == kommandozeile) << "the data files differ";

    // What makes the difference when the settings step is skipped: the
    // alarm limits and the measuring range are in the file.
    DateiBereitstellung gelesen;
    ASSERT_TRUE(datendatei::Lesen(cliDatei, gelesen, DateiBeschreibung::Art::Logger, ansi::CodePage::Win1252).ok());
    // One alarm entry for each of the two channels. The first channel's limits 5 and 35 and its
    // range maximum 85 come from the scenario.
    ASSERT_EQ(gelesen.beschreibung.alarm.size(), 2);
    EXPECT_EQ(gelesen.beschreibung.alarm[0].AlarmMin, 5);
    EXPECT_EQ(gelesen.beschreibung.alarm[0].AlarmMax, 35);
    EXPECT_EQ(gelesen.beschreibung.info[0].MessbereichMax, 85);
}
