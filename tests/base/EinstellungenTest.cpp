/*
 * Runs the Einstellungen settings object against an in-memory store, a recording message sink,
 * fake start dialogs and fake recent-file menus. It then checks what lands in the store under App
 * and what comes back when that store is read. The fixture wires store, messages and settings into
 * one Kontext, so language choice, write failures and notices all pass through shared state. The
 * cases cover first-run defaults, language codes, window geometry, export and print options, and
 * recent files. They also cover per-connection logger lists, and how hand-edited values, malformed
 * values and refused writes are handled.
 */
#include "base/Einstellungen.h"
#include "base/FensterLageGespeichert.h"
#include "base/Kontext.h"
#include "base/LetzteDateienMenue.h"
#include "base/Meldungen.h"
#include "base/SpeicherImSpeicher.h"
#include "base/StartDialoge.h"
#include "support/TestMeldungen.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Application key for every read and write done through the fixture; the settings object's output
// is checked through wert under this same key, so both sides must agree on it.
const QString App = QStringLiteral("Ostrani");

// Counts how often each start dialog is requested. The language dialog also records whether the
// context still flagged a first run while it was open, and runs the scripted wahl action as the
// user's choice.
class FakeStartDialoge final : public StartDialoge
{
public:
    void zeigeSprachDialog() override
    {
        ++sprache;
        // Captured inside the dialog because the first-run flag is cleared afterwards; the first
        // test expects it set here but false once ReadStartupSettings has returned.
        ersterStartWaehrendDessen = ctx && ctx->FirstRunLanguage;
        // With wahl left empty the dialog does nothing, so no language is chosen through it.
        if (wahl)
            wahl();
    }
    void zeigeAnschlussDialog() override { ++anschluss; }

    Kontext *ctx = nullptr;
    std::function<void()> wahl; // what the user does in the language dialog
    int sprache = 0;
    int anschluss = 0;
    bool ersterStartWaehrendDessen = false;
};

// Keeps the last list a recent-files menu was given and counts the refreshes, so tests can see
// that every registered menu is updated and that an unregistered one is not.
class FakeMenue final : public LetzteDateienMenue
{
public:
    void LetzteDateienZeigen(const QStringList &dateien) override
    {
        gezeigt = dateien;
        ++aufrufe;
    }
    QStringList gezeigt;
    int aufrufe = 0;
};

struct EinstellungenTest : ::testing::Test
{
    // Points the context at the fixture's store, messages and settings, and gives the settings a
    // locale source that returns the locale member at call time, so a test can still set locale
    // after construction.
    EinstellungenTest()
    {
        ctx.speicher = &speicher;
        ctx.meldungen = &meldungen;
        ctx.einstellungen = &e;
        dialoge.ctx = &ctx;
        e.setzeLocaleQuelle([this] { return locale; });
    }
    QString wert(const QString &abschnitt, const QString &schluessel) const
    {
        // Absent keys come back as <fehlt>, which lets tests tell a deleted or never-written key
        // from an empty value.
        return speicher.lesen(App, abschnitt, schluessel, QStringLiteral("<fehlt>"));
    }
    void setze(const QString &abschnitt, const QString &schluessel, const QString &w)
    {
        speicher.schreiben(App, abschnitt, schluessel, w);
    }

    SpeicherImSpeicher speicher;
    TestMeldungen meldungen;
    Kontext ctx;
    // Built after ctx because members are constructed in declaration order.
    Einstellungen e{ctx};
    LocaleWerte locale;
    FakeStartDialoge dialoge;
};

} // namespace

