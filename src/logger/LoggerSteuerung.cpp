// Identification and properties of a logger, and the helpers every command
// sequence of LoggerSteuerung uses. State, clock and values: LoggerZustand.cpp;
// the window's direct actions and the recordings: LoggerAktionen.cpp.
#include "logger/LoggerSteuerung.h"

#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Uhr.h"
#include "base/Zeitzone.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "logger/BerichtSenke.h"
#include "logger/KanalKennung.h"

#include <cmath>

namespace bf = kv::befehl;

const QString LoggerSteuerung::Schritt::Kanalzahl = QStringLiteral("Kanalzahl lesen");
const QString LoggerSteuerung::Schritt::LoggerOffset = QStringLiteral("Loggeroffset rücksetzen");
const QString LoggerSteuerung::Schritt::Systemstatus = QStringLiteral("Systemstatus lesen");
const QString LoggerSteuerung::Schritt::Status2 = QStringLiteral("Status 2 lesen");
const QString LoggerSteuerung::Schritt::SystemstatusRuecksetzen = QStringLiteral("Systemstatus rücksetzen");
const QString LoggerSteuerung::Schritt::SystemstatusRuecksetzen2 = QStringLiteral("Systemstatus rücksetzen2");
const QString LoggerSteuerung::Schritt::Programmkennung = QStringLiteral("Programmkennung lesen");
const QString LoggerSteuerung::Schritt::IdNummer = QStringLiteral("ID Nummer lesen");
const QString LoggerSteuerung::Schritt::Speichergroesse = QStringLiteral("Loggerspeichergröße lesen");
const QString LoggerSteuerung::Schritt::AdresseLesen = QStringLiteral("Adresse lesen");
const QString LoggerSteuerung::Schritt::Dezimalpunkt = QStringLiteral("Dezimalpunkt lesen");
const QString LoggerSteuerung::Schritt::AnzeigeMin = QStringLiteral("Min Anzeigebereich lesen");
const QString LoggerSteuerung::Schritt::AnzeigeMax = QStringLiteral("Max Anzeigebereich lesen");
const QString LoggerSteuerung::Schritt::AnzeigeEinheit = QStringLiteral("Anzeigeeinheit lesen");
const QString LoggerSteuerung::Schritt::AnzeigeMessart = QStringLiteral("Anzeigemessart lesen");
const QString LoggerSteuerung::Schritt::Loggerzyklus = QStringLiteral("Loggerzyklus lesen");
const QString LoggerSteuerung::Schritt::Konfig49 = QStringLiteral("Konfigurationsflag 49 lesen");
const QString LoggerSteuerung::Schritt::Konfig48 = QStringLiteral("Konfigurationsflag 48 lesen");
const QString LoggerSteuerung::Schritt::Bezeichner = QStringLiteral("Bezeichner lesen");

namespace {
constexpr int TextSystemfehler = 727, TextFirmware = 704, TextTyp = 918, TextVersion = 935, TextRing = 958,
              TextVerbinden = 250, TextAdresse = 911, TextUhr1 = 734, TextUhr2 = 735, TextUhr3 = 736,
              TextUnplausibel = 650;
// A channel ID is looked for at most this many serial numbers back.
constexpr int MaxSchritteZurueck = 9;
}

LoggerSteuerung::LoggerSteuerung(Kontext &ctx, LoggerModell &modell, bool still, BerichtSenke *senke,
                                 QObject *parent)
    : QObject(parent), m_ctx(ctx), m(modell), m_still(still), m_senke(senke)
{
    if (m.kanal.isEmpty())
        m.setzeKanalzahl(1);
}

void LoggerSteuerung::setzeAdresse(qint16 adresse)
{
    if (m.kanal.isEmpty())
        m.setzeKanalzahl(1);
    m.kanal[0].Adresse = adresse;
}

QString LoggerSteuerung::Caption() const
{
    if (!m.MyName.isEmpty())
        return m.MyName;
    if (m.ID == 0 && !m.P_DatenDatei())
        return m_ctx.Text(TextAdresse) + QLatin1Char(' ') + QString::number(m.P_Basisadresse());
    return (kennung::text(m.ID) + QLatin1Char(' ') + m.P_LoggerTyp).trimmed();
}

// --- helpers

