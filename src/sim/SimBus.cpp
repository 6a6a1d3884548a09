/*
 * Simulates the bus library over a scenario. Each configured port has a segment of modules reached
 * locally, plus one segment per modem line reached by dialling. The KV calls check the open
 * connection in vorUebertragung, apply a simulated line delay, and let test scripts override or
 * follow a call. They then route the command to the bus master, to the interface device, or to the
 * single module at the address. Module changes go to a JSON state file shared between processes
 * under lock files, merged per module and reread when a port opens; a failed write rolls the
 * modules back to what the file holds.
 */
#include "sim/SimBus.h"

#include "sim/SimAnsi.h"
#include "sim/SimModul.h"
#include "sim/SimSegment.h"
#include "sim/SimTexte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sim {

namespace {
constexpr int16_t Ok = kv::Ok;
constexpr int16_t KeineAntwort = kv::KeineAntwort;
// Byte counts fed to latenz: 16 for every command, plus 3.27 for each value a block read asks for.
constexpr double BytesProBefehl = 16.0;     // request and answer frames
constexpr double BytesProWert = 3.27;       // a memory value in a block answer
constexpr double WaehlenMs = 3000.0;
// How long a change waits for another process's write of the state file.
constexpr int ZustandWarteMs = 10000;

// Key of a module in the state file: the segment key, '#', and the module's position in the
// segment. For example, the first module on port 3's local bus is port3#0.
QString modulSchluessel(const SimSegment &seg, size_t i) { return QStringLiteral("%1#%2").arg(seg.schluessel).arg(i); }

qint64 aufrufSchluessel(int adresse, int befehl, bool string)
{
    // Distinct counters per address, command and call form. For example, address 3, command 5 and
    // the numeric form give (3<<20) ^ (5<<1) ^ 0 = 3145738. The string form sets the low bit,
    // giving 3145739.
    return (qint64(adresse) << 20) ^ (qint64(befehl & 0xFFFF) << 1) ^ (string ? 1 : 0);
}

QString lokalSchluessel(int port) { return QStringLiteral("port%1").arg(port); }
QString leitungSchluessel(int port, const QString &nummer)
{
    // Only the digits count. For example, port 2 with "0123-45 6" gives "port2/0123456", so a dial
    // string with other separators still finds its line.
    QString ziffern;
    for (QChar c : nummer)
        if (c.isDigit())
            ziffern.append(c);
    return QStringLiteral("port%1/%2").arg(port).arg(ziffern);
}

QByteArray cText(const char *text)
{
    // strnlen stops at 255 bytes, so an unterminated buffer is read no further than that. A null
    // pointer gives an empty array.
    return text ? QByteArray(text, qsizetype(strnlen(text, 255))) : QByteArray();
}
} // namespace

SimBus::SimBus(const Szenario &szenario, SimOptionen optionen) : m_szenario(szenario)
{
    // An injected clock is used as given and not owned. Otherwise the bus owns a real-time clock
    // that lives as long as it does.
    if (optionen.uhr) {
        m_uhr = optionen.uhr;
    } else {
        m_eigeneUhr = std::make_unique<EchteUhr>();
        m_uhr = m_eigeneUhr.get();
    }
    // An explicit latency factor in the options overrides the scenario's. A factor of 0 or less
    // turns every simulated wait off.
    m_latenz = optionen.latenz.value_or(m_szenario.latenz);
    m_zustandsDatei = optionen.zustandsDatei;
    // jetzt() is multiplied by 86400, so segments and modules keep their times in seconds.
    const double t = m_uhr->jetzt() * 86400.0;
    for (const PortKonfig &p : m_szenario.ports) {
        // One local segment per port, then one per modem line of that port. All are created before
        // zustandLaden, which walks m_segmente.
        m_segmente.push_back(std::make_unique<SimSegment>(lokalSchluessel(p.port), p.bus, t));
        for (const ModemLeitung &l : p.leitungen)
            m_segmente.push_back(std::make_unique<SimSegment>(leitungSchluessel(p.port, l.nummer), l.bus, t));
        // The busy flag per port is taken from the scenario and can be changed later with
        // setzePortBesetzt.
        m_besetzt.insert(p.port, p.besetzt);
    }
    zustandLaden();
}

SimBus::~SimBus() = default;

QString SimBus::standardZustandsDatei()
{
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(ordner).filePath(QStringLiteral("kovinet-sim-state.json"));
}

const PortKonfig *SimBus::portKonfig(int port) const
{
    for (const PortKonfig &p : m_szenario.ports)
        if (p.port == port)
            return &p;
    return nullptr;
}

SimSegment *SimBus::segmentFuer(int port) const
{
    // Returns only the local segment of a port. The segment of a modem line is chosen by
    // KVModemOpenCom.
    const QString s = lokalSchluessel(port);
    for (const auto &seg : m_segmente)
        if (seg->schluessel == s)
            return seg.get();
    return nullptr;
}

