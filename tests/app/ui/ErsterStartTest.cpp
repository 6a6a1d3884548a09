// What a new user meets first: Qt's own texts in the chosen language, the
// language dialog by keyboard, the main window's first size, F1 and icons
// that stay sharp on scaled screens.
#include "app/FensterListen.h"
#include "app/Hauptsteuerung.h"
#include "app/ui/HauptfensterLage.h"
#include "app/ui/Hilfe.h"
#include "app/ui/MDI.h"
#include "app/ui/QtUebersetzung.h"
#include "app/ui/Symbole.h"
#include "app/ui/frm_ConfigSprache.h"
#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {
bool katalogDa(int basis)
{
    for (const QString &o : QtUebersetzung::ordner())
        if (QFile::exists(QDir(o).filePath(QStringLiteral("qtbase_") + QtUebersetzung::sprachcode(basis)
                                           + QStringLiteral(".qm"))))
            return true;
    return false;
}

QString jaKnopf()
{
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text();
}
} // namespace

// German menus read "Strg+O" and a question's buttons "Ja"/"Nein"; the next
// language replaces the catalogue, and English is Qt's own.
TEST(QtUebersetzungTest, ShortcutsAndStandardButtonsSpeakTheChosenLanguage)
{
    if (!katalogDa(1000) || !katalogDa(3000))
        GTEST_SKIP() << "Qt's translations are not installed (qt6-translations-l10n)";
    const QKeySequence oeffnen(QKeySequence::Open);
    struct Fall { int basis; const char *kuerzel; const char *ja; };
    const Fall faelle[] = {{1000, "Strg+O", "&Ja"}, {3000, "Ctrl+O", "&Ano"}, {2000, "Ctrl+O", "&Yes"}};
    QtUebersetzung qt;
    for (const auto &f : faelle) {
        qt.laden(f.basis);
        EXPECT_EQ(oeffnen.toString(QKeySequence::NativeText), QLatin1String(f.kuerzel)) << f.basis;
        EXPECT_EQ(jaKnopf(), QString::fromUtf8(f.ja)) << f.basis;
    }
    {
        QtUebersetzung deutsch;
        deutsch.laden(1000);
    }
    // A catalogue goes with its owner.
    EXPECT_EQ(jaKnopf(), QStringLiteral("&Yes"));
}

namespace {
struct SprachDialog : ::testing::Test
{
    SpeicherImSpeicher speicher;
    TestMeldungen meldungen;
    Kontext ctx;
    Einstellungen e{ctx};

    SprachDialog()
    {
        ctx.speicher = &speicher;
        ctx.meldungen = &meldungen;
        ctx.einstellungen = &e;
    }
    ~SprachDialog() override { QLocale::setDefault(QLocale::c()); }
};
} // namespace