TEST_F(EinstellungenTest, AnEmptyStoreGivesTheDefaultsAndAFirstRun)
{
    // The first, second and fourth fields reappear below as LocaleDateOrder, LocaleDateSeparator
    // and LocaleDecimal; the decimal point later decides the export default.
    locale = {0, QStringLiteral("/"), QStringLiteral(":"), QStringLiteral(".")};
    dialoge.wahl = [this] { e.SpracheGewaehlt(0); }; // German
    // With nothing stored, the language dialog opens once and the scripted choice stores DEU and
    // applies its base at once. Because no connection count exists, the connection dialog follows.
    e.ReadStartupSettings(dialoge);

    EXPECT_EQ(dialoge.sprache, 1);
    EXPECT_TRUE(dialoge.ersterStartWaehrendDessen);
    EXPECT_FALSE(ctx.FirstRunLanguage);
    EXPECT_EQ(ctx.Sprachbasis, 1000); // used at once
    EXPECT_EQ(ctx.BusSprachOffset, 0);
    EXPECT_EQ(wert("International", "Language"), "DEU");
    EXPECT_TRUE(meldungen.gezeigt.isEmpty()); // no restart notice on a first run
    EXPECT_EQ(dialoge.anschluss, 1);          // no connection defined yet
    EXPECT_TRUE(e.ShowLegends);
    EXPECT_EQ(e.LocaleDateOrder, 0);
    EXPECT_EQ(e.LocaleDateSeparator, "/");
    EXPECT_EQ(e.LocaleDecimal, ".");

    // Without a stored window section the defaults are maximised, 9000 by 6000 at the origin, and
    // GespeicherteFensterLageLesen reports neither a stored state nor a stored size.
    const FensterLage lage = e.ReadWindowSettings();
    EXPECT_TRUE(lage.zustandSetzen);
    EXPECT_EQ(lage.zustand, FensterLage::Maximiert);
    EXPECT_EQ(lage.SizeX, 9000);
    EXPECT_EQ(lage.SizeY, 6000);
    EXPECT_EQ(lage.Top, 0);
    EXPECT_EQ(lage.Left, 0);
    EXPECT_FALSE(GespeicherteFensterLageLesen(&speicher).zustand);   // a first start
    EXPECT_FALSE(GespeicherteFensterLageLesen(&speicher).groesse);
    EXPECT_EQ(e.ReadOnlyBackColor, 0xE1FFFFu);

    // DecimalPoint follows the locale's decimal mark: 2 for a point and, after LocaleDecimal is
    // switched to a comma and read again, 1.
    e.ReadExportSettings();
    EXPECT_EQ(e.ColumnDivider, 2);
    EXPECT_EQ(e.DecimalPoint, 2); // the locale's "." gives point
    EXPECT_EQ(e.EndOfLine, 3);
    EXPECT_EQ(e.DateFormat, 1);
    EXPECT_EQ(e.DateFormatUnix, 0);
    e.LocaleDecimal = QStringLiteral(",");
    e.ReadExportSettings();
    EXPECT_EQ(e.DecimalPoint, 1);

    // Print defaults: margins kept as text, five options on, Info and Einstellungen off,
    // orientation 1.
    const DruckEinstellungen d = e.ReadPrintSettings();
    EXPECT_EQ(d.txb_top, "5");
    EXPECT_EQ(d.txb_left, "15");
    EXPECT_TRUE(d.chk_Printdate && d.chk_Titel && d.chk_Remark && d.chk_Kopfbild && d.chk_Fussbild);
    EXPECT_FALSE(d.chk_Info || d.chk_Einstellungen);
    EXPECT_EQ(d.opt_Orientation, 1);

    // FastOpen is preset to 0 so that the read visibly restores the default of 1.
    e.FastOpen = 0;
    e.ReadFastOpenOption();
    EXPECT_EQ(e.FastOpen, 1);
    e.ReadStandardCommentOptions();
    EXPECT_FALSE(e.StandardCommentAutomatic);
    EXPECT_FALSE(e.StandardCommentOverwrite);
    EXPECT_TRUE(e.StandardCommentFilename.isEmpty());
}

TEST_F(EinstellungenTest, StoredLanguageCodesAndConnectionCount)
{
    // A stored connection count keeps ReadStartupSettings from opening the connection dialog in
    // the loop below.
    speicher.schreiben(Einstellungen::AppVerbindungen, "List", "Count", "2");
    struct Fall { const char *code; int basis; };
    // Each stored code maps to a language base; ITA and an empty code both fall back to 2000, the
    // same as ENG, and no case opens the language dialog.
    for (const Fall &f : {Fall{"DEU", 1000}, Fall{"ENG", 2000}, Fall{"CZ", 3000}, Fall{"FRA", 5000},
                          Fall{"ITA", 2000}, Fall{"", 2000}}) {
        setze("International", "Language", QLatin1String(f.code));
        e.ReadStartupSettings(dialoge);
        EXPECT_EQ(ctx.Sprachbasis, f.basis) << f.code;
    }
    EXPECT_EQ(dialoge.sprache, 0);
    EXPECT_EQ(dialoge.anschluss, 0);
    // Worked values of the base-to-offset mapping: 3000 gives 0x2000 and 5000 gives 0x4000.
    EXPECT_EQ(Einstellungen::BusSprachOffsetFuer(3000), 0x2000);
    EXPECT_EQ(Einstellungen::BusSprachOffsetFuer(5000), 0x4000);
}