void SimBus::latenz(double bytes)
{
    if (m_latenz <= 0)
        return;
    // Ten bits on the line per byte at kv::Baud, in milliseconds, scaled by the latency factor.
    // The additional delay is added once per wait, but only while the factor is positive.
    m_uhr->warte(bytes * 10.0 / kv::Baud * 1000.0 * m_latenz + m_zusatzVerzoegerung);
}

// ---------------------------------------------------------------- ports

int16_t SimBus::KVOpenCom(int16_t port, int32_t, int16_t)
{
    const PortKonfig *p = portKonfig(port);
    if (!p)
        return kv::PortFalsch;
    // Checked before anything is closed, so a refused open leaves the previous connection as it
    // was.
    if (m_besetzt.value(port))
        return kv::PortBesetzt;
    // Closes any earlier connection first, releasing its port lock, so reopening the same port
    // does not run into this process's own lock.
    KVCloseCom();
    if (!portSperren(port))
        return kv::PortBesetzt;
    m_offen = segmentFuer(port);
    m_offenPort = port;
    // Picks up changes that other processes saved for this bus since this process last read the
    // file.
    segmentNeuLesen(*m_offen);
    return Ok;
}

int16_t SimBus::KVCloseCom()
{
    // Dropping the lock frees the port for other processes. All per-connection state is reset with
    // it, including the search table and any pending password.
    m_portSperre.reset();
    m_offen = nullptr;
    m_offenPort = 0;
    m_leitung = nullptr;
    m_passwortOffen = false;
    m_leitungWeg = false;
    m_suchTabelle.clear();
    return Ok;
}

int16_t SimBus::vorUebertragung()
{
    if (!m_offen)
        return kv::NichtOffen;
    // Order of refusals: no connection, then a password still owed, then a dropped line. Only
    // after these does the transmission count.
    if (m_passwortOffen)
        return kv::PasswortNoetig;
    // A dropped line leaves the bus silent; KVModemCheckLine tells why.
    if (m_leitungWeg)
        return KeineAntwort;
    ++m_uebertragungen;
    // A countdown where -1 means off. For example, 2 lets two transmissions through; the third
    // finds 0, marks the line dropped and answers nothing, as does every later one.
    if (m_abbruchNach >= 0) {
        if (m_abbruchNach == 0) {
            m_leitungWeg = true;
            return KeineAntwort;
        }
        --m_abbruchNach;
    }
    // A random share of transmissions fails with the configured code. For example, 0.1 fails about
    // one in ten.
    if (m_fehlerRate > 0 && std::uniform_real_distribution<double>(0.0, 1.0)(m_zufall) < m_fehlerRate)
        return m_fehlerCode;
    return Ok;
}

bool SimBus::skriptVorher(int adresse, int befehl, bool string, int16_t *ergebnis, int32_t *kurz)
{
    // The counter is raised before matching, so a script's nterAufruf is compared with the number
    // of the call now in progress.
    const int n = ++m_aufrufe[aufrufSchluessel(adresse, befehl, string)];
    bool getroffen = false;
    for (auto it = m_skripte.begin(); it != m_skripte.end();) {
        Skript &s = *it;
        // Only scripts that run before the call match here. nterAufruf 0 matches every call; any
        // other value matches just that call number.
        const bool passt = !s.nachher && s.adresse == adresse && s.befehl == befehl && s.string == string
                        && (s.nterAufruf == 0 || s.nterAufruf == n);
        if (passt) {
            // A short-delivery script only sets the count to trim to and does not count as a hit.
            // Among result scripts, the first in the list decides.
            if (s.kurz) {
                *kurz = s.anzahl;
            } else if (!getroffen) {
                *ergebnis = s.ergebnis;
                getroffen = true;
            }
            // A script for one call number is removed once it fires, while one for every call
            // stays.
            if (s.nterAufruf != 0) {
                it = m_skripte.erase(it);
                continue;
            }
        }
        ++it;
    }
    return getroffen;
}

void SimBus::skriptNachher(int adresse, int befehl, bool string)
{
    // Reads the counter without raising it, so it matches the number skriptVorher gave this call.
    const int n = m_aufrufe.value(aufrufSchluessel(adresse, befehl, string));
    // Actions are collected first and run after the loop, so an action that adds scripts does not
    // disturb the iteration over m_skripte.
    std::vector<std::function<void()>> aktionen;
    for (auto it = m_skripte.begin(); it != m_skripte.end();) {
        if (it->nachher && it->adresse == adresse && it->befehl == befehl && it->string == string
            && (it->nterAufruf == 0 || it->nterAufruf == n)) {
            aktionen.push_back(it->aktion);
            if (it->nterAufruf != 0) {
                it = m_skripte.erase(it);
                continue;
            }
        }
        ++it;
    }
    for (auto &a : aktionen)
        if (a)
            a();
}

