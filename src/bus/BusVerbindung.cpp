/*
 * Drives the program's single bus connection through the library held in the context: opening a
 * local port or dialling a modem line, hanging up, and every command transfer. Opening and closing
 * keep the public state flags, port, converter and dial text in step, and transfers check
 * FernverbindungOffen to decide whether failed attempts are repeated. The display, password query
 * and log are used only when they are set, and a silent progress and the system clock stand in
 * when the context has none. Library codes and status words become texts by asking the library
 * with an index shifted by BusSprachOffset.
 */
#include "bus/BusVerbindung.h"

#include "texts/Ansi.h"
#include "base/Zeittexte.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "bus/BusBibliothek.h"
#include "bus/KommunikationsLog.h"
#include "bus/PasswortAbfrage.h"
#include "bus/PasswortForm.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <limits>

namespace {

// Results after which a transfer is never repeated.
bool endgueltig(int16_t r)
{
    return r == kv::Unbekannt || r == kv::NichtWiederholen36 || r == kv::Rundung;
}

// Results that end the wake-up polling of converter kind 6.
bool weckenBeendet(int16_t r)
{
    return r == 0 || kv::IstKollision(r);
}

// Time limit, from the first poll, for the wake-up polling of converter kind 6.
constexpr int WeckenMs = 1000;
// Safety net for a clock that does not move while the library answers at once.
constexpr int WeckenVersucheMax = 200;

// Attempt counts including the first call, so a numeric transfer is repeated at most twice and a
// string transfer at most three times.
constexpr int VersucheUebertragen = 3;
constexpr int VersucheString = 4;

// Port name as the user knows it, e.g. port 3 gives "COM3".
QString com(int16_t port)
{
    return QStringLiteral("COM") + QString::number(port);
}

} // namespace

BusVerbindung::BusVerbindung(Kontext &ctx) : m_ctx(ctx) {}

// Falls back to a progress that does nothing, so callers never need to check whether the context
// has one.
Fortschritt &BusVerbindung::fortschritt()
{
    return m_ctx.fortschritt ? *m_ctx.fortschritt : m_keinFortschritt;
}

// The context's clock when set, else the system clock; everything timed here goes through this.
const Uhr &BusVerbindung::uhr() const
{
    if (m_ctx.uhr)
        return *m_ctx.uhr;
    return m_systemUhr;
}

