// Identifying a logger and reading its properties, against the simulator.
#include "LoggerTestHilfe.h"

#include "base/Meldungen.h"
#include "logger/KanalKennung.h"
#include "logger/LoggerTexte.h"

using namespace loggertest;

namespace {

// Adds nothing to AmSimulator; the tests reach its simulator set-up through this name.
struct Kennung : AmSimulator
{
};

TEST_F(Kennung, DieLoggerDesStandardszenariosWerdenErkannt)
{
    oeffne(sim::Szenario::standard(), 2);
    struct Fall
    {
        qint16 adresse;
        QString id;
        int kanaele;
        QList<qint16> adressen;
        bool mehrfach, bezeichner, uhr, ring;
        QString name;
    };
    // One row per logger in the standard scenario: bus address, ID text, channel count and
    // addresses, then the flags for several recordings, designations, clock and ring memory, and
    // the window name built from the designations.
    const Fall faelle[] = {
        {1, "01200101", 1, {1}, false, true, true, true, "Office"},
        {2, "04200207", 2, {2, 3}, false, true, true, false, "Greenhouse - Greenhouse humidity"},
        {4, "05200109", 3, {4, 5, 6}, true, true, true, false, "Line A ... Supply pressure"},
        {7, "06200301", 1, {7}, false, true, false, true, "Transport box"},   // no ring flag: ring memory
        {9, "04200518", 2, {9, 10}, false, false, true, false, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.id.toStdString());
        // Cleared for each logger, so the single message counted after the loop belongs to the
        // last row, address 9.
        meldungen.leeren();
        LoggerSteuerung &s = logger(f.adresse);
        ASSERT_TRUE(s.Laden());
        EXPECT_EQ(kennung::text(modell.ID), f.id);
        ASSERT_EQ(modell.P_Serien(), f.kanaele);
        for (int k = 0; k < f.kanaele; ++k)
            EXPECT_EQ(modell.kanal[k].Adresse, f.adressen[k]);
        EXPECT_EQ(modell.Info_LoggerMehrfach, f.mehrfach);
        EXPECT_EQ(modell.LoggerBezeichner, f.bezeichner);
        EXPECT_EQ(modell.P_IsEchtzeitLogger, f.uhr);
        EXPECT_EQ(s.anzeige().uhrKnopf, f.uhr);
        EXPECT_EQ(modell.LoggerRingMemory, f.ring);
        EXPECT_EQ(modell.MyName, f.name);
        EXPECT_EQ(s.anzeige().aufzeichnungenTab, f.mehrfach);
        EXPECT_FALSE(modell.P_LoggerTyp.isEmpty());
        EXPECT_EQ(s.anzeige().typBeschriftung, ctx.Text(918));
        // The memory row shows one of two texts, chosen by the ring flag.
        EXPECT_EQ(s.anzeige().loggerTabelle[LoggerAnzeige::Speicher], ctx.Text(f.ring ? 958 : 959));
    }
    // The halted logger with a system error asked about it once.
    EXPECT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(727));
}

TEST_F(Kennung, EineWeitereKanaladresseFuehrtDezimalZaehlendZumErstenKanal)
{
    // IDs 23000009, 23000010, 23000011: the channel IDs carry over the 9 in decimal.
    oeffne(einPort(R"({"id": "23000009", "channels": [
        {"address": 20, "designation": "A"}, {"designation": "B"}, {"designation": "C"}]})"));
    // Each of the three channel addresses leads to the same logger with base address 20, because
    // the two further channels carry IDs counted on decimally from the first.
    for (qint16 adresse : {20, 21, 22}) {
        SCOPED_TRACE(adresse);
        LoggerSteuerung &s = logger(adresse);
        ASSERT_TRUE(s.LeseKennung()) << (meldungen.gezeigt.isEmpty() ? "" : qPrintable(meldungen.letzte().text));
        EXPECT_EQ(modell.P_Basisadresse(), 20);
        ASSERT_EQ(modell.P_Serien(), 3);
        EXPECT_EQ(modell.kanal[1].IDText, QStringLiteral("23000010"));
        EXPECT_EQ(modell.kanal[2].IDText, QStringLiteral("23000011"));
        EXPECT_EQ(modell.kanal[2].Adresse, 22);
        EXPECT_EQ(s.anzeige().idText, QStringLiteral("23000009 - 23000010 - 23000011"));
    }
}

