/*
 * Lays out printed reports on a Druckflaeche, either a table of records or a diagram with its
 * source blocks. drucken picks the report from the source's kind. Both reports set up the page and
 * load the optional header and footer images, then draw both bands through Header, which returns
 * the free band between them, and fill that band. Errors are thrown as Fehler by fehler and turned
 * by gescheitert into a BerichtErgebnis with a message, which is shown unless the run is silent.
 * Coordinates given to text and linie are relative to the left and top margins.
 */
#include "print/Bericht.h"

#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Uhr.h"
#include "base/Zeittexte.h"
#include "base/Zeitzone.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Between the columns of a grid (millimetres): wide enough to tell the
// columns of proportional text apart.
constexpr double RasterAbstand = 3;

// Indices into the context's text table; those given to fehler also appear as the error number in
// the message built by gescheitert.
constexpr int TextTabelleDrucken = 254, TextDiagrammDrucken = 255, TextDatum = 909, TextZeit = 910,
              TextTyp = 918, TextSeriennummer = 919, TextVersion = 935, TextDruckdatum = 947, TextSeite = 948,
              TextKeineDaten = 731;

// Characters after which a comment line may end (they stay on the line).
bool trennzeichen(QChar c)
{
    // TextUmbrechen cuts a too-long line just after the last of these characters, so a wrapped
    // line may end with the space or hyphen.
    return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char(',') || c == QLatin1Char(';')
           || c == QLatin1Char('.');
}

// Empties the diagram's title while it is drawn and gives it back on every way out.
class TitelWeg
{
public:
    // The title is copied before it is cleared, and copying the guard is deleted so only one
    // object ever restores it.
    explicit TitelWeg(BerichtDiagramm &d) : m_d(d), m_titel(d.titel()) { m_d.setzeTitel(QString()); }
    ~TitelWeg() { m_d.setzeTitel(m_titel); }
    TitelWeg(const TitelWeg &) = delete;
    TitelWeg &operator=(const TitelWeg &) = delete;

private:
    BerichtDiagramm &m_d;
    QString m_titel;
};

// Closes the progress window on every way out.
class FortschrittZu
{
public:
    explicit FortschrittZu(Fortschritt &f) : m_f(f) {}
    ~FortschrittZu() { m_f.schliessen(); }
    FortschrittZu(const FortschrittZu &) = delete;
    FortschrittZu &operator=(const FortschrittZu &) = delete;

private:
    Fortschritt &m_f;
};

} // namespace

// Every line ends with a carriage return, the last one included: lines "a" and "b" give "a\rb\r".
QString Bericht::Umbruch::text() const
{
    QString t;
    for (const QString &z : zeilen)
        t += z + QLatin1Char('\r');
    return t;
}

Bericht::Bericht(Kontext &ctx, const BerichtQuelle &quelle, const BerichtOptionen &optionen, Druckflaeche &flaeche,
                 Fortschritt &fortschritt)
    : m_ctx(ctx), q(quelle), o(optionen), f(flaeche), m_fortschritt(fortschritt)
{
    // The default warning is a message box carrying the report's title; bilderVorbereiten calls
    // warnung only when it is set, so it may be replaced or emptied.
    warnung = [this](const QString &meldung) {
        m_ctx.ZeigeMeldung(meldung, mb::OkOnly | mb::Exclamation, o.titel);
    };
}

void Bericht::fehler(int text, const QString &zusatz) const
{
    // Never returns: the text number and its looked-up text plus the extra are thrown together and
    // caught in ReportTabelle or ReportDiagramm.
    throw Fehler{text, m_ctx.Text(text) + zusatz};
}

BerichtErgebnis Bericht::gescheitert(const Fehler &fe, bool still)
{
    BerichtErgebnis e;
    e.seiten = Seitennummer;
    // The message reads the error word, the number, a colon and the text; seiten keeps the page
    // number reached so far.
    e.fehler = m_ctx.FehlerWort() + QString::number(fe.nummer) + QStringLiteral(": ") + fe.text;
    if (!still)
        m_ctx.ZeigeMeldung(e.fehler, mb::OkOnly | mb::Exclamation, o.titel);
    return e;
}

