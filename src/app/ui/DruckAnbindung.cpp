/*
 * Routes every print request to one modal print dialog. The constructor sets the MDI toolbar's
 * print callback and the Drucken hooks of the logger and child-window managers. Each per-window
 * method looks up its slot and builds a BerichtQuelle from that window; an empty or closed slot
 * prints nothing. dialog then runs frm_Print over that source and the shared print service.
 */
#include "app/ui/DruckAnbindung.h"

#include "app/Hauptsteuerung.h"
#include "app/ui/KindFensterVerwaltung.h"
#include "app/ui/LoggerFensterVerwaltung.h"
#include "app/ui/MDI.h"
#include "base/Kontext.h"
#include "diagrams/ui/frm_Diagramm.h"
#include "functions/ui/frm_Funktion.h"
#include "logger/ui/frm_Logger.h"
#include "print/BerichtQuellen.h"
#include "print/DruckDialog.h"
#include "print/ui/DiagrammDruck.h"
#include "print/ui/frm_Print.h"

#include <memory>

DruckAnbindung::DruckAnbindung(Kontext &ctx, MDI &mdi, Hauptsteuerung &steuerung, LoggerFensterVerwaltung &logger,
                               KindFensterVerwaltung &kinder)
    : m_ctx(ctx), m_mdi(mdi), m_steuerung(steuerung), m_logger(logger), m_kinder(kinder), m_dienst(ctx, &mdi),
      m_dateiDialog(&mdi)
{
    mdi.befehle.drucken = [this] { aktivesFenster(); };
    logger.Drucken = [this](int slot) { this->logger(slot); };
    // Any kind other than Diagramm is treated as a function window.
    kinder.Drucken = [this](KindFensterUmgebung::Art art, int slot) {
        if (art == KindFensterUmgebung::Art::Diagramm)
            diagramm(slot);
        else
            funktion(slot);
    };
}

void DruckAnbindung::aktivesFenster()
{
    using Art = Hauptsteuerung::FensterArt;
    switch (m_steuerung.aktiv.art) {
    case Art::Logger: logger(m_steuerung.aktiv.index); break;
    case Art::Funktion: funktion(m_steuerung.aktiv.index); break;
    case Art::Diagramm: diagramm(m_steuerung.aktiv.index); break;
    // With no active window, the dialog still opens, over an empty source.
    case Art::Keins: dialog(BerichtQuelle()); break;
    }
}

void DruckAnbindung::logger(int slot)
{
    if (const frm_Logger *f = m_logger.fenster(slot))
        dialog(berichtquellen::logger(m_ctx, f->modell(), f->caption()));
}

void DruckAnbindung::funktion(int slot)
{
    if (const frm_Funktion *f = m_kinder.funktionsFenster(slot))
        dialog(berichtquellen::funktion(m_ctx, f->modell()));
}

void DruckAnbindung::diagramm(int slot)
{
    if (frm_Diagramm *d = m_kinder.diagrammFenster(slot))
        dialog(berichtquellen::diagramm(m_ctx, d->MyName(), d->caption(), *d, m_kinder,
                                        std::make_shared<DiagrammDruck>(d->Diagram1)));
}

void DruckAnbindung::dialog(BerichtQuelle quelle)
{
    // The core uses whichever file dialog setzeDateiDialog last chose.
    DruckDialog kern(m_ctx, m_dienst, m_dateiDialogInBenutzung);
    kern.quelle = std::move(quelle);
    frm_Print form(m_ctx, kern, &m_mdi);
    form.exec();
    // Once the modal dialog closes, the main window's menus are evaluated again.
    m_steuerung.PruefeMenues();
}
