/*
 * Reads a JSON scenario into a Szenario: ports, each with a bus and optional modem lines, and each
 * bus with modules and channels. ausJson parses the text and hands each level to Leser. Leser's
 * helpers each read one member and fall back to the default when it is absent or null. They record
 * only the first error and let reading carry on, and ausJson checks for that error only after the
 * whole document is read. ausDatei and standard feed ausJson a file or the built-in text, while
 * kanalId and idAusText handle IDs whose hex digits are read as decimal.
 */
#include "sim/Szenario.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>
#include <limits>

// The built-in default scenario as JSON text; only standard() parses it.
extern const char kovinet_sim_standard[];

namespace sim {

// Channel IDs count on in decimal inside the hex digits. For example, 0x01200101 with kanal 2
// reads as 1200101, becomes 1200103 and is written back as 0x01200103. A negative kanal counts as
// 0.
uint32_t kanalId(uint32_t id, int kanal)
{
    // Read the hex digits as a decimal number, add, write back as hex digits.
    uint64_t dezimal = 0;
    for (int i = 7; i >= 0; --i)
        dezimal = dezimal * 10 + ((id >> (4 * i)) & 0xF);
    // The modulo keeps eight digits, so 0x99999999 plus 1 wraps to 0.
    dezimal = (dezimal + uint64_t(std::max(0, kanal))) % 100000000ull;
    uint32_t aus = 0;
    for (int i = 0; i < 8; ++i) {
        aus |= uint32_t(dezimal % 10) << (4 * i);
        dezimal /= 10;
    }
    return aus;
}

// Accepts exactly eight decimal digits and reads them as hex, so "01200101" becomes 0x01200101.
// Any other text, the empty one included, returns false before *id is touched.
bool idAusText(const QString &text, uint32_t *id)
{
    static const QRegularExpression muster(QStringLiteral("^[0-9]{8}$"));
    if (!muster.match(text).hasMatch())
        return false;
    bool ok = false;
    *id = text.toUInt(&ok, 16);
    return ok;
}

namespace {

// Upper bound for every duration: the largest signed 32-bit value.
constexpr double MaxDauer = 2147483647.0;

class Leser
{
public:
    // Holds the first error as "where: what". Later errors are dropped, so the message names the
    // earliest problem in reading order.
    QString fehler;

    bool gut() const { return fehler.isEmpty(); }
    void melde(const QString &wo, const QString &was)
    {
        if (fehler.isEmpty())
            fehler = wo + QStringLiteral(": ") + was;
    }

    // Seconds from a number or a text such as "90", "15m", "2h", "30d".
    double dauer(const QJsonObject &o, const char *name, double vorgabe, const QString &wo)
    {
        const QJsonValue v = o.value(QLatin1String(name));
        // Absent or null gives the default unchecked, so a default need not pass the range test
        // below.
        if (v.isUndefined() || v.isNull())
            return vorgabe;
        double sekunden = 0;
        if (v.isDouble()) {
            // A JSON number is taken as seconds as it stands.
            sekunden = v.toDouble();
        } else {
            static const QRegularExpression muster(QStringLiteral("^\\s*([0-9]+(?:\\.[0-9]+)?)\\s*([smhd]?)\\s*$"));
            const auto m = muster.match(v.toString());
            if (!m.hasMatch()) {
                melde(wo, QStringLiteral("\"%1\" is not a duration").arg(QLatin1String(name)));
                return vorgabe;
            }
            const QString e = m.captured(2);
            // The suffix scales the number: "1.5h" gives 1.5 × 3600 = 5400 seconds, and a bare
            // "90" stays 90. A sign, an exponent or any other suffix fails the pattern.
            sekunden = m.captured(1).toDouble()
                       * (e == QLatin1String("m") ? 60 : e == QLatin1String("h") ? 3600 : e == QLatin1String("d") ? 86400 : 1);
        }
        // Durations end up in 32-bit counts of seconds (cycles, delays, periods).
        if (!std::isfinite(sekunden) || sekunden < 0 || sekunden > MaxDauer) {
            melde(wo, QStringLiteral("\"%1\" must be a duration from 0 to %2 seconds").arg(QLatin1String(name)).arg(MaxDauer));
            return vorgabe;
        }
        return sekunden;
    }

