/*
 * Declares the adapter whose methods all forward to one library connection control, held by
 * reference.
 */
#pragma once
// The program's view of the connection list over the library's control.
#include "dialogs/Anschlussliste.h"

namespace ranconn {
class CL_Connections;
}

class RanconnListe final : public Anschlussliste
{
public:
    // Only a reference is kept, so the control must outlive this object. frm_ConfigAnschluss meets
    // this by binding it to its own Connections1 child, which Qt destroys after the dialog's
    // members.
    explicit RanconnListe(ranconn::CL_Connections &liste) : m_liste(liste) {}
    QString GetName() const override;
    QString GetNumber() const override;
    bool GetAutoOffHookEnabled() const override;
    int16_t GetAutoOffHookTime() const override;
    int16_t GetConverter() const override;
    bool GetConnectionIsRemote() const override;
    int32_t GetAdditionalDelay() const override;
    QString GetRemoteInitString() const override;
    int16_t GetPort() const override;
    int16_t ItemCount() const override;
    bool SettingsSave() override;
    PasswortStand GespeichertesPasswort(QString &passwort) const override;
    bool SetPasswordSaved(const QString &passwort) override;

private:
    ranconn::CL_Connections &m_liste;
};
