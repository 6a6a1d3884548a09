// The logger command set as a simulated module answers it.
#include "sim/SimModul.h"

#include "bus/KovinetBefehle.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sim {

namespace {
namespace bf = kv::befehl;
// Result codes of the bus library. `runde` returns `Gerundet` when it had to change a value.
constexpr int16_t Ok = kv::Ok;
constexpr int16_t Unbekannt = kv::Unbekannt;
constexpr int16_t Ungueltig = kv::NichtWiederholen36;
constexpr int16_t Gerundet = kv::Rundung;
// Start index plus count of a block read must stay within this many records from the pointer.
constexpr qint64 Fenster = 65535;   // records one pointer position reaches
constexpr int BlockMax = 256;       // doubles in the caller's block buffer

// Checks bits 20 to 27 of the id.
bool istImpulsModul(uint32_t id) { return ((id >> 20) & 0xFF) == 0x32; }
// Only these values of the id's top 12 bits accept writing slope and offset.
bool hatKorrekturBefehle(uint32_t id)
{
    const uint32_t f = id & 0xFFF00000u;
    return f == 0x38100000u || f == 0x98100000u;
}
} // namespace

// Commands listed in the configuration's `ohne` are answered as unknown before anything else
// happens.
bool SimModul::kennt(int befehl) const
{
    return std::find(m_k.ohne.begin(), m_k.ohne.end(), befehl) == m_k.ohne.end();
}

// Rounds to `dp` decimals and limits to [min, max]; -44 when the value had to change.
int16_t SimModul::runde(double *wert, int dp, double min, double max)
{
    // The value is always replaced, even when -44 is returned. The relative 1e-9 tolerance keeps
    // float noise from reporting a change. For example, dp 1 turns 12.34 into 12.3 with -44, while
    // 12.3 stays the same and returns Ok.
    const double p = std::pow(10.0, std::clamp(dp, 0, 6));
    double v = std::round(*wert * p) / p;
    v = std::clamp(v, min, max);
    const bool anders = std::fabs(v - *wert) > 1e-9 * std::max(1.0, std::fabs(v));
    *wert = v;
    return anders ? Gerundet : Ok;
}

int16_t SimModul::zyklusSetzen(int32_t *number)
{
    if (!einstellbar())
        return Unbekannt;
    // In 64 bits: any number may come in, the nearest step must not overflow.
    const qint64 schritt = std::max(1, m_k.zyklusSchritt);
    // Bounds are the minimum rounded up and the maximum rounded down to a step. For example, step
    // 10, range 5..3600 and input 127 give 13 × 10 = 130 with -44. The new cycle only applies to
    // recordings started later, since each recording keeps its own cycle.
    const qint64 s = *number;
    const qint64 lo = ((std::max<qint64>(1, m_k.zyklusMin) + schritt - 1) / schritt) * schritt;
    const qint64 hi = std::max(lo, (qint64(m_k.zyklusMax) / schritt) * schritt);
    const qint64 naechster = std::clamp(qint64(std::llround(double(s) / double(schritt))) * schritt, lo, hi);
    m_zyklus = double(naechster);
    if (naechster != s) {
        *number = int32_t(std::min<qint64>(naechster, INT32_MAX));
        return Gerundet;
    }
    return Ok;
}

int16_t SimModul::zeiger(int32_t *number, double t)
{
    const Rec *r = gewaehlt();
    if (*number == -1) {
        m_zeiger = -1;
        return Ok;
    }
    // Serial numbers run from the oldest in memory (n − anzahl) to the newest (n − 1). Ring memory
    // drops the earliest serials.
    const qint64 n = r ? gemacht(*r, t) : 0;
    const qint64 anzahl = r ? imSpeicher(*r, t) : 0;
    if (anzahl <= 0) {
        m_zeiger = -1;
        *number = -1;
        return Ok;
    }
    const qint64 neuester = n - 1, aeltester = n - anzahl;
    if (*number >= 0) {
        // A non-negative number places the pointer that many records before the newest, but no
        // older than the oldest. A negative number moves it forward from its last position. For
        // example, n = 100 and number 10 give pointer 89 and reply 10; number −5 then gives 94 and
        // reply 5.
        m_zeiger = std::max(aeltester, neuester - qint64(*number));
    } else {
        const qint64 basis = m_zeiger < 0 ? aeltester : m_zeiger;
        m_zeiger = basis - qint64(*number);
    }
    *number = int32_t(std::clamp<qint64>(neuester - m_zeiger, INT32_MIN, INT32_MAX));
    return Ok;
}

