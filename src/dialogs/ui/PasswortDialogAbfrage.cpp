/*
 * Gives dialling the saved password of the current connection in its scrambled record form and
 * shows the password dialog. When the credential store gives nothing out, gespeichertesPasswort
 * keeps the reason, and the next abfragen shows it once before the dialog.
 */
#include "dialogs/ui/PasswortDialogAbfrage.h"

#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "bus/PasswortForm.h"
#include "dialogs/ui/RanconnListe.h"
#include "dialogs/ui/frm_Password.h"
#include "ranconn/CL_Connections.h"
#include "texts/Ansi.h"

QString PasswortDialogAbfrage::gespeichertesPasswort()
{
    ranconn::CL_Connections connections;
    RanconnListe liste(connections);
    QString klar;
    const Anschlussliste::PasswortStand stand = liste.GespeichertesPasswort(klar);
    // Anything but Bereit returns empty; no password at all leaves no message, any other state
    // keeps a text naming the connection.
    if (stand != Anschlussliste::PasswortStand::Bereit) {
        // Dialling asks instead; the dialog first says why.
        m_nichtLesbar = stand == Anschlussliste::PasswortStand::Keins
                            ? QString()
                            : passwort::NichtLesbarText(m_ctx, stand == Anschlussliste::PasswortStand::KeinSpeicher,
                                                        liste.GetName());
        return QString();
    }
    // The clear text and its bytes are overwritten as soon as the scrambled form exists.
    QByteArray bytes = ansi::kodieren(klar, ansi::fuerSprache(m_ctx.Sprachbasis));
    const QString form = passwort::Verschluesseln(bytes, passwort::Schluessel(m_ctx.speicher));
    bytes.fill('\0');
    klar.fill(QLatin1Char('\0'));
    return form;
}

bool PasswortDialogAbfrage::abfragen()
{
    // The reason is shown once and then forgotten.
    if (!m_nichtLesbar.isEmpty()) {
        m_ctx.ZeigeMeldung(m_nichtLesbar, mb::OkOnly | mb::Exclamation, m_ctx.Text(7));
        m_nichtLesbar.clear();
    }
    ranconn::CL_Connections connections;
    RanconnListe liste(connections);
    // A fresh connection list each time; the dialog starts from whether a password is saved.
    frm_Password dialog(m_ctx, liste, connections.GetPasswordSaved(), m_eltern);
    // A test hook answers instead of exec when set.
    if (ausfuehren)
        ausfuehren(dialog);
    else
        dialog.exec();
    return dialog.LoginSucceeded();
}
