// Reading out from end to end on the default scenario: a connection on the
// level-converter port, live logger windows, the main window's Read command
// with the read-out dialog, and the data in each window's Read Data tab.
// With OSTRANI_SCREENSHOTS=<folder> set, pictures of the dialog over the
// windows and of a window's Read Data tab, in English and French.
#include "app/DatenVerteiler.h"
#include "app/FensterListen.h"
#include "app/Hauptsteuerung.h"
#include "app/ui/LoggerFensterVerwaltung.h"
#include "app/ui/LoggerLesenAufruf.h"
#include "app/ui/MDI.h"
#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Einstellungen.h"
#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/SpeicherImSpeicher.h"
#include "bus/BusVerbindung.h"
#include "dialogs/ui/frm_LoggerLesen.h"
#include "logger/LoggerDatenTabelle.h"
#include "logger/LoggerSitzung.h"
#include "logger/LoggerTexte.h"
#include "logger/ui/frm_Logger.h"
#include "ranconn/CL_Logger.h"
#include "sim/SimBus.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The progress window as the read-out drives it: it looks at the program's
// state while the read-out runs and presses Cancel when told to.
struct BeobachtenderFortschritt final : Fortschritt
{
    void zeigen() override { m_cancel = false; m_sichtbar = true; }
    void schliessen() override { m_sichtbar = false; }
    bool sichtbar() const override { return m_sichtbar; }
    void setzeTitel(const QString &) override {}
    void setzeWert(int prozent) override
    {
        wert = prozent;
        if (abbrechenBei > 0 && prozent >= abbrechenBei)
            m_cancel = true;
    }
    void balkenSichtbar(bool) override {}
    void setzeRest(const QString &) override {}
    void restOben(bool) override {}
    void setzeShowCancel(bool) override { m_cancel = false; }
    bool cancel() const override { return m_cancel; }
    void setzeCancel(bool g) override { m_cancel = g; }
    void auffrischen() override
    {
        ++auffrischungen;
        if (waehrendDessen)
            waehrendDessen();
    }

    int wert = 0;
    int abbrechenBei = 0;   // percent at which Cancel is pressed; 0: never
    int auffrischungen = 0;
    std::function<void()> waehrendDessen;

private:
    bool m_cancel = false;
    bool m_sichtbar = false;
};

// A diagram window as the distributor sees it.
struct Diagramm final : DatenEmpfaenger
{
    void loggerDatenNeu(int quelle, int kanal, const LoggerDaten &d) override
    {
        neu << qMakePair(quelle, kanal);
        saetze = d.P_Daten_Datensaetze();
    }
    void loggerSerienAuffrischen(int quelle) override { aufgefrischt << quelle; }

    QList<QPair<int, int>> neu;
    QList<int> aufgefrischt;
    qint32 saetze = 0;
};

struct LesenAblauf : ::testing::Test
{
    TestUhr uhr{45658.5};
    sim::FunktionsUhr simUhr{[this] { return uhr.jetzt(); }, [this](double ms) { uhr.vor(qint64(ms)); }};
    sim::SimBus bus{sim::Szenario::standard(), sim::SimOptionen{&simUhr, QString(), 0.0}};
    TestMeldungen meldungen;
    SpeicherImSpeicher speicher;
    BeobachtenderFortschritt fortschritt;
    Kontext ctx;
    Einstellungen einstellungen{ctx};
    BusVerbindung verbindung{ctx};
    Arbeitsbereich arbeit{ctx};
    FensterListen listen{arbeit};
    Hauptsteuerung steuerung{ctx, listen};
    DatenVerteiler verteiler;
    std::unique_ptr<MDI> mdi;
    std::unique_ptr<LoggerFensterVerwaltung> fenster;
    std::unique_ptr<LoggerLesenAufruf> aufruf;

