/*
 * Writes an export source as a CSV file for other programs: one header row, then one row per
 * record with its time and its series values. CsvSchreiben first scans every series for error
 * values, because only those series get a status column. It then streams the header and the rows
 * into a Puffer, which hands the bytes to a QSaveFile in pieces of about 1 MiB. The file is
 * committed only when every write succeeded. Times pass through an Ortszeiten, which caches the
 * zone offset per hour, and then through isoMitVersatz; numbers pass through zahl, and text cells
 * through feld.
 */
#include "files/CsvExport.h"

#include "base/Kontext.h"
#include "base/Zeitzone.h"
#include "files/ExportFormat.h"
#include "files/ExportSerienNamen.h"

#include <QHash>
#include <QSaveFile>

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace csvtext {

// The text is converted to UTF-8 and quoted only when needed. For example, a"b becomes "a""b",
// while plain text and empty text come back unchanged.
QByteArray feld(const QString &text)
{
    QByteArray b = text.toUtf8();
    if (b.contains(',') || b.contains('"') || b.contains('\r') || b.contains('\n')) {
        b.replace('"', "\"\"");
        b = '"' + b + '"';
    }
    return b;
}

char *isoMitVersatz(char *p, Datum ort, int versatz)
{
    char *anfang = p;
    // exporttext::iso writes the date, a blank and the time. The blank sits at index 10, just
    // after YYYY-MM-DD, and becomes the ISO 'T'; the length check makes sure that index was
    // written.
    p = exporttext::iso(p, ort);
    if (p - anfang > 10 && anfang[10] == ' ')
        anfang[10] = 'T';
    *p++ = versatz < 0 ? '-' : '+';
    // For example, versatz -330 gives v 330, h 5 and m 30, written as "-05:30". The hour digits
    // are taken modulo 10, so the hours field is always two characters long.
    const int v = std::abs(versatz);
    const int h = v / 60, m = v % 60;
    *p++ = char('0' + h / 10 % 10);
    *p++ = char('0' + h % 10);
    *p++ = ':';
    *p++ = char('0' + m / 10);
    *p++ = char('0' + m % 10);
    return p;
}

char *zahl(char *p, double x)
{
    // Values with up to eight decimals (measured values, as data files hold
    // them): when the double nearest to n / 10^8 is x, the text of n / 10^8
    // reads back as x, and so does it with its trailing zeros dropped.
    if (std::fabs(x) < 1.0e7) {
        // The limit of 1e7 keeps n below 1e15, well inside both long long and the exactly
        // representable doubles. For example, x 21.5 gives n 2150000000, ganz 21 and bruch
        // 50000000, which is cut to 5 with one place and written as "21.5".
        const long long n = std::llround(x * 1.0e8);
        // Negative zero is excluded because n 0 would lose its sign; it falls through to
        // std::to_chars instead.
        if (double(n) / 1.0e8 == x && !(n == 0 && std::signbit(x))) {
            // The magnitude is taken in unsigned arithmetic, so negating n cannot overflow.
            unsigned long long u = n < 0 ? 0ULL - (unsigned long long)n : (unsigned long long)n;
            if (n < 0)
                *p++ = '-';
            const unsigned long long ganz = u / 100000000ULL;
            unsigned long long bruch = u % 100000000ULL;
            p = std::to_chars(p, p + 24, ganz).ptr;
            if (bruch != 0) {
                int stellen = 8;
                while (bruch % 10 == 0) {
                    bruch /= 10;
                    --stellen;
                }
                *p++ = '.';
                char ziffern[8];
                // The digits are filled from the right, so leading zeros of the fraction stay in
                // place: bruch 5 with stellen 3 gives "005".
                for (int i = stellen - 1; i >= 0; --i) {
                    ziffern[i] = char('0' + bruch % 10);
                    bruch /= 10;
                }
                std::memcpy(p, ziffern, std::size_t(stellen));
                p += stellen;
            }
            return p;
        }
    }
    // This path handles values of 1e7 and more, finer fractions, negative zero, infinities and
    // NaN, using the shortest round-trip form.
    return std::to_chars(p, p + 32, x).ptr;
}

// Without a zone, the bias is 0 and ortszeit returns t unchanged with an offset of 0.
Ortszeiten::Ortszeiten(Zeitzone *zone) : m_zone(zone), m_bias(zone ? zone->info().Bias : 0) {}

Datum Ortszeiten::ortszeit(Datum t, int &versatz)
{
    // Non-finite times skip the zone, so they never reach the hour cache.
    if (!m_zone || !std::isfinite(t)) {
        versatz = -m_bias;
        return t;
    }
    // Hour index of t, counted from the epoch of Datum. The zone is asked again only when a record
    // falls into a different hour than the one before.
    const double stunde = std::floor(t * 24.0);
    if (stunde != m_stunde) {
        m_stunde = stunde;
        const auto minuten = [this](Datum x) { return int(std::lround((m_zone->ZuOrtszeit(x) - x) * 1440.0)); };
        m_minuten = minuten(stunde / 24.0);
        // The offset is asked a second time just before the hour ends, 1e-7 days earlier. If it
        // still matches the value at the start, every record of that hour reuses m_minuten.
        // Otherwise each record of the hour is asked on its own.
        m_ganzeStunde = minuten((stunde + 1.0) / 24.0 - 1.0e-7) == m_minuten;
    }
    const int minutenJetzt = m_ganzeStunde ? m_minuten : int(std::lround((m_zone->ZuOrtszeit(t) - t) * 1440.0));
    // For example, with m_bias -60 and a zone that adds 60 minutes, versatz becomes 120, which is
    // written as "+02:00".
    versatz = -m_bias + minutenJetzt;
    // as the zone itself adds it: a bias of whole minutes, in days
    return t + double(minutenJetzt) / 1440.0;
}

} // namespace csvtext