    double zahl(const QJsonObject &o, const char *name, double vorgabe, double min, double max, const QString &wo)
    {
        const QJsonValue v = o.value(QLatin1String(name));
        if (v.isUndefined() || v.isNull())
            return vorgabe;
        // A non-number, a non-finite value or one outside [min, max] is reported. The default
        // comes back so reading can go on.
        if (!v.isDouble() || !std::isfinite(v.toDouble()) || v.toDouble() < min || v.toDouble() > max) {
            melde(wo, QStringLiteral("\"%1\" must be a number from %2 to %3").arg(QLatin1String(name)).arg(min).arg(max));
            return vorgabe;
        }
        return v.toDouble();
    }

    int ganz(const QJsonObject &o, const char *name, int vorgabe, int min, int max, const QString &wo)
    {
        const QJsonValue v = o.value(QLatin1String(name));
        // A fraction is caught here because zahl would pass it and llround would round it
        // silently: 2.5 is an error, not 3. Non-numbers fall through to zahl, which reports them.
        if (v.isDouble() && std::isfinite(v.toDouble()) && v.toDouble() != std::trunc(v.toDouble())) {
            melde(wo, QStringLiteral("\"%1\" must be a whole number from %2 to %3").arg(QLatin1String(name)).arg(min).arg(max));
            return vorgabe;
        }
        return int(std::llround(zahl(o, name, vorgabe, min, max, wo)));
    }

    // A list member; absent or null: empty. Anything else is an error.
    QJsonArray liste(const QJsonObject &o, const char *name, const QString &wo)
    {
        const QJsonValue v = o.value(QLatin1String(name));
        if (v.isUndefined() || v.isNull())
            return {};
        if (!v.isArray())
            melde(wo, QStringLiteral("\"%1\" must be a list [ ... ]").arg(QLatin1String(name)));
        // toArray on a non-array gives an empty array, so after the error the caller loops zero
        // times.
        return v.toArray();
    }

    // An object member; absent or null: none. Anything else is an error.
    std::optional<QJsonObject> objekt(const QJsonObject &o, const char *name, const QString &wo)
    {
        const QJsonValue v = o.value(QLatin1String(name));
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        if (!v.isObject()) {
            melde(wo, QStringLiteral("\"%1\" must be an object { ... }").arg(QLatin1String(name)));
            return std::nullopt;
        }
        return v.toObject();
    }

    // Element i of a list of objects (`wo` names the list).
    QJsonObject element(const QJsonArray &a, int i, const QString &wo)
    {
        // A non-object element is reported but read as an empty object, so all its members take
        // their defaults.
        if (!a.at(i).isObject())
            melde(wo + QStringLiteral("[%1]").arg(i), QStringLiteral("must be an object { ... }"));
        return a.at(i).toObject();
    }

    bool wahr(const QJsonObject &o, const char *name, bool vorgabe, const QString &wo)
    {
        const QJsonValue v = o.value(QLatin1String(name));
        if (v.isUndefined() || v.isNull())
            return vorgabe;
        if (!v.isBool())
            melde(wo, QStringLiteral("\"%1\" must be true or false").arg(QLatin1String(name)));
        // For a non-bool, toBool returns vorgabe, so the error leaves the default in place.
        return v.toBool(vorgabe);
    }

    std::optional<bool> vielleicht(const QJsonObject &o, const char *name, const QString &wo)
    {
        // Tells "not given" (nullopt) apart from an explicit true or false. A non-bool is reported
        // by wahr and gives false.
        if (!o.contains(QLatin1String(name)) || o.value(QLatin1String(name)).isNull())
            return std::nullopt;
        return wahr(o, name, false, wo);
    }

    QString text(const QJsonObject &o, const char *name, const QString &vorgabe, const QString &wo)
    {
        const QJsonValue v = o.value(QLatin1String(name));
        if (v.isUndefined() || v.isNull())
            return vorgabe;
        if (!v.isString())
            melde(wo, QStringLiteral("\"%1\" must be a text").arg(QLatin1String(name)));
        // A non-text gives the default, and every text is cut to its first 255 characters.
        return v.toString(vorgabe).left(255);
    }

