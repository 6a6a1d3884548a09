// The writer of the current data-file format (see DatenDateiFormat.h and
// docs/file-formats.md).
#include "files/Bytes.h"
#include "files/DatenDatei.h"
#include "files/DatenDateiFormat.h"

#include <QSaveFile>

#include <algorithm>
#include <limits>
#include <vector>

namespace datendatei {

namespace {

constexpr qint64 BlockBytes = qint64(1) << 20;   // values are written in blocks of about 1 MB

// A text for the file: bytes 4 and 0 would end it early when read back, so
// they become blanks; an empty text is one blank.
QByteArray dateiText(const QString &text, ansi::CodePage cp)
{
    // E.g. "a\0b" becomes "a b". Replacing bytes keeps the length, so the lengths stored in the
    // header still match.
    QByteArray b = ansi::kodieren(text, cp);
    for (char &c : b)
        if (c == lx1::Endezeichen || c == '\0')
            c = ' ';
    if (b.isEmpty())
        b = " ";
    return b;
}

// `k` must already be Werte zero bytes long. Function files skip ID, program fields, label flag
// and alarm blocks, which stay zero.
void kopfSchreiben(QByteArray &k, const DateiBeschreibung &b, const LoggerDaten &daten, qint32 kommentarPos,
                   qint32 kommentarLaenge, ansi::CodePage cp)
{
    const bool funktion = b.art == DateiBeschreibung::Art::Funktion;
    const int n = b.serien();
    const QByteArray kopf = funktion ? QByteArray(lx1::KopfFunktion) : QByteArray(lx1::KopfLogger);
    bytes::integer(k, lx1::KopfTextLaenge, qint16(kopf.size()));
    bytes::text(k, lx1::KopfText, kopf);
    bytes::long32(k, lx1::Version, lx1::AktuelleVersion);
    bytes::long32(k, lx1::KommentarPosition, kommentarPos);
    bytes::long32(k, lx1::KommentarLaenge, kommentarLaenge);

    bytes::long32(k, lx1::Serien, n);
    if (!funktion) {
        bytes::long32(k, lx1::ID, qint32(b.ID));
        bytes::dbl(k, lx1::ProgVersion, b.ProgVersion);
        bytes::long32(k, lx1::ProgKennung, b.ProgKennung);
        bytes::integer(k, lx1::LoggerBezeichner, bytes::flag(b.LoggerBezeichner));
    }
    for (int i = 1; i <= n; ++i) {
        const LoggerKanal &kanal = b.kanal[i - 1];
        const qint64 p = lx1::kanalBlock(i);
        if (funktion) {
            const QString &einheit = kanal.EinheitText, &messart = kanal.MessartText;
            // These are the text lengths that the reader takes from the unit and kind fields. An
            // empty text stores 0, while dateiText writes one blank; the reader reads 0 as 1.
            bytes::long32(k, p + lx1::kanal::Einheit, qint32(ansi::kodieren(einheit, cp).size()));
            bytes::long32(k, p + lx1::kanal::Messart, qint32(ansi::kodieren(messart, cp).size()));
            // Function files keep DP as a 16-bit Integer, matching kanalLesen.
            bytes::integer(k, p + lx1::kanal::DP, qint16(kanal.DP));
        } else {
            bytes::long32(k, p + lx1::kanal::Einheit, kanal.Einheit);
            bytes::long32(k, p + lx1::kanal::Messart, kanal.Messart);
            bytes::long32(k, p + lx1::kanal::DP, kanal.DP);
            bytes::dbl(k, p + lx1::kanal::AnzeigeMin, kanal.AnzeigeMin);
            bytes::dbl(k, p + lx1::kanal::AnzeigeMax, kanal.AnzeigeMax);
            bytes::integer(k, p + lx1::kanal::Adresse, kanal.Adresse);
        }
    }
    if (!funktion) {
        for (int i = 1; i <= n; ++i) {
            const KanalAlarm &a = b.alarm[i - 1];
            const qint64 p = lx1::alarmBlock(i);
            bytes::integer(k, p + lx1::alarm::AlarmVorhanden, bytes::flag(a.AlarmVorhanden));
            bytes::integer(k, p + lx1::alarm::VerzoegerungVorhanden, bytes::flag(a.VerzoegerungVorhanden));
            bytes::dbl(k, p + lx1::alarm::AlarmMin, a.AlarmMin);
            bytes::dbl(k, p + lx1::alarm::AlarmMax, a.AlarmMax);
            bytes::long32(k, p + lx1::alarm::Verzoegerung, a.AlarmVerzoegerung);
        }
    }

    bytes::long32(k, lx1::Serien2, n);
    bytes::long32(k, lx1::Datensaetze, daten.P_Daten_Datensaetze());
    bytes::integer(k, lx1::QuellFlag, bytes::flag(funktion));
    bytes::long32(k, lx1::Zyklus, daten.DatenZyklus());
    for (int i = 1; i <= n; ++i) {
        // Labels are cut to 40 encoded bytes and padded with blanks. Function files get 40 blanks.
        QByteArray bez(lx1::BezeichnerLaenge, ' ');
        if (!funktion) {
            bytes::long32(k, lx1::einheit(i), b.kanal[i - 1].Einheit);
            const QByteArray t = ansi::kodieren(b.kanal[i - 1].Bezeichner, cp).left(lx1::BezeichnerLaenge);
            std::copy(t.begin(), t.end(), bez.begin());
        }
        bytes::text(k, lx1::bezeichner(i), bez);
    }
    bytes::dbl(k, lx1::ErsteZeit, daten.DatenStart());
}

// A zeroed 100-byte block, so bytes 72..99 stay zero.
QByteArray erweiterterBlock(const KanalInfo &info)
{
    namespace e = lx1::erweitert;
    QByteArray b(e::Abstand, '\0');
    bytes::long32(b, e::MessbereichEinheit, info.MessbereichEinheit);
    bytes::long32(b, e::MessbereichMessart, info.MessbereichMessart);
    bytes::long32(b, e::MessbereichDP, info.MessbereichDP);
    bytes::dbl(b, e::MessbereichMin, info.MessbereichMin);
    bytes::dbl(b, e::MessbereichMax, info.MessbereichMax);
    bytes::integer(b, e::AltitudeVorhanden, bytes::flag(info.AltitudeVorhanden));
    bytes::long32(b, e::Altitude, info.Altitude);
    bytes::integer(b, e::KorrekturVorhanden, bytes::flag(info.KorrekturVorhanden));
    bytes::dbl(b, e::OffsetKorr, info.OffsetKorr);
    bytes::dbl(b, e::SteigungKorr, info.SteigungKorr);
    bytes::long32(b, e::SteigungDP, info.SteigungDP);
    bytes::integer(b, e::Impulsmodul, bytes::flag(info.Impulsmodul));
    bytes::long32(b, e::Zeitraum, info.Zeitraum);
    bytes::long32(b, e::Impulse, info.Impulse);
    return b;
}

// Comment, name and what follows them.
QByteArray endeSchreiben(const DateiBeschreibung &b, const QByteArray &kommentar, ansi::CodePage cp)
{
    // The layout is: comment, marker, 2-byte name length, name, marker, then the function texts or
    // the extended blocks.
    QByteArray ende = kommentar;
    ende += lx1::Endezeichen;
    // Cut to 32767 bytes, so the length fits the Integer and survives the reader's 15-bit mask.
    QByteArray name = ansi::kodieren(b.Name, cp).left(std::numeric_limits<qint16>::max());
    for (char &c : name)
        if (c == lx1::Endezeichen || c == '\0')
            c = ' ';
    QByteArray laenge(2, '\0');
    bytes::integer(laenge, 0, qint16(name.size()));
    ende += laenge;
    ende += name;
    ende += lx1::Endezeichen;
    const int n = b.serien();
    if (b.art == DateiBeschreibung::Art::Funktion) {
        for (int i = 0; i < n; ++i) {
            ende += dateiText(b.kanal[i].EinheitText, cp);
            ende += lx1::Endezeichen;
            ende += dateiText(b.kanal[i].MessartText, cp);
            ende += lx1::Endezeichen;
        }
    } else {
        for (int i = 0; i < n; ++i) {
            const QByteArray block = erweiterterBlock(b.info.value(i));
            // Only the last block is cut to 72 bytes. This matches the reader's size check of (n -
            // 1) * 100 + 72 bytes.
            ende += i + 1 < n ? block : block.left(lx1::erweitert::Geschrieben);
        }
    }
    return ende;
}

DateiFehler oeffnenFehler(const QFileDevice &f)
{
    return f.error() == QFileDevice::PermissionsError ? DateiFehler::KeineBerechtigung : DateiFehler::KeinZugriff;
}

} // namespace

DateiFehler Schreiben(const QString &pfad, const DateiBeschreibung &b, const LoggerDaten &daten, ansi::CodePage cp,
                      const Fortschritt &fortschritt)
{
    const bool funktion = b.art == DateiBeschreibung::Art::Funktion;
    const int n = b.serien();
    // Function data is limited by LoggerDaten::MaxSerien, logger data by the 13 channel blocks
    // that fit before the alarm area.
    const int grenze = funktion ? LoggerDaten::MaxSerien : lx1::MaxSerien;
    if (n > grenze) {
        DateiFehler f(DateiFehler::ZuVieleSerien);
        f.serien = n;
        f.grenze = grenze;
        return f;
    }
    // A negative record count is written as none.
    const qint64 m = std::max<qint64>(daten.P_Daten_Datensaetze(), 0);
    // 1-based: 2 series of 1000 records give 4007 + 16000 + 1 = 20008, which must fit a Long.
    const qint64 kommentarPos = lx1::Werte + 8 * qint64(n) * m + 1;
    if (kommentarPos > std::numeric_limits<qint32>::max())
        return DateiFehler::ZuGross;

    const QByteArray kommentar = dateiText(b.Kommentar, cp);
    QByteArray kopf(int(lx1::Werte), '\0');
    kopfSchreiben(kopf, b, daten, qint32(kommentarPos), qint32(kommentar.size()), cp);

    // QSaveFile writes a temporary file; only commit replaces the target.
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return oeffnenFehler(datei);
    bool ok = datei.write(kopf) == kopf.size();

    // The values, record by record, in blocks.
    const qint64 proBlock = n > 0 ? std::max<qint64>(1, BlockBytes / (8 * n)) : 1;
    std::vector<double> block;
    std::vector<const double *> serien(std::size_t(n), nullptr);
    for (int s = 0; s < n; ++s)
        serien[std::size_t(s)] = daten.serie(s);
    int gemeldet = -1;
    for (qint64 j = 0; ok && n > 0 && j < m; j += proBlock) {
        const qint64 r = std::min(proBlock, m - j);
        // Zero-filled, so a series without an array is written as zeros.
        block.assign(std::size_t(r * n), 0.0);
        for (int s = 0; s < n; ++s) {
            const double *w = serien[std::size_t(s)];
            if (!w)
                continue;
            // z starts at series s of the block's first record and steps n doubles per record.
            double *z = block.data() + s;
            for (qint64 i = 0; i < r; ++i, z += n)
                *z = w[j + i];
        }
#if Q_BYTE_ORDER != Q_LITTLE_ENDIAN
        for (double &d : block)
            d = qToLittleEndian(d);
#endif
        const qint64 laenge = qint64(block.size() * sizeof(double));
        ok = datei.write(reinterpret_cast<const char *>(block.data()), laenge) == laenge;
        // The loop only runs with m > 0, so the division is safe.
        const int prozent = int((j + r) * 100 / m);
        if (fortschritt && prozent != gemeldet) {
            gemeldet = prozent;
            fortschritt(prozent);
        }
    }

    if (ok) {
        const QByteArray ende = endeSchreiben(b, kommentar, cp);
        ok = datei.write(ende) == ende.size();
    }
    // A failed write or commit discards the temporary file and leaves the old file unchanged.
    if (!ok || !datei.commit()) {
        datei.cancelWriting();
        return DateiFehler::Schreibfehler;
    }
    if (fortschritt)
        fortschritt(100);
    return DateiFehler();
}

} // namespace datendatei