namespace {

// The output: one buffer that goes to the file in large pieces.
class Puffer
{
public:
    static constexpr qsizetype Stueck = qsizetype(1) << 20;

    // The extra 64 KiB let a record that begins at just under Stueck still fit before
    // leerenWennVoll flushes.
    explicit Puffer(QSaveFile &datei) : m_datei(datei) { m_daten.resize(Stueck + 64 * 1024); }
    bool ok() const { return m_ok; }
    // Room for n more bytes; returns where to write them. n up to 64 KiB.
    char *platz(qsizetype n)
    {
        // A request that does not fit flushes the filled part first, so a single request of up to
        // 64 KiB always fits into the empty buffer.
        if (m_fuellung + n > qsizetype(m_daten.size()))
            leeren();
        return m_daten.data() + m_fuellung;
    }
    // Sets the fill level to the end of what was written. p must lie inside the room that platz
    // returned.
    void bis(const char *p) { m_fuellung = p - m_daten.data(); }
    void roh(const QByteArray &b)
    {
        // Larger blocks bypass the buffer, but pending bytes are flushed first so that the file
        // keeps their order.
        if (b.size() > 64 * 1024) {
            leeren();
            // m_ok stays false once a write has failed, and later writes are skipped.
            m_ok = m_ok && m_datei.write(b) == b.size();
            return;
        }
        char *p = platz(b.size());
        std::memcpy(p, b.constData(), std::size_t(b.size()));
        bis(p + b.size());
    }
    // Called once per record, so the file mostly receives pieces of Stueck bytes or slightly more.
    void leerenWennVoll()
    {
        if (m_fuellung >= Stueck)
            leeren();
    }
    void leeren()
    {
        if (m_ok && m_fuellung > 0)
            m_ok = m_datei.write(m_daten.data(), m_fuellung) == m_fuellung;
        // After a failure, the fill still resets so the buffer can be reused; the lost bytes are
        // reported only through ok().
        m_fuellung = 0;
    }

private:
    QSaveFile &m_datei;
    std::vector<char> m_daten;
    qsizetype m_fuellung = 0;
    bool m_ok = true;
};

} // namespace

