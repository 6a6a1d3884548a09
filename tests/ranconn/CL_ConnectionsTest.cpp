// The connection manager on screen: the list, its captions and selection,
// add, edit and delete through the edit dialog, and a restart.
#include "RanconnTestHilfe.h"

#include "ranconn/CL_Anschluesse.h"
#include "ranconn/CL_Connections.h"
#include "ranconn/frm_Edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace ranconn;
using rctest::RanconnTest;

namespace {

// Builds a connection manager widget over the fakes of RanconnTest and drives its edit dialog
// through scripts queued on rueck.
class Verbindungen : public RanconnTest
{
protected:
    // Kept in a unique_ptr so that neu() can throw the widget away and build a new one that reads
    // the store again; the tests use this as a restart.
    std::unique_ptr<CL_Connections> c;
    void neu()
    {
        // The old widget is destroyed before the new one is built, so two managers never exist at
        // the same time.
        c.reset();
        c = std::make_unique<CL_Connections>();
        c->SetLanguage(2000);
        c->resize(360, 240);
        // The widget must be shown, because the tests check isVisible on its buttons and on dialog
        // fields, and isVisible is false while the parent window is hidden.
        c->show();
    }
    // Returns the captions of all rows in display order; the tests expect each one as "Name
    // [COMn]" for local and remote records alike.
    QStringList zeilen() const
    {
        QStringList l;
        for (int i = 0; i < c->Anschluesse()->liste()->count(); ++i)
            l << c->Anschluesse()->liste()->item(i)->text();
        return l;
    }
    // A dialog script: fills the entries and presses OK; the dialog is
    // accepted when OK passed.
    static std::function<int(QDialog &)> fuellen(std::function<void(frm_Edit &)> eintragen)
    {
        // eintragen is captured by value, so the script stays valid after the caller's lambda is
        // gone. The static_cast assumes that the only dialog the manager shows is a frm_Edit.
        return [eintragen](QDialog &d) {
            auto &e = static_cast<frm_Edit &>(d);
            eintragen(e);
            QTest::mouseClick(e.btn_Ok, Qt::LeftButton);
            // If validation refused the OK, the dialog was never accepted and result() stays at
            // its initial Rejected value, so the manager treats the dialog as cancelled.
            return d.result();
        };
    }
    // The button is looked up by object name, and findChild gives null for a name it does not
    // find, so the name must match exactly.
    void klick(const char *knopf) { QTest::mouseClick(c->findChild<QPushButton *>(QLatin1String(knopf)), Qt::LeftButton); }
};

// Three stored records, the second one remote, each loaded again under a different stored
// selection.
TEST_F(Verbindungen, CaptionsSelectionAndTheNameSearch)
{
    satz(1, QStringLiteral("Lab"), 3);
    satz(2, QStringLiteral("Pump"), 12, true);
    satz(3, QStringLiteral("Hall"), 4);
    struct Fall {
        const char *gespeichert;
        int zeile;
    };
    // A stale name selects the first row, an empty one the last.
    const Fall faelle[] = {{"Pump", 1}, {"Gone", 0}, {"", 2}};
    // Each case rewrites the stored selection and then rebuilds the widget, because the selection
    // is read only when the widget loads.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.gespeichert);
        ausgewaehlt(QString::fromLatin1(f.gespeichert));
        neu();
        EXPECT_EQ(zeilen(), (QStringList{"Lab [COM3]", "Pump [COM12]", "Hall [COM4]"}));
        // ListIndex is zero-based: "Pump" is stored as record 2 and shows as row 1, and the
        // selected row also reports its tick through Item.
        EXPECT_EQ(c->Anschluesse()->ListIndex(), f.zeile);
        EXPECT_TRUE(c->Anschluesse()->Item(f.zeile));
    }
    // List gives the bare name without the port; index 3 is one past the three rows and gives an
    // empty string.
    EXPECT_EQ(c->Anschluesse()->List(0), QStringLiteral("Lab"));
    EXPECT_EQ(c->Anschluesse()->List(3), QString());
    EXPECT_EQ(c->Liste_SucheName(QStringLiteral("Hall")), 2);
    // An unknown name gives 0, the same as the first row, so this result does not tell "first"
    // from "not found".
    EXPECT_EQ(c->Liste_SucheName(QStringLiteral("Office")), 0);
    EXPECT_EQ(c->ItemCount(), 3);
    EXPECT_FALSE(c->Anschluesse()->Item(-1));
    c->Anschluesse()->setListIndex(7);   // ignored
    // The out-of-range index leaves the selection from the last case, the empty name, which is row
    // 2.
    EXPECT_EQ(c->Anschluesse()->ListIndex(), 2);
}

