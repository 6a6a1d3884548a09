/*
 * Simulates one logger module. The constructor turns a module configuration and the current PC
 * time into channel settings, rounded as the module stores them, and into an initial list of
 * recordings. `aktualisiere` advances the recording state machine (waiting, recording, halted,
 * stopped) from the time it is given. A running recording stores no count: the count is derived
 * from its start, its cycle and the time. Signal, noise and error values come from the
 * configuration and a hash of module id, channel and second, so a record reads the same on every
 * request. `zustand` and `ladeZustand` write and read the changeable state as JSON, and the loader
 * range-checks every value.
 */
#include "sim/SimModul.h"

#include "sim/SimAnsi.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sim {

namespace {
// Mixes a 64-bit value so that nearby inputs give unrelated outputs: an additive constant, then
// xor-shift and multiply steps.
uint64_t mische(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Pseudo-random in [0, 1) from the module, the channel and the second.
double zufall(uint32_t id, int kanal, double zeit, uint64_t salz)
{
    // The time is rounded to the whole second, so every call within one second gets the same draw.
    // For example, 99.6 and 100.4 both become 100.
    const auto sekunde = static_cast<uint64_t>(std::llround(zeit));
    // The id is shifted left by 8 so the channel can be xored into the low bits. The salt goes
    // into the top byte to keep separate streams: 1 for noise, 2 for the error decision.
    const uint64_t h = mische(mische((uint64_t(id) << 8) ^ uint64_t(kanal) ^ (salz << 56)) ^ sekunde);
    // The top 53 bits times 2^-53 give a double in [0, 1) that never reaches 1.
    return double(h >> 11) * (1.0 / 9007199254740992.0);
}

// Error values from `wert` start just above this. The measured-value command detects them with a
// `>=` test against the same number.
constexpr double Fehlerbasis = 100000000.0;
constexpr double ZeitGrenze = 1e12;   // seconds; the year 9999 is about 2.6e11
} // namespace

SimModul::SimModul(const ModulKonfig &konfig, double jetzt) : m_k(konfig)
{
    // Addresses count up from 1. A channel with an explicit address restarts the count there. For
    // example, configured -1, 5, -1 become 1, 5, 6.
    int adresse = 1;
    for (const KanalKonfig &kk : m_k.kanaele) {
        Kanal k;
        adresse = kk.adresse >= 0 ? kk.adresse : adresse;
        k.adresse = adresse;
        ++adresse;
        k.bezeichner = zuAnsi(kk.bezeichner, false);
        k.status = kk.status;
        k.alarmMin = kk.alarmMin;
        k.alarmMax = kk.alarmMax;
        k.verzoegerung = kk.alarmVerzoegerung;
        k.altitude = kk.altitude.value_or(0);
        k.offset = kk.offset;
        k.steigung = kk.steigung;
        k.einheit = kk.einheit;
        k.messart = kk.messart;
        k.dp = kk.dp;
        k.anzeigeMin = kk.anzeigeMin;
        k.anzeigeMax = kk.anzeigeMax;
        // Settings as the module holds them, so that writing one back is exact.
        runde(&k.alarmMin, k.dp, -1e6, 1e6);
        runde(&k.alarmMax, k.dp, -1e6, 1e6);
        runde(&k.offset, k.dp, -1000.0, 1000.0);
        // The slope uses its own decimals and the fixed range 50..200. The other settings use the
        // channel's `dp`.
        runde(&k.steigung, kk.steigungDp, 50.0, 200.0);
        m_kanal.push_back(k);
    }
    // A factory-fresh module answers with all its channels at address 0.
    if (!m_kanal.empty() && m_k.kanaele.front().adresse == 0) {
        for (Kanal &k : m_kanal)
            k.adresse = 0;
    }
    // A cycle of at least 1 second keeps the division in `gemacht` well defined.
    m_zyklus = std::max(1, m_k.zyklus);
    // Ring memory exists only for single-recording modules. Multi-recording modules halt when
    // memory is full.
    m_ring = m_k.ring && !m_k.mehrfach;
    m_versatz = m_k.uhrVersatz;
    m_alarmHalten = m_k.alarmHalten;
    m_tastenSperre = m_k.tastenSperre;
    m_altitudeAktiv = m_k.altitudeAktiv;
    m_batterie = m_k.batterie;
    m_seriennummer = m_k.seriennummerWerte;

    // Flooring puts recording starts on whole seconds.
    jetzt = std::floor(jetzt);
    // Earlier recordings are placed `startVor` seconds before now and keep their configured record
    // counts.
    if (m_k.mehrfach) {
        for (const sim::Aufzeichnung &a : m_k.aufzeichnungen)
            m_recs.push_back({jetzt - a.startVor, a.zyklus, a.datensaetze});
    }
    const QString z = m_k.zustand;
    if (z == QLatin1String("recording")) {
        m_zustand = Aufzeichnung;
        if (!m_k.mehrfach)
            m_recs.clear();
        // The count stays 0 because a running recording is counted from the time. `aktualisiere`
        // may halt it at once if memory is already full.
        m_recs.push_back({jetzt - m_k.aufzeichnungSeit, m_zyklus, 0});
        aktualisiere(jetzt);
    } else if (z == QLatin1String("halted")) {
        if (!m_k.mehrfach)
            m_recs.clear();
        // Without a configured count, the count follows from elapsed time, with the first record
        // at the start. For example, 600 s with a 60 s cycle gives floor(10) + 1 = 11.
        const qint64 n = m_k.datensaetze > 0
                             ? m_k.datensaetze
                             : qint64(std::floor(std::max(0.0, m_k.aufzeichnungSeit) / m_zyklus)) + 1;
        m_recs.push_back({jetzt - m_k.aufzeichnungSeit, m_zyklus, n});
        // In multi mode `kapazitaet` leaves out the last recording, which is this one, so the cap
        // is the memory left by the earlier recordings.
        m_recs.back().anzahl = std::min(n, kapazitaet());
        m_zustand = Angehalten;
    } else if (z.startsWith(QLatin1String("waiting"))) {
        // Any other state beginning with "waiting" waits for a time.
        m_zustand = z == QLatin1String("waiting-alarm") ? WartetAlarm
                  : z == QLatin1String("waiting-external") ? WartetExtern : WartetZeit;
        // A planned time of 0 means none: a time-waiting module then starts on the next update.
        m_geplant = m_k.startIn > 0 ? jetzt + m_k.startIn : 0.0;
    }
}

// In multi mode this is the memory minus the records of every recording except the last, which is
// the running one. For example, memory 1000 with 300 and 200 used gives 500, never below 0.
qint64 SimModul::kapazitaet() const
{
    if (!m_k.mehrfach)
        return m_k.speicher;
    qint64 belegt = 0;
    for (size_t i = 0; i + 1 < m_recs.size(); ++i)
        belegt += std::max<qint64>(0, m_recs[i].anzahl);
    return std::max<qint64>(0, m_k.speicher - belegt);
}

// Only the last recording, and only while recording, is counted from time. Every other recording
// returns its stored count.
qint64 SimModul::gemacht(const Rec &r, double t) const
{
    if (m_zustand != Aufzeichnung || &r != &m_recs.back())
        return r.anzahl;
    if (t < r.start)
        return 0;
    // The +1 counts the record made at the start. The 1e-4 keeps a time that lands just below a
    // record boundary from missing that record. For example, start 0, cycle 60, t 120 gives 3
    // records (0, 60, 120).
    return qint64(std::floor((t - r.start + 1e-4) / r.zyklus)) + 1;
}

qint64 SimModul::imSpeicher(const Rec &r, double t) const
{
    const qint64 n = gemacht(r, t);
    // Ring memory keeps the newest `speicher` records and drops older ones. Otherwise
    // `aktualisiere` halts the recording before it exceeds capacity.
    if (!m_k.mehrfach && m_ring)
        return std::min(n, m_k.speicher);
    return n;
}

void SimModul::beginne(double start)
{
    if (!m_k.mehrfach)
        m_recs.clear();
    // Each start resets the plan, the external flag and the read pointer, so later reads refer to
    // the new recording.
    m_recs.push_back({start, m_zyklus, 0});
    m_zustand = Aufzeichnung;
    m_geplant = 0;
    m_extern = false;
    m_zeiger = -1;
}

bool SimModul::alarmFrei(double t) const
{
    // Only the first channel's limits gate a start on alarm end. A module without an alarm on that
    // channel counts as free.
    if (m_k.kanaele.empty() || !m_k.kanaele.front().alarm)
        return true;
    const double v = signal(0, t + m_versatz);
    // The signal is evaluated on the module clock, and both limits are inclusive.
    return v >= m_kanal.front().alarmMin && v <= m_kanal.front().alarmMax;
}

void SimModul::aktualisiere(double t)
{
    // A planned time of 0 counts as reached.
    const bool zeitErreicht = m_geplant <= 0 || m_geplant <= t;
    // With a planned time, records are timed from the plan, not from when this update happens to
    // run. If the plan already lies in the past, the records made since then are counted at once.
    const double start = m_geplant > 0 ? m_geplant : std::floor(t);
    switch (m_zustand) {
    case WartetZeit:
        if (zeitErreicht)
            beginne(start);
        break;
    case WartetAlarm:
        if (zeitErreicht && alarmFrei(t))
            beginne(start);
        break;
    case WartetExtern:
        if (zeitErreicht && m_extern)
            beginne(start);
        break;
    default:
        break;
    }
    if (m_zustand == Aufzeichnung && !m_recs.empty()) {
        Rec &r = m_recs.back();
        const qint64 n = gemacht(r, t);
        const qint64 cap = kapazitaet();
        // A single-recording module with ring memory never halts. Otherwise the count is frozen at
        // capacity even when more time has passed.
        if ((m_k.mehrfach || !m_ring) && n >= cap) {
            r.anzahl = cap;
            m_zustand = Angehalten;
        }
    }
}

const SimModul::Rec *SimModul::gewaehlt() const
{
    if (m_recs.empty())
        return nullptr;
    // A multi-recording module with a valid selection (set by the select command) reads that
    // recording. Otherwise the newest is read.
    if (m_k.mehrfach && m_auswahl >= 0 && m_auswahl < int(m_recs.size()))
        return &m_recs[size_t(m_auswahl)];
    return &m_recs.back();
}

bool SimModul::externerStart(double jetzt)
{
    const double t = jetzt + m_vorlauf;
    // Returns false in every state except waiting-external. If the planned time is not yet
    // reached, the flag stays set and a later update starts the recording.
    if (m_zustand != WartetExtern)
        return false;
    m_extern = true;
    aktualisiere(t);
    return true;
}

void SimModul::naechsterDatensatz(double jetzt)
{
    double t = jetzt + m_vorlauf;
    aktualisiere(t);
    if (m_zustand != Aufzeichnung)
        return;
    const Rec &r = m_recs.back();
    // The next record lies at start + made × cycle. Raising the lead by the gap moves this module
    // exactly onto it. For example, start 0, cycle 60, t 130 gives next 180 and a lead of +50, and
    // `gemacht` then counts the record at 180.
    const double naechster = r.start + double(gemacht(r, t)) * r.zyklus;
    m_vorlauf += naechster - t;
}

int SimModul::zustandsCode(double jetzt)
{
    aktualisiere(jetzt + m_vorlauf);
    return m_zustand;
}

qint64 SimModul::datensaetze(double jetzt)
{
    const double t = jetzt + m_vorlauf;
    aktualisiere(t);
    return m_recs.empty() ? 0 : imSpeicher(m_recs.back(), t);
}

double SimModul::signal(int kanal, double zeit) const
{
    const SignalKonfig &s = m_k.kanaele[size_t(kanal)].signal;
    double v = s.mittel;
    // A period of 0 or below falls back to one day.
    const double periode = s.periode > 0 ? s.periode : 86400.0;
    switch (s.art) {
    case SignalKonfig::Art::Sinus:
        v += s.amplitude * std::sin(2.0 * std::numbers::pi * std::fmod(zeit + s.phase, periode) / periode);
        break;
    case SignalKonfig::Art::Rampe: {
        // A sawtooth that rises from mittel − amplitude to mittel + amplitude within each period.
        const double x = std::fmod(zeit + s.phase, periode) / periode;
        v += s.amplitude * (2.0 * x - 1.0);
        break;
    }
    case SignalKonfig::Art::Konstant:
        break;
    }
    // The noise is uniform in ±rauschen and fixed per second through salt 1.
    if (s.rauschen > 0)
        v += s.rauschen * (2.0 * zufall(m_k.id, kanal, zeit, 1) - 1.0);
    return v;
}

double SimModul::wert(int kanal, double zeit, qint64 serie) const
{
    // In test mode the value is the 1-based serial number, so a caller can check which record it
    // received.
    if (m_seriennummer)
        return double(serie + 1);
    const SignalKonfig &s = m_k.kanaele[size_t(kanal)].signal;
    if (s.fehlerRate > 0) {
        // Salt 2 is the same draw that `statusWort` uses for its error bit, so an error value and
        // that bit agree for the same module second.
        const double u = zufall(m_k.id, kanal, zeit, 2);
        // The error value depends on where u falls below the rate. For example, rate 0.1 and u
        // 0.05 give floor(0.5 × 4) = 2, so the value is 100000003.
        if (u < s.fehlerRate)
            return Fehlerbasis + 1 + std::floor(u / s.fehlerRate * 4.0);
    }
    // Decimals are clamped to 0..6, as in `runde`.
    const double p = std::pow(10.0, std::clamp(m_kanal[size_t(kanal)].dp, 0, 6));
    return std::round(signal(kanal, zeit) * p) / p;
}

int32_t SimModul::statusWort(int kanal, double t) const
{
    int32_t s = m_kanal[size_t(kanal)].status;
    // Bits from battery, alarm and errors are ORed onto the stored status word but never stored in
    // it.
    if (m_batterie < 20)
        s |= 0x8000;
    const KanalKonfig &kk = m_k.kanaele[size_t(kanal)];
    const double v = signal(kanal, t + m_versatz);
    if (kk.alarm) {
        // Limits are compared with the unrounded live signal on the module clock.
        if (v < m_kanal[size_t(kanal)].alarmMin)
            s |= 0x0001;
        if (v > m_kanal[size_t(kanal)].alarmMax)
            s |= 0x0002;
    }
    if (kk.signal.fehlerRate > 0 && zufall(m_k.id, kanal, t + m_versatz, 2) < kk.signal.fehlerRate)
        s |= 0x0008;
    return s;
}

QJsonObject SimModul::zustand() const
{
    QJsonObject o;
    // The id is written as 8 zero-padded hex digits.
    o[QStringLiteral("id")] = QString::number(m_k.id, 16).rightJustified(8, QLatin1Char('0'));
    o[QStringLiteral("state")] = m_zustand;
    o[QStringLiteral("cycle")] = m_zyklus;
    o[QStringLiteral("ring")] = m_ring;
    o[QStringLiteral("planned")] = m_geplant;
    o[QStringLiteral("startTime")] = m_startzeit232;
    o[QStringLiteral("external")] = m_extern;
    o[QStringLiteral("clockOffset")] = m_versatz;
    // Only flags the module has are written, and `ladeZustand` only reads those.
    auto flagge = [&](const char *name, const std::optional<bool> &f) {
        if (f)
            o[QLatin1String(name)] = *f;
    };
    flagge("alarmHold", m_alarmHalten);
    flagge("keyLock", m_tastenSperre);
    flagge("altitudeActive", m_altitudeAktiv);
    QJsonArray recs;
    // Each recording is saved as [start, cycle, count]. The count of a running recording stays 0
    // because it is derived from time.
    for (const Rec &r : m_recs)
        recs.append(QJsonArray{r.start, r.zyklus, double(r.anzahl)});
    o[QStringLiteral("recordings")] = recs;
    QJsonArray kanaele;
    for (const Kanal &k : m_kanal) {
        QJsonObject c;
        c[QStringLiteral("address")] = k.adresse;
        c[QStringLiteral("designation")] = QString::fromLatin1(k.bezeichner);
        c[QStringLiteral("status")] = k.status;
        c[QStringLiteral("alarmMin")] = k.alarmMin;
        c[QStringLiteral("alarmMax")] = k.alarmMax;
        c[QStringLiteral("alarmDelay")] = k.verzoegerung;
        c[QStringLiteral("altitude")] = k.altitude;
        c[QStringLiteral("offset")] = k.offset;
        c[QStringLiteral("slope")] = k.steigung;
        c[QStringLiteral("unit")] = k.einheit;
        c[QStringLiteral("kind")] = k.messart;
        c[QStringLiteral("decimals")] = k.dp;
        c[QStringLiteral("displayMin")] = k.anzeigeMin;
        c[QStringLiteral("displayMax")] = k.anzeigeMax;
        kanaele.append(c);
    }
    o[QStringLiteral("channels")] = kanaele;
    return o;
}

void SimModul::ladeZustand(const QJsonObject &o)
{
    // Values out of range are taken as missing: the file is not trusted.
    const int z = o.value(QStringLiteral("state")).toInt(-1);
    // Only the known state codes are taken. Any other code keeps the state set by the constructor.
    if (z == Gestoppt || z == Aufzeichnung || z == WartetAlarm || z == WartetExtern || z == WartetZeit
        || z == Angehalten)
        m_zustand = z;
    const int zyklus = o.value(QStringLiteral("cycle")).toInt(0);
    if (zyklus > 0)
        m_zyklus = zyklus;
    // Multi-recording modules never take ring memory from the file.
    m_ring = o.value(QStringLiteral("ring")).toBool(m_ring) && !m_k.mehrfach;
    // Times are seconds since 1899 (a few 1e11); offsets stay within the scenario's limits.
    const auto zeit = [&](const char *name, double vorgabe, double grenze) {
        // Non-numbers and values beyond the limit fall back to the default. NaN fails `isfinite`.
        const double v = o.value(QLatin1String(name)).toDouble(vorgabe);
        return std::isfinite(v) && std::fabs(v) <= grenze ? v : vorgabe;
    };
    m_geplant = zeit("planned", 0, ZeitGrenze);
    m_startzeit232 = zeit("startTime", 0, ZeitGrenze);
    m_extern = o.value(QStringLiteral("external")).toBool(false);
    m_versatz = zeit("clockOffset", m_versatz, 1e9);
    auto flagge = [&](const char *name, std::optional<bool> &f) {
        if (f && o.contains(QLatin1String(name)))
            f = o.value(QLatin1String(name)).toBool(*f);
    };
    flagge("alarmHold", m_alarmHalten);
    flagge("keyLock", m_tastenSperre);
    flagge("altitudeActive", m_altitudeAktiv);
    // The file's recordings replace every current recording.
    m_recs.clear();
    const QJsonArray recs = o.value(QStringLiteral("recordings")).toArray();
    for (const QJsonValue &v : recs) {
        const QJsonArray a = v.toArray();
        const double start = a.size() == 3 ? a[0].toDouble(NAN) : NAN;
        const double rZyklus = a.size() == 3 ? a[1].toDouble(0) : 0;
        const double anzahl = a.size() == 3 ? a[2].toDouble(0) : 0;
        // Record counts are computed from these: keep them where the arithmetic holds.
        if (!(std::fabs(start) <= ZeitGrenze) || !(rZyklus >= 1e-3 && rZyklus <= 2147483647.0)
            || !(anzahl >= 0 && anzahl <= 1e12))
            continue;
        // The check above is written as negated comparisons so that a NaN start or cycle fails and
        // is skipped.
        m_recs.push_back({start, rZyklus, qint64(anzahl)});
        // A single-recording module keeps only the last valid entry.
        if (!m_k.mehrfach && m_recs.size() > 1)
            m_recs.erase(m_recs.begin());
    }
    // A state that needs a recording falls back to stopped when no valid recording was loaded.
    if ((m_zustand == Aufzeichnung || m_zustand == Angehalten) && m_recs.empty())
        m_zustand = Gestoppt;
    const QJsonArray kanaele = o.value(QStringLiteral("channels")).toArray();
    // Extra channel entries are ignored. Channels missing from the file keep their values.
    for (int i = 0; i < std::min<int>(int(kanaele.size()), kanalZahl()); ++i) {
        const QJsonObject c = kanaele[i].toObject();
        Kanal &k = m_kanal[size_t(i)];
        const int a = c.value(QStringLiteral("address")).toInt(-1);
        if (a >= 0 && a <= 251)
            k.adresse = a;
        // The designation is stored as Latin-1, truncated to 255 bytes.
        k.bezeichner = c.value(QStringLiteral("designation")).toString(QString::fromLatin1(k.bezeichner)).toLatin1().left(255);
        k.status = c.value(QStringLiteral("status")).toInt(k.status);
        k.alarmMin = c.value(QStringLiteral("alarmMin")).toDouble(k.alarmMin);
        k.alarmMax = c.value(QStringLiteral("alarmMax")).toDouble(k.alarmMax);
        k.verzoegerung = c.value(QStringLiteral("alarmDelay")).toInt(k.verzoegerung);
        k.altitude = c.value(QStringLiteral("altitude")).toInt(k.altitude);
        k.offset = c.value(QStringLiteral("offset")).toDouble(k.offset);
        k.steigung = c.value(QStringLiteral("slope")).toDouble(k.steigung);
        k.einheit = c.value(QStringLiteral("unit")).toInt(k.einheit);
        k.messart = c.value(QStringLiteral("kind")).toInt(k.messart);
        const int dp = c.value(QStringLiteral("decimals")).toInt(k.dp);
        // Decimals outside 0..6 keep the current value.
        if (dp >= 0 && dp <= 6)
            k.dp = dp;
        k.anzeigeMin = c.value(QStringLiteral("displayMin")).toDouble(k.anzeigeMin);
        k.anzeigeMax = c.value(QStringLiteral("displayMax")).toDouble(k.anzeigeMax);
    }
}

} // namespace sim
