/*
 * Writes the export as an xlsx workbook through libxlsxwriter. XlsxSchreiben opens a workbook on a
 * temporary file and hands it to a Schreiber. The Schreiber builds the header block and the head
 * row as lists of typed cells, measures column widths from them and from the data, then writes the
 * sheets row by row, starting a new sheet whenever the per-sheet row limit is reached. Only after
 * the workbook has closed without error is the temporary file renamed onto the target; on any
 * failure it is removed.
 */
#include "files/XlsxExport.h"

#include "base/Kontext.h"
#include "base/Zeitzone.h"
#include "files/ExportSerienNamen.h"
#include "logger/KanalKennung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// Text numbers handed to m_ctx.Text for the labels of the header block, the head row and the sheet
// name.
constexpr int TextErzeugtVon = 931, TextDatenVon = 961, TextSerienNr = 919, TextTyp = 918, TextVersion = 935,
              TextDatensaetze = 907, TextErster = 904, TextLetzter = 905, TextNr = 908, TextDatum = 909,
              TextUhrzeit = 910, TextSerie = 421, TextBlatt = 441;
// The longest text a cell holds.
constexpr qsizetype MaxText = 32767;
// Column widths in characters of the default font, and the room beside them.
constexpr double MaxBreite = 60, Rand = 2;

// One cell of the header block or head row before it is written; `art` decides whether `text` or
// `zahl` is used and with which format.
struct Zelle
{
    enum Art { Leer, Text, Etikett, Zahl, Datum };
    Art art = Leer;
    QString text;
    double zahl = 0;
};
using Zeile = QList<Zelle>;

// Shorthands for the header rows: Text is plain, Etikett is bold (or bold with a border in the
// head row), Zahl an integer-formatted number, Datum a date-time number.
Zelle text(const QString &t) { return {Zelle::Text, t, 0}; }
Zelle etikett(const QString &t) { return {Zelle::Etikett, t, 0}; }
Zelle zahl(double x) { return {Zelle::Zahl, QString(), x}; }
Zelle datum(double t) { return {Zelle::Datum, QString(), t}; }

// Cuts to MaxText UTF-16 units before encoding, so a long comment line still fits a cell instead
// of failing the write.
QByteArray utf8(const QString &t)
{
    return t.left(MaxText).toUtf8();
}

// Writes one workbook from one source; it holds references to the source and format, so both must
// outlive it. The formats made in formateAnlegen belong to the workbook.
class Schreiber
{
public:
    // The row limit is clamped to at least 2 (head row plus one record) and at most a sheet's
    // rows.
    Schreiber(Kontext &ctx, const ExportQuelle &q, const ExportFormat &f, qint64 zeilenProBlatt)
        : m_ctx(ctx), q(q), f(f), m_zeilenProBlatt(std::clamp<qint64>(zeilenProBlatt, 2, xlsx::MaxZeilen))
    {
        // Without data, `d` points at a shared empty data set, so every read below sees zero
        // series and zero records instead of null.
        static const LoggerDaten leer;
        d = q.daten ? q.daten : &leer;
    }

    lxw_error schreiben(lxw_workbook *mappe, const datendatei::Fortschritt &fortschritt);

private:
    Datum ortszeit(Datum t) const { return m_ctx.zeitzone ? m_ctx.zeitzone->ZuOrtszeit(t) : t; }
    QList<Zeile> kopfBlock() const;
    Zeile tabellenKopf() const;
    void formateAnlegen(lxw_workbook *mappe);
    void breitenMessen(const QList<Zeile> &kopf, const Zeile &tabellenkopf);
    lxw_worksheet *neuesBlatt(lxw_workbook *mappe);
    lxw_error zeileSchreiben(lxw_worksheet *blatt, lxw_row_t r, const Zeile &z, bool fett);
    const QByteArray &fehlerText(double w);

