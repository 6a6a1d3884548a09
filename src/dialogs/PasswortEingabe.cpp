/*
 * Sends a typed password to the remote converter through the bus library and, once the converter
 * accepted it, saves or forgets it in the connection list. The password travels as a byte buffer
 * in the code page of the interface language, zeroed right after the call. Cancel sends an empty
 * password.
 */
#include "dialogs/PasswortEingabe.h"

#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "dialogs/Anschlussliste.h"
#include "texts/Ansi.h"

#include <cstring>
#include <exception>

PasswortEingabe::PasswortEingabe(Kontext &ctx, Anschlussliste &liste) : m_ctx(ctx), m_liste(liste) {}

int16_t PasswortEingabe::senden(const QString &passwort)
{
    // Without a bus library nothing is sent and KeineBibliothek comes back, which Ok shows as an
    // error.
    if (!m_ctx.bus)
        return BusVerbindung::KeineBibliothek;
    char puffer[ansi::PufferGroesse];
    ansi::inPuffer(passwort, puffer, ansi::fuerSprache(m_ctx.Sprachbasis));
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(true);
    const int16_t r = m_ctx.bus->KVModemEnterPassword(puffer);
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(false);
    // Cleared after the call whatever it returned.
    std::memset(puffer, 0, sizeof puffer);   // no plain copy left behind
    return r;
}

void PasswortEingabe::Ok(const QString &passwort, bool speichern)
{
    try {
        const int16_t r = senden(passwort);
        if (r != 0) {
            // The connection's error text when there is one, else a generic error word with the
            // number.
            const QString text = m_ctx.verbindung ? m_ctx.verbindung->BusFehlerText(r) : m_ctx.FehlerWort() + QString::number(r);
            m_ctx.ZeigeMeldung(text, mb::OkOnly | mb::Exclamation, produkt::Name);
            LoginSucceeded = false;
            return;
        }
        LoginSucceeded = true;
        if (!speichern) {
            // Not ticked: an empty string removes a saved password; ticked: at most MaxLaenge
            // characters are saved.
            m_liste.SetPasswordSaved(QString());
        } else if (!m_liste.SetPasswordSaved(passwort.left(MaxLaenge))) {
            // No credential store: the password is not kept anywhere else.
            m_ctx.ZeigeMeldung(m_ctx.Text(588), mb::OkOnly | mb::Information, m_ctx.Text(7));
        }
    } catch (const std::exception &e) {
        // Any exception ends in one critical message; LoginSucceeded keeps whatever it had been
        // set to.
        m_ctx.ZeigeMeldung(QStringLiteral("1: ") + QString::fromLocal8Bit(e.what()), mb::Critical,
                           QStringLiteral("Password"));
    }
}

void PasswortEingabe::Abbrechen()
{
    LoginSucceeded = false;
    senden(QString());
}
