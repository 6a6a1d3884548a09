// The profile file of view files: order, letter case, plain values, integers
// with defaults, and writing through a temporary file.
#include "views/ProfilDatei.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Builds a profile in memory, turns it into bytes with text(), and parses those bytes into a fresh
// object, so both writing and reading are checked.
TEST(ProfilDatei, KeepsWrittenOrderLooksUpAnyLetterCaseAndReplacesInPlace)
{
    ProfilDatei p;
    p.schreiben(QStringLiteral("MDI"), QStringLiteral("Version"), QStringLiteral("1.2.0"));
    p.schreiben(QStringLiteral("MDI"), QStringLiteral("Program"), QStringLiteral("Ostrani32bit"));
    p.schreiben(QStringLiteral("Logger1"), QStringLiteral("Name"), QStringLiteral("a;b=c \"d\" %1 \\n"));
    // Section and key match regardless of letter case, so the existing MDI/Version entry gets the
    // value 1.3.0 but keeps its place and its first spelling, as the expected text shows.
    p.schreiben(QStringLiteral("mdi"), QStringLiteral("VERSION"), QStringLiteral("1.3.0"));   // replaced, not added
    // The integer overload writes the plain decimal number, seen below as LoggerZahl=1.
    p.schreiben(QStringLiteral("MDI"), QStringLiteral("LoggerZahl"), 1);
    p.schreiben(QStringLiteral("Logger1"), QStringLiteral("Lang"), QString(300, QLatin1Char('x')));
    // The expected text shows each line break written as blanks ("\r\n" as two, "\n" as one), so a
    // value can never split into a second line.
    p.schreiben(QStringLiteral("Logger1"), QStringLiteral("Zeilen"), QStringLiteral("eins\r\nzwei\nx"));

    // Sections and keys come out in first-written order, every line ends in CR LF, and ; = quotes
    // % and backslashes are written as they are, unescaped.
    EXPECT_EQ(p.text(), QByteArray("[MDI]\r\nVersion=1.3.0\r\nProgram=Ostrani32bit\r\nLoggerZahl=1\r\n"
                                   "[Logger1]\r\nName=a;b=c \"d\" %1 \\n\r\nLang=" + QByteArray(300, 'x') +
                                   "\r\nZeilen=eins  zwei x\r\n"));

    ProfilDatei q;
    q.ausText(p.text());
    EXPECT_EQ(q.sektionen(), (QVector<QString>{QStringLiteral("MDI"), QStringLiteral("Logger1")}));
    EXPECT_EQ(q.schluessel(QStringLiteral("mDi")),
              (QVector<QString>{QStringLiteral("Version"), QStringLiteral("Program"), QStringLiteral("LoggerZahl")}));
    EXPECT_EQ(q.wert(QStringLiteral("LOGGER1"), QStringLiteral("name")), QStringLiteral("a;b=c \"d\" %1 \\n"));
    EXPECT_EQ(q.wert(QStringLiteral("Logger1"), QStringLiteral("Lang")).size(), 300);   // no 200-character limit
    // The third argument is returned only because the key is absent.
    EXPECT_EQ(q.wert(QStringLiteral("MDI"), QStringLiteral("Fehlt"), QStringLiteral("v")), QStringLiteral("v"));
    EXPECT_FALSE(q.hat(QStringLiteral("Logger2"), QStringLiteral("Name")));
    EXPECT_TRUE(q.hat(QStringLiteral("mdi"), QStringLiteral("program")));
}

