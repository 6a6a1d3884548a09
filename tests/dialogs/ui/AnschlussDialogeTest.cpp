// The connection configuration and password dialogs in the program, against
// the simulated bus of the default scenario (port 3: a modem with the line
// "Pumping station", 0301234567, password "kovinet"): the three uses, adding,
// renaming and deleting connections with their recent loggers and saved
// passwords, and dialling with and without a saved password.
#include "bus/VerbindungsDoubles.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/SpeicherImSpeicher.h"
#include "bus/BusVerbindung.h"
#include "bus/PasswortForm.h"
#include "dialogs/ui/PasswortDialogAbfrage.h"
#include "dialogs/ui/RanconnAnbindung.h"
#include "dialogs/ui/frm_ConfigAnschluss.h"
#include "dialogs/ui/frm_Password.h"
#include "platform/Schluesselbund.h"
#include "ranconn/CL_Anschluesse.h"
#include "ranconn/CL_Connections.h"
#include "ranconn/Rueckfragen.h"
#include "ranconn/Umgebung.h"
#include "ranconn/frm_Edit.h"
#include "sim/SimBus.h"
#include "sim/SimUhr.h"
#include "support/TestMeldungen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <deque>

namespace {

// These are the name and number that pumpeAnlegen types in. The connection name is also the key
// under which passwords land in TestSchluesselbund.
const QString Pumpe = QStringLiteral("Pumping station");
const QString PumpNummer = QStringLiteral("0301234567");

// A credential store kept in a map. With antwortet false, every call reports KeinSpeicher and
// leaves eintraege untouched.
class TestSchluesselbund final : public Schluesselbund
{
public:
    QMap<QString, QString> eintraege;
    bool antwortet = true;
    Ergebnis lesen(const QString &k, QString &g) override
    {
        if (!antwortet)
            return Ergebnis::KeinSpeicher;
        // A missing key gives NichtGefunden and leaves g as it was.
        if (!eintraege.contains(k))
            return Ergebnis::NichtGefunden;
        g = eintraege.value(k);
        return Ergebnis::Ok;
    }
    Ergebnis schreiben(const QString &k, const QString &g) override
    {
        if (!antwortet)
            return Ergebnis::KeinSpeicher;
        // insert overwrites an existing key, so saving again under the same name replaces the
        // password.
        eintraege.insert(k, g);
        return Ergebnis::Ok;
    }
    Ergebnis loeschen(const QString &k) override
    {
        if (!antwortet)
            return Ergebnis::KeinSpeicher;
        // remove returns the number of entries removed, so deleting an absent key reports
        // NichtGefunden.
        return eintraege.remove(k) ? Ergebnis::Ok : Ergebnis::NichtGefunden;
    }
};

// Drives the edit dialog of the library from a script.
class Skript final : public ranconn::Rueckfragen
{
public:
    // Each queued function fills one edit dialog. They are used front first, one per dialog the
    // library opens.
    std::deque<std::function<void(ranconn::frm_Edit &)>> eintraege;
    QStringList meldungen;
    // Every box is confirmed: Ok, or Yes to a question.
    int meldung(QWidget *, const QString &text, int stil, const QString &) override
    {
        meldungen << text;
        // The low three bits of stil are compared with YesNo. Every other style gets Ok.
        return (stil & 7) == ranconn::mb::YesNo ? ranconn::mb::Yes : ranconn::mb::Ok;
    }
    int dialog(QDialog &d) override
    {
        d.show();
        // With no script left, the dialog counts as rejected and nothing in it is changed.
        if (eintraege.empty())
            return QDialog::Rejected;
        // This assumes every dialog the library runs through here is a frm_Edit.
        auto &e = static_cast<ranconn::frm_Edit &>(d);
        eintraege.front()(e);
        eintraege.pop_front();
        QTest::mouseClick(e.btn_Ok, Qt::LeftButton);
        // Returns whatever result the OK click left on the dialog.
        return d.result();
    }
};

// bus takes simUhr, and v and einstellungen take ctx, so their declaration order matters.
// anbindung is built in SetUp once ctx is filled.
struct Dialoge : ::testing::Test
{
    sim::VirtuelleUhr simUhr;
    // Simulated time runs on simUhr with latency 0. The program itself uses the separate
    // LaufendeUhr uhr.
    sim::SimBus bus{sim::Szenario::standard(), sim::SimOptionen{&simUhr, QString(), 0.0}};
    TestMeldungen meldungen;
    LaufendeUhr uhr;
    SpeicherImSpeicher speicher;
    Kontext ctx;
    BusVerbindung v{ctx};
    Einstellungen einstellungen{ctx};
    TestSchluesselbund bund;
    std::unique_ptr<RanconnAnbindung> anbindung;
    Skript skript;
    PasswortDialogAbfrage abfrage{ctx};

