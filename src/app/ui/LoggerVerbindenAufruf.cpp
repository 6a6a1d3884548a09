/*
 * Runs the connect dialog modally on the stack and tracks it through a QPointer while it runs, so
 * the main window can ask whether it is loaded or holds the connection and can unload it. Outside
 * a call to zeigen, geladen and haeltVerbindung answer false and entladen does nothing.
 */
#include "app/ui/LoggerVerbindenAufruf.h"

#include "app/Hauptsteuerung.h"
#include "dialogs/ui/frm_LoggerVerbinden.h"

LoggerVerbindenAufruf::LoggerVerbindenAufruf(Kontext &ctx, Hauptsteuerung &steuerung, LoggerFensterOeffner &oeffner,
                                             QWidget *eltern)
    : m_ctx(ctx), m_steuerung(steuerung), m_oeffner(oeffner), m_eltern(eltern)
{
}

bool LoggerVerbindenAufruf::zeigen(const QString &anschlussName, bool fuerAutoread, AutoreadAuswahl auswahl)
{
    if (m_dialog)
        return false;   // one at a time
    frm_LoggerVerbinden dialog(m_ctx, &m_oeffner, m_eltern);
    m_dialog = &dialog;
    LoggerVerbinden &kern = dialog.kern();
    kern.AnschlussName = anschlussName;
    kern.LoggerFuerAutoread = fuerAutoread;
    kern.AutoreadAuswahl = std::move(auswahl);
    kern.PruefeAnschluss = [this] { m_steuerung.PruefeAnschluss(); };
    kern.PruefeMenues = [this] { m_steuerung.PruefeMenues(); };
    // Blocks until the dialog is unloaded; m_dialog is set just before and cleared just after, so
    // the other methods reach the dialog only during this call.
    dialog.ausfuehren();
    m_dialog = nullptr;
    return !kern.Cancelled;
}

bool LoggerVerbindenAufruf::geladen() const
{
    return m_dialog && m_dialog->kern().Geladen;
}

bool LoggerVerbindenAufruf::haeltVerbindung() const
{
    return m_dialog && m_dialog->kern().HaeltVerbindung();
}

void LoggerVerbindenAufruf::entladen()
{
    if (m_dialog)
        m_dialog->kern().Entladen();
}
