// A logger window's file work without the window: loading into the record,
// saving, Save/Save As/Export with their dialogs and messages, and opening
// files from the dialog, the recent files or the command line.
#include "DateiTestHilfe.h"
#include "base/DateiDialog.h"
#include "base/Fortschritt.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "files/DateiOeffnen.h"
#include "files/DatenDatei.h"
#include "files/LoggerDatei.h"
#include "files/LoggerDateiBefehle.h"
#include "support/TestMeldungen.h"
#include "support/TestUhr.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace testhilfe;

namespace {

// Answers the file dialogs from a script; records what they were asked.
class TestDateiDialog final : public DateiDialog
{
public:
    // Records the request and returns the scripted list. Every call gets the same oeffnenAntwort,
    // so a test sets it once for a multi-select open.
    QStringList oeffnen(const DateiDialogAuftrag &a) override
    {
        auftraege << a;
        return oeffnenAntwort;
    }
    // Hands out the scripted answers in order, one per call. Once they run out it returns an empty
    // string, which the commands treat as a cancelled dialog: Save As then returns Abgebrochen.
    QString speichern(const DateiDialogAuftrag &a) override
    {
        auftraege << a;
        return antworten.isEmpty() ? QString() : antworten.takeFirst();
    }
    // Every open and save request, in call order. Tests count these to see how often a dialog
    // appeared and read its title, suggested name, folder and filter.
    QList<DateiDialogAuftrag> auftraege;
    QStringList antworten;
    QStringList oeffnenAntwort;
};

// Stands in for both the window the commands act on and the export settings dialog. The tests set
// quelle.Filename and the caption together: an empty Filename with a plain caption is a live
// window, while a path in both is a file window.
class TestFenster final : public DateiFensterSicht, public ExportDialogAnzeige
{
public:
    QString caption() const override { return m_caption; }
    void setzeCaption(const QString &c) override { m_caption = c; }
    // True only for paths listed in andere. A test uses this to pretend another file window
    // already shows that path, and Save then refuses the name.
    bool anderesDateiFenster(const QString &pfad) const override { return andere.contains(pfad); }
    // The export settings dialog. It records the caption it was shown with and returns exportOk;
    // false acts like Cancel, so no file dialog follows.
    bool zeigen(const QString &c) override
    {
        exportCaption = c;
        return exportOk;
    }
    // The live window's caption. Save As and Export build their titles and suggested names from
    // it, e.g. "23000059 Typ: Save as" and "23000059 Typ.csv".
    QString m_caption = QStringLiteral("23000059 Typ");
    QStringList andere;
    bool exportOk = true;
    QString exportCaption;
};

// Records window creation instead of making windows; offen lists every path that has a window.
class TestFabrik final : public DateiFensterFabrik
{
public:
    // Brings a window forward only if its path is in offen, and logs it in vorgeholt. The comma
    // expression appends first and then yields true. Function windows use the same list.
    bool loggerFensterVorholen(const QString &p) override { return offen.contains(p) && (vorgeholt << p, true); }
    bool funktionsFensterVorholen(const QString &p) override { return loggerFensterVorholen(p); }
    // Logs "L:" or "F:" plus the path in neu and marks the path as open. A later DateiOeffnen of
    // the same path is then brought forward and not opened again.
    void loggerDateiFensterOeffnen(const QString &p) override { neu << QStringLiteral("L:") + p, offen << p; }
    void funktionsDateiFensterOeffnen(const QString &p) override { neu << QStringLiteral("F:") + p, offen << p; }
    QStringList offen, neu, vorgeholt;
};

class LoggerDateiTest : public ::testing::Test
{
protected:
    // Points the context at the in-memory fakes. It then builds a two-channel source model with 50
    // records from the helper's logger description, carrying the channels, info, alarms, comment
    // and name that the round-trip test compares.
    LoggerDateiTest()
    {
        ctx.meldungen = &meldungen;
        ctx.uhr = &uhr;
        ctx.speicher = &speicher;
        ctx.fortschritt = &fortschritt;
        ctx.einstellungen = &einstellungen;
        ctx.Sprachbasis = 2000;
        quelle.ID = 0x23000059;
        quelle.ProgVersion = 52;
        quelle.ProgKennung = 32;
        quelle.LoggerBezeichner = true;
        quelle.setzeKanalzahl(2);
        const DateiBeschreibung b = loggerBeschreibung(2);
        quelle.kanal = b.kanal;
        quelle.info = b.info;
        quelle.alarm = b.alarm;
        quelle.P_DatenKommentar = QStringLiteral("Kommentar");
        quelle.MyName = QStringLiteral("Kühlraum");
        datenFuellen(quelle.daten, 2, 50);
    }
    // A path inside the temporary directory, which is removed with the fixture.
    QString pfad(const QString &name) const { return dir.filePath(name); }
    // Reads entry i of the "Recent Files" section from the in-memory storage. Entry 1 is the
    // newest: after opening three files, the last one is at 1 and the first at 3.
    QString recentFile(int i) const
    {
        return speicher.lesen(QStringLiteral("Ostrani"), QStringLiteral("Recent Files"),
                              QStringLiteral("RecentFile%1").arg(i));
    }

