// The print dialog without widgets: what it offers for each kind of window,
// the checks of margins and table range with their messages and focus, the
// picture buttons, and OK with its destinations and stored settings.
#include "DruckDoubles.h"

#include "base/DateiDialog.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "print/DruckDialog.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// These tests drive DruckDialog without widgets. The fixture points a Kontext at in-memory
// messages, clock, storage and settings, a recording print service and a scripted file dialog.
// Each test calls Laden first, sets the dialog's public fields, then calls a check or Ok. It then
// reads back the shown messages, the fields sent focus, the targets and options the service
// received, and the stored settings. The file dialog double answers from a queue, so a test queues
// an answer before the call that asks for a file.
class TestDateiDialog final : public DateiDialog
{
public:
    // Answers are taken front first; an empty queue gives an empty list or empty string, which the
    // tests use as Cancel.
    QStringList antworten;
    // Every request, open or save, in call order, so a test can check the proposed title and file
    // name.
    QList<DateiDialogAuftrag> auftraege;
    QStringList oeffnen(const DateiDialogAuftrag &a) override
    {
        auftraege << a;
        // Only one queued answer is taken per call, even though oeffnen could return several
        // files.
        return antworten.isEmpty() ? QStringList() : QStringList{antworten.takeFirst()};
    }
    QString speichern(const DateiDialogAuftrag &a) override
    {
        auftraege << a;
        return antworten.isEmpty() ? QString() : antworten.takeFirst();
    }
};

// ctx and einstellungen are declared before d, so the references d receives name constructed
// objects; the context's pointers are set only in the constructor body, after d exists.
struct Dialog : ::testing::Test
{
    TestMeldungen meldungen;
    TestUhr uhr;
    SpeicherImSpeicher speicher;
    Kontext ctx;
    Einstellungen einstellungen{ctx};
    TestDruckDienst dienst;
    TestDateiDialog dateien;
    DruckDialog d{ctx, dienst, &dateien};
    std::vector<DruckDialog::Feld> fokus;
    // Ten records, shared so a test can still change their times after the fixture has handed the
    // table to d.quelle.
    std::shared_ptr<TestTabelle> tabelle = std::make_shared<TestTabelle>(10);

    Dialog()
    {
        ctx.meldungen = &meldungen;
        ctx.uhr = &uhr;
        ctx.speicher = &speicher;
        ctx.einstellungen = &einstellungen;
        // Records each field the dialog focuses, in order, so a case expecting {Rechts, Oben} sees
        // both calls.
        d.fokus = [this](DruckDialog::Feld f) { fokus.push_back(f); };
        d.quelle.art = BerichtQuelle::Logger;
        d.quelle.kopf.caption = QStringLiteral("Cold room");
        d.quelle.tabelle = tabelle;
    }

    // A diagram window has no table, so the fixture's table is dropped and a diagram double
    // attached before Laden; other kinds keep the table.
    void laden(int art)
    {
        d.quelle.art = art;
        if (art == BerichtQuelle::Diagramm) {
            d.quelle.tabelle.reset();
            d.quelle.diagramm = std::make_shared<TestBerichtDiagramm>();
        }
        d.Laden();
    }
};

