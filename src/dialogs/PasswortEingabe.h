#pragma once
// The rules of the password dialog (frm_Password) without its widgets: the
// typed password goes to the remote converter; only after the converter took
// it is it saved, in the credential store, when the user asked for that.
#include <QString>

class Anschlussliste;
struct Kontext;

class PasswortEingabe
{
public:
    PasswortEingabe(Kontext &ctx, Anschlussliste &liste);

    // Sends the password. Accepted: saved when `speichern` (a store that
    // does not take it is reported), otherwise a saved one is forgotten.
    // Refused: the bus error is shown and nothing is saved.
    void Ok(const QString &passwort, bool speichern);
    // Sends an empty password, so that the remote side is not left waiting.
    void Abbrechen();

    bool LoginSucceeded = false;

    // At most this many characters go into the library's buffer.
    static constexpr int MaxLaenge = 255;

private:
    int16_t senden(const QString &passwort);

    Kontext &m_ctx;
    Anschlussliste &m_liste;
};
