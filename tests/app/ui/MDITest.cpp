/*
 * Tests for the main MDI window, the wait/progress dialog and the single-instance hand-over. The
 * MDI tests build a context with a test clock, a workspace, window lists and the main control,
 * then drive the window's captions, toolbar buttons, recent-file menu, child menus and closing.
 * The progress test toggles the cancel button and its flag. The single-instance tests run a server
 * and a client in one process, with a helper thread standing in for the second program. On Unix a
 * last test plants a socket file that nobody listens on.
 */
#include "app/FensterListen.h"
#include "app/Hauptsteuerung.h"
#include "app/ui/EinzigeInstanz.h"
#include "app/ui/MDI.h"
#include "app/ui/frm_WaitProgress.h"
#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Kontext.h"
#include "logger/LoggerSitzung.h"
#include "support/TestUhr.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDataStream>
#include <QLabel>
#include <QLocalSocket>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QUuid>
#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#endif

namespace {
// Members are built in declaration order, and each one takes the ones above it, so reordering them
// would hand a constructor an unbuilt object.
struct MDIFixture : ::testing::Test
{
    TestUhr uhr;
    Kontext ctx;
    Arbeitsbereich arbeit{ctx};
    FensterListen listen{arbeit};
    Hauptsteuerung steuerung{ctx, listen};
    std::unique_ptr<MDI> mdi;

    MDIFixture()
    {
        // The clock is set before the MDI is built, so every time it reads or stamps comes from
        // the test clock that the tests advance by hand.
        ctx.uhr = &uhr;
        mdi = std::make_unique<MDI>(ctx, listen, steuerung);
    }
};
} // namespace

TEST_F(MDIFixture, EveryCaptionAndToolTipComesFromTheTableInEachLanguage)
{
    // Each language base is applied in turn and the whole window is relabelled, so an entry
    // missing from the text table for any one language shows up as an empty caption or tooltip.
    for (int basis : {1000, 2000, 3000, 5000}) {
        ctx.Sprachbasis = basis;
        mdi->BeschrifteHauptfenster();
        for (QAction *menue : mdi->menuBar()->actions())
            EXPECT_FALSE(menue->text().isEmpty()) << basis;
        for (int pos = 1; pos <= knopf::Anzahl; ++pos) {
            // Separator positions in the toolbar have no button, so the lookup must return null
            // for them instead of a widget.
            if (knopf::istTrenner(pos)) {
                EXPECT_EQ(mdi->knopf(pos), nullptr);
                continue;
            }
            ASSERT_NE(mdi->knopf(pos), nullptr) << pos;
            EXPECT_FALSE(mdi->knopf(pos)->toolTip().isEmpty()) << basis << " position " << pos;
        }
        // Status panels 1, 2, 3 and 5 are checked; panel 4 is left out of this check.
        for (int panel : {1, 2, 3, 5})
            EXPECT_FALSE(mdi->statusPanel(panel)->toolTip().isEmpty()) << basis << " panel " << panel;
    }
    // Going back to base 2000 afterwards proves the last relabelling overwrites earlier languages
    // rather than keeping stale texts.
    ctx.Sprachbasis = 2000;
    mdi->BeschrifteHauptfenster();
    EXPECT_EQ(mdi->knopf(knopf::Open)->toolTip(), QStringLiteral("open file"));
    EXPECT_EQ(mdi->knopf(knopf::Clear)->toolTip(), QStringLiteral("Clear recordings"));
}

TEST_F(MDIFixture, ButtonsWithoutACommandAreDisabledAndStartStopReadHidden)
{
    // Only the info command is set, so relabelling enables the Info button alone; Open stays
    // disabled because it has no command.
    mdi->befehle.info = [] {};
    mdi->BeschrifteHauptfenster();
    EXPECT_TRUE(mdi->knopf(knopf::Info)->isEnabled());
    EXPECT_FALSE(mdi->knopf(knopf::Open)->isEnabled());
    EXPECT_FALSE(mdi->knopf(knopf::Start)->isVisible());
    EXPECT_FALSE(mdi->knopf(knopf::Stop)->isVisible());
    EXPECT_FALSE(mdi->knopf(knopf::Read)->isVisible());
}