BerichtErgebnis Bericht::drucken()
{
    if (q.art == BerichtQuelle::Diagramm)
        return ReportDiagramm();
    return ReportTabelle();
}

// --- page and header

void Bericht::SeiteEinrichten()
{
    // The print area is the paper less the margins, rounded; only the clip region clamps negative
    // sizes to zero, while DruckBreite and DruckHoehe themselves may stay negative.
    DruckBreite = std::round(f.papierBreite() - o.rechts - o.links);
    DruckHoehe = std::round(f.papierHoehe() - o.oben - o.unten);
    f.beschneiden(o.links, o.oben, std::max(0.0, DruckBreite), std::max(0.0, DruckHoehe));
}

void Bericht::text(double x, double y, const QString &t)
{
    f.text(o.links + x, o.oben + y, t);
}

void Bericht::textRechts(double rechts, double y, const QString &t)
{
    // Right-aligns by starting the text its own width to the left of the given edge.
    text(rechts - f.textBreite(t), y, t);
}

void Bericht::linie(double x1, double y1, double x2, double y2, int staerke)
{
    f.linie(o.links + x1, o.oben + y1, o.links + x2, o.oben + y2, staerke);
}

double Bericht::th() const
{
    // The line height is measured on a capital W in the current font, so it changes with every
    // schrift call.
    return f.textHoehe(QStringLiteral("W"));
}

void Bericht::bilderVorbereiten()
{
    // A missing file is left out quietly; one that cannot be read, with a message.
    auto laden = [this](bool an, const QString &pfad, QSizeF &groesse) {
        if (!an || pfad.trimmed().isEmpty() || !QFileInfo(pfad).isFile())
            return false;
        QString grund;
        if (f.bildLaden(pfad, groesse, grund))
            return true;
        if (warnung)
            warnung(m_ctx.Text(TextBildUnlesbar) + QLatin1Char(' ') + pfad
                    + (grund.isEmpty() ? QString() : QStringLiteral(" (") + grund + QLatin1Char(')')));
        return false;
    };
    // The flags decide whether Header draws the images; the sizes place them from the right edge
    // and move the header and footer lines.
    m_kopfbild = laden(o.e.chk_Kopfbild, o.e.txb_Kopfbild, m_kopfbildGroesse);
    m_fussbild = laden(o.e.chk_Fussbild, o.e.txb_Fussbild, m_fussbildGroesse);
}

QString Bericht::versionText(double progVersion) const
{
    // The whole-number part is split into tens and units: 23 gives "2.3". The small addition keeps
    // a value just below a whole number from flooring one lower.
    const int v = int(std::floor(progVersion + 1e-9));
    const int haupt = v / 10;
    return QString::number(haupt) + QLatin1Char('.') + QString::number(v - haupt * 10);
}

int Bericht::SpaltenbreiteErmitteln(const BerichtRaster &raster, int spalte) const
{
    // An empty grid gives -1; rows shorter than the column are skipped, so a column that no row
    // reaches gives 0.
    if (raster.isEmpty())
        return -1;
    double breit = 0;
    for (const QStringList &zeile : raster)
        if (spalte < zeile.size())
            breit = std::max(breit, f.textBreite(zeile.at(spalte)));
    return int(std::lround(breit));
}

double Bericht::raster(const BerichtRaster &r, double y, double versatz)
{
    const double h = th();
    int spalten = 0;
    for (const QStringList &zeile : r)
        spalten = std::max(spalten, int(zeile.size()));
    std::vector<int> breite(size_t(std::max(spalten, 0)));
    for (int c = 0; c < spalten; ++c)
        breite[size_t(c)] = SpaltenbreiteErmitteln(r, c);
    for (int i = 0; i < r.size(); ++i) {
        double x = 0;
        for (int c = 0; c < r[i].size(); ++c) {
            // A group caption is printed once for the rows it spans.
            const bool wiederholt = c == 0 && i > 0 && !r[i - 1].isEmpty() && r[i - 1].at(0) == r[i].at(0);
            if (!wiederholt)
                text(x, y + versatz * h, r[i].at(c));
            // Each column advances by its widest cell plus RasterAbstand, so cells line up across
            // all rows.
            x += breite[size_t(c)] + RasterAbstand;
        }
        y += h;
    }
    return y;
}

