// The settings register against the simulator: reading and probing the
// settings, the table as shown, commits per row, the stop-and-clear guard,
// the switches, designations and the recent-logger list, the extended
// information and the normalized-signal input.
#include "LoggerTestHilfe.h"

#include "base/Einstellungen.h"
#include "base/Meldungen.h"
#include "base/SpeicherImSpeicher.h"
#include "base/Zeittexte.h"
#include "bus/KovinetBefehle.h"
#include "logger/ConfigQVard.h"
#include "logger/LoggerRegister.h"

using namespace loggertest;
namespace bf = kv::befehl;

namespace {

// Address 1: a logger with alarms, delay, altitude and the three switches;
// 2: one without any of them; 3: a module with offset and slope.
const char *const Module = R"(
    {"id": "01200101", "state": "stopped", "alarmHold": true, "keyLock": false, "altitudeActive": true,
     "channels": [{"address": 1, "designation": "Keller", "decimals": 1,
                   "alarm": {"min": 10, "max": 30, "delay": "90m"}, "altitude": 250},
                  {"designation": "Dach", "unit": 10, "decimals": 0, "alarm": {"min": 20, "max": 80}}]},
    {"id": "01200301", "state": "stopped", "designations": false, "channels": [{"address": 3}]},
    {"id": "38100103", "state": "stopped", "channels": [{"address": 4, "decimals": 2,
                   "correction": {"offset": 0.15, "slope": 100.5, "slopeDecimals": 2}}]})";

// Fixture that opens one logger of a JSON scenario, wraps it in a LoggerRegister and records which
// write commands went over the bus.
struct Register : AmSimulator
{
    // Reset before each reopen, so no register stays bound to the previous logger while the
    // scenario is replaced.
    std::unique_ptr<LoggerRegister> reg;
    // Filled in call order by the nachher hook; tests clear it just before the step whose writes
    // they check.
    QList<int> geschrieben;   // write commands that reached the module

    // Loads the logger and builds the register on it. It then installs the write recorder and
    // clears the messages, so nothing shown while loading counts against a test.
    LoggerRegister &oeffneLogger(const QByteArray &json, qint16 adresse)
    {
        reg.reset();
        oeffne(json);
        LoggerSteuerung &s = logger(adresse);
        EXPECT_TRUE(s.Laden());
        reg = std::make_unique<LoggerRegister>(ctx, modell, s);
        // nachher runs after a bus call; only the eight write commands named here are recorded,
        // and reads and every other command are left out.
        bus->nachher = [this](int16_t, int16_t befehl, double *, int32_t *, int16_t &) {
            if (befehl == bf::AlarmMinSchreiben || befehl == bf::AlarmMaxSchreiben
                || befehl == bf::AlarmVerzoegerungSchreiben || befehl == bf::AltitudeSchreiben
                || befehl == bf::KonfigFlagSchreiben || befehl == bf::OffsetSchreiben
                || befehl == bf::SteigungSchreiben || befehl == bf::AnzeigeMinSchreiben)
                geschrieben << befehl;
        };
        meldungen.leeren();
        return *reg;
    }
    const EinstellungenAnzeige &e() const { return reg->einstellungen(); }
    // Unit text for a unit code as the connection renders it; expected cells end with this text.
    QString einheit(int code) { return verbindung->TextEinheit(code); }
    // Collects the texts of all shown messages in order, so whole message lists can be compared.
    QStringList texte() const
    {
        QStringList t;
        for (const TestMeldungen::Eintrag &m : meldungen.gezeigt)
            t << m.text;
        return t;
    }
};

} // namespace

