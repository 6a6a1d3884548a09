// The Autoread dialogs: the question that accepts itself after 30 seconds,
// the job list with its editor, and their layout in English and Czech. With
// OSTRANI_SCREENSHOTS set to a folder each dialog is written there as a PNG.
#include "autoread/AutoreadAuftraege.h"
#include "autoread/ui/frm_Autoread.h"
#include "autoread/ui/frm_AutoreadEingabe.h"
#include "autoread/ui/frm_AutoreadQuest.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Context with a clock fixed at 10 March 07:00, an in-memory store, message capture and settings;
// no bus or progress is set up.
struct AutoreadFormen : ::testing::Test
{
    TestUhr uhr{datum::aus(QDate(2025, 3, 10), QTime(7, 0))};
    SpeicherImSpeicher speicher;
    TestMeldungen meldungen;
    Kontext ctx;
    Einstellungen einstellungen{ctx};
    QTemporaryDir ordner;
    AutoreadAuftraege auftraege{ctx, QLocale(QLocale::German, QLocale::Germany)};

    AutoreadFormen()
    {
        // A fixed font, so that the size checks and screenshots measure text the same way on every
        // machine.
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        ctx.uhr = &uhr;
        ctx.speicher = &speicher;
        ctx.meldungen = &meldungen;
        ctx.einstellungen = &einstellungen;
    }
    // Creates n jobs whose cycle runs 0, 1, 2 in turn. Cycle 0 gets day 31 and the others day 2.
    // All are stored.
    void auftraegeAnlegen(int n)
    {
        for (int i = 0; i < n; ++i) {
            AutoreadAuftrag a;
            a.Auftragsname = QStringLiteral("Kühlhaus %1").arg(i + 1);
            a.Anschluss = QStringLiteral("Laboratory");
            a.Datei = ordner.filePath(QStringLiteral("kalt"));
            a.Zyklus = int16_t(i % 3);
            a.ZyklusTag = int16_t(i % 3 == 0 ? 31 : 2);
            a.ZyklusZeit = 8.0 / 24;
            a.logger << AutoreadLogger{0x01200101, 1, 0, 0};
            auftraege.auftraege << a;
        }
        auftraege.AutoreadSpeichern();
    }

    // Checks the visible buttons, labels and group boxes against their minimum size hint, so that
    // no caption is cut off. Other widgets are not checked.
    static void pruefeLayout(QWidget &w, const char *was)
    {
        SCOPED_TRACE(was);
        for (QWidget *k : w.findChildren<QWidget *>()) {
            if (!k->isVisibleTo(&w))
                continue;
            if (qobject_cast<QAbstractButton *>(k) || qobject_cast<QLabel *>(k) || qobject_cast<QGroupBox *>(k)) {
                const QSize noetig = k->minimumSizeHint();
                EXPECT_GE(k->width(), noetig.width()) << k->objectName().toStdString();
                EXPECT_GE(k->height(), noetig.height()) << k->objectName().toStdString();
            }
        }
    }
    // Runs only when OSTRANI_SCREENSHOTS names a folder. The image is the grabbed widget with a
    // 26-pixel title bar above it and a 1-pixel frame, so content of 400 by 300 gives 402 by 327.
    static void foto(QWidget &w, const QString &name)
    {
        const QString ziel = qEnvironmentVariable("OSTRANI_SCREENSHOTS");
        if (ziel.isEmpty())
            return;
        QDir().mkpath(ziel);
        const QPixmap inhalt = w.grab();
        const int titel = 26;
        QImage bild(inhalt.width() + 2, inhalt.height() + titel + 1, QImage::Format_RGB32);
        bild.fill(QColor(90, 90, 100));
        QPainter p(&bild);
        p.fillRect(QRect(1, 1, inhalt.width(), titel - 1), QColor(225, 228, 234));
        QFont f = QApplication::font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRect(10, 1, inhalt.width() - 20, titel - 1), Qt::AlignVCenter | Qt::AlignLeft, w.windowTitle());
        p.drawPixmap(1, titel, inhalt);
        p.end();
        bild.save(QDir(ziel).filePath(name + QStringLiteral(".png")));
    }
};

} // namespace