    Kontext &m_ctx;
    const ExportQuelle &q;
    const ExportFormat &f;
    const LoggerDaten *d;
    qint64 m_zeilenProBlatt;
    int m_blaetter = 0;
    lxw_format *m_fett = nullptr, *m_kopf = nullptr, *m_datum = nullptr, *m_ganz = nullptr;
    std::vector<lxw_format *> m_dezimal;       // per decimals 0..8
    std::vector<double> m_breiten;             // per column, in characters
    // Error texts by the bit pattern of the error value, each built and encoded once for all the
    // rows that use it.
    QHash<quint64, QByteArray> m_fehlerTexte;
};

// Builds the rows above the table in order: generator, source, blank, the comment if it has
// visible text, identity (device data only), record count, first and last time, then the settings
// and information tables.
QList<Zeile> Schreiber::kopfBlock() const
{
    QList<Zeile> z;
    z << Zeile{text(m_ctx.Text(TextErzeugtVon) + produkt::Name + QLatin1Char(' ') + Kontext::VersionsText())};
    z << Zeile{text(m_ctx.Text(TextDatenVon) + q.caption)} << Zeile{};
    if (!q.kommentar.trimmed().isEmpty()) {
        QString k = q.kommentar;
        // Normalises CRLF and lone CR to LF and drops trailing line ends, so the comment ends in
        // exactly one blank row; empty lines inside it stay as empty rows.
        k.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        while (k.endsWith(QLatin1Char('\n')))
            k.chop(1);
        for (const QString &zeile : k.split(QLatin1Char('\n')))
            z << (zeile.isEmpty() ? Zeile{} : Zeile{text(zeile)});
        z << Zeile{};
    }
    // Serial number, type and version only when the source is not a function (`q.funktion` false);
    // the same test guards the two tables below.
    if (!q.funktion) {
        // The version is held in tenths: 23 becomes "2.3"; a non-finite value is shown as "0.0".
        const qint64 v = std::isfinite(q.ProgVersion) ? std::llround(q.ProgVersion) : 0;
        z << Zeile{etikett(m_ctx.Text(TextSerienNr)), text(kennung::text(q.ID))};
        z << Zeile{etikett(m_ctx.Text(TextTyp)), text(q.typ)};
        z << Zeile{etikett(m_ctx.Text(TextVersion)), text(QString::number(v / 10) + QLatin1Char('.') + QString::number(v % 10))};
        z << Zeile{};
    }
    z << Zeile{etikett(m_ctx.Text(TextDatensaetze)), zahl(d->P_Daten_Datensaetze())};
    // First and last time only when there are records; without records DatenStart and DatenStopp
    // are not read.
    if (d->P_Daten_Datensaetze() > 0) {
        z << Zeile{etikett(m_ctx.Text(TextErster)), datum(ortszeit(d->DatenStart()))};
        z << Zeile{etikett(m_ctx.Text(TextLetzter)), datum(ortszeit(d->DatenStopp()))};
    }
    z << Zeile{};
    if (!q.funktion) {
        // Each non-empty table follows with one blank row after it; an empty table adds nothing.
        for (const QList<QStringList> *tabelle : {&q.einstellungen, &q.info}) {
            if (tabelle->isEmpty())
                continue;
            for (const QStringList &zeile : *tabelle) {
                // Each table row begins with an empty cell, so its texts start in the second
                // column.
                Zeile r{Zelle{}};
                for (const QString &zelle : zeile)
                    r << text(zelle);
                z << r;
            }
            z << Zeile{};
        }
    }
    return z;
}

// The head row: number, date/time, then one label per name from ExportSerienNamen, so the column
// count follows the names and not the data.
Zeile Schreiber::tabellenKopf() const
{
    Zeile z{etikett(m_ctx.Text(TextNr)), etikett(m_ctx.Text(TextDatum) + QLatin1Char('/') + m_ctx.Text(TextUhrzeit))};
    const QStringList namen = ExportSerienNamen(q, m_ctx.Text(TextSerie));
    for (int s = 0; s < namen.size(); ++s) {
        // A non-blank unit goes in brackets after the name, e.g. "Temp [K]"; a missing unit (index
        // past the list) gives an empty string and the name alone.
        const QString einheit = q.einheiten.value(s).trimmed();
        z << etikett(einheit.isEmpty() ? namen[s] : namen[s] + QStringLiteral(" [") + einheit + QLatin1Char(']'));
    }
    return z;
}

