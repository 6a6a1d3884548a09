/*
 * Parses the tab-separated text form into a hash from entry number to wording, and collects the
 * lines it cannot use in m_fehler. Ordinary rows get range and duplicate checks and are spread
 * over the language bases. Rows written "=n" bypass both checks. Lookups in text() fall back from
 * a language entry to its English entry.
 */
#include "texts/TextTabelle.h"

#include <QSet>

#include <QStringList>

namespace {
// Decodes the four escapes. Any other backslash pair is kept as both characters, and a trailing
// lone backslash is kept as is.
QString entschluesseln(const QString &roh)
{
    QString s;
    s.reserve(roh.size());
    for (qsizetype i = 0; i < roh.size(); ++i) {
        const QChar c = roh.at(i);
        if (c == QLatin1Char('\\') && i + 1 < roh.size()) {
            const QChar n = roh.at(i + 1);
            if (n == QLatin1Char('n')) { s += QLatin1Char('\n'); ++i; continue; }
            if (n == QLatin1Char('r')) { s += QLatin1Char('\r'); ++i; continue; }
            if (n == QLatin1Char('t')) { s += QLatin1Char('\t'); ++i; continue; }
            if (n == QLatin1Char('\\')) { s += QLatin1Char('\\'); ++i; continue; }
        }
        s += c;
    }
    return s;
}
}

TextTabelle::TextTabelle(const char *tsv)
{
    const QStringList zeilen = QString::fromUtf8(tsv).split(QLatin1Char('\n'));
    // Counts every physical line, comments included, so the numbers in error messages match the
    // source lines from 1.
    int zeilenNr = 0;
    // Holds the ordinary row numbers seen so far. Absolute "=n" rows are not recorded here, so
    // they may replace an earlier entry.
    QSet<int> vergeben;
    for (QString zeile : zeilen) {
        ++zeilenNr;
        if (zeile.endsWith(QLatin1Char('\r')))
            zeile.chop(1);
        if (zeile.trimmed().isEmpty() || zeile.startsWith(QLatin1Char('#')))
            continue;
        const QStringList teile = zeile.split(QLatin1Char('\t'));
        QString nummerText = teile.value(0).trimmed();
        const bool absolut = nummerText.startsWith(QLatin1Char('='));
        if (absolut)
            nummerText.remove(0, 1);
        bool ok = false;
        const int nummer = nummerText.toInt(&ok);
        if (!ok || nummer < 0 || teile.size() < 2) {
            m_fehler << QStringLiteral("line %1: %2").arg(zeilenNr).arg(zeile.left(40));
            continue;
        }
        if (absolut) {
            // Only the first wording is kept. The number is not limited to 0..999.
            m_texte.insert(nummer, entschluesseln(teile.at(1)));
            continue;
        }
        if (nummer >= 1000) {
            m_fehler << QStringLiteral("line %1: number %2 out of range").arg(zeilenNr).arg(nummer);
            continue;
        }
        // Several developers add texts: a number taken twice would silently
        // replace the first wording.
        if (vergeben.contains(nummer)) {
            m_fehler << QStringLiteral("line %1: number %2 given twice").arg(zeilenNr).arg(nummer);
            continue;
        }
        vergeben.insert(nummer);
        // Column sprache + 1 goes to Basen[sprache]. A row with only German and English fills just
        // 1000 + n and 2000 + n.
        for (int sprache = 0; sprache < 5 && sprache + 1 < teile.size(); ++sprache) {
            const QString wortlaut = teile.at(sprache + 1);
            if (wortlaut.isEmpty())
                continue;   // missing: falls back to English
            m_texte.insert(Basen[sprache] + nummer, entschluesseln(wortlaut));
        }
    }
}

QString TextTabelle::text(int id) const
{
    auto it = m_texte.constFind(id);
    if (it != m_texte.cend())
        return *it;
    if (id >= 1000) {
        // For example, 3005 looks up 2005 when no Czech wording was stored.
        const int nummer = id % 1000;
        it = m_texte.constFind(2000 + nummer);
        if (it != m_texte.cend())
            return *it;
    }
    return QString();
}

int TextTabelle::anzahl(int basis) const
{
    // Counts the keys in [basis, basis + 1000) by walking the whole hash.
    int n = 0;
    for (auto it = m_texte.cbegin(); it != m_texte.cend(); ++it)
        if (it.key() >= basis && it.key() < basis + 1000)
            ++n;
    return n;
}