    LesenAblauf()
    {
        ctx.uhr = &uhr;
        ctx.meldungen = &meldungen;
        ctx.speicher = &speicher;
        ctx.einstellungen = &einstellungen;
        ctx.bus = &bus;
        ctx.verbindung = &verbindung;
        ctx.fortschritt = &fortschritt;
        mdi = std::make_unique<MDI>(ctx, listen, steuerung);
        fenster = std::make_unique<LoggerFensterVerwaltung>(ctx, listen, steuerung, *mdi);
        aufruf = std::make_unique<LoggerLesenAufruf>(ctx, listen, *fenster, steuerung, verteiler, mdi.get());
        mdi->befehle.loggerLesen = [this] { aufruf->lesen(); };
        fenster->LesenEinzeln = [this](int slot, int nr) { aufruf->lesenEinzeln(slot, nr); };
        mdi->BeschrifteHauptfenster();
        mdi->resize(1100, 760);
        mdi->show();
    }

    ~LesenAblauf() override
    {
        // Read data go without the save question.
        for (int i = 1; i <= listen.loggerObergrenze(); ++i)
            fenster->setzeUngespeichert(i, false);
        mdi->mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        aufruf.reset();
        fenster.reset();
    }

    // The level-converter port with the windows of the loggers at `adressen`.
    QList<frm_Logger *> verbinden(std::initializer_list<qint16> adressen)
    {
        EXPECT_EQ(verbindung.OeffneAnschluss(2, 6, false), 0);
        QList<frm_Logger *> l;
        for (qint16 a : adressen) {
            const int slot = fenster->NeuesLoggerFenster(QStringLiteral("Logger"), a, false, nullptr);
            EXPECT_GT(slot, 0) << a;
            l << fenster->fenster(slot);
        }
        steuerung.PruefeMenues();
        return l;
    }

    // The main window's Read button; `imDialog` runs in the dialog once it shows.
    void lesen(const std::function<void(frm_LoggerLesen &)> &imDialog)
    {
        bool gezeigt = false;
        QTimer::singleShot(0, mdi.get(), [&] {
            frm_LoggerLesen *d = aufruf->dialog();
            ASSERT_NE(d, nullptr);
            gezeigt = true;
            imDialog(*d);
            // A dialog that is still open after the script is cancelled.
            if (aufruf->dialog() && aufruf->dialog()->isVisible())
                aufruf->dialog()->btn_Cancel->click();
        });
        QAction *knopf = mdi->knopf(knopf::Read);
        ASSERT_NE(knopf, nullptr);
        ASSERT_TRUE(knopf->isVisible() && knopf->isEnabled());
        knopf->trigger();
        EXPECT_TRUE(gezeigt);
        EXPECT_EQ(aufruf->dialog(), nullptr);
    }

    static void alleDaten(frm_LoggerLesen &d)
    {
        d.opt_Bereich[0]->click();
        ASSERT_TRUE(d.btn_Ok->isEnabled()) << d.lbl_LoadInfo->text().toStdString();
        d.btn_Ok->click();
    }

    int slot(const frm_Logger *f) const { return f->MyIndex(); }

    void bild(QWidget &w, const QString &name)
    {
        const QString ordner = qEnvironmentVariable("OSTRANI_SCREENSHOTS");
        if (ordner.isEmpty())
            return;
        QDir().mkpath(ordner);
        EXPECT_TRUE(w.grab().save(QDir(ordner).filePath(name)));
    }
};

} // namespace