DateiFehler CsvSchreiben(Kontext &ctx, const QString &pfad, const ExportQuelle &quelle,
                         const datendatei::Fortschritt &fortschritt)
{
    // Without data, the empty static LoggerDaten gives n 0 and m 0, so only the "time" header cell
    // is written.
    static const LoggerDaten leer;
    const LoggerDaten &d = quelle.daten ? *quelle.daten : leer;
    const qint32 m = d.P_Daten_Datensaetze();
    const int n = d.P_Daten_Serien();

    std::vector<const double *> serien(std::size_t(n), nullptr);
    std::vector<char> mitStatus(std::size_t(n), 0);
    for (int s = 0; s < n; ++s) {
        const double *w = d.serie(s);
        serien[std::size_t(s)] = w;
        // One pass per series, stopping at its first error value. It uses the same test as the row
        // loop, so every error cell has a status column.
        for (qint32 j = 0; j < m; ++j)
            if (istExportFehler(quelle, w[j])) {
                mitStatus[std::size_t(s)] = 1;
                break;
            }
    }

    QSaveFile datei(pfad);
    // A refused open maps to KeineBerechtigung; any other open failure maps to KeinZugriff.
    if (!datei.open(QIODevice::WriteOnly))
        return datei.error() == QFileDevice::PermissionsError ? DateiFehler::KeineBerechtigung
                                                               : DateiFehler::KeinZugriff;
    Puffer aus(datei);

    // The header row.
    const QString zeitSpalte = QStringLiteral("time");
    const QStringList namen = ExportSerienNamen(quelle, QStringLiteral("series"), {zeitSpalte});
    QByteArray kopf = csvtext::feld(zeitSpalte);
    for (int s = 0; s < n; ++s) {
        const QString einheit = quelle.einheiten.value(s).trimmed();
        // namen must hold at least n entries. A blank unit leaves the name bare, and the whole
        // cell goes through feld, so a comma in a name is quoted.
        kopf += ',' + csvtext::feld(einheit.isEmpty() ? namen[s] : namen[s] + QStringLiteral(" [") + einheit + ']');
        if (mitStatus[std::size_t(s)])
            kopf += ',' + csvtext::feld(namen[s] + QStringLiteral(" status"));
    }
    kopf += "\r\n";
    aus.roh(kopf);

    csvtext::Ortszeiten ortszeiten(ctx.zeitzone);
    QHash<quint64, QByteArray> fehlerTexte;
    // Caches the quoted text of each error value, keyed by the bit pattern of the double, so each
    // distinct value is formatted once.
    const auto fehlerText = [&](double w) -> const QByteArray & {
        quint64 schluessel;
        std::memcpy(&schluessel, &w, sizeof schluessel);
        auto it = fehlerTexte.find(schluessel);
        if (it == fehlerTexte.end())
            it = fehlerTexte.insert(schluessel, csvtext::feld(quelle.fehlerText ? quelle.fehlerText(w) : QString()));
        return *it;
    };

    int gemeldet = -1;
    for (qint32 j = 0; j < m && aus.ok(); ++j) {
        int versatz = 0;
        const Datum ort = ortszeiten.ortszeit(d.P_Daten_T(j), versatz);
        char *p = aus.platz(64);
        p = csvtext::isoMitVersatz(p, ort, versatz);
        aus.bis(p);
        for (int s = 0; s < n; ++s) {
            const double w = serien[std::size_t(s)][j];
            if (istExportFehler(quelle, w)) {
                // An error cell writes an empty value cell and then its text in the status column,
                // giving ",,Text".
                p = aus.platz(2);
                *p++ = ',';
                if (mitStatus[std::size_t(s)])
                    *p++ = ',';
                aus.bis(p);
                aus.roh(fehlerText(w));
                continue;
            }
            // The 34 bytes cover the separator, the 32 bytes that zahl may need, and the status
            // separator. A value with a status column is written as ",21.5," with an empty status
            // cell.
            p = aus.platz(34);
            *p++ = ',';
            p = csvtext::zahl(p, w);
            if (mitStatus[std::size_t(s)])
                *p++ = ',';
            aus.bis(p);
        }
        p = aus.platz(2);
        *p++ = '\r';
        *p++ = '\n';
        aus.bis(p);
        aus.leerenWennVoll();
        // m is at least 1 inside the loop, so there is no division by zero. With m 3, the reports
        // are 33, 66 and 100, each sent only when the value changes.
        const int prozent = int((qint64(j) + 1) * 100 / m);
        if (fortschritt && prozent != gemeldet) {
            gemeldet = prozent;
            fortschritt(prozent);
        }
    }
    aus.leeren();
    // The target file is replaced only by a successful commit; on any failure the temporary file
    // is dropped.
    if (!aus.ok() || !datei.commit()) {
        datei.cancelWriting();
        return DateiFehler::Schreibfehler;
    }
    return DateiFehler();
}