int16_t LoggerSteuerung::sende(qint16 adresse, qint16 befehl, double &wert, qint32 &nummer, qint16 *status)
{
    if (!m_ctx.verbindung)
        return BusVerbindung::KeineBibliothek;
    int16_t st = 0;
    const int16_t r = m_ctx.verbindung->Uebertragen(adresse, befehl, st, &wert, nummer);
    if (status)
        *status = st;
    return r;
}

int16_t LoggerSteuerung::sende(qint16 adresse, qint16 befehl, qint32 &nummer)
{
    double wert = 0;
    return sende(adresse, befehl, wert, nummer);
}

int LoggerSteuerung::meldung(const QString &text, int stil, const QString &titel, int stillAntwort)
{
    if (m_still) {
        // Questions take their silent answer; what would have been shown goes to the report.
        if (m_senke && mb::knoepfe(stil) == mb::OkOnly)
            m_senke->melde(titel, text);
        return stillAntwort;
    }
    return m_ctx.ZeigeMeldung(text, stil, titel);
}

void LoggerSteuerung::busFehler(int code, const QString &schritt, int symbol)
{
    const QString text = m_ctx.verbindung ? m_ctx.verbindung->BusFehlerText(code)
                                          : m_ctx.FehlerWort() + QString::number(code);
    meldung(text, symbol, schritt.isEmpty() ? Caption() : Caption() + QStringLiteral(", ") + schritt);
}

void LoggerSteuerung::unplausibel(const QString &was, const QString &schritt)
{
    meldung(m_ctx.Text(TextUnplausibel) + was, mb::Information, Caption() + QStringLiteral(", ") + schritt);
}

Datum LoggerSteuerung::jetzt() const
{
    return m_ctx.uhr ? m_ctx.uhr->jetzt() : 0;
}

Datum LoggerSteuerung::ortszeit(Datum normalzeit) const
{
    return m_ctx.zeitzone ? m_ctx.zeitzone->ZuOrtszeit(normalzeit) : normalzeit;
}

double LoggerSteuerung::sommerzeitversatz() const
{
    return m_ctx.zeitzone ? m_ctx.zeitzone->Sommerzeitversatz : 0.0;
}

// Reads the status word at `adresse`; with the system-error bit set asks
// (once: an answer already given is taken again) and clears the bit on Yes.
// `antwort` is 0 while nobody answered. False: a transfer failed.
bool LoggerSteuerung::systemfehlerFragen(qint16 adresse, const QString &leseSchritt, const QString &schreibSchritt,
                                         int &antwort)
{
    qint32 status = 0;
    int16_t r = sende(adresse, bf::Status, status);
    if (r < 0) {
        busFehler(r, leseSchritt, mb::Information);
        return false;
    }
    if (!(status & kv::statusbit::Systemfehler))
        return true;
    if (antwort == 0)
        antwort = meldung(m_ctx.Text(TextSystemfehler), mb::YesNo | mb::Question, Caption(), mb::No);
    if (antwort != mb::Yes)
        return true;
    qint32 neu = status & ~kv::statusbit::Systemfehler;
    r = sende(adresse, bf::StatusSchreiben, neu);
    if (r < 0) {
        busFehler(r, schreibSchritt, mb::Information);
        return false;
    }
    return true;
}

// --- identification

