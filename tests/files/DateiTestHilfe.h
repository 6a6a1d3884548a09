/*
 * Gives the file tests sample inputs and raw file access. lesen and schreiben move whole files as
 * bytes. loggerBeschreibung and datenFuellen fill a description and data with values that differ
 * per series and per record, so a file written and read back shows any mix-up. AltDatei holds one
 * member per field of the older format, each with a default. A test changes members, or sets
 * pruefwertFalsch, then calls bytes(), which lays them out at the lxf offsets and computes the
 * check value from them.
 */
#pragma once
// Shared pieces of the file tests: sample contents, byte access to written
// files and the writer of the older format (the program only reads it).
#include "files/Bytes.h"
#include "files/DateiBeschreibung.h"
#include "files/DatenDateiFormat.h"
#include "logger/LoggerDaten.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cmath>
#include <cstring>
#include <limits>

namespace testhilfe {

inline QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Truncate, so a shorter content leaves no tail of what the file held before.
inline void schreiben(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(inhalt);
}

// A logger description of n series with everything filled in.
inline DateiBeschreibung loggerBeschreibung(int n)
{
    DateiBeschreibung b;
    b.ID = 0x23000059u;
    b.ProgVersion = 52;
    b.ProgKennung = 32;
    b.LoggerBezeichner = true;
    // The loop indexes kanal, alarm and info up to n - 1, so the series count is set first.
    b.setzeSerien(n);
    // Every field depends on i, so a round trip that mixed up series would show. Series 0 alone
    // has an altitude, series 1 alone a correction, series 2 alone an impulse module, and
    // even-numbered series a delay.
    for (int i = 0; i < n; ++i) {
        LoggerKanal &k = b.kanal[i];
        k.Adresse = qint16(10 + i);
        k.Einheit = 1 + i;
        k.Messart = 10 + i;
        k.DP = 1 + i % 3;
        k.AnzeigeMin = -20.5 - i;
        k.AnzeigeMax = 80.25 + i;
        k.Bezeichner = QStringLiteral("Kanal %1").arg(i + 1);
        KanalAlarm &a = b.alarm[i];
        a.AlarmVorhanden = true;
        a.VerzoegerungVorhanden = i % 2 == 0;
        a.AlarmMin = -5 - i;
        a.AlarmMax = 30 + i;
        a.AlarmVerzoegerung = 120 + i;
        KanalInfo &e = b.info[i];
        e.InfoGelesen = true;
        e.MessbereichEinheit = 1;
        e.MessbereichMessart = -38;
        e.MessbereichDP = 2;
        e.MessbereichMin = -40;
        e.MessbereichMax = 125;
        e.AltitudeVorhanden = i == 0;
        e.Altitude = 350;
        e.KorrekturVorhanden = i == 1;
        e.OffsetKorr = 0.25;
        e.SteigungKorr = 1.5;
        e.SteigungDP = 3;
        e.Impulsmodul = i == 2;
        e.Zeitraum = 60;
        e.Impulse = 1234;
    }
    b.Kommentar = QStringLiteral("Kühlraum 3\r\nzweite Zeile");
    b.Name = QStringLiteral("Mein Logger");
    return b;
}

// m records of n series from 2024-03-05 12:00, cycle 60 s, with an error value.
inline void datenFuellen(LoggerDaten &d, int n, qint32 m)
{
    d.anlegen(n, m, 45356.5, 60);
    for (int s = 0; s < n; ++s)
        for (qint32 j = 0; j < m; ++j)
            d.serie(s)[j] = (s + 1) * 10.0 + j * 0.125 - 3.3;
    // Only with at least three records is record 2 of series 0 set to the error value.
    if (m > 2)
        d.serie(0)[2] = 16355;
}

// The older single-channel format, as its writer laid it out.
struct AltDatei
{
    QByteArray kennung = lxf::Kennung;
    QByteArray id = "23000059";
    QByteArray version = "V5.2";
    QByteArray einheit = "\xB0" "C";            // Windows-1252
    qint16 adresse = 12;
    qint16 zyklus = 30;
    Datum start = 45356.5;
    double kopfwert = 1.5;
    double alarmMin = -5, alarmMax = 35;
    qint16 verzoegerung = 60;
    double anzeigeMin = -20, anzeigeMax = 80;
    qint16 dp = 1;
    QByteArray bezeichner = "K\xFC" "hlung";
    QByteArray kommentar = "  Alte Messung  ";
    QVector<double> werte = {21.5, 21.75, -3.125, 16355};
    static constexpr qint32 AusWerten = std::numeric_limits<qint32>::min();
    qint32 datensaetze = AusWerten;   // the stored record count; AusWerten: the number of values
    bool pruefwertFalsch = false;

