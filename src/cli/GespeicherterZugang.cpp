#include "cli/GespeicherterZugang.h"

#include "base/Kontext.h"
#include "bus/PasswortForm.h"
#include "platform/Schluesselbund.h"
#include "texts/Ansi.h"

const QString GespeicherterZugang::Marke = QStringLiteral("\u2713");

QString GespeicherterZugang::gespeichertesPasswort()
{
    if (m_pwc != Marke)
        return passwort::IstGespeichert(m_pwc) ? m_pwc : QString();
    QString klar;
    if (!m_schluesselbund || m_schluesselbund->lesen(m_name, klar) != Schluesselbund::Ergebnis::Ok)
        return QString();
    // The bus connection takes the scrambled form; it exists in memory only.
    QByteArray bytes = ansi::kodieren(klar, ansi::fuerSprache(m_ctx.Sprachbasis));
    const QString form = passwort::Verschluesseln(bytes, passwort::Schluessel(m_ctx.speicher));
    bytes.fill('\0');
    klar.fill(QLatin1Char('\0'));
    return form;
}