bool LoggerSteuerung::LeseKennung()
{
    // 1. Channel count; an address of a further channel leads back to channel 1.
    qint16 adresse = basis();
    qint32 kanaele = 0;
    int16_t r = sende(adresse, bf::Kanalzahl, kanaele);
    if (r < 0 && r != kv::Unbekannt) {
        busFehler(r, Schritt::Kanalzahl, mb::Information);
        return false;
    }
    for (int schritte = 0; r >= 0 && kanaele == -1; ++schritte) {
        if (schritte == MaxSchritteZurueck) {
            unplausibel(QString::number(kanaele), Schritt::Kanalzahl);
            return false;
        }
        qint32 id = 0;
        r = sende(adresse, bf::IdNummer, id);
        if (r < 0) {
            busFehler(r, Schritt::IdNummer, mb::Information);
            return false;
        }
        const quint32 vorher = kennung::weiter(quint32(id), -1);
        if (vorher == 0) {
            unplausibel(kennung::text(quint32(id)), Schritt::IdNummer);
            return false;
        }
        qint32 gefunden = qint32(vorher);
        r = sende(kv::adresse::Alle, bf::AdresseLesen, gefunden);
        if (r != 0) {
            busFehler(r, Schritt::AdresseLesen, mb::Information);
            return false;
        }
        if (gefunden < 0 || gefunden > kv::adresse::Hoechste) {
            unplausibel(QString::number(gefunden), Schritt::AdresseLesen);
            return false;
        }
        adresse = qint16(gefunden);
        kanaele = 0;
        r = sende(adresse, bf::Kanalzahl, kanaele);
        if (r < 0 && r != kv::Unbekannt) {
            busFehler(r, Schritt::Kanalzahl, mb::Information);
            return false;
        }
    }
    if (r < 0 || kanaele == 0)
        kanaele = 1;
    // 2. The channel arrays (checked: a module has 1 to 10 channels).
    setzeAdresse(adresse);
    if (!m.setzeKanalzahl(kanaele)) {
        unplausibel(QString::number(kanaele), Schritt::Kanalzahl);
        return false;
    }
    a.messwerte.resize(kanaele);

    // 3. The memory read pointer back to its start.
    qint32 zeiger = -1;
    r = sende(adresse, bf::LeseZeiger, zeiger);
    if (r < 0)
        busFehler(r, Schritt::LoggerOffset, mb::Information);

    // 4. System error on channel 1.
    int antwort = 0;
    if (!systemfehlerFragen(adresse, Schritt::Systemstatus, Schritt::SystemstatusRuecksetzen, antwort))
        return false;

    // 5. Program identifier and version.
    double version = 0;
    qint32 kennungNr = 0;
    r = sende(adresse, bf::Programmkennung, version, kennungNr);
    if (r < 0) {
        busFehler(r, Schritt::Programmkennung, mb::Information);
        return false;
    }
    m.ProgVersion = version;
    m.ProgKennung = kennungNr;
    const long v10 = std::lround(version);
    if (kennungNr == 32 && (v10 == 52 || v10 == 53))
        meldung(m_ctx.Text(TextFirmware), mb::Information, Caption());
    a.normsignalKnopf = kennungNr == 75;

    // 6. ID and type.
    qint32 id = 0;
    r = sende(adresse, bf::IdNummer, id);
    if (r < 0) {
        busFehler(r, Schritt::IdNummer, mb::Information);
        return false;
    }
    m.ID = quint32(id);
    m.P_LoggerTyp = m_ctx.verbindung ? m_ctx.verbindung->TypText(id) : QString();
    a.idText = kennung::text(m.ID);
    a.typText = m.P_LoggerTyp;
    a.typBeschriftung = m.P_LoggerTyp.trimmed().isEmpty() ? QString() : m_ctx.Text(TextTyp);
    a.versionText = m_ctx.Text(TextVersion) + QStringLiteral(": ")
                    + (v10 > 0 ? QString::number(v10 / 10) + QLatin1Char('.') + QString::number(v10 % 10)
                               : QStringLiteral("?"));

    // 7. Multi-recording and memory size.
    qint32 anzahl = 0;
    m.Info_LoggerMehrfach = sende(adresse, bf::AufzeichnungenZahl, anzahl) == 0;
    qint32 groesse = 0;
    r = sende(adresse, m.Info_LoggerMehrfach ? bf::SpeichergroesseMehrfach : bf::SpeichergroesseEinzeln, groesse);
    if (r < 0 && r != kv::Unbekannt) {
        busFehler(r, Schritt::Speichergroesse, mb::Information);
        return false;
    }
    m.LoggerMaxDatensaetze = r >= 0 && groesse > 0 ? groesse : 0;

    // 8. Every channel: its ID (counted on in decimal), address and display.
    for (int k = 0; k < m.P_Serien(); ++k) {
        LoggerKanal &kanal = m.kanal[k];
        const quint32 kid = m.KanalId(k);
        if (kid == 0 && m.ID != 0) {
            unplausibel(kennung::text(m.ID), Schritt::IdNummer);
            return false;
        }
        kanal.IDText = kennung::text(kid);
        if (k > 0)
            a.idText += QStringLiteral(" - ") + kanal.IDText;
        qint32 kadresse = qint32(kid);
        r = sende(kv::adresse::Alle, bf::AdresseLesen, kadresse);
        if (r != 0) {
            busFehler(r, Schritt::AdresseLesen, mb::Information);
            return false;
        }
        if (kadresse < 0 || kadresse > kv::adresse::Hoechste) {
            unplausibel(QString::number(kadresse), Schritt::AdresseLesen);
            return false;
        }
        kanal.Adresse = qint16(kadresse);
        qint32 dp = 0;
        r = sende(kanal.Adresse, bf::Dezimalpunkt, dp);
        if (r < 0) {
            busFehler(r, Schritt::Dezimalpunkt, mb::Information);
            return false;
        }
        kanal.DP = dp;
        qint32 leer = 0;
        double wert = 0;
        r = sende(kanal.Adresse, bf::AnzeigeMin, wert, leer);
        if (r < 0 && r != kv::Unbekannt) {
            busFehler(r, Schritt::AnzeigeMin, mb::Information);
            return false;
        }
        kanal.AnzeigeMin = r >= 0 ? wert : 0;
        wert = 0;
        r = sende(kanal.Adresse, bf::AnzeigeMax, wert, leer);
        if (r < 0 && r != kv::Unbekannt) {
            busFehler(r, Schritt::AnzeigeMax, mb::Information);
            return false;
        }
        kanal.AnzeigeMax = r >= 0 ? wert : 0;
        qint32 einheit = 0;
        r = sende(kanal.Adresse, bf::AnzeigeEinheit, einheit);
        if (r < 0 && r != kv::Unbekannt) {
            busFehler(r, Schritt::AnzeigeEinheit, mb::Information);
            return false;
        }
        kanal.Einheit = r >= 0 ? (einheit & 0x7FFF) : 0;
        kanal.EinheitText = m_ctx.verbindung ? m_ctx.verbindung->TextEinheit(kanal.Einheit) : QString();
        qint32 messart = 0;
        r = sende(kanal.Adresse, bf::AnzeigeMessart, messart);
        if (r < 0 && r != kv::Unbekannt) {
            busFehler(r, Schritt::AnzeigeMessart, mb::Information);
            return false;
        }
        kanal.Messart = r == kv::Unbekannt ? qint32(kv::Unbekannt) : messart;
        kanal.MessartText = kanal.Messart == kv::Unbekannt
                                ? QStringLiteral("---")
                                : (m_ctx.verbindung ? m_ctx.verbindung->TextMessart(kanal.Messart) : QString());
    }

    // 9. System error on channel 2: the answer for channel 1 holds for it.
    if (m.P_Serien() > 1
        && !systemfehlerFragen(m.kanal[1].Adresse, Schritt::Status2, Schritt::SystemstatusRuecksetzen2, antwort))
        return false;
    emit geaendert();
    return true;
}

