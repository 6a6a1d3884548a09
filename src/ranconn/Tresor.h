#pragma once
#include "ranconn/RanconnExport.h"

#include <QMap>
#include <QString>

namespace ranconn {

// The platform's credential store, where a saved modem password lives, keyed
// by the connection's name. The connection record keeps only a marker.
class RANCONN_EXPORT Tresor
{
public:
    enum class Ergebnis {
        Ok,
        NichtGefunden,   // the store answered: nothing under that name
        KeinTresor,      // no credential store answered
    };
    virtual ~Tresor();
    virtual Ergebnis lesen(const QString &name, QString &passwort) = 0;
    virtual Ergebnis schreiben(const QString &name, const QString &passwort) = 0;
    virtual Ergebnis loeschen(const QString &name) = 0;
};

// What a host without a credential store has: nothing answers.
class RANCONN_EXPORT KeinTresor final : public Tresor
{
public:
    Ergebnis lesen(const QString &, QString &) override { return Ergebnis::KeinTresor; }
    Ergebnis schreiben(const QString &, const QString &) override { return Ergebnis::KeinTresor; }
    Ergebnis loeschen(const QString &) override { return Ergebnis::KeinTresor; }
};

// A credential store in memory (tests). With `antwortet` false it behaves as
// if no store were there.
class RANCONN_EXPORT TresorImSpeicher final : public Tresor
{
public:
    Ergebnis lesen(const QString &name, QString &passwort) override;
    Ergebnis schreiben(const QString &name, const QString &passwort) override;
    Ergebnis loeschen(const QString &name) override;

    bool antwortet = true;
    QMap<QString, QString> eintraege;
};

} // namespace ranconn