    // The password dialog's answers: the password and the "Save password" tick.
    struct Antwort {
        QString passwort;
        bool speichern = false;
    };
    // Answers are used front first. When the queue is empty, an empty password without the save
    // tick is typed.
    std::deque<Antwort> antworten;
    int gefragt = 0;
    int verbindungen = 0;   // lines that came up

    void SetUp() override
    {
        ctx.bus = &bus;
        ctx.meldungen = &meldungen;
        ctx.uhr = &uhr;
        ctx.speicher = &speicher;
        ctx.verbindung = &v;
        ctx.einstellungen = &einstellungen;
        anbindung = std::make_unique<RanconnAnbindung>(ctx, &bund);
        // From here on, every message box and edit dialog the library raises goes through skript.
        ranconn::Umgebung::setzeRueckfragen(&skript);
        v.setzePasswortAbfrage(&abfrage);
        abfrage.ausfuehren = [this](frm_Password &d) {
            ++gefragt;
            EXPECT_TRUE(d.txb_Password->text().isEmpty());   // never pre-filled
            // Reads the next answer, or a default Antwort when none is queued.
            const Antwort a = antworten.empty() ? Antwort{} : antworten.front();
            if (!antworten.empty())
                antworten.pop_front();
            d.show();
            QTest::keyClicks(d.txb_Password, a.passwort);
            d.chk_SavePassword->setChecked(a.speichern);
            QTest::keyClick(d.txb_Password, Qt::Key_Return);   // Enter acts as OK
            return d.result();
        };
    }
    // The binding is released in TearDown, before the fixture's other members are destroyed.
    void TearDown() override { anbindung.reset(); }