    SignalKonfig signal(const QJsonObject &o, const SignalKonfig &vorgabe, const QString &wo)
    {
        SignalKonfig s = vorgabe;
        // An absent shape means sine, even when vorgabe carries another shape.
        const QString form = text(o, "shape", QStringLiteral("sine"), wo);
        if (form == QLatin1String("sine"))
            s.art = SignalKonfig::Art::Sinus;
        else if (form == QLatin1String("constant"))
            s.art = SignalKonfig::Art::Konstant;
        else if (form == QLatin1String("ramp"))
            s.art = SignalKonfig::Art::Rampe;
        else
            melde(wo, QStringLiteral("unknown signal shape \"%1\"").arg(form));
        s.mittel = zahl(o, "mean", s.mittel, -1e7, 1e7, wo);
        s.amplitude = zahl(o, "amplitude", s.amplitude, 0, 1e7, wo);
        s.periode = dauer(o, "period", s.periode, wo);
        // dauer accepts 0, so a zero period is caught here instead.
        if (s.periode <= 0)
            melde(wo, QStringLiteral("the signal period must be positive"));
        s.phase = dauer(o, "phase", s.phase, wo);
        s.rauschen = zahl(o, "noise", s.rauschen, 0, 1e6, wo);
        s.fehlerRate = zahl(o, "errorRate", s.fehlerRate, 0, 1, wo);
        return s;
    }

    KanalKonfig kanal(const QJsonObject &o, const QString &wo)
    {
        KanalKonfig k;
        // -1 marks a channel with no address of its own, since the allowed range 0..250 keeps -1
        // out of the input. modul checks the addresses that follow from it.
        k.adresse = ganz(o, "address", -1, 0, 250, wo);
        k.bezeichner = text(o, "designation", QString(), wo);
        k.einheit = ganz(o, "unit", 1, 0, 0x7FFF, wo);
        k.messart = ganz(o, "kind", 1, -38, 255, wo);
        k.dp = ganz(o, "decimals", 1, 0, 4, wo);
        if (o.contains(QStringLiteral("display")) && !o.value(QStringLiteral("display")).isNull()) {
            // A display that is not a list reads as an empty array and fails the size check below.
            const QJsonArray anzeige = o.value(QStringLiteral("display")).toArray();
            auto endlich = [](const QJsonValue &v) { return v.isDouble() && std::isfinite(v.toDouble()); };
            if (anzeige.size() == 2 && endlich(anzeige[0]) && endlich(anzeige[1])
                && anzeige[0].toDouble() < anzeige[1].toDouble()) {
                k.anzeigeMin = anzeige[0].toDouble();
                k.anzeigeMax = anzeige[1].toDouble();
            } else {
                melde(wo, QStringLiteral("\"display\" must be [min, max], two numbers with min below max"));
            }
        }
        if (const auto bereich = objekt(o, "range", wo)) {
            const QJsonObject &r = *bereich;
            k.bereichEinheit = ganz(r, "unit", k.einheit, 0, 0x7FFF, wo);
            k.bereichMessart = ganz(r, "kind", k.messart, -38, 255, wo);
            k.bereichDp = ganz(r, "decimals", k.dp, 0, 4, wo);
            // Each range member defaults to the channel's own unit, kind, decimals or display
            // limit, so an empty "range" object copies the display span.
            k.bereichMin = zahl(r, "min", k.anzeigeMin, -1e7, 1e7, wo);
            k.bereichMax = zahl(r, "max", k.anzeigeMax, -1e7, 1e7, wo);
            if (!(*k.bereichMin < *k.bereichMax))
                melde(wo, QStringLiteral("\"range\": \"min\" must be below \"max\""));
        }
        if (const auto alarm = objekt(o, "alarm", wo)) {
            const QJsonObject &a = *alarm;
            k.alarm = true;
            k.alarmMin = zahl(a, "min", 0, -1e7, 1e7, wo);
            k.alarmMax = zahl(a, "max", 0, -1e7, 1e7, wo);
            // The key's presence alone turns the delay on, so "delay": null enables it with a
            // delay of 0.
            if (a.contains(QStringLiteral("delay"))) {
                k.verzoegerung = true;
                // The module counts its alarm delay in whole minutes.
                k.alarmVerzoegerung = int32_t(std::lround(dauer(a, "delay", 0, wo) / 60.0));
            }
        }
        if (o.contains(QStringLiteral("altitude")))
            k.altitude = ganz(o, "altitude", 0, -500, 9000, wo);
        if (const auto korrektur = objekt(o, "correction", wo)) {
            const QJsonObject &c = *korrektur;
            k.korrektur = true;
            k.offset = zahl(c, "offset", 0, -1000, 1000, wo);
            k.steigung = zahl(c, "slope", 100, 50, 200, wo);
            k.steigungDp = ganz(c, "slopeDecimals", 2, 0, 4, wo);
        }
        if (const auto impuls = objekt(o, "pulse", wo)) {
            const QJsonObject &p = *impuls;
            k.impuls = true;
            // dauer never returns more than MaxDauer, so this cast stays within int32_t.
            k.zeitraum = int32_t(dauer(p, "period", 60, wo));
            k.impulse = ganz(p, "pulses", 1, 0, std::numeric_limits<int>::max(), wo);
        }
        k.status = ganz(o, "status", 0, 0, 0xFFFF, wo);
        // The default signal sits at the middle of the display span, with an eighth of its width
        // as amplitude. Display [0, 100] gives mean 50 and amplitude 12.5, and a "signal" object
        // then overrides member by member.
        k.signal.mittel = (k.anzeigeMin + k.anzeigeMax) / 2;
        k.signal.amplitude = (k.anzeigeMax - k.anzeigeMin) / 8;
        if (const auto s = objekt(o, "signal", wo))
            k.signal = signal(*s, k.signal, wo + QStringLiteral(".signal"));
        return k;
    }

