// Reading and showing the settings register and the extended information.
// Changing them: RegisterAendern.cpp.
#include "logger/LoggerRegister.h"

#include "base/Einstellungen.h"
#include "base/EinstellungsSpeicher.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Zeittexte.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSteuerung.h"
#include "logger/LoggerTexte.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bf = kv::befehl;

namespace {

// Numbers of display texts, looked up through m_ctx.Text for the table titles, group captions and
// unit suffixes below.
constexpr int TextBezeichnung = 914, TextAlarm = 936, TextMax = 937, TextMin = 938, TextVerzoegerung = 939,
              TextHoehe = 858, TextOffset = 855, TextSteigung = 856, TextAlarmHalten = 228, TextAlarmReset = 229,
              TextTastenStopp = 231, TextHoehenKorrektur = 232, TextNormsignal = 233, TextKovinet = 859,
              TextSchnittstelle = 932, TextAdresse = 860, TextId = 861, TextAnzeige = 862, TextMessung = 863,
              TextBereich = 864, TextQuelle = 865, TextKorrektur = 854, TextSkalierung = 850, TextImpulse = 852,
              TextInnerhalb = 853, TextSek = 870;
// The ProgKennung value for which the standard-signal entry is made visible on a live logger.
constexpr int NormsignalKennung = 75;

// Compares the top 12 bits of the ID with two values. A match makes the settings read test offset
// and slope for writability, titles the first info group with TextSchnittstelle and shows the
// offset and slope rows of the settings table.
bool mitKorrekturBefehlen(quint32 id)
{
    const quint32 f = id & 0xFFF00000u;
    return f == 0x38100000u || f == 0x98100000u;
}

// Compares bits 20 to 27 of the ID with one value. A match makes the info page show impulses and a
// period instead of offset and slope.
bool impulsModul(quint32 id)
{
    return ((id >> 20) & 0xFF) == 0x32;
}

// The hourglass while the register reads.
class WarteZeiger
{
public:
    // Shows the hourglass for the object's lifetime. The destructor ends it on every return path,
    // including the early error returns of the read functions; without a Meldungen both steps do
    // nothing.
    explicit WarteZeiger(Kontext &ctx) : m_ctx(ctx)
    {
        if (m_ctx.meldungen)
            m_ctx.meldungen->warteZeiger(true);
    }
    ~WarteZeiger()
    {
        if (m_ctx.meldungen)
            m_ctx.meldungen->warteZeiger(false);
    }
    // Not copyable, so exactly one destructor turns the hourglass off.
    WarteZeiger(const WarteZeiger &) = delete;
    WarteZeiger &operator=(const WarteZeiger &) = delete;

private:
    Kontext &m_ctx;
};

// A period from the module as whole seconds (the module counts from -2048).
qint32 zeitraum(double wert)
{
    // -2048 becomes 0 s and -2018 becomes 30 s; a non-finite result gives 0, and the clamp keeps
    // the conversion to qint32 defined.
    const double s = std::round(wert + 2048.0);
    if (!std::isfinite(s))
        return 0;
    return qint32(std::clamp<double>(s, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

} // namespace

LoggerRegister::LoggerRegister(Kontext &ctx, LoggerModell &modell, LoggerSteuerung &steuerung, QObject *parent)
    : QObject(parent), m_ctx(ctx), m(modell), m_st(steuerung)
{
    // Re-reads the settings (after a stop or clear, before a read-out); the
    // extended information, which a stop does not change, once.
    m_st.EinstellungenNeuLesen = [this] {
        // The && chain skips everything after a failed settings read. The extended information is
        // read only if not yet read, and the pages are refreshed only when both succeeded.
        if (Register_EinstellungenLesen() && (m.InfoErweitertGelesen || Register_InfoErweitertLesen()))
            zeigen();
    };
}

LoggerRegister::~LoggerRegister()
{
    // Cleared so that LoggerSteuerung no longer calls into this object once it is destroyed.
    m_st.EinstellungenNeuLesen = nullptr;
}

bool LoggerRegister::live() const
{
    // A data-file window never sends; the read functions return true at once without touching the
    // record.
    return !m.P_DatenDatei();
}

int16_t LoggerRegister::sende(qint16 adresse, qint16 befehl, double &wert, qint32 &nummer)
{
    // Without a connection nothing is sent, and BusVerbindung::KeineBibliothek is returned in
    // place of a reply.
    if (!m_ctx.verbindung)
        return BusVerbindung::KeineBibliothek;
    // The status out-value is discarded; callers judge only the return code.
    int16_t status = 0;
    return m_ctx.verbindung->Uebertragen(adresse, befehl, status, wert, nummer);
}

// Fills the unused value parameter with 0 so that a call needs only the number.
int16_t LoggerRegister::sende(qint16 adresse, qint16 befehl, qint32 &nummer)
{
    double wert = 0;
    return sende(adresse, befehl, wert, nummer);
}

// Fills the unused number with 0 so that a call needs only the value.
int16_t LoggerRegister::sende(qint16 adresse, qint16 befehl, double &wert)
{
    qint32 nummer = 0;
    return sende(adresse, befehl, wert, nummer);
}

void LoggerRegister::busFehler(int code, const QString &schritt, int symbol)
{
    // A window opened by Autoread shows nothing: the run must not wait for a person.
    if (m_st.still())
        return;
    // Without a connection the text is the generic error word followed by the code number.
    const QString text = m_ctx.verbindung ? m_ctx.verbindung->BusFehlerText(code)
                                          : m_ctx.FehlerWort() + QString::number(code);
    // The step, when given, is appended to the window caption as "Caption, step".
    const QString titel = schritt.isEmpty() ? m_st.Caption() : m_st.Caption() + QStringLiteral(", ") + schritt;
    m_ctx.ZeigeMeldung(text, symbol, titel);
}

// schritt is a text number, turned into its text in the current language.
void LoggerRegister::busFehler(int code, int schritt, int symbol)
{
    busFehler(code, m_ctx.Text(schritt), symbol);
}

// Fills the values, then the editability and the info table, and only then signals that the pages
// can redraw.
void LoggerRegister::zeigen()
{
    Register_EinstellungenZeigeWerte();
    Register_EinstellungenZeigeFarben();
    Register_InfoErweitertZeigen();
    emit geaendert();
}

// Reads each channel's altitude, alarm limits, delay and (for correction modules) offset and
// slope. Each register that answers is written back with the value just read: kv::Unbekannt on
// that write marks it read-only, and kv::Rundung is tolerated. Any other error shows a message and
// returns false mid-loop; earlier channels keep their new values and EinstellungenGeladen stays
// unchanged.
bool LoggerRegister::Register_EinstellungenLesen()
{
    if (!live())
        return true;
    const WarteZeiger zeiger(m_ctx);
    // Shows the error as information and returns false, so each step can end the read with return
    // fehler(...).
    const auto fehler = [this](int16_t r, int schritt) {
        busFehler(r, schritt, mb::Information);
        return false;
    };
    const bool korrektur = mitKorrekturBefehlen(m.ID);
    // Reset before the loop; each channel with an altitude overwrites it, as it does
    // AltitudeAdresse, so the last such channel decides.
    m.AltitudeAktivVorhanden = false;
    for (int k = 0; k < m.P_Serien(); ++k) {
        const qint16 adresse = m.kanal[k].Adresse;
        KanalInfo &inf = m.info[k];
        KanalAlarm &al = m.alarm[k];

        // 1. Altitude, whether it can be written, and the correction switch.
        qint32 hoehe = 0;
        // kv::Unbekannt on the read means the channel has no altitude, which is not an error.
        int16_t r = sende(adresse, bf::AltitudeLesen, hoehe);
        inf.AltitudeVorhanden = inf.AltitudeSchreibbar = false;
        if (r >= 0) {
            inf.Altitude = hoehe;
            inf.AltitudeVorhanden = true;
            m.AltitudeAdresse = adresse;
            qint32 zurueck = hoehe;
            r = sende(adresse, bf::AltitudeSchreiben, zurueck);
            if (r < 0 && r != kv::Unbekannt && r != kv::Rundung)
                return fehler(r, Schritt::Altitude);
            inf.AltitudeSchreibbar = r != kv::Unbekannt;
            // The flag number goes out in the value and its state comes back in the number; 1
            // means on.
            double flag = kv::flag::AltitudeAktiv;
            qint32 an = 0;
            r = sende(adresse, bf::KonfigFlagLesen, flag, an);
            if (r < 0 && r != kv::Unbekannt)
                return fehler(r, Schritt::Altitude);
            m.AltitudeAktivVorhanden = r >= 0;
            m.AltitudeAktiv = r >= 0 && an == 1;
        } else if (r != kv::Unbekannt) {
            return fehler(r, Schritt::Altitude);
        }

        // 2.-3. Alarm limits.
        double grenze = 0;
        r = sende(adresse, bf::AlarmMinLesen, grenze);
        // Both flags are cleared before each read, so a channel that stops answering does not stay
        // editable.
        al.AlarmVorhanden = al.AlarmSchreibbar = false;
        if (r >= 0) {
            al.AlarmMin = grenze;
            al.AlarmVorhanden = true;
            r = sende(adresse, bf::AlarmMinSchreiben, grenze);
            if (r < 0 && r != kv::Unbekannt && r != kv::Rundung)
                return fehler(r, Schritt::AlarmMin);
            al.AlarmSchreibbar = r != kv::Unbekannt;
            grenze = 0;
            r = sende(adresse, bf::AlarmMaxLesen, grenze);
            // Once the minimum has answered, any error on the maximum, kv::Unbekannt included,
            // ends the read.
            if (r < 0)
                return fehler(r, Schritt::AlarmMax);
            al.AlarmMax = grenze;
        } else if (r != kv::Unbekannt) {
            return fehler(r, Schritt::AlarmMin);
        }

        // 4. Alarm delay.
        qint32 verzoegerung = 0;
        r = sende(adresse, bf::AlarmVerzoegerungLesen, verzoegerung);
        al.VerzoegerungVorhanden = al.VerzoegerungSchreibbar = false;
        if (r >= 0) {
            al.AlarmVerzoegerung = verzoegerung;
            al.VerzoegerungVorhanden = true;
            r = sende(adresse, bf::AlarmVerzoegerungSchreiben, verzoegerung);
            if (r < 0 && r != kv::Unbekannt && r != kv::Rundung)
                return fehler(r, Schritt::Verzoegerung);
            al.VerzoegerungSchreibbar = r != kv::Unbekannt;
        } else if (r != kv::Unbekannt) {
            return fehler(r, Schritt::Verzoegerung);
        }

        // 5. Offset and slope of modules that take corrections.
        if (korrektur) {
            // Only the writability flags are reset here; KorrekturVorhanden, once set by either
            // read function, stays set.
            inf.OffsetSchreibbar = inf.SteigungSchreibbar = false;
            double offset = 0;
            r = sende(adresse, bf::OffsetLesen, offset);
            if (r >= 0) {
                inf.OffsetKorr = offset;
                inf.KorrekturVorhanden = true;
                r = sende(adresse, bf::OffsetSchreiben, offset);
                if (r < 0 && r != kv::Unbekannt && r != kv::Rundung)
                    return fehler(r, Schritt::OffsetKorr);
                inf.OffsetSchreibbar = r != kv::Unbekannt;
            } else if (r != kv::Unbekannt) {
                return fehler(r, Schritt::OffsetKorr);
            }
            double steigung = 0;
            qint32 dp = 0;
            // The slope's decimal places come back in the number and are written back with it.
            r = sende(adresse, bf::SteigungLesen, steigung, dp);
            if (r >= 0) {
                inf.SteigungKorr = steigung;
                inf.SteigungDP = dp;
                inf.KorrekturVorhanden = true;
                r = sende(adresse, bf::SteigungSchreiben, steigung, dp);
                if (r < 0 && r != kv::Unbekannt && r != kv::Rundung)
                    return fehler(r, Schritt::SteigungKorr);
                inf.SteigungSchreibbar = r != kv::Unbekannt;
            } else if (r != kv::Unbekannt) {
                return fehler(r, Schritt::SteigungKorr);
            }
        }
    }

    // The logger-wide switches on channel 1: readable or not.
    const auto flagLesen = [this](int flag, bool &vorhanden, bool &an) {
        double nr = flag;
        qint32 wert = 0;
        vorhanden = sende(m.P_Basisadresse(), bf::KonfigFlagLesen, nr, wert) >= 0;
        an = vorhanden && wert == 1;
    };
    flagLesen(kv::flag::AlarmHalten, m.AlarmHaltenVorhanden, m.AlarmHalten);
    flagLesen(kv::flag::TastenStoppSperre, m.TastenStoppSperreVorhanden, m.TastenStoppGesperrt);
    m.EinstellungenGeladen = true;
    return true;
}

// Reads each channel's sensor range; all four range reads must succeed, or a message is shown and
// false is returned. InfoGelesen is set once they have, before the optional kind, impulse and
// correction reads.
bool LoggerRegister::Register_InfoErweitertLesen()
{
    if (!live())
        return true;
    const WarteZeiger zeiger(m_ctx);
    const auto fehler = [this](int16_t r, int schritt) {
        busFehler(r, schritt, mb::Information);
        return false;
    };
    const bool impuls = impulsModul(m.ID);
    const bool korrektur = mitKorrekturBefehlen(m.ID);
    for (int k = 0; k < m.P_Serien(); ++k) {
        const qint16 adresse = m.kanal[k].Adresse;
        KanalInfo &inf = m.info[k];
        qint32 einheit = 0, dp = 0, messart = 0;
        double min = 0, max = 0;
        int16_t r = sende(adresse, bf::MessbereichEinheit, einheit);
        if (r < 0)
            return fehler(r, Schritt::MessbereichEinheit);
        r = sende(adresse, bf::MessbereichDP, dp);
        if (r < 0)
            return fehler(r, Schritt::MessbereichDP);
        r = sende(adresse, bf::MessbereichMin, min);
        if (r < 0)
            return fehler(r, Schritt::MessbereichMin);
        r = sende(adresse, bf::MessbereichMax, max);
        if (r < 0)
            return fehler(r, Schritt::MessbereichMax);
        inf.MessbereichEinheit = einheit;
        inf.MessbereichDP = dp;
        inf.MessbereichMin = min;
        inf.MessbereichMax = max;
        inf.MessbereichEinheitText = m_ctx.verbindung ? m_ctx.verbindung->TextEinheit(einheit) : QString();
        inf.InfoGelesen = true;
        r = sende(adresse, bf::MessbereichMessart, messart);
        if (r < 0 && r != kv::Unbekannt)
            return fehler(r, Schritt::MessbereichMessart);
        // kv::Unbekannt is stored as the kind itself, and the display text becomes "---".
        inf.MessbereichMessart = r == kv::Unbekannt ? qint32(kv::Unbekannt) : messart;
        inf.MessbereichMessartText = inf.MessbereichMessart == kv::Unbekannt
                                         ? QStringLiteral("---")
                                         : (m_ctx.verbindung ? m_ctx.verbindung->TextMessart(messart) : QString());

        // On an impulse module the offset command carries the period, converted by zeitraum;
        // either value may be unknown.
        if (impuls) {
            inf.Impulsmodul = true;
            inf.KorrekturVorhanden = true;
            double periode = 0;
            r = sende(adresse, bf::OffsetLesen, periode);
            if (r >= 0)
                inf.Zeitraum = zeitraum(periode);
            else if (r != kv::Unbekannt)
                return fehler(r, Schritt::Zeitraum);
            qint32 impulse = 0;
            r = sende(adresse, bf::Impulse, impulse);
            if (r >= 0)
                inf.Impulse = impulse;
            else if (r != kv::Unbekannt)
                return fehler(r, Schritt::Pulse);
        } else if (!korrektur) {
            double offset = 0;
            r = sende(adresse, bf::OffsetLesen, offset);
            if (r >= 0) {
                inf.OffsetKorr = offset;
                inf.KorrekturVorhanden = true;
                inf.OffsetSchreibbar = false;
            } else if (r != kv::Unbekannt) {
                return fehler(r, Schritt::OffsetKorr);
            }
            double steigung = 0;
            qint32 sdp = 0;
            r = sende(adresse, bf::SteigungLesen, steigung, sdp);
            if (r >= 0) {
                inf.SteigungKorr = steigung;
                inf.SteigungDP = sdp;
                inf.KorrekturVorhanden = true;
                inf.SteigungSchreibbar = false;
            } else if (r != kv::Unbekannt) {
                return fehler(r, Schritt::SteigungKorr);
            }
        }
    }
    // True when any channel has a correction; this decides whether info rows 6 and 7 are shown.
    m.InfoErweitertVorhanden = std::any_of(m.info.begin(), m.info.end(),
                                           [](const KanalInfo &inf) { return inf.KorrekturVorhanden; });
    m.InfoErweitertGelesen = true;
    return true;
}

// Reads only what is not loaded yet and shows the pages even when a read failed.
void LoggerRegister::EinstellungenUndInfoLesen()
{
    if (!m.EinstellungenGeladen)
        Register_EinstellungenLesen();
    if (!m.InfoErweitertGelesen)
        Register_InfoErweitertLesen();
    zeigen();
}

// A live logger reads its settings the first time the page is entered; the pages are refreshed
// either way.
void LoggerRegister::EinstellungenBetreten()
{
    if (live() && !m.EinstellungenGeladen)
        Register_EinstellungenLesen();
    zeigen();
}

// Like EinstellungenBetreten, but also reads the extended information the first time.
void LoggerRegister::InfoBetreten()
{
    if (live()) {
        if (!m.EinstellungenGeladen)
            Register_EinstellungenLesen();
        if (!m.InfoErweitertGelesen)
            Register_InfoErweitertLesen();
    }
    zeigen();
}

void LoggerRegister::Register_EinstellungenZeigeWerte()
{
    const int n = m.P_Serien();
    e.titel[Bezeichnung] = m_ctx.Text(TextBezeichnung);
    e.titel[AlarmMin] = m_ctx.Text(TextAlarm) + QLatin1Char(' ') + m_ctx.Text(TextMin);
    e.titel[AlarmMax] = m_ctx.Text(TextAlarm) + QLatin1Char(' ') + m_ctx.Text(TextMax);
    e.titel[Verzoegerung] = m_ctx.Text(TextAlarm) + QLatin1Char(' ') + m_ctx.Text(TextVerzoegerung);
    e.titel[Hoehe] = m_ctx.Text(TextHoehe);
    e.titel[Offset] = m_ctx.Text(TextOffset);
    e.titel[Steigung] = m_ctx.Text(TextSteigung);
    // Every row gets one cell per channel before the loop fills them.
    for (auto &z : e.zellen)
        z.resize(n);
    bool hoehe = false;
    for (int k = 0; k < n; ++k) {
        const LoggerKanal &kanal = m.kanal[k];
        const KanalAlarm &al = m.alarm[k];
        const KanalInfo &inf = m.info[k];
        const QString einheit = QLatin1Char(' ') + kanal.EinheitText;
        const QString bez = m.P_Bezeichner(k);
        // A blank designation is shown as "---" like a missing one.
        e.zellen[Bezeichnung][k] = bez.trimmed().isEmpty() ? QStringLiteral("---") : bez;
        e.zellen[AlarmMin][k] = loggertext::Wert(m_ctx, al.AlarmMin, kanal.DP) + einheit;
        e.zellen[AlarmMax][k] = loggertext::Wert(m_ctx, al.AlarmMax, kanal.DP) + einheit;
        // MinutenText takes a qint16, so the delay is clamped to 0..32767; 40000 is shown as
        // 32767.
        const qint32 minuten = std::clamp<qint32>(al.AlarmVerzoegerung, 0, std::numeric_limits<qint16>::max());
        e.zellen[Verzoegerung][k] = MinutenText(m_ctx, qint16(minuten));
        e.zellen[Hoehe][k] = QString::number(inf.Altitude) + QStringLiteral(" m");
        e.zellen[Offset][k] = loggertext::Wert(m_ctx, inf.OffsetKorr, kanal.DP) + einheit;
        e.zellen[Steigung][k] = loggertext::Wert(m_ctx, inf.SteigungKorr, inf.SteigungDP) + QStringLiteral(" %");
        // The altitude row is shown when any channel has an altitude.
        hoehe = hoehe || inf.AltitudeVorhanden;
    }
    const bool korrektur = mitKorrekturBefehlen(m.ID);
    e.sichtbar[Hoehe] = hoehe;
    e.sichtbar[Offset] = e.sichtbar[Steigung] = korrektur;

    const bool l = live();
    // Each entry holds its text, whether it applies (a live logger whose switch was readable) and
    // its state.
    e.alarmHalten = {m_ctx.Text(TextAlarmHalten), l && m.AlarmHaltenVorhanden, m.AlarmHalten};
    e.tastenStopp = {m_ctx.Text(TextTastenStopp), l && m.TastenStoppSperreVorhanden, m.TastenStoppGesperrt};
    e.hoehenKorrektur = {m_ctx.Text(TextHoehenKorrektur), l && hoehe,
                         m.AltitudeAktivVorhanden && m.AltitudeAktiv};
    e.alarmResetText = m_ctx.Text(TextAlarmReset);
    // The alarm reset appears only while alarm holding is on.
    e.alarmResetSichtbar = l && m.AlarmHaltenVorhanden && m.AlarmHalten;
    e.normsignalText = m_ctx.Text(TextNormsignal);
    e.normsignalSichtbar = l && m.ProgKennung == NormsignalKennung;
}

void LoggerRegister::Register_EinstellungenZeigeFarben()
{
    const int n = m.P_Serien();
    // All cells start read-only and sized to the channels; a data-file window keeps them so.
    for (auto &z : e.editierbar)
        z.fill(false, n);
    if (!live())
        return;
    for (int k = 0; k < n; ++k) {
        e.editierbar[Bezeichnung][k] = m.LoggerBezeichner;
        e.editierbar[AlarmMin][k] = e.editierbar[AlarmMax][k] = m.alarm[k].AlarmVorhanden;
        e.editierbar[Verzoegerung][k] = m.alarm[k].VerzoegerungVorhanden;
        e.editierbar[Hoehe][k] = m.info[k].AltitudeVorhanden;
        // Set for every channel, but editierbar() also requires the row to be visible, so only
        // correction modules can edit them.
        e.editierbar[Offset][k] = e.editierbar[Steigung][k] = true;
    }
}

// Out-of-range rows or channels give false rather than indexing past the arrays.
bool LoggerRegister::editierbar(int zeile, int kanal) const
{
    return zeile >= 0 && zeile < EinstellungenAnzeige::Zeilen && kanal >= 0
           && kanal < e.editierbar[zeile].size() && e.editierbar[zeile][kanal] && e.sichtbar[zeile];
}

void LoggerRegister::Register_InfoErweitertZeigen()
{
    const int n = m.P_Serien();
    const bool korrektur = mitKorrekturBefehlen(m.ID);
    const bool impuls = impulsModul(m.ID);
    for (auto &z : i.zellen)
        z.fill(QString(), n);
    // Eight rows in pairs; the second row of each pair has an empty group caption.
    i.gruppe[0] = m_ctx.Text(korrektur ? TextSchnittstelle : TextKovinet);
    i.titel[0] = m_ctx.Text(TextAdresse);
    i.gruppe[1].clear();
    i.titel[1] = m_ctx.Text(TextId);
    i.gruppe[2] = m_ctx.Text(TextAnzeige);
    i.titel[2] = m_ctx.Text(TextBereich);
    i.gruppe[3].clear();
    i.titel[3] = m_ctx.Text(TextQuelle);
    i.gruppe[4] = m_ctx.Text(TextMessung);
    i.titel[4] = m_ctx.Text(TextBereich);
    i.gruppe[5].clear();
    i.titel[5] = m_ctx.Text(TextQuelle);
    i.gruppe[6] = m_ctx.Text(impuls ? TextSkalierung : TextKorrektur);
    i.titel[6] = m_ctx.Text(impuls ? TextImpulse : TextOffset);
    i.gruppe[7].clear();
    i.titel[7] = m_ctx.Text(impuls ? TextInnerhalb : TextSteigung);
    bool messbereich = false;
    for (int k = 0; k < n; ++k) {
        const LoggerKanal &kanal = m.kanal[k];
        const KanalInfo &inf = m.info[k];
        i.zellen[0][k] = QString::number(kanal.Adresse);
        i.zellen[1][k] = kanal.IDText;
        // Display and measuring range in one form: "-30.0...70.0 °C".
        i.zellen[2][k] = loggertext::AnzeigeBereich(m_ctx, kanal.AnzeigeMin, kanal.AnzeigeMax, kanal.DP,
                                                    kanal.EinheitText);
        i.zellen[3][k] = kanal.MessartText;
        // Rows 4 and 5 stay empty for channels whose extended information was not read.
        if (inf.InfoGelesen) {
            // The sensor's own range only where it is not what the display shows.
            const bool andererBereich = inf.MessbereichMin != kanal.AnzeigeMin || inf.MessbereichMax != kanal.AnzeigeMax
                                        || inf.MessbereichEinheit != kanal.Einheit || inf.MessbereichDP != kanal.DP;
            if (andererBereich)
                i.zellen[4][k] = loggertext::AnzeigeBereich(m_ctx, inf.MessbereichMin, inf.MessbereichMax,
                                                            inf.MessbereichDP, inf.MessbereichEinheitText);
            if (inf.MessbereichMessart != kanal.Messart)
                i.zellen[5][k] = inf.MessbereichMessartText;
            // Rows 4 and 5 are shown when any channel differs from its display.
            messbereich = messbereich || andererBereich || inf.MessbereichMessart != kanal.Messart;
        }
        // Channels without corrections keep empty cells in rows 6 and 7.
        if (!inf.KorrekturVorhanden)
            continue;
        if (impuls) {
            i.zellen[6][k] = QString::number(inf.Impulse) + QLatin1Char(' ') + m_ctx.Text(TextImpulse);
            i.zellen[7][k] = QString::number(inf.Zeitraum) + QLatin1Char(' ') + m_ctx.Text(TextSek);
        } else {
            i.zellen[6][k] = loggertext::Wert(m_ctx, inf.OffsetKorr, kanal.DP) + QLatin1Char(' ') + kanal.EinheitText;
            i.zellen[7][k] = loggertext::Wert(m_ctx, inf.SteigungKorr, inf.SteigungDP) + QStringLiteral(" %");
        }
    }
    i.sichtbar[4] = i.sichtbar[5] = messbereich;
    i.sichtbar[6] = i.sichtbar[7] = m.InfoErweitertVorhanden;
    i.version = m_st.anzeige().versionText;
}

QString LoggerRegister::standardAnschlussname() const
{
    // An open remote connection gives its own name first.
    if (m_ctx.verbindung && m_ctx.verbindung->FernverbindungOffen)
        return m_ctx.verbindung->VerbindungsName;
    // The connection chosen in the connection list, as its library keeps it.
    return m_ctx.speicher ? m_ctx.speicher->lesen(Einstellungen::AppVerbindungen, QStringLiteral("Selected"),
                                                  QStringLiteral("Name"))
                          : QString();
}
