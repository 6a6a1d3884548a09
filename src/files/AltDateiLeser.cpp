// The reader of the older single-channel format "LXF V1.0" (see
// DatenDateiFormat.h and docs/file-formats.md).
#include "files/Bytes.h"
#include "files/DatenDatei.h"
#include "files/DatenDateiFormat.h"

#include <QFile>

#include <cmath>
#include <cstring>
#include <limits>

namespace datendatei {

namespace {

// A number converted to a 32-bit integer, rounded half to even; false when
// it does not fit (such a file cannot have been written by the format).
bool alsLong(double x, qint32 &ergebnis)
{
    // Rounding is half to even, so 2.5 gives 2 and 3.5 gives 4. The range test is negated, so NaN,
    // which fails every comparison, also returns false.
    const double r = std::nearbyint(x);
    if (!(r >= std::numeric_limits<qint32>::min() && r <= std::numeric_limits<qint32>::max()))
        return false;
    ergebnis = qint32(r);
    return true;
}

bool istZahl(const QString &t)
{
    if (t.isEmpty())
        return false;
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

// The version text: "V5.2" gives version 52 and identifier 32; "5.2   32"
// gives 52 and the identifier from the seventh character on.
void versionAuswerten(const QString &text, double &version, qint32 &kennung)
{
    QString v;
    // In the V form the identifier is fixed at 32, and the rest is the version: "V5.2" gives
    // "5.2", then "52", then 52.
    if (text.startsWith(QLatin1Char('V'))) {
        v = text.mid(1).trimmed();
        kennung = 32;
    } else {
        // Otherwise the first three characters are the version, and two characters from index 6
        // are the identifier if they form a number. For "5.2   32" that gives "5.2" and "32". When
        // a part is not a number, the caller's value stays.
        v = text.left(3);
        const QString k = text.mid(6).trimmed().left(2);
        if (istZahl(k))
            kennung = k.toInt();
    }
    v.remove(QLatin1Char('.'));
    if (istZahl(v))
        version = v.toDouble();
}

} // namespace

DateiFehler AltLesen(const QString &pfad, DateiBereitstellung &ziel, ansi::CodePage cp,
                     const std::function<qint32(const QString &)> &einheitSuchen, const Fortschritt &fortschritt)
{
    // Resetting the target first means that an error return leaves nothing from an earlier read.
    ziel = DateiBereitstellung();
    DateiBeschreibung &b = ziel.beschreibung;
    b.art = DateiBeschreibung::Art::Logger;
    b.Version = 1;

    if (DateiFehler d = LesbareDatei(pfad); !d.ok())
        return d;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return f.exists() ? DateiFehler::KeinZugriff : DateiFehler::NichtGefunden;
    const qint64 groesse = f.size();
    // The header is read up to lxf::Werte. The identity check comes before the length check, so a
    // short file of another kind counts as invalid data, not as a truncated file.
    const QByteArray k = f.read(lxf::Werte);
    if (!k.startsWith(lxf::Kennung))
        return DateiFehler::UngueltigeDaten;
    if (k.size() < lxf::Werte)
        return DateiFehler::Dateiende;

    auto text = [&](qint64 pos, int laenge) { return ansi::dekodieren(k.constData() + pos, laenge, cp); };
    const qint32 m = bytes::long32(k, lxf::Datensaetze);
    bool idOk = false;
    b.ID = text(lxf::ID, 8).toUInt(&idOk, 16);
    // The ID must be eight hex characters, not 0, and the record count must lie between 0 and
    // MaxDatensaetze.
    if (m < 0 || m > lxf::MaxDatensaetze || !idOk || b.ID == 0)
        return DateiFehler::UngueltigeDaten;
    // Each value is an 8-byte double after the header. For example, m = 1000 needs lxf::Werte +
    // 8000 bytes.
    if (lxf::Werte + 8 * qint64(m) > groesse)
        return DateiFehler::Dateiende;

    const qint32 zyklus = bytes::integer(k, lxf::Zyklus);
    const Datum start = bytes::dbl(k, lxf::ErsteZeit);
    const double kopfwert = bytes::dbl(k, lxf::Kopfwert);
    ziel.kopf = KopfAus(1, m, start, zyklus, DateiKopf::Logger);
    const qint16 dp = bytes::integer(k, lxf::DP);
    if (!KopfGueltig(ziel.kopf) || dp < 0 || dp > lx1::MaxNachkommastellen)
        return DateiFehler::UngueltigeDaten;

    QString kommentar = text(lxf::Kommentar, lxf::KommentarLaenge).trimmed();
    b.Kommentar = kommentar.isEmpty() ? QStringLiteral(" ") : kommentar;
    QByteArray bez = k.mid(lxf::Bezeichner, lxf::BezeichnerLaenge);
    // The designation ends at its first NUL byte, and trailing spaces are removed before decoding.
    if (const qsizetype null = bez.indexOf('\0'); null >= 0)
        bez.truncate(null);
    while (bez.endsWith(' '))
        bez.chop(1);

    b.setzeSerien(1);
    LoggerKanal &kanal = b.kanal[0];
    kanal.Bezeichner = ansi::dekodieren(bez, cp);
    // The name is taken from the designation only when the decoded designation is not empty.
    b.LoggerBezeichner = !kanal.Bezeichner.isEmpty();
    versionAuswerten(text(lxf::VersionText, lxf::VersionLaenge), b.ProgVersion, b.ProgKennung);
    const QString einheit = text(lxf::EinheitText, lxf::EinheitLaenge).trimmed();
    kanal.Einheit = einheitSuchen ? einheitSuchen(einheit) : 0;
    kanal.Adresse = bytes::integer(k, lxf::Adresse);
    kanal.AnzeigeMin = bytes::dbl(k, lxf::AnzeigeMin);
    kanal.AnzeigeMax = bytes::dbl(k, lxf::AnzeigeMax);
    kanal.DP = dp;
    kanal.IDText = KanalIdText(b.ID, 0);
    b.info[0] = InfoAusKanal(kanal);
    KanalAlarm &alarm = b.alarm[0];
    // This format always carries alarm limits and a delay, so both are marked as present.
    alarm.AlarmVorhanden = alarm.VerzoegerungVorhanden = true;
    alarm.AlarmMin = bytes::dbl(k, lxf::AlarmMin);
    alarm.AlarmMax = bytes::dbl(k, lxf::AlarmMax);
    alarm.AlarmVerzoegerung = bytes::integer(k, lxf::Verzoegerung);
    b.Name = b.LoggerBezeichner ? kanal.Bezeichner : QString();

    // The check value over the header terms and every stored value.
    qint32 pruef = 0, term = 0;
    // Each header value is scaled by its factor, rounded and XORed into the check value. ok &&
    // stops later conversions once one term does not fit 32 bits, and the file is then refused.
    bool ok = alsLong(double(qint32(b.ID)) * lxf::FaktorID, term);
    pruef ^= term;
    ok = ok && alsLong(kopfwert * lxf::FaktorKopfwert, term);
    pruef ^= term;
    ok = ok && alsLong(zyklus * lxf::FaktorZyklus, term);
    pruef ^= term;
    ok = ok && alsLong(start * lxf::FaktorErsteZeit, term);
    pruef ^= term;
    if (!ok)
        return DateiFehler::UngueltigeDaten;

    // Allocates one series of m values with the start time and cycle; a failure is reported as out
    // of memory.
    if (!ziel.daten.anlegen(1, m, start, zyklus))
        return DateiFehler::KeinSpeicher;
    if (m > 0) {
        f.seek(lxf::Werte);
        const QByteArray werte = f.read(8 * qint64(m));
        if (werte.size() != 8 * qint64(m))
            return DateiFehler::Dateiende;
        double *y = ziel.daten.serie(0);
        int gemeldet = -1;
        for (qint32 j = 1; j <= m; ++j) {
            const double gespeichert = bytes::dbl(werte, 8 * qint64(j - 1));
            if (!alsLong(gespeichert * lxf::FaktorWert + lxf::Summand, term)) {
                ziel.daten.leeren();
                return DateiFehler::UngueltigeDaten;
            }
            // The record number j is XORed in along with each value's term.
            pruef ^= term ^ j;
            // Each stored value carries an offset of j × FaktorDatensatz; subtracting it gives the
            // reading, which AchtStellen then reduces.
            y[j - 1] = AchtStellen(gespeichert - j * lxf::FaktorDatensatz);
            // Progress is reported only when the whole percent changes, so 1000 values give about
            // 100 callbacks.
            const int prozent = int(qint64(j) * 100 / m);
            if (fortschritt && prozent != gemeldet) {
                gemeldet = prozent;
                fortschritt(prozent);
            }
        }
    }
    // The check value is compared only after every value has been read. On a mismatch the
    // allocated data is freed and the file refused.
    if (pruef != bytes::long32(k, lxf::Pruefwert)) {
        ziel.daten.leeren();
        return DateiFehler::UngueltigeDaten;
    }
    // Reports 100 explicitly so that a file with m = 0, which has no loop, also ends at 100.
    if (fortschritt)
        fortschritt(100);
    return DateiFehler();
}

} // namespace datendatei
