#pragma once
#include "plotvane/PlotvaneExport.h"

#include <QMap>
#include <QString>

#include <memory>

class QSettings;

namespace plotvane {

// The per-user store the diagram keeps its settings in: section/key -> text,
// under the application name "Plotvane".
class PLOTVANE_EXPORT PlotvaneSpeicher
{
public:
    virtual ~PlotvaneSpeicher() = default;
    virtual QString lesen(const QString &abschnitt, const QString &schluessel, const QString &vorgabe) const = 0;
    virtual void schreiben(const QString &abschnitt, const QString &schluessel, const QString &wert) = 0;
    // Writes what is still held back through to the medium.
    virtual void sync() {}

    // The store every diagram of the process uses (the user's settings file
    // unless replaced, e.g. by a test).
    static PlotvaneSpeicher &aktuell();
    static void setzen(std::shared_ptr<PlotvaneSpeicher> speicher);
};

// QSettings: the user's store (organisation "Velmorante", application
// "Plotvane"), or an INI file at a given path.
class PLOTVANE_EXPORT PlotvaneSpeicherDatei final : public PlotvaneSpeicher
{
public:
    PlotvaneSpeicherDatei();
    explicit PlotvaneSpeicherDatei(const QString &iniPfad);
    ~PlotvaneSpeicherDatei() override;
    QString lesen(const QString &abschnitt, const QString &schluessel, const QString &vorgabe) const override;
    void schreiben(const QString &abschnitt, const QString &schluessel, const QString &wert) override;
    void sync() override;

private:
    QString m_pfad;
    // one open store for all keys: opening it per key made every settings
    // read and write a pass over the whole file
    mutable std::unique_ptr<QSettings> m_settings;
    QSettings &settings() const;
};

// In memory, for tests and for hosts that keep settings themselves.
class PLOTVANE_EXPORT PlotvaneSpeicherImSpeicher final : public PlotvaneSpeicher
{
public:
    QString lesen(const QString &abschnitt, const QString &schluessel, const QString &vorgabe) const override;
    void schreiben(const QString &abschnitt, const QString &schluessel, const QString &wert) override;
    QMap<QString, QString> werte;   // "section/key" -> text
};

} // namespace plotvane
