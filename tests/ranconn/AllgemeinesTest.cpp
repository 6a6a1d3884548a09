// The connection list's store: loading with defaults and damaged values,
// saving, SetConnection, and the saved passwords in the credential store.
#include "RanconnTestHilfe.h"

using namespace ranconn;
using rctest::RanconnTest;

namespace {

// Fixture around one Allgemeines; laden reads it from the test store the base fixture fills.
class Verbindungsliste : public RanconnTest
{
protected:
    Allgemeines a;
    void laden() { a.SettingsLoad(); }
    // Names of the loaded records in list order.
    QStringList namen() const
    {
        QStringList l;
        for (const Anschluss &s : a.tabelle)
            l << s.Name;
        return l;
    }
};

TEST_F(Verbindungsliste, AFirstStartHasAnEmptyListAndTheDefaults)
{
    laden();
    EXPECT_EQ(a.Count(), 0);
    // Nothing stored: aktuell stays a default record, whose port, converter and off-hook time are
    // checked below.
    EXPECT_EQ(a.aktuell, Anschluss{});
    EXPECT_EQ(a.aktuell.Port, 2);
    EXPECT_EQ(a.aktuell.Converter, 6);
    EXPECT_EQ(a.aktuell.OffHookTime, 10);
    EXPECT_TRUE(a.aktuell.Name.isEmpty());
}

TEST_F(Verbindungsliste, StoredTextsBecomeNumbersAndFlags)
{
    struct Fall {
        const char *text;
        int16_t als16;
        bool schalter;
    };
    // Als16 returns the default 7 for non-numbers, text and values outside 16 bits (70000); halves
    // round to even (2.5 to 2, 3.5 to 4). AlsSchalter is true for any number other than 0 and for
    // "True".
    const Fall faelle[] = {
        {"3", 3, true},        {"-1", -1, true},      {"0", 0, false},    {" 12 ", 12, true},
        {"2.5", 2, true},      {"3.5", 4, true},      {"abc", 7, false},  {"", 7, false},
        {"70000", 7, true},    {"True", 7, true},     {"False", 7, false}, {"nan", 7, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(Allgemeines::Als16(QString::fromLatin1(f.text), 7), f.als16);
        EXPECT_EQ(Allgemeines::AlsSchalter(QString::fromLatin1(f.text)), f.schalter);
    }
    // The same 70000 fits the 32-bit reader.
    EXPECT_EQ(Allgemeines::Als32(QStringLiteral("70000"), 0), 70000);
}

TEST_F(Verbindungsliste, ACountThatDoesNotFitTheRecordsIsNeverTrustedBeyondThem)
{
    struct Fall {
        const char *count;
        QStringList namen;
    };
    // Two records are stored each time; Count is read as a number and never loads more than exist:
    // "9" gives both, "1" only A, while non-numbers, negatives, 0 and 40000 give none.
    const Fall faelle[] = {
        {"abc", {}}, {"-4", {}}, {"0", {}}, {"1", {"A"}}, {"2", {"A", "B"}}, {"40000", {}}, {"9", {"A", "B"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.count);
        speicher->werte.clear();
        satz(1, QStringLiteral("A"), 1);
        satz(2, QStringLiteral("B"), 3);
        speicher->werte[QStringLiteral("List")].insert(QStringLiteral("Count"), QString::fromLatin1(f.count));
        laden();
        EXPECT_EQ(namen(), f.namen);
    }
}

TEST_F(Verbindungsliste, DeletingTheMiddleRecordKeepsEveryFieldOfTheOthers)
{
    // Arguments as used here: index, name, port, remote flag, password marker, additional delay,
    // remote init string.
    satz(1, QStringLiteral("Lab"), 3, false, QString(), 150, QStringLiteral("ATZ1"));
    satz(2, QStringLiteral("Hall"), 4);
    satz(3, QStringLiteral("Pump"), 5, true, QString(), 2000, QStringLiteral("ATX3"));
    ausgewaehlt(QStringLiteral("Hall"));
    laden();
    const Anschluss eins = a.tabelle[0], drei = a.tabelle[2];
    // Deletes record 2, which was selected, so the first record becomes current.
    a.Loeschen(2);
    EXPECT_EQ(a.aktuell, eins);
    // The argument is the 1-based index of the selected record.
    ASSERT_TRUE(a.SettingsSave(1));

    // A fresh instance proves the save: the third record moved to place 2 with all fields, and no
    // Name3 key is left.
    Allgemeines neu;
    neu.SettingsLoad();
    ASSERT_EQ(neu.Count(), 2);
    EXPECT_EQ(neu.tabelle[0], eins);
    EXPECT_EQ(neu.tabelle[1], drei);
    EXPECT_EQ(neu.tabelle[1].AdditionalDelay, 2000);
    EXPECT_EQ(neu.tabelle[1].RemoteInitString, QStringLiteral("ATX3"));
    EXPECT_EQ(neu.aktuell, eins);
    EXPECT_EQ(wert(QStringLiteral("List"), QStringLiteral("Name3")), QStringLiteral("<missing>"));
    // flags as "-1" and "0"
    EXPECT_EQ(wert(QStringLiteral("List"), QStringLiteral("ConnectionIsRemote2")), QStringLiteral("-1"));
    EXPECT_EQ(wert(QStringLiteral("Selected"), QStringLiteral("OffHookEnabled")), QStringLiteral("0"));
}

TEST_F(Verbindungsliste, SetConnectionMakesAKnownRecordCurrentAndRefusesAnUnknownOne)
{
    satz(1, QStringLiteral("Lab"), 3);
    satz(2, QStringLiteral("Pump"), 5, true, QString(), 300, QStringLiteral("AT&F"));
    ausgewaehlt(QStringLiteral("Lab"));
    laden();
    // The Selected section before, to show a refused call writes nothing.
    const auto vorher = speicher->werte.value(QStringLiteral("Selected"));

    EXPECT_FALSE(a.SetConnection(QStringLiteral("Office")));
    EXPECT_EQ(speicher->werte.value(QStringLiteral("Selected")), vorher);
    EXPECT_EQ(a.aktuell.Name, QStringLiteral("Lab"));

    EXPECT_TRUE(a.SetConnection(QStringLiteral("Pump")));
    EXPECT_EQ(a.aktuell, a.tabelle[1]);
    EXPECT_EQ(a.aktuell.RemoteInitString, QStringLiteral("AT&F"));
    EXPECT_EQ(a.Gespeichert(QStringLiteral("Port")), QStringLiteral("5"));
    EXPECT_EQ(a.Gespeichert(QStringLiteral("AdditionalDelay")), QStringLiteral("300"));

    // When the store cannot write, SetConnection returns false and keeps the current record.
    speicher->schreibfehler = true;
    EXPECT_FALSE(a.SetConnection(QStringLiteral("Lab")));
    EXPECT_EQ(a.aktuell.Name, QStringLiteral("Pump"));
}

TEST_F(Verbindungsliste, SavingAnEmptyListWritesCountZeroAndNoSelection)
{
    satz(1, QStringLiteral("Lab"), 3);
    ausgewaehlt(QStringLiteral("Lab"));
    laden();
    a.Loeschen(1);
    // 0 selects nothing; only List with Count 0 is written.
    EXPECT_TRUE(a.SettingsSave(0));
    EXPECT_EQ(speicher->abschnitte(), QStringList{QStringLiteral("List")});
    EXPECT_EQ(speicher->schluessel(QStringLiteral("List")), QStringList{QStringLiteral("Count")});
    EXPECT_EQ(wert(QStringLiteral("List"), QStringLiteral("Count")), QStringLiteral("0"));
}

TEST_F(Verbindungsliste, ANewRecordStartsWithoutDelayInitStringOrSavedPassword)
{
    satz(1, QStringLiteral("Pump"), 5, true, Allgemeines::Marke, 500, QStringLiteral("ATZ"));
    ausgewaehlt(QStringLiteral("Pump"), Allgemeines::Marke);
    laden();
    a.SetConnection(QStringLiteral("Pump"));
    a.aktuell.Name = QStringLiteral("Pump 2");   // as the edit dialog leaves it
    // A new record copies aktuell but drops the delay, init string and password marker, and
    // becomes current.
    a.Anhaengen();
    ASSERT_EQ(a.Count(), 2);
    EXPECT_EQ(a.tabelle[1].PWC, QString());
    EXPECT_EQ(a.tabelle[1].AdditionalDelay, 0);
    EXPECT_EQ(a.tabelle[1].RemoteInitString, QString());
    EXPECT_EQ(a.aktuell, a.tabelle[1]);
}

// --- saved passwords ---------------------------------------------------------

class Passwoerter : public Verbindungsliste
{
protected:
    // Two records, Pump selected and made current, for each password test.
    void SetUp() override
    {
        Verbindungsliste::SetUp();
        satz(1, QStringLiteral("Lab"), 3);
        satz(2, QStringLiteral("Pump"), 5, true);
        ausgewaehlt(QStringLiteral("Pump"));
        laden();
        a.SetConnection(QStringLiteral("Pump"));
    }
};

TEST_F(Passwoerter, ASavedPasswordGoesToTheCredentialStoreAndOnlyAMarkerToTheSettings)
{
    // The secret is kept under the connection's name in the credential store; the settings hold
    // only the marker, and no stored value contains the password.
    ASSERT_TRUE(a.PasswortSetzen(QStringLiteral("kovinet")));
    ASSERT_TRUE(a.SettingsSave(2));
    EXPECT_EQ(tresor->eintraege.value(QStringLiteral("Pump")), QStringLiteral("kovinet"));
    EXPECT_EQ(wert(QStringLiteral("Selected"), QStringLiteral("PWC")), Allgemeines::Marke);
    EXPECT_EQ(wert(QStringLiteral("List"), QStringLiteral("PWC2")), Allgemeines::Marke);
    for (const QString &w : alleWerte())
        EXPECT_FALSE(w.contains(QStringLiteral("kovinet"))) << w.toStdString();

    QString pw;
    EXPECT_EQ(a.GespeichertesPasswort(pw), Tresor::Ergebnis::Ok);
    EXPECT_EQ(pw, QStringLiteral("kovinet"));

    // An empty password removes it.
    ASSERT_TRUE(a.PasswortSetzen(QString()));
    a.SettingsSave(2);
    EXPECT_TRUE(tresor->eintraege.isEmpty());
    EXPECT_EQ(wert(QStringLiteral("Selected"), QStringLiteral("PWC")), QString());
    EXPECT_EQ(a.GespeichertesPasswort(pw), Tresor::Ergebnis::NichtGefunden);
}

TEST_F(Passwoerter, WithoutACredentialStoreNothingIsSaved)
{
    // The store does not answer: setting fails and no marker is written.
    tresor->antwortet = false;
    EXPECT_FALSE(a.PasswortSetzen(QStringLiteral("kovinet")));
    a.SettingsSave(2);
    EXPECT_EQ(wert(QStringLiteral("Selected"), QStringLiteral("PWC")), QString());
    EXPECT_FALSE(alleWerte().contains(QStringLiteral("kovinet")));
    QString pw;
    EXPECT_EQ(a.GespeichertesPasswort(pw), Tresor::Ergebnis::NichtGefunden);

    // A marker whose secret cannot be read counts as nothing saved.
    tresor->antwortet = true;
    ASSERT_TRUE(a.PasswortSetzen(QStringLiteral("kovinet")));
    a.SettingsSave(2);
    // The marker is on disk but the store no longer answers: KeinTresor, and pw stays empty.
    tresor->antwortet = false;
    EXPECT_EQ(a.GespeichertesPasswort(pw), Tresor::Ergebnis::KeinTresor);
    EXPECT_TRUE(pw.isEmpty());
}

TEST_F(Passwoerter, RenameAndDeleteCarryThePasswordAlongOnlyWhenTheListIsSaved)
{
    a.PasswortSetzen(QStringLiteral("kovinet"));
    a.SettingsSave(2);

    a.tabelle[1].Name = QStringLiteral("Pumping station");   // what the edit dialog does
    // The store entry keeps the old name until the list is saved.
    a.Umbenannt(QStringLiteral("Pump"), QStringLiteral("Pumping station"));
    EXPECT_EQ(tresor->eintraege.keys(), QStringList{QStringLiteral("Pump")});   // not saved yet
    a.SettingsSave(2);
    EXPECT_EQ(tresor->eintraege.keys(), QStringList{QStringLiteral("Pumping station")});
    QString pw;
    EXPECT_EQ(a.GespeichertesPasswort(pw), Tresor::Ergebnis::Ok);
    EXPECT_EQ(pw, QStringLiteral("kovinet"));

    // A list that is thrown away (dialog cancelled) leaves the store alone.
    {
        // A list changed and discarded without saving leaves the store as it was.
        Allgemeines verworfen;
        verworfen.SettingsLoad();
        verworfen.Loeschen(2);
    }
    EXPECT_EQ(tresor->eintraege.size(), 1);

    a.Loeschen(2);
    // Deleting and saving removes the deleted record's secret.
    a.SettingsSave(1);
    EXPECT_TRUE(tresor->eintraege.isEmpty());
}

TEST_F(Passwoerter, APasswordOfAnOlderVersionIsMovedIntoTheCredentialStoreOnce)
{
    // The older form: one character per password character; the host knows
    // how to read it back.
    const auto altform = [](const QString &s) {
        QString klar;
        for (QChar c : s)
            klar += QChar(c.unicode() ^ 0x20);
        return klar;
    };
    Umgebung::setzeAltform(altform);
    struct Fall {
        bool tresorDa;
        QString pwc, erwartet;
    };
    const QString alt = QStringLiteral("KOVINET");   // "kovinet" scrambled
    // An old value moves into the store and becomes the marker; without a store it is dropped; "0"
    // and empty stay as they are. The old form never remains in the settings.
    const Fall faelle[] = {
        {true, alt, Allgemeines::Marke}, {false, alt, QString()}, {true, QStringLiteral("0"), QStringLiteral("0")},
        {true, QString(), QString()},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.pwc.toStdString() + (f.tresorDa ? " with store" : " without store"));
        speicher->werte.clear();
        tresor->eintraege.clear();
        tresor->antwortet = f.tresorDa;
        satz(1, QStringLiteral("Lab"), 3);
        satz(2, QStringLiteral("Pump"), 5, true, f.pwc);
        ausgewaehlt(QStringLiteral("Pump"), f.pwc);
        laden();
        EXPECT_EQ(wert(QStringLiteral("List"), QStringLiteral("PWC2")), f.erwartet);
        EXPECT_EQ(wert(QStringLiteral("Selected"), QStringLiteral("PWC")), f.erwartet);
        EXPECT_EQ(a.tabelle[1].PWC, f.erwartet);
        EXPECT_FALSE(alleWerte().contains(alt));
        if (f.erwartet == Allgemeines::Marke)
            EXPECT_EQ(tresor->eintraege.value(QStringLiteral("Pump")), QStringLiteral("kovinet"));
        else
            EXPECT_TRUE(tresor->eintraege.isEmpty());
    }
}

} // namespace