TEST_F(Kennung, ImplausibleAntwortenBeendenDieKennungMitMeldung)
{
    oeffne(einPort(R"({"id": "01200101", "channels": [{"address": 1}]}, {"id": "01200201", "channels": [{"address": 2}]})"));
    struct Fall
    {
        const char *name;
        int16_t befehl;
        int32_t nummer;
        int16_t ergebnis;
        int schritt;
    };
    // Each case makes the simulator return a bad number or result for one command; the message
    // title must end with the name of the step that sends that command.
    const Fall faelle[] = {
        {"elf Kanaele", kv::befehl::Kanalzahl, 11, 0, LoggerSteuerung::Schritt::Kanalzahl},
        {"immer -1", kv::befehl::Kanalzahl, -1, 0, LoggerSteuerung::Schritt::Kanalzahl},
        {"Adresse ausserhalb", kv::befehl::AdresseLesen, 300, 0, LoggerSteuerung::Schritt::AdresseLesen},
        {"Busfehler", kv::befehl::Dezimalpunkt, 0, kv::Pruefsumme, LoggerSteuerung::Schritt::Dezimalpunkt},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The hook answers only the command of the current case, and returns false for every other
        // command.
        bus->vorher = [&](int16_t, int16_t befehl, double *, int32_t *nummer, int16_t &r) {
            if (f.nummer == -1 && befehl == kv::befehl::AdresseLesen) {   // every step back finds address 2 again
                *nummer = 2;
                r = 0;
                return true;
            }
            if (befehl != f.befehl)
                return false;
            *nummer = f.nummer;
            r = f.ergebnis;
            return true;
        };
        meldungen.leeren();
        LoggerSteuerung &s = logger(2);
        EXPECT_FALSE(s.LeseKennung());
        ASSERT_EQ(meldungen.gezeigt.size(), 1);
        EXPECT_TRUE(meldungen.letzte().titel.endsWith(ctx.Text(f.schritt))) << qPrintable(meldungen.letzte().titel);
        // Even a refused count must not leave the model with more than MaxKanaele channels.
        EXPECT_LE(modell.P_Serien(), LoggerModell::MaxKanaele);
    }
    // Silent: the same failure goes to the report, no box.
    meldungen.leeren();
    // The hook from the last case, the checksum error on the decimal-point command, is still
    // installed, so the report line must carry that bus error text.
    LoggerSteuerung &s = logger(2, true);
    EXPECT_FALSE(s.LeseKennung());
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());
    ASSERT_EQ(bericht.zeilen.size(), 1);
    EXPECT_TRUE(bericht.zeilen[0].contains(verbindung->BusFehlerText(kv::Pruefsumme)));
}

TEST_F(Kennung, DerSystemfehlerWirdEinmalFuerZweiKanaeleGefragt)
{
    const QByteArray json = einPort(R"({"id": "04200518", "channels": [
        {"address": 9, "status": 4096}, {"status": 4096}]})");
    struct Fall { int antwort; bool still; int fragen; bool geloescht; };
    // Yes clears the status of both channels and No leaves it; silent mode asks nothing and clears
    // nothing. In every run at most one question covers both channels.
    for (Fall f : {Fall{mb::Yes, false, 1, true}, Fall{mb::No, false, 1, false}, Fall{mb::Yes, true, 0, false}}) {
        SCOPED_TRACE(f.antwort);
        // Reopened for every case, so the call counts checked below belong to this run only.
        oeffne(json);
        meldungen.leeren();
        meldungen.antworte(f.antwort);
        ASSERT_TRUE(logger(9, f.still).LeseKennung());
        EXPECT_EQ(meldungen.gezeigt.size(), f.fragen);
        EXPECT_EQ(sim->aufrufe(9, kv::befehl::StatusSchreiben) == 1, f.geloescht);
        EXPECT_EQ(sim->aufrufe(10, kv::befehl::StatusSchreiben) == 1, f.geloescht);
    }
    EXPECT_TRUE(bericht.zeilen.isEmpty());   // a question is no failure
}

TEST_F(Kennung, UhrNeunMinutenDanebenOhneFrageZehnMinutenMitFrage)
{
    struct Fall { int versatz; int fragen; };
    // Offsets of 540 s pass without a question, while 600 s either way asks, so the limit lies
    // between nine and ten minutes.
    for (Fall f : {Fall{540, 0}, Fall{-540, 0}, Fall{600, 1}, Fall{-600, 1}}) {
        SCOPED_TRACE(f.versatz);
        oeffne(einPort(QByteArray(R"({"id": "01200101", "clockOffset": )") + QByteArray::number(f.versatz)
                       + R"(, "channels": [{"address": 1}]})"));
        meldungen.leeren();
        meldungen.antworte(mb::Yes);
        LoggerSteuerung &s = logger(1);
        ASSERT_TRUE(s.Laden());
        ASSERT_EQ(meldungen.gezeigt.size(), f.fragen);
        if (f.fragen) {
            // The question joins three texts with "10" between the first two, and the title is the
            // ID followed by the logger type.
            EXPECT_EQ(meldungen.letzte().text, ctx.Text(734) + "10" + ctx.Text(735) + "\n" + ctx.Text(736));
            EXPECT_EQ(meldungen.letzte().titel, QStringLiteral("01200101 ") + modell.P_LoggerTyp);
            // Yes set the clock, and the window shows the new time at once,
            // before any poll of the main timer.
            EXPECT_EQ(sim->aufrufe(1, kv::befehl::EchtzeitSetzen), 1);
            // Two seconds written as a fraction of a day, since times are day values.
            EXPECT_NEAR(modell.P_Loggertime, uhr.jetzt(), 2.0 / 86400);
            EXPECT_EQ(s.anzeige().loggerTabelle[LoggerAnzeige::Loggerzeit],
                      loggertext::DatumZeitLang(ctx, modell.P_Loggertime));
            ASSERT_TRUE(s.LeseEchtzeit());
            EXPECT_NEAR(modell.P_Loggertime, uhr.jetzt(), 2.0 / 86400);
        }
    }
}

TEST_F(Kennung, FirmwareMitBekanntenProblemenWirdGemeldet)
{
    oeffne(einPort(R"({"id": "01200101", "program": 32, "version": 5.2, "channels": [{"address": 1}]},
                      {"id": "01200102", "program": 75, "version": 5.3, "channels": [{"address": 2}]})"));
    // The first logger's program and version draw one message and hide the normalized-signal
    // button; the second, program 75 and version 5.3, adds no message and shows the button.
    EXPECT_TRUE(logger(1).LeseKennung());
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_EQ(meldungen.letzte().text, ctx.Text(704));
    EXPECT_EQ(st->anzeige().versionText, ctx.Text(935) + ": 5.2");
    EXPECT_FALSE(st->anzeige().normsignalKnopf);
    EXPECT_TRUE(logger(2).LeseKennung());
    EXPECT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_TRUE(st->anzeige().normsignalKnopf);
}

} // namespace