TEST_F(LesenAblauf, ReadAllDataOfTwoLoggersIntoTheirReadDataTabs)
{
    const QList<frm_Logger *> f = verbinden({1, 2});
    ASSERT_EQ(f.size(), 2);
    const qint32 gespeichert[2] = {f[0]->modell().P_Datensaetze, f[1]->modell().P_Datensaetze};
    ASSERT_GT(gespeichert[0], 255);
    ASSERT_GT(gespeichert[1], 255);

    // While the read-out runs: the live polling pauses, toolbar commands are
    // refused, the toolbar is disabled, and no window can be closed.
    int gesehen = 0;
    fortschritt.waehrendDessen = [&] {
        if (gesehen++ > 0)
            return;
        EXPECT_TRUE(ctx.flags.AuslesenAktiv);
        EXPECT_TRUE(ctx.flags.LeseDialogAktiv);
        EXPECT_FALSE(steuerung.befehlErlaubt());
        EXPECT_FALSE(mdi->findChild<QToolBar *>()->isEnabled());
        EXPECT_FALSE(f[1]->parentWidget()->close());
        EXPECT_FALSE(mdi->close());
    };

    lesen([&](frm_LoggerLesen &d) {
        EXPECT_TRUE(ctx.flags.LeseDialogAktiv);
        EXPECT_EQ(d.Logger1->ItemCount(), 2);
        alleDaten(d);
    });
    EXPECT_GT(gesehen, 0);
    EXPECT_FALSE(ctx.flags.AuslesenAktiv);
    EXPECT_FALSE(ctx.flags.LeseDialogAktiv);
    EXPECT_TRUE(mdi->findChild<QToolBar *>()->isEnabled());
    EXPECT_TRUE(steuerung.befehlErlaubt());

    for (int i = 0; i < 2; ++i) {
        const LoggerModell &m = f[i]->modell();
        SCOPED_TRACE(i);
        // Every record of the logger's memory, in the table of the Read Data tab.
        EXPECT_GE(m.daten.P_Daten_Datensaetze(), gespeichert[i]);
        EXPECT_EQ(m.daten.P_Daten_Serien(), m.P_Serien());
        EXPECT_EQ(f[i]->register_()->currentIndex(), int(frm_Logger::TabDaten));
        EXPECT_TRUE(f[i]->datenTabelle()->isVisibleTo(f[i]));
        const auto *t = f[i]->datenTabelle()->model();
        EXPECT_EQ(t->rowCount(), m.daten.P_Daten_Datensaetze());
        EXPECT_EQ(t->columnCount(), LoggerDatenTabelle::ErsteKanalSpalte + m.P_Serien());
        const qint32 letzte = m.daten.P_Daten_Datensaetze() - 1;
        EXPECT_EQ(t->index(letzte, 0).data().toString(), QString::number(letzte + 1));
        const double wert = m.daten.P_Daten_Y(0, letzte);
        ASSERT_LT(wert, LoggerDaten::FehlerGrenze);
        EXPECT_EQ(t->index(letzte, LoggerDatenTabelle::ErsteKanalSpalte).data().toString(),
                  loggertext::Wert(ctx, wert, m.kanal[0].DP));
        // Unsaved, so Save is offered.
        EXPECT_TRUE(fenster->ungespeichert(slot(f[i])));
        // The settings and the extended information were read before the values.
        EXPECT_TRUE(m.EinstellungenGeladen);
        EXPECT_TRUE(m.InfoErweitertGelesen);
    }
    EXPECT_EQ(meldungen.piepse, 2);
    // The window read last is in front.
    EXPECT_EQ(mdi->mdiArea()->activeSubWindow(), f[1]->parentWidget());
    // The data make the print and diagram commands available.
    EXPECT_TRUE(steuerung.knoepfe[knopf::Diagram].aktiv);
}

TEST_F(LesenAblauf, CancelKeepsWhatWasReadAndLeavesTheNextLoggerAlone)
{
    const QList<frm_Logger *> f = verbinden({1, 2});
    const qint32 gespeichert = f[0]->modell().P_Datensaetze;
    fortschritt.abbrechenBei = 40;
    lesen(&LesenAblauf::alleDaten);

    const LoggerDaten &d = f[0]->modell().daten;
    ASSERT_FALSE(d.leer());
    EXPECT_LT(d.P_Daten_Datensaetze(), gespeichert);
    EXPECT_EQ(d.P_Daten_Datensaetze() % 255, 0) << "whole blocks";
    EXPECT_EQ(f[0]->datenTabelle()->model()->rowCount(), d.P_Daten_Datensaetze());
    EXPECT_EQ(f[0]->register_()->currentIndex(), int(frm_Logger::TabDaten));
    EXPECT_TRUE(fenster->ungespeichert(slot(f[0])));
    EXPECT_TRUE(f[1]->modell().daten.leer()) << "Cancel ends the whole read-out";
    EXPECT_FALSE(fenster->ungespeichert(slot(f[1])));
    EXPECT_FALSE(ctx.flags.AuslesenAktiv);
}

