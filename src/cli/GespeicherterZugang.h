#pragma once
// The password of a modem line for a run without a person: only the one
// saved for the connection is sent (from the platform's credential store,
// or the scrambled form an older version kept in the connection record);
// there is nobody to ask for another.
#include "bus/PasswortAbfrage.h"

#include <QString>

class Schluesselbund;
struct Kontext;

class GespeicherterZugang final : public PasswortAbfrage
{
public:
    // `pwc`: the record's password field ("\u2713": in the credential store
    // under the connection's name; "" or "0": none; anything else the older
    // scrambled form).
    GespeicherterZugang(const Kontext &ctx, Schluesselbund *schluesselbund, QString name, QString pwc)
        : m_ctx(ctx), m_schluesselbund(schluesselbund), m_name(std::move(name)), m_pwc(std::move(pwc))
    {
    }
    ~GespeicherterZugang() override;

    static const QString Marke;

    enum class Stand {
        Keins,           // no password saved for the connection
        Bereit,          // the saved password is at hand
        KeinSpeicher,    // saved in the credential store, but no store answered
        NichtGefunden,   // saved in the credential store, but the store holds none under the name
    };
    // Fetches the saved password now, so that a run knows before it dials
    // whether it has one (once; later calls give the same answer).
    Stand vorbereiten();

    QString gespeichertesPasswort() override;
    bool abfragen() override { return false; }

private:
    const Kontext &m_ctx;
    Schluesselbund *m_schluesselbund;
    QString m_name;
    QString m_pwc;
    bool m_vorbereitet = false;
    Stand m_stand = Stand::Keins;
    QString m_form;   // the scrambled form the bus connection takes
};
