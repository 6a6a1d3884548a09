#pragma once
#include <QString>

// What dialling needs from the password dialog and the connection list: the
// saved password of the current connection (scrambled form, empty or "0"
// when none or when it cannot be had: dialling then asks instead) and the
// dialog itself, which sends the typed password to the bus library and
// reports whether the remote side accepted it.
class PasswortAbfrage
{
public:
    virtual ~PasswortAbfrage() = default;
    virtual QString gespeichertesPasswort() = 0;
    // Shows the dialog modally; true when the login succeeded.
    virtual bool abfragen() = 0;
};