Bericht::Umbruch Bericht::TextUmbrechen(const QString &text) const
{
    Umbruch u;
    if (text.isEmpty())
        return u;
    // The CRLF pair is listed first so that it counts as one break, not two.
    static const QRegularExpression absatzEnde(QStringLiteral("\r\n|\r|\n"));
    const QStringList absaetze = text.split(absatzEnde);
    // More paragraphs than MaxZeilen fails at once, before any width is measured.
    if (absaetze.size() > MaxZeilen) {
        u.zuLang = true;
        return u;
    }
    auto passt = [this](const QString &t) { return f.textBreite(t) <= DruckBreite; };
    for (const QString &absatz : absaetze) {
        // A paragraph exactly as wide as the print area takes the other branch, where passt
        // accepts it at once and it is added whole as rest.
        if (f.textBreite(absatz) < DruckBreite) {
            u.zeilen << absatz;
        } else {
            QString rest = absatz;
            while (!passt(rest)) {
                // The longest beginning that fits (one character at least).
                qsizetype lo = 1, hi = rest.size();
                while (lo < hi) {
                    const qsizetype mitte = (lo + hi + 1) / 2;
                    if (passt(rest.left(mitte)))
                        lo = mitte;
                    else
                        hi = mitte - 1;
                }
                QString zeile = rest.left(lo);
                // Backs up to the last separator in the fitting part and keeps it; with none, the
                // line is cut mid-word at the fitted length.
                for (qsizetype i = zeile.size() - 1; i >= 0; --i)
                    if (trennzeichen(zeile.at(i))) {
                        zeile.truncate(i + 1);
                        break;
                    }
                u.zeilen << zeile;
                rest = rest.mid(zeile.size());
                // Stops splitting once the limit is passed; the check after the paragraph then
                // flags the text as too long.
                if (u.anzahl() > MaxZeilen)
                    break;
            }
            if (!rest.isEmpty())
                u.zeilen << rest;
        }
        if (u.anzahl() > MaxZeilen) {
            u.zuLang = true;
            return u;
        }
    }
    return u;
}

void Bericht::kommentar(const QString &k, double y, double &yNeu)
{
    f.schrift(Druckflaeche::Schrift::Kommentar);
    QString t = k;
    // Trailing whitespace, final line breaks included, is dropped so it makes no empty last lines.
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    const Umbruch u = TextUmbrechen(t);
    // Too many lines aborts the whole report through the thrown Fehler.
    if (u.zuLang)
        fehler(TextKommentarZuLang);
    const double h = th();
    for (int i = 0; i < u.anzahl(); ++i)
        text(0, y + i * h, u.zeilen.at(i));
    // y is taken by value, so callers may pass the same variable for both y and yNeu.
    yNeu = y + u.anzahl() * h;
}