// Return chooses the highlighted language: the desktop's on a first run, the
// current one later. Escape keeps the current language, except on the first
// run, which needs a choice.
TEST_F(SprachDialog, ReturnTakesTheSuggestionAndEscapeCancelsExceptOnTheFirstRun)
{
    EXPECT_EQ(frm_ConfigSprache::vorschlag(true, 2000, QLocale(QLocale::German)), 0);
    EXPECT_EQ(frm_ConfigSprache::vorschlag(true, 2000, QLocale(QLocale::Japanese)), 1);
    EXPECT_EQ(frm_ConfigSprache::vorschlag(true, 1000, QLocale(QLocale::French)), 2);
    EXPECT_EQ(frm_ConfigSprache::vorschlag(false, 3000, QLocale(QLocale::German)), 3);

    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    ctx.FirstRunLanguage = true;
    {
        frm_ConfigSprache dlg(ctx);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        EXPECT_TRUE(dlg.btn_Language[3]->isDefault());
        QTest::keyClick(&dlg, Qt::Key_Escape);
        EXPECT_TRUE(dlg.isVisible()); // no way out but a choice
        QTest::keyClick(&dlg, Qt::Key_Return);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(speicher.lesen("Ostrani", "International", "Language"), QStringLiteral("CZ"));
    EXPECT_EQ(ctx.Sprachbasis, 3000);

    // Later, from the menu: German is current, Escape leaves it.
    ctx.Sprachbasis = 1000;
    speicher.schreiben("Ostrani", "International", "Language", "DEU");
    frm_ConfigSprache dlg(ctx);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_TRUE(dlg.btn_Language[0]->isDefault());
    for (QPushButton *b : dlg.btn_Language)
        EXPECT_TRUE(b->text().contains(QLatin1Char('&'))) << b->text().toStdString();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(speicher.lesen("Ostrani", "International", "Language"), QStringLiteral("DEU"));
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
}

namespace {
struct Hauptfenster : ::testing::Test
{
    TestUhr uhr;
    Kontext ctx;
    Arbeitsbereich arbeit{ctx};
    FensterListen listen{arbeit};
    Hauptsteuerung steuerung{ctx, listen};
    std::unique_ptr<MDI> mdi;

    Hauptfenster()
    {
        ctx.uhr = &uhr;
        mdi = std::make_unique<MDI>(ctx, listen, steuerung);
    }
};
} // namespace

// The first start takes two thirds of the screen, centred, in the normal
// state; afterwards the stored size and state count.
TEST_F(Hauptfenster, TheFirstStartTakesTwoThirdsOfTheScreenLaterTheStoredSize)
{
    const QRect frei = mdi->screen()->availableGeometry();
    const QRect erwartet = hauptfensterlage::ersterStart(frei);
    EXPECT_EQ(erwartet.width(), frei.width() * 2 / 3);
    EXPECT_EQ(erwartet.height(), frei.height() * 2 / 3);
    EXPECT_LE(std::abs(erwartet.center().x() - frei.center().x()), 1);

    const FensterLage erste;   // nothing stored: the defaults, maximised
    EXPECT_FALSE(hauptfensterlage::anwenden(*mdi, erste, GespeicherteFensterLage{}));
    EXPECT_EQ(mdi->geometry(), erwartet);

    FensterLage gespeichert;
    gespeichert.zustand = FensterLage::Normal;
    gespeichert.SizeX = 9000;   // 600 x 400 pixels at 96 dpi
    gespeichert.SizeY = 6000;
    gespeichert.Left = gespeichert.Top = 1500;
    EXPECT_FALSE(hauptfensterlage::anwenden(*mdi, gespeichert, GespeicherteFensterLage{true, true}));
    const double f = mdi->logicalDpiX() / 1440.0;
    EXPECT_EQ(mdi->geometry().size(), QSize(int(9000 * f), int(6000 * f)));
    EXPECT_EQ(hauptfensterlage::lesen(*mdi).SizeX, mdi->width() / f);

    // Closed maximised every time: maximised, with the first size below it.
    const FensterLage maximiert;
    EXPECT_TRUE(hauptfensterlage::anwenden(*mdi, maximiert, GespeicherteFensterLage{true, false}));
    EXPECT_EQ(mdi->geometry(), erwartet);
}

TEST_F(Hauptfenster, F1OpensTheDocumentationFromTheInstalledFolder)
{
    int geoeffnet = 0;
    mdi->befehle.hilfe = [&] { ++geoeffnet; };
    QAction *f1 = mdi->findChild<QAction *>(QStringLiteral("hilfe"));
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->shortcut(), QKeySequence(Qt::Key_F1));
    f1->trigger();
    EXPECT_EQ(geoeffnet, 1);

    // <prefix>/bin/ostrani finds the guide under <prefix>/share/doc/ostrani;
    // the overview beside it is no guide. From a build tree (CMakeCache.txt
    // one folder up) the source tree's copy is found too.
    QTemporaryDir wurzel;
    const QDir w(wurzel.path());
    const QString bin = w.filePath(QStringLiteral("bin"));
    const QString quelle = w.filePath(QStringLiteral("quelle/docs"));
    w.mkpath(QStringLiteral("bin"));
    w.mkpath(QStringLiteral("share/doc/ostrani/guide"));
    w.mkpath(QStringLiteral("quelle/docs/guide"));
    auto anlegen = [&](const QString &pfad) {
        QFile d(w.filePath(pfad));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    };
    anlegen(QStringLiteral("share/doc/ostrani/README.md"));
    anlegen(QStringLiteral("quelle/docs/guide/index.md"));
    EXPECT_TRUE(hilfe::startseite(bin, quelle).isEmpty());
    anlegen(QStringLiteral("CMakeCache.txt"));
    EXPECT_EQ(hilfe::startseite(bin, quelle), w.filePath(QStringLiteral("quelle/docs/guide/index.md")));
    anlegen(QStringLiteral("share/doc/ostrani/guide/index.md"));
    EXPECT_EQ(hilfe::startseite(bin, quelle), w.filePath(QStringLiteral("share/doc/ostrani/guide/index.md")));

    // No guide anywhere: F1 says where it looked.
    TestMeldungen meldungen;
    ctx.meldungen = &meldungen;
    QTemporaryDir leer;
    EXPECT_FALSE(hilfe::oeffnen(ctx, leer.path(), QString()));
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_TRUE(meldungen.letzte().text.contains(QStringLiteral("guide")));
    EXPECT_EQ(mb::symbol(meldungen.letzte().stil), mb::Exclamation);
}

// At 150 % and 200 % the toolbar gets pictures drawn for that size, not a
// small one blown up; the program's icon comes in every size the desktop uses.
TEST(Symbole, PicturesAreDrawnForTheScreensScaling)
{
    for (int pos : {knopf::Open, knopf::Search, knopf::Info}) {
        const QIcon icon = symbole::knopf(pos);
        for (qreal skala : {1.0, 1.5, 2.0}) {
            const QPixmap p = icon.pixmap(QSize(24, 24), skala);
            EXPECT_GE(p.width(), qRound(24 * skala)) << pos << " at " << skala;
            const QPixmap aus = icon.pixmap(QSize(24, 24), skala, QIcon::Disabled);
            EXPECT_GE(aus.width(), qRound(24 * skala));
            EXPECT_NE(p.toImage(), aus.toImage());
        }
    }
    const QList<QSize> groessen = symbole::programm().availableSizes();
    for (int g : {16, 32, 48, 256})
        EXPECT_TRUE(groessen.contains(QSize(g, g))) << g;
}
