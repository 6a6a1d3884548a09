/*
 * Keeps the connection list as text under section and key, either in QSettings or in nested maps
 * in memory. SpeicherDatei opens its QSettings on first use: the native per-user store, or the INI
 * file given at construction. It joins each escaped section and key into one path, and writes
 * reach the medium on sichern() or in the destructor. SpeicherImSpeicher holds everything in werte
 * and fails every write and delete while schreibfehler is set.
 */
#include "ranconn/Speicher.h"

#include <QSettings>

namespace ranconn {
namespace {

// A section name is a single name: "/" and "\" would open another group in
// QSettings, so they are escaped (and the escape character itself).
QString einzelname(const QString &n)
{
    QString e = n;
    // % is escaped first; otherwise the % of the later escapes would be escaped again. Example:
    // "a/b%" becomes "a/b%25", then "a%2Fb%25".
    e.replace(QLatin1Char('%'), QLatin1String("%25"));
    e.replace(QLatin1Char('/'), QLatin1String("%2F"));
    e.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    return e;
}

QString pfad(const QString &abschnitt, const QString &schluessel)
{
    // A single group level: the section, then the key.
    return einzelname(abschnitt) + QLatin1Char('/') + einzelname(schluessel);
}

} // namespace

const QString Speicher::Anwendung = QStringLiteral("Ranconn_Connections");

Speicher::~Speicher() = default;

SpeicherDatei::SpeicherDatei() = default;
SpeicherDatei::SpeicherDatei(const QString &iniPfad) : m_pfad(iniPfad) {}

SpeicherDatei::~SpeicherDatei()
{
    // Only a store that was opened is written back.
    if (m_settings)
        m_settings->sync();
}

QSettings &SpeicherDatei::settings() const
{
    // Created on first use, so a store that is never read or written opens no file.
    if (!m_settings) {
        if (m_pfad.isEmpty())
            m_settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                     QStringLiteral("Ostrani"), Anwendung);
        else
            m_settings = std::make_unique<QSettings>(m_pfad, QSettings::IniFormat);
    }
    return *m_settings;
}

bool SpeicherDatei::vorhanden(const QString &abschnitt, const QString &schluessel) const
{
    return settings().contains(pfad(abschnitt, schluessel));
}

QString SpeicherDatei::lesen(const QString &abschnitt, const QString &schluessel, const QString &vorgabe) const
{
    const QVariant v = settings().value(pfad(abschnitt, schluessel));
    if (!v.isValid())
        return vorgabe;
    // A value typed by hand as "a, b" reads back as a list; it is the text it was.
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

bool SpeicherDatei::schreiben(const QString &abschnitt, const QString &schluessel, const QString &wert)
{
    QSettings &s = settings();
    // A store that cannot be written, or has already failed, refuses the write. true means only
    // that QSettings took the value; sichern reports whether it reached the medium.
    if (!s.isWritable() || s.status() != QSettings::NoError)
        return false;
    s.setValue(pfad(abschnitt, schluessel), wert);
    return true;
}

bool SpeicherDatei::loescheAbschnitt(const QString &abschnitt)
{
    QSettings &s = settings();
    if (!s.isWritable() || s.status() != QSettings::NoError)
        return false;
    // Removing the group deletes every key of the section.
    s.remove(einzelname(abschnitt));
    return true;
}

bool SpeicherDatei::sichern()
{
    // Nothing was opened, so there is nothing to write.
    if (!m_settings)
        return true;
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

bool SpeicherImSpeicher::vorhanden(const QString &abschnitt, const QString &schluessel) const
{
    const auto it = werte.constFind(abschnitt);
    return it != werte.constEnd() && it->contains(schluessel);
}

QString SpeicherImSpeicher::lesen(const QString &abschnitt, const QString &schluessel, const QString &vorgabe) const
{
    const auto it = werte.constFind(abschnitt);
    if (it == werte.constEnd())
        return vorgabe;
    // An unknown section and an unknown key both give vorgabe.
    return it->value(schluessel, vorgabe);
}

bool SpeicherImSpeicher::schreiben(const QString &abschnitt, const QString &schluessel, const QString &wert)
{
    if (schreibfehler)
        return false;
    // operator[] creates the section with its first key.
    werte[abschnitt].insert(schluessel, wert);
    return true;
}

bool SpeicherImSpeicher::loescheAbschnitt(const QString &abschnitt)
{
    if (schreibfehler)
        return false;
    werte.remove(abschnitt);
    return true;
}

QStringList SpeicherImSpeicher::abschnitte() const
{
    // QMap keeps its keys sorted, so sections and keys come back in order.
    return werte.keys();
}

QStringList SpeicherImSpeicher::schluessel(const QString &abschnitt) const
{
    // An unknown section gives an empty list.
    return werte.value(abschnitt).keys();
}

} // namespace ranconn