Bericht::Bereich Bericht::Header()
{
    const BerichtKopf &k = q.kopf;
    double y = 0;
    if (m_kopfbild) {
        // The header image sits at the top right, its right edge on the print area's right edge.
        f.bild(o.e.txb_Kopfbild, o.links + DruckBreite - m_kopfbildGroesse.width(), o.oben + y);
        y += m_kopfbildGroesse.height();
    }
    f.schrift(Druckflaeche::Schrift::Titel);
    if (o.e.chk_Titel) {
        text(0, y, k.MyName);
        y += 1.1 * th();
    }
    // The comment, the serial and version lines and the grids are printed on page 1 only; later
    // headers repeat only the image, title and rule.
    if (Seitennummer == 1 && o.e.chk_Remark)
        kommentar(k.kommentar, y, y);
    if (Seitennummer == 1 && k.art == BerichtKopf::Art::Logger && (o.e.chk_Info || o.e.chk_Einstellungen)) {
        f.schrift(Druckflaeche::Schrift::Allgemein);
        const double h = th();
        y += 0.5 * h;
        if (o.e.chk_Info) {
            const QString serie = m_ctx.Text(TextSeriennummer);
            // Values start 3 mm right of the serial-number caption, and the type or version line
            // uses the same column.
            const double x = f.textBreite(serie) + 3;
            text(0, y, serie);
            text(x, y, k.idText);
            y += h;
            const QString version = versionText(k.ProgVersion);
            if (!k.typ.trimmed().isEmpty()) {
                text(0, y, m_ctx.Text(TextTyp));
                text(x, y, k.typ.trimmed() + QLatin1Char(' ') + m_ctx.Text(TextVersion) + QLatin1Char(' ') + version);
            } else {
                text(0, y, m_ctx.Text(TextVersion));
                text(x, y, version);
            }
            y += 1.5 * h;
        }
        if (o.e.chk_Einstellungen)
            y = raster(k.einstellungen, y, 0);
        if (o.e.chk_Info)
            y = raster(k.info, y, 0.5);
    }
    y += 0.5 * th();
    linie(0, y, DruckBreite, y, 2);
    Bereich b;
    // The 0.01 puts the body just below the rule.
    b.kopfEnde = y + 0.01;

    // The footer, from the bottom up.
    f.schrift(Druckflaeche::Schrift::Allgemein);
    const double h = th();
    // Starts 1 mm above the bottom: the print date goes two lines up, its rule 0.4 lines above
    // that, and the footer image above the rule.
    y = DruckHoehe - 1;
    if (o.e.chk_Printdate) {
        y -= 2 * h;
        // Uses the context's clock when one is set, else the system time.
        const Datum heute = m_ctx.uhr ? m_ctx.uhr->jetzt() : datum::aus(QDateTime::currentDateTime());
        textRechts(DruckBreite, y, m_ctx.Text(TextDruckdatum) + QStringLiteral(": ") + DatumText(m_ctx, heute));
        y -= 0.4 * h;
        linie(0, y, DruckBreite, y, 2);
    }
    if (m_fussbild) {
        y -= m_fussbildGroesse.height();
        f.bild(o.e.txb_Fussbild, o.links + DruckBreite - m_fussbildGroesse.width(), o.oben + y);
    }
    // fussAnfang is the top of the highest footer element, or DruckHoehe - 1 when the footer is
    // empty.
    b.fussAnfang = y;
    return b;
}

void Bericht::seitenNummer()
{
    f.schrift(Druckflaeche::Schrift::Allgemein);
    const QString t = m_ctx.Text(TextSeite) + QLatin1Char(' ') + QString::number(Seitennummer);
    // The page number sits at the bottom right, one text height above the print area's lower edge.
    textRechts(DruckBreite, DruckHoehe - f.textHoehe(t), t);
}

void Bericht::neueSeite()
{
    seitenNummer();
    // The number is drawn before the page is ejected, so it lands on the page just finished; a
    // page that cannot be started aborts.
    if (!f.neueSeite())
        fehler(TextSeiteZuKlein);
    ++Seitennummer;
}

// --- statistics

