/*
 * Keeps settings in a two-level map, first by application plus section, then by key. Every change
 * passes through pruefeSchreiben, which can be set to fail after a given number of writes; reads
 * never touch that count. Deleting a section's last key drops the section, so anzahlAbschnitte
 * counts only sections that hold keys.
 */
#include "base/SpeicherImSpeicher.h"

namespace {
QString pfad(const QString &app, const QString &abschnitt)
{
    // The unit-separator character joins application and section into one map key;
    // anzahlAbschnitte looks for the same prefix.
    return app + QChar(0x1f) + abschnitt;
}
}

bool SpeicherImSpeicher::vorhanden(const QString &app, const QString &abschnitt, const QString &schluessel) const
{
    auto it = m_werte.constFind(pfad(app, abschnitt));
    return it != m_werte.cend() && it->contains(schluessel);
}

QString SpeicherImSpeicher::lesen(const QString &app, const QString &abschnitt, const QString &schluessel,
                                  const QString &vorgabe) const
{
    auto it = m_werte.constFind(pfad(app, abschnitt));
    if (it == m_werte.cend())
        return vorgabe;
    return it->value(schluessel, vorgabe);
}

QStringList SpeicherImSpeicher::schluessel(const QString &app, const QString &abschnitt) const
{
    return m_werte.value(pfad(app, abschnitt)).keys();
}

SpeicherFehler SpeicherImSpeicher::pruefeSchreiben()
{
    // A count of 0 fails the write; a positive count is used up one per write, and -1 is never
    // decremented. With schreibfehlerNach(2) the first two changes succeed and the third fails;
    // deletions count as writes.
    if (m_gutgehend == 0)
        return {75, QStringLiteral("Path/File access error")};
    if (m_gutgehend > 0)
        --m_gutgehend;
    return {};
}

SpeicherFehler SpeicherImSpeicher::schreiben(const QString &app, const QString &abschnitt, const QString &schluessel,
                                            const QString &wert)
{
    if (auto f = pruefeSchreiben())
        return f;
    m_werte[pfad(app, abschnitt)][schluessel] = wert;
    return {};
}

SpeicherFehler SpeicherImSpeicher::loescheSchluessel(const QString &app, const QString &abschnitt,
                                                    const QString &schluessel)
{
    if (auto f = pruefeSchreiben())
        return f;
    auto it = m_werte.find(pfad(app, abschnitt));
    if (it != m_werte.end()) {
        it->remove(schluessel);
        // A section left without keys is erased, so it no longer appears to anzahlAbschnitte.
        if (it->isEmpty())
            m_werte.erase(it);
    }
    return {};
}

SpeicherFehler SpeicherImSpeicher::loescheAbschnitt(const QString &app, const QString &abschnitt)
{
    if (auto f = pruefeSchreiben())
        return f;
    m_werte.remove(pfad(app, abschnitt));
    return {};
}

int SpeicherImSpeicher::anzahlAbschnitte(const QString &app) const
{
    int n = 0;
    const QString praefix = app + QChar(0x1f);
    // The separator is part of the prefix, so counting for "A" does not include the sections of
    // "AB".
    for (auto it = m_werte.cbegin(); it != m_werte.cend(); ++it)
        if (it.key().startsWith(praefix))
            ++n;
    return n;
}