TEST_F(EinstellungenTest, ALanguageChangeWaitsForTheRestart)
{
    ctx.Sprachbasis = 1000;
    ctx.BusSprachOffset = 0;
    // A language other than the one in use is stored at once and announced with the Text(700)
    // information notice, while Sprachbasis and BusSprachOffset stay unchanged until a restart.
    e.SpracheGewaehlt(3); // Czech
    EXPECT_EQ(wert("International", "Language"), "CZ");
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(700));
    EXPECT_EQ(mb::symbol(meldungen.letzte().stil), mb::Information);
    EXPECT_EQ(meldungen.letzte().titel, "Ostrani");
    EXPECT_EQ(ctx.Sprachbasis, 1000);
    EXPECT_EQ(ctx.BusSprachOffset, 0);

    // The language in use chosen again: nothing stored, nothing shown.
    speicher.leeren();
    // Index 0 maps to base 1000, which is already in use, so the call neither writes nor shows
    // anything.
    e.SpracheGewaehlt(0);
    EXPECT_EQ(wert("International", "Language"), "<fehlt>");
    EXPECT_EQ(meldungen.gezeigt.size(), 1);
}

TEST_F(EinstellungenTest, WindowStateAndSizeAcrossRuns)
{
    FensterLage normal;
    normal.zustand = FensterLage::Normal;
    normal.SizeX = 12345.5;
    normal.SizeY = 7000;
    normal.Top = 150;
    normal.Left = -30;
    // SizeX is stored with its fraction and a negative Left is kept as it is.
    e.SaveWindowSettings(normal);
    EXPECT_EQ(wert("MDI Settings", "SizeX"), "12345.5");
    EXPECT_EQ(wert("MDI Settings", "Left"), "-30");
    FensterLage l = e.ReadWindowSettings();
    EXPECT_EQ(l.zustand, FensterLage::Normal);
    EXPECT_EQ(l.SizeX, 12345.5);
    EXPECT_EQ(l.Top, 150);
    // Both flags are true only after a normal state and a complete size have been saved.
    EXPECT_TRUE(GespeicherteFensterLageLesen(&speicher).zustand && GespeicherteFensterLageLesen(&speicher).groesse);

    // Maximised: the state only; the last normal size stays.
    FensterLage max;
    // A default FensterLage is maximised (State 2 below); its SizeX of 1 must not overwrite the
    // stored normal size.
    max.SizeX = 1;
    e.SaveWindowSettings(max);
    EXPECT_EQ(wert("MDI Settings", "State"), "2");
    EXPECT_EQ(wert("MDI Settings", "SizeX"), "12345.5");

    // Minimised: stored as 1, not restored.
    FensterLage min;
    min.zustand = FensterLage::Minimiert;
    // Minimised is written as 1, but reading it back asks for no state change, and the size still
    // comes from the last normal save.
    e.SaveWindowSettings(min);
    EXPECT_EQ(wert("MDI Settings", "State"), "1");
    l = e.ReadWindowSettings();
    EXPECT_FALSE(l.zustandSetzen);
    EXPECT_EQ(l.SizeX, 12345.5);

    // What a user may have put there by hand.
    setze("MDI Settings", "State", "7");
    setze("MDI Settings", "SizeY", "breit");
    // The read-only colour is accepted in &H hex form and, further down, as a plain decimal
    // number.
    setze("MDI Settings", "BackColor of read only elements", "&HC0C0C0");
    l = e.ReadWindowSettings();
    EXPECT_EQ(l.zustand, FensterLage::Maximiert);
    EXPECT_EQ(l.SizeY, 6000);
    EXPECT_FALSE(GespeicherteFensterLageLesen(&speicher).groesse); // a size half unusable is no size
    EXPECT_EQ(e.ReadOnlyBackColor, 0xC0C0C0u);
    setze("MDI Settings", "BackColor of read only elements", "255");
    e.ReadWindowSettings();
    EXPECT_EQ(e.ReadOnlyBackColor, 255u);

    // A blank ViewDirectory is not written at all, while a real DataDirectory is.
    e.ViewDirectory = QStringLiteral("   ");
    e.DataDirectory = QStringLiteral("/home/u/daten");
    e.SaveDirectories();
    EXPECT_EQ(wert("Directories", "view"), "<fehlt>");
    EXPECT_EQ(wert("Directories", "data"), "/home/u/daten");
}