// With nothing in the store, the getters return the defaults: port 2, converter 6 and an off-hook
// time of 10.
TEST_F(Verbindungen, AFirstStartShowsAnEmptyListWithEditAndDeleteOff)
{
    neu();
    EXPECT_EQ(c->ItemCount(), 0);
    EXPECT_EQ(c->GetName(), QString());
    EXPECT_EQ(c->GetPort(), 2);
    EXPECT_EQ(c->GetConverter(), 6);
    EXPECT_EQ(c->GetAutoOffHookTime(), 10);
    // Edit and delete stay disabled until there is a row to select; add is always possible.
    EXPECT_FALSE(c->findChild<QPushButton *>(QStringLiteral("btn_edit"))->isEnabled());
    EXPECT_FALSE(c->findChild<QPushButton *>(QStringLiteral("btn_delete"))->isEnabled());
    EXPECT_TRUE(c->findChild<QPushButton *>(QStringLiteral("btn_add"))->isEnabled());
    // setEditButtons(false) hides the add button, which is still enabled.
    c->setEditButtons(false);
    EXPECT_FALSE(c->findChild<QPushButton *>(QStringLiteral("btn_add"))->isVisible());
    // Saving an empty list still writes the count, as "0".
    EXPECT_TRUE(c->SettingsSave());
    EXPECT_EQ(wert(QStringLiteral("List"), QStringLiteral("Count")), QStringLiteral("0"));
}