TEST_F(MDIFixture, ToolbarClicksAreRefusedWhileAReadOutRuns)
{
    int aufrufe = 0;
    mdi->befehle.info = [&] { ++aufrufe; };
    mdi->BeschrifteHauptfenster();
    // With a read-out running, the click must be swallowed without calling the command, but the
    // activity stamp still moves to the current clock value.
    ctx.flags.AuslesenAktiv = true;
    uhr.vor(5000);
    mdi->knopf(knopf::Info)->trigger();
    EXPECT_EQ(aufrufe, 0);
    EXPECT_DOUBLE_EQ(ctx.LetzteAktivitaet, uhr.jetzt());
    ctx.flags.AuslesenAktiv = false;
    // This command advances the clock by 60000 ms while it runs. The stamp must equal the clock
    // after the call, which shows activity is recorded once the command returns, not before it.
    mdi->befehle.info = [&] {
        ++aufrufe;
        uhr.vor(60000);   // a dialog open for a minute
    };
    mdi->knopf(knopf::Info)->trigger();
    EXPECT_EQ(aufrufe, 1);
    EXPECT_DOUBLE_EQ(ctx.LetzteAktivitaet, uhr.jetzt());

    // A click on the status bar counts as activity too.
    mdi->show();
    uhr.vor(5000);
    QTest::mouseClick(mdi->statusPanel(1), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(ctx.LetzteAktivitaet, uhr.jetzt());
}

TEST_F(MDIFixture, RecentFileEntriesShowAndAnEmptyListHidesThemAll)
{
    // The second path holds an ampersand to check how menu texts are escaped.
    mdi->LetzteDateienZeigen({QStringLiteral("/d/a.lx1"), QStringLiteral("/d/R&D.lx1")});
    QList<QAction *> sichtbar;
    // The recent-file actions are found by their object-name prefix, and only the visible ones
    // count as shown entries.
    const auto eintraege = mdi->findChildren<QAction *>(QRegularExpression(QStringLiteral("^mnu_DLetzteDatei")));
    for (QAction *a : eintraege)
        if (a->isVisible())
            sichtbar << a;
    ASSERT_EQ(sichtbar.size(), 2);
    EXPECT_EQ(sichtbar[0]->data().toString(), QStringLiteral("/d/a.lx1"));
    // The entry text gets a numbered mnemonic prefix, "&2 ", and the literal ampersand is doubled
    // so it is not read as a mnemonic. The action's data keeps the raw path.
    EXPECT_EQ(sichtbar[1]->text(), QStringLiteral("&2 /d/R&&D.lx1"));
    // Nothing to open them with yet: shown, but not clickable.
    mdi->BeschrifteHauptfenster();
    // With no open-recent command set, relabelling leaves the entries disabled.
    EXPECT_FALSE(sichtbar[1]->isEnabled());
    QString geoeffnet;
    mdi->befehle.zuletztOeffnen = [&](const QString &pfad) { geoeffnet = pfad; };
    // Setting the command alone changes nothing; relabelling again is what enables the entries.
    mdi->BeschrifteHauptfenster();
    sichtbar[1]->trigger();
    EXPECT_EQ(geoeffnet, QStringLiteral("/d/R&D.lx1"));
    // An empty list hides every entry, including the ones shown before.
    mdi->LetzteDateienZeigen({});
    for (QAction *a : eintraege)
        EXPECT_FALSE(a->isVisible());
}

TEST(FortschrittFenster, ShowCancelClearsTheFlagAndTheButtonSetsIt)
{
    Kontext ctx;
    frm_WaitProgress f(ctx);
    // Right after showing, the cancel button is hidden until it is asked for.
    f.zeigen();
    auto *knopf = f.findChild<QPushButton *>(QStringLiteral("btn_Cancel"));
    ASSERT_NE(knopf, nullptr);
    EXPECT_FALSE(knopf->isVisible());
    f.setzeShowCancel(true);
    EXPECT_TRUE(knopf->isVisible());
    EXPECT_FALSE(f.cancel());
    knopf->click();
    EXPECT_TRUE(f.cancel());
    // Asking for the cancel button again clears a flag the button had already set, so each new
    // wait starts uncancelled.
    f.setzeShowCancel(true);
    EXPECT_FALSE(f.cancel());
    EXPECT_EQ(knopf->text(), ctx.Text(201));
    f.schliessen();
    EXPECT_FALSE(f.sichtbar());
}

TEST(EinzigeInstanzTest, ASecondStartHandsItsArgumentsToTheFirst)
{
    // A random suffix keeps the server name unique, so parallel or leftover test runs cannot meet
    // each other's socket.
    const QString name = QStringLiteral("ostrani-test-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    EinzigeInstanz keiner(name);
    // With no server listening, the hand-over fails within its 200 ms timeout.
    EXPECT_FALSE(keiner.uebergebeAnLaufende({QStringLiteral("a.lx1")}, 200));

    EinzigeInstanz erste(name);
    ASSERT_TRUE(erste.werdeErste());
    QStringList empfangen;
    QObject::connect(&erste, &EinzigeInstanz::argumenteEmpfangen, [&](const QStringList &a) { empfangen = a; });

    // The second instance runs in another process in real life; here its
    // blocking hand-over runs in a thread of its own while this one serves.
    bool uebergeben = false;
    // The client's blocking call runs in a thread, because this thread has to keep processing
    // events for the server to accept the connection and read the arguments.
    std::unique_ptr<QThread> zweite(QThread::create([&] {
        EinzigeInstanz z(name);
        uebergeben = z.uebergebeAnLaufende({QStringLiteral("/x/y z.lx1")}, 3000);
    }));
    zweite->start();
    QElapsedTimer t;
    t.start();
    // Events are pumped until the thread ends, for at most 5000 ms, which is longer than the
    // client's 3000 ms timeout.
    while (!zweite->isFinished() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    zweite->wait();
    EXPECT_TRUE(uebergeben);
    EXPECT_EQ(empfangen, QStringList{QStringLiteral("/x/y z.lx1")});

    // A message whose list claims more texts than a command line holds is
    // dropped before anything is allocated for it.
    empfangen.clear();
    QLocalSocket fremd;
    fremd.connectToServer(name);
    ASSERT_TRUE(fremd.waitForConnected(1000));
    QByteArray daten;
    QDataStream aus(&daten, QIODevice::WriteOnly);
    // A header word is followed by a list count far larger than any command line. The server must
    // close the connection and emit nothing.
    aus << quint32(0x4f535431) << quint32(0xFFFFFFF0);
    fremd.write(daten);
    fremd.flush();
    t.restart();
    while (fremd.state() != QLocalSocket::UnconnectedState && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(fremd.state(), QLocalSocket::UnconnectedState);
    EXPECT_TRUE(empfangen.isEmpty());
}

#ifdef Q_OS_UNIX
// A program killed hard leaves its socket file behind: the next start finds
// nobody listening on it, removes it and becomes the first instance.
TEST(EinzigeInstanzTest, AStaleSocketLeftByAKilledInstanceIsRemoved)
{
    const QString name = QStringLiteral("ostrani-test-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    // The path is built like the one a local server uses on Unix, the temp directory plus the
    // name, so the planted file sits where the instance will look.
    const QByteArray pfad = QFile::encodeName(QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/') + name);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    // The strict bound leaves room in the zero-filled address for the terminating zero after the
    // copied path.
    ASSERT_LT(size_t(pfad.size()), sizeof adresse.sun_path);
    std::memcpy(adresse.sun_path, pfad.constData(), size_t(pfad.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&adresse), sizeof adresse), 0);
    ::close(fd);   // bound, never listened: what a killed instance leaves
    ASSERT_TRUE(QFile::exists(QFile::decodeName(pfad)));

    EinzigeInstanz zweite(name);
    // Nobody accepts on the file, so the hand-over fails; it also removes the stale file, which
    // lets this instance then become the first.
    EXPECT_FALSE(zweite.uebergebeAnLaufende({QStringLiteral("a.lx1")}, 500));
    EXPECT_FALSE(QFile::exists(QFile::decodeName(pfad)));
    EXPECT_TRUE(zweite.werdeErste());
}
#endif

namespace {
// A logger window whose user cancels the save question.
struct StoerrischesFenster : QWidget, LoggerFensterInfo
{
    // While this is true, every close request is ignored, like a user cancelling the save
    // question.
    bool weigern = true;
    std::function<void()> weg;
    void closeEvent(QCloseEvent *e) override
    {
        if (weigern) {
            e->ignore();
            return;
        }
        e->accept();
        // The removal callback runs only after the close is accepted, and it must be set
        // beforehand.
        weg();
    }
    void entladen() override { close(); }
    bool schliessenAnfragen() override { return close(); }
    QString caption() const override { return windowTitle(); }
    void setzeVerbindungsMenueAktiv(bool) override {}
    bool zeigtLiveLogger() const override { return true; }
    bool hatSpeicherDaten() const override { return false; }
    bool istMultiAufnahme() const override { return false; }
    int aufnahmeAnzahl() const override { return 0; }
    bool zeichnetAuf() const override { return false; }
    bool angehalten() const override { return false; }
    long datenSaetze() const override { return 0; }
    bool speichernAktiv() const override { return false; }
    bool LeseEchtzeit() override { return true; }
    void ZeigeMesswerte() override {}
};
} // namespace

TEST_F(MDIFixture, ALoggerWindowThatRefusesToCloseKeepsTheProgramAndThePortOpen)
{
    int beendet = 0;
    mdi->befehle.beimBeenden = [&] {
        ++beendet;   // stores settings and closes the port
        return true;
    };
    auto *fenster = new StoerrischesFenster;
    const int slot = listen.NeuerLoggerSlot();
    listen.logger(slot).fenster = fenster;
    // The callback frees the logger's slot in the window lists once the window really closes.
    fenster->weg = [this, slot] { listen.loggerEntladen(slot); };
    mdi->kindHinzufuegen(fenster);
    mdi->show();

    // A child refusing to close makes the main window's close fail too. The exit command, which
    // stores settings and closes the port, must not run, and the window stays visible.
    EXPECT_FALSE(mdi->close());
    EXPECT_EQ(beendet, 0);
    EXPECT_TRUE(mdi->isVisible());

    fenster->weigern = false;
    // Once the child accepts, the main close goes through and the exit command runs exactly once.
    EXPECT_TRUE(mdi->close());
    EXPECT_EQ(beendet, 1);
}

TEST_F(MDIFixture, AChildsMenusReplaceTheMainMenusWhileItIsActiveAndGiveThemBack)
{
    mdi->BeschrifteHauptfenster();
    auto texte = [this] {
        QStringList l;
        for (QAction *a : mdi->menuBar()->actions())
            l << a->text();
        return l;
    };
    const QStringList haupt = texte();
    // The main menu bar holds four top-level entries before any child exists.
    ASSERT_EQ(haupt.size(), 4);

    auto *kind = new QWidget;
    auto *menue = new QMenu(QStringLiteral("Kind"), kind);
    mdi->kindHinzufuegen(kind);
    mdi->setzeKindMenue(kind, {menue});
    mdi->show();
    // Activating the child's subwindow swaps its single menu in for all four main entries.
    mdi->mdiArea()->setActiveSubWindow(mdi->mdiArea()->subWindowList().first());
    EXPECT_EQ(texte(), QStringList{QStringLiteral("Kind")});

    // Back to the main menus, every entry (also the one without a sub-menu) intact.
    mdi->mdiArea()->closeAllSubWindows();
    // Closed subwindows are deleted through deferred deletion, so posted deletes are flushed
    // before checking that the main menus came back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(texte(), haupt);
    // Relabelling in another language after the swap shows that the restored main actions are
    // still the ones the window labels.
    ctx.Sprachbasis = 1000;
    mdi->BeschrifteHauptfenster();
    EXPECT_EQ(texte().last(), ctx.Text(199));
}