int16_t SimBus::KVTransmit(int16_t address, int16_t command, int16_t *status, double *value, int32_t *number)
{
    // Refused before anything is counted or delayed, and the script counters stay unchanged.
    if (!status || !value || !number)
        return kv::NichtWiederholen36;
    *status = 0;
    if (const int16_t r = vorUebertragung(); r != Ok)
        return r;
    int16_t ergebnis = Ok;
    int32_t kurz = -1;
    // The requested count is clamped to 0..256 for the delay. For example, a block read of 100
    // values waits for 16 + 327 = 343 bytes.
    latenz(BytesProBefehl + (command == kv::befehl::BlockLesen ? BytesProWert * std::clamp(*number, 0, 256) : 0.0));
    // A scripted result replaces routing entirely, but the after-call scripts still run.
    if (skriptVorher(address, command, false, &ergebnis, &kurz)) {
        skriptNachher(address, command, false);
        return ergebnis;
    }
    ergebnis = routeTransmit(address, command, status, value, number);
    // A short delivery only trims a successful block read that got more values than the script
    // allows.
    if (kurz >= 0 && command == kv::befehl::BlockLesen && ergebnis == Ok && *number > kurz)
        *number = kurz;
    skriptNachher(address, command, false);
    return ergebnis;
}

int16_t SimBus::routeTransmit(int16_t address, int16_t command, int16_t *status, double *value, int32_t *number)
{
    SimSegment &s = *m_offen;
    const double t = m_uhr->jetzt() * 86400.0;
    // Until masterBereitAb, set by a reset of the bus master, the whole segment stays silent.
    if (s.master && t < s.masterBereitAb)
        return KeineAntwort;   // the bus master is initialising
    SimSegment::Treffer treffer;
    switch (address) {
    case kv::adresse::Alle:
        if (command == kv::befehl::AdresseLesen) {
            // Number -1 asks whether any module answers the broadcast. This needs modules, a
            // segment that allows waking, and waking not switched off for the port with
            // setzeWeckenOhneAntwort.
            if (*number == -1)
                return !s.module.empty() && s.wecken && !m_weckenAus.value(m_offenPort) ? Ok : KeineAntwort;
            // Any other number is a module id. The answer replaces it with the address of the
            // matching channel.
            if (!s.findeId(uint32_t(*number), &treffer))
                return KeineAntwort;
            *number = treffer.modul->adresse(treffer.kanal);
            return Ok;
        }
        if (command == kv::befehl::Ruecksetzen) {
            // A module parked on the spare address returns to the factory address.
            for (const auto &m : s.module)
                for (int k = 0; k < m->kanalZahl(); ++k)
                    if (m->adresse(k) == kv::adresse::Reserve)
                        m->setzeAdresse(k, 0);
            return Ok;
        }
        return kv::Unbekannt;
    case kv::adresse::Busmaster:
        if (!s.master)
            return KeineAntwort;
        // The version is sent as tenths. For example, 2.3 is returned as 23.
        if (command == kv::befehl::Programmkennung) {
            *value = std::round(s.master->version * 10.0);
            *number = 0;
            return Ok;
        }
        if (command == kv::befehl::Ruecksetzen) {
            // The bus master is unavailable for initSekunden from now. The segment is
            // reinitialised, and the result is saved to the state file.
            s.masterBereitAb = t + s.master->initSekunden;
            s.systemInit();
            return zustandSpeichern(&s) ? Ok : int16_t(kv::ZustandNichtGespeichert);
        }
        return kv::Unbekannt;
    case kv::adresse::Pavor:
        // The interface device answers only the address query, and only where the segment has one.
        return command == kv::befehl::AdresseLesen && s.pavor ? Ok : KeineAntwort;
    default:
        break;
    }
    // Special addresses were handled above, so anything else outside 0..Hoechste finds no one.
    if (address < 0 || address > kv::adresse::Hoechste)
        return KeineAntwort;
    if (command == kv::befehl::AdresseZuweisen) {
        // The module is chosen by the id passed in number, not by the address it has now.
        if (!s.adresseZuweisen(uint32_t(*number), address))
            return KeineAntwort;
        return zustandSpeichern(&s) ? Ok : int16_t(kv::ZustandNichtGespeichert);
    }
    // Unlike the broadcast reset, this one reports no answer when no module sits on the reserve
    // address.
    if (command == kv::befehl::Ruecksetzen && address == kv::adresse::Reserve) {
        bool da = false;
        for (const auto &m : s.module)
            for (int k = 0; k < m->kanalZahl(); ++k)
                if (m->adresse(k) == kv::adresse::Reserve) {
                    m->setzeAdresse(k, 0);
                    da = true;
                }
        return da ? Ok : KeineAntwort;
    }
    // finde counts the channels at the address. No match means no answer, and two or more means
    // the replies collide.
    const int anzahl = s.finde(address, &treffer);
    if (anzahl == 0)
        return KeineAntwort;
    if (anzahl > 1)
        return kv::Kollision26;
    bool geaendert = false;
    const int16_t r = treffer.modul->befehl(treffer.kanal, command, status, value, number, t, &geaendert);
    // A change that cannot be saved replaces the module's own result with ZustandNichtGespeichert.
    // By then zustandSpeichern has rolled the module back.
    if (geaendert && !zustandSpeichern(&s))
        return kv::ZustandNichtGespeichert;
    return r;
}

