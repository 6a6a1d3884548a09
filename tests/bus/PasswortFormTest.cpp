// The saved form of modem passwords.
#include "bus/PasswortForm.h"

#include "base/SpeicherImSpeicher.h"

#include <gtest/gtest.h>

namespace {

// With key 0x5A, 'a' (0x61) becomes 0x3B, while 'b' (0x62) becomes 0x38 and is then lowered by its
// position 1 to 0x37.
TEST(PasswortForm, EachCharacterIsKeyedAndLoweredByItsPosition)
{
    const quint8 k = 0x5A;
    const QString s = passwort::Verschluesseln("ab", k);
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s.at(0).unicode(), 'a' ^ k);
    EXPECT_EQ(s.at(1).unicode(), ('b' ^ k) - 1);

    // Every byte value except 0 is round-tripped. Plain letters and two high bytes are
    // round-tripped too, each under the lowest key, a middle key and the highest key.
    QByteArray alle;
    for (int b = 1; b < 256; ++b)
        alle.append(char(b));
    for (const QByteArray &pw : {QByteArray("geheim"), QByteArray("\xfc\xdf"), alle}) {
        for (quint8 key : {quint8(0), quint8(0x5A), quint8(0xFF)})
            EXPECT_EQ(passwort::Entschluesseln(passwort::Verschluesseln(pw, key), key), pw);
    }
    // Nothing saved.
    EXPECT_TRUE(passwort::Entschluesseln(QStringLiteral("0"), k).isEmpty());
    EXPECT_TRUE(passwort::Entschluesseln(QString(), k).isEmpty());
    EXPECT_FALSE(passwort::IstGespeichert(QStringLiteral("0")));
    // At most 255 characters fit the bus buffer.
    EXPECT_EQ(passwort::Verschluesseln(QByteArray(300, 'x'), k).size(), 255);
}

TEST(PasswortForm, KeyComesFromTheSettingsWithTheBuiltInDefault)
{
    SpeicherImSpeicher speicher;
    // Without a settings store, or with no PasswordKey entry, the built-in default key is used.
    EXPECT_EQ(passwort::Schluessel(nullptr), passwort::StandardSchluessel);
    EXPECT_EQ(passwort::Schluessel(&speicher), passwort::StandardSchluessel);
    speicher.schreiben(QStringLiteral("Ostrani"), QStringLiteral("Connection"), QStringLiteral("PasswordKey"),
                       QStringLiteral("17"));
    EXPECT_EQ(passwort::Schluessel(&speicher), 17);
    // 300 does not fit a one-byte key, so the key falls back to the default instead of being cut
    // down.
    speicher.schreiben(QStringLiteral("Ostrani"), QStringLiteral("Connection"), QStringLiteral("PasswordKey"),
                       QStringLiteral("300"));
    EXPECT_EQ(passwort::Schluessel(&speicher), passwort::StandardSchluessel);
}

} // namespace