TEST_F(LesenAblauf, UnsavedDataAreSavedFirstAndNewDataReachTheDiagrams)
{
    const QList<frm_Logger *> f = verbinden({2});
    lesen(&LesenAblauf::alleDaten);
    const int s = slot(f[0]);
    ASSERT_TRUE(fenster->ungespeichert(s));

    // A diagram window is open; the distributor hands it the new data.
    Diagramm diagramm;
    verteiler.fenster = [&] { return QList<DatenEmpfaenger *>{&diagramm}; };

    QList<QPair<int, bool>> gespeichert;
    fenster->Speichern = [&](int slot, bool neuerName) {
        gespeichert << qMakePair(slot, neuerName);
        fenster->setzeUngespeichert(slot, false);
        return true;
    };
    f[0]->CheckMenues();   // the file commands are there now
    meldungen.leeren();
    meldungen.antworte(mb::Yes);
    // Save As while the values are being read does nothing.
    QAction *speichernUnter = nullptr;
    for (QAction *a : f[0]->menues().first()->actions())
        if (a->text() == ctx.Text(104))
            speichernUnter = a;
    ASSERT_NE(speichernUnter, nullptr);
    fortschritt.waehrendDessen = [&] {
        EXPECT_TRUE(speichernUnter->isEnabled());
        speichernUnter->trigger();
    };
    lesen(&LesenAblauf::alleDaten);
    ASSERT_FALSE(meldungen.gezeigt.isEmpty());
    EXPECT_EQ(meldungen.gezeigt.first().text, ctx.Text(722));
    EXPECT_EQ(gespeichert, (QList<QPair<int, bool>>{{s, true}})) << "save as, then the read-out";
    EXPECT_TRUE(fenster->ungespeichert(s));
    const LoggerModell &m = f[0]->modell();
    EXPECT_EQ(diagramm.neu.size(), m.P_Serien());
    EXPECT_EQ(diagramm.neu.first(), qMakePair(s, 1));
    EXPECT_EQ(diagramm.saetze, m.daten.P_Daten_Datensaetze());
    EXPECT_EQ(diagramm.aufgefrischt, QList<int>{s});
}

TEST_F(LesenAblauf, MultiRecordingLoggerReadsItsNewestRecordingOrTheOneDoubleClicked)
{
    const QList<frm_Logger *> f = verbinden({4});
    const LoggerModell &m = f[0]->modell();
    ASSERT_TRUE(m.Info_LoggerMehrfach);
    ASSERT_EQ(m.Info_LMA_Anzahl, 3);

    // Read: the recordings were never listed, so the newest one is offered and read.
    lesen([&](frm_LoggerLesen &d) { d.btn_Ok->click(); });
    EXPECT_TRUE(m.DatenAusAufzeichnung);
    EXPECT_EQ(m.DatenAufzeichnungsIndex, 2);
    EXPECT_GE(m.daten.P_Daten_Datensaetze(), m.P_Datensaetze);

    // A double click on the second recording reads that one.
    fenster->setzeUngespeichert(slot(f[0]), false);
    f[0]->register_()->setCurrentIndex(frm_Logger::TabAufzeichnungen);
    auto *liste = f[0]->findChild<QTableWidget *>(QStringLiteral("grd_Aufzeichnungen"));
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->rowCount(), 3);
    bool gezeigt = false;
    QTimer::singleShot(0, mdi.get(), [&] {
        frm_LoggerLesen *d = aufruf->dialog();
        ASSERT_NE(d, nullptr);
        gezeigt = true;
        EXPECT_TRUE(d->windowTitle().endsWith(QStringLiteral(" #02"))) << d->windowTitle().toStdString();
        d->btn_Ok->click();
    });
    emit liste->cellDoubleClicked(1, 0);
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(m.DatenAufzeichnungsIndex, 1);
    EXPECT_EQ(m.daten.P_Daten_Datensaetze(), m.aufzeichnungen[1].AufzeichnungDatensaetze);
    EXPECT_EQ(f[0]->register_()->currentIndex(), int(frm_Logger::TabDaten));
    EXPECT_FALSE(ctx.flags.LeseDialogAktiv);
}