TEST_F(Dialog, WhatItOffersFollowsTheWindow)
{
    struct Fall
    {
        int art;
        bool bereich, einstellungen, info, ok;
    };
    const Fall faelle[] = {
        {BerichtQuelle::Logger, true, true, true, true},
        {BerichtQuelle::Funktion, true, false, false, true},
        {BerichtQuelle::Diagramm, false, true, true, true},
        {BerichtQuelle::Keine, false, true, true, false},
    };
    for (const Fall &f : faelle) {
        // A fresh dialog per case, so what one window kind switched on cannot carry over to the
        // next.
        DruckDialog dlg(ctx, dienst, &dateien);
        dlg.quelle.kopf.caption = QStringLiteral("Cold room");
        dlg.quelle.art = f.art;
        if (f.art == BerichtQuelle::Diagramm)
            dlg.quelle.diagramm = std::make_shared<TestBerichtDiagramm>();
        else if (f.art != BerichtQuelle::Keine)
            dlg.quelle.tabelle = tabelle;
        dlg.Laden();
        EXPECT_EQ(dlg.bereichSichtbar, f.bereich) << f.art;
        EXPECT_EQ(dlg.einstellungenSichtbar, f.einstellungen) << f.art;
        EXPECT_EQ(dlg.infoSichtbar, f.info) << f.art;
        EXPECT_EQ(dlg.okAktiv, f.ok) << f.art;
        EXPECT_EQ(dlg.caption, QStringLiteral("Print: Cold room"));
        // The installed printer, chosen, and a PDF file, always there.
        EXPECT_EQ(dlg.drucker, (QStringList{QStringLiteral("Lab printer"), QStringLiteral("PDF file")}));
        // The service double reports the first entry, "Lab printer", as the current printer.
        EXPECT_EQ(dlg.druckerIndex, 0);
    }
    // "All Data": the first and the last record.
    d.Laden();
    // Without set times, record i is at Start plus i minutes: record 0 at 08:00:00, record 9 at
    // 08:09:00.
    EXPECT_EQ(d.bereich[0], QStringLiteral("01.01.2025"));
    EXPECT_EQ(d.bereich[1], QStringLiteral("08:00:00"));
    EXPECT_EQ(d.bereich[3], QStringLiteral("08:09:00"));
}

TEST_F(Dialog, WithoutPrintersThePdfFileIsChosen)
{
    // No names and no current printer leave only the PDF entry, and it is chosen.
    dienst.namen.clear();
    dienst.aktuell.clear();
    laden(BerichtQuelle::Logger);
    EXPECT_EQ(d.drucker, QStringList{QStringLiteral("PDF file")});
    EXPECT_TRUE(d.istPdf());
    EXPECT_TRUE(d.okAktiv);

    // A printer list that cannot be read: said, and OK goes off.
    dienst.listeGeht = false;
    // A new dialog, because the printer list is read only in Laden.
    DruckDialog dlg(ctx, dienst, &dateien);
    dlg.quelle = d.quelle;
    dlg.Laden();
    EXPECT_FALSE(dlg.okAktiv);
    EXPECT_EQ(dlg.druckerBeschriftung, QStringLiteral("Printer: ?"));
    // The service's reason is put after "Error ".
    EXPECT_EQ(meldungen.letzte().text, QStringLiteral("Error no spooler"));
    EXPECT_EQ(meldungen.letzte().titel, QStringLiteral("Ostrani"));
}

TEST_F(Dialog, MarginChecks)
{
    struct Fall
    {
        const char *oben, *unten, *links, *rechts;
        int ausrichtung;
        // The expected message number for ctx.Text: 711 for a negative, unreadable or empty value,
        // 712 for margins that leave no room.
        int text;                 // 0: passes
        std::vector<DruckDialog::Feld> fokus;
    };
    using F = DruckDialog;
    // Left 150 plus right 60 is 210 mm, the whole portrait width, so it fails; landscape paper is
    // 297 mm wide and passes. With both directions failing, focus goes to Rechts and then Oben.
    const Fall faelle[] = {
        {"5", "5", "15", "5", 1, 0, {}},
        {"5", "5", "150", "60", 1, 712, {F::Rechts}},
        {"5", "5", "150", "60", 2, 0, {}},   // landscape has the room
        {"140", "147", "15", "5", 1, 712, {F::Oben}},
        {"140", "147", "150", "60", 1, 712, {F::Rechts, F::Oben}},
        {"-1", "5", "15", "5", 1, 711, {F::Oben}},
        {"5", "abc", "15", "5", 1, 711, {F::Unten}},
        {"5", "5", "", "5", 1, 711, {F::Links}},
        {"5", "5", "15", "2,6", 1, 0, {}},
    };
    laden(BerichtQuelle::Logger);
    for (const Fall &f : faelle) {
        meldungen.leeren();
        fokus.clear();
        d.e.txb_top = QString::fromUtf8(f.oben);
        d.e.txb_bottom = QString::fromUtf8(f.unten);
        d.e.txb_left = QString::fromUtf8(f.links);
        d.e.txb_right = QString::fromUtf8(f.rechts);
        d.e.opt_Orientation = f.ausrichtung;
        // A default target; the service double sizes paper by orientation alone.
        const bool ok = d.RaenderPruefen(DruckZiel());
        EXPECT_EQ(ok, f.text == 0) << f.oben << f.unten << f.links << f.rechts;
        EXPECT_EQ(fokus, f.fokus) << f.oben << f.unten << f.links << f.rechts;
        if (f.text) {
            // One message only, even when both directions fail.
            ASSERT_EQ(meldungen.gezeigt.size(), 1);
            EXPECT_EQ(meldungen.letzte().text, ctx.Text(f.text));
            EXPECT_EQ(mb::symbol(meldungen.letzte().stil), mb::Information);
            EXPECT_EQ(meldungen.letzte().titel, d.caption);
        }
    }
    // The last case's "2,6" was accepted with a decimal comma and rounds to 3.
    EXPECT_EQ(d.rand(DruckDialog::Rechts), 3);
}