TEST_F(EinstellungenTest, ExportPrintAndOptionsRoundTrip)
{
    e.ColumnDivider = 1;
    e.DecimalPoint = 2;
    e.EndOfLine = 0;
    // The date formats keep -1 through the round trip, so -1 is a storable setting, not a read
    // failure.
    e.DateFormat = -1;
    e.DateFormatUnix = -1;
    e.SaveExportSettings();
    // A second settings object on the same context reads what the first one saved.
    Einstellungen neu(ctx);
    neu.ReadExportSettings();
    EXPECT_EQ(neu.ColumnDivider, 1);
    EXPECT_EQ(neu.DecimalPoint, 2);
    EXPECT_EQ(neu.EndOfLine, 0);
    EXPECT_EQ(neu.DateFormat, -1);
    EXPECT_EQ(neu.DateFormatUnix, -1);
    EXPECT_EQ(neu.ExportDecimalChar, QLatin1Char(',')); // reading leaves it alone
    // ExportDecimalCharSetzen derives the character from DecimalPoint, here 2, giving a point.
    neu.ExportDecimalCharSetzen();
    EXPECT_EQ(neu.ExportDecimalChar, QLatin1Char('.'));
    // Out of range values are not used as indexes.
    setze("Exportsettings", "Column divider", "9");
    setze("Exportsettings", "Decimal Point", "0");
    neu.ReadExportSettings();
    EXPECT_EQ(neu.ColumnDivider, 2);
    EXPECT_EQ(neu.DecimalPoint, 1);

    DruckEinstellungen d;
    // Margins stay text, so 12,5 returns unchanged and is not parsed.
    d.txb_top = QStringLiteral("12,5");
    d.chk_Titel = false;
    d.chk_Info = true;
    d.txb_Kopfbild = QStringLiteral("/bilder/kopf.png");
    d.opt_Orientation = 2;
    e.SavePrintSettings(d);
    // Print options are written as 0 and 1.
    EXPECT_EQ(wert("Print", "Option Title"), "0");
    EXPECT_EQ(wert("Print", "Option Info"), "1");
    const DruckEinstellungen g = e.ReadPrintSettings();
    EXPECT_EQ(g.txb_top, "12,5");
    EXPECT_FALSE(g.chk_Titel);
    EXPECT_TRUE(g.chk_Info);
    EXPECT_EQ(g.txb_Kopfbild, "/bilder/kopf.png");
    EXPECT_EQ(g.opt_Orientation, 2);
    EXPECT_EQ(e.ReadPrintOrientation(), 2);
    // Orientation 3 is refused and read as 1, while a Remark value of -1 still reads as true.
    setze("Print", "Orientation", "3");
    setze("Print", "Option Remark", "-1");
    EXPECT_EQ(e.ReadPrintSettings().opt_Orientation, 1);
    EXPECT_TRUE(e.ReadPrintSettings().chk_Remark);

    e.ShowLegends = false;
    e.SaveLegendOption();
    // Legends is stored as the word True or False, and ReadStartupSettings reads it back.
    EXPECT_EQ(wert("Options", "Legends"), "False");
    e.ReadStartupSettings(dialoge);
    EXPECT_FALSE(e.ShowLegends);

    e.StandardCommentAutomatic = true;
    e.StandardCommentFilename = QStringLiteral("/k/standard.txt");
    e.SaveStandardCommentOptions();
    EXPECT_EQ(wert("Options", "KEY_StandardCommentAutomatic"), "True");
    e.StandardCommentAutomatic = false;
    e.StandardCommentFilename.clear();
    e.ReadStandardCommentOptions();
    EXPECT_TRUE(e.StandardCommentAutomatic);
    EXPECT_EQ(e.StandardCommentFilename, "/k/standard.txt");

    e.FastOpen = 0;
    e.SaveFastOpenOption();
    e.FastOpen = 1;
    e.ReadFastOpenOption();
    EXPECT_EQ(e.FastOpen, 0);
    // A non-numeric value leaves the stored 0 in place and shows exactly one message with a fixed
    // text.
    setze("OpenInterface", "Fast", "schnell");
    e.ReadFastOpenOption();
    EXPECT_EQ(e.FastOpen, 0);
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.letzte().text, QString::fromUtf8("Probleme beim Öffnen des Eintrages"));
}