    // Members are built before the constructor body runs, and einstellungen is built from ctx,
    // which is declared before it. The fake pointers are put into ctx only afterwards, in the
    // body.
    Kontext ctx;
    TestMeldungen meldungen;
    TestUhr uhr;
    SpeicherImSpeicher speicher;
    KeinFortschritt fortschritt;
    Einstellungen einstellungen{ctx};
    LoggerModell quelle;
    QTemporaryDir dir;
};

} // namespace

// Saves the source, then loads the file into a fresh model and compares identity, texts, channels,
// alarms, corrections, timing and every value.
TEST_F(LoggerDateiTest, GespeichertUndWiederGeladenGleichtDemOriginal)
{
    LoggerDatei schreiber(ctx, quelle);
    int gespeichert = 0;
    schreiber.gespeichert = [&] { ++gespeichert; };
    // Returns 0 on success. The second argument decides whether a failure is shown as a message:
    // with false a failed save stays silent, with true it shows one critical message.
    ASSERT_EQ(schreiber.FILE_DateiSpeichern(pfad("a.lx1"), true), 0);
    EXPECT_EQ(gespeichert, 1);
    EXPECT_EQ(recentFile(1), pfad("a.lx1"));
    // Saving writes a file but does not turn the live window into a file window.
    EXPECT_TRUE(quelle.Filename.isEmpty());   // a live window stays live

    LoggerModell m;
    m.Filename = pfad("a.lx1");
    LoggerDatei leser(ctx, m);
    ASSERT_TRUE(leser.DateiLaden());
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    EXPECT_EQ(m.ID, quelle.ID);
    EXPECT_EQ(m.ProgVersion, quelle.ProgVersion);
    EXPECT_EQ(m.ProgKennung, quelle.ProgKennung);
    EXPECT_TRUE(m.LoggerBezeichner);
    EXPECT_EQ(m.P_Serien(), 2);
    EXPECT_EQ(m.P_DatenKommentar, quelle.P_DatenKommentar);
    EXPECT_EQ(m.MyName, quelle.MyName);
    // A loaded model takes the file address as its base address, not the logger's own.
    EXPECT_EQ(m.P_Basisadresse(), LoggerModell::DateiAdresse);
    EXPECT_EQ(m.P_Zykluszeit, 60);
    EXPECT_EQ(m.P_Datensaetze, 50);
    EXPECT_EQ(m.StartZeit, quelle.daten.DatenStart());
    EXPECT_DOUBLE_EQ(m.StoppZeit, quelle.daten.DatenStopp());
    EXPECT_TRUE(m.InfoErweitertVorhanden);   // channel 2 holds corrections
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(m.kanal[k].Bezeichner, quelle.kanal[k].Bezeichner);
        EXPECT_EQ(m.kanal[k].Adresse, quelle.kanal[k].Adresse);
        EXPECT_EQ(m.alarm[k].AlarmMin, quelle.alarm[k].AlarmMin);
        EXPECT_EQ(m.info[k].OffsetKorr, quelle.info[k].OffsetKorr);
        // The file holds values at 8 decimals, so each loaded value must equal AchtStellen of the
        // original exactly.
        for (qint32 j = 0; j < 50; ++j)
            ASSERT_EQ(m.daten.P_Daten_Y(k, j), datendatei::AchtStellen(quelle.daten.P_Daten_Y(k, j)));
    }
    EXPECT_EQ(m.kanal[1].IDText, QStringLiteral("23000060"));
}

