// The compiled-in text tables: the reader, the program's table and the
// connection-list library's table.
#include "texts/ProgrammTexte.h"
#include "texts/TextTabelle.h"

#include <gtest/gtest.h>

#include <QList>
#include <QRegularExpression>
#include <QStringList>

extern const char test_ranconn_texte[];

namespace {

constexpr int Deutsch = 1000, Englisch = 2000, Tschechisch = 3000, Franzoesisch = 5000;
constexpr int Sprachen[] = {Deutsch, Englisch, Tschechisch, Franzoesisch};

// Every text number the program shows somewhere ("a-b" is a range).
const char *const ZitierteNummern =
    "2-7 10-12 14-25 30-35 100 102-107 109-111 140-145 150-153 160-165 170-174 180-193 "
    "199-201 211-212 219-233 250-256 258 260-267 269-271 300-301 303-304 309-324 343 "
    "382-383 401-406 409 412-414 588-589 600-608 610-612 620 670-681 700-706 708-720 722-729 "
    "731-759 761-763 769-850 852-874 880-886 890 900-914 917-932 934-948 951-954 "
    "956-972 974-993 997-998";

// The library's texts: the tick-list buttons and 200..503.
// 504: the question before a connection is deleted.
const char *const RanconnNummern = "1-2 200-207 209-222 300-304 400-403 405-406 500-504";

QList<int> nummern(const char *bereiche)
{
    QList<int> liste;
    const QStringList teile = QString::fromLatin1(bereiche).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &teil : teile) {
        const QStringList grenzen = teil.split(QLatin1Char('-'));
        const int von = grenzen.first().toInt();
        const int bis = grenzen.last().toInt();
        for (int n = von; n <= bis; ++n)
            liste << n;
    }
    return liste;
}

const TextTabelle &RanconnTexte()
{
    static const TextTabelle tabelle(test_ranconn_texte);
    return tabelle;
}

// Texts are glued together at run time ("connected to " + name, "Please check:"
// + lines ...), so every translation must keep the blanks at both ends and the
// placeholders of the English wording; an accelerator "&" must not get lost.
void pruefeGegenEnglisch(const TextTabelle &t, int n, int basis)
{
    static const QRegularExpression vorne(QStringLiteral("^\\s*"));
    static const QRegularExpression hinten(QStringLiteral("\\s*$"));
    const QString en = t.text(Englisch + n);
    const QString w = t.text(basis + n);
    SCOPED_TRACE(QStringLiteral("text %1, base %2: \"%3\"").arg(n).arg(basis).arg(w).toStdString());
    EXPECT_FALSE(w.isEmpty());
    EXPECT_EQ(vorne.match(w).capturedLength(), vorne.match(en).capturedLength());
    EXPECT_EQ(hinten.match(w).capturedLength() > 0, hinten.match(en).capturedLength() > 0);
    EXPECT_EQ(w.count(QLatin1Char('&')), en.count(QLatin1Char('&')));
}

} // namespace