TEST_F(Register, ReadingProbesEverySettingAndShowsTheTable)
{
    LoggerRegister &r = oeffneLogger(einPort(Module), 1);
    r.EinstellungenBetreten();
    ASSERT_TRUE(modell.EinstellungenGeladen);
    // Besides showing no message, the expected write list gives the probe order: altitude, alarm
    // minimum and delay of channel 0, then alarm minimum of channel 1, which has no delay; the
    // maximum is never probed.
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    // The write-back probes change nothing.
    EXPECT_EQ(geschrieben, (QList<int>{bf::AltitudeSchreiben, bf::AlarmMinSchreiben, bf::AlarmVerzoegerungSchreiben,
                                        bf::AlarmMinSchreiben}));
    const KanalAlarm &a = modell.alarm[0];
    EXPECT_TRUE(a.AlarmVorhanden && a.AlarmSchreibbar && a.VerzoegerungVorhanden && a.VerzoegerungSchreibbar);
    EXPECT_EQ(a.AlarmMax, 30);
    // The scenario's delay "90m" reads back as 90 minutes.
    EXPECT_EQ(a.AlarmVerzoegerung, 90);
    EXPECT_TRUE(modell.info[0].AltitudeSchreibbar);
    EXPECT_EQ(modell.AltitudeAdresse, 1);
    EXPECT_FALSE(modell.alarm[1].VerzoegerungVorhanden);

    // A column title joins two texts with a space.
    EXPECT_EQ(e().titel[LoggerRegister::AlarmMin], ctx.Text(936) + " " + ctx.Text(938));
    EXPECT_EQ(e().zellen[LoggerRegister::Bezeichnung][1], "Dach");
    // Cells use a decimal comma and the channel's decimals, one for channel 0 ("10,0") and none
    // for channel 1 ("80"), followed by the unit text.
    EXPECT_EQ(e().zellen[LoggerRegister::AlarmMin][0], "10,0 " + einheit(1));
    EXPECT_EQ(e().zellen[LoggerRegister::AlarmMax][1], "80 " + einheit(10));
    EXPECT_EQ(e().zellen[LoggerRegister::Verzoegerung][0], MinutenText(ctx, 90));
    EXPECT_EQ(e().zellen[LoggerRegister::Hoehe][0], "250 m");
    EXPECT_TRUE(e().sichtbar[LoggerRegister::Hoehe]);
    EXPECT_FALSE(e().sichtbar[LoggerRegister::Offset]);
    // Only channel 0 has a writable delay and an altitude, so on channel 1 both rows are
    // read-only.
    EXPECT_TRUE(r.editierbar(LoggerRegister::Verzoegerung, 0));
    EXPECT_FALSE(r.editierbar(LoggerRegister::Verzoegerung, 1));
    EXPECT_FALSE(r.editierbar(LoggerRegister::Hoehe, 1));
    EXPECT_TRUE(e().alarmHalten.sichtbar && e().alarmHalten.an);
    EXPECT_TRUE(e().alarmResetSichtbar);
    EXPECT_TRUE(e().tastenStopp.sichtbar && !e().tastenStopp.an);
    EXPECT_TRUE(e().hoehenKorrektur.sichtbar && e().hoehenKorrektur.an);
    EXPECT_FALSE(e().normsignalSichtbar);

    // A module without alarms, delay, altitude or switches: read-only rows
    // that show the unset values.
    LoggerRegister &ohne = oeffneLogger(einPort(Module), 3);
    ohne.EinstellungenBetreten();
    // The first four rows are all read-only for this module.
    for (int zeile : {0, 1, 2, 3})
        EXPECT_FALSE(ohne.editierbar(zeile, 0)) << zeile;
    EXPECT_EQ(e().zellen[LoggerRegister::Bezeichnung][0], "---");
    EXPECT_EQ(e().zellen[LoggerRegister::AlarmMin][0], "0,0 " + einheit(1));
    EXPECT_FALSE(e().sichtbar[LoggerRegister::Hoehe]);
    EXPECT_FALSE(e().alarmHalten.sichtbar || e().tastenStopp.sichtbar || e().hoehenKorrektur.sichtbar);

    // Offset and slope only for the modules that take corrections.
    LoggerRegister &korr = oeffneLogger(einPort(Module), 4);
    // The module at address 4 takes corrections, so both the offset and slope rows appear.
    korr.EinstellungenBetreten();
    EXPECT_TRUE(e().sichtbar[LoggerRegister::Offset] && e().sichtbar[LoggerRegister::Steigung]);
    EXPECT_EQ(e().zellen[LoggerRegister::Offset][0], "0,15 " + einheit(1));
    // The slope uses its own slopeDecimals, 2, and a percent sign instead of the channel unit:
    // 100.5 is shown as "100,50 %".
    EXPECT_EQ(e().zellen[LoggerRegister::Steigung][0], "100,50 %");
    EXPECT_TRUE(modell.info[0].OffsetSchreibbar && modell.info[0].SteigungSchreibbar);
}