bool LoggerSteuerung::LeseEigenschaften()
{
    const qint16 adresse = basis();
    // 1. Cycle.
    qint32 zyklus = 0;
    int16_t r = sende(adresse, bf::ZyklusLesen, zyklus);
    if (r < 0) {
        busFehler(r, Schritt::Loggerzyklus, mb::Information);
        return false;
    }
    m.P_Zykluszeit = zyklus;

    // 2. Memory kind and whether a recording can be stopped.
    bool ok = true;
    m.P_IsNotStopable = false;
    double flagNr = kv::flag::Ringspeicher;
    qint32 flag = 0;
    r = sende(adresse, bf::KonfigFlagLesen, flagNr, flag);
    if (r >= 0) {
        m.LoggerRingMemory = flag == 1;
        flagNr = kv::flag::NichtStoppbar;
        flag = 0;
        r = sende(adresse, bf::KonfigFlagLesen, flagNr, flag);
        if (r < 0) {
            busFehler(r, Schritt::Konfig48, mb::Information);
            return false;
        }
        m.P_IsNotStopable = flag == 1;
    } else if (r == kv::Unbekannt) {
        m.LoggerRingMemory = true;
    } else {
        busFehler(r, Schritt::Konfig49, mb::Information);
        ok = false;
    }
    m.LoggerMemoryType = m_ctx.Text(m.LoggerRingMemory ? TextRing : TextRing + 1);

    // 3. Designations.
    for (int k = 0; k < m.P_Serien(); ++k) {
        QString text;
        int16_t status = 0;
        qint32 nummer = 0;
        r = m_ctx.verbindung ? m_ctx.verbindung->UebertragenString(m.kanal[k].Adresse, bf::BezeichnerLesen, status,
                                                                   text, nummer)
                             : BusVerbindung::KeineBibliothek;
        if (r == kv::Unbekannt) {
            m.LoggerBezeichner = false;
            m.kanal[k].Bezeichner.clear();
        } else if (r < 0) {
            busFehler(r, Schritt::Bezeichner, mb::Information);
            return false;
        } else {
            m.LoggerBezeichner = true;
            m.kanal[k].Bezeichner = text;
        }
    }

    // 4. The name from the designations; show; one clock poll.
    if (!m.P_DatenDatei() && m.LoggerBezeichner && m.MyName.isEmpty())
        m.MyName = m.NameAusBezeichnern();
    ZeigeEigenschaften();
    LeseEchtzeit();

    // 5. Clock check: ten minutes apart or more asks to set it.
    if (m.P_IsEchtzeitLogger && !UhrPruefungAus && !m_still) {
        const double abstandSekunden = std::fabs(jetzt() - m.P_Loggertime) * datum::SekundenProTag;
        if (std::llround(abstandSekunden) >= 600) {
            const QString text = m_ctx.Text(TextUhr1) + QStringLiteral("10") + m_ctx.Text(TextUhr2) + QLatin1Char('\n')
                                 + m_ctx.Text(TextUhr3);
            const QString titel = kennung::text(m.ID) + QLatin1Char(' ') + m.P_LoggerTyp;
            if (m_ctx.ZeigeMeldung(text, mb::YesNo | mb::Question, titel) == mb::Yes)
                UhrStellen();
        }
    }
    emit geaendert();
    return ok;
}