TEST_F(EinstellungenTest, TheCommentTemplateOptionsComeBackAtTheNextStart)
{
    // What one run stored is what the next start reads, before any logger
    // window or read-out looks at it.
    speicher.schreiben(Einstellungen::AppVerbindungen, "List", "Count", "1");
    // A known connection count and language keep ReadStartupSettings from opening any dialog
    // during the loop.
    setze("International", "Language", "ENG");
    struct Fall { bool automatisch, ueberschreiben; const char *datei; };
    for (const Fall &f : {Fall{true, false, "/k/standard.txt"}, Fall{true, true, "/k/ü b.txt"}, Fall{false, false, ""}}) {
        // Each case saves with one object and reads with a fresh one, as a new program start
        // would; a path with a non-ASCII letter and a space, and an empty path, both have to
        // survive.
        Einstellungen lauf(ctx);
        lauf.StandardCommentAutomatic = f.automatisch;
        lauf.StandardCommentOverwrite = f.ueberschreiben;
        lauf.StandardCommentFilename = QString::fromUtf8(f.datei);
        lauf.SaveStandardCommentOptions();

        Einstellungen naechsterStart(ctx);
        naechsterStart.ReadStartupSettings(dialoge);
        EXPECT_EQ(naechsterStart.StandardCommentAutomatic, f.automatisch) << f.datei;
        EXPECT_EQ(naechsterStart.StandardCommentOverwrite, f.ueberschreiben) << f.datei;
        EXPECT_EQ(naechsterStart.StandardCommentFilename, QString::fromUtf8(f.datei));
    }
}

TEST_F(EinstellungenTest, ARefusedWriteIsReportedOnceWithTheGroupsTagAndStopsTheGroup)
{
    LoggerListe liste;
    liste.eintraege.append(LoggerListenEintrag{});
    liste.eintraege[0].Address = 1;
    ctx.Sprachbasis = 1000;
    struct Fall { const char *tag; std::function<void()> schreiben; };
    // Each save path is paired with the tag its error message must carry; two paths each share the
    // Optionen, Export and Sprache tags.
    const Fall faelle[] = {
        {" (Optionen)", [&] { e.SaveLegendOption(); }},
        {" (Optionen)", [&] { e.SaveStandardCommentOptions(); }},
        {" (Export): ", [&] { e.SaveFastOpenOption(); }},
        {" (Export): ", [&] { e.SaveExportSettings(); }},
        {" (Drucker)", [&] { e.SavePrintSettings(DruckEinstellungen()); }},
        {" (Sprache)", [&] { e.SaveLanguage(QStringLiteral("FRA")); }},
        {" (Sprache)", [&] { e.SpracheGewaehlt(1); }},
        {" (Pfade)", [&] { e.DataDirectory = QStringLiteral("/d"); e.SaveDirectories(); }},
        {" (Recent Files)", [&] { e.AddRecentFile(QStringLiteral("/d/neu.lx1")); }},
        {" (Window State)", [&] { e.SaveWindowSettings(FensterLage()); }},
        {" (Recent Loggers)", [&] { e.SaveRecentLoggers(1, QStringLiteral("Lab"), liste); }},
    };
    for (const auto &f : faelle) {
        meldungen.leeren();
        speicher.leeren();
        // schreibfehlerNach(0) makes the very first write fail; -1 turns failures off again before
        // the checks run.
        speicher.schreibfehlerNach(0);
        f.schreiben();
        speicher.schreibfehlerNach(-1);
        ASSERT_GE(meldungen.gezeigt.size(), 1) << f.tag;
        const auto &m = meldungen.gezeigt.first();
        // The first message is Text(784), then the group tag, then the error line, and it is shown
        // as critical.
        EXPECT_EQ(m.text, ctx.Text(784) + QLatin1String(f.tag) + "\n75: Path/File access error") << f.tag;
        EXPECT_EQ(mb::symbol(m.stil), mb::Critical);
        EXPECT_EQ(m.titel, "Ostrani");
        // No section exists afterwards, so the failing group left nothing behind in the store.
        EXPECT_EQ(speicher.anzahlAbschnitte(App), 0) << f.tag;
    }

    // Writes after the failing one are skipped: two of the fourteen print keys land.
    meldungen.leeren();
    speicher.leeren();
    // Two writes succeed and the third fails; the group stops there and reports once.
    speicher.schreibfehlerNach(2);
    e.SavePrintSettings(DruckEinstellungen());
    speicher.schreibfehlerNach(-1);
    EXPECT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(speicher.schluessel(App, "Print").size(), 2);
}