    AnschlussKonfiguration::Umfeld umfeld()
    {
        AnschlussKonfiguration::Umfeld u;
        // No connect dialog here: the line is checked and hung up at once.
        u.pruefeAnschluss = [this] {
            // Counts a connection only if the line is open when the check runs. The use is then
            // always ended, so each verbinden starts with the line down.
            if (v.AnschlussOffen)
                ++verbindungen;
            v.BeendeNutzung(true);
        };
        return u;
    }
    // Configures the list: `schritte` run on the open dialog, then OK.
    void konfigurieren(const std::function<void(frm_ConfigAnschluss &)> &schritte)
    {
        // Not opening and not autoread is the use with edit buttons, as the first row of
        // EachUseShowsItsCaptionAndButtons shows.
        frm_ConfigAnschluss d(ctx, false, false, umfeld());
        d.show();
        schritte(d);
        // OK is clicked after the steps, so callers read the stored list once this returns.
        QTest::mouseClick(d.btn_Ok, Qt::LeftButton);
    }
    void klick(frm_ConfigAnschluss &d, const char *knopf)
    {
        // Finds the list's button by its object name inside Connections1.
        QTest::mouseClick(d.Connections1->findChild<QPushButton *>(QLatin1String(knopf)), Qt::LeftButton);
    }
    // Chooses the only connection and connects.
    void verbinden()
    {
        // Opening without autoread is the connect use.
        frm_ConfigAnschluss d(ctx, true, false, umfeld());
        d.show();
        QCoreApplication::processEvents();   // opening with one connection acts as OK
        EXPECT_FALSE(d.isVisible());
    }
    QString wert(const QString &abschnitt, const QString &schluessel) const
    {
        return speicher.lesen(Einstellungen::AppVerbindungen, abschnitt, schluessel);
    }
    // Gathers every value from both the Selected and List sections, so tests can check that a
    // password appears in none of them.
    QStringList alleWerte() const
    {
        QStringList l;
        for (const QString &a : {QStringLiteral("Selected"), QStringLiteral("List")})
            for (const QString &k : speicher.schluessel(Einstellungen::AppVerbindungen, a))
                l << speicher.lesen(Einstellungen::AppVerbindungen, a, k);
        return l;
    }
    void pumpeAnlegen()
    {
        skript.eintraege.push_back([](ranconn::frm_Edit &e) {
            // The second remote option and COM3 make a dialled line on port 3, as the scenario
            // provides.
            e.opt_remote[1]->setChecked(true);
            e.cmb_ComPorts->setCurrentIndex(e.cmb_ComPorts->findText(QStringLiteral("COM3")));
            e.txb_Name->setText(Pumpe);
            e.txb_Number->setText(PumpNummer);
        });
        konfigurieren([this](frm_ConfigAnschluss &d) {
            EXPECT_FALSE(d.btn_Ok->isEnabled());   // an empty list cannot be confirmed
            klick(d, "btn_add");
            EXPECT_TRUE(d.btn_Ok->isEnabled());
        });
        // Being an ASSERT in a helper, this only ends pumpeAnlegen; a test continues after it
        // fails.
        ASSERT_EQ(wert(QStringLiteral("List"), QStringLiteral("Count")), QStringLiteral("1"));
    }
};

TEST_F(Dialoge, EachUseShowsItsCaptionAndButtons)
{
    struct Fall {
        bool oeffnen, autoread;
        int titel, ok;
        bool abbrechen, edit;
    };
    // Each row gives, for one combination of oeffnen and autoread, the caption text number, the OK
    // text number, whether Cancel shows and whether edit buttons exist.
    const Fall faelle[] = {
        {false, false, 21, 200, true, true}, {true, false, 20, 220, true, false}, {true, true, 22, 200, false, false}};
    for (const Fall &f : faelle) {
        frm_ConfigAnschluss d(ctx, f.oeffnen, f.autoread);
        EXPECT_EQ(d.windowTitle(), ctx.Text(f.titel));
        EXPECT_EQ(d.btn_Ok->text(), ctx.Text(f.ok));
        // isHidden is used instead of isVisible because the dialog is never shown here.
        EXPECT_EQ(!d.btn_Cancel->isHidden(), f.abbrechen);
        EXPECT_EQ(d.Connections1->EditButtons(), f.edit);
    }
}

TEST_F(Dialoge, APasswordIsAskedUntilSavedAndThenSentWithoutAsking)
{
    pumpeAnlegen();

    // First: asked, not saved.
    antworten.push_back({QStringLiteral("kovinet"), false});
    verbinden();
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(verbindungen, 1);
    EXPECT_TRUE(bund.eintraege.isEmpty());
    // Without the tick, neither the store nor the settings gain anything for this connection.
    EXPECT_EQ(wert(QStringLiteral("Selected"), QStringLiteral("PWC")), QString());

    // Second: asked again, "Save password" ticked.
    antworten.push_back({QStringLiteral("kovinet"), true});
    verbinden();
    EXPECT_EQ(gefragt, 2);
    EXPECT_EQ(verbindungen, 2);
    // The password is kept in the store under the connection's name.
    EXPECT_EQ(bund.eintraege.value(Pumpe), QStringLiteral("kovinet"));

    // Third: not asked.
    verbinden();
    EXPECT_EQ(gefragt, 2);
    EXPECT_EQ(verbindungen, 3);
    // Sent from the store with no prompt and no message. The loop below checks that the password
    // is in no settings value.
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    for (const QString &w : alleWerte())
        EXPECT_FALSE(w.contains(QStringLiteral("kovinet")));

    // A wrong password is refused and nothing is saved.
    bund.eintraege.clear();
    antworten.push_back({QStringLiteral("falsch"), true});
    verbinden();
    EXPECT_EQ(verbindungen, 3);
    EXPECT_TRUE(bund.eintraege.isEmpty());
}

TEST_F(Dialoge, WithoutACredentialStoreTheUserIsToldAndAskedNextTime)
{
    pumpeAnlegen();
    // The store refuses from the start. The line still comes up with the typed password, one
    // message is shown, no marker is saved, and so the next connect asks again.
    bund.antwortet = false;
    antworten.push_back({QStringLiteral("kovinet"), true});
    verbinden();
    EXPECT_EQ(verbindungen, 1);
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(588));
    EXPECT_EQ(wert(QStringLiteral("Selected"), QStringLiteral("PWC")), QString());
    antworten.push_back({QStringLiteral("kovinet"), false});
    verbinden();
    EXPECT_EQ(gefragt, 2);
}