void Bericht::statistikBlock(const QVector<QStringList> &t, Bereich &b)
{
    // The figures in rows, a column per series: as many series side by side
    // as fit beside the figures' names, the others in further groups below
    // (on the next page when the page is full).
    const QStringList &kopf = t.first();
    // t[0] holds the figure names from index 1 on; each further row is one series, with its name
    // at index 0.
    const int serien = int(t.size()) - 1;
    if (serien < 1 || kopf.size() < 2)
        return;
    f.schrift(Druckflaeche::Schrift::Allgemein);
    const double h = th();
    // value returns an empty string past the row's end, so short rows give blank cells.
    auto zelle = [&](int serie, int figur) { return t[serie + 1].value(figur); };
    // A figure no series has (the kinetic temperature of other series) is left out.
    QList<int> figuren;
    for (int i = 1; i < kopf.size(); ++i) {
        bool da = false;
        for (int s = 0; s < serien && !da; ++s)
            da = zelle(s, i) != QStringLiteral("–");
        // The first two figures are always kept, even when every series shows the dash.
        if (da || i <= 2)
            figuren << i;
    }
    double namen = 0;
    for (int i : figuren)
        namen = std::max(namen, f.textBreite(kopf.at(i)));
    std::vector<double> breite(size_t(serien), 0);
    for (int s = 0; s < serien; ++s) {
        breite[size_t(s)] = f.textBreite(zelle(s, 0));
        for (int i : figuren)
            breite[size_t(s)] = std::max(breite[size_t(s)], f.textBreite(zelle(s, i)));
    }
    // A group takes a line per figure plus 1.6 lines for the names row, the rule and the gap after
    // it.
    const double gruppenHoehe = (figuren.size() + 1.6) * h;

    double y = b.kopfEnde + 0.5 * h;
    bool ueberschrift = true;
    for (int erste = 0; erste < serien;) {
        // The series of this group.
        double x = namen + 2 * RasterAbstand;
        int letzte = erste;
        // At least one series per group, even one too wide, so the loop always advances. With
        // names 40 mm, widths 30, 30, 30 and print width 120: x starts at 46, then 82, then 118,
        // and the third no longer fits, so the group has two series.
        while (letzte < serien && (letzte == erste || x + breite[size_t(letzte)] <= DruckBreite)) {
            x += breite[size_t(letzte)] + 2 * RasterAbstand;
            ++letzte;
        }
        const double noetig = gruppenHoehe + (ueberschrift ? 1.2 * h : 0);
        if (y + noetig > b.fussAnfang) {
            // Nothing of the statistics on this page yet and still no room: the page is too small.
            if (y <= b.kopfEnde + 0.5 * h + 1e-9)
                fehler(TextSeiteZuKlein);
            neueSeite();
            SeiteEinrichten();
            b = Header();
            f.schrift(Druckflaeche::Schrift::Allgemein);
            y = b.kopfEnde + 0.5 * h;
        }
        // The heading is drawn before the first group only, on whichever page that group lands.
        if (ueberschrift) {
            text(0, y, m_ctx.Text(TextStatistik));
            y += 1.2 * h;
            ueberschrift = false;
        }
        // The series' names over their columns, ruled off; then a row per figure.
        double rechts = namen + 2 * RasterAbstand;
        for (int s = erste; s < letzte; ++s) {
            rechts += breite[size_t(s)];
            // Names and figures are right-aligned at each column's right edge.
            textRechts(rechts, y, zelle(s, 0));
            rechts += 2 * RasterAbstand;
        }
        y += h;
        linie(0, y, rechts - 2 * RasterAbstand, y, 1);
        y += 0.2 * h;
        for (int i : figuren) {
            text(0, y, kopf.at(i));
            double r = namen + 2 * RasterAbstand;
            for (int s = erste; s < letzte; ++s) {
                r += breite[size_t(s)];
                textRechts(r, y, zelle(s, i));
                r += 2 * RasterAbstand;
            }
            y += h;
        }
        y += 0.4 * h;
        erste = letzte;
    }
    // kopfEnde moves below the closing rule so the table starts after the statistics.
    linie(0, y, DruckBreite, y, 2);
    b.kopfEnde = y + 0.01;
}

// --- table report