int16_t SimModul::blockLesen(int kanal, double *value, int32_t *number, double t)
{
    const int32_t gewollt = *number;
    const double startWert = value[0];
    // `value[0]` carries the start index relative to the pointer and `number` the count. The
    // negated test also rejects NaN.
    if (gewollt < 0 || gewollt > BlockMax || !(startWert >= 0) || startWert >= double(Fenster))
        return Ungueltig;
    const auto start = qint64(std::llround(startWert));
    if (start + gewollt > Fenster)
        return Ungueltig;
    const Rec *r = gewaehlt();
    int32_t geliefert = 0;
    if (r) {
        const qint64 n = gemacht(*r, t);
        const qint64 neuester = n - 1, aeltester = n - imSpeicher(*r, t);
        // A reset pointer reads from the oldest record in memory.
        const qint64 basis = m_zeiger < 0 ? aeltester : m_zeiger;
        const double versatz = m_versatz;
        for (int32_t i = 0; i < gewollt; ++i) {
            // Reading stops at the first serial outside memory, so fewer values come back when the
            // newest is reached.
            const qint64 s = basis + start + i;
            if (s > neuester || s < aeltester)
                break;
            // The record time is start + serial × cycle on the module clock. Output overwrites
            // `value` from index 0, including the start index.
            value[i] = wert(kanal, r->start + double(s) * r->zyklus + versatz, s);
            ++geliefert;
        }
    }
    *number = geliefert;
    return Ok;
}

int16_t SimModul::aufzeichnungSteuern(double verzoegerung, int32_t art, double t)
{
    switch (art) {
    case kv::aufzeichnung::Stopp:
        // A stopped recording keeps the count made so far. An empty one is dropped.
        if (m_zustand == Aufzeichnung) {
            if (!m_k.stoppbar)
                return Ungueltig;
            Rec &r = m_recs.back();
            r.anzahl = gemacht(r, t);
            if (m_k.mehrfach) {
                if (r.anzahl == 0)
                    m_recs.pop_back();
                m_zustand = Gestoppt;
            } else {
                m_zustand = r.anzahl > 0 ? Angehalten : Gestoppt;
                if (r.anzahl == 0)
                    m_recs.clear();
            }
        } else if (m_zustand == WartetAlarm || m_zustand == WartetExtern || m_zustand == WartetZeit) {
            // A single-recording module that already holds a recording returns to halted, keeping
            // its data.
            m_zustand = (!m_k.mehrfach && !m_recs.empty()) ? Angehalten : Gestoppt;
        } else if (m_zustand == Angehalten && m_k.mehrfach) {
            m_zustand = Gestoppt;
        }
        m_geplant = 0;
        m_extern = false;
        return Ok;
    case kv::aufzeichnung::Loeschen:
        if (m_zustand == Aufzeichnung)
            return Ungueltig;
        m_recs.clear();
        m_zustand = Gestoppt;
        m_zeiger = -1;
        m_auswahl = -1;
        m_geplant = 0;
        return Ok;
    case kv::aufzeichnung::StartWennAlarmEndet:
    case kv::aufzeichnung::StartExtern:
    case kv::aufzeichnung::StartNachVerzoegerung: {
        // The command's kind becomes the new state below, so these three kinds are the
        // waiting-state codes.
        if (m_zustand == Aufzeichnung)
            return Ungueltig;
        if (m_k.mehrfach) {
            qint64 belegt = 0;
            for (const Rec &r : m_recs)
                belegt += r.anzahl;
            // Memory full in a multi-recording module is answered as unknown.
            if (belegt >= m_k.speicher)
                return Unbekannt;   // memory full
        }
        double geplant = 0;
        // A start time set by command 232 on a module with a clock wins over the delay. The delay
        // is in whole minutes from the current second: for example, 2.4 gives floor(t) + 120. The
        // set start time is used only once.
        if (m_k.uhr && m_startzeit232 > 0)
            geplant = m_startzeit232;
        else if (verzoegerung > 0)
            geplant = std::floor(t) + std::round(verzoegerung) * 60.0;
        m_startzeit232 = 0;
        if (m_k.mehrfach && m_zustand == Angehalten)
            m_zustand = Gestoppt;
        m_zustand = art;
        m_geplant = geplant;
        m_extern = false;
        m_auswahl = -1;
        // Without a plan, a time start begins at once. An alarm start begins at once if the first
        // channel is within its limits.
        aktualisiere(t);
        return Ok;
    }
    default:
        return Ungueltig;
    }
}