// Feeds hand-written input with a UTF-8 byte order mark, text before the first section, a comment,
// padding blanks, lines without a key, and names given twice.
TEST(ProfilDatei, ReadsWhatOtherHandsWroteTheWaySystemProfilesDo)
{
    ProfilDatei p;
    p.ausText(QByteArray("\xEF\xBB\xBF"
                         "Verloren=1\n"            // before any section
                         "; comment\n"
                         "  [ MDI ]  \n"
                         "  Key One  =  value with blanks  \n"
                         "ohne Gleichheitszeichen\n"
                         "=leer\n"
                         "key one=second\n"        // a second key of that name is never seen
                         "[Zweite]\r\n"
                         "Wert=\xE4\r\n"            // no UTF-8: Latin-1
                         "[mdi]\n"
                         "Key Two=hidden\n"));     // a second section of that name neither
    // The line before the first section, the comment, the line without '=' and the line with an
    // empty key are all dropped, and the repeated [mdi] adds no third section.
    EXPECT_EQ(p.sektionen(), (QVector<QString>{QStringLiteral("MDI"), QStringLiteral("Zweite")}));
    EXPECT_EQ(p.wert(QStringLiteral("MDI"), QStringLiteral("key one")), QStringLiteral("value with blanks"));
    EXPECT_FALSE(p.hat(QStringLiteral("MDI"), QStringLiteral("Key Two")));
    EXPECT_FALSE(p.hat(QStringLiteral("MDI"), QStringLiteral("Verloren")));
    // The byte E4 is not valid UTF-8, so the text is decoded as Latin-1 and yields U+00E4.
    EXPECT_EQ(p.wert(QStringLiteral("Zweite"), QStringLiteral("Wert")), QString(QChar(0xE4)));
    EXPECT_EQ(p.schluessel(QStringLiteral("MDI")).size(), 1);
}

TEST(ProfilDatei, IntegersReadTheirLeadingNumberOrTheDefault)
{
    const struct
    {
        const char *wert;
        int erwartet;
    } faelle[] = {
        {"12", 12}, {" -9999", -9999}, {"+7", 7}, {"3,5", 3}, {"42abc", 42}, {"abc", -5}, {"", -5}, {"-", -5},
        {"99999999999999", 2147483647}, {"-99999999999999", -2147483647 - 1}, {"0x10", 0},
    };
    // Leading blanks and a sign are accepted, reading stops at the first non-digit ("3,5" gives 3,
    // "0x10" gives 0), values beyond int clamp to its limits, and text with no digits yields the
    // default -5.
    for (const auto &f : faelle) {
        ProfilDatei p;
        p.ausText(QByteArray("[S]\nK=") + f.wert + "\n");
        EXPECT_EQ(p.ganzzahl(QStringLiteral("S"), QStringLiteral("K"), -5), f.erwartet) << f.wert;
    }
    // An empty profile has no section S, so the default comes back unchanged.
    ProfilDatei leer;
    EXPECT_EQ(leer.ganzzahl(QStringLiteral("S"), QStringLiteral("K"), -32000), -32000);
}

// The target file is created first with other content, to show that saving replaces it rather than
// merging into it.
TEST(ProfilDatei, SavesThroughATemporaryFileAndLoadsBack)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("a.osv"));
    {
        QFile alt(pfad);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("[Alt]\nK=1\n");
    }
    ProfilDatei p;
    // Characters outside Latin-1 check that laden decodes what speichern wrote without loss.
    p.schreiben(QStringLiteral("Neu"), QStringLiteral("Text"), QStringLiteral("Ü ř é"));
    ASSERT_TRUE(p.speichern(pfad));
    ProfilDatei q;
    ASSERT_TRUE(q.laden(pfad));
    EXPECT_FALSE(q.hatSektion(QStringLiteral("Alt")));   // the file is replaced whole
    EXPECT_EQ(q.wert(QStringLiteral("neu"), QStringLiteral("text")), QStringLiteral("Ü ř é"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.osv")});   // nothing left beside it

    QString fehler;
    // Saving into a directory that does not exist fails and fills the optional error text.
    EXPECT_FALSE(p.speichern(dir.filePath(QStringLiteral("fehlt/b.osv")), &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    // After the failed load q has no sections, although it held Neu just before.
    EXPECT_FALSE(q.laden(dir.filePath(QStringLiteral("fehlt.osv"))));
    EXPECT_TRUE(q.sektionen().isEmpty());
}