TEST_F(EinstellungenTest, RecentFilesKeepFourPlacesWithoutGaps)
{
    FakeMenue hauptfenster, kind;
    // Both menus register, and every later change to the list is pushed to each registered menu.
    e.MenueAnmelden(&hauptfenster);
    e.MenueAnmelden(&kind);
    auto liste = [this] {
        QStringList l;
        for (int i = 1; i <= 4; ++i)
            l << wert("Recent Files", QStringLiteral("RecentFile%1").arg(i));
        return l;
    };

    // With nothing stored, a refresh calls each menu once with an empty list.
    e.RefreshRecentFileMenus();
    EXPECT_TRUE(hauptfenster.gezeigt.isEmpty()); // an empty list hides every entry
    EXPECT_EQ(hauptfenster.aufrufe, 1);

    e.AddRecentFile("/d/a.lx1");
    e.AddRecentFile("/d/a.lx1"); // saved twice: nothing moves
    EXPECT_EQ(liste(), QStringList({"/d/a.lx1", "<fehlt>", "<fehlt>", "<fehlt>"}));
    EXPECT_TRUE(e.IsRecentFile("/d/a.lx1"));
    // Each new file takes RecentFile1 and pushes the others down; the fifth one drops the oldest,
    // a.lx1.
    for (const char *p : {"/d/b.lx1", "/d/c.lx1", "/d/d.lx1", "/d/e.lx1"})
        e.AddRecentFile(QLatin1String(p));
    EXPECT_EQ(liste(), QStringList({"/d/e.lx1", "/d/d.lx1", "/d/c.lx1", "/d/b.lx1"}));
    EXPECT_FALSE(e.IsRecentFile("/d/a.lx1"));
    EXPECT_EQ(kind.gezeigt, QStringList({"/d/e.lx1", "/d/d.lx1", "/d/c.lx1", "/d/b.lx1"}));
    e.AddRecentFile("/d/c.lx1"); // already listed: stays where it is
    EXPECT_EQ(liste(), QStringList({"/d/e.lx1", "/d/d.lx1", "/d/c.lx1", "/d/b.lx1"}));

    speicher.leeren();
    for (const char *p : {"/d/1.lx1", "/d/2.lx1", "/d/3.lx1"})
        e.AddRecentFile(QLatin1String(p));
    e.RemoveRecentFile("/d/2.lx1"); // the middle of three
    // The gap is closed: 1.lx1 moves up to place 2, and place 3 is deleted rather than left empty.
    EXPECT_EQ(liste(), QStringList({"/d/3.lx1", "/d/1.lx1", "<fehlt>", "<fehlt>"}));
    EXPECT_FALSE(speicher.vorhanden(App, "Recent Files", "RecentFile3"));
    EXPECT_EQ(hauptfenster.gezeigt, QStringList({"/d/3.lx1", "/d/1.lx1"}));
    // Removing a path that is not listed changes nothing.
    e.RemoveRecentFile("/d/nicht.lx1");
    EXPECT_EQ(liste(), QStringList({"/d/3.lx1", "/d/1.lx1", "<fehlt>", "<fehlt>"}));
    e.RemoveRecentFile("/d/3.lx1");
    e.RemoveRecentFile("/d/1.lx1");
    EXPECT_TRUE(kind.gezeigt.isEmpty());

    // After MenueAbmelden the child menu keeps its last, empty list, while the main menu still
    // gets updates.
    e.MenueAbmelden(&kind);
    e.AddRecentFile("/d/x.lx1");
    EXPECT_TRUE(kind.gezeigt.isEmpty());
    EXPECT_EQ(hauptfenster.gezeigt, QStringList({"/d/x.lx1"}));
}

namespace {
// Builds a logger entry whose Type is derived from the id and whose channels are named Kanal 1,
// Kanal 2 and so on. The loop stops at MaxLabels, so a larger labels count sets Labels without
// writing more names.
LoggerListenEintrag logger(qint16 adresse, qint32 id, qint16 labels, bool checked = true)
{
    LoggerListenEintrag l;
    l.Address = adresse;
    l.ID = id;
    l.Type = QStringLiteral("Typ %1").arg(id);
    l.Checked = checked;
    l.Labels = labels;
    for (int j = 0; j < labels && j < LoggerListenEintrag::MaxLabels; ++j)
        l.Label[j] = QStringLiteral("Kanal %1").arg(j + 1);
    return l;
}
} // namespace

