// The rules of the edit dialog's OK, in their order, without the widgets.
#include "RanconnTestHilfe.h"

#include "ranconn/EditPruefung.h"

using namespace ranconn;
using rctest::RanconnTest;

namespace {

// Loads two records, local "Lab" on port 3 and remote "Pump" on port 4, and makes "Lab" current.
class EditOk : public RanconnTest
{
protected:
    Allgemeines a;
    void SetUp() override
    {
        RanconnTest::SetUp();
        satz(1, QStringLiteral("Lab"), 3);
        satz(2, QStringLiteral("Pump"), 4, true);
        ausgewaehlt(QStringLiteral("Lab"));
        a.SettingsLoad();
        // aktuell starts as a copy of the first row, so the tests can detect any write by
        // comparing against it.
        a.aktuell = a.tabelle[0];
    }
    // Port 3 is one the fake finds, so the port test passes for this input.
    static EditEingabe lokal(const QString &name)
    {
        EditEingabe e;
        e.port = 3;
        e.locName = name;
        e.minuten = QStringLiteral("10");
        return e;
    }
    // Port 4 is also found by the fake; converter 0 and a remote number make the input a complete
    // remote entry.
    static EditEingabe fern(const QString &name, const QString &nummer)
    {
        EditEingabe e;
        e.remote = true;
        e.port = 4;
        e.converter = 0;
        e.name = name;
        e.number = nummer;
        e.minuten = QStringLiteral("15");
        return e;
    }
};

TEST_F(EditOk, RefusesEntriesWithTheirTextAndField)
{
    // The full refusal text, including the list of allowed characters.
    const QString zeichen = QStringLiteral("Number not valid!\nLegal characters are: 0123456789() -/,!W^");
    struct Fall {
        const char *was;
        EditEingabe e;
        QString meldung;
        EditFeld fokus;
    };
    // Takes the input by value, so each case changes only its own copy.
    auto minuten = [](EditEingabe e, const char *m, bool an) {
        e.minuten = QString::fromLatin1(m);
        e.offHook = an;
        return e;
    };
    // Each case is valid except for one field, so the message shows which rule refused it: a
    // bracket or an empty label, an empty number or a character outside the allowed set
    // (lower-case w included), minutes outside 1 to 300 or not a whole number, and a name used by
    // another record. Minutes are checked even with off-hook cleared, but then no field gets the
    // focus.
    const Fall faelle[] = {
        {"local label with [", lokal(QStringLiteral("Office [2]")), QStringLiteral("Lable not valid!"), EditFeld::LocName},
        {"remote label with [", fern(QStringLiteral("Office [2]"), QStringLiteral("1")), QStringLiteral("Lable not valid!"), EditFeld::Name},
        {"empty local label", lokal(QString()), QStringLiteral("Lable not valid!"), EditFeld::LocName},
        {"empty number", fern(QStringLiteral("Far"), QString()), QStringLiteral("Number not valid!"), EditFeld::Number},
        {"letter P", fern(QStringLiteral("Far"), QStringLiteral("0301P5")), zeichen, EditFeld::Number},
        {"lower-case w", fern(QStringLiteral("Far"), QStringLiteral("0w1")), zeichen, EditFeld::Number},
        {"0 minutes", minuten(lokal(QStringLiteral("New")), "0", true), QStringLiteral("Input not valid! Please enter a number between 1 and 300!"), EditFeld::Minuten},
        {"301 minutes", minuten(lokal(QStringLiteral("New")), "301", true), QStringLiteral("Input not valid! Please enter a number between 1 and 300!"), EditFeld::Minuten},
        {"2.5 minutes", minuten(lokal(QStringLiteral("New")), "2.5", true), QStringLiteral("Input not valid! Please enter a number between 1 and 300!"), EditFeld::Minuten},
        {"no minutes, box cleared", minuten(lokal(QStringLiteral("New")), "", false), QStringLiteral("Input not valid! Please enter a number between 1 and 300!"), EditFeld::Keins},
        {"minutes -5", minuten(fern(QStringLiteral("Far"), QStringLiteral("1")), "-5", true), QStringLiteral("Input not valid! Please enter a number between 1 and 300!"), EditFeld::Minuten},
        {"name of another record", lokal(QStringLiteral("Pump")), QStringLiteral("Entry is already present: Pump"), EditFeld::LocName},
        {"remote, name taken", fern(QStringLiteral("Lab"), QStringLiteral("1")), QStringLiteral("Entry is already present: Lab"), EditFeld::Name},
    };
    const Anschluss vorher = a.aktuell;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // Each case runs once as an add (index 0) and once as an edit of "Lab" (index 1).
        for (int editIndex : {0, 1}) {
            // Editing "Lab" under the name "Lab" is skipped, because a record may keep its own
            // name.
            if (editIndex == 1 && (f.e.remote ? f.e.name : f.e.locName) == QLatin1String("Lab"))
                continue;
            // "Pump" belongs to record 2, so it is refused even while record 1 is being edited.
            const EditErgebnis r = EditPruefung::Ok(a, editIndex, f.e);
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.meldung, f.meldung);
            EXPECT_EQ(r.fokus, f.fokus);
            // A refused OK stores nothing.
            EXPECT_EQ(a.aktuell, vorher);
            // The table row for "Lab" also keeps its name after every refusal.
            EXPECT_EQ(a.tabelle[0].Name, QStringLiteral("Lab"));
        }
    }
}

