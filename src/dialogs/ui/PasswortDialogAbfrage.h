#pragma once
// What dialling needs for a remote converter that asks for a password: the
// saved password of the current connection (from the credential store) and
// the password dialog.
#include "bus/PasswortAbfrage.h"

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
    QString gespeichertesPasswort() override;
    // Shows the password dialog modally; true when the login succeeded.
    bool abfragen() override;

    // Runs the dialog (exec by default; a test answers instead).
    std::function<int(frm_Password &)> ausfuehren;

private:
    Kontext &m_ctx;
    QWidget *m_eltern;
};
