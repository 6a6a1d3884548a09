/*
 * Holds a profile file in memory as ordered sections of ordered key/value entries, each with a
 * hash from the lower-cased name to its position for lookup. ausText parses text into this form,
 * keeping the first of duplicate names, and laden feeds it a file's bytes after a size check.
 * schreiben adds or replaces entries, cleaning names and values so that text() writes lines that
 * parse back to the same content; speichern writes that text through a temporary file.
 */
#include "views/ProfilDatei.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <limits>

namespace {

QString klein(const QString &s)
{
    // The lookup form of a name: trimmed and lower-cased, so "[ MDI ]" and "mdi" meet.
    return s.trimmed().toLower();
}

QString einzeilig(QString s)
{
    // Both line break characters become blanks, so "a\r\nb" becomes "a  b".
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

} // namespace

bool ProfilDatei::laden(const QString &pfad)
{
    // Clearing first means a failed load leaves an empty profile instead of the old content.
    m_sektionen.clear();
    m_index.clear();
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly) || f.size() > MaxGroesse)
        return false;
    // Reading one byte beyond the limit catches a file that grew after the size was checked.
    const QByteArray bytes = f.read(MaxGroesse + 1);
    if (bytes.size() > MaxGroesse || f.error() != QFileDevice::NoError)
        return false;
    ausText(bytes);
    return true;
}

void ProfilDatei::ausText(const QByteArray &bytes)
{
    m_sektionen.clear();
    m_index.clear();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Any invalid UTF-8 makes the whole text be read as Latin-1 instead, which accepts every byte.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    int aktuell = -1;   // the section the lines belong to; -1: none (keys are ignored)
    qsizetype anfang = 0;
    // `<=` lets a last line without a line break be read; a "\r" before "\n" is removed by
    // trimming.
    while (anfang <= text.size()) {
        qsizetype ende = text.indexOf(QLatin1Char('\n'), anfang);
        if (ende < 0)
            ende = text.size();
        const QString zeile = text.mid(anfang, ende - anfang).trimmed();
        anfang = ende + 1;
        if (zeile.isEmpty() || zeile.startsWith(QLatin1Char(';')))
            continue;
        if (zeile.startsWith(QLatin1Char('['))) {
            const qsizetype zu = zeile.indexOf(QLatin1Char(']'));
            // A header without "]" takes the rest of the line as the name.
            const QString name = zeile.mid(1, zu < 0 ? -1 : zu - 1).trimmed();
            const QString k = klein(name);
            if (const auto it = m_index.constFind(k); it != m_index.constEnd()) {
                // Keys that follow a duplicate header are dropped too, not added to the first
                // section.
                aktuell = -1;   // a second section of that name is never looked at
                continue;
            }
            m_index.insert(k, int(m_sektionen.size()));
            m_sektionen.append(Sektion{name, {}, {}});
            aktuell = int(m_sektionen.size()) - 1;
            continue;
        }
        const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
        // Keys before any section, and lines with no "=" or one at the start, are skipped.
        if (aktuell < 0 || gleich <= 0)
            continue;
        Sektion &s = m_sektionen[aktuell];
        const QString schluessel = zeile.left(gleich).trimmed();
        const QString k = klein(schluessel);
        // The first of two equal keys counts, matching the duplicate-section rule.
        if (k.isEmpty() || s.index.contains(k))
            continue;
        s.index.insert(k, int(s.eintraege.size()));
        s.eintraege.append({schluessel, zeile.mid(gleich + 1).trimmed()});
    }
}

const ProfilDatei::Eintrag *ProfilDatei::finde(const QString &sektion, const QString &schluessel) const
{
    const auto s = m_index.constFind(klein(sektion));
    if (s == m_index.constEnd())
        return nullptr;
    const Sektion &sek = m_sektionen[*s];
    const auto e = sek.index.constFind(klein(schluessel));
    // The pointer points into the section's entry vector and is valid only until the next write.
    return e == sek.index.constEnd() ? nullptr : &sek.eintraege[*e];
}

bool ProfilDatei::hatSektion(const QString &sektion) const
{
    return m_index.contains(klein(sektion));
}

