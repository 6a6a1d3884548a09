#pragma once
// What dialling needs for a remote converter that asks for a password: the
// saved password of the current connection (from the credential store) and
// the password dialog.
#include "bus/PasswortAbfrage.h"

#include <QString>

#include <functional>

class QWidget;
class frm_Password;
struct Kontext;

class PasswortDialogAbfrage final : public PasswortAbfrage
{
public:
    explicit PasswortDialogAbfrage(Kontext &ctx, QWidget *eltern = nullptr) : m_ctx(ctx), m_eltern(eltern) {}

    // The bus connection takes a saved password in the record's scrambled
    // form; it is formed here, in memory only, from the credential store.
    // Empty when the store does not give it out; abfragen() then says so.
    QString gespeichertesPasswort() override;
    // Shows the password dialog modally (after the message why a saved
    // password could not be used, if it could not); true when the login succeeded.
    bool abfragen() override;

    // Runs the dialog (exec by default; a test answers instead).
    std::function<int(frm_Password &)> ausfuehren;

private:
    Kontext &m_ctx;
    QWidget *m_eltern;
    QString m_nichtLesbar;   // why the saved password could not be used
};