void Schreiber::formateAnlegen(lxw_workbook *mappe)
{
    m_fett = workbook_add_format(mappe);
    format_set_bold(m_fett);
    m_kopf = workbook_add_format(mappe);
    format_set_bold(m_kopf);
    format_set_bottom(m_kopf, LXW_BORDER_THIN);
    format_set_align(m_kopf, LXW_ALIGN_CENTER);
    m_datum = workbook_add_format(mappe);
    format_set_num_format(m_datum, xlsx::datumsFormat(f).constData());
    format_set_align(m_datum, LXW_ALIGN_LEFT);
    m_ganz = workbook_add_format(mappe);
    format_set_num_format(m_ganz, "0");
    // Nine number formats, "0" for 0 decimals up to "0.00000000" for 8; a series' decimals pick
    // one by index.
    for (int dp = 0; dp <= 8; ++dp) {
        lxw_format *fmt = workbook_add_format(mappe);
        const QByteArray muster = dp == 0 ? QByteArray("0") : "0." + QByteArray(dp, '0');
        format_set_num_format(fmt, muster.constData());
        m_dezimal.push_back(fmt);
    }
}

// Looks an error value up by its exact bits, so two NaNs with different payloads get their own
// texts; without a text function the cached text is empty.
const QByteArray &Schreiber::fehlerText(double w)
{
    quint64 schluessel;
    std::memcpy(&schluessel, &w, sizeof schluessel);
    auto it = m_fehlerTexte.find(schluessel);
    if (it == m_fehlerTexte.end())
        it = m_fehlerTexte.insert(schluessel, utf8(q.fehlerText ? q.fehlerText(w) : QString()));
    return *it;
}

// Fills m_breiten with one width per column (record number, time, each series) in characters, from
// the header rows, the head row and every record.
void Schreiber::breitenMessen(const QList<Zeile> &kopf, const Zeile &tabellenkopf)
{
    const int n = d->P_Daten_Serien();
    const qint32 m = d->P_Daten_Datensaetze();
    // Two more columns than series: the number and the time column.
    m_breiten.assign(std::size_t(n + 2), 0);
    // Only raises a width and ignores columns past the series, so a long table row cannot widen
    // unknown columns.
    const auto mindestens = [this](std::size_t spalte, double b) {
        if (spalte < m_breiten.size())
            m_breiten[spalte] = std::max(m_breiten[spalte], b);
    };
    // The labels and values of the header block's short rows; the first two
    // lines and the comment may run on over the empty cells beside them.
    for (const Zeile &z : kopf) {
        // Rows with fewer than two cells are skipped: single texts such as the generator line or
        // the comment may run over the empty cells to their right.
        if (z.size() < 2)
            continue;
        for (int s = 0; s < z.size(); ++s) {
            const Zelle &c = z[s];
            // A date cell counts as 19 characters, the length of "yyyy-mm-dd hh:mm:ss"; a number
            // counts its digits as QString::number prints them.
            const double b = c.art == Zelle::Datum ? 19 : c.art == Zelle::Zahl ? QString::number(c.zahl).size()
                                                                               : c.text.size();
            mindestens(std::size_t(s), b);
        }
    }
    // Head-row labels count 10% wider because they are bold.
    for (int s = 0; s < tabellenkopf.size(); ++s)
        mindestens(std::size_t(s), tabellenkopf[s].text.size() * 1.1);
    // The number column is as wide as the highest record number, e.g. 5 for 12000 records.
    mindestens(0, QString::number(m).size());
    mindestens(1, 19);
    // Each series: its widest value with its decimals and its error texts.
    for (int s = 0; s < n; ++s) {
        const double *w = d->serie(s);
        // Missing decimals default to 2; values outside 0..8 are clamped, the same rule schreiben
        // uses to pick the format.
        const int dp = std::clamp(q.dezimalen.value(s, 2), 0, 8);
        double lo = 0, hi = 0;
        bool erster = true;
        QHash<quint64, bool> fehler;
        for (qint32 j = 0; j < m; ++j) {
            const double x = w[j];
            if (istExportFehler(q, x)) {
                quint64 k;
                std::memcpy(&k, &x, sizeof k);
                // At most 64 distinct error values are measured per series, so data full of
                // different error codes stay cheap to scan.
                if (fehler.size() < 64 && !fehler.contains(k)) {
                    fehler.insert(k, true);
                    mindestens(std::size_t(s + 2), QString::fromUtf8(fehlerText(x)).size());
                }
                continue;
            }
            if (erster || x < lo)
                lo = x;
            if (erster || x > hi)
                hi = x;
            erster = false;
        }
        // Only the smallest and the largest valid value are printed and measured: with 2 decimals,
        // -12.5 and 3 give "-12.50" (6) and "3.00" (4), so 6. A series of only error values keeps
        // the widths set so far.
        if (!erster)
            for (double x : {lo, hi})
                mindestens(std::size_t(s + 2), QString::number(x, 'f', dp).size());
    }
    // Adds the margin and caps the width: 19 + 2 = 21, while a 70-character error text ends at 60.
    for (double &b : m_breiten)
        b = std::min(MaxBreite, b + Rand);
}

