/*
 * Writes the delimited-text export of a logger or function window. ExportSchreiben opens a
 * QSaveFile, and an Exporter writes the header block through kopf and then every record through
 * datensaetze. Both write into an Ausgabe, which encodes text in the context's code page, replaces
 * control characters, and writes to the file in pieces of about 1 MiB. ExportFormat supplies the
 * separator, line end, decimal sign and date form, and times are shifted to local time by the
 * context's zone. LoggerExportQuelle builds the source from a logger model, with error texts taken
 * from the bus connection.
 */
#include "files/DateiExport.h"

#include "base/Kontext.h"
#include "base/Zahlen.h"
#include "base/Zeitzone.h"
#include "bus/BusVerbindung.h"
#include "files/DateiTexte.h"
#include "logger/KanalKennung.h"
#include "logger/LoggerModell.h"

#include <QHash>
#include <QSaveFile>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int TextErzeugtVon = 931, TextDatenVon = 961, TextSerienNr = 919, TextTyp = 918, TextVersion = 935,
              TextDatensaetze = 907, TextErster = 904, TextLetzter = 905, TextNr = 908, TextDatum = 909,
              TextUhrzeit = 910;

// Control characters never reach the export: each becomes a blank. Only the
// comment, which stands on lines of its own, keeps its line breaks and tabs.
QString ohneSteuerzeichen(QString t, bool zeilen)
{
    // Works on the copy t, so the caller's string stays as it was. For example, "a\tb" with zeilen
    // false becomes "a b".
    for (QChar &c : t) {
        if (c.category() != QChar::Other_Control)
            continue;
        if (zeilen && (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')))
            continue;
        c = QLatin1Char(' ');
    }
    return t;
}

// The output: a buffer that goes to the file in large pieces.
class Ausgabe
{
public:
    static constexpr qsizetype Stueck = qsizetype(1) << 20;

    Ausgabe(QSaveFile &datei, ansi::CodePage cp) : m_datei(datei), m_cp(cp) { m_puffer.reserve(Stueck + 4096); }

    bool ok() const { return m_ok; }
    // Room for n more characters at the end; returns where to write them.
    char *platz(qsizetype n)
    {
        // Unlike Puffer, there is no cap on n. A large request flushes and then grows the buffer
        // past its reserve.
        if (m_puffer.size() + n > Stueck)
            leeren();
        const qsizetype alt = m_puffer.size();
        m_puffer.resize(alt + n);
        return m_puffer.data() + alt;
    }
    // Ends a write started with platz() at p.
    void bis(const char *p) { m_puffer.resize(p - m_puffer.constData()); }
    void roh(const QByteArray &b) { std::memcpy(platz(b.size()), b.constData(), std::size_t(b.size())); }
    void zeichen(char c) { *platz(1) = c; }
    // Text on lines of its own (the comment).
    void text(const QString &t) { roh(ansi::kodieren(ohneSteuerzeichen(t, true), m_cp)); }
    // A text in double quotes; a quote inside is doubled.
    void zitat(const QString &t) { roh(zitiert(t)); }
    QByteArray zitiert(const QString &t) const
    {
        // Control characters are removed before encoding, and quotes are doubled on the encoded
        // bytes. For example, Say "x" becomes "Say ""x""".
        QByteArray b = ansi::kodieren(ohneSteuerzeichen(t, false), m_cp);
        b.replace('"', "\"\"");
        return '"' + b + '"';
    }
    void leeren()
    {
        // m_ok is sticky: after one failed write, nothing more is written.
        if (m_ok && !m_puffer.isEmpty())
            m_ok = m_datei.write(m_puffer) == m_puffer.size();
        m_puffer.resize(0);
    }

private:
    QSaveFile &m_datei;
    ansi::CodePage m_cp;
    QByteArray m_puffer;
    bool m_ok = true;
};

class Exporter
{
public:
    // Keeps references only, so the context, source, format and output must outlive the Exporter.
    Exporter(Kontext &ctx, const ExportQuelle &q, const ExportFormat &f, Ausgabe &aus)
        : m_ctx(ctx), q(q), f(f), a(aus)
    {
    }

    void kopf();
    void datensaetze(const datendatei::Fortschritt &fortschritt);

private:
    Datum ortszeit(Datum t) const { return m_ctx.zeitzone ? m_ctx.zeitzone->ZuOrtszeit(t) : t; }
    void E() { a.roh(f.zeilenende); }
    void S() { a.zeichen(f.trenner); }
    // The time of a record in the chosen form.
    void zeit(Datum t);
    void zahl(double x)
    {
        // Reserves ExportZahlMaxZeichen bytes, and bis then trims to the characters the number
        // really took.
        char *p = a.platz(ExportZahlMaxZeichen);
        a.bis(ExportZahlSchreiben(p, x, f.dezimal));
    }
    // The quoted error text of a value; the same values come back often.
    const QByteArray &fehler(double wert);
    void tabelle(const QList<QStringList> &zeilen);
    void systemZeit(Datum t);

    Kontext &m_ctx;
    const ExportQuelle &q;
    const ExportFormat &f;
    Ausgabe &a;
    QHash<quint64, QByteArray> m_fehlerTexte;
};

void Exporter::zeit(Datum t)
{
    t = ortszeit(t);
    char *p = a.platz(exporttext::MaxZeichen);
    switch (f.datum) {
    // The text form fills two cells, date and time. This is why kopf adds a time heading and an
    // extra empty unit cell for it.
    case ExportFormat::Datumsform::Text:
        *p++ = '"';
        p = exporttext::datum(p, t, f.datumsReihenfolge, f.datumsTrenner);
        *p++ = '"';
        *p++ = f.trenner;
        *p++ = '"';
        p = exporttext::uhrzeit(p, t, f.zeitTrenner);
        *p++ = '"';
        break;
    case ExportFormat::Datumsform::Iso:
        *p++ = '"';
        p = exporttext::iso(p, t);
        *p++ = '"';
        break;
    // The numeric form writes the local Datum value as a plain number, with the format's decimal
    // sign.
    case ExportFormat::Datumsform::Zahl:
        p = ExportZahlSchreiben(p, t, f.dezimal);
        break;
    }
    a.bis(p);
}

// The system's date and time text: short date, a blank, long time.
void Exporter::systemZeit(Datum t)
{
    // Unlike zeit, this always yields one quoted cell, whatever the date form.
    t = ortszeit(t);
    char *p = a.platz(exporttext::MaxZeichen);
    *p++ = '"';
    p = exporttext::datum(p, t, f.datumsReihenfolge, f.datumsTrenner);
    *p++ = ' ';
    p = exporttext::uhrzeit(p, t, f.zeitTrenner);
    *p++ = '"';
    a.bis(p);
}

const QByteArray &Exporter::fehler(double wert)
{
    quint64 schluessel;
    std::memcpy(&schluessel, &wert, sizeof schluessel);
    auto it = m_fehlerTexte.find(schluessel);
    if (it == m_fehlerTexte.end())
        it = m_fehlerTexte.insert(schluessel, a.zitiert(q.fehlerText ? q.fehlerText(wert) : QString()));
    return *it;
}

void Exporter::tabelle(const QList<QStringList> &zeilen)
{
    // Each row starts with a separator, so its cells begin in the second column. For example,
    // {"A","B"} with ';' is written as ;"A";"B"; followed by a line end. A blank line follows the
    // table.
    for (const QStringList &zeile : zeilen) {
        S();
        for (const QString &zelle : zeile) {
            a.zitat(zelle);
            S();
        }
        E();
    }
    E();
}

void Exporter::kopf()
{
    // q.daten must not be null; ExportSchreiben ensures this.
    const LoggerDaten &d = *q.daten;
    const bool text = f.datum == ExportFormat::Datumsform::Text;
    a.zitat(m_ctx.Text(TextErzeugtVon) + produkt::Name + QLatin1Char(' ') + Kontext::VersionsText());
    E();
    a.zitat(m_ctx.Text(TextDatenVon) + q.caption);
    E(), E();
    a.text(q.kommentar);
    E(), E();
    if (!q.funktion) {
        a.zitat(m_ctx.Text(TextSerienNr)), S(), a.zitat(kennung::text(q.ID)), E();
        a.zitat(m_ctx.Text(TextTyp)), S(), a.zitat(q.typ), E();
        // ProgVersion holds the version times ten: 23 is written as "2.3", and a non-finite value
        // as "0.0".
        const qint64 v = std::isfinite(q.ProgVersion) ? std::llround(q.ProgVersion) : 0;
        a.zitat(m_ctx.Text(TextVersion)), S();
        a.zitat(QString::number(v / 10) + QLatin1Char('.') + QString::number(v % 10));
        E(), E();
    }

    a.zitat(m_ctx.Text(TextDatensaetze)), S();
    // In function files, the record count is wrapped in blanks, like the record numbers in
    // datensaetze.
    if (q.funktion)
        a.zeichen(' ');
    a.text(QString::number(d.P_Daten_Datensaetze()));
    if (q.funktion)
        a.zeichen(' ');
    E();
    const struct { int text; Datum t; } zeilen[] = {{TextErster, d.DatenStart()}, {TextLetzter, d.DatenStopp()}};
    for (const auto &z : zeilen) {
        a.zitat(m_ctx.Text(z.text)), S();
        // Function files write first and last time as a single date-and-time cell; logger files
        // use the chosen date form.
        q.funktion ? systemZeit(z.t) : zeit(z.t);
        E();
    }
    // Function files get two blank lines here, logger files in text form get one, and the other
    // logger files get none.
    if (q.funktion)
        E(), E();
    else if (text)
        E();

    if (!q.funktion) {
        tabelle(q.einstellungen);
        tabelle(q.info);
    }

    // Column heads and units; each unit stands in its series' column.
    a.zitat(m_ctx.Text(TextNr)), S(), a.zitat(m_ctx.Text(TextDatum));
    if (text)
        S(), a.zitat(m_ctx.Text(TextUhrzeit));
    for (const QString &kopf : q.spaltenKoepfe)
        S(), a.zitat(kopf);
    E();
    // Empty cells under Nr and Datum, plus one under Uhrzeit in text form, put each unit into its
    // series' column. Without the time column, the first unit lands in the third column.
    S();
    if (text)
        S();
    for (const QString &einheit : q.einheiten)
        S(), a.zitat(QLatin1Char('[') + einheit + QLatin1Char(']'));
    E();
}

void Exporter::datensaetze(const datendatei::Fortschritt &fortschritt)
{
    const LoggerDaten &d = *q.daten;
    const qint32 m = d.P_Daten_Datensaetze();
    const int n = d.P_Daten_Serien();
    std::vector<const double *> serien(static_cast<std::size_t>(n));
    for (int s = 0; s < n; ++s)
        serien[std::size_t(s)] = d.serie(s);
    int gemeldet = -1;
    for (qint32 j = 0; j < m && a.ok(); ++j) {
        // 40 bytes cover the blanks, the 1-based record number and the separator.
        char *p = a.platz(40);
        if (q.funktion)
            *p++ = ' ';
        p = exporttext::ganzzahl(p, qint64(j) + 1);
        if (q.funktion)
            *p++ = ' ';
        *p++ = f.trenner;
        a.bis(p);
        zeit(d.P_Daten_T(j));
        for (int s = 0; s < n; ++s) {
            const double w = serien[std::size_t(s)][j];
            S();
            // Function results from 1e307 upward and logger values above 13056 are written as
            // their quoted error text.
            const bool istFehler = q.funktion ? w >= FunktionsFehlerGrenze : w > ExportFehlerGrenze;
            if (istFehler)
                a.roh(fehler(w));
            else
                zahl(w);
        }
        E();
        const int prozent = int((qint64(j) + 1) * 100 / m);
        if (fortschritt && prozent != gemeldet) {
            gemeldet = prozent;
            fortschritt(prozent);
        }
    }
}

} // namespace

DateiFehler ExportSchreiben(Kontext &ctx, const QString &pfad, const ExportQuelle &quelle, const ExportFormat &format,
                            const datendatei::Fortschritt &fortschritt)
{
    static const LoggerDaten leer;
    // The source is copied, so a null daten can be replaced by the empty static data without
    // touching the caller's source.
    ExportQuelle q = quelle;
    if (!q.daten)
        q.daten = &leer;
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return datei.error() == QFileDevice::PermissionsError ? DateiFehler::KeineBerechtigung
                                                               : DateiFehler::KeinZugriff;
    Ausgabe aus(datei, DateiCodePage(ctx));
    Exporter e(ctx, q, format, aus);
    e.kopf();
    e.datensaetze(fortschritt);
    aus.leeren();
    if (!aus.ok() || !datei.commit()) {
        datei.cancelWriting();
        return DateiFehler::Schreibfehler;
    }
    return DateiFehler();
}

ExportQuelle LoggerExportQuelle(Kontext &ctx, const LoggerModell &m, const QString &caption,
                                const QList<QStringList> &einstellungen, const QList<QStringList> &info)
{
    ExportQuelle q;
    q.caption = caption;
    q.kommentar = m.P_DatenKommentar;
    q.ID = m.ID;
    q.typ = m.P_LoggerTyp;
    q.ProgVersion = m.ProgVersion;
    q.einstellungen = einstellungen;
    q.info = info;
    const int n = m.daten.P_Daten_Serien();
    for (int s = 0; s < n; ++s) {
        // A series without a channel record uses a default LoggerKanal.
        const LoggerKanal k = s < m.kanal.size() ? m.kanal[s] : LoggerKanal();
        // Column heads exist only for loggers with labels; without them, spaltenKoepfe stays
        // empty.
        if (m.LoggerBezeichner)
            q.spaltenKoepfe << k.Bezeichner;
        q.einheiten << k.EinheitText;
        // The trimmed label is used when labels are supported and the label is not blank;
        // otherwise the channel ID text is used.
        q.namen << (m.LoggerBezeichner && !k.Bezeichner.trimmed().isEmpty() ? k.Bezeichner.trimmed() : k.IDText);
        q.dezimalen << k.DP;
    }
    // The source points into m, so m must outlive the returned ExportQuelle.
    q.daten = &m.daten;
    BusVerbindung *v = ctx.verbindung;
    // The connection pointer is captured when the source is built. Without a connection, every
    // error text is empty.
    q.fehlerText = [v](double wert) { return v ? v->FehlerwertText(wert) : QString(); };
    return q;
}