TEST_F(Dialog, TableRangeChecks)
{
    // Records at 08:00:00.4, 08:01:00.4, ... (a read-out's times are not whole seconds).
    for (int i = 0; i < 10; ++i)
        tabelle->zeiten.push_back(TestTabelle::Start + (i * 60 + 0.4) / 86400.0);
    // Each record lies 0.4 s after a whole second, so typed times never equal a record's time
    // exactly; the first case still yields 0 to 9, so the range is matched to the second.
    laden(BerichtQuelle::Logger);
    using F = DruckDialog;
    struct Fall
    {
        const char *startDatum, *startZeit, *stoppDatum, *stoppZeit;
        QString text;                 // empty: passes
        std::vector<DruckDialog::Feld> fokus;
        // Expected first and last record index when the check passes.
        qint32 von = 0, bis = 0;
    };
    const QString t713 = ctx.Text(713), t731 = ctx.Text(731);
    // "xx" and "99" give the time message with focus on StoppZeit, so every time is checked before
    // any date. Dates before 1990 are quoted in front of message 717.
    const Fall faelle[] = {
        {"01.01.2025", "08:00:00", "01.01.2025", "08:09:00", {}, {}, 0, 9},   // typed to the second
        {"01.01.2025", "08:02:00", "01.01.2025", "08:04:00", {}, {}, 2, 4},
        {"01.01.2025", "08:02:10", "01.01.2025", "08:02:50", t713, {}},       // between two records
        {"01.01.2025", "09:00:00", "01.01.2025", "10:00:00", t731, {}},       // after the data
        {"01.01.2025", "07:00:00", "01.01.2025", "07:30:00", t731, {}},       // before the data
        {"01.01.2025", "08:05:00", "01.01.2025", "08:04:00", t713, {}},       // reversed
        {"31.12.1989", "08:00:00", "01.01.2025", "08:09:00", QStringLiteral("31.12.1989: ") + ctx.Text(717),
         {F::StartDatum}},
        {"01.01.2025", "08:00:00", "01.01.1989", "08:09:00", QStringLiteral("01.01.1989: ") + ctx.Text(717),
         {F::StoppDatum}},
        {"01.01.2025", "25:00:00", "01.01.2025", "08:09:00", ctx.Text(716), {F::StartZeit}},
        {"xx", "08:00:00", "01.01.2025", "99", ctx.Text(716), {F::StoppZeit}},   // times before dates
        {"01.01.2025", "08:00:00", "32.01.2025", "08:09:00", ctx.Text(715), {F::StoppDatum}},
    };
    for (const Fall &f : faelle) {
        meldungen.leeren();
        fokus.clear();
        d.bereich[0] = QString::fromUtf8(f.startDatum);
        d.bereich[1] = QString::fromUtf8(f.startZeit);
        d.bereich[2] = QString::fromUtf8(f.stoppDatum);
        d.bereich[3] = QString::fromUtf8(f.stoppZeit);
        const bool ok = d.TabellenbereichPruefen();
        // Label for failure output: start date, start time and stop time.
        const std::string fall = std::string(f.startDatum) + " " + f.startZeit + " - " + f.stoppZeit;
        EXPECT_EQ(ok, f.text.isEmpty()) << fall;
        EXPECT_EQ(fokus, f.fokus) << fall;
        if (f.text.isEmpty()) {
            EXPECT_EQ(d.TabellenStartIndex, f.von) << fall;
            EXPECT_EQ(d.TabellenStopIndex, f.bis) << fall;
        } else {
            ASSERT_EQ(meldungen.gezeigt.size(), 1) << fall;
            EXPECT_EQ(meldungen.letzte().text, f.text) << fall;
            // Only the range-without-records message 713 is informational; the rest are shown with
            // an exclamation.
            EXPECT_EQ(mb::symbol(meldungen.letzte().stil), f.text == t713 ? mb::Information : mb::Exclamation);
        }
    }
}

