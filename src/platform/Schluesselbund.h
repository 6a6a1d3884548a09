#pragma once
// The platform's credential store: secrets kept by the operating system (the
// Secret Service on Linux, the Credential Manager on Windows) under a service
// name and a key. Nothing of a secret ever goes into the settings.
#include <QString>

class Schluesselbund
{
public:
    enum class Ergebnis {
        Ok,
        NichtGefunden,   // the store answered: nothing under that key
        KeinSpeicher,    // no credential store answered (or the user refused access)
    };
    virtual ~Schluesselbund() = default;
    virtual Ergebnis lesen(const QString &schluessel, QString &geheimnis) = 0;
    virtual Ergebnis schreiben(const QString &schluessel, const QString &geheimnis) = 0;
    virtual Ergebnis loeschen(const QString &schluessel) = 0;
};

// The operating system's store. Each call waits for its answer, at most
// `wartezeitMs`; user input is held back meanwhile. Once no store answered
// (none installed, none reachable, or no answer in time), every later call
// of this object returns KeinSpeicher at once instead of waiting again.
class SystemSchluesselbund final : public Schluesselbund
{
public:
    explicit SystemSchluesselbund(QString dienst, int wartezeitMs = 30000);
    Ergebnis lesen(const QString &schluessel, QString &geheimnis) override;
    Ergebnis schreiben(const QString &schluessel, const QString &geheimnis) override;
    Ergebnis loeschen(const QString &schluessel) override;

private:
    QString m_dienst;
    int m_wartezeit;
    bool m_keinSpeicher = false;
};
