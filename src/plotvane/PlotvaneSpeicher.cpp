/*
 * Keeps one replaceable store for the whole process and provides two stores: one backed by
 * QSettings and one map held in memory. aktuell creates the file store on first use unless setzen
 * has already installed another. Both stores join section and key with a slash.
 */
#include "plotvane/PlotvaneSpeicher.h"

#include <QSettings>

namespace plotvane {

namespace {
std::shared_ptr<PlotvaneSpeicher> &speicherZeiger()
{
    static std::shared_ptr<PlotvaneSpeicher> s;
    return s;
}
QString pfad(const QString &abschnitt, const QString &schluessel)
{
    return abschnitt + QLatin1Char('/') + schluessel;
}
} // namespace

PlotvaneSpeicher &PlotvaneSpeicher::aktuell()
{
    auto &s = speicherZeiger();
    // Because the store is created lazily, a setzen before the first aktuell means the file store
    // is never made. After setzen(nullptr), the next aktuell creates a fresh file store.
    if (!s)
        s = std::make_shared<PlotvaneSpeicherDatei>();
    return *s;
}

void PlotvaneSpeicher::setzen(std::shared_ptr<PlotvaneSpeicher> speicher)
{
    speicherZeiger() = std::move(speicher);
}

PlotvaneSpeicherDatei::PlotvaneSpeicherDatei() = default;
PlotvaneSpeicherDatei::PlotvaneSpeicherDatei(const QString &iniPfad) : m_pfad(iniPfad) {}

// Flushes only if a QSettings was actually opened, so a store that was never read or written
// leaves the disk untouched.
PlotvaneSpeicherDatei::~PlotvaneSpeicherDatei()
{
    if (m_settings)
        m_settings->sync();
}

QSettings &PlotvaneSpeicherDatei::settings() const
{
    // An empty path selects the native per-user store and any other path an INI file. The choice
    // is made once, at the first read or write.
    if (!m_settings) {
        if (m_pfad.isEmpty())
            m_settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                     QStringLiteral("Velmorante"), QStringLiteral("Plotvane"));
        else
            m_settings = std::make_unique<QSettings>(m_pfad, QSettings::IniFormat);
    }
    return *m_settings;
}

QString PlotvaneSpeicherDatei::lesen(const QString &abschnitt, const QString &schluessel, const QString &vorgabe) const
{
    return settings().value(pfad(abschnitt, schluessel), vorgabe).toString();
}

void PlotvaneSpeicherDatei::schreiben(const QString &abschnitt, const QString &schluessel, const QString &wert)
{
    settings().setValue(pfad(abschnitt, schluessel), wert);
}

void PlotvaneSpeicherDatei::sync()
{
    if (m_settings)
        m_settings->sync();
}

QString PlotvaneSpeicherImSpeicher::lesen(const QString &abschnitt, const QString &schluessel,
                                          const QString &vorgabe) const
{
    // A key that was never written yields vorgabe; schreiben overwrites an existing key.
    return werte.value(pfad(abschnitt, schluessel), vorgabe);
}

void PlotvaneSpeicherImSpeicher::schreiben(const QString &abschnitt, const QString &schluessel, const QString &wert)
{
    werte.insert(pfad(abschnitt, schluessel), wert);
}

} // namespace plotvane