int16_t SimModul::befehl(int kanal, int befehl, int16_t *status, double *value, int32_t *number, double jetzt,
                         bool *geaendert)
{
    if (!kennt(befehl))
        return Unbekannt;
    const double t = jetzt + m_vorlauf;
    // The state is advanced before the switch, so every reply sees the current recording state.
    aktualisiere(t);
    Kanal &k = m_kanal[size_t(kanal)];
    const KanalKonfig &kk = m_k.kanaele[size_t(kanal)];
    // The display-setting writes below are accepted only for this programme identifier.
    const bool normsignal = m_k.progKennung == 75;
    // Only accepted or rounded writes mark the state file. Rejected ones leave it unchanged.
    auto geaendertWenn = [&](int16_t r) {
        if (r == Ok || r == Gerundet)
            *geaendert = true;
        return r;
    };
    const double modulzeit = t + m_versatz;

    switch (befehl) {
    case bf::Messwert: {   // measured value
        const double p = std::pow(10.0, std::clamp(k.dp, 0, 6));
        // The error check draws the value for serial 0 and is skipped in serial-number mode.
        // Otherwise the live signal is rounded to the channel's decimals. The status is 1 when any
        // status-word bit is set.
        const double fehler = m_seriennummer ? 0.0 : wert(kanal, modulzeit, 0);
        *value = fehler >= 100000000.0 ? fehler : std::round(signal(kanal, modulzeit) * p) / p;
        *status = statusWort(kanal, t) != 0 ? 1 : 0;
        return Ok;
    }
    case bf::Status:
        *number = statusWort(kanal, t);
        return Ok;
    case bf::IdNummer:
        *number = int32_t(kanalId(kanal));
        return Ok;
    case bf::AlarmMinLesen:
    case bf::AlarmMaxLesen:
        if (!kk.alarm)
            return Unbekannt;
        *value = befehl == bf::AlarmMinLesen ? k.alarmMin : k.alarmMax;
        return Ok;
    case bf::AlarmVerzoegerungLesen:
        if (!kk.verzoegerung)
            return Unbekannt;
        *number = k.verzoegerung;
        return Ok;
    case bf::KonfigFlagLesen: {   // read configuration flag
        // The flag number arrives in `value`.
        const int flag = int(std::lround(*value));
        std::optional<bool> f;
        switch (flag) {
        case kv::flag::AlarmHalten: f = m_alarmHalten; break;
        case kv::flag::AltitudeAktiv: f = m_altitudeAktiv; break;
        case kv::flag::TastenStoppSperre: f = m_tastenSperre; break;
        case kv::flag::NichtStoppbar: f = !m_k.stoppbar; break;
        case kv::flag::Ringspeicher: if (m_k.ringFlag) f = m_ring; break;
        default: break;
        }
        if (!f)
            return Unbekannt;
        *number = *f ? 1 : 0;
        return Ok;
    }
    // The write can only clear bits. For example, stored 0x0005 written with 0x0004 becomes
    // 0x0004. The stored upper 16 bits are cleared by the mask.
    case bf::StatusSchreiben:
        // Writing the status word resets bits; battery, alarm and measuring
        // error bits follow the module's condition and are never stored.
        k.status &= *number & 0xFFFF;
        *geaendert = true;
        return Ok;
    case bf::AlarmMinSchreiben:
    case bf::AlarmMaxSchreiben: {
        if (!kk.alarm || !einstellbar())
            return Unbekannt;
        // A limit must lie in the sensor's range (the measuring range when it
        // is in the display's unit, else the display range): the module keeps
        // the nearest value it takes and answers -44.
        const bool messbereich = kk.bereichEinheit.value_or(k.einheit) == k.einheit;
        // Equal bounds count as no range, and the limit then falls back to ±1e6.
        const double a = messbereich ? kk.bereichMin.value_or(k.anzeigeMin) : k.anzeigeMin;
        const double b = messbereich ? kk.bereichMax.value_or(k.anzeigeMax) : k.anzeigeMax;
        const bool bereich = a != b;
        const int16_t r = runde(value, k.dp, bereich ? std::min(a, b) : -1e6, bereich ? std::max(a, b) : 1e6);
        (befehl == bf::AlarmMinSchreiben ? k.alarmMin : k.alarmMax) = *value;
        return geaendertWenn(r);
    }
    case bf::AlarmVerzoegerungSchreiben: {
        if (!kk.verzoegerung || !einstellbar())
            return Unbekannt;
        // Out-of-range delays are clamped to 0..65535 and stored, and the reply is -44.
        const int32_t v = std::clamp(*number, 0, 65535);
        k.verzoegerung = v;
        const int16_t r = v != *number ? Gerundet : Ok;
        *number = v;
        return geaendertWenn(r);
    }
    case bf::KonfigFlagSchreiben: {   // write configuration flag
        const int flag = int(std::lround(*value));
        std::optional<bool> *f = nullptr;
        switch (flag) {
        case kv::flag::AlarmHalten: f = &m_alarmHalten; break;
        case kv::flag::AltitudeAktiv: f = &m_altitudeAktiv; break;
        case kv::flag::TastenStoppSperre: f = &m_tastenSperre; break;
        default: break;
        }
        if (flag == kv::flag::Ringspeicher && m_k.ringFlag) {
            if (!einstellbar())
                return Unbekannt;
            // A multi-recording module cannot turn on ring memory: it answers 0 with -44.
            if (m_k.mehrfach && *number != 0) {
                *number = 0;
                return Gerundet;
            }
            m_ring = *number != 0;
            *geaendert = true;
            return Ok;
        }
        if (!f || !f->has_value() || !einstellbar())
            return Unbekannt;
        **f = *number != 0;
        *geaendert = true;
        return Ok;
    }
    case bf::MessbereichMin:
        *value = kk.bereichMin.value_or(k.anzeigeMin);
        return Ok;
    case bf::MessbereichMax:
        *value = kk.bereichMax.value_or(k.anzeigeMax);
        return Ok;
    case bf::MessbereichEinheit:
        *number = kk.bereichEinheit.value_or(k.einheit);
        return Ok;
    case bf::MessbereichDP:
        *number = kk.bereichDp.value_or(k.dp);
        return Ok;
    case bf::MessbereichMessart:
        // Answered as unknown only when neither a range kind nor a non-negative display kind
        // exists.
        if (!kk.bereichMessart && k.messart < 0)
            return Unbekannt;
        *number = kk.bereichMessart.value_or(k.messart);
        return Ok;
    case bf::AnzeigeMessartSchreiben:
    case bf::AnzeigeEinheitSchreiben: {   // display kind / unit (normalized-signal inputs)
        if (!normsignal || !einstellbar())
            return Unbekannt;
        const int v = *number;
        int &ziel = befehl == bf::AnzeigeMessartSchreiben ? k.messart : k.einheit;
        // An out-of-range value leaves the setting unchanged and reports the current one with -44.
        if (v < 0 || v > 255) {
            *number = ziel;
            return Gerundet;
        }
        ziel = v;
        *geaendert = true;
        return Ok;
    }
    case bf::AnzeigeMinSchreiben:
    case bf::AnzeigeMaxSchreiben: {
        if (!normsignal || !einstellbar())
            return Unbekannt;
        // The limit is 30000 counts at the channel's decimals. For example, 2 decimals give ±300.
        const double grenze = 30000.0 / std::pow(10.0, k.dp);
        const int16_t r = runde(value, k.dp, -grenze, grenze);
        (befehl == bf::AnzeigeMinSchreiben ? k.anzeigeMin : k.anzeigeMax) = *value;
        return geaendertWenn(r);
    }
    case bf::AnzeigeDPSchreiben: {
        if (!normsignal || !einstellbar())
            return Unbekannt;
        const int dp = std::clamp(*number, 0, 3);
        const int16_t r = dp != *number ? Gerundet : Ok;
        *number = dp;
        k.dp = dp;
        // The display keeps within 30000 counts: the range follows the decimals.
        const double grenze = 30000.0 / std::pow(10.0, dp);
        // The display range is re-rounded to the new decimals and limit, and rounding here does
        // not change the reply. For example, 3 decimals turn a maximum of 100 into 30.
        runde(&k.anzeigeMin, dp, -grenze, grenze);
        runde(&k.anzeigeMax, dp, -grenze, grenze);
        *geaendert = true;
        return r;
    }
    case bf::AnzeigeMessart:
        if (k.messart < 0)
            return Unbekannt;
        *number = k.messart;
        return Ok;
    case bf::AnzeigeMin:
        *value = k.anzeigeMin;
        return Ok;
    case bf::AnzeigeMax:
        *value = k.anzeigeMax;
        return Ok;
    case bf::AnzeigeEinheit:
        *number = k.einheit;
        return Ok;
    case bf::Batterie:
        *number = std::clamp(m_batterie, 0, 100);
        return Ok;
    case bf::Dezimalpunkt:
        *number = k.dp;
        return Ok;
    case bf::Kanalzahl:
        *number = kanal == 0 ? kanalZahl() : -1;
        return Ok;
    case bf::SteigungLesen:
        if (!kk.korrektur)
            return Unbekannt;
        *value = k.steigung;
        *number = kk.steigungDp;
        return Ok;
    case bf::SteigungSchreiben: {
        if (!kk.korrektur || !hatKorrekturBefehle(m_k.id) || !einstellbar())
            return Unbekannt;
        const int16_t r = runde(value, kk.steigungDp, 50.0, 200.0);
        k.steigung = *value;
        return geaendertWenn(r);
    }
    case bf::OffsetLesen:
        // A channel of a module identified as an impulse module answers the offset read with its
        // `zeitraum` minus 2048.
        if (istImpulsModul(m_k.id) && kk.impuls) {
            *value = double(kk.zeitraum) - 2048.0;
            return Ok;
        }
        if (!kk.korrektur)
            return Unbekannt;
        *value = k.offset;
        return Ok;
    case bf::OffsetSchreiben: {
        if (!kk.korrektur || !hatKorrekturBefehle(m_k.id) || !einstellbar())
            return Unbekannt;
        const int16_t r = runde(value, k.dp, -1000.0, 1000.0);
        k.offset = *value;
        return geaendertWenn(r);
    }
    case bf::Impulse:
        if (!kk.impuls)
            return Unbekannt;
        *number = kk.impulse;
        return Ok;
    case bf::AltitudeLesen:
        if (!kk.altitude)
            return Unbekannt;
        *number = k.altitude;
        return Ok;
    case bf::AltitudeSchreiben: {
        if (!kk.altitude || !einstellbar())
            return Unbekannt;
        // Altitudes are clamped to -500..9000 and stored, and the reply is -44.
        const int32_t v = std::clamp(*number, -500, 9000);
        const int16_t r = v != *number ? Gerundet : Ok;
        k.altitude = v;
        *number = v;
        return geaendertWenn(r);
    }
    case bf::BlockLesen:
        return blockLesen(kanal, value, number, t);
    // The cycle is reported truncated to whole seconds.
    case bf::ZyklusLesen:
        *number = int32_t(m_zyklus);
        return Ok;
    case bf::ZyklusSetzen:
        return geaendertWenn(zyklusSetzen(number));
    case bf::Aufzeichnung:
        return geaendertWenn(aufzeichnungSteuern(*value, *number, t));
    case bf::Datensaetze: {
        // Counts the newest recording, ignoring any selection.
        const Rec *r = m_recs.empty() ? nullptr : &m_recs.back();
        *number = r ? int32_t(std::min<qint64>(imSpeicher(*r, t), INT32_MAX)) : 0;
        return Ok;
    }
    case bf::Zustand: {
        *number = m_zustand;
        double v = 0;
        if (m_zustand == Aufzeichnung) {
            const Rec &r = m_recs.back();
            const double naechster = r.start + double(gemacht(r, t)) * r.zyklus;
            // The reply is the seconds to the next record, at least 1. For example, start 0, cycle
            // 60 and t 130 give 50.
            v = std::max(1.0, std::ceil(naechster - t - 1e-4));
        } else if (m_zustand == WartetAlarm || m_zustand == WartetExtern || m_zustand == WartetZeit) {
            // A module with a clock reports the planned start as a day value on the module clock.
            // Otherwise it reports the minutes left, rounded up: 90 s gives 2.
            if (m_geplant > 0)
                v = m_k.uhr ? (m_geplant + m_versatz) / 86400.0 : std::ceil((m_geplant - t - 1e-4) / 60.0);
        }
        *value = v;
        return Ok;
    }
    case bf::LeseZeiger:
        return zeiger(number, t);
    case bf::LetzterDatensatz: {
        if (!m_k.uhr)
            return Unbekannt;
        const Rec *r = m_recs.empty() ? nullptr : &m_recs.back();
        // The last record's time is a day value on the module clock, or 0 when no record exists.
        const qint64 n = r ? gemacht(*r, t) : 0;
        *value = n > 0 ? (r->start + double(n - 1) * r->zyklus + m_versatz) / 86400.0 : 0.0;
        *number = r ? int32_t(std::min<qint64>(imSpeicher(*r, t), INT32_MAX)) : 0;
        return Ok;
    }
    case bf::StartzeitSetzen:
        if (!m_k.uhr)
            return Unbekannt;
        if (m_zustand == Aufzeichnung)
            return Ungueltig;
        // The day value is rounded to a whole second and turned into PC time. A start in the past
        // becomes the current second.
        m_startzeit232 = std::floor(*value * 86400.0 + 0.5) - m_versatz;
        if (m_startzeit232 <= t)
            m_startzeit232 = std::floor(t);
        *geaendert = true;
        return Ok;
    case bf::EchtzeitLesen:
        if (!m_k.uhr)
            return Unbekannt;
        *value = modulzeit / 86400.0;
        return Ok;
    case bf::EchtzeitSetzen:
        if (!m_k.uhr)
            return Unbekannt;
        // The offset is chosen so that the module clock reads the written value at this moment.
        m_versatz = *value * 86400.0 - t;
        *geaendert = true;
        return Ok;
    case bf::SpeichergroesseEinzeln:
        if (m_k.mehrfach)
            return Unbekannt;
        *number = int32_t(std::min<qint64>(m_k.speicher, INT32_MAX));
        return Ok;
    case bf::AufzeichnungenZahl:
        if (!m_k.mehrfach)
            return Unbekannt;
        *number = int32_t(m_recs.size());
        return Ok;
    case bf::AufzeichnungWaehlen:
        if (!m_k.mehrfach)
            return Unbekannt;
        // -1 clears the selection. Each selection resets the read pointer.
        if (*number < -1 || *number >= int32_t(m_recs.size()))
            return Ungueltig;
        m_auswahl = *number;
        m_zeiger = -1;
        return Ok;
    case bf::AufzeichnungInfo: {
        if (!m_k.mehrfach)
            return Unbekannt;
        // A selection and room for 3 values are required, and the start time is added as a fourth
        // value only when `number` is 4 or more.
        if (m_auswahl < 0 || m_auswahl >= int(m_recs.size()) || *number < 3)
            return Ungueltig;
        const Rec &r = m_recs[size_t(m_auswahl)];
        const qint64 n = gemacht(r, t);
        value[0] = double(n);
        value[1] = n > 0 ? (r.start + double(n - 1) * r.zyklus + m_versatz) / 86400.0 : 0.0;
        value[2] = r.zyklus;
        if (*number >= 4)
            value[3] = (r.start + m_versatz) / 86400.0;
        return Ok;
    }
    case bf::Ruecksetzen:
        return Ok;
    // The version is reported times ten, rounded: 1.23 gives 12.
    case bf::Programmkennung:
        *value = std::round(m_k.progVersion * 10.0);
        *number = m_k.progKennung;
        return Ok;
    case bf::FreierSpeicher: {
        if (!m_k.mehrfach)
            return Unbekannt;
        qint64 belegt = 0;
        // The running recording is counted from the time. The free memory never goes below 0.
        for (const Rec &r : m_recs)
            belegt += gemacht(r, t);
        *number = int32_t(std::clamp<qint64>(m_k.speicher - belegt, 0, INT32_MAX));
        return Ok;
    }
    case bf::SpeichergroesseMehrfach:
        if (!m_k.mehrfach)
            return Unbekannt;
        *number = int32_t(std::min<qint64>(m_k.speicher, INT32_MAX));
        return Ok;
    default:
        return Unbekannt;
    }
}

int16_t SimModul::stringBefehl(int kanal, int befehl, char *buffer, bool *geaendert)
{
    // Only commands 1 and 2 are handled, and only on modules that have designations.
    if (!kennt(befehl) || !m_k.bezeichner || (befehl != 1 && befehl != 2))
        return Unbekannt;
    Kanal &k = m_kanal[size_t(kanal)];
    if (befehl == bf::BezeichnerLesen) {
        // At most 255 bytes plus a terminator are copied, so the buffer must hold 256 bytes.
        const qsizetype n = std::min<qsizetype>(k.bezeichner.size(), 255);
        std::memcpy(buffer, k.bezeichner.constData(), size_t(n));
        buffer[n] = 0;
        return Ok;
    }
    // Writing takes bytes up to the first zero, at most 255.
    k.bezeichner = QByteArray(buffer, qsizetype(strnlen(buffer, 255)));
    *geaendert = true;
    return Ok;
}

} // namespace sim
