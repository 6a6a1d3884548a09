/*
 * Checks the free helper functions for dates, numbers, durations, time stamps, input boxes, bus
 * buffers, paths and waiting. Most of them take their locale and texts from a Kontext whose
 * settings the GlobalesTest fixture fills. The cases are tables of input and expected output, so
 * each row is a worked example of a rounding, parsing or fallback rule. A fake clock checks that
 * Warte polls the tick counter until the requested time has passed.
 */
#include "base/Einstellungen.h"
#include "base/AnsiPuffer.h"
#include "base/Eingabepruefung.h"
#include "base/Pfade.h"
#include "base/Zahlen.h"
#include "base/Zeittexte.h"
#include "base/Kontext.h"
#include "base/Uhr.h"

#include <gtest/gtest.h>

namespace {

// Gives the helpers a Kontext whose settings supply the locale fields.
struct GlobalesTest : ::testing::Test
{
    GlobalesTest() { ctx.einstellungen = &einstellungen; }

    // Sets only date order and separators; the decimal mark keeps the settings default, which the
    // number cases show to be a comma.
    void locale(int ordnung, const char *datum, const char *zeit = ":")
    {
        einstellungen.LocaleDateOrder = ordnung;
        einstellungen.LocaleDateSeparator = QString::fromLatin1(datum);
        einstellungen.LocaleTimeSeparator = QString::fromLatin1(zeit);
    }
    // Shortcut to the context's numbered texts.
    QString T(int n) const { return ctx.Text(n); }

    Kontext ctx;
    Einstellungen einstellungen{ctx};
};

// Builds a Datum from a calendar date and a clock time; the time fields default to midnight.
Datum d(int j, int m, int t, int h = 0, int mi = 0, int s = 0)
{
    return datum::aus(QDate(j, m, t), QTime(h, mi, s));
}

} // namespace

TEST_F(GlobalesTest, DatesAndNumbersAsText)
{
    struct DatumFall { int ordnung; const char *trenner; const char *erwartet; };
    const DatumFall daten[] = {
        {0, "/", "03/05/2024"}, {1, ".", "05.03.2024"}, {2, "-", "2024-03-05"}, {7, ".", "2024.03.05"},
    };
    // Order 0 puts the month first, 1 the day and 2 the year; the unknown order 7 also gives year
    // first, and the time of day never shows.
    for (const auto &f : daten) {
        locale(f.ordnung, f.trenner);
        EXPECT_EQ(DatumText(ctx, d(2024, 3, 5, 23, 59)), QLatin1String(f.erwartet));
    }
    locale(1, ".", ".");
    // Each field is padded to two digits and joined with the time separator, here a dot.
    EXPECT_EQ(UhrzeitText(ctx, d(2024, 3, 5, 7, 8, 9)), QStringLiteral("07.08.09"));

    struct ZahlFall { double wert; int stellen; const char *erwartet; };
    const ZahlFall dezimal[] = {
        {2.5, 5, "2,5"},      // 4 or more decimals use one
        {2.5, 0, "3"},        // halves away from zero
        {-2.5, 0, "-3"},
        {1.005, 2, "1,01"},   // as typed, not as the nearest binary value
        {0.1234, 3, "0,123"},
        {999.96, 1, "1000,0"},
        {-0.04, 1, "0,0"},    // no minus before a zero
        {12.0, 1, "12,0"},
    };
    for (const auto &f : dezimal)
        EXPECT_EQ(DezimalText(ctx, f.wert, f.stellen), QLatin1String(f.erwartet)) << f.wert << "/" << f.stellen;
    einstellungen.LocaleDecimal = QStringLiteral(".");
    EXPECT_EQ(DezimalText(ctx, 3.14159, 2), QStringLiteral("3.14"));

    // ExportZahl puts a space before non-negative numbers, drops trailing zeros and rounds at six
    // decimals, so 0.0000005 becomes 0,000001 and -0.0000001 becomes 0. It never uses exponent
    // form, as 1e17 shows.
    const ZahlFall export_[] = {
        {12.5, 0, " 12,5"}, {-0.25, 0, "-0,25"}, {3, 0, " 3"}, {12.9999999, 0, " 13"},
        {0.000012, 0, " 0,000012"}, {-1234.5, 0, "-1234,5"}, {-0.0000001, 0, " 0"},
        {45382.5, 0, " 45382,5"}, {0.0000005, 0, " 0,000001"}, {1e17, 0, " 100000000000000000"},
    };
    einstellungen.ExportDecimalChar = QLatin1Char(',');
    for (const auto &f : export_)
        EXPECT_EQ(ExportZahl(ctx, f.wert), QLatin1String(f.erwartet)) << f.wert;
    // The overload that takes the separator character needs no context.
    EXPECT_EQ(ExportZahl(0.5, QLatin1Char('.')), QStringLiteral(" 0.5"));
}

