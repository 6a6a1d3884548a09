/*
 * Shows the language dialog modally, and runs the connection dialog's callback or marks it due
 * when none is wired.
 */
#include "app/ui/ProgrammStartDialoge.h"

#include "app/ui/frm_ConfigSprache.h"

void ProgrammStartDialoge::zeigeSprachDialog()
{
    frm_ConfigSprache dialog(m_ctx);
    dialog.exec();
}

void ProgrammStartDialoge::zeigeAnschlussDialog()
{
    if (anschlussDialog)
        anschlussDialog();
    else
        anschlussDialogFaellig = true;
}
