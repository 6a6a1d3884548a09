#pragma once
#include <QString>
#include <QStringList>

// The per-user key-value store: application, section, key -> string.
// The program uses QSettings in its native format; tests use a store in memory.
struct SpeicherFehler
{
    int nummer = 0;            // 0: no error
    QString beschreibung;
    explicit operator bool() const { return nummer != 0; }
};

class EinstellungsSpeicher
{
public:
    virtual ~EinstellungsSpeicher() = default;
    virtual bool vorhanden(const QString &app, const QString &abschnitt, const QString &schluessel) const = 0;
    virtual QString lesen(const QString &app, const QString &abschnitt, const QString &schluessel,
                          const QString &vorgabe = QString()) const = 0;
    virtual QStringList schluessel(const QString &app, const QString &abschnitt) const = 0;
    virtual SpeicherFehler schreiben(const QString &app, const QString &abschnitt, const QString &schluessel,
                                     const QString &wert) = 0;
    virtual SpeicherFehler loescheSchluessel(const QString &app, const QString &abschnitt, const QString &schluessel) = 0;
    virtual SpeicherFehler loescheAbschnitt(const QString &app, const QString &abschnitt) = 0;
    // Writes what is still pending through to the storage (after a group of writes).
    virtual SpeicherFehler sichern() { return {}; }
};