BerichtErgebnis Bericht::ReportTabelle()
{
    BerichtErgebnis e;
    Seitennummer = 1;
    // Without a table the report fails with number 0 and no text, silently when reading
    // automatically.
    if (!q.tabelle)
        return gescheitert(Fehler{0, QString()}, o.autoread);
    const BerichtTabelle &tab = *q.tabelle;
    Fortschritt &fs = m_fortschritt;
    fs.setzeTitel(m_ctx.Text(TextTabelleDrucken));
    fs.balkenSichtbar(false);
    fs.zeigen();
    fs.setzeShowCancel(true);
    // Closes the progress window on every return below, the error path included.
    FortschrittZu zu(fs);
    try {
        bilderVorbereiten();
        const qint32 letzter = tab.datensaetze() - 1;
        // A negative stop means up to the last record, and the start is clamped to zero below:
        // with 100 records, start -5 and stop 500, records 0 to 99 are printed.
        const qint32 stopp = o.stopp < 0 ? letzter : std::min(o.stopp, letzter);
        const int serien = tab.serien();
        const int spalten = 2 + serien;
        // The heading line count comes from the first series' heading; with no series there is one
        // line for date and time.
        const int kopfZeilen = serien > 0 ? std::max(1, int(tab.kopf(0).size())) : 1;
        f.schrift(Druckflaeche::Schrift::Tabelle);
        // A table line is a digit's height plus 1 mm.
        const double h = f.textHoehe(QStringLiteral("8")) + 1;

        qint32 r = std::max<qint32>(0, o.start);
        if (r > stopp)
            fehler(TextKeineDaten);
        // The statistics of the printed range stand under the header of page 1.
        QVector<QStringList> statistik;
        if (o.e.chk_Statistik && q.statistik)
            statistik = q.statistik(r, stopp);
        bool statistikAufSeite = false;
        double x0 = 0;
        bool kopfGezeichnet = false;
        Bereich b;
        std::vector<QStringList> zeilen;
        std::vector<double> breite(size_t(spalten) + 1);
        while (r <= stopp) {
            SeiteEinrichten();
            fs.setzeTitel(m_ctx.Text(TextTabelleDrucken) + QStringLiteral(": ") + m_ctx.Text(TextSeite)
                          + QLatin1Char(' ') + QString::number(Seitennummer));
            // The header once per page; the blocks beside each other share it.
            if (!kopfGezeichnet) {
                b = Header();
                kopfGezeichnet = true;
                if (!statistik.isEmpty()) {
                    statistikBlock(statistik, b);
                    statistik.clear();
                    statistikAufSeite = true;
                }
            }
            f.schrift(Druckflaeche::Schrift::Tabelle);
            // Free lines between header and footer, one kept back: a 200 mm band with 5 mm lines
            // gives 39.
            const int platz = int(std::lround((b.fussAnfang - b.kopfEnde) / h)) - 1;
            if (platz < kopfZeilen + 1) {
                // The statistics took the room: the table starts on the next page.
                if (statistikAufSeite) {
                    statistikAufSeite = false;
                    neueSeite();
                    kopfGezeichnet = false;
                    continue;
                }
                // A page that cannot hold the headings and one line would never end.
                fehler(TextSeiteZuKlein);
            }

            // The block's lines: the headings, then the records.
            zeilen.clear();
            for (int z = 0; z < kopfZeilen; ++z) {
                QStringList kopf;
                // Date and time captions stand in the first heading line only; further heading
                // lines leave those columns blank.
                kopf << (z == 0 ? m_ctx.Text(TextDatum) : QString()) << (z == 0 ? m_ctx.Text(TextZeit) : QString());
                for (int s = 0; s < serien; ++s) {
                    const QStringList k = tab.kopf(s);
                    kopf << (z < k.size() ? k.at(z) : QString());
                }
                zeilen.push_back(kopf);
            }
            const qint32 blockAnfang = r;
            // The headings count toward platz, so a block holds platz minus kopfZeilen records.
            while (r <= stopp && int(zeilen.size()) < platz) {
                // Times are shown in local time when the context has a time zone.
                const Datum t = m_ctx.zeitzone ? m_ctx.zeitzone->ZuOrtszeit(tab.zeit(r)) : tab.zeit(r);
                QStringList zeile;
                zeile << DatumText(m_ctx, t) << UhrzeitText(m_ctx, t);
                for (int s = 0; s < serien; ++s)
                    zeile << tab.wert(r, s);
                zeilen.push_back(zeile);
                ++r;
            }
            fs.auffrischen();
            // A cancel ends the loop before this block is drawn; the last page still gets its
            // number and the result is marked both cancelled and ok.
            if (fs.cancel()) {
                e.abgebrochen = true;
                break;
            }

            // Column widths and the block's right edge.
            breite[0] = 0;
            for (int j = 1; j <= spalten; ++j) {
                double w = 0;
                for (const QStringList &z : zeilen)
                    w = std::max(w, f.textBreite(z.at(j - 1)));
                // breite[j] is the running right edge of column j, each column adding 2 mm plus
                // its widest cell: widths 20, 10 and 15 give 0, 22, 34, 51.
                breite[size_t(j)] = breite[size_t(j) - 1] + 2 + w;   // S(j)
            }
            const double rechts = x0 + breite[size_t(spalten)] + 2;
            // Blocks are placed side by side; one that would overflow with 4 mm to spare, and is
            // not the first on its page, restarts from its first record on a new page. The first
            // block of a page is drawn even when too wide.
            if (x0 > 0 && rechts + 4 > DruckBreite) {
                // Not beside the others: the block starts the next page.
                neueSeite();
                r = blockAnfang;
                x0 = 0;
                kopfGezeichnet = false;
                statistikAufSeite = false;
                continue;
            }

            const double y0 = b.kopfEnde;
            linie(x0, y0, rechts, y0, 1);
            for (int li = 0; li < int(zeilen.size()); ++li) {
                // Text sits 0.5 mm below its line's top.
                const double y = y0 + li * h + 0.5;
                const QStringList &z = zeilen[size_t(li)];
                for (int j = 1; j <= spalten; ++j) {
                    // Date and time are left-aligned 2 mm inside their column; the series values
                    // are right-aligned at the column's right edge.
                    if (j <= 2)
                        text(x0 + breite[size_t(j) - 1] + 2, y, z.at(j - 1));
                    else
                        textRechts(x0 + breite[size_t(j)], y, z.at(j - 1));
                }
                const double unten = y0 + (li + 1) * h;
                // Two heading lines make one heading cell.
                if (!(li == 0 && kopfZeilen > 1))
                    linie(x0, unten, rechts, unten, 1);
                // Vertical rules only at the block's two edges; the columns themselves are not
                // ruled.
                linie(x0, y0 + li * h, x0, unten, 1);
                linie(rechts, y0 + li * h, rechts, unten, 1);
            }
            // The next block starts at this block's right edge and shares its border.
            x0 = rechts;
        }
        // The last page is numbered here; neueSeite numbers the others.
        seitenNummer();
    } catch (const Fehler &fe) {
        return gescheitert(fe, false);
    }
    e.ok = true;
    e.seiten = Seitennummer;
    return e;
}

