// Changing the settings register: the cell editor's commit per row, the
// switches, the alarm reset and the normalized-signal input.
#include "logger/LoggerRegister.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Zeittexte.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "logger/ConfigQVard.h"
#include "logger/ZahlEingabe.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSteuerung.h"
#include "logger/LoggerTexte.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bf = kv::befehl;

namespace {

// Numbers of texts fetched through m_ctx.Text for the editor's messages.
constexpr int TextUngueltig = 714, TextGerundet = 776, TextMinuten = 871, TextMinNichtUnterMax = 721,
              TextAusserhalbBereich = 760;
// Step names handed to busFehler to title a failure.
const QString SchrittAnzeigeMin = QStringLiteral("Min Anzeigebereich lesen");
const QString SchrittAnzeigeMax = QStringLiteral("Max Anzeigebereich lesen");
const QString SchrittDezimalpunkt = QStringLiteral("Dezimalpunkt lesen");
const QString SchrittEinheit = QStringLiteral("Anzeigeeinheit lesen");
const QString SchrittMessart = QStringLiteral("Anzeigemessart lesen");
const QString SchrittNormsignal = QStringLiteral("Normsignal");

// The tolerance is 1e-9 of the larger magnitude, and at least 1e-9. For example, 1000 and
// 1000.0000005 differ by 5e-7, which is under 1e-6, so they count as equal and nothing is written.
bool gleich(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// Alarm delay and altitude go to the module as whole numbers.
bool ganzzahlig(int zeile)
{
    return zeile == LoggerRegister::Verzoegerung || zeile == LoggerRegister::Hoehe;
}

// Rounds halves away from zero (2.5 → 3, −2.5 → −3). It clamps to the qint32 range before the
// cast, so 1e12 becomes 2147483647.
qint32 alsZahl(double wert)
{
    const double r = std::round(wert);
    return qint32(std::clamp<double>(r, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

} // namespace

// The designation comes from the record and other rows from the shown cell. An out-of-range row or
// channel, or a row with fewer cells than the channel, gives an empty text.
QString LoggerRegister::editorText(int zeile, int kanal) const
{
    if (zeile < 0 || zeile >= EinstellungenAnzeige::Zeilen || kanal < 0 || kanal >= m.P_Serien())
        return QString();
    if (zeile == Bezeichnung)
        return m.kanal[kanal].Bezeichner;
    return kanal < e.zellen[zeile].size() ? e.zellen[zeile][kanal] : QString();
}

// The number in the editor, its unit behind it or not. The alarm delay also
// takes the duration form it is shown in ("1 h 30 min").
bool LoggerRegister::zahlAusEditor(int zeile, int kanal, const QString &text, double &wert) const
{
    QString einheit;
    switch (zeile) {
    case AlarmMin:
    case AlarmMax:
    case Offset: einheit = m.kanal[kanal].EinheitText.trimmed(); break;
    case Verzoegerung: einheit = m_ctx.Text(TextMinuten); break;
    case Hoehe: einheit = QStringLiteral("m"); break;
    case Steigung: einheit = QStringLiteral("%"); break;
    default: break;
    }
    QString t = text.trimmed();
    // The text is first tried with the unit appended when it lacks it. If that does not parse, the
    // unit's length is cut off again and the text is tried without it.
    if (!einheit.isEmpty()) {
        if (!t.contains(einheit))
            t += einheit;
        double probe = 0;
        if (!ZahlLesen(m_ctx, t, probe))
            t.chop(einheit.size());
    }
    if (ZahlLesen(m_ctx, t, wert))
        return true;
    if (zeile == Verzoegerung) {
        // The duration counts seconds and is rounded to whole minutes: 5400 seconds give a delay
        // of 90.
        const qint32 sekunden = ZyklusAusText(text);
        if (sekunden >= 0) {
            wert = std::round(sekunden / 60.0);
            return true;
        }
    }
    return false;
}

// The value the record holds for a row, compared with the entry so that unchanged values are not
// written; rows without a number give 0.
double LoggerRegister::gespeichert(int zeile, int kanal) const
{
    const KanalAlarm &al = m.alarm[kanal];
    const KanalInfo &inf = m.info[kanal];
    switch (zeile) {
    case AlarmMin: return al.AlarmMin;
    case AlarmMax: return al.AlarmMax;
    case Verzoegerung: return al.AlarmVerzoegerung;
    case Hoehe: return inf.Altitude;
    case Offset: return inf.OffsetKorr;
    case Steigung: return inf.SteigungKorr;
    default: return 0;
    }
}

// Whether the module takes the row's setting now; unlisted rows are never writable.
bool LoggerRegister::schreibbar(int zeile, int kanal) const
{
    const KanalAlarm &al = m.alarm[kanal];
    const KanalInfo &inf = m.info[kanal];
    switch (zeile) {
    case AlarmMin:
    case AlarmMax: return al.AlarmSchreibbar;
    case Verzoegerung: return al.VerzoegerungSchreibbar;
    case Hoehe: return inf.AltitudeSchreibbar;
    case Offset: return inf.OffsetSchreibbar;
    case Steigung: return inf.SteigungSchreibbar;
    default: return false;
    }
}

// Writes the value of a row; `wert` comes back as the value the module took.
int16_t LoggerRegister::schreiben(int zeile, int kanal, double &wert)
{
    const qint16 adresse = m.kanal[kanal].Adresse;
    qint32 nummer = 0;
    int16_t r = 0;
    switch (zeile) {
    case AlarmMin: r = sende(adresse, bf::AlarmMinSchreiben, wert); break;
    case AlarmMax: r = sende(adresse, bf::AlarmMaxSchreiben, wert); break;
    case Offset: r = sende(adresse, bf::OffsetSchreiben, wert); break;
    // The slope goes out with its decimal places from the channel info.
    case Steigung:
        nummer = m.info[kanal].SteigungDP;
        r = sende(adresse, bf::SteigungSchreiben, wert, nummer);
        break;
    case Verzoegerung:
    case Hoehe:
        // Whole-number rows are rounded first, and `wert` is replaced so the caller sees what was
        // sent.
        nummer = alsZahl(wert);
        r = sende(adresse, zeile == Hoehe ? bf::AltitudeSchreiben : bf::AlarmVerzoegerungSchreiben, nummer);
        wert = nummer;
        break;
    default: break;
    }
    // The record follows a write that succeeded or that the module rounded. Any other failure
    // leaves the record as it was.
    if (r >= 0 || r == kv::Rundung) {
        KanalAlarm &al = m.alarm[kanal];
        KanalInfo &inf = m.info[kanal];
        switch (zeile) {
        case AlarmMin: al.AlarmMin = wert; break;
        case AlarmMax: al.AlarmMax = wert; break;
        case Verzoegerung: al.AlarmVerzoegerung = alsZahl(wert); break;
        case Hoehe: inf.Altitude = alsZahl(wert); break;
        case Offset: inf.OffsetKorr = wert; break;
        case Steigung: inf.SteigungKorr = wert; break;
        default: break;
        }
    }
    return r;
}

// The range an alarm limit of the channel must keep: the sensor's measuring
// range where it is given in the display's unit, else the display range. False
// when neither is known.
bool LoggerRegister::alarmBereich(int kanal, double &min, double &max)
{
    // The extended info is read first when missing; its result is not used here, and InfoGelesen
    // decides below.
    if (!m.InfoErweitertGelesen)
        Register_InfoErweitertLesen();
    const LoggerKanal &k = m.kanal[kanal];
    const KanalInfo &inf = m.info[kanal];
    // The measuring range counts only when it was read, is in the display's unit and is not empty.
    // Example: a sensor range of −40..85 °C with a °C display gives −40..85, while a °F display
    // falls back to the display range. Ends are put in order, and equal ends return false, so no
    // range check is made.
    const bool messbereich = inf.InfoGelesen && inf.MessbereichEinheit == k.Einheit
                             && inf.MessbereichMin != inf.MessbereichMax;
    const double a = messbereich ? inf.MessbereichMin : k.AnzeigeMin;
    const double b = messbereich ? inf.MessbereichMax : k.AnzeigeMax;
    min = std::min(a, b);
    max = std::max(a, b);
    return min < max;
}

// Alarm limits keep apart and inside the channel's range: a minimum at or
// above the maximum (or the other way round) and a limit outside the range
// are refused, the message naming both sides.
bool LoggerRegister::alarmGrenzePruefen(int zeile, int kanal, double neu)
{
    const LoggerKanal &k = m.kanal[kanal];
    const KanalAlarm &al = m.alarm[kanal];
    const auto text = [&](double w) { return loggertext::Wert(m_ctx, w, k.DP) + QLatin1Char(' ') + k.EinheitText; };
    // The limit not being edited comes from the record. Example: with a stored maximum of 30, a
    // new minimum of 35 is refused because 35 >= 30, and the message names both values.
    const double min = zeile == AlarmMin ? neu : al.AlarmMin;
    const double max = zeile == AlarmMax ? neu : al.AlarmMax;
    if (min >= max) {
        m_ctx.ZeigeMeldung(m_ctx.Text(TextMinNichtUnterMax).arg(text(min), text(max)), mb::Exclamation, m_st.Caption());
        return false;
    }
    double unten = 0, oben = 0;
    // Only a known range is checked, and its ends are allowed.
    if (alarmBereich(kanal, unten, oben) && (neu < unten || neu > oben)) {
        m_ctx.ZeigeMeldung(m_ctx.Text(TextAusserhalbBereich).arg(text(neu), text(unten), text(oben)), mb::Exclamation,
                           m_st.Caption());
        return false;
    }
    return true;
}

// Commits one edited cell. False means the entry was refused: a bad number, the limits, a bus
// failure or settings that could not be loaded. True covers the rest, such as cells outside the
// table, a logger not live, a row not editable or a value equal to the stored one.
bool LoggerRegister::Uebernehmen(int zeile, int kanal, const QString &text)
{
    if (!live() || zeile < 0 || zeile >= EinstellungenAnzeige::Zeilen || kanal < 0 || kanal >= m.P_Serien())
        return true;
    // Settings are loaded first when missing, and values and colors are shown again before the row
    // is judged.
    if (!m.EinstellungenGeladen && !Register_EinstellungenLesen())
        return false;
    Register_EinstellungenZeigeWerte();
    Register_EinstellungenZeigeFarben();
    if (!editierbar(zeile, kanal))
        return true;
    if (zeile == Bezeichnung)
        return bezeichnungSchreiben(kanal, text);

    double neu = 0;
    if (!zahlAusEditor(zeile, kanal, text, neu)) {
        m_ctx.ZeigeMeldung(m_ctx.Text(TextUngueltig), mb::Information, m_st.Caption());
        return false;
    }
    // Delay and altitude are compared as rounded whole numbers, so entering 12.4 against a stored
    // 12 writes nothing.
    if (ganzzahlig(zeile))
        neu = alsZahl(neu);
    if (!gleich(neu, gespeichert(zeile, kanal))) {
        if ((zeile == AlarmMin || zeile == AlarmMax) && !alarmGrenzePruefen(zeile, kanal, neu))
            return false;
        // A setting the module takes only when stopped and empty: ask first.
        // Declining, or a module that still refuses, leaves the value.
        if (!schreibbar(zeile, kanal)
            && (!m_st.StoppUndLoeschenFragen() || !schreibbar(zeile, kanal) || gleich(neu, gespeichert(zeile, kanal)))) {
            zeigen();
            return true;
        }
        double wert = neu;
        const int16_t r = schreiben(zeile, kanal, wert);
        // The table is refreshed first so the message can quote the kept value from its cell.
        if (r == kv::Rundung) {
            // The value the module keeps instead, as the table shows it.
            Register_EinstellungenZeigeWerte();
            m_ctx.ZeigeMeldung(m_ctx.Text(TextGerundet) + QLatin1Char('\n') + e.zellen[zeile].value(kanal),
                               mb::Information, m_st.Caption());
        } else if (r < 0) {
            busFehler(r, QString(), mb::Exclamation);
            return false;
        }
    }
    zeigen();
    return true;
}

// Writes a channel's designation, and an unchanged text sends nothing. Without a connection the
// call counts as failed with BusVerbindung::KeineBibliothek.
bool LoggerRegister::bezeichnungSchreiben(int kanal, const QString &text)
{
    if (text == m.kanal[kanal].Bezeichner) {
        zeigen();
        return true;
    }
    // The bus takes the text in the interface's code page, at most 255 bytes;
    // what it took comes back in `gesendet`.
    QString gesendet = text;
    int16_t status = 0;
    qint32 nummer = 0;
    const int16_t r = m_ctx.verbindung ? m_ctx.verbindung->UebertragenString(m.kanal[kanal].Adresse,
                                                                             bf::BezeichnerSchreiben, status, gesendet,
                                                                             nummer)
                                       : BusVerbindung::KeineBibliothek;
    if (r < 0) {
        busFehler(r, QString(), mb::Exclamation);
        return false;
    }
    // A name the designations gave follows them; a name of the user's stays.
    const bool nameAusBezeichnern = m.MyName.isEmpty() || m.MyName == m.NameAusBezeichnern();
    // nameAusBezeichnern was taken before this change. Afterwards NameAusBezeichnern already
    // yields the new name, and the comparison could no longer tell a derived name from the user's
    // own.
    m.kanal[kanal].Bezeichner = gesendet;
    if (nameAusBezeichnern)
        m.MyName = m.NameAusBezeichnern();
    // The list of loggers last found on this connection learns the new label.
    if (m_ctx.einstellungen) {
        // The connection name comes from the callback when one is set, else the default one; the
        // list numbers channels from 1.
        const QString anschluss = Anschlussname ? Anschlussname() : standardAnschlussname();
        m_ctx.einstellungen->RecentLoggerLabelSetzen(anschluss, qint32(m.ID), kanal + 1, gesendet);
    }
    m_st.ZeigeEigenschaften();
    zeigen();
    return true;
}

// A switch: written only when it differs from the stored flag; the flag
// follows only a write the module answered with 0, else the box springs back.
void LoggerRegister::flagKlick(int flag, qint16 adresse, bool &gespeichert, bool an)
{
    // An unchanged switch, or a logger that is not live, is only redrawn, so the box shows the
    // stored flag.
    if (!live() || an == gespeichert) {
        zeigen();
        return;
    }
    const auto schreiben = [&] {
        double nr = flag;
        qint32 wert = an ? 1 : 0;
        return sende(adresse, bf::KonfigFlagSchreiben, nr, wert);
    };
    // kv::Unbekannt is met by asking to stop and clear, and only after agreement is the write
    // tried once more. A second kv::Unbekannt passes silently, and only kv::Ok moves the flag.
    int16_t r = schreiben();
    if (r == kv::Unbekannt && m_st.StoppUndLoeschenFragen())
        r = schreiben();
    if (r == kv::Ok)
        gespeichert = an;
    else if (r != kv::Unbekannt)
        busFehler(r, QString(), mb::Information);
    // Redrawing from the stored flag makes the box spring back after any failure.
    zeigen();
}

void LoggerRegister::AlarmHaltenKlick(bool an)
{
    flagKlick(kv::flag::AlarmHalten, m.P_Basisadresse(), m.AlarmHalten, an);
}

void LoggerRegister::TastenStoppKlick(bool an)
{
    flagKlick(kv::flag::TastenStoppSperre, m.P_Basisadresse(), m.TastenStoppGesperrt, an);
}

void LoggerRegister::HoehenKorrekturKlick(bool an)
{
    // The altitude flag goes to its own module address, not the base address.
    flagKlick(kv::flag::AltitudeAktiv, m.AltitudeAdresse, m.AltitudeAktiv, an);
}

void LoggerRegister::AlarmZuruecksetzen()
{
    m_st.AlarmReset();
}

// Checks that the module takes display settings, opens the normalized-signal dialog for channel 1,
// and reads all channels again when the dialog changed and confirmed something.
void LoggerRegister::NormsignalKonfigurieren()
{
    if (!live() || m.P_Serien() == 0)
        return;
    const qint16 adresse = m.P_Basisadresse();
    // 1. Does the module take display configuration? Writing back the
    // minimum it shows tells, without changing anything.
    double min = 0;
    int16_t r = sende(adresse, bf::AnzeigeMin, min);
    // No answer ends silently; other failures are shown with the step's name.
    if (r == kv::KeineAntwort)
        return;
    if (r < 0) {
        busFehler(r, SchrittAnzeigeMin, mb::Information);
        return;
    }
    double probe = min;
    r = sende(adresse, bf::AnzeigeMinSchreiben, probe);
    // kv::Unbekannt asks the user to stop and clear first, and declining ends here. A rounded
    // write-back still counts as accepted.
    if (r == kv::Unbekannt) {
        if (!m_st.StoppUndLoeschenFragen())
            return;
    } else if (r < 0 && r != kv::Rundung) {
        busFehler(r, SchrittNormsignal, mb::Information);
        return;
    }
    // 2. The dialog over channel 1's ranges.
    if (!m.InfoErweitertGelesen && !Register_InfoErweitertLesen())
        return;
    const LoggerKanal &kanal = m.kanal[0];
    const KanalInfo &inf = m.info[0];
    ConfigQVard d(m_ctx);
    d.cfg_Adresse = adresse;
    d.cfg_MessMin = inf.MessbereichMin;
    d.cfg_MessMax = inf.MessbereichMax;
    d.cfg_MessDP = inf.MessbereichDP;
    d.cfg_MessEinheit = inf.MessbereichEinheitText;
    d.cfg_AnzMin = kanal.AnzeigeMin;
    d.cfg_AnzMax = kanal.AnzeigeMax;
    d.cfg_AnzDP = kanal.DP;
    d.cfg_AnzEinheit = kanal.Einheit;
    d.cfg_AnzMessart = kanal.Messart;
    // Without a dialog callback nothing is confirmed and no channel is read again.
    const bool bestaetigt = NormsignalDialog && NormsignalDialog(d);
    // 3. The channels as the module shows them now.
    if (d.KonfigGeaendert && bestaetigt)
        kanaeleNeuLesen();
}

// Reads decimals, display range, unit, measuring type and alarm limits of every channel again. The
// first failure ends it with false, leaving earlier channels updated and the display not redrawn.
bool LoggerRegister::kanaeleNeuLesen()
{
    for (int k = 0; k < m.P_Serien(); ++k) {
        LoggerKanal &kanal = m.kanal[k];
        const qint16 adresse = kanal.Adresse;
        qint32 dp = 0;
        int16_t r = sende(adresse, bf::Dezimalpunkt, dp);
        if (r < 0) {
            busFehler(r, SchrittDezimalpunkt, mb::Information);
            return false;
        }
        kanal.DP = dp;
        double wert = 0;
        r = sende(adresse, bf::AnzeigeMin, wert);
        if (r < 0 && r != kv::Unbekannt) {
            busFehler(r, SchrittAnzeigeMin, mb::Information);
            return false;
        }
        // A module that does not know a display range end gets 0 for it.
        kanal.AnzeigeMin = r >= 0 ? wert : 0;
        wert = 0;
        r = sende(adresse, bf::AnzeigeMax, wert);
        if (r < 0 && r != kv::Unbekannt) {
            busFehler(r, SchrittAnzeigeMax, mb::Information);
            return false;
        }
        kanal.AnzeigeMax = r >= 0 ? wert : 0;
        qint32 einheit = 0;
        r = sende(adresse, bf::AnzeigeEinheit, einheit);
        if (r < 0) {
            busFehler(r, SchrittEinheit, mb::Information);
            return false;
        }
        // The top bit of the unit is masked off before its text is looked up.
        kanal.Einheit = einheit & 0x7FFF;
        kanal.EinheitText = m_ctx.verbindung ? m_ctx.verbindung->TextEinheit(kanal.Einheit) : QString();
        qint32 messart = 0;
        r = sende(adresse, bf::AnzeigeMessart, messart);
        if (r < 0 && r != kv::Unbekannt) {
            busFehler(r, SchrittMessart, mb::Information);
            return false;
        }
        // An unknown measuring type is stored as the kv::Unbekannt value itself and shown as
        // "---".
        kanal.Messart = r == kv::Unbekannt ? qint32(kv::Unbekannt) : messart;
        kanal.MessartText = kanal.Messart == kv::Unbekannt
                                ? QStringLiteral("---")
                                : (m_ctx.verbindung ? m_ctx.verbindung->TextMessart(kanal.Messart) : QString());
        // The alarm limits follow the display's decimals.
        KanalAlarm &al = m.alarm[k];
        double grenze = 0;
        r = sende(adresse, bf::AlarmMinLesen, grenze);
        // An unknown limit keeps its old value.
        if (r >= 0)
            al.AlarmMin = grenze;
        else if (r != kv::Unbekannt) {
            busFehler(r, Schritt::AlarmMin, mb::Information);
            return false;
        }
        grenze = 0;
        r = sende(adresse, bf::AlarmMaxLesen, grenze);
        if (r >= 0)
            al.AlarmMax = grenze;
        else if (r != kv::Unbekannt) {
            busFehler(r, Schritt::AlarmMax, mb::Information);
            return false;
        }
    }
    m_st.ZeigeEigenschaften();
    zeigen();
    return true;
}
