/*
 * Turns Datum values and second counts into text and reads typed or stored text back. Date order
 * and the date and time separators come from ctx.einstellungen, with day-month-year, "." and ":"
 * when the context has no settings; unit words come from ctx.Text. The date and time readers split
 * a token, check its digits, let QDate and QTime reject impossible fields, and only then build the
 * value, writing their output argument only on success.
 */
#include "base/Zeittexte.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace {

// Ids handed to ctx.Text for the unit words; TextTag serves exactly one day, TextTage any other
// day count.
constexpr int TextSek = 870, TextMin = 871, TextStd = 872, TextTag = 873, TextTage = 874;

// Order codes: 0 month-day-year, 1 day-month-year, any other value year-month-day.
int datumsReihenfolge(const Kontext &ctx)
{
    return ctx.einstellungen ? ctx.einstellungen->LocaleDateOrder : 1;
}

QString datumsTrenner(const Kontext &ctx)
{
    return ctx.einstellungen ? ctx.einstellungen->LocaleDateSeparator : QStringLiteral(".");
}

QString zeitTrenner(const Kontext &ctx)
{
    return ctx.einstellungen ? ctx.einstellungen->LocaleTimeSeparator : QStringLiteral(":");
}

// The leading digits of a text as a number (leading blanks skipped; 0 without digits).
int fuehrendeZahl(const QString &text)
{
    int i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    int wert = 0;
    // Reading stops once the value reaches 100000, so it stays at most 999999 and cannot overflow;
    // " 12x" gives 12.
    for (; i < text.size() && text.at(i).isDigit() && wert < 100000; ++i)
        wert = wert * 10 + text.at(i).digitValue();
    return wert;
}