// Adds a sheet named from the sheet text, the second one with " (2)" after it, sets the measured
// column widths and returns null only when no sheet could be added.
lxw_worksheet *Schreiber::neuesBlatt(lxw_workbook *mappe)
{
    ++m_blaetter;
    QString name = m_ctx.Text(TextBlatt);
    if (m_blaetter > 1)
        name += QStringLiteral(" (%1)").arg(m_blaetter);
    // Characters a sheet name may not hold.
    for (QChar c : {u'[', u']', u':', u'*', u'?', u'/', u'\\'})
        name.replace(c, QLatin1Char('_'));
    // Truncated to the library's longest sheet name before encoding, after the characters a sheet
    // name cannot hold have been replaced.
    QByteArray roh = name.left(LXW_SHEETNAME_MAX).toUtf8();
    lxw_worksheet *blatt = workbook_add_worksheet(mappe, roh.constData());
    // If the library rejects the name, a second try lets it choose its default name; only a second
    // failure counts as a failure.
    if (!blatt)
        blatt = workbook_add_worksheet(mappe, nullptr);
    if (!blatt)
        return nullptr;
    // Widths are set per sheet, because each continuation sheet has the same columns.
    for (std::size_t s = 0; s < m_breiten.size(); ++s)
        worksheet_set_column(blatt, lxw_col_t(s), lxw_col_t(s), m_breiten[s], nullptr);
    return blatt;
}

// Writes one prepared row from column 0; empty cells are left out. The first failing cell ends the
// row and its error is returned.
lxw_error Schreiber::zeileSchreiben(lxw_worksheet *blatt, lxw_row_t r, const Zeile &z, bool kopfzeile)
{
    lxw_error e = LXW_NO_ERROR;
    for (int s = 0; s < z.size() && e == LXW_NO_ERROR; ++s) {
        const Zelle &c = z[s];
        const lxw_col_t spalte = lxw_col_t(s);
        switch (c.art) {
        case Zelle::Leer:
            break;
        case Zelle::Text:
            e = worksheet_write_string(blatt, r, spalte, utf8(c.text).constData(), nullptr);
            break;
        case Zelle::Etikett:
            e = worksheet_write_string(blatt, r, spalte, utf8(c.text).constData(), kopfzeile ? m_kopf : m_fett);
            break;
        case Zelle::Zahl:
            e = worksheet_write_number(blatt, r, spalte, c.zahl, m_ganz);
            break;
        case Zelle::Datum:
            e = worksheet_write_number(blatt, r, spalte, c.zahl, m_datum);
            break;
        }
    }
    return e;
}