int16_t SimBus::KVTransmitString(int16_t address, int16_t command, int16_t *status, char *buffer, int32_t *number)
{
    if (!status || !buffer || !number)
        return kv::NichtWiederholen36;
    *status = 0;
    // The buffer is terminated before any check can return, so the caller never reads an
    // unterminated buffer.
    buffer[255] = 0;
    if (const int16_t r = vorUebertragung(); r != Ok)
        return r;
    int16_t ergebnis = Ok;
    int32_t kurz = -1;
    // A string exchange waits for a fixed 56 bytes, whatever its length.
    latenz(BytesProBefehl + 40);
    if (skriptVorher(address, command, true, &ergebnis, &kurz)) {
        skriptNachher(address, command, true);
        return ergebnis;
    }
    SimSegment &s = *m_offen;
    const double t = m_uhr->jetzt() * 86400.0;
    SimSegment::Treffer treffer;
    // An initialising bus master or an address out of range is treated like an address where no
    // one answers.
    const int anzahl = (s.master && t < s.masterBereitAb) || address < 0 || address > kv::adresse::Hoechste
                           ? 0
                           : s.finde(address, &treffer);
    if (anzahl == 0) {
        ergebnis = KeineAntwort;
    } else if (anzahl > 1) {
        ergebnis = kv::Kollision26;
    } else {
        bool geaendert = false;
        ergebnis = treffer.modul->stringBefehl(treffer.kanal, command, buffer, &geaendert);
        if (geaendert && !zustandSpeichern(&s))
            ergebnis = kv::ZustandNichtGespeichert;
    }
    skriptNachher(address, command, true);
    return ergebnis;
}

// ---------------------------------------------------------------- search

int16_t SimBus::suche(bool schnell)
{
    // Cleared first, so after any failure KVReadID returns 0 and KVReadAddress returns -1 for
    // every index.
    m_suchTabelle.clear();
    if (!m_offen)
        return kv::NichtOffen;
    // A scripted search result is used once, and then searches run normally again.
    if (m_suchErgebnis) {
        const int16_t r = *m_suchErgebnis;
        m_suchErgebnis.reset();
        return r;
    }
    if (m_passwortOffen)
        return kv::PasswortNoetig;
    if (m_leitungWeg)
        return KeineAntwort;
    SimSegment &s = *m_offen;
    const double t = m_uhr->jetzt() * 86400.0;
    // While the bus master initialises, the search finds nothing, without an error.
    if (s.master && t < s.masterBereitAb)
        return 0;
    if (schnell) {
        // Rising addresses until every module present has answered (the
        // converter counts them with one broadcast first).
        size_t erwartet = 0;
        // Counts one entry per distinct address. Channel 0 always counts, and another channel
        // counts only if its address differs from channel 0's. For example, channels at 5, 5 and 6
        // count 2.
        for (const auto &m : s.module) {
            for (int k = 0; k < m->kanalZahl(); ++k)
                erwartet += k == 0 || m->adresse(k) != m->adresse(0);
        }
        // Stops as soon as every expected entry has answered, so a bus whose modules sit at low
        // addresses is searched quickly. Each address probed adds one command's delay.
        for (int a = 0; a <= 250 && m_suchTabelle.size() < erwartet; ++a) {
            latenz(BytesProBefehl);
            SimSegment::Treffer treffer;
            const int n = s.finde(a, &treffer);
            if (n == 0)
                continue;
            // Two channels answering one address end the fast search with a collision and an empty
            // table.
            if (n > 1) {
                m_suchTabelle.clear();
                return kv::Kollision26;
            }
            m_suchTabelle.emplace_back(treffer.modul->kanalId(treffer.kanal), int16_t(a));
        }
    } else {
        // The slow search always costs the delay of all 251 addresses, charged up front.
        latenz(BytesProBefehl * 251);
        // Modules sharing an address are each listed here, without a collision. Within one module,
        // only its first channel at the address is taken.
        for (int a = 0; a <= 250 && m_suchTabelle.size() < 256; ++a) {
            for (const auto &m : s.module) {
                for (int k = 0; k < m->kanalZahl(); ++k) {
                    if (m->adresse(k) == a) {
                        m_suchTabelle.emplace_back(m->kanalId(k), int16_t(a));
                        break;
                    }
                }
            }
        }
        // The loop can overshoot 256 when several modules share the last address checked, so the
        // table is trimmed.
        if (m_suchTabelle.size() > 256)
            m_suchTabelle.resize(256);
    }
    return int16_t(m_suchTabelle.size());
}