TEST_F(Dialoge, ASavedPasswordTheStoreDoesNotGiveIsSaidSoAndAskedForNeverSentEmpty)
{
    pumpeAnlegen();
    // No store answers, or the store holds none under the name: the user is
    // told why and asked; the line comes up with the typed password.
    struct Fall { bool antwortet; int text; };
    // The first case has a store that does not answer, and the second a store that answers but
    // holds nothing under the name. Each expects its own text, filled with the connection name.
    for (const Fall f : {Fall{false, 593}, Fall{true, 594}}) {
        // Reset to true so the save in the first half works even after the case that switched the
        // store off.
        bund.antwortet = true;
        antworten.push_back({QStringLiteral("kovinet"), true});
        verbinden();
        ASSERT_FALSE(wert(QStringLiteral("Selected"), QStringLiteral("PWC")).isEmpty());   // saved
        antworten.clear();
        meldungen.leeren();

        bund.eintraege.clear();
        bund.antwortet = f.antwortet;
        const int vorher = gefragt, verbunden = verbindungen;
        antworten.push_back({QStringLiteral("kovinet"), true});
        verbinden();
        EXPECT_EQ(gefragt, vorher + 1);
        EXPECT_EQ(verbindungen, verbunden + 1);
        ASSERT_FALSE(meldungen.gezeigt.isEmpty());
        EXPECT_EQ(meldungen.gezeigt.first().text, ctx.Text(f.text).arg(Pumpe));
    }

    // Dialling itself: a saved password the store no longer gives is not
    // sent empty; the dialog asks, after saying why.
    ASSERT_FALSE(wert(QStringLiteral("Selected"), QStringLiteral("PWC")).isEmpty());
    meldungen.leeren();
    bund.antwortet = false;
    // With the store switched off, the saved marker yields no password, so dialling has to ask.
    EXPECT_TRUE(abfrage.gespeichertesPasswort().isEmpty());
    antworten.push_back({QStringLiteral("kovinet"), false});
    const int vorher = gefragt;
    abfrage.abfragen();
    EXPECT_EQ(gefragt, vorher + 1);
    ASSERT_FALSE(meldungen.gezeigt.isEmpty());
    EXPECT_EQ(meldungen.gezeigt.first().text, ctx.Text(593).arg(Pumpe));   // before the dialog
}