TEST_F(Dialog, PictureButtonsAndStoredSettings)
{
    // BildWaehlen(true) picks the header picture, false the footer picture.
    laden(BerichtQuelle::Logger);
    d.e.txb_Kopfbild = QStringLiteral("/labs/old.png");
    // Cancel keeps the old path.
    d.BildWaehlen(true);
    EXPECT_EQ(d.e.txb_Kopfbild, QStringLiteral("/labs/old.png"));
    // The request carries the header title and proposes the current path.
    ASSERT_EQ(dateien.auftraege.size(), 1);
    EXPECT_EQ(dateien.auftraege[0].titel, QStringLiteral("header picture"));
    EXPECT_EQ(dateien.auftraege[0].dateiname, QStringLiteral("/labs/old.png"));
    // A chosen file is taken and stored at once.
    dateien.antworten << QStringLiteral("/labs/footer.png");
    d.BildWaehlen(false);
    EXPECT_EQ(d.e.txb_Fussbild, QStringLiteral("/labs/footer.png"));
    EXPECT_TRUE(d.e.chk_Fussbild);
    // Stored at once, without waiting for OK.
    EXPECT_EQ(einstellungen.ReadPrintSettings().txb_Fussbild, QStringLiteral("/labs/footer.png"));

    // An empty path unticks its box when the dialog loads.
    DruckEinstellungen s;
    // A ticked box with an empty path, saved so that Laden reads it back.
    s.chk_Kopfbild = true;
    s.txb_Kopfbild.clear();
    s.txb_left = QStringLiteral("20");
    einstellungen.SavePrintSettings(s);
    DruckDialog dlg(ctx, dienst, &dateien);
    dlg.quelle = d.quelle;
    dlg.Laden();
    EXPECT_FALSE(dlg.e.chk_Kopfbild);
    EXPECT_EQ(dlg.e.txb_left, QStringLiteral("20"));
    // Standard brings back the standard left margin of 15.
    dlg.Standard();
    EXPECT_EQ(dlg.e.txb_left, QStringLiteral("15"));
}

TEST_F(Dialog, OkPrintsTheRangeAndStoresTheSettings)
{
    laden(BerichtQuelle::Logger);
    // A start of 08:02:00 selects record 2; the stop stays at the last record, 9.
    d.bereich[1] = QStringLiteral("08:02:00");
    d.e.txb_top = QStringLiteral("12");
    int verborgen = 0;
    // Counts how often the dialog asks to be hidden after a successful print.
    d.verbergen = [&] { ++verborgen; };
    ASSERT_TRUE(d.Ok());
    EXPECT_TRUE(d.PrintSuccessfull);
    EXPECT_EQ(verborgen, 1);
    ASSERT_EQ(dienst.ziele.size(), 1);
    EXPECT_EQ(dienst.ziele[0].drucker, QStringLiteral("Lab printer"));
    // A real printer is sent a preview request.
    EXPECT_TRUE(dienst.ziele[0].vorschau);
    EXPECT_EQ(dienst.optionen[0].start, 2);
    EXPECT_EQ(dienst.optionen[0].stopp, 9);
    EXPECT_EQ(dienst.optionen[0].oben, 12);
    EXPECT_EQ(einstellungen.ReadPrintSettings().txb_top, QStringLiteral("12"));

    // A failed table report is said; a closed preview is not.
    dienst.antwort = BerichtErgebnis();
    ASSERT_TRUE(d.Ok());
    EXPECT_FALSE(d.PrintSuccessfull);
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(726));
    meldungen.leeren();
    // A failed result marked verworfen shows no message.
    dienst.antwort.verworfen = true;
    ASSERT_TRUE(d.Ok());
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());

    // A failed margin check keeps the dialog open and prints nothing.
    d.e.txb_top = QStringLiteral("x");
    EXPECT_FALSE(d.Ok());
    // Three targets from the three earlier Ok calls; the failed check adds none.
    EXPECT_EQ(dienst.ziele.size(), 3);
}