TEST_F(Register, ANumberIsTakenWithOrWithoutItsUnitAndRoundedValuesAreShownBack)
{
    struct Fall
    {
        int zeile;
        const char *text;
        double erwartet;
        bool gerundet;   // text 776
    };
    // Comma or point, with or without unit, and delays that mix hours and minutes ("2 h 5 min" is
    // 125) are all taken. At one decimal 31.27 becomes 31.3, and 12000 m becomes 9000; both draw
    // the rounded-value message.
    const Fall faelle[] = {
        {LoggerRegister::AlarmMin, "12,5", 12.5, false},
        {LoggerRegister::AlarmMin, "12,5 °C", 12.5, false},
        {LoggerRegister::AlarmMin, "12.5°C", 12.5, false},
        {LoggerRegister::AlarmMax, "31,27", 31.3, true},
        {LoggerRegister::Verzoegerung, "45", 45, false},
        {LoggerRegister::Verzoegerung, "45 min", 45, false},
        {LoggerRegister::Verzoegerung, "2 h 5 min", 125, false},
        {LoggerRegister::Hoehe, "300 m", 300, false},
        {LoggerRegister::Hoehe, "12000", 9000, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        // A fresh logger for each case, so no earlier write carries over.
        LoggerRegister &r = oeffneLogger(einPort(Module), 1);
        r.EinstellungenBetreten();
        // Cleared after reading so that the probe writes do not count; each accepted input must
        // write once.
        geschrieben.clear();
        EXPECT_TRUE(r.Uebernehmen(f.zeile, 0, QString::fromUtf8(f.text)));
        EXPECT_EQ(geschrieben.size(), 1);
        // A rounded value is shown as the module keeps it.
        EXPECT_EQ(texte(), f.gerundet ? QStringList{ctx.Text(776) + "\n" + e().zellen[f.zeile][0]} : QStringList{});
        const double gespeichert = f.zeile == LoggerRegister::AlarmMin   ? modell.alarm[0].AlarmMin
                                   : f.zeile == LoggerRegister::AlarmMax ? modell.alarm[0].AlarmMax
                                   : f.zeile == LoggerRegister::Hoehe    ? modell.info[0].Altitude
                                                                         : modell.alarm[0].AlarmVerzoegerung;
        EXPECT_DOUBLE_EQ(gespeichert, f.erwartet);
        // Read again, the module holds the same.
        modell.EinstellungenGeladen = false;
        ASSERT_TRUE(r.Register_EinstellungenLesen());
        const double gelesen = f.zeile == LoggerRegister::AlarmMin   ? modell.alarm[0].AlarmMin
                               : f.zeile == LoggerRegister::AlarmMax ? modell.alarm[0].AlarmMax
                               : f.zeile == LoggerRegister::Hoehe    ? modell.info[0].Altitude
                                                                     : modell.alarm[0].AlarmVerzoegerung;
        EXPECT_DOUBLE_EQ(gelesen, f.erwartet);
    }
}

TEST_F(Register, BadInputAndRefusedWritesKeepTheOldValueAndTheEditor)
{
    LoggerRegister &r = oeffneLogger(einPort(Module), 1);
    r.EinstellungenBetreten();
    geschrieben.clear();
    // Text that is no number shows a single message and sends nothing.
    EXPECT_FALSE(r.Uebernehmen(LoggerRegister::AlarmMin, 0, "zwölf"));
    EXPECT_EQ(texte(), QStringList{ctx.Text(714)});
    EXPECT_TRUE(geschrieben.isEmpty());
    // The same value is not written again.
    meldungen.leeren();
    // The editor's own text for the current value is accepted but not written again.
    EXPECT_TRUE(r.Uebernehmen(LoggerRegister::AlarmMin, 0, r.editorText(LoggerRegister::AlarmMin, 0)));
    EXPECT_TRUE(geschrieben.isEmpty());
    // A bus error keeps the value and the editor.
    bus->vorher = [](int16_t, int16_t befehl, double *, int32_t *, int16_t &rr) {
        rr = -36;
        return befehl == bf::AlarmMinSchreiben;
    };
    EXPECT_FALSE(r.Uebernehmen(LoggerRegister::AlarmMin, 0, "11"));
    // The bus error comes as a warning box, and the minimum keeps its scenario value 10.
    EXPECT_EQ(meldungen.letzte().stil, mb::Exclamation);
    EXPECT_EQ(modell.alarm[0].AlarmMin, 10);
}

TEST_F(Register, AlarmLimitsKeepApartAndInsideTheSensorsRange)
{
    // Channel 1: limits 10 and 30 °C, range -30 .. 70 °C.
    struct Fall
    {
        int zeile;
        const char *text;
        int meldung;        // 0: taken and written; else the text that refuses it
        QStringList teile;  // the values the message names
    };
    // The minimum must stay below the maximum, so 40 or even 30 against 30 is refused, as is a
    // maximum of 5 against 10 (text 721). Values outside -30 .. 70 draw 760 with both bounds. 70,
    // -30 and 29.9 are taken, which shows that being below the maximum is enough.
    const Fall faelle[] = {
        {LoggerRegister::AlarmMin, "40", 721, {"40,0 °C", "30,0 °C"}},
        {LoggerRegister::AlarmMin, "30", 721, {"30,0 °C", "30,0 °C"}},
        {LoggerRegister::AlarmMax, "5 °C", 721, {"10,0 °C", "5,0 °C"}},
        {LoggerRegister::AlarmMax, "999", 760, {"999,0 °C", "-30,0 °C", "70,0 °C"}},
        {LoggerRegister::AlarmMin, "-31", 760, {"-31,0 °C", "-30,0 °C", "70,0 °C"}},
        {LoggerRegister::AlarmMax, "70", 0, {}},
        {LoggerRegister::AlarmMin, "-30", 0, {}},
        {LoggerRegister::AlarmMin, "29,9", 0, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        LoggerRegister &r = oeffneLogger(einPort(Module), 1);
        r.EinstellungenBetreten();
        geschrieben.clear();
        const double vorher = f.zeile == LoggerRegister::AlarmMin ? modell.alarm[0].AlarmMin : modell.alarm[0].AlarmMax;
        EXPECT_EQ(r.Uebernehmen(f.zeile, 0, QString::fromUtf8(f.text)), f.meldung == 0);
        const double nachher = f.zeile == LoggerRegister::AlarmMin ? modell.alarm[0].AlarmMin : modell.alarm[0].AlarmMax;
        if (f.meldung == 0) {
            EXPECT_TRUE(meldungen.gezeigt.isEmpty());
            EXPECT_EQ(geschrieben.size(), 1);
            // An accepted value differs from the old limit, so the write also shows in the model.
            EXPECT_NE(nachher, vorher);
            continue;
        }
        EXPECT_TRUE(geschrieben.isEmpty());
        EXPECT_EQ(nachher, vorher);
        ASSERT_EQ(meldungen.gezeigt.size(), 1);
        const QString text = meldungen.letzte().text;
        // Only the part of the text before its first % placeholder is compared, because the rest
        // holds the values checked next.
        EXPECT_TRUE(text.startsWith(ctx.Text(f.meldung).left(ctx.Text(f.meldung).indexOf(QLatin1Char('%')))));
        for (const QString &teil : f.teile)
            EXPECT_TRUE(text.contains(teil)) << qPrintable(text);
    }
}

TEST_F(Register, ASettingOfAnActiveLoggerAsksToStopAndClearFirst)
{
    // Waiting (active, no data), halted with data, recording with data.
    const QByteArray json = einPort(R"(
        {"id": "01200101", "state": "waiting-external", "channels": [{"address": 1, "alarm": {"min": 10, "max": 30}}]},
        {"id": "01200102", "state": "halted", "recordingSince": "1h", "channels": [{"address": 2, "alarm": {"min": 10, "max": 30}}]},
        {"id": "01200103", "state": "recording", "recordingSince": "1h", "channels": [{"address": 3, "alarm": {"min": 10, "max": 30}}]})");
    struct Fall
    {
        qint16 adresse;
        int antwort;
        int frage;         // first text shown
        bool geschrieben;
    };
    // The waiting logger asks 774 and the halted one 770; Yes lets the write through and No keeps
    // the old minimum. The recording logger asks 772, and even Yes writes nothing.
    const Fall faelle[] = {{1, mb::No, 774, false}, {1, mb::Yes, 774, true}, {2, mb::No, 770, false},
                           {2, mb::Yes, 770, true},  {3, mb::Yes, 772, false}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.adresse << " " << f.antwort);
        LoggerRegister &r = oeffneLogger(json, f.adresse);
        r.EinstellungenBetreten();
        // After reading, the alarms of each of these three loggers are marked not writable.
        EXPECT_FALSE(modell.alarm[0].AlarmSchreibbar);
        geschrieben.clear();
        meldungen.antworte(f.antwort);
        // Uebernehmen returns true whatever the answer, so the outcome is read from the write
        // list, the model and the cell.
        EXPECT_TRUE(r.Uebernehmen(LoggerRegister::AlarmMin, 0, "12"));
        ASSERT_FALSE(meldungen.gezeigt.isEmpty());
        EXPECT_TRUE(meldungen.gezeigt[0].text.startsWith(ctx.Text(f.frage)));
        EXPECT_EQ(geschrieben.contains(bf::AlarmMinSchreiben) && modell.alarm[0].AlarmMin == 12, f.geschrieben);
        if (!f.geschrieben) {
            EXPECT_EQ(modell.alarm[0].AlarmMin, 10);
            EXPECT_EQ(r.einstellungen().zellen[LoggerRegister::AlarmMin][0].left(4), "10,0");
        } else {
            // After Yes the logger is no longer active, and the cell shows the new minimum.
            EXPECT_FALSE(modell.LoggerAktiv);
            EXPECT_EQ(r.einstellungen().zellen[LoggerRegister::AlarmMin][0].left(4), "12,0");
        }
    }
}

TEST_F(Register, SwitchesFollowOnlyWritesTheModuleTook)
{
    const QByteArray json = einPort(R"(
        {"id": "01200101", "state": "recording", "alarmHold": false, "keyLock": false,
         "channels": [{"address": 1}]})");
    // Recording: the module refuses (-38); the question comes first.
    LoggerRegister &r = oeffneLogger(json, 1);
    r.EinstellungenBetreten();
    meldungen.antworte(mb::No);
    r.AlarmHaltenKlick(true);
    ASSERT_FALSE(meldungen.gezeigt.isEmpty());
    // The question is two texts joined by a newline; with No both the flag and the box stay off.
    EXPECT_EQ(meldungen.gezeigt[0].text, ctx.Text(772) + "\n" + ctx.Text(773));
    EXPECT_FALSE(modell.AlarmHalten);
    EXPECT_FALSE(r.einstellungen().alarmHalten.an);

    // Stopped: written and kept; read again it is on.
    const QByteArray gestoppt = einPort(R"(
        {"id": "01200101", "state": "stopped", "alarmHold": false, "keyLock": false, "channels": [{"address": 1}]})");
    LoggerRegister &s = oeffneLogger(gestoppt, 1);
    s.EinstellungenBetreten();
    // The stopped logger takes the write, and the alarm reset shows with the hold switch on.
    s.AlarmHaltenKlick(true);
    EXPECT_TRUE(modell.AlarmHalten);
    EXPECT_TRUE(s.einstellungen().alarmResetSichtbar);
    // The same state again sends nothing.
    geschrieben.clear();
    s.AlarmHaltenKlick(true);
    EXPECT_TRUE(geschrieben.isEmpty());
    // Another error: the message, and the box springs back.
    bus->vorher = [](int16_t, int16_t befehl, double *, int32_t *, int16_t &rr) {
        rr = -44;
        return befehl == bf::KonfigFlagSchreiben;
    };
    s.TastenStoppKlick(true);
    EXPECT_FALSE(modell.TastenStoppGesperrt);
    EXPECT_FALSE(s.einstellungen().tastenStopp.an);
    // This error comes as an information box, and the key-lock box turns back off.
    EXPECT_EQ(mb::symbol(meldungen.letzte().stil), mb::Information);
    bus->vorher = nullptr;
    // Without the hook and with the loaded flag cleared, reading again shows what the module kept:
    // hold on, key lock off.
    modell.EinstellungenGeladen = false;
    s.EinstellungenBetreten();
    EXPECT_TRUE(modell.AlarmHalten);
    EXPECT_FALSE(modell.TastenStoppGesperrt);
}

TEST_F(Register, ADesignationGoesOutInTheCodePageAndIntoTheRecentLoggers)
{
    // An in-memory store holds one recent-logger list named "Lab" with this logger at address 1
    // and two labels, and the selected connection is set to "Lab", so the register can find and
    // update that entry.
    SpeicherImSpeicher speicher;
    ctx.speicher = &speicher;
    Einstellungen einstellungen(ctx);
    ctx.einstellungen = &einstellungen;
    LoggerListe liste;
    LoggerListenEintrag eintrag;
    eintrag.Address = 1;
    eintrag.ID = 0x01200101;
    eintrag.Labels = 2;
    eintrag.Label[0] = "Keller";
    liste.eintraege << eintrag;
    einstellungen.SaveRecentLoggers(1, "Lab", liste);
    speicher.schreiben(Einstellungen::AppVerbindungen, "Selected", "Name", "Lab");

    LoggerRegister &r = oeffneLogger(einPort(Module), 1);
    r.EinstellungenBetreten();
    // 9 + 300 + 1 characters, so the closing č lies beyond 255 and is cut. The stored, shown,
    // read-back and listed designation are all the first 255 characters.
    const QString neu = QStringLiteral("Kühlhaus ") + QString(300, QLatin1Char('x')) + QStringLiteral("\u010D");
    EXPECT_TRUE(r.Uebernehmen(LoggerRegister::Bezeichnung, 1, neu));
    EXPECT_EQ(modell.kanal[1].Bezeichner, neu.left(255));
    EXPECT_EQ(r.einstellungen().zellen[LoggerRegister::Bezeichnung][1], neu.left(255));
    // The logger holds the text as the bus took it.
    QString gelesen;
    int16_t status = 0;
    qint32 nummer = 0;
    // Reads the designation straight over the bus from address 2, the second channel of the logger
    // at address 1; status and number are filled by the call.
    ASSERT_EQ(verbindung->UebertragenString(2, bf::BezeichnerLesen, status, gelesen, nummer), 0);
    EXPECT_EQ(gelesen, neu.left(255));
    ASSERT_GT(einstellungen.GetRecentLoggers("Lab", liste), 0);
    EXPECT_EQ(liste.eintraege[0].Label[1], neu.left(255));
    // Label 0 in the recent list keeps its earlier text.
    EXPECT_EQ(liste.eintraege[0].Label[0], "Keller");
    // The window's measured-value table shows it.
    EXPECT_EQ(st->anzeige().messwerte[1].bezeichner, neu.left(255));

    // A character the code page lacks becomes "?".
    EXPECT_TRUE(r.Uebernehmen(LoggerRegister::Bezeichnung, 0, QStringLiteral("Sklep \u010D")));
    // Here the č lies within 255 characters and becomes "?" on the way out, and the model keeps
    // the text as the module holds it.
    EXPECT_EQ(modell.kanal[0].Bezeichner, QStringLiteral("Sklep ?"));
    // The context pointers are cleared before the local store and settings go out of scope.
    ctx.einstellungen = nullptr;
    ctx.speicher = nullptr;
}

TEST_F(Register, TheWindowNameFollowsANewDesignationUnlessTheUserGaveOne)
{
    struct Fall
    {
        const char *name;   // the name before; nullptr: the one the designations gave
        int kanal;
        const char *bezeichnung;
        const char *danach;
    };
    // MyName follows the designations joined by " - " while it equals the joined text or is empty;
    // a name set by the user stays.
    const Fall faelle[] = {
        {nullptr, 1, "Garten", "Keller - Garten"},
        {nullptr, 0, "Vorrat", "Vorrat - Dach"},
        {"", 0, "Vorrat", "Vorrat - Dach"},
        {"Lager West", 0, "Vorrat", "Lager West"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.danach);
        LoggerRegister &r = oeffneLogger(einPort(Module), 1);
        EXPECT_EQ(modell.MyName, "Keller - Dach");
        if (f.name)
            modell.MyName = QString::fromUtf8(f.name);
        r.EinstellungenBetreten();
        int geaendert = 0;
        // Counts geaendert signals, so the test sees that the window was told; the connection is
        // dropped before the next case.
        const QMetaObject::Connection c =
            QObject::connect(st.get(), &LoggerSteuerung::geaendert, [&geaendert] { ++geaendert; });
        EXPECT_TRUE(r.Uebernehmen(LoggerRegister::Bezeichnung, f.kanal, QString::fromUtf8(f.bezeichnung)));
        EXPECT_EQ(modell.MyName, QString::fromUtf8(f.danach));
        EXPECT_EQ(st->Caption(), QString::fromUtf8(f.danach));
        EXPECT_GT(geaendert, 0);   // the window shows it at once
        QObject::disconnect(c);
    }
}

TEST_F(Register, TheExtendedInformationShowsRangesCorrectionsAndPulses)
{
    // Three modules: one with a measuring range (program 75), one with pulse data, and one with
    // offset and slope corrections.
    const QByteArray json = einPort(R"(
        {"id": "07200713", "program": 75, "state": "stopped",
         "channels": [{"address": 1, "unit": 61, "kind": 61, "decimals": 1, "display": [0, 100],
                       "range": {"unit": 33, "kind": 95, "decimals": 2, "min": 4, "max": 20}}]},
        {"id": "03200611", "state": "stopped",
         "channels": [{"address": 2, "unit": 90, "kind": 90, "decimals": 0, "display": [0, 1000],
                       "pulse": {"period": 900, "pulses": 10}}]},
        {"id": "38100815", "state": "stopped", "channels": [{"address": 3, "decimals": 2,
                       "correction": {"offset": 0.15, "slope": 100.0, "slopeDecimals": 2}}]})");
    LoggerRegister &norm = oeffneLogger(json, 1);
    norm.InfoBetreten();
    const InfoAnzeige &i = norm.info();
    EXPECT_EQ(i.gruppe[0], ctx.Text(859));
    EXPECT_EQ(i.zellen[0][0], "1");
    EXPECT_EQ(i.zellen[1][0], "07200713");
    // The display range is shown as "min...max unit" with the channel's decimals.
    EXPECT_EQ(i.zellen[2][0], "0,0...100,0 " + einheit(61));
    EXPECT_TRUE(i.sichtbar[4] && i.sichtbar[5]);
    // The measuring range in the display range's form.
    EXPECT_EQ(i.zellen[4][0], "4,00...20,00 " + einheit(33));
    EXPECT_EQ(i.zellen[5][0], verbindung->TextMessart(95));
    // Without pulse data the pulse rows stay hidden.
    EXPECT_FALSE(i.sichtbar[6]);
    EXPECT_EQ(i.version, st->anzeige().versionText);
    EXPECT_TRUE(norm.einstellungen().normsignalSichtbar);

    LoggerRegister &impuls = oeffneLogger(json, 2);
    impuls.InfoBetreten();
    EXPECT_FALSE(impuls.info().sichtbar[4]);
    EXPECT_TRUE(impuls.info().sichtbar[6]);
    EXPECT_EQ(impuls.info().gruppe[6], ctx.Text(850));
    // Pulse modules show the pulse count in row 6 and the period in row 7.
    EXPECT_EQ(impuls.info().zellen[6][0], "10 " + ctx.Text(852));
    EXPECT_EQ(impuls.info().zellen[7][0], "900 " + ctx.Text(870));

    LoggerRegister &korr = oeffneLogger(json, 3);
    korr.InfoBetreten();
    EXPECT_EQ(korr.info().gruppe[0], ctx.Text(932));
    EXPECT_EQ(korr.info().gruppe[6], ctx.Text(854));
    // For the correction module, row 7 holds the slope with its two decimals and a percent sign.
    EXPECT_EQ(korr.info().zellen[7][0], "100,00 %");
}

TEST_F(Register, TheNormalizedSignalProbeWritesBackWhatItReadAndTheChannelsAreReadAgain)
{
    const QByteArray json = einPort(R"(
        {"id": "07200713", "program": 75, "state": "stopped",
         "channels": [{"address": 1, "unit": 61, "kind": 61, "decimals": 1, "display": [5, 100],
                       "alarm": {"min": 10, "max": 90},
                       "range": {"unit": 33, "kind": 95, "decimals": 2, "min": 4, "max": 20}}]})");
    LoggerRegister &r = oeffneLogger(json, 1);
    r.EinstellungenBetreten();
    QList<double> probe;
    // Records each value written as display minimum, to see what the probe wrote back.
    bus->nachher = [&](int16_t, int16_t befehl, double *wert, int32_t *, int16_t &) {
        if (befehl == bf::AnzeigeMinSchreiben)
            probe << *wert;
    };
    int gezeigt = 0;
    // Dialog hook: checks that the dialog was filled from channel 0's range and display data, then
    // chooses two decimals and confirms.
    r.NormsignalDialog = [&](ConfigQVard &d) {
        ++gezeigt;
        EXPECT_EQ(d.cfg_Adresse, 1);
        EXPECT_EQ(d.cfg_MessMin, 4);
        EXPECT_EQ(d.cfg_MessDP, 2);
        EXPECT_EQ(d.cfg_MessEinheit, einheit(33));
        EXPECT_EQ(d.cfg_AnzMax, 100);
        EXPECT_EQ(d.cfg_AnzEinheit, 61);
        d.Oeffnen();
        d.DezimalGewaehlt(2);
        d.Ok();
        return true;
    };
    r.NormsignalKonfigurieren();
    EXPECT_EQ(gezeigt, 1);
    ASSERT_FALSE(probe.isEmpty());
    EXPECT_EQ(probe[0], 5.0);   // the minimum it had just read
    // After confirming, the channel has two decimals, and the alarm cell shows 10 with two
    // decimals in the display unit.
    EXPECT_EQ(modell.kanal[0].DP, 2);
    EXPECT_EQ(r.einstellungen().zellen[LoggerRegister::AlarmMin][0], "10,00 " + einheit(61));

    // A module that does not answer ends it silently.
    gezeigt = 0;
    meldungen.leeren();
    // With no answer to the display-minimum read, configuration ends before the dialog opens and
    // shows no message.
    bus->vorher = [](int16_t, int16_t befehl, double *, int32_t *, int16_t &rr) {
        rr = kv::KeineAntwort;
        return befehl == bf::AnzeigeMin;
    };
    r.NormsignalKonfigurieren();
    EXPECT_EQ(gezeigt, 0);
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
}