TEST_F(Verbindungen, AddRenameDeleteAndRestartWithThePasswordFollowing)
{
    neu();
    // The spies are attached before any click, so every emission from the adds, the edit and the
    // delete is counted.
    QSignalSpy umbenannt(c.get(), &CL_Connections::ItemChangeName);
    QSignalSpy geloescht(c.get(), &CL_Connections::ItemDelete);
    QSignalSpy geaendert(c.get(), &CL_Connections::Change);

    // Scripts are used in the order the dialogs appear, so the first add gets this one and the
    // second add gets the next.
    rueck.dialogSkripte.push_back(fuellen([](frm_Edit &e) {
        e.txb_LocName->setText(QStringLiteral("Lab"));
        e.cmb_ComPorts->setCurrentIndex(1);   // COM3
    }));
    klick("btn_add");
    rueck.dialogSkripte.push_back(fuellen([](frm_Edit &e) {
        // The kind is switched before the remote fields are filled, because txb_Name is shown only
        // for a remote connection.
        QTest::mouseClick(e.img_remote[1], Qt::LeftButton);   // the picture chooses the kind
        e.txb_Name->setText(QStringLiteral("Pump"));
        e.txb_Number->setText(QStringLiteral("0301-555,W"));
        e.opt_Converter.value(0)->setChecked(true);
        e.cmb_ComPorts->setCurrentIndex(2);   // COM4
    }));
    klick("btn_add");
    // Each new record is appended at the end and becomes the selection, so the second add leaves
    // row 1 selected.
    EXPECT_EQ(zeilen(), (QStringList{"Lab [COM3]", "Pump [COM4]"}));
    EXPECT_EQ(c->Anschluesse()->ListIndex(), 1);
    // Change fires once for each accepted add.
    EXPECT_EQ(geaendert.count(), 2);
    EXPECT_TRUE(rueck.meldungen.empty());
    ASSERT_TRUE(c->SettingsSave());
    EXPECT_EQ(c->GetName(), QStringLiteral("Pump"));
    EXPECT_TRUE(c->GetConnectionIsRemote());
    // Off-hook is on although the script never touched it, because the dialog starts with that box
    // ticked.
    EXPECT_TRUE(c->GetAutoOffHookEnabled());
    EXPECT_EQ(c->GetNumber(), QStringLiteral("0301-555,W"));
    // The local record is stored with the number "0".
    EXPECT_EQ(wert(QStringLiteral("List"), QStringLiteral("Number1")), QStringLiteral("0"));

    // The host saves the password after a successful login.
    ASSERT_TRUE(c->SetPasswordSaved(QStringLiteral("kovinet")));
    // Whatever GetPasswordSaved now returns is recognised as a saved password.
    EXPECT_TRUE(Allgemeines::PasswortGespeichert(c->GetPasswordSaved()));

    // Rename the remote connection.
    rueck.dialogSkripte.push_back(fuellen([](frm_Edit &e) {
        EXPECT_TRUE(e.opt_remote[0]->isHidden());   // only its own kind is offered
        EXPECT_FALSE(e.opt_Converter.value(7)->isEnabled());
        e.txb_Name->setText(QStringLiteral("Pumping station"));
    }));
    klick("btn_edit");
    ASSERT_EQ(umbenannt.count(), 1);
    // The signal carries the old name first and the new name second.
    EXPECT_EQ(umbenannt[0], (QVariantList{QStringLiteral("Pump"), QStringLiteral("Pumping station")}));
    c->SettingsSave();
    // After the save, the credential store holds one entry under the new name, so the password
    // moved with the rename.
    EXPECT_EQ(tresor->eintraege.keys(), QStringList{QStringLiteral("Pumping station")});

    // Delete the local one: asked first, No the default; No keeps it.
    c->Anschluesse()->setListIndex(0);
    // The answers are used first in, first out: No for the first delete and Yes for the second.
    rueck.antworten = {ranconn::mb::No, ranconn::mb::Yes};
    klick("btn_delete");
    ASSERT_EQ(rueck.meldungen.size(), 1u);
    EXPECT_TRUE(rueck.meldungen[0].text.contains(QStringLiteral("\"Lab\"")));
    // The question uses Yes/No with the second button as default, so pressing Enter keeps the
    // record.
    EXPECT_EQ(rueck.meldungen[0].stil, ranconn::mb::YesNo | ranconn::mb::Question | ranconn::mb::DefaultButton2);
    EXPECT_EQ(geloescht.count(), 0);
    EXPECT_EQ(zeilen().size(), 2);
    klick("btn_delete");
    ASSERT_EQ(geloescht.count(), 1);
    EXPECT_EQ(geloescht[0][0].toString(), QStringLiteral("Lab"));
    // Once row 0 is gone, the remaining record moves up to index 0 and is selected.
    EXPECT_EQ(c->Anschluesse()->ListIndex(), 0);
    c->SettingsSave();

    // The restart reads back only what the SettingsSave calls before it wrote.
    neu();
    EXPECT_EQ(zeilen(), QStringList{"Pumping station [COM4]"});
    QString pw;
    EXPECT_EQ(c->GespeichertesPasswort(pw), Tresor::Ergebnis::Ok);
    EXPECT_EQ(pw, QStringLiteral("kovinet"));
    // The password comes back from the credential store but appears in no value of the plain
    // store.
    for (const QString &w : alleWerte())
        EXPECT_FALSE(w.contains(QStringLiteral("kovinet")));

    // Deleting it takes the password along.
    rueck.antworten = {ranconn::mb::Yes};
    klick("btn_delete");
    c->SettingsSave();
    // After this delete and save, the credential store is empty again.
    EXPECT_TRUE(tresor->eintraege.isEmpty());
}