TEST_F(AutoreadFormen, TheUnattendedQuestionIsAcceptedAfterThirtySeconds)
{
    // The question is built from texts 816 and 817 joined by a newline.
    frm_AutoreadQuest frage(ctx, ctx.Text(816) + QLatin1Char('\n') + ctx.Text(817));
    EXPECT_EQ(frage.Timer1->interval(), 1000);
    EXPECT_TRUE(frage.Timer1->isActive());
    EXPECT_EQ(frage.lbl_Countdown->text(), QStringLiteral("Time remaining before autoread: 30 sec"));
    frage.show();
    // sekunde is called directly in place of waiting for the one-second timer. Twenty-nine calls
    // bring the countdown from 30 down to 1.
    for (int i = 0; i < 29; ++i)
        frage.sekunde();
    EXPECT_EQ(frage.lbl_Countdown->text(), QStringLiteral("Time remaining before autoread: 1 sec"));
    EXPECT_TRUE(frage.isVisible());
    // The thirtieth second accepts the dialog, hides it and stops the timer.
    frage.sekunde();
    EXPECT_EQ(frage.result(), QDialog::Accepted);
    EXPECT_FALSE(frage.isVisible());
    EXPECT_FALSE(frage.Timer1->isActive());

    frm_AutoreadQuest abgelehnt(ctx, QStringLiteral("?"));
    abgelehnt.show();
    // Cancel rejects the dialog.
    abgelehnt.btn_Cancel->click();
    EXPECT_EQ(abgelehnt.result(), QDialog::Rejected);
}

TEST_F(AutoreadFormen, TheListAddsThroughTheEditorAndRefusesTheTwentyFirstJob)
{
    // Nineteen jobs leave room for exactly one more.
    auftraegeAnlegen(19);
    frm_Autoread::Umfeld u;
    int editoren = 0;
    // The editor stub fills the form with a monthly cycle as its third option. It is then wrapped
    // below.
    u.eingabeZeigen = [&](frm_AutoreadEingabe &e) {
        ++editoren;
        e.txb_Name->setText(QStringLiteral("Neu"));
        e.txb_Pfad->setText(ordner.path());
        e.txb_Praefix->setText(QStringLiteral("neu"));
        e.txb_Zeit->setText(QStringLiteral("06:30"));
        e.opt_Zyklus[2]->setChecked(true);
        return 0;
    };
    // Logger search stub: it returns one logger at address 5 on Laboratory.
    u.loggerSuche = [](QString &anschluss, QList<QPair<int32_t, int16_t>> &auswahl) {
        anschluss = QStringLiteral("Laboratory");
        auswahl = {{0x01200105, 5}};
        return true;
    };
    // The init-capture copies the first stub into fuellen, so the new lambda can fill the form,
    // search for loggers, check what the search put in and confirm with OK.
    u.eingabeZeigen = [&, fuellen = u.eingabeZeigen](frm_AutoreadEingabe &e) {
        fuellen(e);
        e.btn_LoggerSuchen->click();
        EXPECT_EQ(e.txb_Anschluss->text(), QStringLiteral("Laboratory"));
        EXPECT_EQ(e.lst_Logger->count(), 1);
        e.btn_Ok->click();
        return e.result();
    };
    frm_Autoread liste(ctx, auftraege, u);
    EXPECT_EQ(liste.lst_Auftraege->count(), 19);
    EXPECT_EQ(liste.lst_Auftraege->currentRow(), 0);
    liste.btn_Hinzufuegen->click();
    EXPECT_EQ(editoren, 1);
    ASSERT_EQ(liste.lst_Auftraege->count(), 20);
    // The new job is appended at the end and selected.
    EXPECT_EQ(liste.lst_Auftraege->currentRow(), 19);
    EXPECT_EQ(liste.lst_Auftraege->item(19)->text(), QStringLiteral("Neu: connection Laboratory daily at 06:30 o'clock"));

    // The twenty-first job is refused before any editor opens.
    liste.btn_Hinzufuegen->click();
    EXPECT_EQ(editoren, 1);
    EXPECT_EQ(meldungen.letzte().text, QStringLiteral("Only up to 20 autoread operations are allowed"));

    // OK: the report name gets ".txt".
    liste.txb_Bericht->setText(ordner.filePath(QStringLiteral("bericht")));
    liste.btn_Ok->click();
    EXPECT_EQ(liste.result(), QDialog::Accepted);
    EXPECT_EQ(auftraege.BerichtDatei, ordner.filePath(QStringLiteral("bericht.txt")));
}

