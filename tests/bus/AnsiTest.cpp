// Code page conversion of bus buffers.
#include "texts/Ansi.h"

#include <gtest/gtest.h>

namespace {

using ansi::CodePage;

// A character missing from the code page becomes one "?". A character outside the basic plane is
// two UTF-16 units, yet it also gives only one "?".
TEST(Ansi, EncodesPerCodePageAndReplacesWhatIsMissing)
{
    struct Fall
    {
        QString text;
        CodePage cp;
        QByteArray bytes;
    };
    const Fall faelle[] = {
        {QStringLiteral("Grüße °C"), CodePage::Win1252, QByteArray("Gr\xfc\xdf" "e \xb0" "C")},
        {QStringLiteral("€ – ‰"), CodePage::Win1252, QByteArray("\x80 \x96 \x89")},
        {QStringLiteral("Čidlo řž"), CodePage::Win1252, QByteArray("?idlo ?\x9e")},
        {QStringLiteral("Čidlo řž"), CodePage::Win1250, QByteArray("\xc8idlo \xf8\x9e")},
        {QStringLiteral("ÿ"), CodePage::Win1250, QByteArray("?")},
        {QStringLiteral("a😀b"), CodePage::Win1252, QByteArray("a?b")},   // one "?" for a surrogate pair
        {QStringLiteral("日本"), CodePage::Win1250, QByteArray("??")},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(ansi::kodieren(f.text, f.cp), f.bytes) << qPrintable(f.text);
    }
    // Base 3000 selects code page 1250; every other base tested, including 0, falls back to 1252.
    EXPECT_EQ(ansi::fuerSprache(3000), CodePage::Win1250);
    for (int basis : {1000, 2000, 5000, 0})
        EXPECT_EQ(ansi::fuerSprache(basis), CodePage::Win1252);
}

TEST(Ansi, EveryByteSurvivesARoundTrip)
{
    // All byte values except zero, which would end a buffer. In both code pages the 255 bytes must
    // decode to 255 characters and encode back unchanged.
    QByteArray alle;
    for (int b = 1; b < 256; ++b)
        alle.append(char(b));
    for (CodePage cp : {CodePage::Win1252, CodePage::Win1250}) {
        const QString text = ansi::dekodieren(alle, cp);
        EXPECT_EQ(text.size(), 255);
        EXPECT_EQ(ansi::kodieren(text, cp), alle);
    }
    EXPECT_EQ(ansi::dekodieren(QByteArray("\x8a\x9a"), CodePage::Win1250), QStringLiteral("Šš"));
    EXPECT_EQ(ansi::dekodieren(QByteArray("\xa3\xb9"), CodePage::Win1250), QStringLiteral("Łą"));
}

TEST(Ansi, BuffersHoldAt255BytesAndAClosingZero)
{
    char puffer[ansi::PufferGroesse];
    std::memset(puffer, 'z', sizeof puffer);
    // 400 characters do not fit, so the text is cut to 255 bytes. Index 254 holds the last
    // character and index 255 the closing zero.
    ansi::inPuffer(QString(400, QChar(0x00E4)), puffer, CodePage::Win1252);
    EXPECT_EQ(static_cast<unsigned char>(puffer[254]), 0xE4);
    EXPECT_EQ(puffer[255], 0);
    EXPECT_EQ(ansi::ausPuffer(puffer, CodePage::Win1252), QString(255, QChar(0x00E4)));

    ansi::inPuffer(QStringLiteral("kurz"), puffer, CodePage::Win1252);
    EXPECT_EQ(ansi::ausPuffer(puffer, CodePage::Win1252), QStringLiteral("kurz"));
    EXPECT_EQ(puffer[200], 0);   // the rest is cleared

    std::memset(puffer, 'q', sizeof puffer);   // a library that wrote no zero
    // With no zero in the buffer, ausPuffer stops after 255 bytes rather than reading past the
    // end.
    EXPECT_EQ(ansi::ausPuffer(puffer, CodePage::Win1250), QString(255, QLatin1Char('q')));
}

} // namespace