// --- diagram report

double Bericht::quellBlock(const BerichtKopf &k, double y)
{
    // Prints one source's block from y down and returns the new y; with nothing to print, y comes
    // back unchanged.
    const bool logger = k.art == BerichtKopf::Art::Logger;
    const bool mitKommentar = o.e.chk_Remark && !k.kommentar.trimmed().isEmpty();
    bool gedruckt = false;
    f.schrift(Druckflaeche::Schrift::Allgemein);
    double h = th();
    if (o.e.chk_Info || mitKommentar) {
        gedruckt = true;
        y += 0.5 * h;
        // The file it shows; a function window without a file by its title,
        // so that no block stands empty.
        const QString herkunft = k.datei ? k.caption : logger ? QString() : k.MyName.isEmpty() ? k.caption : k.MyName;
        if (!herkunft.isEmpty()) {
            text(0, y, herkunft);
            y += h;
        }
        if (logger) {
            const QString serie = m_ctx.Text(TextSeriennummer);
            const double x = f.textBreite(serie) + 3;
            text(0, y, serie);
            text(x, y, k.idText);
            y += h;
            if (o.e.chk_Info) {
                const QString version = versionText(k.ProgVersion);
                // As in the header: the caption, and beside it the type and the version.
                if (!k.typ.trimmed().isEmpty()) {
                    text(0, y, m_ctx.Text(TextTyp));
                    text(x, y, k.typ.trimmed() + QLatin1Char(' ') + m_ctx.Text(TextVersion) + QLatin1Char(' ') + version);
                } else {
                    text(0, y, m_ctx.Text(TextVersion));
                    text(x, y, version);
                }
                y += h;
            }
        }
        y += 0.2 * h;
    }
    if (mitKommentar)
        kommentar(k.kommentar, y, y);
    if (logger && (o.e.chk_Einstellungen || o.e.chk_Info)) {
        f.schrift(Druckflaeche::Schrift::Allgemein);
        h = th();
        if (o.e.chk_Einstellungen && !k.einstellungen.isEmpty()) {
            gedruckt = true;
            y = raster(k.einstellungen, y + 0.5 * h, 0);
        }
        if (o.e.chk_Info && !k.info.isEmpty()) {
            gedruckt = true;
            y = raster(k.info, y + 0.5 * h, 0);
        }
    }
    // The closing rule and its gap appear only when something was printed, so a source with
    // nothing to show takes no room.
    if (gedruckt) {
        f.schrift(Druckflaeche::Schrift::Allgemein);
        y += 0.6 * th();
        linie(0, y, DruckBreite, y, 1);
        y += 0.01;
    }
    return y;
}