TEST_F(EinstellungenTest, RecentLoggersPerConnection)
{
    LoggerListe liste;
    liste.eintraege = {logger(1, 0x23000001, 3), logger(2, 0x12000002, 0, false), logger(5, -5, 10)};
    // The section is Recent Loggers_ followed by the connection name. Keys carry the entry's
    // 1-based index, and channel names use Label<entry>_<channel>.
    e.SaveRecentLoggers(3, "Lab", liste);
    const QString lab = QStringLiteral("Recent Loggers_Lab");
    EXPECT_EQ(wert(lab, "Label1_3"), "Kanal 3");
    EXPECT_EQ(wert(lab, "Labels2"), "1"); // no labels are written back as one
    EXPECT_EQ(wert(lab, "Checked2"), "0");
    // Checked is stored as -1 for true and 0 for false.
    EXPECT_EQ(wert(lab, "Checked1"), "-1");

    LoggerListe gelesen;
    ASSERT_EQ(e.GetRecentLoggers("Lab", gelesen), 3);
    EXPECT_EQ(gelesen.eintraege[0].ID, 0x23000001);
    EXPECT_EQ(gelesen.eintraege[0].Labels, 3);
    EXPECT_EQ(gelesen.eintraege[0].Label[2], "Kanal 3");
    EXPECT_TRUE(gelesen.eintraege[0].Checked);
    EXPECT_EQ(gelesen.eintraege[1].Labels, 1);
    EXPECT_FALSE(gelesen.eintraege[1].Checked);
    EXPECT_EQ(gelesen.eintraege[2].ID, -5);
    EXPECT_EQ(gelesen.eintraege[2].Label[9], "Kanal 10");
    EXPECT_EQ(gelesen.eintraege[2].Type, "Typ -5");
    // Nothing is stored under an empty name here, so the call returns -1 and clears the output
    // list.
    EXPECT_EQ(e.GetRecentLoggers("", gelesen), -1);
    EXPECT_TRUE(gelesen.eintraege.isEmpty());

    // A label changed on the logger reaches its stored entry.
    EXPECT_TRUE(e.RecentLoggerLabelSetzen("Lab", 0x12000002, 3, "Keller"));
    EXPECT_TRUE(e.RecentLoggerLabelSetzen("Lab", 0x23000001, 2, "Dach"));
    EXPECT_FALSE(e.RecentLoggerLabelSetzen("Lab", 0x55, 1, "fremd"));
    EXPECT_FALSE(e.RecentLoggerLabelSetzen("Lab", 0x23000001, 11, "zu weit"));
    ASSERT_EQ(e.GetRecentLoggers("Lab", gelesen), 3);
    EXPECT_EQ(gelesen.eintraege[0].Label[1], "Dach");
    EXPECT_EQ(gelesen.eintraege[1].Labels, 3);
    EXPECT_EQ(gelesen.eintraege[1].Label[2], "Keller");

    // A shorter list replaces the longer one completely.
    liste.eintraege = {logger(7, 77, 1)};
    // Saving a one-entry list removes the leftover keys of the longer list, such as ID2.
    e.SaveRecentLoggers(1, "Lab", liste);
    EXPECT_EQ(e.GetRecentLoggers("Lab", gelesen), 1);
    EXPECT_FALSE(speicher.vorhanden(App, lab, "ID2"));

    // A new name takes the whole section (and nothing that stood under it before).
    setze("Recent Loggers_Lab2", "ID4", "99");
    EXPECT_TRUE(e.RenameRecentLoggers("Lab", "Lab2"));
    EXPECT_EQ(speicher.schluessel(App, lab).size(), 0);
    EXPECT_EQ(e.GetRecentLoggers("Lab2", gelesen), 1);
    EXPECT_EQ(gelesen.eintraege[0].Address, 7);
    EXPECT_FALSE(speicher.vorhanden(App, "Recent Loggers_Lab2", "ID4"));
    // Renaming a missing section, or renaming a section onto itself, fails and leaves the data
    // where it was.
    EXPECT_FALSE(e.RenameRecentLoggers("Lab", "Lab3"));
    EXPECT_FALSE(e.RenameRecentLoggers("Lab2", "Lab2"));
    EXPECT_EQ(e.GetRecentLoggers("Lab2", gelesen), 1);
    // Deleting the last section leaves none, and none of these operations showed a message.
    e.DeleteRecentLoggers("Lab2");
    EXPECT_EQ(speicher.anzahlAbschnitte(App), 0);
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
}