TEST(TextTabelle, ReadsRowsEscapesAbsoluteEntriesAndReportsBadLines)
{
    const TextTabelle t(
        "# comment\n"
        "\n"
        "=3\tName / Jméno\n"
        "5\tZeile 1\\nZeile 2\tline 1\\nline 2\tř\\tx\tun \\\\ deux\r\n"
        "6\tnur Deutsch\tonly English\n"
        "x7\tbroken\n"
        "1000\tout of range\tx\n"
        "8\n");
    EXPECT_EQ(t.text(3), QStringLiteral("Name / Jméno"));
    EXPECT_FALSE(t.enthaelt(Deutsch + 3));
    EXPECT_EQ(t.text(Deutsch + 5), QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(t.text(Tschechisch + 5), QStringLiteral("ř\tx"));
    EXPECT_EQ(t.text(Franzoesisch + 5), QStringLiteral("un \\ deux"));   // "\r" of the line end dropped
    // Missing languages fall back to English, unknown numbers to nothing.
    EXPECT_FALSE(t.enthaelt(Franzoesisch + 6));
    EXPECT_EQ(t.text(Franzoesisch + 6), QStringLiteral("only English"));
    EXPECT_EQ(t.text(Tschechisch + 6), QStringLiteral("only English"));
    EXPECT_EQ(t.text(Deutsch + 9), QString());
    EXPECT_EQ(t.fehler().size(), 3);   // x7, 1000 and the row without wordings
}

TEST(ProgrammTexte, BothTablesReadWithoutErrors)
{
    EXPECT_EQ(ProgrammTexte().fehler(), QStringList());
    EXPECT_EQ(RanconnTexte().fehler(), QStringList());
}

TEST(ProgrammTexte, EveryCitedNumberIsThereInAllFourLanguages)
{
    const TextTabelle &t = ProgrammTexte();
    for (const int n : nummern(ZitierteNummern)) {
        for (const int basis : Sprachen) {
            if (n == 748 && basis == Franzoesisch)
                continue;
            ASSERT_TRUE(t.enthaelt(basis + n)) << "text " << n << " base " << basis;
            pruefeGegenEnglisch(t, n, basis);
        }
    }
}

TEST(ProgrammTexte, NoLanguageHasAnEntryTheOthersLack)
{
    // A row added later with a missing cell would silently show English.
    const TextTabelle &t = ProgrammTexte();
    for (int n = 0; n < 1000; ++n) {
        const bool en = t.enthaelt(Englisch + n);
        EXPECT_EQ(t.enthaelt(Deutsch + n), en) << n;
        EXPECT_EQ(t.enthaelt(Tschechisch + n), en) << n;
        if (n != 748) {
            EXPECT_EQ(t.enthaelt(Franzoesisch + n), en) << n;
        }
    }
    EXPECT_EQ(t.anzahl(Deutsch), t.anzahl(Englisch));
    EXPECT_EQ(t.anzahl(Tschechisch), t.anzahl(Englisch));
    EXPECT_EQ(t.anzahl(Franzoesisch), t.anzahl(Englisch) - 1);
}

TEST(ProgrammTexte, PavorNotDetectedHasNoFrenchWordingAndFallsBackToEnglish)
{
    const TextTabelle &t = ProgrammTexte();
    EXPECT_EQ(t.text(Englisch + 748), QStringLiteral("Attention, Pavor was not detected!"));
    EXPECT_TRUE(t.enthaelt(Deutsch + 748));
    EXPECT_TRUE(t.enthaelt(Tschechisch + 748));
    EXPECT_FALSE(t.enthaelt(Franzoesisch + 748));
    EXPECT_EQ(t.text(Franzoesisch + 748), t.text(Englisch + 748));
    EXPECT_NE(t.text(Franzoesisch + 747), t.text(Englisch + 747));
}

TEST(ProgrammTexte, LanguageNamesForTheLanguageDialog)
{
    const TextTabelle &t = ProgrammTexte();
    EXPECT_EQ(t.text(1), QStringLiteral("English / Englisch / Anglicky / Anglais"));
    EXPECT_TRUE(t.text(0).startsWith(QStringLiteral("Deutsch / ")));
    EXPECT_TRUE(t.text(2).startsWith(QStringLiteral("Français / ")));
    EXPECT_TRUE(t.text(4).startsWith(QStringLiteral("Čeština / ")));
    EXPECT_FALSE(t.enthaelt(3));
    // The prompt above the buttons, one per language.
    EXPECT_EQ(t.text(Englisch + 708), QStringLiteral("Please choose language:"));
    EXPECT_EQ(t.text(Deutsch + 708), QStringLiteral("Bitte Sprache wählen:"));
}

TEST(ProgrammTexte, DurationUnitsCanBeTypedBackInEveryLanguage)
{
    // A typed interval is read by its first letters h, m (+IN) and s (+EC/EK).
    const TextTabelle &t = ProgrammTexte();
    for (const int basis : Sprachen) {
        SCOPED_TRACE(basis);
        EXPECT_EQ(t.text(basis + 872).toUpper(), QStringLiteral("H"));
        EXPECT_EQ(t.text(basis + 871).toUpper(), QStringLiteral("MIN"));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^S(EC|EK)?$")).match(t.text(basis + 870).toUpper()).hasMatch());
    }
}

TEST(RanconnTexte, EveryTextOfTheLibraryIsThereInAllFourLanguages)
{
    const TextTabelle &t = RanconnTexte();
    const QList<int> liste = nummern(RanconnNummern);
    EXPECT_EQ(liste.size(), 40);
    for (const int n : liste)
        for (const int basis : Sprachen) {
            ASSERT_TRUE(t.enthaelt(basis + n)) << "text " << n << " base " << basis;
            pruefeGegenEnglisch(t, n, basis);
        }
    for (const int basis : Sprachen)
        EXPECT_EQ(t.anzahl(basis), 40);
}