int16_t SimBus::KVSysinit(int16_t) { return suche(false); }
int16_t SimBus::KVSearchAddresses(int16_t mode) { return suche(mode == 1); }

int32_t SimBus::KVReadID(int16_t index)
{
    if (index < 0 || size_t(index) >= m_suchTabelle.size())
        return 0;
    return int32_t(m_suchTabelle[size_t(index)].first);
}

int16_t SimBus::KVReadAddress(int16_t index)
{
    if (index < 0 || size_t(index) >= m_suchTabelle.size())
        return -1;
    return m_suchTabelle[size_t(index)].second;
}

// ---------------------------------------------------------------- modem

int16_t SimBus::KVModemInitString(int16_t port, const char *text)
{
    const PortKonfig *p = portKonfig(port);
    if (!p)
        return kv::PortFalsch;
    if (m_besetzt.value(port))
        return kv::PortBesetzt;
    if (!p->modem)
        return kv::KeinModem;
    const QByteArray s = cText(text).trimmed().toUpper();
    // The string is trimmed and upper-cased first. For example, " at&f " is stored as "AT&F",
    // while text without a leading AT is refused.
    if (p->initAblehnen || !s.startsWith("AT"))
        return kv::InitAbgelehnt;
    m_initString = s;
    m_modemPort = port;
    return Ok;
}

int16_t SimBus::KVModemOpenCom(int16_t port, int16_t, const char *dial)
{
    const PortKonfig *p = portKonfig(port);
    if (!p)
        return kv::PortFalsch;
    if (m_besetzt.value(port))
        return kv::PortBesetzt;
    if (!p->modem)
        return kv::KeinModem;
    KVCloseCom();
    const QByteArray d = cText(dial).trimmed().toUpper();
    // After trimming and upper-casing, "atdt 0123-45" becomes "ATDT 0123-45". The number is what
    // follows ATD, with an optional T or P removed.
    if (!d.startsWith("ATD"))
        return kv::Waehlstring;
    QByteArray nummer = d.mid(3);
    if (nummer.startsWith('T') || nummer.startsWith('P'))
        nummer = nummer.mid(1);
    static const QByteArray erlaubt("0123456789() -/,!W^");
    // An empty number, or any character outside the allowed set, is refused before the port is
    // locked.
    if (nummer.isEmpty() || std::any_of(nummer.begin(), nummer.end(), [](char c) { return !erlaubt.contains(c); }))
        return kv::Waehlstring;
    if (!portSperren(port))
        return kv::PortBesetzt;
    // Dialling takes 3000 ms scaled by the latency factor.
    if (m_latenz > 0)
        m_uhr->warte(WaehlenMs * m_latenz);
    // Without a carrier, the port lock taken for dialling is released at once.
    if (m_ohneTraeger) {
        m_portSperre.reset();
        return kv::KeinTraeger;
    }
    // Compared by digits only, so the dial string and the scenario's number may use different
    // separators.
    const QString ziel = leitungSchluessel(port, QString::fromLatin1(nummer));
    for (const ModemLeitung &l : p->leitungen) {
        if (leitungSchluessel(port, l.nummer) != ziel)
            continue;
        // m_offen is set only from the segment whose key matches this line.
        for (const auto &seg : m_segmente)
            if (seg->schluessel == ziel)
                m_offen = seg.get();
        m_offenPort = port;
        m_modemPort = port;
        m_leitung = &l;
        m_leitungWeg = false;
        segmentNeuLesen(*m_offen);
        // The line answers but blocks every transmission and search until KVModemEnterPassword
        // gets the right password.
        if (!l.passwort.isEmpty()) {
            m_passwortOffen = true;
            return kv::PasswortNoetig;
        }
        return Ok;
    }
    // No configured line has this number: reported as no carrier, with the port lock released.
    m_portSperre.reset();
    return kv::KeinTraeger;
}

int16_t SimBus::KVModemEnterPassword(const char *password)
{
    if (!m_leitung || !m_offen)
        return kv::LeitungWeg;
    // With no password pending, any password is accepted and the delay is skipped.
    if (!m_passwortOffen)
        return Ok;
    if (m_latenz > 0)
        m_uhr->warte(500.0 * m_latenz);
    // The configured password is compared as Windows-1252 bytes, matching a caller that encodes
    // its text that way. setzeFalschesPasswort forces a refusal.
    if (!m_falschesPasswort && cText(password) == zuAnsi(m_leitung->passwort, false)) {
        m_passwortOffen = false;
        return Ok;
    }
    return kv::PasswortFalsch;
}