// Three damaged files are made from one good file. Each load must return false, show exactly one
// message with the expected style, title and leading text, and leave the model without series or
// values.
TEST_F(LoggerDateiTest, LadefehlerZeigenIhreMeldungUndLassenDasFensterLeer)
{
    LoggerDatei schreiber(ctx, quelle);
    ASSERT_EQ(schreiber.FILE_DateiSpeichern(pfad("gut.lx1"), true), 0);
    QByteArray gut = lesen(pfad("gut.lx1"));
    QByteArray v5 = gut;
    // Writes 5 into the 32-bit field at byte 50. The first case expects the reader to reject this
    // as an unknown data format.
    bytes::long32(v5, 50, 5);
    schreiben(pfad("v5.lx1"), v5);
    // Cutting at 4500 bytes ends the file inside the value block, which gives the end-of-file
    // error.
    schreiben(pfad("kurz.lx1"), gut.left(4500));   // inside the values
    AltDatei alt;
    alt.pruefwertFalsch = true;
    schreiben(pfad("alt.LXF"), alt.bytes());

    struct Fall { const char *datei; int stil; const char *titel; const char *text; };
    const Fall faelle[] = {
        {"v5.lx1", mb::Exclamation, "Ostrani", "Could not read from file: Unknown data format!"},
        {"kurz.lx1", mb::Critical, "loading logger data", "Error 62: Input past end of file"},
        {"alt.LXF", mb::OkOnly, "Open File", "File contains invalid data"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.datei);
        // Cleared for each case, so the size check counts only this load's message.
        meldungen.leeren();
        LoggerModell m;
        m.Filename = pfad(QString::fromLatin1(f.datei));
        LoggerDatei d(ctx, m);
        EXPECT_FALSE(d.DateiLaden());
        ASSERT_EQ(meldungen.gezeigt.size(), 1);
        EXPECT_EQ(meldungen.letzte().stil, f.stil);
        EXPECT_EQ(meldungen.letzte().titel, QString::fromLatin1(f.titel));
        EXPECT_TRUE(meldungen.letzte().text.startsWith(QString::fromLatin1(f.text))) << meldungen.letzte().text.toStdString();
        EXPECT_EQ(m.P_Serien(), 0);
        EXPECT_TRUE(m.daten.leer());
    }
    // A file that has gone: false, no message.
    meldungen.leeren();
    LoggerModell m;
    m.Filename = pfad("weg.lx1");
    EXPECT_FALSE(LoggerDatei(ctx, m).DateiLaden());
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    // The older format loads into a window.
    schreiben(pfad("gut.lxf"), AltDatei().bytes());
    m.Filename = pfad("gut.lxf");
    ASSERT_TRUE(LoggerDatei(ctx, m).DateiLaden());
    EXPECT_EQ(m.MyName, QStringLiteral("Kühlung"));
    EXPECT_EQ(m.daten.P_Daten_Datensaetze(), 4);
}

// A save into a missing folder returns 75 either way. Only the call with the flag shows a critical
// "Save as" message. A failed save adds nothing to the recent files.
TEST_F(LoggerDateiTest, SchreibfehlerMitMeldungUnterSpeichernUnter)
{
    LoggerDatei d(ctx, quelle);
    EXPECT_EQ(d.FILE_DateiSpeichern(pfad("fehlt/x.lx1"), false), 75);
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    EXPECT_EQ(d.FILE_DateiSpeichern(pfad("fehlt/x.lx1"), true), 75);
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.letzte().titel, QStringLiteral("Save as"));
    EXPECT_EQ(meldungen.letzte().stil, mb::Critical);
    EXPECT_TRUE(meldungen.letzte().text.startsWith(QStringLiteral("Error 75: ")));
    EXPECT_TRUE(recentFile(1).isEmpty());
}

