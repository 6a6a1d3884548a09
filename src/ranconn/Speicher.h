#pragma once
#include "ranconn/RanconnExport.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

namespace ranconn {

// The per-user store of the connection list: section, key -> text, all under
// the application name "Ranconn_Connections". A write returns false when the
// store refused it.
class RANCONN_EXPORT Speicher
{
public:
    virtual ~Speicher();
    virtual bool vorhanden(const QString &abschnitt, const QString &schluessel) const = 0;
    virtual QString lesen(const QString &abschnitt, const QString &schluessel, const QString &vorgabe) const = 0;
    virtual bool schreiben(const QString &abschnitt, const QString &schluessel, const QString &wert) = 0;
    virtual bool loescheAbschnitt(const QString &abschnitt) = 0;
    // Writes what is still held back through to the medium.
    virtual bool sichern() { return true; }

    static const QString Anwendung;   // "Ranconn_Connections"
};

// QSettings: the user's store in the platform's native format (organisation
// "Ostrani", application "Ranconn_Connections"), or an INI file at a path.
class RANCONN_EXPORT SpeicherDatei final : public Speicher
{
public:
    SpeicherDatei();
    explicit SpeicherDatei(const QString &iniPfad);
    ~SpeicherDatei() override;
    bool vorhanden(const QString &abschnitt, const QString &schluessel) const override;
    QString lesen(const QString &abschnitt, const QString &schluessel, const QString &vorgabe) const override;
    bool schreiben(const QString &abschnitt, const QString &schluessel, const QString &wert) override;
    bool loescheAbschnitt(const QString &abschnitt) override;
    bool sichern() override;

private:
    QString m_pfad;
    mutable std::unique_ptr<QSettings> m_settings;
    QSettings &settings() const;
};

// In memory, for tests and for hosts that keep the settings themselves.
// Writes can be made to fail on purpose.
class RANCONN_EXPORT SpeicherImSpeicher final : public Speicher
{
public:
    bool vorhanden(const QString &abschnitt, const QString &schluessel) const override;
    QString lesen(const QString &abschnitt, const QString &schluessel, const QString &vorgabe) const override;
    bool schreiben(const QString &abschnitt, const QString &schluessel, const QString &wert) override;
    bool loescheAbschnitt(const QString &abschnitt) override;

    QStringList abschnitte() const;
    QStringList schluessel(const QString &abschnitt) const;
    bool schreibfehler = false;          // every write and delete fails
    QMap<QString, QMap<QString, QString>> werte;   // section -> key -> text
};

} // namespace ranconn
