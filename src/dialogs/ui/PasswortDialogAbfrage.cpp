#include "dialogs/ui/PasswortDialogAbfrage.h"

#include "base/Kontext.h"
#include "bus/PasswortForm.h"
#include "dialogs/ui/RanconnListe.h"
#include "dialogs/ui/frm_Password.h"
#include "ranconn/CL_Connections.h"
#include "texts/Ansi.h"

QString PasswortDialogAbfrage::gespeichertesPasswort()
{
    ranconn::CL_Connections liste;
    QString klar;
    if (liste.GespeichertesPasswort(klar) != ranconn::Tresor::Ergebnis::Ok)
        return QString();
    QByteArray bytes = ansi::kodieren(klar, ansi::fuerSprache(m_ctx.Sprachbasis));
    const QString form = passwort::Verschluesseln(bytes, passwort::Schluessel(m_ctx.speicher));
    bytes.fill('\0');
    klar.fill(QLatin1Char('\0'));
    return form;
}

bool PasswortDialogAbfrage::abfragen()
{
    ranconn::CL_Connections connections;
    RanconnListe liste(connections);
    frm_Password dialog(m_ctx, liste, connections.GetPasswordSaved(), m_eltern);
    if (ausfuehren)
        ausfuehren(dialog);
    else
        dialog.exec();
    return dialog.LoginSucceeded();
}