// A number in a typed duration: digits with an optional decimal point or
// comma, blanks around it allowed; its integer part below 32767.
bool dauerZahl(const QString &teil, double &wert)
{
    // Accepts "15", "1.5", "1," and ",5", with an optional plus; a lone separator, a minus or
    // inner blanks fail.
    static const QRegularExpression form(QStringLiteral("^\\+?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    QString t = teil.trimmed();
    if (!form.match(t).hasMatch())
        return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    wert = t.toDouble(&ok);
    return ok && std::floor(wert) < 32767;
}

bool zeitLesen(const QString &tok, const QString &trenner, double &anteil)
{
    QString t = tok;
    // With separator "." the token "8.30" becomes "8:30", so one pattern serves every locale.
    if (!trenner.isEmpty() && trenner != QLatin1String(":"))
        t.replace(trenner, QStringLiteral(":"));
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const auto m = form.match(t);
    if (!m.hasMatch())
        return false;
    const int h = m.captured(1).toInt(), mi = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    // One or two digits per field, so "8:5" is 08:05; "24:00" and "12:60" fail.
    if (h > 23 || mi > 59 || s > 59)
        return false;
    anteil = (h * 3600 + mi * 60 + s) / datum::SekundenProTag;
    return true;
}

bool datumLesen(const QString &tok, int reihenfolge, const QString &trenner, Datum &tag)
{
    // An empty separator gives no parts; anything but exactly three parts, such as "5.3" or a
    // time, fails.
    QStringList teile = trenner.isEmpty() ? QStringList() : tok.split(trenner);
    if (teile.size() != 3)
        return false;
    int werte[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // One to four plain digits per part: no signs or blanks, and no overflow in toInt.
        if (teile[i].isEmpty() || teile[i].size() > 4)
            return false;
        for (QChar c : std::as_const(teile[i]))
            if (!c.isDigit())
                return false;
        werte[i] = teile[i].toInt(&ok);
        if (!ok)
            return false;
    }
    int t, m, j, jahrStellen;
    if (reihenfolge == 0) {
        m = werte[0], t = werte[1], j = werte[2], jahrStellen = static_cast<int>(teile[2].size());
    } else if (reihenfolge == 1) {
        t = werte[0], m = werte[1], j = werte[2], jahrStellen = static_cast<int>(teile[2].size());
    } else {
        j = werte[0], m = werte[1], t = werte[2], jahrStellen = static_cast<int>(teile[0].size());
    }
    // The year's digit count picks the century: "5.3.29" is 2029, "5.3.30" is 1930, while
    // "5.3.0029" stays year 29 and fails below.
    if (jahrStellen <= 2)
        j += j < 30 ? 2000 : 1900;
    const QDate d(j, m, t);
    if (!d.isValid() || j < 100)
        return false;
    tag = datum::aus(d);
    return true;
}

} // namespace

// Fields are zero-padded: 5 March 2025 with order 1 and "." gives "05.03.2025", with order 2 and
// "-" it gives "2025-03-05".
QString DatumText(Datum t, int reihenfolge, const QString &trenner)
{
    const QDate d = datum::zuDatum(t);
    const QString tag = QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
    const QString monat = QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
    const QString jahr = QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
    switch (reihenfolge) {
    case 0: return monat + trenner + tag + trenner + jahr;
    case 1: return tag + trenner + monat + trenner + jahr;
    default: return jahr + trenner + monat + trenner + tag;
    }
}

QString DatumText(const Kontext &ctx, Datum t)
{
    return DatumText(t, datumsReihenfolge(ctx), datumsTrenner(ctx));
}

QString UhrzeitText(const Kontext &ctx, Datum t)
{
    const QTime z = datum::zuZeit(t);
    const QString s = zeitTrenner(ctx);
    auto zwei = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return zwei(z.hour()) + s + zwei(z.minute()) + s + zwei(z.second());
}
QString UhrformatAlsDauer(const QString &zeitformat)
{
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    static const QRegularExpression ampm(QStringLiteral("\\s*\\b(AP|ap|A|a)\\b"));
    QString f = zeitformat;
    f.remove(zone);
    f.remove(ampm);
    // 12-hour fields count 0-23; a quoted literal ('h' in "HH 'h' mm") stays.
    bool zitat = false;
    for (QChar &c : f) {
        if (c == QLatin1Char('\''))
            zitat = !zitat;
        else if (!zitat && c == QLatin1Char('h'))
            c = QLatin1Char('H');
    }
    return f.trimmed();
}

// The format is fixed and free of the locale, so ZeitstempelLesen can take the fields from fixed
// positions.
QString ZeitstempelText(Datum t)
{
    return datum::zuQDateTime(t).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

Datum ZeitstempelLesen(const QString &text)
{
    if (text == QLatin1String("0"))
        return 0;
    // The separators are not checked; pieces past the end of the text read as 0, so "01.02.2024"
    // alone gives midnight of that day.
    const int tag = fuehrendeZahl(text.mid(0, 2));
    const int monat = fuehrendeZahl(text.mid(3, 2));
    const int jahr = fuehrendeZahl(text.mid(6, 4));
    const int h = fuehrendeZahl(text.mid(11, 2));
    const int m = fuehrendeZahl(text.mid(14, 2));
    const int s = fuehrendeZahl(text.mid(17, 2));
    const QDate d(jahr, monat, tag);
    if (!d.isValid() || jahr < 100 || h > 23 || m > 59 || s > 59)
        return 0;
    return datum::aus(d, QTime(h, m, s));
}

QString DauerText(const Kontext &ctx, qint32 sekunden)
{
    QString text;
    qint64 rest = sekunden;
    // 3725 seconds splits into 1 h, 2 min and 5 s; zero or a negative count writes nothing and
    // ends as "0" with the seconds word.
    if (rest >= 3600) {
        const qint64 h = rest / 3600;
        text += QString::number(h) + QLatin1Char(' ') + ctx.Text(TextStd) + QLatin1Char(' ');
        rest -= h * 3600;
    }
    if (rest >= 60) {
        const qint64 m = rest / 60;
        text += QString::number(m) + QLatin1Char(' ') + ctx.Text(TextMin) + QLatin1Char(' ');
        rest -= m * 60;
    }
    if (rest > 0)
        text += QString::number(rest) + QLatin1Char(' ') + ctx.Text(TextSek);
    if (text.isEmpty())
        text = QStringLiteral("0 ") + ctx.Text(TextSek);
    return text;
}

QString ZeitraumText(const Kontext &ctx, double sekunden)
{
    QString text;
    // NaN, infinities, zero, negatives and values from 9e15 on count as 0, keeping llround inside
    // qint64; halves round away from zero, so 59.5 shows as 1 minute.
    qint64 rest = std::isfinite(sekunden) && sekunden > 0 && sekunden < 9.0e15 ? std::llround(sekunden) : 0;
    // Days appear only from one hour on, and the hours then always follow even when 0: 86400 gives
    // 1 day 0 h, 90061 gives 1 day 1 h 1 min 1 s.
    if (rest >= 3600) {
        const qint64 tage = rest / 86400;
        const qint64 stunden = (rest % 86400) / 3600;
        if (tage != 0)
            text += QString::number(tage) + QLatin1Char(' ') + ctx.Text(tage == 1 ? TextTag : TextTage)
                    + QLatin1Char(' ');
        text += QString::number(stunden) + QLatin1Char(' ') + ctx.Text(TextStd) + QLatin1Char(' ');
        rest %= 3600;
    }
    if (rest >= 60) {
        text += QString::number(rest / 60) + QLatin1Char(' ') + ctx.Text(TextMin) + QLatin1Char(' ');
        rest %= 60;
    }
    if (rest > 0)
        text += QString::number(rest) + QLatin1Char(' ') + ctx.Text(TextSek);
    if (text.isEmpty())
        text = QStringLiteral("0 ") + ctx.Text(TextSek);
    return text;
}

QString MinutenText(const Kontext &ctx, qint16 minuten)
{
    QString text;
    int rest = minuten;
    // 125 gives 2 h 5 min; a negative count ends as "0" with the minutes word.
    if (rest >= 60) {
        text += QString::number(rest / 60) + QLatin1Char(' ') + ctx.Text(TextStd) + QLatin1Char(' ');
        rest %= 60;
    }
    if (rest > 0)
        text += QString::number(rest) + QLatin1Char(' ') + ctx.Text(TextMin);
    if (text.isEmpty())
        text = QStringLiteral("0 ") + ctx.Text(TextMin);
    return text;
}

qint32 ZyklusAusText(const QString &eingabe)
{
    // Upper case makes the units case-blind. H, M and S are searched in that order, each in the
    // rest after the previous unit, so "30min 1h" fails while "1h 30min" gives 3600 + 1800 = 5400.
    QString t = eingabe.toUpper();
    bool einheit = false;
    double stunden = 0, minuten = 0, sekunden = 0;

    int p = t.indexOf(QLatin1Char('H'));
    if (p >= 0) {
        if (!dauerZahl(t.left(p), stunden))
            return -1;
        t = t.mid(p + 1);
        einheit = true;
    }
    p = t.indexOf(QLatin1Char('M'));
    if (p >= 0) {
        if (!dauerZahl(t.left(p), minuten))
            return -1;
        t = t.mid(p + 1);
        // Dropping the "IN" of "MIN" keeps "30MIN 15SEC" readable; otherwise the seconds number
        // would start with "IN".
        if (t.startsWith(QLatin1String("IN")))
            t = t.mid(2);
        einheit = true;
    }
    p = t.indexOf(QLatin1Char('S'));
    if (p >= 0) {
        if (!dauerZahl(t.left(p), sekunden))
            return -1;
        // Anything after the last unit letter, like the "EC" of "SEC", is not read.
        t = t.mid(p + 1);
        if (t.startsWith(QLatin1String("TD")))
            return -1; // "Std" is hours in German: never read it as seconds
        einheit = true;
    }
    // A number without a unit, such as "90", is invalid; each number is below 32767, so the total
    // stays under 1.2e8 and fits qint32.
    if (!einheit)
        return -1;
    // Fractions count ("1.5 h" is 1 h 30 min); the total goes to the nearest
    // whole second, halves up.
    return static_cast<qint32>(std::floor(stunden * 3600 + minuten * 60 + sekunden + 0.5));
}

bool IsoOrtszeitLesen(const QString &text, Datum &wert)
{
    static const QRegularExpression form(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,3}))?)?)?$)"));
    // A time needs hours and minutes; seconds are optional and a fraction may only follow seconds,
    // so "2025-01-31T08" fails.
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    const QDate tag(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    QTime uhrzeit(0, 0);
    if (m.hasCaptured(4)) {
        // The fraction is padded on the right to milliseconds: ".5" is 500 ms, ".05" is 50 ms;
        // absent seconds or fraction read as 0.
        const QString bruch = m.captured(7).leftJustified(3, QLatin1Char('0'));
        uhrzeit = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), bruch.toInt());
    }
    if (!tag.isValid() || !uhrzeit.isValid())
        return false;
    wert = datum::aus(tag, uhrzeit);
    return true;
}

bool DatumZeitLesen(const Kontext &ctx, const QString &text, Datum &wert)
{
    // Each token is tried as a date, then as a time; a second date, a second time or a third token
    // fails.
    const QStringList teile = text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (teile.isEmpty() || teile.size() > 2)
        return false;
    const int reihenfolge = datumsReihenfolge(ctx);
    const QString dTrenner = datumsTrenner(ctx), zTrenner = zeitTrenner(ctx);
    bool hatDatum = false, hatZeit = false;
    Datum tag = 0;
    double anteil = 0;
    for (const QString &tok : teile) {
        Datum d = 0;
        double z = 0;
        if (!hatDatum && datumLesen(tok, reihenfolge, dTrenner, d)) {
            tag = d;
            hatDatum = true;
        } else if (!hatZeit && zeitLesen(tok, zTrenner, z)) {
            anteil = z;
            hatZeit = true;
        } else {
            return false;
        }
    }
    // Below day zero the time is subtracted, so the fraction points away from zero on both sides.
    wert = tag >= 0 ? tag + anteil : tag - anteil;
    return true;
}