// Formats must exist before any row is written, and the widths before the first sheet, since
// neuesBlatt applies them to each sheet it adds.
lxw_error Schreiber::schreiben(lxw_workbook *mappe, const datendatei::Fortschritt &fortschritt)
{
    formateAnlegen(mappe);
    const QList<Zeile> kopf = kopfBlock();
    const Zeile tabellenkopf = tabellenKopf();
    breitenMessen(kopf, tabellenkopf);

    const int n = d->P_Daten_Serien();
    const qint32 m = d->P_Daten_Datensaetze();
    // Series pointers and number formats are looked up once, not once per record.
    std::vector<const double *> serien(static_cast<std::size_t>(n));
    std::vector<lxw_format *> formate(static_cast<std::size_t>(n));
    for (int s = 0; s < n; ++s) {
        serien[std::size_t(s)] = d->serie(s);
        formate[std::size_t(s)] = m_dezimal[std::size_t(std::clamp(q.dezimalen.value(s, 2), 0, 8))];
    }

    lxw_worksheet *blatt = neuesBlatt(mappe);
    if (!blatt)
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    lxw_row_t r = 0;
    lxw_error e = LXW_NO_ERROR;
    // The header block must leave room for the head row and one record.
    const bool mitKopf = qint64(kopf.size()) + 2 <= m_zeilenProBlatt;
    if (mitKopf)
        for (const Zeile &z : kopf)
            if ((e = zeileSchreiben(blatt, r++, z, false)) != LXW_NO_ERROR)
                return e;
    // Writes the head row at `r` and freezes the rows above the next row, so the header block and
    // head row of the first sheet, and the head row of every other sheet, stay in view.
    const auto kopfzeile = [&] {
        lxw_error k = zeileSchreiben(blatt, r, tabellenkopf, true);
        ++r;
        worksheet_freeze_panes(blatt, r, 0);
        return k;
    };
    if ((e = kopfzeile()) != LXW_NO_ERROR)
        return e;

    // The last percentage passed on; -1 so the first one is always reported.
    int gemeldet = -1;
    for (qint32 j = 0; j < m; ++j) {
        // A full sheet starts a new one with only the head row. With a limit of 10 and 5 header
        // rows, sheet 1 holds records 1-4 in rows 6-9, and sheet 2 holds records 5-13 below its
        // head row.
        if (qint64(r) >= m_zeilenProBlatt) {
            if (!(blatt = neuesBlatt(mappe)))
                return LXW_ERROR_MEMORY_MALLOC_FAILED;
            r = 0;
            if ((e = kopfzeile()) != LXW_NO_ERROR)
                return e;
        }
        // Rows go strictly downward, one after the other, which the workbook's constant-memory
        // mode requires.
        e = worksheet_write_number(blatt, r, 0, double(j) + 1, m_ganz);
        if (e == LXW_NO_ERROR)
            e = worksheet_write_number(blatt, r, 1, ortszeit(d->P_Daten_T(j)), m_datum);
        for (int s = 0; s < n && e == LXW_NO_ERROR; ++s) {
            const double w = serien[std::size_t(s)][j];
            const lxw_col_t spalte = lxw_col_t(s + 2);
            // Error values become their text and keep no number format; valid values are numbers
            // in their series' decimals.
            if (istExportFehler(q, w))
                e = worksheet_write_string(blatt, r, spalte, fehlerText(w).constData(), nullptr);
            else
                e = worksheet_write_number(blatt, r, spalte, w, formate[std::size_t(s)]);
        }
        if (e != LXW_NO_ERROR)
            return e;
        ++r;
        // Integer percentage of the records written; it is reported only when it changes, e.g. 33,
        // 66, 100 for 3 records. `m` is at least 1 inside the loop.
        const int prozent = int((qint64(j) + 1) * 100 / m);
        if (fortschritt && prozent != gemeldet) {
            gemeldet = prozent;
            fortschritt(prozent);
        }
    }
    return LXW_NO_ERROR;
}

} // namespace

