#pragma once
// The connection list as the program reads it: the control Connections1 of
// the connection configuration dialog, or any other view of the same store.
// The Get... members report the stored current connection.
#include <QString>

#include <cstdint>

class Anschlussliste
{
public:
    virtual ~Anschlussliste() = default;
    virtual QString GetName() const = 0;
    virtual QString GetNumber() const = 0;
    virtual bool GetAutoOffHookEnabled() const = 0;
    virtual int16_t GetAutoOffHookTime() const = 0;
    virtual int16_t GetConverter() const = 0;
    virtual bool GetConnectionIsRemote() const = 0;
    virtual int32_t GetAdditionalDelay() const = 0;
    virtual QString GetRemoteInitString() const = 0;
    virtual int16_t GetPort() const = 0;
    virtual int16_t ItemCount() const = 0;
    virtual bool SettingsSave() = 0;
    // The saved password of the current connection, as far as the credential
    // store gives it out: `passwort` is filled only for Bereit.
    enum class PasswortStand {
        Keins,            // none saved for the connection
        Bereit,           // saved and given out
        KeinSpeicher,     // saved, but no credential store answers
        NichtImSpeicher,  // saved, but the store holds none under the name
    };
    virtual PasswortStand GespeichertesPasswort(QString &passwort) const = 0;
    // Saves the password of the current connection in the credential store;
    // an empty text forgets a saved one. False when it was to be saved and no
    // credential store took it.
    virtual bool SetPasswordSaved(const QString &passwort) = 0;
};