    static qint32 lng(double x) { return qint32(std::nearbyint(x)); }

    QByteArray bytes() const
    {
        const qint32 m = datensaetze != AusWerten ? datensaetze : qint32(werte.size());
        // Zero-filled: the head up to lxf::Werte, then 8 bytes for each value.
        QByteArray b(int(lxf::Werte + 8 * werte.size()), '\0');
        auto feld = [&b](qint64 pos, QByteArray t, int laenge) {
            // Cut to laenge and padded with spaces, so every text field has a fixed width.
            t = t.left(laenge);
            t += QByteArray(laenge - t.size(), ' ');
            std::memcpy(b.data() + pos, t.constData(), std::size_t(laenge));
        };
        std::memcpy(b.data(), kennung.constData(), std::size_t(std::min<qsizetype>(kennung.size(), 8)));
        feld(lxf::ID, id, 8);
        feld(lxf::VersionText, version, lxf::VersionLaenge);
        feld(lxf::EinheitText, einheit, lxf::EinheitLaenge);
        bytes::integer(b, lxf::Adresse, adresse);
        bytes::integer(b, lxf::Zyklus, zyklus);
        bytes::long32(b, lxf::Datensaetze, m);
        bytes::dbl(b, lxf::ErsteZeit, start);
        bytes::dbl(b, lxf::Kopfwert, kopfwert);
        bytes::dbl(b, lxf::AlarmMin, alarmMin);
        bytes::dbl(b, lxf::AlarmMax, alarmMax);
        bytes::integer(b, lxf::Verzoegerung, verzoegerung);
        bytes::dbl(b, lxf::AnzeigeMin, anzeigeMin);
        bytes::dbl(b, lxf::AnzeigeMax, anzeigeMax);
        bytes::integer(b, lxf::DP, dp);
        feld(lxf::Bezeichner, bezeichner, lxf::BezeichnerLaenge);
        feld(lxf::Kommentar, kommentar, lxf::KommentarLaenge);
        // The check value XORs the rounded, scaled ID (read as hex), head value, cycle and start,
        // then each stored value.
        qint32 pruef = lng(double(qint32(id.toUInt(nullptr, 16))) * lxf::FaktorID) ^ lng(kopfwert * lxf::FaktorKopfwert)
                       ^ lng(zyklus * lxf::FaktorZyklus) ^ lng(start * lxf::FaktorErsteZeit);
        for (int j = 1; j <= werte.size(); ++j) {
            // Values are stored with j × FaktorDatensatz added, where j counts from 1. The check
            // value takes both the stored value and j.
            const double gespeichert = werte[j - 1] + j * lxf::FaktorDatensatz;
            bytes::dbl(b, lxf::Werte + 8 * (j - 1), gespeichert);
            pruef ^= lng(gespeichert * lxf::FaktorWert + lxf::Summand) ^ j;
        }
        // pruefwertFalsch flips the lowest bit, so the file carries a wrong check value.
        bytes::long32(b, lxf::Pruefwert, pruefwertFalsch ? pruef ^ 1 : pruef);
        return b;
    }
};

} // namespace testhilfe