int16_t SimBus::KVModemCheckLine()
{
    // The line counts as lost once it was dropped, and equally when no modem line is open.
    return m_offen && m_leitung && !m_leitungWeg ? Ok : int16_t(kv::LeitungWeg);
}

// ---------------------------------------------------------------- texts, misc

int16_t SimBus::text(int art, int32_t index, char *buffer) const
{
    // The looked-up text is cut to 255 bytes by inPuffer.
    return inPuffer(texte::text(texte::Art(art), index), buffer);
}

int16_t SimBus::GetUnit(int32_t index, char *buffer) { return text(int(texte::Art::Einheit), index, buffer); }
int16_t SimBus::GetMeasurement(int32_t index, char *buffer) { return text(int(texte::Art::Messart), index, buffer); }
int16_t SimBus::GetErrorMessageRet(int32_t index, char *buffer) { return text(int(texte::Art::Ergebnis), index, buffer); }
int16_t SimBus::GetStatusMessage(int32_t index, char *buffer) { return text(int(texte::Art::Statusbit), index, buffer); }
int16_t SimBus::GetErrorMessageFL(int32_t index, char *buffer) { return text(int(texte::Art::Fehlerwert), index, buffer); }
int16_t SimBus::GetType(int32_t id, char *buffer) { return inPuffer(texte::typ(uint32_t(id)), buffer); }
int16_t SimBus::GetVersionNumber() { return m_szenario.bibliotheksVersion; }

int16_t SimBus::SetAdditionalDelay(int32_t milliseconds)
{
    if (milliseconds < 0)
        return kv::NichtWiederholen36;
    // Applied on each later simulated wait, and only while the latency factor is positive.
    m_zusatzVerzoegerung = milliseconds;
    return Ok;
}

int16_t SimBus::SearchForComPorts(int16_t *ports, int16_t *count)
{
    if (!ports || !count)
        return kv::NichtWiederholen36;
    // Every slot of the kv::PortListe-sized list is zeroed first. Then the scenario's ports follow
    // in ascending order, cut to the list's length.
    std::fill(ports, ports + kv::PortListe, int16_t(0));
    std::vector<int> liste;
    for (const PortKonfig &p : m_szenario.ports)
        liste.push_back(p.port);
    std::sort(liste.begin(), liste.end());
    const size_t n = std::min<size_t>(liste.size(), kv::PortListe);
    for (size_t i = 0; i < n; ++i)
        ports[i] = int16_t(liste[i]);
    *count = int16_t(n);
    return Ok;
}

// ---------------------------------------------------------------- knobs and test API

void SimBus::setzeFehlerrate(double anteil, int16_t fehlercode)
{
    m_fehlerRate = anteil;
    m_fehlerCode = fehlercode;
}
void SimBus::setzeLeitungsabbruchNach(int uebertragungen) { m_abbruchNach = uebertragungen; }
void SimBus::setzePortBesetzt(int port, bool besetzt) { m_besetzt.insert(port, besetzt); }
void SimBus::setzeModemOhneTraeger(bool an) { m_ohneTraeger = an; }
void SimBus::setzeFalschesPasswort(bool an) { m_falschesPasswort = an; }
void SimBus::setzeWeckenOhneAntwort(int port, bool an) { m_weckenAus.insert(port, an); }
void SimBus::setzeLatenz(double faktor) { m_latenz = faktor; }

void SimBus::setzeErgebnis(int adresse, int befehl, int nterAufruf, int16_t ergebnis)
{
    // nterAufruf counts from now. For example, with 4 calls made so far, 2 fires on call 6. Zero
    // fires on every call.
    const int basis = nterAufruf == 0 ? 0 : aufrufe(adresse, befehl);
    m_skripte.push_back({adresse, befehl, nterAufruf == 0 ? 0 : basis + nterAufruf, 0, false, ergebnis, 0, false, {}, false});
}

void SimBus::setzeErgebnisString(int adresse, int befehl, int nterAufruf, int16_t ergebnis)
{
    // The string form has its own counter, so it is read directly rather than through aufrufe.
    const int basis = nterAufruf == 0 ? 0 : m_aufrufe.value(aufrufSchluessel(adresse, befehl, true));
    m_skripte.push_back({adresse, befehl, nterAufruf == 0 ? 0 : basis + nterAufruf, 0, true, ergebnis, 0, false, {}, false});
}

void SimBus::kurzeLieferung(int adresse, int nterAufruf, int32_t anzahl)
{
    const int basis = nterAufruf == 0 ? 0 : aufrufe(adresse, kv::befehl::BlockLesen);
    m_skripte.push_back({adresse, kv::befehl::BlockLesen, nterAufruf == 0 ? 0 : basis + nterAufruf, 0, false, 0, anzahl, true, {}, false});
}

