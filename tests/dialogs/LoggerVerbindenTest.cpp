// The connect dialog's own steps: loading the recent loggers, the automatic
// search, OK opening windows, Cancel, closing the connection and the polling
// of a modem line.
#include "VerbindenTestHilfe.h"

#include "bus/KovinetBefehle.h"

using namespace verbindentest;

namespace {

// Builds a list entry with one label "x", ticked by default. The address is narrowed to int16_t.
LoggerListenEintrag eintrag(int adresse, int32_t id, const char *typ, bool haken = true)
{
    LoggerListenEintrag e;
    e.Address = int16_t(adresse);
    e.ID = id;
    e.Type = QString::fromLatin1(typ);
    e.Checked = haken;
    e.Labels = 1;
    e.Label[0] = QStringLiteral("x");
    return e;
}

} // namespace

// A connection with no stored loggers starts with SucheBeimAktivieren set and OK disabled, and
// activating the dialog searches and finds 9 loggers. On the second opening the stored list is
// shown without any bus transfer, and Fast follows the saved FastOpen option.
TEST_F(AmBus, AnEmptyStoredListIsSearchedWhenTheDialogShows)
{
    ASSERT_EQ(verbindung.OeffneAnschluss(2, 6, false), 0);
    neuerDialog(6);
    EXPECT_EQ(dialog->Caption, T(2));
    EXPECT_TRUE(ctx.flags.VerbindenDialogAktiv);
    EXPECT_TRUE(dialog->SucheBeimAktivieren);
    EXPECT_FALSE(dialog->OkAktiv);
    dialog->Aktivieren();
    EXPECT_EQ(dialog->Liste.eintraege.size(), 9);

    // Next time the stored list is shown without searching; the option
    // "fast" comes from the settings.
    einstellungen.FastOpen = 0;
    // FastOpen is saved as 0 so that the next dialog must read Fast as false from the settings.
    einstellungen.SaveFastOpenOption();
    // The transfer count is taken so the check below proves the second activation sent nothing on
    // the bus.
    const qint64 transfers = bus->uebertragungen();
    neuerDialog(6);
    dialog->Aktivieren();
    EXPECT_FALSE(dialog->SucheBeimAktivieren);
    EXPECT_EQ(dialog->Liste.eintraege.size(), 9);
    EXPECT_TRUE(dialog->OkAktiv);
    EXPECT_FALSE(dialog->Fast);
    EXPECT_EQ(bus->uebertragungen(), transfers);

    // For Autoread the caption changes.
    dialog->Entladen();
    // A fresh dialog is built and loaded with LoggerFuerAutoread set, which gives caption T(23)
    // instead of T(2).
    dialog = std::make_unique<LoggerVerbinden>(ctx, ansicht, &fenster);
    ansicht.dialog = dialog.get();
    dialog->LoggerFuerAutoread = true;
    dialog->Laden();
    EXPECT_EQ(dialog->Caption, T(23));
}

// A full (non-fast) new search resets the bus at address 255 twice and saves FastOpen as 0.
// Setting FastOpen to 1 and reading it back returning 0 shows the value was really stored.
TEST_F(AmBus, NewSearchWithoutFastResetsTheBusAndKeepsTheOption)
{
    oeffne(2, 6);
    dialog->Fast = false;
    dialog->NeueSucheKlick();
    EXPECT_EQ(bus->aufrufe(255, kv::befehl::Ruecksetzen), 2);   // before the search and after it
    EXPECT_EQ(einstellungen.FastOpen, 0);
    einstellungen.FastOpen = 1;
    einstellungen.ReadFastOpenOption();
    EXPECT_EQ(einstellungen.FastOpen, 0);
    EXPECT_EQ(dialog->Liste.eintraege.size(), 9);
}

TEST_F(AmBus, OkOpensOneWindowPerTickedLoggerAndFocusesAnOpenOne)
{
    oeffne(2, 6);
    suche(true);
    ASSERT_EQ(dialog->Liste.eintraege.size(), 9);
    // Only rows 0 to 2 stay ticked: the loggers at addresses 1, 2 and 4.
    for (int i = 3; i < 9; ++i)
        dialog->setzeHaken(i, false);
    // Address 2 already has a live window, so OK focuses it instead of opening a second one. Only
    // addresses 1 and 4 get new windows.
    fenster.live = {2};   // the Greenhouse logger already has its window
    EXPECT_TRUE(dialog->Ok());
    EXPECT_TRUE(meldungen.gezeigt.isEmpty()) << qPrintable(meldungen.gezeigt.value(0).text);
    EXPECT_EQ(fenster.geoeffnet, (QStringList{QStringLiteral("01200101 Kovilog KL-12@1"),
                                              QStringLiteral("05200109 Kovilog KML-52@4")}));
    EXPECT_EQ(fenster.fokus, QList<int16_t>{2});
    EXPECT_FALSE(ctx.flags.VerbindenDialogAktiv);
    EXPECT_TRUE(ansicht.entladen_);
    EXPECT_FALSE(dialog->Cancelled);
    // The ticks are kept with the list.
    LoggerListe gespeichert;
    einstellungen.GetRecentLoggers(QStringLiteral("Test"), gespeichert);
    EXPECT_TRUE(gespeichert.eintraege.at(0).Checked);
    EXPECT_FALSE(gespeichert.eintraege.at(3).Checked);
    // The windows hold the connection.
    EXPECT_TRUE(verbindung.AnschlussOffen);
}