TEST_F(AutoreadFormen, TheEditorShowsTheOverlapOnlyForReadsSinceTheLastRun)
{
    AutoreadEingabe kern(ctx, auftraege);
    // An editor with no job shows -?- for the connection and starts on the first data option.
    frm_AutoreadEingabe e(ctx, kern, {});
    e.show();
    EXPECT_EQ(e.txb_Anschluss->text(), QStringLiteral("-?-"));
    EXPECT_TRUE(e.opt_Daten[0]->isChecked());
    // The overlap choice appears only with the second data option.
    EXPECT_FALSE(e.cmb_Ueberlappung->isVisible());
    e.opt_Daten[1]->setChecked(true);
    EXPECT_TRUE(e.cmb_Ueberlappung->isVisible());
    EXPECT_EQ(e.cmb_Ueberlappung->itemText(0), QStringLiteral("none"));

    e.txb_Praefix->setText(QStringLiteral("kalt"));
    // The preview shows the file name pattern, and the date part goes away for a single file.
    EXPECT_EQ(e.lbl_Vorschau->text(), QStringLiteral("kalt_XXXXXXXX__DD_MM_YYYY.lx1"));
    e.chk_SingleFile->setChecked(true);
    EXPECT_EQ(e.lbl_Vorschau->text(), QStringLiteral("kalt_XXXXXXXX.lx1"));

    // The weekday list is enabled only with the second cycle option.
    EXPECT_FALSE(e.cmb_Wochentag->isEnabled());
    e.opt_Zyklus[1]->setChecked(true);
    EXPECT_TRUE(e.cmb_Wochentag->isEnabled());
    EXPECT_EQ(e.cmb_Wochentag->itemText(0), QStringLiteral("Montag"));
    EXPECT_TRUE(e.lbl_Wochenhilfe->text().contains(QStringLiteral("Montag")));
}

TEST_F(AutoreadFormen, TheDialogsFitTheirCaptionsInEnglishAndCzech)
{
    auftraegeAnlegen(3);
    auftraege.BerichtDatei = ordner.filePath(QStringLiteral("bericht.txt"));
    // Writes one line to the report file before the dialogs are shown.
    auftraege.Berichten(QStringLiteral("Auto read of Kühlhaus 1: Laboratory\\01200101: Success, nominal point of time "
                                       "10.03.2025 08:00:00, /daten/kalt_01200101__10_03_2025.lx1"));
    // Text bases 2000 and 3000 select English and Czech.
    for (const auto &[basis, kuerzel] : {std::pair{2000, "en"}, std::pair{3000, "cs"}}) {
        ctx.Sprachbasis = basis;
        const QString k = QString::fromLatin1(kuerzel);
        {
            frm_Autoread liste(ctx, auftraege, {});
            liste.show();
            // processEvents lets the layout settle before sizes are measured.
            QCoreApplication::processEvents();
            pruefeLayout(liste, "list");
            foto(liste, QStringLiteral("ostrani_%1_autoread_list").arg(k));
        }
        {
            AutoreadEingabe kern(ctx, auftraege, 1);
            // alleDaten is false, so the overlap widgets are visible and included in the check.
            kern.alleDaten = false;
            frm_AutoreadEingabe e(ctx, kern, {});
            e.show();
            QCoreApplication::processEvents();
            pruefeLayout(e, "editor");
            foto(e, QStringLiteral("ostrani_%1_autoread_editor").arg(k));
        }
        {
            frm_AutoreadQuest frage(ctx, ctx.Text(816) + QLatin1Char('\n') + ctx.Text(817));
            frage.show();
            QCoreApplication::processEvents();
            pruefeLayout(frage, "question");
            foto(frage, QStringLiteral("ostrani_%1_autoread_question").arg(k));
        }
    }
}