QString BusVerbindung::zeitstempel() const
{
    return datum::zuQDateTime(uhr().jetzt()).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// One log line for a transfer that needed more than one attempt.
void BusVerbindung::protokolliereWiederholung(int16_t adresse, const QString &befehl, int versuche, int16_t erstes,
                                              int16_t letztes) const
{
    if (!m_log)
        return;
    // With a non-negative last result the line names the first failure, e.g. "3 Versuche, erstes
    // Ergebnis -5"; otherwise it names the last result and marks the transfer as abandoned.
    QString zeile = zeitstempel() + QStringLiteral(", a") + QString::number(adresse) + QStringLiteral(", ") + befehl +
                    QStringLiteral(": ") + QString::number(versuche);
    if (letztes >= 0)
        zeile += QStringLiteral(" Versuche, erstes Ergebnis ") + QString::number(erstes);
    else
        zeile += QStringLiteral(" Versuche, letztes Ergebnis ") + QString::number(letztes) +
                 QStringLiteral(" - Versuch abgebrochen.");
    m_log->zeile(zeile);
}


void BusVerbindung::meldung(bool erlaubt, const QString &text, int stil, const QString &titel)
{
    if (erlaubt)
        m_ctx.ZeigeMeldung(text, stil, titel);
}

void BusVerbindung::warteZeiger(bool an)
{
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(an);
}

QString BusVerbindung::ausPuffer(const char *puffer) const
{
    return ansi::ausPuffer(puffer, ansi::fuerSprache(m_ctx.Sprachbasis));
}

// ---------------------------------------------------------------- opening

int16_t BusVerbindung::OeffneAnschluss(int16_t port, int16_t konverter, bool meldungen)
{
    // Hint text appended to the port errors (busy or wrong port) that the user can fix by checking
    // the port.
    const QString pruefen = QStringLiteral("\n\n") + m_ctx.Text(751) + QLatin1Char('\n') + m_ctx.Text(761) +
                            QLatin1Char('\n') + m_ctx.Text(762);
    if (AnschlussOffen) {
        // Same local port and converter: nothing to do, and the caller may treat the port as open.
        if (!FernverbindungOffen && port == m_port && konverter == m_konverter)
            return 0;
        // Another bus is in use: never report success for the wrong one.
        meldung(meldungen, m_ctx.Text(718) + QStringLiteral(": ") + BusFehlerText(kv::PortBesetzt) + pruefen,
                mb::Exclamation, produkt::Name);
        return kv::PortBesetzt;
    }
    BusBibliothek *bus = m_ctx.bus;
    if (!bus) {
        meldung(meldungen, m_ctx.Text(718) + QStringLiteral(": ") + BusFehlerText(KeineBibliothek), mb::Exclamation,
                produkt::Name);
        return KeineBibliothek;
    }

    // The port counts as in use from here on; every failure path below resets it.
    AnschlussOffen = true;
    Fortschritt &f = fortschritt();
    f.zeigen();
    f.setzeTitel(m_ctx.Text(267) + com(port));
    f.balkenSichtbar(false);
    f.auffrischen();
    if (m_anzeige)
        m_anzeige->panel3Bild(VerbindungsAnzeige::Bild::Oeffnen);

    const int16_t r = bus->KVOpenCom(port, kv::Baud, konverter);
    if (r < 0) {
        f.schliessen();
        // Only busy or wrong-port errors get the checking hint; other codes show the plain library
        // text.
        if (r == kv::PortBesetzt || r == kv::PortFalsch)
            meldung(meldungen, m_ctx.Text(718) + QStringLiteral(": ") + BusFehlerText(r) + pruefen, mb::Exclamation,
                    produkt::Name);
        else
            meldung(meldungen, m_ctx.Text(718) + QStringLiteral(": ") + BusFehlerText(r), mb::Exclamation,
                    produkt::Name);
        AnschlussOffen = false;
        AnschlussText.clear();
        if (m_anzeige)
            m_anzeige->panel3Bild(VerbindungsAnzeige::Bild::Keins);
        return r;
    }

    m_port = port;
    m_konverter = konverter;
    AnschlussText = com(port);
    // Converter kinds 0 and 1 get their name in the status text; other kinds show only the port.
    if (konverter == 0)
        AnschlussText += QStringLiteral(" (Hubrix)");
    else if (konverter == 1)
        AnschlussText += QStringLiteral(" (Pavor)");
    // Kind 6 has to be woken by polling before it answers reliably; this runs while the progress
    // window is still shown.
    if (konverter == 6)
        weckeKonverter();
    f.schliessen();
    return r;
}

void BusVerbindung::weckeKonverter()
{
    // Polls address Alle with AdresseLesen until a success or collision result, 1000 ms on the
    // clock, or 200 polls, whichever comes first; the poll cap ends the loop even when the clock
    // stands still. No retries happen here because no modem line is open.
    const qint64 start = uhr().tickMs();
    for (int versuch = 0; versuch < WeckenVersucheMax; ++versuch) {
        int16_t status = 0;
        double wert = 0;
        int32_t nummer = -1;
        if (weckenBeendet(Uebertragen(kv::adresse::Alle, kv::befehl::AdresseLesen, status, &wert, nummer)))
            return;
        if (uhr().tickMs() - start >= WeckenMs)
            return;
        fortschritt().auffrischen();
    }
}

bool BusVerbindung::RufnummerZulaessig(const QString &nummer)
{
    static const QString erlaubt = QStringLiteral("0123456789*#+,-()/. WwPpTt!@");
    // The limit leaves room in the buffer for the "ATDT" prefix (4 characters) and the closing
    // zero.
    if (nummer.trimmed().isEmpty() || nummer.size() > ansi::PufferGroesse - 1 - 4)
        return false;
    for (const QChar c : nummer)
        if (!erlaubt.contains(c))
            return false;
    return true;
}

int16_t BusVerbindung::OeffneFernverbindung(int16_t port, int16_t konverter, QString &nummer, const QString &name,
                                            bool autoTrennen, int32_t minuten, bool meldungen,
                                            bool passwortGespeichert)
{
    const QString titel = produkt::Name;
    // A number handed in again after an earlier attempt already carries the prefix.
    QString rufnummer = nummer;
    // The prefix is matched in any case, so "atdt0123" and "0123" both dial "ATDT0123".
    if (rufnummer.startsWith(QLatin1String("ATDT"), Qt::CaseInsensitive))
        rufnummer = rufnummer.mid(4);
    const QString waehlText = QStringLiteral("ATDT") + rufnummer;

    if (AnschlussOffen) {
        // An already open modem line counts as the same only when port, converter and full dial
        // string all match.
        if (FernverbindungOffen && port == m_port && konverter == m_konverter && waehlText == m_waehlText) {
            nummer = waehlText;
            return 0;
        }
        meldung(meldungen, BusFehlerText(kv::PortBesetzt) + QLatin1Char('\n') + waehlText, mb::Exclamation, titel);
        return kv::PortBesetzt;
    }
    BusBibliothek *bus = m_ctx.bus;
    if (!bus) {
        meldung(meldungen, BusFehlerText(KeineBibliothek), mb::Exclamation, titel);
        return KeineBibliothek;
    }
    // Checked before nummer is written, so an invalid number leaves the caller's text unchanged.
    if (!RufnummerZulaessig(rufnummer)) {
        meldung(meldungen, m_ctx.Text(714) + QLatin1Char('\n') + rufnummer, mb::Exclamation, titel);
        return RufnummerUngueltig;
    }
    nummer = waehlText;

    Fortschritt &f = fortschritt();
    f.zeigen();
    f.setzeTitel(m_ctx.Text(264) + name);
    f.restOben(true);
    f.setzeRest(m_ctx.Text(270));
    f.balkenSichtbar(false);
    f.auffrischen();
    warteZeiger(true);
    VerbindungsName.clear();

    // waehle raises schritt as it goes: 10 once the line is up, 20 after a password query, 30 and
    // 40 after the wake-up transfer; it shows in the error title.
    int schritt = 0;
    int16_t ergebnis = 0;
    try {
        ergebnis = waehle(port, konverter, waehlText, name, autoTrennen, minuten, meldungen, passwortGespeichert,
                          schritt);
    } catch (const std::exception &e) {
        const int nummerFehler = 1;
        meldung(meldungen,
                QStringLiteral("Error ") + QString::number(nummerFehler) + QStringLiteral(": ") +
                    QString::fromLocal8Bit(e.what()),
                mb::Critical, QStringLiteral("Password ") + QString::number(schritt));
        // From step 10 the modem line is up but AnschlussOffen is not yet set, so the line is hung
        // up here; before step 10 nothing is open.
        if (schritt >= 10 && !AnschlussOffen)
            SchliesseAnschluss();
        ergebnis = -nummerFehler;
    }
    warteZeiger(false);
    f.schliessen();
    return ergebnis;
}

int16_t BusVerbindung::waehle(int16_t port, int16_t konverter, const QString &waehlText, const QString &name,
                              bool autoTrennen, int32_t minuten, bool meldungen, bool passwortGespeichert,
                              int &schritt)
{
    BusBibliothek *bus = m_ctx.bus;
    const QString titel = produkt::Name;
    const ansi::CodePage cp = ansi::fuerSprache(m_ctx.Sprachbasis);

    // Modem initialisation.
    int16_t initErgebnis = 0;
    // An empty or blank init string skips initialisation, and initErgebnis stays 0 for the log.
    const QString init = ModemInitString;
    if (!init.trimmed().isEmpty()) {
        char puffer[ansi::PufferGroesse];
        ansi::inPuffer(init, puffer, cp);
        initErgebnis = bus->KVModemInitString(port, puffer);
        if (initErgebnis == kv::InitAbgelehnt) {
            meldung(meldungen, BusFehlerText(initErgebnis) + QLatin1Char('\n') + init, mb::Exclamation, titel);
            return initErgebnis;   // nothing dialled
        }
        // Other negative init results only warn; dialling still goes ahead.
        if (initErgebnis < 0)
            meldung(meldungen,
                    m_ctx.Text(706) + QLatin1Char('\n') + BusFehlerText(initErgebnis) + QLatin1Char('\n') + init,
                    mb::Exclamation, titel);
    }

    // Dial.
    if (m_anzeige) {
        m_anzeige->panel3Bild(VerbindungsAnzeige::Bild::Waehlen);
        m_anzeige->panel3Text(QString());
    }
    char waehlPuffer[ansi::PufferGroesse];
    ansi::inPuffer(waehlText, waehlPuffer, cp);
    int16_t r = bus->KVModemOpenCom(port, konverter, waehlPuffer);
    VerbindungsName = name;
    // The connection start is set three seconds before now; AutoTrennenSekunden is minutes times
    // 60, e.g. 5 gives 300.
    VerbindungsBeginn = datum::plusSekunden(uhr().jetzt(), -3);
    AutoTrennen = autoTrennen;
    AutoTrennenSekunden = minuten * 60;
    LetzteVerbindung = QStringLiteral("Last connection ") + waehlText;

    // A password request is not a failure: the line is up and the password is handled below.
    if (r < 0 && r != kv::PasswortNoetig) {
        meldung(meldungen, BusFehlerText(r) + QLatin1Char('\n') + waehlText, mb::Exclamation, titel);
        SchliesseAnschluss();
        return r;
    }

    // The line is up.
    schritt = 10;
    m_port = port;
    m_konverter = konverter;
    m_waehlText = waehlText;
    if (r == kv::PasswortNoetig) {
        // A saved password that cannot be had is asked for, never sent empty.
        QString gespeichert = passwortGespeichert && m_passwort ? m_passwort->gespeichertesPasswort() : QString();
        if (passwort::IstGespeichert(gespeichert)) {
            const int16_t a = sendeGespeichertesPasswort(gespeichert);
            // The local copy of the stored form is overwritten at once, whatever the converter
            // answered.
            gespeichert.fill(QLatin1Char('\0'));
            if (a < 0) {
                // Refused: hang up before reporting, never leave the line open.
                meldung(meldungen, BusFehlerText(a) + QLatin1Char('\n') + waehlText, mb::Exclamation, titel);
                SchliesseAnschluss();
                return a;
            }
        } else {
            // Progress and wait cursor are removed before the query dialog so the user can type;
            // the beep draws attention to it. Without a query object the login counts as refused.
            fortschritt().schliessen();
            warteZeiger(false);
            if (m_ctx.meldungen)
                m_ctx.meldungen->piep();
            const bool angemeldet = m_passwort && m_passwort->abfragen();
            warteZeiger(true);
            schritt = 20;
            if (!angemeldet) {
                SchliesseAnschluss();
                return kv::PasswortNoetig;
            }
        }
        r = 0;   // line up and password accepted
    }

    // Counts as activity so that any idle timing starts from the moment the line came up.
    m_ctx.LetzteAktivitaet = uhr().jetzt();
    schritt = 30;
    {
        int16_t status = 0;
        double wert = 0;
        int32_t zahl = 0;
        bus->KVTransmit(1, kv::befehl::Messwert, &status, &wert, &zahl);   // wakes the remote bus; the answer does not matter
    }
    schritt = 40;
    AnschlussText = com(port);
    // The flags are set only after the wake-up transfer, so that transfer is never retried by
    // Uebertragen.
    FernverbindungOffen = true;
    AnschlussOffen = true;
    if (m_log)
        m_log->zeile(QStringLiteral("OpenRemote ") + zeitstempel() + QStringLiteral(": ") + waehlText +
                     QStringLiteral(": ") + QString::number(initErgebnis) + QStringLiteral(" - ") + waehlText);
    return r;
}

int16_t BusVerbindung::sendeGespeichertesPasswort(const QString &gespeichert)
{
    // The stored form is decrypted with a key derived from the context's storage.
    QByteArray pw = passwort::Entschluesseln(gespeichert, passwort::Schluessel(m_ctx.speicher));
    char puffer[ansi::PufferGroesse] = {};
    // At most PufferGroesse - 1 bytes are copied into a zeroed buffer, so the password always ends
    // with a zero byte even when it is longer.
    std::memcpy(puffer, pw.constData(), static_cast<size_t>(qMin<qsizetype>(pw.size(), ansi::PufferGroesse - 1)));
    const int16_t a = m_ctx.bus->KVModemEnterPassword(puffer);
    // Leave no plain copy behind.
    std::memset(puffer, 0, sizeof puffer);
    pw.fill('\0');
    return a;
}

// ---------------------------------------------------------------- closing

void BusVerbindung::BeendeNutzung(bool still)
{
    // Only a modem line is checked; a local port is always closed.
    if (FernverbindungOffen && m_ctx.bus) {
        warteZeiger(true);
        const int16_t leitung = m_ctx.bus->KVModemCheckLine();
        warteZeiger(false);
        // A result of 0 means the line is still up. Only then, and only when not silent, the user
        // is asked; answering No keeps the connection marked open. Any other line result hangs up
        // without asking.
        if (leitung == 0 && !still &&
            m_ctx.ZeigeMeldung(m_ctx.Text(733), int(mb::YesNo) | mb::Question, produkt::Name) == mb::No) {
            AnschlussOffen = true;
            return;
        }
    }
    SchliesseAnschluss();
}

void BusVerbindung::SchliesseAnschluss()
{
    if (m_anzeige)
        m_anzeige->panel4Text(QString());
    // The close is logged only when a modem line was open, i.e. a dial string is set.
    if (!m_waehlText.isEmpty() && m_log)
        m_log->schreiben(QStringLiteral("CloseCOM ") + zeitstempel() + QLatin1Char('\n'));
    // The state is cleared before the library call and before PruefeMenues, so the menus see a
    // closed connection.
    FernverbindungOffen = false;
    AnschlussOffen = false;
    if (m_ctx.bus)
        m_ctx.bus->KVCloseCom();
    AnschlussText.clear();
    m_port = 0;
    m_konverter = 0;
    m_waehlText.clear();
    if (PruefeMenues) {
        try {
            PruefeMenues();
        } catch (...) {
            // closing never fails because of the menus
        }
    }
}

// ---------------------------------------------------------------- transfers

int16_t BusVerbindung::Uebertragen(int16_t adresse, int16_t befehl, int16_t &status, double *wert,
                                   int32_t &nummer)
{
    BusBibliothek *bus = m_ctx.bus;
    if (!bus)
        return KeineBibliothek;
    // The first call's value and number are saved because the library may write to them; each
    // retry starts from the same inputs.
    double ersatz = 0.0;   // the library always gets a value to write to
    if (!wert)
        wert = &ersatz;
    const double wertVorher = *wert;
    const int32_t nummerVorher = nummer;
    int16_t r = bus->KVTransmit(adresse, befehl, &status, wert, &nummer);
    // Retries happen only on a modem line and only for failures that are not final, e.g. results
    // -5, -5, 0 give three attempts and a log line naming -5.
    if (r >= 0 || !FernverbindungOffen || endgueltig(r))
        return r;

    const int16_t erstes = r;
    int versuche = 1;
    while (versuche < VersucheUebertragen) {
        *wert = wertVorher;
        nummer = nummerVorher;
        ++versuche;
        r = bus->KVTransmit(adresse, befehl, &status, wert, &nummer);
        if (r >= 0 || endgueltig(r))
            break;
    }
    protokolliereWiederholung(adresse, QStringLiteral("c") + QString::number(befehl), versuche, erstes, r);
    return r;
}

int16_t BusVerbindung::UebertragenString(int16_t adresse, int16_t befehl, int16_t &status, QString &text,
                                         int32_t &nummer)
{
    BusBibliothek *bus = m_ctx.bus;
    if (!bus)
        return KeineBibliothek;
    const ansi::CodePage cp = ansi::fuerSprache(m_ctx.Sprachbasis);
    char puffer[ansi::PufferGroesse];
    // Command 2 sends the text, so the buffer is refilled before every attempt; other commands
    // start from a zeroed buffer.
    const auto fuellen = [&] {
        if (befehl == 2)
            ansi::inPuffer(text, puffer, cp);
        else
            std::memset(puffer, 0, sizeof puffer);
    };
    fuellen();
    const int32_t nummerVorher = nummer;
    int16_t r = bus->KVTransmitString(adresse, befehl, &status, puffer, &nummer);
    if (r < 0 && FernverbindungOffen && !endgueltig(r)) {
        const int16_t erstes = r;
        int versuche = 1;
        while (versuche < VersucheString) {
            fuellen();
            nummer = nummerVorher;
            ++versuche;
            r = bus->KVTransmitString(adresse, befehl, &status, puffer, &nummer);
            if (r >= 0 || endgueltig(r))
                break;
        }
        protokolliereWiederholung(adresse, QStringLiteral("str_c") + QString::number(befehl), versuche, erstes, r);
    }
    // The text is always replaced by the buffer contents, also after a failed transfer.
    text = ausPuffer(puffer);
    return r;
}

// ---------------------------------------------------------------- texts

template<typename F> QString BusVerbindung::bibliotheksText(F &&f) const
{
    if (!m_ctx.bus)
        return QString();
    // A zeroed buffer keeps the text empty when the library writes nothing; a negative result
    // gives an empty string.
    char puffer[ansi::PufferGroesse] = {};
    if (f(*m_ctx.bus, puffer) < 0)
        return QString();
    return ausPuffer(puffer);
}

QString BusVerbindung::BusFehlerText(int code) const
{
    // Library texts are indexed per language by adding BusSprachOffset, e.g. code -2 with an
    // offset of 1000 asks for text 998.
    const int32_t index = code + m_ctx.BusSprachOffset;
    // Without a library there is nobody to ask; say what the program does instead.
    const QString beschreibung =
        m_ctx.bus ? bibliotheksText([&](BusBibliothek &b, char *p) { return b.GetErrorMessageRet(index, p); })
                  : m_ctx.Text(892);
    return m_ctx.FehlerWort() + QString::number(code) + QStringLiteral(": ") + beschreibung;
}

QString BusVerbindung::StatusText(int16_t status, bool &fehler, bool &batterie) const
{
    const auto s = static_cast<quint16>(status);
    // Bits 0 to 14 hold the error state, where values above 3 count as an error; bit 15 is the
    // battery flag. E.g. 0x8002 gives batterie true, fehler false and the text for bit 15.
    fehler = (s & 0x7FFF) > 3;
    batterie = (s & 0x8000) != 0;
    if (s == 0)
        return QString();
    // The loop ends because s is non-zero here; it finds the highest set bit.
    int bit = 15;
    while (!(s & (1u << bit)))
        --bit;
    const int32_t index = bit + m_ctx.BusSprachOffset;
    return bibliotheksText([&](BusBibliothek &b, char *p) { return b.GetStatusMessage(index, p); });
}

QString BusVerbindung::TextEinheit(int32_t code) const
{
    const int32_t index = code + m_ctx.BusSprachOffset;
    return bibliotheksText([&](BusBibliothek &b, char *p) { return b.GetUnit(index, p); });
}

QString BusVerbindung::TextMessart(int32_t code) const
{
    const int32_t index = code + m_ctx.BusSprachOffset;
    return bibliotheksText([&](BusBibliothek &b, char *p) { return b.GetMeasurement(index, p); });
}

QString BusVerbindung::TypText(int32_t id) const
{
    return bibliotheksText([&](BusBibliothek &b, char *p) { return b.GetType(id, p); });
}

QString BusVerbindung::FehlerwertText(double wert) const
{
    // E.g. wert 16352 with an offset of 0 gives index 100000000. The result is range-checked
    // before the cast, and a NaN fails the check, so both give an empty text.
    const double index = std::nearbyint(wert + 100000000.0 - 16352.0 + m_ctx.BusSprachOffset);
    if (!(index >= std::numeric_limits<int32_t>::min() && index <= std::numeric_limits<int32_t>::max()))
        return QString();
    const auto i = static_cast<int32_t>(index);
    return bibliotheksText([&](BusBibliothek &b, char *p) { return b.GetErrorMessageFL(i, p); });
}

QString BusVerbindung::BibliotheksVersion() const
{
    if (!m_ctx.bus)
        return QStringLiteral("DLL-Version -");
    const auto v = static_cast<quint16>(m_ctx.bus->GetVersionNumber());
    // High byte and low byte in hex, the low one with two digits, e.g. 0x0312 gives "DLL-Version
    // 3.12" and 0x010A "1.0A".
    return QStringLiteral("DLL-Version ") + QString::number(v >> 8, 16).toUpper() + QLatin1Char('.') +
           QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

int32_t BusVerbindung::RestzeitSekunden(int32_t n) const
{
    if (n <= 0)
        return 0;
    constexpr float faktor = 0.0068125f;
    // E.g. n 1000: floor(0.0068125 × 1001) + 1 = 6 + 1 = 7 seconds.
    double sekunden = std::floor(static_cast<double>(faktor) * (static_cast<double>(n) + 1.0)) + 1.0;
    if (FernverbindungOffen) {
        // A modem line adds 0.3 s per block, with a block size of 0 or less taken as 1, e.g. n
        // 1000 and block size 10 add 30 seconds.
        const int32_t block = Blockgroesse <= 0 ? 1 : Blockgroesse;
        sekunden += std::nearbyint(static_cast<double>(n) / block * 0.3);
    }
    return static_cast<int32_t>(sekunden);
}

QString BusVerbindung::Restzeit(int32_t n) const
{
    if (n <= 0)
        return QStringLiteral("-");
    return DauerText(m_ctx, RestzeitSekunden(n));
}
