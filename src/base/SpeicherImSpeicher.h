#pragma once
#include "base/EinstellungsSpeicher.h"

#include <QMap>

// A settings store held in memory. Writes can be made to fail on purpose,
// so the write-failure paths can be exercised.
class SpeicherImSpeicher final : public EinstellungsSpeicher
{
public:
    bool vorhanden(const QString &app, const QString &abschnitt, const QString &schluessel) const override;
    QString lesen(const QString &app, const QString &abschnitt, const QString &schluessel,
                  const QString &vorgabe = QString()) const override;
    QStringList schluessel(const QString &app, const QString &abschnitt) const override;
    SpeicherFehler schreiben(const QString &app, const QString &abschnitt, const QString &schluessel,
                             const QString &wert) override;
    SpeicherFehler loescheSchluessel(const QString &app, const QString &abschnitt, const QString &schluessel) override;
    SpeicherFehler loescheAbschnitt(const QString &app, const QString &abschnitt) override;

    // Every write after the next `gutgehend` ones fails (-1: never fail).
    void schreibfehlerNach(int gutgehend) { m_gutgehend = gutgehend; }
    int anzahlAbschnitte(const QString &app) const;
    void leeren() { m_werte.clear(); }

private:
    SpeicherFehler pruefeSchreiben();
    // key: app \x1f section, then key
    QMap<QString, QMap<QString, QString>> m_werte;
    int m_gutgehend = -1;
};