TEST_F(GlobalesTest, TimeStampsWriteAndReadByPosition)
{
    const Datum t = d(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(ZeitstempelText(t), QStringLiteral("05.03.2024 14:07:09"));
    // Reading splits the text at the positions of its separators, tolerates spaces and missing
    // fields, and returns 0 for any impossible or unreadable stamp.
    EXPECT_NEAR(ZeitstempelLesen(QStringLiteral("05.03.2024 14:07:09")), t, 1e-9);
    struct Fall { const char *text; Datum erwartet; };
    const Fall faelle[] = {
        {"0", 0},
        {"05.03.2024", d(2024, 3, 5)},          // missing fields read as 0
        {"5 .3 .2024 1 :2 :3 ", d(2024, 3, 5, 1, 2, 3)},
        {"31.02.2024 10:00:00", 0},             // no such day
        {"05.03.2024 25:00:00", 0},
        {"kein Datum", 0},
        {"", 0},
    };
    for (const auto &f : faelle)
        EXPECT_NEAR(ZeitstempelLesen(QString::fromLatin1(f.text)), f.erwartet, 1e-9) << f.text;
}

TEST_F(GlobalesTest, DurationsInWords)
{
    const QString h = T(872), min = T(871), sek = T(870);
    struct Fall { qint32 sekunden; QString erwartet; };
    // Zero parts are left out except for a zero total, negative input shows as 0 seconds, and a
    // space follows the last unit when the seconds are omitted.
    const Fall dauer[] = {
        {0, "0 " + sek},
        {-5, "0 " + sek},
        {45, "45 " + sek},
        {900, "15 " + min + " "},
        {3600, "1 " + h + " "},
        {3725, "1 " + h + " 2 " + min + " 5 " + sek},
        {90000, "25 " + h + " "},
    };
    for (const auto &f : dauer)
        EXPECT_EQ(DauerText(ctx, f.sekunden), f.erwartet) << f.sekunden;

    struct ZeitraumFall { double sekunden; QString erwartet; };
    // ZeitraumText starts with days past one day and then stops at hours, even when the hours are
    // 0; fractions round, so 59.6 seconds shows as one minute.
    const ZeitraumFall zeitraum[] = {
        {90000, "1 " + T(873) + " 1 " + h + " "},
        {172800, "2 " + T(874) + " 0 " + h + " "},
        {7260, "2 " + h + " 1 " + min + " "},
        {59.6, "1 " + min + " "},
        {0, "0 " + sek},
    };
    for (const auto &f : zeitraum)
        EXPECT_EQ(ZeitraumText(ctx, f.sekunden), f.erwartet) << f.sekunden;

    // Minutes stand alone below an hour; whole hours drop the minutes and keep a trailing space.
    EXPECT_EQ(MinutenText(ctx, 0), "0 " + min);
    EXPECT_EQ(MinutenText(ctx, 45), "45 " + min);
    EXPECT_EQ(MinutenText(ctx, 60), "1 " + h + " ");
    EXPECT_EQ(MinutenText(ctx, 1500), "25 " + h + " ");
    EXPECT_EQ(MinutenText(ctx, 90), "1 " + h + " 30 " + min);
}

// A duration shown as a clock takes the locale's time format without the
// fields that belong to a time of day.
TEST(Globales, ALocalesTimeFormatServesForADuration)
{
    // AP markers, time-zone fields and the spaces beside them are removed, a 12-hour h becomes H,
    // and quoted literal text stays as it is.
    const struct { const char *format, *erwartet; } faelle[] = {
        {"HH:mm:ss", "HH:mm:ss"},
        {"HH:mm:ss t", "HH:mm:ss"},
        {"h:mm:ss AP t", "H:mm:ss"},
        {"h:mm:ss\u202fAP tttt", "H:mm:ss"},
        {"AP h:mm:ss", "H:mm:ss"},
        {"H.mm.ss", "H.mm.ss"},
        {"HH 'h' mm 'min' ss 's'", "HH 'h' mm 'min' ss 's'"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(UhrformatAlsDauer(QString::fromUtf8(f.format)), QLatin1String(f.erwartet)) << f.format;
    // Thanks to H, 15 seconds show as 0:00:15 instead of a 12-hour reading.
    EXPECT_EQ(QTime(0, 0, 15).toString(UhrformatAlsDauer(QStringLiteral("h:mm:ss AP"))), QStringLiteral("0:00:15"));
}

TEST(Globales, TypedDurations)
{
    struct Fall { const char *text; qint32 erwartet; };
    // 32766 h gives 32766 × 3600 = 117957600, while 32767 h is refused. A missing or unknown unit,
    // a negative value or seconds written before minutes give -1; trailing words are ignored and a
    // comma counts as a decimal mark.
    const Fall faelle[] = {
        {"1h 30min", 5400}, {"90 sec", 90}, {"15 MIN", 900}, {"5", -1}, {"2 STD", -1}, {"2 H", 7200},
        {"1h30m15s", 5415}, {"10 sek", 10}, {"2 Min 3 Sek", 123}, {"1,5 h", 5400}, {" 2 h  trailing", 7200},
        {"", -1}, {"min", -1}, {"abc min", -1}, {"-5 min", -1}, {"32767 h", -1}, {"32766 h", 117957600},
        {"30 sec 5 min", -1},
        // Fractions count, in every part; the total is rounded to whole seconds, halves up.
        {"1.5 h", 5400}, {"0.5 min", 30}, {"1.25 h 0.5 min", 4530}, {"2.5 s", 3}, {"0.5 sec", 1}, {"0.4 s", 0},
        {".5 h", 1800},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(ZyklusAusText(QString::fromLatin1(f.text)), f.erwartet) << f.text;
}

// Every field must exist on the calendar and the clock; a zone, a partial
// time or anything after the "T" that is no time is refused, not read as midnight.
TEST(Globales, IsoLocalTimesAreReadStrictly)
{
    struct Fall { const char *text; bool gut; Datum erwartet; };
    const Fall faelle[] = {
        {"2025-01-31", true, d(2025, 1, 31)},
        {"2025-01-31T08:30", true, d(2025, 1, 31, 8, 30)},
        {" 2025-01-31 08:30:15 ", true, d(2025, 1, 31, 8, 30, 15)},
        {"2024-02-29T23:59:59", true, d(2024, 2, 29, 23, 59, 59)},
        {"2025-01-31T08:30:15.5", true, d(2025, 1, 31, 8, 30, 15) + 0.5 / 86400.0},
        {"2026-12-14T99:99", false, 0},
        {"2026-12-13T25:00", false, 0},
        {"2026-12-13T24:00", false, 0},
        {"2026-12-13T12:60", false, 0},
        {"2026-12-13T12:00:60", false, 0},
        {"2026-12-13T", false, 0},
        {"2026-12-13Tnoon", false, 0},
        {"2026-12-13T12", false, 0},
        {"2026-12-13T8:00", false, 0},
        {"2025-02-29", false, 0},
        {"2025-13-01", false, 0},
        {"2025-00-10", false, 0},
        {"2025-01-31T08:30Z", false, 0},
        {"2025-01-31T08:30+01:00", false, 0},
        {"31.01.2025", false, 0},
        {"2025-1-31", false, 0},
        {"", false, 0},
    };
    for (const Fall &f : faelle) {
        // Starting at -1 shows whether a refused text ever writes the output.
        Datum t = -1;
        EXPECT_EQ(IsoOrtszeitLesen(QString::fromLatin1(f.text), t), f.gut) << f.text;
        if (f.gut) {
            EXPECT_NEAR(t, f.erwartet, 1e-9) << f.text;
        } else {
            EXPECT_EQ(t, -1) << f.text << ": a refused text leaves the value alone";
        }
    }
}

TEST_F(GlobalesTest, DateAndTimeBoxesAreCheckedInTheLocaleForm)
{
    locale(1, ".");
    struct Fall { const char *zeit; const char *datum; int code; const char *fokus; };
    // --- in either box gives -1 without focus. 715 marks a bad date, 716 a bad time and 717 a
    // date before 1990, and each of them moves the focus to the box at fault.
    const Fall faelle[] = {
        {"---", "x", -1, ""},
        {"x", "---", -1, ""},
        {"12:00:00", "05.03.2024", 0, ""},
        {"7:5", "5.3.24", 0, ""},
        {"25:00", "05.03.2024", 716, "zeit"},
        {"12:00", "31.02.2024", 715, "datum"},
        {"05.03.2024", "05.03.2024", 716, "zeit"},   // a date in the time box
        {"12:00", "12:00", 715, "datum"},            // a time in the date box
        {"12:00", "31.12.1989", 717, "datum"},
        {"12:00", "01.01.1990", 0, ""},
        {"12:00", "03/05/2024", 715, "datum"},       // not this locale's form
    };
    for (const auto &f : faelle) {
        QString fokus;
        const Zeitfeld zeit{QString::fromLatin1(f.zeit), true, [&] { fokus = QStringLiteral("zeit"); }};
        const Zeitfeld datum{QString::fromLatin1(f.datum), true, [&] { fokus = QStringLiteral("datum"); }};
        EXPECT_EQ(PruefeZeitfeld(ctx, zeit, datum), f.code) << f.zeit << " " << f.datum;
        EXPECT_EQ(fokus, QLatin1String(f.fokus)) << f.zeit << " " << f.datum;
        fokus.clear();
        // With limit 0 the same codes come back, but the focus is never moved.
        const int ab = PruefeZeitfeldAb(ctx, zeit, datum, 0);
        EXPECT_EQ(ab, f.code) << f.zeit << " " << f.datum;
        EXPECT_TRUE(fokus.isEmpty());
    }

    // A hidden box takes no focus, yet the date is still refused.
    bool fokus = false;
    EXPECT_EQ(PruefeZeitfeld(ctx, {QStringLiteral("12:00"), true, {}},
                             {QStringLiteral("32.01.2024"), false, [&] { fokus = true; }}),
              715);
    EXPECT_FALSE(fokus);

    // The limit: 718 before it, 0 from it on.
    const Zeitfeld zeit{QStringLiteral("12:00"), true, {}};
    const Zeitfeld datum{QStringLiteral("05.03.2024"), true, {}};
    EXPECT_EQ(PruefeZeitfeldAb(ctx, zeit, datum, d(2024, 3, 5, 12, 0, 1)), 718);
    EXPECT_EQ(PruefeZeitfeldAb(ctx, zeit, datum, d(2024, 3, 5, 12)), 0);

    // Month first now: 03/05/2024 passes, while 31/12/2024 fails because there is no month 31.
    locale(0, "/");
    EXPECT_EQ(PruefeZeitfeld(ctx, zeit, {QStringLiteral("03/05/2024"), true, {}}), 0);
    EXPECT_EQ(PruefeZeitfeld(ctx, zeit, {QStringLiteral("31/12/2024"), true, {}}), 715);
    Datum wert = 0;
    // The output of DatumText and UhrzeitText, joined by a space, reads back to the same moment.
    ASSERT_TRUE(DatumZeitLesen(ctx, DatumText(ctx, d(2031, 11, 9)) + " " + UhrzeitText(ctx, d(2031, 11, 9, 8, 7, 6)),
                               wert));
    EXPECT_NEAR(wert, d(2031, 11, 9, 8, 7, 6), 1e-9);
}

TEST_F(GlobalesTest, BusBuffersEndAtTheFirstZeroInTheLanguagesCodePage)
{
    // Decoding stops at the embedded zero, and bases 2000 and 3000 turn the same high bytes into
    // different characters, so the code page follows Sprachbasis.
    const char puffer[] = "Temp \xB0" "C \xE8\0Rest";
    ctx.Sprachbasis = 2000;
    EXPECT_EQ(PufferText(ctx, puffer, sizeof puffer), QString::fromUtf8("Temp °C è"));
    ctx.Sprachbasis = 3000;
    EXPECT_EQ(PufferText(ctx, puffer, sizeof puffer), QString::fromUtf8("Temp °C č"));
    // Without a zero the text ends at 255 characters or at the given length, whichever is smaller.
    const QByteArray ohneNull(300, 'a');
    EXPECT_EQ(PufferText(ctx, ohneNull.constData(), ohneNull.size()).size(), 255);
    EXPECT_EQ(PufferText(ctx, ohneNull.constData(), 10).size(), 10);
}

TEST(Globales, PathHelpersTakeBothSeparators)
{
    struct Fall { const char *pfad; const char *ordner; const char *name; };
    const Fall faelle[] = {
        {"C:\\daten\\a.b.lx1", "C:\\daten", "a"},
        {"/home/u/messung.lx1", "/home/u", "messung"},
        {"C:\\daten\\", "C:\\daten", ""},
        {"/home/u/.versteckt", "/home/u", ""},
        {"/home/u/name.", "/home/u", "name."},
        {"C:\\a/b\\c.lx1", "C:\\a/b", "c"},
        {"datei.lx1", "", "datei"},
        {"/datei.lx1", "/", "datei"},
    };
    for (const auto &f : faelle) {
        EXPECT_EQ(OrdnerAusPfad(QString::fromLatin1(f.pfad)), QLatin1String(f.ordner)) << f.pfad;
        EXPECT_EQ(DateinameOhneEndung(QString::fromLatin1(f.pfad)), QLatin1String(f.name)) << f.pfad;
    }

    struct KurzFall { const char *pfad; int grenze; const char *erwartet; };
    // Middle folders are folded into ... until the result fits, keeping the leading part and the
    // file name; if even that form is too long it is returned anyway, and the length returned
    // equals the result's size.
    const KurzFall kurz[] = {
        {"C:\\a\\b\\c\\f.lx1", 14, "C:\\a\\b\\c\\f.lx1"},
        {"C:\\a\\b\\c\\f.lx1", 13, "C:\\...\\f.lx1"},  // steps through C:\a\b\...\ and C:\a\...\ on the way
        {"C:\\daten\\messung\\2024\\f.lx1", 26, "C:\\daten\\messung\\...\\f.lx1"},
        {"C:\\daten\\messung\\2024\\f.lx1", 25, "C:\\daten\\...\\f.lx1"},
        {"/home/user/daten/f.lx1", 15, "/home/.../f.lx1"},
        {"/home/user/daten/f.lx1", 5, "/home/.../f.lx1"},  // as short as it gets
        {"\\f.lx1", 3, "\\f.lx1"},
    };
    for (const auto &f : kurz) {
        QString ergebnis;
        const int laenge = PfadKuerzen(QString::fromLatin1(f.pfad), f.grenze, ergebnis);
        EXPECT_EQ(ergebnis, QLatin1String(f.erwartet)) << f.pfad << " " << f.grenze;
        EXPECT_EQ(laenge, ergebnis.size());
    }
}

namespace {
// A tick counter that moves on every reading.
class LaufendeUhr final : public Uhr
{
public:
    // The date stays at 0; only the tick counter matters to Warte.
    Datum jetzt() const override { return 0; }
    // Each reading moves the counter on by 7 ms, so Warte sees time pass without a real clock.
    qint64 tickMs() const override { return m_tick += 7; }
    mutable qint64 m_tick = 0;
};
} // namespace

TEST(Globales, WaitRunsUntilTheTickCounterHasAdvanced)
{
    LaufendeUhr uhr;
    // 0.05 seconds is 50 ms counted from the first reading at 7, so the counter ends at least at
    // 57 and within two more steps, below 71.
    Warte(uhr, 0.05f);
    EXPECT_GE(uhr.m_tick, 7 + 50);
    EXPECT_LT(uhr.m_tick, 7 + 50 + 14);
    const qint64 vorher = uhr.m_tick;
    // Zero and negative waits return without reading the clock at all.
    Warte(uhr, 0);
    Warte(uhr, -1);
    EXPECT_LE(uhr.m_tick - vorher, 0);
}