    ModulKonfig modul(const QJsonObject &o, const QString &wo)
    {
        ModulKonfig m;
        // The empty default fails idAusText, so every module must state its id.
        if (!idAusText(text(o, "id", QString(), wo), &m.id))
            melde(wo, QStringLiteral("\"id\" must be eight decimal digits, e.g. \"01200101\""));
        m.progKennung = ganz(o, "program", 32, 0, 0x7FFFFFFF, wo);
        m.progVersion = zahl(o, "version", 7.5, 0, 3000, wo);
        m.uhr = wahr(o, "clock", true, wo);
        m.uhrVersatz = zahl(o, "clockOffset", 0, -1e9, 1e9, wo);
        m.zyklus = int32_t(dauer(o, "cycle", 60, wo));
        m.zyklusMin = int32_t(dauer(o, "cycleMin", 1, wo));
        m.zyklusMax = int32_t(dauer(o, "cycleMax", 86400, wo));
        m.zyklusSchritt = int32_t(dauer(o, "cycleStep", 1, wo));
        // The casts truncate to whole seconds, so a cycle of "0.5" becomes 0 and is reported here.
        if (m.zyklus < 1 || m.zyklusMin < 1 || m.zyklusSchritt < 1 || m.zyklusMax < m.zyklusMin)
            melde(wo, QStringLiteral("the cycle settings must be positive, cycleMax not below cycleMin"));
        m.speicher = qint64(zahl(o, "memory", 32000, 0, 2147483647.0, wo));
        m.ring = wahr(o, "ring", true, wo);
        m.ringFlag = wahr(o, "ringFlag", true, wo);
        m.stoppbar = wahr(o, "stoppable", true, wo);
        m.mehrfach = wahr(o, "multiRecording", false, wo);
        m.bezeichner = wahr(o, "designations", true, wo);
        m.alarmHalten = vielleicht(o, "alarmHold", wo);
        m.tastenSperre = vielleicht(o, "keyLock", wo);
        m.altitudeAktiv = vielleicht(o, "altitudeActive", wo);
        m.batterie = ganz(o, "battery", 90, 0, 100, wo);
        m.nurGestopptEinstellbar = wahr(o, "settingsOnlyWhenStopped", true, wo);
        m.seriennummerWerte = wahr(o, "serialValues", false, wo);
        const QJsonArray ohne = liste(o, "unsupported", wo);
        for (int i = 0; i < ohne.size(); ++i) {
            const double c = ohne[i].toDouble(-1);
            if (!ohne[i].isDouble() || c != std::trunc(c) || c < 0 || c > 0x7FFF)
                melde(wo + QStringLiteral(".unsupported[%1]").arg(i), QStringLiteral("must be a command code from 0 to 32767"));
            m.ohne.push_back(int(c));
        }
        m.zustand = text(o, "state", QStringLiteral("stopped"), wo);
        static const QStringList zustaende{QStringLiteral("stopped"), QStringLiteral("recording"), QStringLiteral("halted"),
                                           QStringLiteral("waiting-time"), QStringLiteral("waiting-alarm"),
                                           QStringLiteral("waiting-external")};
        if (!zustaende.contains(m.zustand))
            melde(wo, QStringLiteral("unknown state \"%1\"").arg(m.zustand));
        m.aufzeichnungSeit = dauer(o, "recordingSince", 0, wo);
        m.datensaetze = qint64(zahl(o, "records", 0, 0, 2147483647.0, wo));
        m.startIn = dauer(o, "startIn", 0, wo);
        const QJsonArray recs = liste(o, "recordings", wo);
        for (int i = 0; i < recs.size(); ++i) {
            const QJsonObject r = element(recs, i, wo + QStringLiteral(".recordings"));
            const QString w = wo + QStringLiteral(".recordings[%1]").arg(i);
            Aufzeichnung a;
            a.startVor = dauer(r, "startAgo", 0, w);
            a.zyklus = dauer(r, "cycle", 60, w);
            a.datensaetze = qint64(zahl(r, "records", 0, 0, 1e12, w));
            if (a.zyklus <= 0)
                melde(w, QStringLiteral("the cycle must be positive"));
            m.aufzeichnungen.push_back(a);
        }
        const QJsonArray kanaele = liste(o, "channels", wo);
        // More than ten channels is reported, and only the first ten are read.
        if (kanaele.isEmpty() || kanaele.size() > 10)
            melde(wo, QStringLiteral("a module has 1 to 10 channels"));
        // Each channel's location string carries its index, so errors name the exact channel.
        for (int i = 0; i < kanaele.size() && i < 10; ++i)
            m.kanaele.push_back(kanal(element(kanaele, i, wo + QStringLiteral(".channels")),
                                      wo + QStringLiteral(".channels[%1]").arg(i)));
        if (!m.kanaele.empty() && m.kanaele.front().adresse < 0)
            melde(wo, QStringLiteral("the first channel needs an \"address\""));
        // Channels without an address follow on from the one before; at the
        // factory address 0 every channel answers there.
        if (!m.kanaele.empty() && m.kanaele.front().adresse > 0) {
            int adresse = 0;
            for (size_t i = 0; i < m.kanaele.size(); ++i) {
                adresse = m.kanaele[i].adresse >= 0 ? m.kanaele[i].adresse : adresse + 1;
                if (adresse > 250)
                    melde(wo + QStringLiteral(".channels[%1]").arg(i),
                          QStringLiteral("its address (the previous channel's + 1) is %1, past 250").arg(adresse));
            }
        }
        return m;
    }