namespace xlsx {

// Builds the Excel number format of the time cells from the date order and the two separators.
QByteArray datumsFormat(const ExportFormat &f)
{
    // A separator character stands in the format as a literal.
    const auto literal = [](const QByteArray &trenner) {
        QByteArray r;
        for (char c : trenner) {
            if (c != '-' && c != '/' && c != ':' && c != ' ')
                r += '\\';
            r += c;
        }
        return r;
    };
    // Separators other than '-', '/', ':' and space are escaped with a backslash, so "." becomes
    // "\." and is shown literally.
    const QByteArray s = literal(f.datumsTrenner);
    QByteArray datum;
    // Order 0 is month first, 1 day first, any other value year first; e.g. order 1 with "." and
    // ":" gives "dd\.mm\.yyyy hh:mm:ss".
    switch (f.datumsReihenfolge) {
    case 0: datum = "mm" + s + "dd" + s + "yyyy"; break;
    case 1: datum = "dd" + s + "mm" + s + "yyyy"; break;
    default: datum = "yyyy" + s + "mm" + s + "dd"; break;
    }
    const QByteArray t = literal(f.zeitTrenner);
    // "mm" after "hh" is read as minutes in a number format, before it as month.
    return datum + " hh" + t + "mm" + t + "ss";
}

} // namespace xlsx

// Returns a default DateiFehler when the file was written; the target is touched only by the final
// rename.
DateiFehler XlsxSchreiben(Kontext &ctx, const QString &pfad, const ExportQuelle &quelle, const ExportFormat &format,
                          const datendatei::Fortschritt &fortschritt, qint64 zeilenProBlatt)
{
    const QFileInfo ziel(pfad);
    const QString ordner = ziel.absolutePath();
    // A target whose folder does not exist fails before anything is created.
    if (!QFileInfo(ordner).isDir())
        return DateiFehler::KeinZugriff;
    // The workbook goes to a temporary file beside the target, which the
    // rename then replaces whole.
    const QString temp = QDir(ordner).filePath(QStringLiteral(".%1.%2.tmp")
                                                   .arg(ziel.fileName())
                                                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    // The temporary name is in the target's folder with a random 8-digit hex part, e.g.
    // ".data.xlsx.0a1b2c3d.tmp", so the rename stays on one file system.
    const QByteArray tempName = QFile::encodeName(temp);
    QByteArray tempOrdner = QFile::encodeName(ordner);
    lxw_workbook_options optionen{};
    // Constant-memory mode writes each row out as soon as the next one starts, with its temporary
    // files in the target's folder; `tempOrdner` must live until workbook_close.
    optionen.constant_memory = LXW_TRUE;
    optionen.tmpdir = tempOrdner.data();
    // Beyond 4 GB of sheet text the zip container needs its 64-bit fields.
    const double zellen = double(quelle.daten ? quelle.daten->P_Daten_Datensaetze() : 0)
                          * double((quelle.daten ? quelle.daten->P_Daten_Serien() : 0) + 2);
    // Estimates 40 bytes per cell: 10 million records of 10 series make 120 million cells, 4.8e9
    // bytes, which turns on zip64.
    optionen.use_zip64 = zellen * 40 > 3.5e9 ? LXW_TRUE : LXW_FALSE;
    lxw_workbook *mappe = workbook_new_opt(tempName.constData(), &optionen);
    if (!mappe)
        return DateiFehler::KeinSpeicher;

    Schreiber s(ctx, quelle, format, zeilenProBlatt);
    lxw_error e = s.schreiben(mappe, fortschritt);
    const lxw_error schliessen = workbook_close(mappe);   // frees the workbook in any case
    // An error while writing wins over one from closing, so the first cause is reported.
    if (e == LXW_NO_ERROR)
        e = schliessen;
    if (e != LXW_NO_ERROR) {
        QFile::remove(temp);
        // Allocation failures and files that cannot be created map to their own errors; every
        // other library error is a write error.
        switch (e) {
        case LXW_ERROR_MEMORY_MALLOC_FAILED: return DateiFehler::KeinSpeicher;
        case LXW_ERROR_CREATING_XLSX_FILE:
        case LXW_ERROR_CREATING_TMPFILE: return DateiFehler::KeinZugriff;
        default: return DateiFehler::Schreibfehler;
        }
    }
    // The rename replaces an existing target; if it fails, the finished temporary file is removed
    // and the target is left as it was.
    std::error_code fehler;
    std::filesystem::rename(std::filesystem::path(tempName.toStdString()),
                            std::filesystem::path(QFile::encodeName(pfad).toStdString()), fehler);
    if (fehler) {
        QFile::remove(temp);
        return DateiFehler::Schreibfehler;
    }
    return DateiFehler();
}