void LoggerSteuerung::ZeigeEigenschaften()
{
    a.messwerte.resize(m.P_Serien());
    for (int k = 0; k < m.P_Serien(); ++k) {
        MesswertSpalte &s = a.messwerte[k];
        s.bezeichner = m.LoggerBezeichner ? m.kanal[k].Bezeichner : m.kanal[k].IDText;
        s.messart = m.kanal[k].MessartText;
    }
    a.idText = kennung::text(m.ID);
    for (int k = 1; k < m.P_Serien(); ++k)
        a.idText += QStringLiteral(" - ") + m.kanal[k].IDText;
    a.typText = m.P_LoggerTyp;
    a.typBeschriftung = m.P_LoggerTyp.trimmed().isEmpty() ? QString() : m_ctx.Text(TextTyp);
    a.uhrKnopf = !m.P_DatenDatei() && m.P_IsEchtzeitLogger;
    a.aufzeichnungenTab = !m.P_DatenDatei() && m.Info_LoggerMehrfach;
    ZeigeLoggerinfo();
    emit geaendert();
}

// --- window load

bool LoggerSteuerung::Laden()
{
    const bool vorher = m_ctx.flags.LoggerFensterLaedt;
    m_ctx.flags.LoggerFensterLaedt = true;
    KeinFortschritt ohne;
    Fortschritt &f = m_ctx.fortschritt && !m_still ? *m_ctx.fortschritt : static_cast<Fortschritt &>(ohne);
    f.setzeTitel(m_ctx.Text(TextVerbinden) + QStringLiteral(": ") + m_ctx.Text(TextAdresse) + QLatin1Char(' ')
                 + QString::number(basis()));
    f.setzeWert(0);
    f.zeigen();
    f.setzeWert(10);
    f.auffrischen();
    m.P_IsEchtzeitLogger = true;
    bool ok = LeseKennung();
    if (ok) {
        f.setzeWert(33);
        f.auffrischen();
        ok = LeseEigenschaften();
    }
    if (ok) {
        LeseLoggerZustand();
        ZeigeEigenschaften();
        if (m_still && m.Info_LoggerMehrfach && m.Info_LMA_Anzahl > 0) {
            AufzeichnungenDarstellen();
            qint32 letzte = m.Info_LMA_Anzahl - 1;
            sende(basis(), bf::AufzeichnungWaehlen, letzte);
            LeseLoggerZustand();
        }
        ZeigeMesswerte();
        f.setzeWert(66);
        f.auffrischen();
    }
    f.setzeWert(100);
    f.schliessen();
    m_ctx.flags.LoggerFensterLaedt = vorher;
    emit geaendert();
    return ok;
}