    BusKonfig bus(const QJsonObject &o, const QString &wo)
    {
        BusKonfig b;
        const QJsonArray module = liste(o, "modules", wo);
        if (module.size() > 250)
            melde(wo, QStringLiteral("at most 250 modules on one bus"));
        // As with channels, only the first 250 modules are read after the limit error.
        for (int i = 0; i < module.size() && i < 250; ++i)
            b.module.push_back(modul(element(module, i, wo + QStringLiteral(".modules")),
                                     wo + QStringLiteral(".modules[%1]").arg(i)));
        if (const auto master = objekt(o, "busMaster", wo)) {
            const QJsonObject &bm = *master;
            BusMasterKonfig k;
            // Members default to BusMasterKonfig's own values, so an empty "busMaster" object
            // still creates a master.
            k.version = zahl(bm, "version", k.version, 0, 3000, wo);
            k.initSekunden = dauer(bm, "initTime", k.initSekunden, wo);
            b.busMaster = k;
        }
        b.pavor = wahr(o, "pavor", false, wo);
        b.wecken = wahr(o, "wakeUp", true, wo);
        return b;
    }
};

} // namespace

std::optional<Szenario> Szenario::ausJson(const QByteArray &json, QString *fehler)
{
    QJsonParseError pf;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pf);
    // A syntax error reports its byte offset; valid JSON that is not an object gets its own
    // message.
    if (pf.error != QJsonParseError::NoError || !doc.isObject()) {
        if (fehler)
            *fehler = pf.error != QJsonParseError::NoError
                          ? QStringLiteral("offset %1: %2").arg(pf.offset).arg(pf.errorString())
                          : QStringLiteral("the scenario must be a JSON object");
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    Leser l;
    Szenario s;
    s.name = l.text(o, "name", QString(), QStringLiteral("scenario"));
    // The range 0..0x7FFF keeps the value within int16_t.
    s.bibliotheksVersion = int16_t(l.ganz(o, "libraryVersion", s.bibliotheksVersion, 0, 0x7FFF, QStringLiteral("scenario")));
    s.latenz = l.zahl(o, "latency", s.latenz, 0, 100, QStringLiteral("scenario"));
    const QJsonArray ports = l.liste(o, "ports", QStringLiteral("scenario"));
    for (int i = 0; i < ports.size(); ++i) {
        const QJsonObject p = l.element(ports, i, QStringLiteral("ports"));
        const QString wo = QStringLiteral("ports[%1]").arg(i);
        PortKonfig k;
        k.port = l.ganz(p, "port", 0, 1, 256, wo);
        // Each port is compared with those already read, so the second occurrence is the one
        // named.
        for (const PortKonfig &vorher : s.ports)
            if (vorher.port == k.port)
                l.melde(wo, QStringLiteral("port %1 appears twice").arg(k.port));
        k.beschreibung = l.text(p, "description", QString(), wo);
        k.besetzt = l.wahr(p, "busy", false, wo);
        k.modem = l.wahr(p, "modem", false, wo);
        k.initAblehnen = l.wahr(p, "rejectInit", false, wo);
        k.bus = l.bus(p, wo);
        const QJsonArray leitungen = l.liste(p, "lines", wo);
        for (int j = 0; j < leitungen.size(); ++j) {
            const QJsonObject lo = l.element(leitungen, j, wo + QStringLiteral(".lines"));
            const QString w = wo + QStringLiteral(".lines[%1]").arg(j);
            ModemLeitung ml;
            ml.name = l.text(lo, "name", QString(), w);
            ml.nummer = l.text(lo, "number", QString(), w);
            ml.passwort = l.text(lo, "password", QString(), w);
            // A line's number must hold at least one digit; other characters are allowed
            // alongside.
            if (!ml.nummer.contains(QRegularExpression(QStringLiteral("[0-9]"))))
                l.melde(w, QStringLiteral("a line needs a \"number\" with digits"));
            ml.bus = l.bus(lo, w);
            k.leitungen.push_back(ml);
        }
        // Lines on a port without "modem": true are reported after all of them are read.
        if (!k.leitungen.empty() && !k.modem)
            l.melde(wo, QStringLiteral("\"lines\" need \"modem\": true"));
        s.ports.push_back(k);
    }
    // Errors from any level surface only here, and then no partial scenario is returned. fehler
    // may be null.
    if (!l.gut()) {
        if (fehler)
            *fehler = l.fehler;
        return std::nullopt;
    }
    return s;
}

std::optional<Szenario> Szenario::ausDatei(const QString &pfad, QString *fehler)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = f.errorString();
        return std::nullopt;
    }
    // Files over 16 MiB are refused before anything is read.
    if (f.size() > 16 * 1024 * 1024) {
        if (fehler)
            *fehler = QStringLiteral("file too large for a scenario");
        return std::nullopt;
    }
    QString innen;
    // A separate string leaves *fehler untouched when parsing succeeds.
    auto s = ausJson(f.readAll(), &innen);
    if (!s && fehler)
        *fehler = innen;
    return s;
}

Szenario Szenario::standard()
{
    QString fehler;
    auto s = ausJson(QByteArray(kovinet_sim_standard), &fehler);
    // In builds with assertions, a broken built-in scenario stops here with the parse message.
    // Without them, an empty default Szenario comes back.
    Q_ASSERT_X(s, "Szenario::standard", qPrintable(fehler));
    return s ? *s : Szenario{};
}

} // namespace sim