TEST_F(Dialog, PdfFileAsksForItsNameAndDiagramFailureIsQuietForAutoread)
{
    laden(BerichtQuelle::Diagramm);
    d.quelle.kopf.MyName = QStringLiteral("Cold room: week 3");
    // The last entry is the PDF file.
    d.druckerIndex = int(d.drucker.size()) - 1;
    // No name chosen: the dialog stays.
    EXPECT_FALSE(d.Ok());
    ASSERT_EQ(dateien.auftraege.size(), 1);
    // The proposal comes from MyName with the colon replaced: "Cold room: week 3" becomes "Cold
    // room_ week 3.pdf".
    EXPECT_EQ(dateien.auftraege[0].dateiname, QStringLiteral("Cold room_ week 3.pdf"));
    // A name without extension gets ".pdf" added.
    dateien.antworten << QStringLiteral("/tmp/report");
    ASSERT_TRUE(d.Ok());
    EXPECT_EQ(dienst.ziele.last().pdfDatei, QStringLiteral("/tmp/report.pdf"));

    dienst.antwort = BerichtErgebnis();
    meldungen.leeren();
    // Each Ok asks for the file name again, so each needs its own answer.
    dateien.antworten << QStringLiteral("/tmp/report.pdf");
    ASSERT_TRUE(d.Ok());
    // A failed diagram shows 725, not the table message 726.
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(725));
    meldungen.leeren();
    // Hides the failure message and is passed on as the options' autoread flag.
    d.AutoreadAusdruck = true;
    dateien.antworten << QStringLiteral("/tmp/report.pdf");
    ASSERT_TRUE(d.Ok());
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    EXPECT_TRUE(dienst.optionen.last().autoread);
}

TEST_F(Dialog, WithoutADialogTheStoredSettingsAndEveryRecordArePrinted)
{
    DruckEinstellungen s;
    s.txb_top = QStringLiteral("20");
    // A stored margin that is not a number falls back to the standard, so left becomes 15.
    s.txb_left = QStringLiteral("abc");   // not a number: the standard
    s.chk_Info = true;
    einstellungen.SavePrintSettings(s);
    BerichtQuelle q;
    q.art = BerichtQuelle::Logger;
    q.tabelle = tabelle;
    DruckZiel ziel;
    ziel.pdfDatei = QStringLiteral("/tmp/autoread.pdf");
    ziel.vorschau = true;
    EXPECT_TRUE(BerichtOhneDialog(ctx, dienst, q, ziel).ok);
    ASSERT_EQ(dienst.optionen.size(), 1);
    const BerichtOptionen &o = dienst.optionen[0];
    EXPECT_EQ(o.oben, 20);
    EXPECT_EQ(o.links, 15);
    EXPECT_TRUE(o.e.chk_Info);
    EXPECT_EQ(o.start, 0);
    // Start 0 and stop -1 stand for every record.
    EXPECT_EQ(o.stopp, -1);
    EXPECT_TRUE(o.autoread);
    // The preview asked for in the target is turned off.
    EXPECT_FALSE(dienst.ziele[0].vorschau);
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
}

} // namespace