// Save and Save As run through LoggerDateiBefehle with the scripted dialog and window.
TEST_F(LoggerDateiTest, SpeichernUndSpeichernUnter)
{
    TestDateiDialog dialog;
    TestFenster fenster;
    LoggerDatei datei(ctx, quelle);
    LoggerDateiBefehle befehle(ctx, quelle, datei, fenster, dialog, &fenster);
    einstellungen.DataDirectory = dir.path();

    // A live window: Save asks for a name; a name another file window shows is refused until another is chosen.
    fenster.andere << pfad("offen.lx1");
    // The first answer is the path another window shows. It is refused with a message and the
    // dialog opens again, so there are two requests. The second answer is written and becomes
    // recent file 1.
    dialog.antworten = {pfad("offen.lx1"), pfad("neu.lx1")};
    befehle.mnu_DSpeichern_Click();
    ASSERT_EQ(dialog.auftraege.size(), 2);
    EXPECT_EQ(dialog.auftraege[0].titel, QStringLiteral("23000059 Typ: Save as"));
    EXPECT_EQ(dialog.auftraege[0].dateiname, QStringLiteral("23000059 Typ"));
    EXPECT_EQ(dialog.auftraege[0].ordner, dir.path());
    EXPECT_EQ(dialog.auftraege[0].filter, QStringLiteral("logger data files (*.lx1)|*.lx1|all files (*.*)|*.*"));
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.letzte().text, QStringLiteral("The chosen file is already present! File was not saved!"));
    EXPECT_EQ(meldungen.letzte().titel, QStringLiteral("23000059 Typ"));
    EXPECT_FALSE(QFile::exists(pfad("offen.lx1")));
    EXPECT_TRUE(QFile::exists(pfad("neu.lx1")));
    EXPECT_EQ(recentFile(1), pfad("neu.lx1"));
    // After saving, the window keeps its plain caption and empty Filename; it stays live.
    EXPECT_EQ(fenster.caption(), QStringLiteral("23000059 Typ"));   // still a live window
    EXPECT_TRUE(quelle.Filename.isEmpty());

    // A file window of x.lx1: Save writes in place, Save As proposes x and takes the new path.
    quelle.Filename = pfad("neu.lx1");
    fenster.setzeCaption(pfad("neu.lx1"));
    dialog.auftraege.clear();
    quelle.daten.serie(0)[0] = 99;
    befehle.mnu_DSpeichern_Click();
    EXPECT_TRUE(dialog.auftraege.isEmpty());
    DateiBereitstellung r;
    ASSERT_TRUE(datendatei::Lesen(pfad("neu.lx1"), r, DateiBeschreibung::Art::Logger, ansi::CodePage::Win1252).ok());
    EXPECT_EQ(r.daten.P_Daten_Y(0, 0), 99);
    dialog.antworten = {pfad("zwei.lx1")};
    EXPECT_EQ(befehle.DateiSpeichernUnter(), 0);
    // Save As suggests the current path without its ending. After a successful save, both the
    // caption and Filename take the new path.
    EXPECT_EQ(dialog.auftraege.last().dateiname, pfad("neu"));
    EXPECT_EQ(fenster.caption(), pfad("zwei.lx1"));
    EXPECT_EQ(quelle.Filename, pfad("zwei.lx1"));

    // An older-format window is never saved in place; a cancelled dialog changes nothing.
    quelle.Filename = pfad("alt.LXF");
    fenster.setzeCaption(pfad("alt.LXF"));
    dialog.auftraege.clear();
    EXPECT_EQ(befehle.DateiSpeichernUnter(), LoggerDateiBefehle::Abgebrochen);
    befehle.mnu_DSpeichern_Click();
    ASSERT_EQ(dialog.auftraege.size(), 2);
    EXPECT_EQ(dialog.auftraege[1].dateiname, pfad("alt"));
    EXPECT_FALSE(QFile::exists(pfad("alt.LXF")));

    // Nothing while a read-out runs.
    ctx.flags.AuslesenAktiv = true;
    befehle.mnu_DSpeichernUnter_Click();
    befehle.mnu_DExport_Click();
    EXPECT_EQ(dialog.auftraege.size(), 2);
    EXPECT_TRUE(fenster.exportCaption.isEmpty());
}

