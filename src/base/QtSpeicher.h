#pragma once
// The settings store of the running program: QSettings in the platform's
// native format (the user's registry branch on Windows, ~/.config/Ostrani/
// <application>.conf elsewhere), one QSettings per application name.
#include "base/EinstellungsSpeicher.h"

#include <QHash>

#include <memory>

class QSettings;

class QtSpeicher final : public EinstellungsSpeicher
{
public:
    // With `ordner` set, each application is an INI file <ordner>/<app>.conf
    // instead (a portable setup, tests).
    explicit QtSpeicher(QString ordner = QString());
    ~QtSpeicher() override;

    bool vorhanden(const QString &app, const QString &abschnitt, const QString &schluessel) const override;
    QString lesen(const QString &app, const QString &abschnitt, const QString &schluessel,
                  const QString &vorgabe = QString()) const override;
    QStringList schluessel(const QString &app, const QString &abschnitt) const override;
    SpeicherFehler schreiben(const QString &app, const QString &abschnitt, const QString &schluessel,
                             const QString &wert) override;
    SpeicherFehler loescheSchluessel(const QString &app, const QString &abschnitt, const QString &schluessel) override;
    SpeicherFehler loescheAbschnitt(const QString &app, const QString &abschnitt) override;
    // Writes every application's pending changes to disk. A single write only
    // checks that the store is writable; QSettings also writes on its own at
    // the next pass of the event loop and when the store is destroyed.
    SpeicherFehler sichern() override;

    // Organisation name under which the applications are stored.
    static const QString Organisation;

private:
    QSettings &settings(const QString &app) const;

    QString m_ordner;
    mutable QHash<QString, std::shared_ptr<QSettings>> m_settings;
};