TEST_F(Dialoge, RenameAndDeleteTakeRecentLoggersAndPasswordAlong)
{
    pumpeAnlegen();
    antworten.push_back({QStringLiteral("kovinet"), true});
    verbinden();
    LoggerListe l;
    LoggerListenEintrag logger;
    logger.Address = 1;
    logger.ID = 0x01200101;
    logger.Type = QStringLiteral("T");
    l.eintraege << logger;
    einstellungen.SaveRecentLoggers(1, Pumpe, l);

    // Rename it and add a local one.
    skript.eintraege.push_back([](ranconn::frm_Edit &e) { e.txb_Name->setText(QStringLiteral("Pump/North")); });
    skript.eintraege.push_back([](ranconn::frm_Edit &e) {
        e.txb_LocName->setText(QStringLiteral("Lab"));
        e.cmb_ComPorts->setCurrentIndex(e.cmb_ComPorts->findText(QStringLiteral("COM2")));
    });
    konfigurieren([this](frm_ConfigAnschluss &d) {
        klick(d, "btn_edit");
        klick(d, "btn_add");
    });
    LoggerListe gelesen;
    // GetRecentLoggers returns the number of entries, and -1 when none exist under the name. The
    // recent loggers and the password both moved to the new name.
    EXPECT_EQ(einstellungen.GetRecentLoggers(QStringLiteral("Pump/North"), gelesen), 1);
    EXPECT_EQ(einstellungen.GetRecentLoggers(Pumpe, gelesen), -1);
    EXPECT_EQ(bund.eintraege.keys(), QStringList{QStringLiteral("Pump/North")});

    // Delete the remote one.
    konfigurieren([this](frm_ConfigAnschluss &d) {
        // Index 0 is the renamed remote connection. Lab was added after it.
        d.Connections1->Anschluesse()->setListIndex(0);
        klick(d, "btn_delete");
    });
    EXPECT_EQ(einstellungen.GetRecentLoggers(QStringLiteral("Pump/North"), gelesen), -1);
    EXPECT_TRUE(bund.eintraege.isEmpty());

    // A new list reads what was stored.
    ranconn::CL_Connections neu;
    // A fresh list reads the store. Only Lab remains, shown as "name [port]", and its number reads
    // "0".
    ASSERT_EQ(neu.ItemCount(), 1);
    EXPECT_EQ(neu.Anschluesse()->liste()->item(0)->text(), QStringLiteral("Lab [COM2]"));
    EXPECT_EQ(neu.GetName(), QStringLiteral("Lab"));
    EXPECT_EQ(neu.GetNumber(), QStringLiteral("0"));
}

TEST_F(Dialoge, APasswordAnOlderVersionSavedInTheRecordMovesToTheCredentialStore)
{
    pumpeAnlegen();
    // Writes the password in the encrypted form, keyed by the settings store, into both the list
    // record and the selected record.
    const QString alt = passwort::Verschluesseln("kovinet", passwort::Schluessel(&speicher));
    const QString app = Einstellungen::AppVerbindungen;
    speicher.schreiben(app, QStringLiteral("List"), QStringLiteral("PWC1"), alt);
    speicher.schreiben(app, QStringLiteral("Selected"), QStringLiteral("PWC"), alt);
    {
        // Building a list moves the password: the store receives it, the encrypted value leaves
        // the settings, and the record shows the ✓ marker.
        ranconn::CL_Connections c;
        EXPECT_EQ(bund.eintraege.value(Pumpe), QStringLiteral("kovinet"));
        EXPECT_FALSE(alleWerte().contains(alt));
        EXPECT_EQ(c.GetPasswordSaved(), QStringLiteral("\u2713"));
    }
    verbinden();   // sent without asking
    EXPECT_EQ(gefragt, 0);
    EXPECT_EQ(verbindungen, 1);
}

TEST_F(Dialoge, ThePasswordBoxIsTickedForAMarkerButNeverFilled)
{
    ranconn::CL_Connections c;
    RanconnListe liste(c);
    // The markers ✓ and "0" both tick the box; a null QString does not. In every case the field
    // stays empty and masked.
    for (const auto &[marke, haken] : {std::pair{QStringLiteral("\u2713"), true}, std::pair{QStringLiteral("0"), true},
                                       std::pair{QString(), false}}) {
        frm_Password d(ctx, liste, marke);
        EXPECT_EQ(d.chk_SavePassword->isChecked(), haken);
        EXPECT_TRUE(d.txb_Password->text().isEmpty());
        EXPECT_EQ(d.txb_Password->echoMode(), QLineEdit::Password);
    }
}

} // namespace
