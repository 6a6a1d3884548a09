// Connecting from end to end on the default scenario: the connect dialog
// searches, OK opens a logger window for every logger, the main timer keeps
// them current, and the connection closes with the last window.
#include "app/FensterListen.h"
#include "app/Hauptsteuerung.h"
#include "app/ListenFensterOeffner.h"
#include "app/ui/LoggerFensterVerwaltung.h"
#include "app/ui/MDI.h"
#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/SpeicherImSpeicher.h"
#include "bus/BusVerbindung.h"
#include "dialogs/ui/frm_LoggerVerbinden.h"
#include "logger/LoggerSitzung.h"
#include "logger/ui/frm_Logger.h"
#include "ranconn/CL_Logger.h"
#include "sim/SimBus.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <QApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct VerbindenAblauf : ::testing::Test
{
    TestUhr uhr{45658.5};
    sim::FunktionsUhr simUhr{[this] { return uhr.jetzt(); }, [this](double ms) { uhr.vor(qint64(ms)); }};
    sim::SimBus bus{sim::Szenario::standard(), sim::SimOptionen{&simUhr, QString(), 0.0}};
    TestMeldungen meldungen;
    SpeicherImSpeicher speicher;
    Kontext ctx;
    Einstellungen einstellungen{ctx};
    BusVerbindung verbindung{ctx};
    Arbeitsbereich arbeit{ctx};
    FensterListen listen{arbeit};
    Hauptsteuerung steuerung{ctx, listen};
    std::unique_ptr<MDI> mdi;
    std::unique_ptr<LoggerFensterVerwaltung> fenster;
    ListenFensterOeffner oeffner{listen};
    std::unique_ptr<frm_LoggerVerbinden> dialog;

    VerbindenAblauf()
    {
        ctx.uhr = &uhr;
        ctx.meldungen = &meldungen;
        ctx.speicher = &speicher;
        ctx.einstellungen = &einstellungen;
        ctx.bus = &bus;
        ctx.verbindung = &verbindung;
        mdi = std::make_unique<MDI>(ctx, listen, steuerung);
        fenster = std::make_unique<LoggerFensterVerwaltung>(ctx, listen, steuerung, *mdi);
        oeffner.erzeugen = [this](const QString &titel, int16_t adresse) {
            fenster->NeuesLoggerFenster(titel, adresse, false, nullptr);
        };
        oeffner.aktivieren = [this](int slot) { fenster->fokussiere(slot); };
        steuerung.verbindenDialogInBenutzung = [this] { return dialog && dialog->kern().HaeltVerbindung(); };
        mdi->BeschrifteHauptfenster();
        mdi->resize(1000, 700);
        mdi->show();
    }

    ~VerbindenAblauf() override
    {
        dialog.reset();
        mdi->mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fenster.reset();
    }

    // The connect dialog for the open connection, shown: it searches at once
    // when nothing is stored for the connection.
    void dialogZeigen()
    {
        dialog = std::make_unique<frm_LoggerVerbinden>(ctx, &oeffner, mdi.get());
        dialog->kern().AnschlussName = QStringLiteral("Workshop");
        dialog->kern().PruefeAnschluss = [this] { steuerung.PruefeAnschluss(); };
        dialog->kern().PruefeMenues = [this] { steuerung.PruefeMenues(); };
        dialog->zeigen();
    }

    void laufen(double sekunden)
    {
        for (double t = 0; t < sekunden; t += 0.4) {
            uhr.vor(400);
            steuerung.TimerTick();
        }
        QApplication::processEvents();
    }

    QList<frm_Logger *> offeneFenster() const
    {
        QList<frm_Logger *> l;
        for (int i = 1; i <= listen.loggerObergrenze(); ++i)
            if (listen.loggerOffen(i))
                l << fenster->fenster(i);
        return l;
    }
};

} // namespace

TEST_F(VerbindenAblauf, SearchOpenEveryLoggerPollAndCloseWithTheLastWindow)
{
    ASSERT_EQ(verbindung.OeffneAnschluss(2, 6, false), 0);
    dialogZeigen();
    ASSERT_EQ(dialog->Logger1->ItemCount(), 9);
    EXPECT_TRUE(ctx.flags.VerbindenDialogAktiv);

    meldungen.antworte(mb::No);   // the fast clock stays fast
    meldungen.antworte(mb::No);   // the halted logger's system error stays
    QTest::mouseClick(dialog->btn_Ok, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(ctx.flags.VerbindenDialogAktiv);
    const QList<frm_Logger *> offen = offeneFenster();
    ASSERT_EQ(offen.size(), 9);
    EXPECT_EQ(offen[0]->modell().ID, 0x01200101u);
    EXPECT_EQ(offen[2]->modell().P_Serien(), 3);
    EXPECT_EQ(offen[8]->modell().P_Basisadresse(), 13);

    struct Stand { Datum zeit; qint32 saetze; };
    QList<Stand> vorher;
    for (frm_Logger *f : offen)
        vorher << Stand{f->modell().P_Loggertime, f->modell().P_Datensaetze};
    laufen(60);
    for (int i = 0; i < offen.size(); ++i)
        EXPECT_GT(offen[i]->modell().P_Loggertime, vorher[i].zeit) << i;
    // The minute logger and the 30-second logger without clock made records.
    EXPECT_GT(offen[0]->modell().P_Datensaetze, vorher[0].saetze);
    EXPECT_GT(offen[3]->modell().P_Datensaetze, vorher[3].saetze);

    // Connecting again: the windows that are open get the focus, no second one opens.
    dialogZeigen();
    EXPECT_EQ(dialog->Logger1->ItemCount(), 9) << "the list kept for the connection";
    QTest::mouseClick(dialog->btn_Ok, Qt::LeftButton);
    EXPECT_EQ(offeneFenster().size(), 9);

    // The connection stays while a window needs it, and closes with the last.
    EXPECT_TRUE(verbindung.AnschlussOffen);
    mdi->mdiArea()->closeAllSubWindows();
    QApplication::processEvents();
    EXPECT_FALSE(listen.FensterOffen());
    EXPECT_FALSE(verbindung.AnschlussOffen);
}
