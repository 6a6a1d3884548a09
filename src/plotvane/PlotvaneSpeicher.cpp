#include "plotvane/PlotvaneSpeicher.h"

#include <QSettings>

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

QString PlotvaneSpeicherDatei::lesen(const QString &abschnitt, const QString &schluessel, const QString &vorgabe) const
{
    const auto lies = [&](const QSettings &s) { return s.value(pfad(abschnitt, schluessel), vorgabe).toString(); };
    if (m_pfad.isEmpty())
        return lies(QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velmorante"),
                              QStringLiteral("Plotvane")));
    return lies(QSettings(m_pfad, QSettings::IniFormat));
}

void PlotvaneSpeicherDatei::schreiben(const QString &abschnitt, const QString &schluessel, const QString &wert)
{
    if (m_pfad.isEmpty()) {
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velmorante"),
                    QStringLiteral("Plotvane"));
        s.setValue(pfad(abschnitt, schluessel), wert);
    } else {
        QSettings s(m_pfad, QSettings::IniFormat);
        s.setValue(pfad(abschnitt, schluessel), wert);
    }
}

QString PlotvaneSpeicherImSpeicher::lesen(const QString &abschnitt, const QString &schluessel,
                                          const QString &vorgabe) const
{
    return werte.value(pfad(abschnitt, schluessel), vorgabe);
}

void PlotvaneSpeicherImSpeicher::schreiben(const QString &abschnitt, const QString &schluessel, const QString &wert)
{
    werte.insert(pfad(abschnitt, schluessel), wert);
}