TEST_F(EinstellungenTest, ConnectionNamesCannotReachAnotherSection)
{
    LoggerListe liste;
    liste.eintraege = {logger(3, 33, 1)};
    // The lists under an empty name and under Lab must survive everything the loop below tries.
    e.SaveRecentLoggers(1, "", liste);
    e.SaveRecentLoggers(1, "Lab", liste);
    // Each name holds a slash, a backslash, a parent step or an encoded slash. Its section name
    // must contain no separator, nothing may be found under it, and deleting it must not touch the
    // other sections.
    for (const char *name : {"Lab/../..", "../Recent Loggers_Lab", "Lab\\x", "a%2Fb", "a/b"}) {
        const QString abschnitt = Einstellungen::RecentLoggersAbschnitt(QString::fromLatin1(name));
        EXPECT_FALSE(abschnitt.contains('/') || abschnitt.contains('\\')) << name;
        LoggerListe l;
        EXPECT_EQ(e.GetRecentLoggers(QString::fromLatin1(name), l), -1) << name;
        e.DeleteRecentLoggers(QString::fromLatin1(name));
    }
    // An encoded and a plain slash map to different sections, so the two names cannot collide.
    EXPECT_NE(Einstellungen::RecentLoggersAbschnitt("a%2Fb"), Einstellungen::RecentLoggersAbschnitt("a/b"));
    // A name with a slash can still be saved and read back under its own section.
    e.SaveRecentLoggers(1, "a/b", liste);
    LoggerListe l;
    EXPECT_EQ(e.GetRecentLoggers("a/b", l), 1);
    EXPECT_EQ(e.GetRecentLoggers("Lab", l), 1);
    EXPECT_EQ(e.GetRecentLoggers("", l), 1);
}

TEST_F(EinstellungenTest, StoredLoggerListsAreCheckedBeforeUse)
{
    const QString s = QStringLiteral("Recent Loggers_Feld");
    // 245 loggers stored by hand: the list takes 239.
    for (int i = 1; i <= 245; ++i) {
        // i % 250 + 1 gives addresses 2 to 246; Address3 is overwritten with 300 below.
        setze(s, QStringLiteral("Address%1").arg(i), QString::number(i % 250 + 1));
        setze(s, QStringLiteral("ID%1").arg(i), QString::number(1000 + i));
        setze(s, QStringLiteral("Checked%1").arg(i), "-1");
    }
    setze(s, "Labels1", "12");   // more than ten channels
    setze(s, "Labels2", "-4");
    setze(s, "Address3", "300"); // no such bus address: not offered
    for (int j = 1; j <= 12; ++j)
        setze(s, QStringLiteral("Label1_%1").arg(j), QStringLiteral("L%1").arg(j));
    LoggerListe l;
    // Only the first 239 stored entries are considered, and dropping the one with address 300
    // leaves 238.
    ASSERT_EQ(e.GetRecentLoggers("Feld", l), 238);
    // Labels 12 is capped at 10 and -4 reads as 0; entry 3 is skipped, so the third result is
    // stored entry 4, with ID 1004.
    EXPECT_EQ(l.eintraege[0].Labels, 10);
    EXPECT_EQ(l.eintraege[0].Label[9], "L10");
    EXPECT_EQ(l.eintraege[1].Labels, 0);
    EXPECT_EQ(l.eintraege[2].ID, 1004);
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());

    struct Fall { const char *schluessel; const char *wert; const char *titel; const char *text; };
    // Each case spoils one key of entry 2 in an otherwise valid three-entry list. Reading then
    // returns 0 with an empty list and shows one exclamation message. Its title names the method
    // with a number per key, and its text gives the error as number and name.
    const Fall faelle[] = {
        {"Address2", "zwei", "Einstellungen.GetRecentLoggers 30", "13: Type mismatch"},
        {"Address2", "70000", "Einstellungen.GetRecentLoggers 30", "6: Overflow"},
        {"ID2", "x1", "Einstellungen.GetRecentLoggers 42", "13: Type mismatch"},
        {"ID2", "4294967296", "Einstellungen.GetRecentLoggers 42", "6: Overflow"},
        {"Checked2", "ja", "Einstellungen.GetRecentLoggers 44", "13: Type mismatch"},
        {"Labels2", "", "Einstellungen.GetRecentLoggers 46", "13: Type mismatch"},
    };
    for (const auto &f : faelle) {
        speicher.leeren();
        meldungen.leeren();
        for (int i = 1; i <= 3; ++i) {
            setze(s, QStringLiteral("Address%1").arg(i), "1");
            setze(s, QStringLiteral("ID%1").arg(i), "5");
            setze(s, QStringLiteral("Checked%1").arg(i), "0");
        }
        setze(s, QLatin1String(f.schluessel), QLatin1String(f.wert));
        EXPECT_EQ(e.GetRecentLoggers("Feld", l), 0) << f.schluessel << "=" << f.wert;
        EXPECT_TRUE(l.eintraege.isEmpty());
        ASSERT_EQ(meldungen.gezeigt.size(), 1);
        EXPECT_EQ(meldungen.letzte().titel, QLatin1String(f.titel));
        EXPECT_EQ(meldungen.letzte().text, QLatin1String(f.text));
        EXPECT_EQ(mb::symbol(meldungen.letzte().stil), mb::Exclamation);
    }
}