BerichtErgebnis Bericht::ReportDiagramm()
{
    BerichtErgebnis e;
    Seitennummer = 1;
    const bool still = o.autoread;
    if (!q.diagramm)
        return gescheitert(Fehler{0, QString()}, still);
    Fortschritt &fs = m_fortschritt;
    fs.setzeTitel(m_ctx.Text(TextDiagrammDrucken));
    fs.balkenSichtbar(true);
    fs.setzeWert(0);
    fs.zeigen();
    fs.setzeWert(10);
    fs.auffrischen();
    FortschrittZu zu(fs);
    double x = 0, y = 0, breite = 0, hoehe = 0;
    try {
        // Too many sources aborts before any page work, with the count appended to the message.
        if (q.quellen.size() > MaxQuellen)
            fehler(TextZuVieleQuellen, QStringLiteral(" (%1)").arg(q.quellen.size()));
        bilderVorbereiten();
        SeiteEinrichten();
        Bereich b = Header();
        // Source blocks while the diagram keeps at least 10 cm.
        for (const BerichtKopf &k : q.quellen) {
            // The check comes before each block, so the last block added may leave less than
            // DiagrammMindestens.
            if (b.kopfEnde > b.fussAnfang - DiagrammMindestens)
                break;
            b.kopfEnde = quellBlock(k, b.kopfEnde);
        }
        x = o.links;
        // x and y are absolute page positions with the margins added, since the diagram draws on
        // the surface directly rather than through text and linie.
        y = b.kopfEnde + o.oben;
        breite = DruckBreite - 1;
        // 1 mm is kept free at the right and 3 mm above the footer.
        hoehe = b.fussAnfang - b.kopfEnde - 3;
        // A few centimetres at least, or the diagram is not worth drawing.
        if (breite < 20 || hoehe < 20)
            fehler(TextSeiteZuKlein);
    } catch (const Fehler &fe) {
        return gescheitert(fe, still);
    }
    fs.setzeWert(50);
    fs.auffrischen();
    bool gezeichnet = false;
    {
        // The inner scope gives the title back as soon as drawing ends, before the result is
        // looked at.
        TitelWeg weg(*q.diagramm);
        gezeichnet = q.diagramm->zeichnen(f, x, y, breite, hoehe);
    }
    // A failed drawing reports a fixed message instead of a Fehler and still counts one page.
    if (!gezeichnet) {
        e.fehler = QStringLiteral("OCX-Error, Plotvane");
        if (!still)
            m_ctx.ZeigeMeldung(e.fehler, mb::OkOnly | mb::Exclamation, o.titel);
        e.seiten = 1;
        return e;
    }
    fs.setzeWert(100);
    e.ok = true;
    e.seiten = 1;
    return e;
}