TEST_F(Verbindungen, CancelAndARefusedEntryLeaveListAndSelectionAsTheyWere)
{
    satz(1, QStringLiteral("Lab"), 3);
    satz(2, QStringLiteral("Hall"), 4);
    ausgewaehlt(QStringLiteral("Lab"));
    neu();
    QSignalSpy umbenannt(c.get(), &CL_Connections::ItemChangeName);
    QSignalSpy geaendert(c.get(), &CL_Connections::Change);
    // A copy of the current record, so the test can prove that neither cancelled dialog wrote into
    // it.
    const Anschluss vorher = c->allgemeines().aktuell;

    // Add, a refused label, then Cancel.
    rueck.dialogSkripte.push_back([](QDialog &d) {
        auto &e = static_cast<frm_Edit &>(d);
        e.txb_LocName->setText(QStringLiteral("Hall"));
        QTest::mouseClick(e.btn_Ok, Qt::LeftButton);
        EXPECT_TRUE(e.isVisible());
        QTest::mouseClick(e.btn_Cancel, Qt::LeftButton);
        return d.result();
    });
    klick("btn_add");
    ASSERT_EQ(rueck.meldungen.size(), 1u);
    EXPECT_EQ(rueck.meldungen[0].text, QStringLiteral("Entry is already present: Hall"));
    // The message uses the edit title even though the dialog was opened by add.
    EXPECT_EQ(rueck.meldungen[0].titel, QStringLiteral("Edit Logger Connection"));
    EXPECT_EQ(rueck.meldungen[0].stil, mb::Exclamation);

    // Edit, renamed in the box, then Cancel.
    rueck.dialogSkripte.push_back([](QDialog &d) {
        static_cast<frm_Edit &>(d).txb_LocName->setText(QStringLiteral("Other"));
        return int(QDialog::Rejected);
    });
    klick("btn_edit");

    EXPECT_EQ(zeilen(), (QStringList{"Lab [COM3]", "Hall [COM4]"}));
    EXPECT_EQ(c->Anschluesse()->ListIndex(), 0);
    EXPECT_EQ(c->allgemeines().aktuell, vorher);
    EXPECT_EQ(umbenannt.count(), 0);
    // Neither the rename signal nor Change fired for the refused add or the cancelled edit.
    EXPECT_EQ(geaendert.count(), 0);
}

// The fake makes port 3 fail to open with -2, so editing the record on port 3 is stopped before
// any dialog is shown.
TEST_F(Verbindungen, ARecordWhosePortCannotBeOpenedIsNotOpenedForEditing)
{
    satz(1, QStringLiteral("Lab"), 3);
    ausgewaehlt(QStringLiteral("Lab"));
    bus->oeffnen.insert(3, -2);
    neu();
    klick("btn_edit");
    // The dialog counter stays at 0, which shows that the edit dialog was never shown.
    EXPECT_EQ(rueck.dialoge, 0);
    ASSERT_EQ(rueck.meldungen.size(), 1u);
    EXPECT_EQ(rueck.meldungen[0].text, QStringLiteral("Error-2: message 4094"));
    EXPECT_EQ(rueck.meldungen[0].titel, QString());
    EXPECT_EQ(rueck.meldungen[0].stil, mb::OkOnly);

    // With the host's connection open the port is not tested at all.
    rueck.meldungen.clear();
    // Once the host reports an open connection, the edit goes straight to the dialog and no bus
    // error is reported.
    bus->anschlussOffen = true;
    klick("btn_edit");
    EXPECT_EQ(rueck.dialoge, 1);
    EXPECT_TRUE(rueck.meldungen.empty());
}

