/*
 * Adapts the library's connection control to the program's Anschlussliste interface. Most getters
 * and SettingsSave forward unchanged to the wrapped control. Only the stored-password query
 * translates the library's vault results into the program's PasswortStand values.
 */
#include "dialogs/ui/RanconnListe.h"

#include "ranconn/CL_Connections.h"

QString RanconnListe::GetName() const { return m_liste.GetName(); }
QString RanconnListe::GetNumber() const { return m_liste.GetNumber(); }
bool RanconnListe::GetAutoOffHookEnabled() const { return m_liste.GetAutoOffHookEnabled(); }
int16_t RanconnListe::GetAutoOffHookTime() const { return m_liste.GetAutoOffHookTime(); }
int16_t RanconnListe::GetConverter() const { return m_liste.GetConverter(); }
bool RanconnListe::GetConnectionIsRemote() const { return m_liste.GetConnectionIsRemote(); }
int32_t RanconnListe::GetAdditionalDelay() const { return m_liste.GetAdditionalDelay(); }
QString RanconnListe::GetRemoteInitString() const { return m_liste.GetRemoteInitString(); }
int16_t RanconnListe::GetPort() const { return m_liste.GetPort(); }
int16_t RanconnListe::ItemCount() const { return m_liste.ItemCount(); }
bool RanconnListe::SettingsSave() { return m_liste.SettingsSave(); }

// The out parameter is cleared before anything else, so it starts empty whatever happens next. An
// empty saved-password mark means no password was saved, so the vault is not asked at all.
// Otherwise Ok gives Bereit, NichtGefunden gives NichtImSpeicher, and KeinTresor falls through to
// KeinSpeicher.
Anschlussliste::PasswortStand RanconnListe::GespeichertesPasswort(QString &passwort) const
{
    passwort.clear();
    if (m_liste.GetPasswordSaved().isEmpty())
        return PasswortStand::Keins;
    switch (m_liste.GespeichertesPasswort(passwort)) {
    case ranconn::Tresor::Ergebnis::Ok: return PasswortStand::Bereit;
    case ranconn::Tresor::Ergebnis::NichtGefunden: return PasswortStand::NichtImSpeicher;
    case ranconn::Tresor::Ergebnis::KeinTresor: break;
    }
    return PasswortStand::KeinSpeicher;
}

bool RanconnListe::SetPasswordSaved(const QString &passwort)
{
    return m_liste.SetPasswordSaved(passwort);
}