void SimBus::nachBefehl(int adresse, int befehl, int nterAufruf, std::function<void()> aktion)
{
    const int basis = nterAufruf == 0 ? 0 : aufrufe(adresse, befehl);
    m_skripte.push_back({adresse, befehl, nterAufruf == 0 ? 0 : basis + nterAufruf, 0, false, 0, 0, false,
                         std::move(aktion), true});
}

void SimBus::neuerDatensatzNach(int adresse, int befehl, int nterAufruf)
{
    // The module is looked up when the action runs, so it is the one at the address after the
    // command.
    nachBefehl(adresse, befehl, nterAufruf, [this, adresse] {
        if (SimModul *m = modulAn(adresse))
            m->naechsterDatensatz(m_uhr->jetzt() * 86400.0);
    });
}

void SimBus::setzeSeriennummerWerte(bool an)
{
    for (const auto &seg : m_segmente)
        for (const auto &m : seg->module)
            m->setzeSeriennummerWerte(an);
}

bool SimBus::externerStart(int adresse)
{
    SimModul *m = modulAn(adresse);
    if (!m || !m->externerStart(m_uhr->jetzt() * 86400.0))
        return false;
    // The state change is saved for the open segment alone.
    return zustandSpeichern(m_offen);
}

int SimBus::aufrufe(int adresse, int befehl) const
{
    return m_aufrufe.value(aufrufSchluessel(adresse, befehl, false));
}

SimModul *SimBus::modulAn(int adresse) const
{
    SimSegment::Treffer t;
    // Only an address with exactly one channel yields a module. An empty or colliding address
    // gives null, as does no open segment.
    return m_offen && m_offen->finde(adresse, &t) == 1 ? t.modul : nullptr;
}

int SimBus::kanalAn(int adresse) const
{
    SimSegment::Treffer t;
    return m_offen && m_offen->finde(adresse, &t) == 1 ? t.kanal : -1;
}

// ---------------------------------------------------------------- state file

bool SimBus::portSperren(int port)
{
    m_portSperre.reset();
    if (m_zustandsDatei.isEmpty())
        return true;   // nothing shared with other processes
    QDir().mkpath(QFileInfo(m_zustandsDatei).absolutePath());
    // One lock file per port beside the state file. For example, state file s.json and port 3 give
    // s.json.com3.lock.
    auto sperre = std::make_unique<QLockFile>(m_zustandsDatei + QStringLiteral(".com%1.lock").arg(port));
    // Left behind only by a process that is gone: never stale by age, as a
    // program may hold its port for days.
    sperre->setStaleLockTime(0);
    // No waiting: a port held by another process is reported busy at once.
    if (sperre->tryLock(0)) {
        m_portSperre = std::move(sperre);
        return true;
    }
    // No room for a lock (a folder that cannot be written): the port opens
    // unguarded, and changes report that they cannot be kept.
    return sperre->error() != QLockFile::LockFailedError;
}

std::unique_ptr<QLockFile> SimBus::zustandSperren(bool *gesperrt) const
{
    QDir().mkpath(QFileInfo(m_zustandsDatei).absolutePath());
    // The state file's own lock is waited for up to ZustandWarteMs. An error other than the lock
    // being held also counts as locked, so the write is attempted and reports its own failure.
    auto sperre = std::make_unique<QLockFile>(m_zustandsDatei + QStringLiteral(".lock"));
    sperre->setStaleLockTime(0);
    *gesperrt = sperre->tryLock(ZustandWarteMs) || sperre->error() != QLockFile::LockFailedError;
    return sperre;
}

std::optional<QJsonObject> SimBus::zustandsDateiLesen(QString *grund) const
{
    QFile f(m_zustandsDatei);
    // A missing file is no error, just no saved state.
    if (!f.exists())
        return QJsonObject();
    // A file that cannot be opened, is over 64 MiB, is not valid JSON or has no "modules" object
    // gives no object, with the reason in grund.
    if (!f.open(QIODevice::ReadOnly)) {
        *grund = f.errorString();
    } else if (f.size() > 64 * 1024 * 1024) {
        *grund = QStringLiteral("file too large");
    } else {
        QJsonParseError fehler;
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &fehler);
        if (fehler.error != QJsonParseError::NoError)
            *grund = fehler.errorString();
        else if (!doc.isObject() || !doc.object().value(QStringLiteral("modules")).isObject())
            *grund = QStringLiteral("not a simulator state");
        else
            return doc.object().value(QStringLiteral("modules")).toObject();
    }
    return std::nullopt;
}

void SimBus::segmentLaden(SimSegment &seg, const QJsonObject &module)
{
    for (size_t i = 0; i < seg.module.size(); ++i) {
        const QJsonObject o = module.value(modulSchluessel(seg, i)).toObject();
        SimModul &m = *seg.module[i];
        uint32_t id = 0;
        // A saved entry is used only if its id matches the module now at that position, so a
        // changed scenario never gets another module's state.
        if (o.isEmpty() || !idAusText(o.value(QStringLiteral("id")).toString(), &id) || id != m.id())
            continue;   // the scenario has changed: this module starts afresh
        m.ladeZustand(o);
    }
}

