/*
 * Fetches the connection's saved modem password once and hands only its scrambled form to the bus
 * connection, wiping plain and scrambled copies once it no longer needs them.
 */
#include "cli/GespeicherterZugang.h"

#include "base/Kontext.h"
#include "bus/PasswortForm.h"
#include "platform/Schluesselbund.h"
#include "ranconn/PasswortUmzug.h"
#include "texts/Ansi.h"

const QString GespeicherterZugang::Marke = ranconn::PasswortMarke();

GespeicherterZugang::~GespeicherterZugang()
{
    // The scrambled password is overwritten before the string is released.
    m_form.fill(QLatin1Char('\0'));
}

GespeicherterZugang::Stand GespeicherterZugang::vorbereiten()
{
    // Cached: later calls give the first answer even if the store changes meanwhile.
    if (m_vorbereitet)
        return m_stand;
    m_vorbereitet = true;
    // Any field other than the marker is itself the older scrambled form, passed on as it is when
    // IstGespeichert accepts it.
    if (m_pwc != Marke) {
        m_stand = passwort::IstGespeichert(m_pwc) ? Stand::Bereit : Stand::Keins;
        m_form = m_stand == Stand::Bereit ? m_pwc : QString();
        return m_stand;
    }
    QString klar;
    const Schluesselbund::Ergebnis e =
        m_schluesselbund ? m_schluesselbund->lesen(m_name, klar) : Schluesselbund::Ergebnis::KeinSpeicher;
    // On failure m_form stays empty, so gespeichertesPasswort gives an empty string.
    if (e != Schluesselbund::Ergebnis::Ok) {
        m_stand = e == Schluesselbund::Ergebnis::NichtGefunden ? Stand::NichtGefunden : Stand::KeinSpeicher;
        return m_stand;
    }
    // The bus connection takes the scrambled form; it exists in memory only.
    QByteArray bytes = ansi::kodieren(klar, ansi::fuerSprache(m_ctx.Sprachbasis));
    m_form = passwort::Verschluesseln(bytes, passwort::Schluessel(m_ctx.speicher));
    // The plain text and its encoded bytes are wiped as soon as the scrambled form exists.
    bytes.fill('\0');
    klar.fill(QLatin1Char('\0'));
    m_stand = Stand::Bereit;
    return m_stand;
}

QString GespeicherterZugang::gespeichertesPasswort()
{
    vorbereiten();
    return m_form;
}