bool ProfilDatei::hat(const QString &sektion, const QString &schluessel) const
{
    return finde(sektion, schluessel) != nullptr;
}

QString ProfilDatei::wert(const QString &sektion, const QString &schluessel, const QString &vorgabe) const
{
    const Eintrag *e = finde(sektion, schluessel);
    return e ? e->wert : vorgabe;
}

// The parser accepts leading blanks or tabs, one sign and then digits, and stops at the first
// other character: "12abc" gives 12, " +" gives false.
bool ProfilDatei::ganzzahlLesen(const QString &text, int &wert)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negativ = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negativ = text[i] == QLatin1Char('-');
        ++i;
    }
    const qsizetype ziffern = i;
    qint64 n = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        n = n * 10 + (text[i].unicode() - '0');
        // Capping at INT_MAX+1 keeps the 64-bit sum from overflowing on long digit strings and
        // still allows "-2147483648" to reach INT_MIN once negated; "99999999999" is clamped to
        // INT_MAX.
        if (n > qint64(std::numeric_limits<int>::max()) + 1)
            n = qint64(std::numeric_limits<int>::max()) + 1;   // cut; the rest of the digits are read on
    }
    if (i == ziffern)
        return false;
    if (negativ)
        n = -n;
    wert = int(std::clamp<qint64>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return true;
}

int ProfilDatei::ganzzahl(const QString &sektion, const QString &schluessel, int vorgabe) const
{
    const Eintrag *e = finde(sektion, schluessel);
    int w = 0;
    return e && ganzzahlLesen(e->wert, w) ? w : vorgabe;
}

ProfilDatei::Sektion &ProfilDatei::sektionFuer(const QString &name)
{
    const QString k = klein(name);
    if (const auto it = m_index.constFind(k); it != m_index.constEnd())
        return m_sektionen[*it];
    m_index.insert(k, int(m_sektionen.size()));
    // A new section keeps the trimmed name as written; lookups use the lower-cased form.
    m_sektionen.append(Sektion{name.trimmed(), {}, {}});
    return m_sektionen.last();
}

void ProfilDatei::schreiben(const QString &sektion, const QString &schluessel, const QString &wert)
{
    // Removing "]" from section names and "=" from keys keeps every written line parseable; e.g.
    // key "a=b" is stored as "ab".
    Sektion &s = sektionFuer(einzeilig(sektion).remove(QLatin1Char(']')));
    const QString name = einzeilig(schluessel).remove(QLatin1Char('=')).trimmed();
    const QString k = name.toLower();
    const QString w = einzeilig(wert).trimmed();
    if (const auto it = s.index.constFind(k); it != s.index.constEnd()) {
        // Replacing in place keeps the key's first position and its first spelling of letter case.
        s.eintraege[*it].wert = w;
        return;
    }
    s.index.insert(k, int(s.eintraege.size()));
    s.eintraege.append({name, w});
}

QByteArray ProfilDatei::text() const
{
    QString t;
    for (const Sektion &s : m_sektionen) {
        // Lines end in CR LF and the text is encoded as UTF-8.
        t += QLatin1Char('[') + s.name + QStringLiteral("]\r\n");
        for (const Eintrag &e : s.eintraege)
            t += e.schluessel + QLatin1Char('=') + e.wert + QStringLiteral("\r\n");
    }
    return t.toUtf8();
}

bool ProfilDatei::speichern(const QString &pfad, QString *fehler) const
{
    QSaveFile f(pfad);
    const QByteArray bytes = text();
    // On failure the save file is cancelled, so the target is not replaced; the reason comes from
    // QSaveFile.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (fehler)
            *fehler = f.errorString();
        f.cancelWriting();
        return false;
    }
    return true;
}

QVector<QString> ProfilDatei::sektionen() const
{
    QVector<QString> l;
    for (const Sektion &s : m_sektionen)
        l.append(s.name);
    return l;
}

QVector<QString> ProfilDatei::schluessel(const QString &sektion) const
{
    QVector<QString> l;
    if (const auto it = m_index.constFind(klein(sektion)); it != m_index.constEnd())
        for (const Eintrag &e : m_sektionen[*it].eintraege)
            l.append(e.schluessel);
    return l;
}