// The dialog is built directly; index 0 opens it for adding a new record.
TEST_F(Verbindungen, TheEditDialogFollowsTheKindOfConnection)
{
    neu();
    frm_Edit e(c->allgemeines(), 0, c.get());
    e.show();
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Add Logger Connection"));
    // The port list comes from the fake's search, which finds ports 1, 3 and 4, and the first one
    // is preselected for a new record.
    EXPECT_EQ(e.cmb_ComPorts->count(), 3);
    EXPECT_EQ(e.cmb_ComPorts->currentText(), QStringLiteral("COM1"));
    EXPECT_TRUE(e.chk_OffHook->isChecked());
    EXPECT_EQ(e.txb_min->text(), QStringLiteral("10"));
    // For a local connection, only the location label is offered, and the remote name and off-hook
    // frame stay hidden.
    EXPECT_TRUE(e.txb_LocName->isVisible());
    EXPECT_FALSE(e.txb_Name->isVisible());
    EXPECT_FALSE(e.frm_OffHook->isVisible());
    // Converter 7 is picked on purpose before switching to remote, so the test can see that it
    // gets replaced.
    e.opt_Converter.value(7)->setChecked(true);

    e.opt_remote[1]->setChecked(true);
    EXPECT_TRUE(e.txb_Name->isVisible());
    EXPECT_TRUE(e.frm_OffHook->isVisible());
    EXPECT_EQ(e.frm_Port->title(), QStringLiteral("analog MODEM at"));
    EXPECT_EQ(e.frm_Converter->title(), QStringLiteral("Remote Converter"));
    EXPECT_FALSE(e.opt_Converter.value(7)->isEnabled());
    EXPECT_TRUE(e.opt_Converter.value(6)->isChecked());   // kind 7 gave way
    EXPECT_EQ(e.opt_Converter.value(0)->text(), Text(214));
    e.chk_OffHook->setChecked(false);
    // Clearing off-hook disables the minutes field.
    EXPECT_FALSE(e.txb_min->isEnabled());

    e.opt_remote[0]->setChecked(true);
    EXPECT_EQ(e.opt_Converter.value(0)->text(), Text(217));
    // Switching back to local changes the converter label again and makes converter 7 available
    // again.
    EXPECT_TRUE(e.opt_Converter.value(7)->isEnabled());

    // No port found: an empty list.
    bus->ports.clear();
    frm_Edit leer(c->allgemeines(), 0, c.get());
    EXPECT_EQ(leer.cmb_ComPorts->count(), 0);
    EXPECT_EQ(leer.Eingabe().port, 0);
}

// A remote record with an extra delay of 1500 and the init string "ATZ"; its port 9 is not in the
// fake's search results.
TEST_F(Verbindungen, EditingShowsTheStoredExtrasAndThePartnerNames)
{
    satz(1, QStringLiteral("Pump"), 9, true, QString(), 1500, QStringLiteral("ATZ"));
    ausgewaehlt(QStringLiteral("Pump"));
    bus->oeffnen.insert(9, 0);   // opens, though the search does not list it
    neu();
    c->SetFalkmer(true);
    // Index 1 is the first record, one-based, so the dialog opens for editing.
    frm_Edit e(c->allgemeines(), 1, c.get());
    e.show();
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Edit Logger Connection"));
    EXPECT_EQ(e.cmb_ComPorts->currentText(), QStringLiteral("COM9"));   // not found this time, still shown
    // The extra delay and the init string are shown together in a read-only label.
    EXPECT_EQ(e.lbl_AdditionalSettings->text(), QStringLiteral("additional timeout 1500ms. Remote Init String: ATZ"));
    EXPECT_EQ(e.txb_Name->text(), QStringLiteral("Pump"));
    // satz stores the off-hook time as 10 plus the record number, so record 1 shows 11.
    EXPECT_EQ(e.txb_min->text(), QStringLiteral("11"));
    EXPECT_TRUE(e.opt_Converter.value(0)->isChecked());
    EXPECT_FALSE(e.opt_Converter.value(0)->text().contains(QStringLiteral("Hubrix")));
    EXPECT_TRUE(e.opt_Converter.value(0)->text().contains(QStringLiteral("Oskart")));
    c->SetFalkmer(false);
}

} // namespace