TEST_F(EditOk, AcceptsWhatTheRulesAllow)
{
    struct Fall {
        const char *was;
        int editIndex;
        EditEingabe e;
    };
    EditEingabe eins = lokal(QStringLiteral("New"));
    eins.minuten = QStringLiteral("1");
    EditEingabe dreihundert = fern(QStringLiteral("Far"), QStringLiteral("0(301) 555-12,W^!/3"));
    dreihundert.minuten = QStringLiteral("300");
    const Fall faelle[] = {
        {"1 minute", 0, eins},
        {"300 minutes, W commas caret", 0, dreihundert},
        {"renamed to its own name", 1, lokal(QStringLiteral("Lab"))},
        {"renamed to a free name", 1, lokal(QStringLiteral("Lab 2"))},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // Each case gets its own copy, because an accepted OK writes into the table it is given.
        Allgemeines b = a;
        EXPECT_TRUE(EditPruefung::Ok(b, f.editIndex, f.e).ok);
    }
}

TEST_F(EditOk, ALocalRecordGetsNumberZeroAndAnEditWritesTheRecord)
{
    EditEingabe e = lokal(QStringLiteral("Cellar"));
    e.port = 1;
    // The port and converter are stored exactly as entered, with no port test against the fake's
    // list here.
    e.converter = 9;
    ASSERT_TRUE(EditPruefung::Ok(a, 0, e).ok);
    EXPECT_EQ(a.aktuell.Number, QStringLiteral("0"));
    EXPECT_EQ(a.aktuell.Name, QStringLiteral("Cellar"));
    EXPECT_EQ(a.aktuell.Port, 1);
    EXPECT_EQ(a.aktuell.Converter, 9);
    EXPECT_EQ(a.EditedName, QStringLiteral("Cellar"));
    EXPECT_EQ(a.Count(), 2);   // a new record is appended by the list, not here

    // An edit of the remote record writes it and reports the change.
    a.tabelle[1].AdditionalDelay = 250;
    EditEingabe f = fern(QStringLiteral("Pump"), QStringLiteral("0301-555"));
    f.converter = 0;
    f.minuten = QStringLiteral("12");
    f.offHook = true;
    // Index 2 is "Pump". satz stored its time as 10 + 2 = 12, so this edit changes nothing and
    // RecordChanged stays false.
    ASSERT_TRUE(EditPruefung::Ok(a, 2, f).ok);
    EXPECT_FALSE(a.RecordChanged);   // as stored
    f.minuten = QStringLiteral("45");
    // Changing the minutes from 12 to 45 makes the edit a real change.
    ASSERT_TRUE(EditPruefung::Ok(a, 2, f).ok);
    EXPECT_TRUE(a.RecordChanged);
    EXPECT_EQ(a.tabelle[1].OffHookTime, 45);
    EXPECT_EQ(a.tabelle[1].AdditionalDelay, 250);
    // After the edit, aktuell mirrors the row that was just written.
    EXPECT_EQ(a.aktuell, a.tabelle[1]);
}

TEST_F(EditOk, ThePortIsTestedWithConverterSixAndABusErrorBlocksOk)
{
    EditEingabe e = lokal(QStringLiteral("New"));
    e.converter = 0;
    ASSERT_TRUE(EditPruefung::Ok(a, 0, e).ok);
    // The port is opened with baud 4800 and converter 6 even though the input asks for converter
    // 0, and it is closed again after a successful open.
    EXPECT_EQ(bus->aufrufe, (QStringList{QStringLiteral("open 3 4800 6"), QStringLiteral("close")}));

    // No serial port found: nothing is shown, OK reports the failed test.
    bus->ports.clear();
    bus->aufrufe.clear();
    // Port 0 is not in the cleared list, so the fake's open fails with -3.
    e.port = 0;
    setzeSprachbasis(1000);
    EditErgebnis r = EditPruefung::Ok(a, 0, e);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.meldung, QStringLiteral("Fehler-3: message -3"));   // German, bus offset 0
    EXPECT_EQ(bus->aufrufe, QStringList{QStringLiteral("open 0 4800 6")});   // nothing to close
    setzeSprachbasis(5000);
    // BusFehlerText chooses its prefix from the current language base.
    EXPECT_EQ(EditPruefung::BusFehlerText(-2), QStringLiteral("Erreur-2: message 16382"));
}

TEST_F(EditOk, WhileAConnectionIsOpenThePortIsNotOpenedForTheTest)
{
    // With a connection open, the port is never opened for the test, not even the one the fake
    // would report as busy.
    bus->anschlussOffen = true;
    bus->oeffnen.insert(3, -2);   // it would be busy: it is ours
    EXPECT_TRUE(EditPruefung::Ok(a, 0, lokal(QStringLiteral("New"))).ok);
    EXPECT_TRUE(bus->aufrufe.isEmpty());
    EditEingabe ohnePort = lokal(QStringLiteral("New"));
    ohnePort.port = 0;
    EXPECT_FALSE(EditPruefung::Ok(a, 0, ohnePort).ok);
    // Port 0 is still refused, and without any bus call, so this refusal comes from the port
    // number alone.
    EXPECT_TRUE(bus->aufrufe.isEmpty());
}

} // namespace