// Export first shows the settings dialog and then the file dialog. If either is cancelled, nothing
// is written and no message appears; the folder stays empty.
TEST_F(LoggerDateiTest, ExportBefehlMitDialogenUndFehlern)
{
    TestDateiDialog dialog;
    TestFenster fenster;
    LoggerDatei datei(ctx, quelle);
    LoggerDateiBefehle befehle(ctx, quelle, datei, fenster, dialog, &fenster);

    // Settings dialog cancelled: no file dialog. File dialog cancelled: nothing, no message.
    fenster.exportOk = false;
    befehle.mnu_DExport_Click();
    EXPECT_EQ(fenster.exportCaption, QStringLiteral("23000059 Typ: Export"));
    EXPECT_TRUE(dialog.auftraege.isEmpty());
    fenster.exportOk = true;
    befehle.mnu_DExport_Click();
    ASSERT_EQ(dialog.auftraege.size(), 1);
    // Titled with the command, the window's name suggested with the export's ending.
    EXPECT_EQ(dialog.auftraege[0].titel, QStringLiteral("23000059 Typ: Export"));
    EXPECT_EQ(dialog.auftraege[0].filter, QStringLiteral("exported data (*.csv)|*.csv|all files (*.*)|*.*"));
    EXPECT_EQ(dialog.auftraege[0].dateiname, QStringLiteral("23000059 Typ.csv"));
    // ExportVorschlag swaps a known ending for the export's ending: .xlsx for a workbook, .csv
    // otherwise, and case-insensitively for ".LX1". A caption that is not a path gets the ending
    // appended, and its ':', '/' and '?' become '_'.
    struct Fall { const char *caption; ExportArt art; const char *vorschlag; };
    const Fall faelle[] = {
        {"/daten/Keller 2024.LX1", ExportArt::Arbeitsmappe, "/daten/Keller 2024.xlsx"},
        {"C:\\Daten\\alt.lxf", ExportArt::Text, "C:\\Daten\\alt.csv"},
        {"Kessel: Vorlauf/Rücklauf?", ExportArt::CsvProgramme, "Kessel_ Vorlauf_Rücklauf_.csv"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(ExportVorschlag(QString::fromUtf8(f.caption), f.art), QString::fromUtf8(f.vorschlag)) << f.caption;
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // A real export writes ';'-separated CRLF lines with the record count and one column title per
    // channel.
    dialog.antworten = {pfad("x.csv")};
    befehle.mnu_DExport_Click();
    const QByteArray text = lesen(pfad("x.csv"));
    EXPECT_TRUE(text.contains("\"Data Sets\";50\r\n"));
    EXPECT_TRUE(text.contains("\"No\";\"Date\";\"Time\";\"Kanal 1\";\"Kanal 2\"\r\n"));

    // A failed export returns false and shows one exclamation message titled with the caption.
    // LetzterExportFehler keeps the same text. While an autoread runs, the error is only stored
    // and no message is shown.
    EXPECT_FALSE(befehle.DateiExport(pfad("fehlt/x.csv")));
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.letzte().titel, QStringLiteral("23000059 Typ"));
    EXPECT_EQ(meldungen.letzte().stil, mb::Exclamation);
    EXPECT_EQ(befehle.LetzterExportFehler, meldungen.letzte().text);
    ctx.flags.AutoreadLaeuft = true;
    befehle.LetzterExportFehler.clear();
    EXPECT_FALSE(befehle.DateiExport(pfad("fehlt/x.csv")));
    EXPECT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_TRUE(befehle.LetzterExportFehler.startsWith(QStringLiteral("Error 75: ")));
}

// The open dialog allows several files, starts in DataDirectory and is titled "Open File". Each
// chosen logger file, in the older format too, gets a logger window. DataDirectory then moves to
// the folder of the last file, and the files enter the recent list newest first.
TEST_F(LoggerDateiTest, DateienOeffnenAusDialogUndListe)
{
    LoggerDatei schreiber(ctx, quelle);
    QDir(dir.path()).mkdir(QStringLiteral("b"));
    for (const char *n : {"a.lx1", "b/c.lx1"})
        ASSERT_EQ(schreiber.FILE_DateiSpeichern(pfad(QString::fromLatin1(n)), false), 0);
    schreiben(pfad("b/alt.lxf"), AltDatei().bytes());
    schreiben(pfad("fremd.txt"), QByteArray("nichts"));
    DateiBeschreibung fb;
    fb.art = DateiBeschreibung::Art::Funktion;
    fb.setzeSerien(1);
    ASSERT_TRUE(datendatei::Schreiben(pfad("f.lx1"), fb, quelle.daten, ansi::CodePage::Win1252).ok());
    TestDateiDialog dialog;
    TestFabrik fabrik;
    DateiOeffner oeffner(ctx, fabrik, dialog);
    einstellungen.DataDirectory = QStringLiteral("/anderswo");
    dialog.oeffnenAntwort = {pfad("a.lx1"), pfad("b/c.lx1"), pfad("b/alt.lxf")};
    oeffner.DateiOeffnenDialog();
    ASSERT_EQ(dialog.auftraege.size(), 1);
    EXPECT_TRUE(dialog.auftraege[0].mehrere);
    EXPECT_EQ(dialog.auftraege[0].ordner, QStringLiteral("/anderswo"));
    EXPECT_EQ(dialog.auftraege[0].titel, QStringLiteral("Open File"));
    EXPECT_EQ(fabrik.neu, (QStringList{"L:" + pfad("a.lx1"), "L:" + pfad("b/c.lx1"), "L:" + pfad("b/alt.lxf")}));
    EXPECT_EQ(einstellungen.DataDirectory, pfad("b"));
    EXPECT_EQ(recentFile(1), pfad("b/alt.lxf"));
    EXPECT_EQ(recentFile(3), pfad("a.lx1"));

    // Already open: to the front, not loaded twice. A function file opens a function window.
    EXPECT_EQ(oeffner.DateiOeffnen(pfad("a.lx1")), 0);
    EXPECT_EQ(fabrik.vorgeholt, QStringList{pfad("a.lx1")});
    EXPECT_EQ(fabrik.neu.size(), 3);
    EXPECT_EQ(oeffner.DateiOeffnen(pfad("f.lx1")), 0);
    EXPECT_EQ(fabrik.neu.last(), "F:" + pfad("f.lx1"));
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());

    // Unknown: text 724, no window. Missing: text 719 and out of the recent files.
    EXPECT_EQ(oeffner.DateiOeffnen(pfad("fremd.txt")), 0);
    EXPECT_EQ(meldungen.letzte().text, QStringLiteral("Could not read from file: Unknown data format!"));
    EXPECT_EQ(meldungen.letzte().titel, QStringLiteral("Open File"));
    QFile::remove(pfad("b/c.lx1"));
    EXPECT_EQ(oeffner.DateiOeffnen(pfad("b/c.lx1")), -1);
    EXPECT_EQ(meldungen.letzte().text, QStringLiteral("File not found"));
    EXPECT_EQ(meldungen.letzte().titel, QStringLiteral("open file"));
    for (int i = 1; i <= 4; ++i)
        EXPECT_NE(recentFile(i), pfad("b/c.lx1"));
    EXPECT_EQ(fabrik.neu.size(), 4);
}
