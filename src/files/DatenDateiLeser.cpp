// The reader of the current data-file format and the recognition of a file's
// kind (see DatenDateiFormat.h and docs/file-formats.md).
#include "files/Bytes.h"
#include "files/DatenDatei.h"
#include "files/DatenDateiFormat.h"
#include "logger/KanalKennung.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace datendatei {

namespace {

// Values are read in blocks of about a mebibyte: proBlock = BlockBytes / (8 * n) records, e.g.
// 1048576 / 104 = 10082 records per read for 13 series.
constexpr qint64 BlockBytes = qint64(1) << 20;
// What the header-only reading keeps of a comment, a name or a text at most.
constexpr qint64 KopfTextGrenze = qint64(1) << 20;
// No limit: the whole reading holds the file's values anyway.
constexpr qint64 OhneGrenze = std::numeric_limits<qint64>::max();

// Missing and non-regular files are refused by LesbareDatei before any open. When the open then
// fails, a file that has vanished in between gives NichtGefunden, a permissions error gives
// KeineBerechtigung, and anything else gives KeinZugriff.
DateiFehler oeffnen(QFile &f)
{
    if (DateiFehler d = LesbareDatei(f.fileName()); !d.ok())
        return d;
    if (f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return DateiFehler();
    if (!f.exists())
        return DateiFehler::NichtGefunden;
    return f.error() == QFileDevice::PermissionsError ? DateiFehler::KeineBerechtigung : DateiFehler::KeinZugriff;
}

// Bytes at a position; fewer when the file ends.
QByteArray lesenAb(QFile &f, qint64 pos, qint64 anzahl)
{
    // A negative or past-the-end position, a count of zero or less, or a failed seek gives an
    // empty array. The count is cut to the bytes that remain, so a length taken from the file
    // never asks for more than the file holds.
    if (pos < 0 || pos >= f.size() || anzahl <= 0 || !f.seek(pos))
        return QByteArray();
    return f.read(std::min(anzahl, f.size() - pos));
}

// A text field: the bytes up to the first zero, trailing blanks removed.
QString feldText(const QByteArray &b, ansi::CodePage cp)
{
    // E.g. the bytes "AB  \0xy" give "AB": everything from the first zero on is dropped, then the
    // trailing blanks.
    qsizetype ende = b.indexOf('\0');
    if (ende < 0)
        ende = b.size();
    while (ende > 0 && b.at(ende - 1) == ' ')
        --ende;
    return ansi::dekodieren(b.constData(), ende, cp);
}

// In function files, Einheit and Messart hold the byte lengths of the unit and kind texts, which
// lesen reads later. Their DP is a 16-bit Integer, and they have no display range or address.
// Logger files keep DP as a 32-bit Long.
void kanalLesen(const QByteArray &k, int i, bool funktion, LoggerKanal &kanal)
{
    const qint64 p = lx1::kanalBlock(i);
    kanal.Einheit = bytes::long32(k, p + lx1::kanal::Einheit);
    kanal.Messart = bytes::long32(k, p + lx1::kanal::Messart);
    if (funktion) {
        kanal.DP = bytes::integer(k, p + lx1::kanal::DP);
        return;
    }
    kanal.DP = bytes::long32(k, p + lx1::kanal::DP);
    kanal.AnzeigeMin = bytes::dbl(k, p + lx1::kanal::AnzeigeMin);
    kanal.AnzeigeMax = bytes::dbl(k, p + lx1::kanal::AnzeigeMax);
    kanal.Adresse = bytes::integer(k, p + lx1::kanal::Adresse);
}

void alarmLesen(const QByteArray &k, int i, KanalAlarm &a)
{
    const qint64 p = lx1::alarmBlock(i);
    // Any nonzero Integer counts as set.
    a.AlarmVorhanden = bytes::integer(k, p + lx1::alarm::AlarmVorhanden) != 0;
    a.VerzoegerungVorhanden = bytes::integer(k, p + lx1::alarm::VerzoegerungVorhanden) != 0;
    a.AlarmMin = bytes::dbl(k, p + lx1::alarm::AlarmMin);
    a.AlarmMax = bytes::dbl(k, p + lx1::alarm::AlarmMax);
    a.AlarmVerzoegerung = bytes::long32(k, p + lx1::alarm::Verzoegerung);
}

// `b` is one series' slice, so the offsets count from its start. Every field ends by byte 72, so
// the last block, of which only 72 bytes are written, still holds all of them.
KanalInfo erweitertLesen(const QByteArray &b)
{
    namespace e = lx1::erweitert;
    KanalInfo info;
    info.InfoGelesen = true;
    info.MessbereichEinheit = bytes::long32(b, e::MessbereichEinheit);
    info.MessbereichMessart = bytes::long32(b, e::MessbereichMessart);
    info.MessbereichDP = bytes::long32(b, e::MessbereichDP);
    info.MessbereichMin = bytes::dbl(b, e::MessbereichMin);
    info.MessbereichMax = bytes::dbl(b, e::MessbereichMax);
    info.AltitudeVorhanden = bytes::integer(b, e::AltitudeVorhanden) != 0;
    info.Altitude = bytes::long32(b, e::Altitude);
    info.KorrekturVorhanden = bytes::integer(b, e::KorrekturVorhanden) != 0;
    info.OffsetKorr = bytes::dbl(b, e::OffsetKorr);
    info.SteigungKorr = bytes::dbl(b, e::SteigungKorr);
    info.SteigungDP = bytes::long32(b, e::SteigungDP);
    info.Impulsmodul = bytes::integer(b, e::Impulsmodul) != 0;
    info.Zeitraum = bytes::long32(b, e::Zeitraum);
    info.Impulse = bytes::long32(b, e::Impulse);
    return info;
}

// The values: one block of doubles, record by record, into one array per
// series. A NaN or an infinity (all exponent bits set) makes the file invalid.
DateiFehler werteLesen(QFile &f, LoggerDaten &daten, int n, qint64 m, const Fortschritt &fortschritt)
{
    // A double whose exponent bits are all set is a NaN or an infinity.
    constexpr quint64 Exponent = 0x7FF0000000000000ull;
    if (!f.seek(lx1::Werte))
        return DateiFehler::Dateiende;
    const qint64 proBlock = std::max<qint64>(1, BlockBytes / (8 * n));
    std::vector<char> block;
    std::vector<double *> serien(static_cast<std::size_t>(n));
    for (int s = 0; s < n; ++s)
        serien[std::size_t(s)] = daten.serie(s);
    int gemeldet = -1;
    // Only the last block can be shorter: m = 25000 with 13 series gives blocks of 10082, 10082
    // and 4836 records.
    for (qint64 j = 0; j < m; j += proBlock) {
        const qint64 r = std::min(proBlock, m - j);
        const qint64 laenge = r * n * 8;
        block.resize(std::size_t(laenge));
        // A short read means the file ended before m records.
        if (f.read(block.data(), laenge) != laenge)
            return DateiFehler::Dateiende;
        // Record-major bytes into one array per series, then each series'
        // new stretch rounded in one contiguous pass.
        bool endlich = true;
        for (int s = 0; s < n; ++s) {
            // q starts at series s of the block's first record and steps one record (8 * n bytes).
            // With n = 3, series 1 (s = 0) takes bytes 0, 24, 48, ...
            double *z = serien[std::size_t(s)] + j;
            const char *q = block.data() + 8 * s;
            for (qint64 i = 0; i < r; ++i, q += 8 * qint64(n)) {
                quint64 bits;
                std::memcpy(&bits, q, 8);
                // Stored little-endian; this is no change on a little-endian machine.
                bits = qFromLittleEndian(bits);
                // The check collects over the whole block, so a bad block is still copied and
                // rounded before the file is refused; the caller then empties daten.
                endlich &= (bits & Exponent) != Exponent;
                std::memcpy(z + i, &bits, 8);
            }
            for (qint64 i = 0; i < r; ++i)
                z[i] = AchtStellen(z[i]);
        }
        if (!endlich)
            return DateiFehler::UngueltigesFormat;
        // The caller only comes here with m > 0, so this division is safe. A report is made only
        // when the whole percent changes, at most 101 times.
        const int prozent = int((j + r) * 100 / m);
        if (fortschritt && prozent != gemeldet) {
            gemeldet = prozent;
            fortschritt(prozent);
        }
    }
    return DateiFehler();
}

// The comment from its 1-based position up to the byte 4, a byte 0 or the end
// of the file, its first `grenze` bytes kept. `weiter` is the position after
// its end marker, -1 at the end.
QByteArray kommentarLesen(QFile &f, qint64 pos, qint64 &weiter, qint64 grenze)
{
    weiter = -1;
    QByteArray text;
    // The position comes from the file. When it lies outside the file, the comment is empty and
    // weiter stays -1, so the name and everything after it are not read.
    if (pos < 0 || pos >= f.size() || !f.seek(pos))
        return text;
    qint64 gelesen = 0;
    // Only up to `grenze` bytes are kept, but every byte is counted in gelesen, so weiter is right
    // even when the text was cut. A 3 MiB comment in the header-only reading keeps 1 MiB and still
    // ends after 3 MiB.
    auto behalten = [&](const QByteArray &stueck, qsizetype n) {
        if (text.size() < grenze)
            text += stueck.left(qsizetype(std::min<qint64>(n, grenze - text.size())));
        gelesen += n;
    };
    for (;;) {
        // Without an end marker the loop runs to the end of the file and returns with weiter still
        // -1.
        const QByteArray stueck = f.read(64 * 1024);
        if (stueck.isEmpty())
            return text;
        for (qsizetype i = 0; i < stueck.size(); ++i) {
            if (stueck.at(i) == lx1::Endezeichen || stueck.at(i) == '\0') {
                behalten(stueck, i);
                // pos plus the text's bytes plus the one marker byte.
                weiter = pos + gelesen + 1;
                return text;
            }
        }
        behalten(stueck, stueck.size());
    }
}

} // namespace

QString KanalIdText(quint32 id, int i)
{
    // Series 0 shows the ID itself; every later series goes through kennung::weiter with its
    // index.
    return kennung::text(i == 0 ? id : kennung::weiter(id, i));
}

DateiFehler LesbareDatei(const QString &pfad)
{
    const QFileInfo info(pfad);
    if (!info.exists())
        return DateiFehler::NichtGefunden;
    // isFile() follows links: a link to a regular file is one.
    if (!info.isFile())
        return DateiFehler::KeineDatei;
    return DateiFehler();
}

bool KopfGueltig(const DateiKopf &k)
{
    auto datum = [](Datum t) { return t >= datumsgrenze::Frueheste && t < datumsgrenze::Spaeteste; };
    // NaN fails both comparisons and so gives false. Stopp is derived from Start, the count and
    // the cycle, so a large count can push it past the year 9999 even when Start is valid.
    return k.Zyklus >= 1 && datum(k.Start) && datum(k.Stopp);
}

DateiKopf KopfAus(qint32 n, qint32 m, Datum start, qint32 zyklus, DateiKopf::Quelle quelle)
{
    DateiKopf k;
    k.Serien = n;
    k.Datensaetze = m;
    k.QuellArt = quelle;
    k.Zyklus = zyklus;
    k.Start = start;
    // E.g. m = 3 records at 60 seconds end two cycles (120 seconds) after Start. With no records,
    // Stopp equals Start.
    k.Stopp = m > 0 ? start + double(m - 1) * double(zyklus) / datum::SekundenProTag : start;
    return k;
}

// Only the measuring range comes from the channel's unit, kind, decimals and display range. All
// other fields keep their defaults.
KanalInfo InfoAusKanal(const LoggerKanal &k)
{
    KanalInfo info;
    info.MessbereichEinheit = k.Einheit;
    info.MessbereichMessart = k.Messart;
    info.MessbereichDP = k.DP;
    info.MessbereichMin = k.AnzeigeMin;
    info.MessbereichMax = k.AnzeigeMax;
    info.InfoGelesen = true;
    return info;
}

double AchtStellen(double x)
{
    // Beyond 9e7 the eighth decimal is below the resolution of a double.
    if (!(std::fabs(x) < 9.0e7))
        return x;
    // Half away from zero, with integer truncation (exact below 2^53, and
    // without a library call per value).
    const double y = x * 1.0e8;
    // Casting to qint64 truncates toward zero: 1.234567895 gives y of about 123456789.5, rest
    // about 0.5, so the result is about 1.2345679. Likewise -1.5e-8 gives y = -1.5, truncated to
    // -1, rest -0.5, and so -2e-8.
    double ganz = double(qint64(y));
    const double rest = y - ganz;
    if (rest >= 0.5)
        ganz += 1.0;
    else if (rest <= -0.5)
        ganz -= 1.0;
    return ganz / 1.0e8;
}

bool istAltDateiName(const QString &pfad)
{
    return pfad.endsWith(QLatin1String(".lxf"), Qt::CaseInsensitive);
}

Art erkennen(const QString &pfad, DateiFehler *fehler)
{
    QFile f(pfad);
    const DateiFehler o = oeffnen(f);
    if (!o.ok()) {
        if (fehler)
            *fehler = o;
        return Art::Unbekannt;
    }
    // At most the first 50 bytes; a shorter file gives fewer, and mid then yields a shorter text.
    const QByteArray kopf = f.read(lx1::KopfTextEnde);
    // The stored length is clamped to 0..50, so a negative or huge value cannot reach past the
    // bytes read.
    const qint64 laenge = std::clamp<qint64>(bytes::integer(kopf, lx1::KopfTextLaenge), 0, lx1::KopfTextEnde);
    const QByteArray text = kopf.mid(lx1::KopfText, laenge);
    if (text.startsWith(lx1::KopfLogger))
        return Art::Logger;
    if (text.startsWith(lx1::KopfFunktion))
        return Art::Funktion;
    // A header that is none of ours is judged by the name alone.
    if (istAltDateiName(pfad))
        return Art::Alt;
    return Art::Unbekannt;
}

namespace {

DateiFehler lesen(const QString &pfad, DateiBereitstellung &ziel, DateiBeschreibung::Art fenster, ansi::CodePage cp,
                  const Fortschritt &fortschritt, bool mitWerten)
{
    // ziel is reset first. On an early return it keeps whatever was filled before the error,
    // except daten, which is emptied whenever the values fail.
    ziel = DateiBereitstellung();
    const qint64 textGrenze = mitWerten ? OhneGrenze : KopfTextGrenze;
    DateiBeschreibung &b = ziel.beschreibung;
    b.art = fenster;
    const bool logger = fenster == DateiBeschreibung::Art::Logger;

    QFile f(pfad);
    if (DateiFehler o = oeffnen(f); !o.ok())
        return o;
    const qint64 groesse = f.size();
    const QByteArray k = f.read(lx1::Werte);
    // Only the version needs to be present before it is judged. A short file with a newer version
    // therefore reports UnbekanntesFormat, not Dateiende.
    if (k.size() < lx1::Version + 4)
        return DateiFehler::Dateiende;
    b.Version = bytes::long32(k, lx1::Version);
    if (b.Version > lx1::AktuelleVersion)
        return DateiFehler::UnbekanntesFormat;
    if (b.Version <= 0)
        return DateiFehler::UngueltigesFormat;
    if (k.size() < lx1::Werte)
        return DateiFehler::Dateiende;

    // Counts first: nothing is allocated before they fit the file's size.
    const qint32 n = bytes::long32(k, lx1::Serien);
    const qint32 m = bytes::long32(k, lx1::Datensaetze);
    if (n < 1 || n > LoggerDaten::MaxSerien || m < 0)
        return DateiFehler::UngueltigesFormat;
    // In 64 bits: 2 series of 1000 records need 4007 + 16000 = 20007 bytes.
    if (lx1::Werte + 8 * qint64(n) * qint64(m) > groesse)
        return DateiFehler::Dateiende;

    const qint32 kommentarPos = bytes::long32(k, lx1::KommentarPosition);
    b.ID = quint32(bytes::long32(k, lx1::ID));
    b.ProgVersion = bytes::dbl(k, lx1::ProgVersion);
    b.ProgKennung = bytes::long32(k, lx1::ProgKennung);
    // Labels are only honoured for logger windows.
    b.LoggerBezeichner = logger && bytes::integer(k, lx1::LoggerBezeichner) != 0;

    b.setzeSerien(n);
    for (int i = 1; i <= n; ++i) {
        kanalLesen(k, i, !logger, b.kanal[i - 1]);
        b.kanal[i - 1].IDText = KanalIdText(b.ID, i - 1);
        if (b.kanal[i - 1].DP < 0 || b.kanal[i - 1].DP > lx1::MaxNachkommastellen)
            return DateiFehler::UngueltigesFormat;
    }
    const qint16 quelle = bytes::integer(k, lx1::QuellFlag);
    const qint32 zyklus = bytes::long32(k, lx1::Zyklus);
    const Datum start = bytes::dbl(k, lx1::ErsteZeit);
    // Any nonzero source flag means function data.
    ziel.kopf = KopfAus(n, m, start, zyklus, quelle != 0 ? DateiKopf::Funktion : DateiKopf::Logger);
    if (!KopfGueltig(ziel.kopf))
        return DateiFehler::UngueltigesFormat;
    if (b.LoggerBezeichner)
        for (int i = 1; i <= n; ++i)
            b.kanal[i - 1].Bezeichner = feldText(k.mid(lx1::bezeichner(i), lx1::BezeichnerLaenge), cp);
    for (int i = 1; i <= n; ++i)
        alarmLesen(k, i, b.alarm[i - 1]);

    if (mitWerten) {
        try {
            // Both a false return and a thrown bad_alloc give KeinSpeicher.
            if (!ziel.daten.anlegenUngefuellt(n, m, start, zyklus))
                return DateiFehler::KeinSpeicher;
        } catch (const std::bad_alloc &) {
            ziel.daten.leeren();
            return DateiFehler::KeinSpeicher;
        }
        ziel.daten.setzeQuellArt(DateiKopf::Quelle(ziel.kopf.QuellArt));
        // With no records, werteLesen is skipped, which also keeps its percent division away from
        // zero.
        if (m > 0)
            if (DateiFehler w = werteLesen(f, ziel.daten, n, m, fortschritt); !w.ok()) {
                ziel.daten.leeren();
                return w;
            }
    }

    // The comment, the window name, then extended information or function texts.
    qint64 pos = -1;
    // The comment is read from its stored 1-based position, not from where the values end.
    b.Kommentar = ansi::dekodieren(kommentarLesen(f, qint64(kommentarPos) - 1, pos, textGrenze), cp);
    qint64 nameLaenge = -1;
    if (pos >= 0) {
        const QByteArray l = lesenAb(f, pos, 2);
        if (l.size() == 2) {
            // The mask maps a negative stored Integer into 0..32767, e.g. 0xFFFF becomes 32767.
            nameLaenge = bytes::integer(l, 0) & 0x7FFF;
            pos += 2;
            // A name of 256 bytes or more is left empty, but pos still moves past it.
            if (nameLaenge < lx1::MaxNamenLaenge) {
                const QByteArray name = lesenAb(f, pos, nameLaenge);
                b.Name = ansi::dekodieren(name, cp);
            }
            // Past the name and its end marker, whatever its length.
            pos += nameLaenge + 1;
        } else {
            pos = -1;
        }
    }

    namespace e = lx1::erweitert;
    // The file must hold n - 1 full 100-byte blocks and 72 bytes of the last. For n = 3 that means
    // pos + 272 <= size.
    const bool mitErweitert = logger && b.Version >= lx1::VersionMitErweitert && pos >= 0
                              && pos + qint64(e::Abstand) * (n - 1) + e::Geschrieben <= groesse;
    if (mitErweitert) {
        const QByteArray bloecke = lesenAb(f, pos, qint64(e::Abstand) * n);
        for (int i = 0; i < n; ++i)
            b.info[i] = erweitertLesen(bloecke.mid(qint64(e::Abstand) * i, e::Abstand));
    } else {
        for (int i = 0; i < n; ++i)
            b.info[i] = InfoAusKanal(b.kanal[i]);
    }

    // pos points at the first text byte. Stepping back one makes the `pos += 1` before each text
    // skip exactly the end marker that follows the previous text.
    if (!logger && pos >= 0) {
        // Each text's length stands in the channel block (0 read as 1); a
        // length beyond the file's end stops the reading of the texts.
        pos -= 1;
        for (int i = 0; i < n && pos >= 0; ++i) {
            LoggerKanal &kanal = b.kanal[i];
            for (QString *text : {&kanal.EinheitText, &kanal.MessartText}) {
                const qint64 laenge = std::max<qint64>(text == &kanal.EinheitText ? kanal.Einheit : kanal.Messart, 1);
                pos += 1;
                if (pos + laenge > groesse) {
                    pos = -1;
                    break;
                }
                *text = ansi::dekodieren(lesenAb(f, pos, std::min(laenge, textGrenze)), cp);
                pos += laenge;
            }
            // These fields held text lengths, not unit or kind codes. They are cleared even when
            // the texts stopped early.
            kanal.Einheit = 0;
            kanal.Messart = 0;
        }
    }

    // With labels but no name, e.g. labels "A" and "B" give the name "A - B".
    if (b.Name.isEmpty() && b.LoggerBezeichner) {
        QStringList bezeichner;
        for (const LoggerKanal &kanal : std::as_const(b.kanal))
            bezeichner << kanal.Bezeichner;
        b.Name = bezeichner.join(QStringLiteral(" - "));
    }
    if (fortschritt)
        fortschritt(100);
    return DateiFehler();
}

} // namespace

DateiFehler Lesen(const QString &pfad, DateiBereitstellung &ziel, DateiBeschreibung::Art fenster, ansi::CodePage cp,
                  const Fortschritt &fortschritt)
{
    return lesen(pfad, ziel, fenster, cp, fortschritt, true);
}

DateiFehler KopfLesen(const QString &pfad, DateiBereitstellung &ziel, DateiBeschreibung::Art fenster,
                      ansi::CodePage cp)
{
    // No progress reports; the values are not read, and texts are capped at KopfTextGrenze.
    return lesen(pfad, ziel, fenster, cp, {}, false);
}

} // namespace datendatei