void SimBus::bekanntSetzen(const SimSegment &seg)
{
    // m_bekannt mirrors what the file holds for each module. zustandSpeichern rolls back to it
    // after a failed write.
    for (size_t i = 0; i < seg.module.size(); ++i)
        m_bekannt.insert(modulSchluessel(seg, i), seg.module[i]->zustand());
}

void SimBus::zustandLaden()
{
    if (m_zustandsDatei.isEmpty())
        return;
    QString grund;
    std::optional<QJsonObject> module;
    {
        bool gesperrt = false;
        // The lock is held only for the read. It is released at the end of the block, before the
        // modules are loaded.
        const auto sperre = zustandSperren(&gesperrt);
        module = zustandsDateiLesen(&grund);
    }
    if (!module) {
        m_zustandsFehler = QStringLiteral("The simulator state file %1 could not be read (%2). "
                                          "The loggers start from the scenario's initial state.")
                               .arg(QDir::toNativeSeparators(m_zustandsDatei), grund);
        // Keep the damaged file for a look, then start afresh.
        const QString kopie = m_zustandsDatei + QStringLiteral(".corrupt");
        // The old copy is removed first because QFile::rename does not overwrite an existing file.
        QFile::remove(kopie);
        QFile::rename(m_zustandsDatei, kopie);
        for (const auto &seg : m_segmente)
            bekanntSetzen(*seg);
        // Writes the scenario's initial state for all segments, so the next reader finds a valid
        // file.
        zustandSpeichern(nullptr);
        return;
    }
    for (const auto &seg : m_segmente) {
        segmentLaden(*seg, *module);
        bekanntSetzen(*seg);
    }
}

void SimBus::segmentNeuLesen(SimSegment &seg)
{
    if (m_zustandsDatei.isEmpty())
        return;
    QString grund;
    std::optional<QJsonObject> module;
    {
        bool gesperrt = false;
        // Reading rests on the state file's lock alone; the result of acquiring it is not checked.
        const auto sperre = zustandSperren(&gesperrt);
        module = zustandsDateiLesen(&grund);
    }
    // Another process's changes since this one read the file.
    if (module) {
        segmentLaden(seg, *module);
        bekanntSetzen(seg);
    }
}

bool SimBus::zustandSpeichern(SimSegment *nur)
{
    if (m_zustandsDatei.isEmpty())
        return true;
    QString grund;
    bool geschrieben = false;
    {
        bool gesperrt = false;
        const auto sperre = zustandSperren(&gesperrt);
        // Gives up when another process holds the lock past the wait. Nothing is written, and the
        // rollback below applies.
        if (!gesperrt) {
            grund = QStringLiteral("another process keeps it locked");
        } else {
            // Merged: what other processes wrote for the other buses stays.
            QString lesegrund;
            // An unreadable file is treated as empty here, so the write replaces it with this
            // process's modules only.
            QJsonObject module = zustandsDateiLesen(&lesegrund).value_or(QJsonObject());
            for (const auto &seg : m_segmente) {
                if (nur && seg.get() != nur)
                    continue;
                for (size_t i = 0; i < seg->module.size(); ++i)
                    module.insert(modulSchluessel(*seg, i), seg->module[i]->zustand());
            }
            QJsonObject wurzel;
            wurzel[QStringLiteral("format")] = 1;
            wurzel[QStringLiteral("scenario")] = m_szenario.name;
            wurzel[QStringLiteral("modules")] = module;
            QDir().mkpath(QFileInfo(m_zustandsDatei).absolutePath());
            // QSaveFile replaces the file only on commit, so readers see either the old or the new
            // content.
            QSaveFile f(m_zustandsDatei);
            geschrieben = f.open(QIODevice::WriteOnly) && f.write(QJsonDocument(wurzel).toJson()) >= 0 && f.commit();
            if (!geschrieben)
                grund = f.errorString();
        }
    }
    if (geschrieben) {
        // After a successful write, only the segments written are recorded as known.
        for (const auto &seg : m_segmente)
            if (!nur || seg.get() == nur)
                bekanntSetzen(*seg);
        return true;
    }
    // The reason is kept in m_zustandsFehler. The affected modules are then set back to their last
    // written state, so memory and file agree.
    m_zustandsFehler = QStringLiteral("The simulator state file %1 could not be written (%2).")
                           .arg(QDir::toNativeSeparators(m_zustandsDatei), grund);
    // What the file does not hold did not happen: the modules as it has them.
    for (const auto &seg : m_segmente)
        if (!nur || seg.get() == nur)
            segmentLaden(*seg, m_bekannt);
    return false;
}

} // namespace sim
