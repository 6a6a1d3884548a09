/*
 * Checks the folder-based settings store. Values written under a store name, a section and a key
 * survive into a fresh instance on the same folder. A "/" or "\" inside a section or key name
 * stays literal, and deletes work per section and per key. A folder that cannot be written gives
 * error 75, which the settings layer turns into exactly one message box.
 */
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/QtSpeicher.h"
#include "support/TestMeldungen.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(QtSpeicher, KeepsSectionsAndKeysApartAndPersists)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    {
        QtSpeicher s(ordner.path());
        // schreiben returns a SpeicherFehler that tests false when nothing went wrong, so every
        // EXPECT_FALSE here means the call succeeded.
        EXPECT_FALSE(s.schreiben("Ostrani", "MDI Settings", "BackColor of read only elements", "14811135"));
        EXPECT_FALSE(s.schreiben("Ostrani", "Recent Files", "RecentFile1", "/d/a, b.lx1"));
        EXPECT_FALSE(s.schreiben("Ostrani", "Options", "Legends", "True"));
        EXPECT_FALSE(s.schreiben("Ostrani", "a/b", "k", "1"));
        EXPECT_FALSE(s.schreiben("Ostrani", "a\\c", "k/x", "2"));
        EXPECT_FALSE(s.schreiben("Ranconn_Connections", "List", "Count", "3"));
        // Deleting a key that is not there is not an error.
        EXPECT_FALSE(s.loescheSchluessel("Ostrani", "Options", "fehlt"));
        // sichern writes to disk, and the end of this scope destroys the instance before a new one
        // reads the same folder.
        EXPECT_FALSE(s.sichern());
    }
    QtSpeicher s(ordner.path());
    EXPECT_EQ(s.lesen("Ostrani", "MDI Settings", "BackColor of read only elements"), "14811135");
    EXPECT_EQ(s.lesen("Ostrani", "Recent Files", "RecentFile1"), "/d/a, b.lx1");
    EXPECT_EQ(s.lesen("Ostrani", "Options", "Legends"), "True");
    EXPECT_EQ(s.lesen("Ostrani", "Options", "fehlt", "vorgabe"), "vorgabe");
    EXPECT_EQ(s.lesen("Ranconn_Connections", "List", "Count"), "3");
    // Keys stay under their own store name: Count was written only under the second store.
    EXPECT_FALSE(s.vorhanden("Ostrani", "List", "Count"));

    // A "/" or "\" in a name stays part of that name.
    EXPECT_TRUE(s.vorhanden("Ostrani", "a/b", "k"));
    // Section a/b must not become a group a holding a key b/k, so a has no keys and b/k is not
    // found under it.
    EXPECT_TRUE(s.schluessel("Ostrani", "a").isEmpty());
    EXPECT_FALSE(s.vorhanden("Ostrani", "a", "b/k"));
    EXPECT_EQ(s.schluessel("Ostrani", "a\\c"), QStringList({"k/x"}));
    EXPECT_EQ(s.lesen("Ostrani", "a\\c", "k/x"), "2");

    EXPECT_FALSE(s.loescheAbschnitt("Ostrani", "a/b"));
    EXPECT_FALSE(s.vorhanden("Ostrani", "a/b", "k"));
    EXPECT_TRUE(s.vorhanden("Ostrani", "a\\c", "k/x"));
    EXPECT_FALSE(s.loescheSchluessel("Ostrani", "Options", "Legends"));
    EXPECT_FALSE(s.vorhanden("Ostrani", "Options", "Legends"));
}

TEST(QtSpeicher, AStoreThatCannotBeWrittenReportsItThroughTheSettings)
{
    // A path below a device file can never be a folder, so every write fails.
    QtSpeicher s(QStringLiteral("/dev/null/kein-ordner"));
    const SpeicherFehler f = s.schreiben("Ostrani", "Options", "Legends", "True");
    EXPECT_EQ(f.nummer, 75);

    TestMeldungen meldungen;
    Kontext ctx;
    ctx.speicher = &s;
    ctx.meldungen = &meldungen;
    Einstellungen e(ctx);
    e.SaveLegendOption();
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    // The message ends with the section label in parentheses, then the error number and its text
    // on a new line.
    EXPECT_TRUE(meldungen.letzte().text.endsWith(" (Optionen)\n75: Path/File access error"));
}