// Before opening windows, OK compares each listed ID with what answers at its address. With two
// entries, a mismatch at address 1 skips that logger and shows T(840), " 1 ", T(841). With a
// one-entry list, the logger that answers at address 1 is opened without a message.
TEST_F(AmBus, OkChecksWhoAnswersAtEachListedAddress)
{
    struct Fall
    {
        const char *name;
        QList<LoggerListenEintrag> liste;
        QStringList geoeffnet;
        int text;   // 0: no message
    };
    const Fall faelle[] = {
        {"another module at a listed address",
         {eintrag(1, 0x01200199, "old"), eintrag(2, 0x04200207, "Kovilog KTF-42")},
         {QStringLiteral("04200207 Kovilog KTF-42@2")}, 840},
        {"a one-entry list opens whatever answers", {eintrag(1, 0x01200199, "old")},
         {QStringLiteral("01200101 Kovilog KL-12@1")}, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        meldungen.leeren();
        fenster.geoeffnet.clear();
        fenster.live.clear();
        oeffne(2, 6);
        dialog->Liste.eintraege = f.liste;
        dialog->Ok();
        EXPECT_EQ(fenster.geoeffnet, f.geoeffnet);
        if (f.text) {
            ASSERT_EQ(meldungen.gezeigt.size(), 1);
            EXPECT_EQ(meldungen.letzte().text, T(840) + QStringLiteral(" 1 ") + T(841));
            EXPECT_EQ(meldungen.letzte().stil, mb::Exclamation);
        } else {
            EXPECT_TRUE(meldungen.gezeigt.isEmpty());
        }
        verbindung.SchliesseAnschluss();
    }
}

// A listed logger at address 14 that does not answer triggers one OkCancel question naming the
// entry ("gone"), and Cancelled is set either way. Ok goes on and opens the logger at 1. Cancel
// shows the dialog again, loaded and with nothing opened.
TEST_F(AmBus, OkWithALoggerGoneAsksWhetherToGoOn)
{
    for (int antwort : {mb::Ok, mb::Cancel}) {
        SCOPED_TRACE(antwort);
        meldungen.leeren();
        meldungen.antworte(antwort);
        fenster.geoeffnet.clear();
        fenster.live.clear();
        ansicht.entladen_ = false;
        ansicht.wiederGezeigt = 0;
        oeffne(2, 6);
        dialog->Liste.eintraege = {eintrag(14, 0x01200103, "gone"), eintrag(1, 0x01200101, "Kovilog KL-12")};
        dialog->Ok();
        ASSERT_EQ(meldungen.gezeigt.size(), 1);
        EXPECT_EQ(meldungen.letzte().text, T(729) + QStringLiteral(": gone\n") + T(751) + QLatin1Char('\n') + T(752)
                                               + QLatin1Char('\n') + T(753) + QLatin1Char('\n') + T(754) + QLatin1Char('\n'));
        EXPECT_EQ(meldungen.letzte().stil, mb::OkCancel | mb::Exclamation);
        EXPECT_EQ(meldungen.letzte().titel, T(2));
        EXPECT_TRUE(dialog->Cancelled);
        if (antwort == mb::Ok) {
            EXPECT_EQ(fenster.geoeffnet, QStringList{QStringLiteral("01200101 Kovilog KL-12@1")});
            EXPECT_TRUE(ansicht.entladen_);
        } else {
            // Back to the dialog, which stays loaded.
            EXPECT_TRUE(fenster.geoeffnet.isEmpty());
            EXPECT_EQ(ansicht.wiederGezeigt, 1);
            EXPECT_FALSE(ansicht.entladen_);
            EXPECT_TRUE(dialog->Geladen);
        }
        verbindung.SchliesseAnschluss();
    }
}

// For Autoread, OK hands the (ID, address) pairs of the ticked rows to AutoreadAuswahl and skips
// the unticked "b". No window opens, and the port is closed.
TEST_F(AmBus, OkForAutoreadHandsOverTheTickedLoggers)
{
    oeffne(2, 6);
    dialog->LoggerFuerAutoread = true;
    dialog->Liste.eintraege = {eintrag(1, 0x01200101, "a"), eintrag(2, 0x04200207, "b", false),
                               eintrag(4, 0x05200109, "c")};
    QList<QPair<int32_t, int16_t>> auswahl;
    dialog->AutoreadAuswahl = [&](const QList<QPair<int32_t, int16_t>> &a) { auswahl = a; };
    EXPECT_TRUE(dialog->Ok());
    EXPECT_EQ(auswahl, (QList<QPair<int32_t, int16_t>>{{0x01200101, 1}, {0x05200109, 4}}));
    EXPECT_TRUE(fenster.geoeffnet.isEmpty());
    // Without a window the connection is no longer needed.
    EXPECT_FALSE(verbindung.AnschlussOffen);
}

// Cancel sets Cancelled, clears the dialog-active flag, unloads the view, checks the port once and
// closes it.
TEST_F(AmBus, CancelLetsTheConnectionGo)
{
    oeffne(2, 6);
    dialog->Abbrechen();
    EXPECT_TRUE(dialog->Cancelled);
    EXPECT_FALSE(ctx.flags.VerbindenDialogAktiv);
    EXPECT_TRUE(ansicht.entladen_);
    EXPECT_EQ(pruefeAnschluss, 1);
    EXPECT_FALSE(verbindung.AnschlussOffen);
}

struct AmModemLeitung : AmBus
{
    AmModemLeitung()
    {
        QString n = QStringLiteral("0309876543");   // "Weather mast", no password
        EXPECT_EQ(verbindung.OeffneFernverbindung(3, 6, n, QStringLiteral("Mast"), false, 10, false, false), 0);
        neuerDialog(6, QStringLiteral("Mast"));
    }
};

// Closing the connection on a modem line hangs up, asks the one live window to close, and unloads
// the view.
TEST_F(AmModemLeitung, CloseConnectionHangsUpAndClosesTheLiveWindows)
{
    fenster.live = {1};
    dialog->VerbindungTrennen();
    EXPECT_FALSE(verbindung.AnschlussOffen);
    EXPECT_EQ(fenster.schliessen, 1);
    EXPECT_TRUE(fenster.live.isEmpty());
    EXPECT_TRUE(ansicht.entladen_);
}

// Polling a modem line. When modules answer, nothing happens. A dropped line shows 843 and closes.
// A bus that gives no answer to the address read at 255 shows 842, and the queued answer decides:
// Cancel keeps the line and the dialog, Ok closes both.
TEST_F(AmModemLeitung, PollingNoticesALostLineOrASilentBus)
{
    struct Fall
    {
        const char *name;
        std::function<void(sim::SimBus &)> vorher;
        int antwort;
        int text;       // 0: no message
        bool bleibt;    // the dialog and the line stay
    };
    const Fall faelle[] = {
        {"modules answer", {}, mb::Ok, 0, true},
        {"the line dropped", [](sim::SimBus &b) { b.setzeLeitungsabbruchNach(0); }, mb::Ok, 843, false},
        {"silent bus, keep the line", [](sim::SimBus &b) { b.setzeErgebnis(255, kv::befehl::AdresseLesen, 0, kv::KeineAntwort); },
         mb::Cancel, 842, true},
        {"silent bus, hang up", [](sim::SimBus &b) { b.setzeErgebnis(255, kv::befehl::AdresseLesen, 0, kv::KeineAntwort); },
         mb::Ok, 842, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The fixture constructor already opened the line, so each case closes it first and
        // reopens it on a fresh standard scenario.
        verbindung.SchliesseAnschluss();
        szenario(sim::Szenario::standard());
        meldungen.leeren();
        ansicht.entladen_ = false;
        QString n = QStringLiteral("0309876543");
        ASSERT_EQ(verbindung.OeffneFernverbindung(3, 6, n, QStringLiteral("Mast"), false, 10, false, false), 0);
        neuerDialog(6, QStringLiteral("Mast"));
        if (f.vorher)
            f.vorher(*bus);
        meldungen.antworte(f.antwort);
        dialog->RemotePolling();
        if (f.text) {
            ASSERT_EQ(meldungen.gezeigt.size(), 1);
            EXPECT_EQ(meldungen.letzte().text, T(f.text));
        } else {
            EXPECT_TRUE(meldungen.gezeigt.isEmpty());
        }
        EXPECT_EQ(verbindung.AnschlussOffen, f.bleibt);
        EXPECT_EQ(ansicht.entladen_, !f.bleibt);
        verbindung.SchliesseAnschluss();
    }
}
