/*
 * Runs a search on a borrowed context. The constructor saves the context's settings, zone, bus and
 * connection pointers and installs its own settings and zone. finden chooses the bus, opens the
 * connection, and drives a windowless LoggerVerbinden core through a CliAnsicht to load or search
 * loggers into kern().Liste. The destructor undoes this in reverse: it unloads the core, closes
 * the connection, then restores the saved pointers.
 */
#include "cli/CliLoggerSuche.h"

#include "base/Kontext.h"
#include "cli/CliMeldungen.h"
#include "cli/CliOptionen.h"

CliLoggerSuche::CliLoggerSuche(Kontext &ctx, Schluesselbund *schluesselbund, Notiz notiz)
    : einstellungen(ctx), zeitzone(ctx.uhr), m_ctx(ctx), m_vorherEinstellungen(ctx.einstellungen), m_vorherZeitzone(ctx.zeitzone),
      m_vorherBus(ctx.bus), m_vorherVerbindung(ctx.verbindung), m_schluesselbund(schluesselbund),
      m_notiz(std::move(notiz))
{
    ctx.einstellungen = &einstellungen;
    zeitzone.ZeitzoneLesen();
    ctx.zeitzone = &zeitzone;
}

CliLoggerSuche::~CliLoggerSuche()
{
    // The core is unloaded before the connection it used is closed.
    if (m_kern)
        m_kern->Entladen();
    if (m_verbindung)
        m_verbindung->SchliesseAnschluss();
    m_ctx.einstellungen = m_vorherEinstellungen;
    m_ctx.zeitzone = m_vorherZeitzone;
    m_ctx.bus = m_vorherBus;
    m_ctx.verbindung = m_vorherVerbindung;
}

int CliLoggerSuche::finden(const CliOptionen &o, const CliMeldungen &meldungen)
{
    // Unlike a run that inherits a bus, the bus is always chosen here; it replaces the context's
    // bus until the destructor restores it.
    m_auswahl = BusAuswahl::waehle(m_ctx, *m_ctx.speicher, o.busBibliothek, o.busSzenario,
                                   BusAuswahl::Ersatz::NichtFuerOption);
    if (!m_auswahl.fehler().isEmpty()) {
        m_notiz(m_auswahl.fehler());
        // Searching another bus than the one asked for would mislead.
        if (!m_auswahl.bibliothek() || !o.busSzenario.isEmpty())
            return -1;
    }
    m_ctx.bus = m_auswahl.bibliothek();
    m_verbindung = std::make_unique<BusVerbindung>(m_ctx);
    m_ctx.verbindung = m_verbindung.get();

    m_anschluss = std::make_unique<CliAnschluss>(m_ctx, m_schluesselbund);
    if (!m_anschluss->oeffnen(o, *m_verbindung, m_notiz))
        return -1;

    m_ansicht = std::make_unique<CliAnsicht>(m_notiz);
    m_kern = std::make_unique<LoggerVerbinden>(m_ctx, *m_ansicht);
    // The view reads the core's wait texts, so it must know the core before Laden or Suchen runs.
    m_ansicht->setzeDialog(m_kern.get());
    LoggerVerbinden &kern = *m_kern;
    kern.AnschlussName = m_anschluss->name;
    kern.ListeSpeichern = !o.verbindung.isEmpty();
    kern.KonverterArt = m_verbindung->Konverter();
    // The saved list is loaded first, so --recent can answer without a search.
    kern.Laden();
    if (o.suchart == CliOptionen::Suchart::Letzte) {
        if (kern.Liste.eintraege.isEmpty()) {
            m_notiz(m_ctx.Text(466));
            return 1;
        }
        return 0;
    }
    if (o.suchart == CliOptionen::Suchart::Gespeichert) {
        einstellungen.ReadFastOpenOption();
        kern.Fast = einstellungen.FastOpen != 0;
    } else {
        kern.Fast = o.suchart == CliOptionen::Suchart::Schnell;
    }
    const qsizetype gezeigt = meldungen.ersteZeilen.size();
    kern.Suchen();
    if (kern.Liste.eintraege.isEmpty()) {
        // The search said why (a check message, an unanswered question):
        // its first line ends the run.
        m_notiz(meldungen.ersteZeilen.size() > gezeigt ? meldungen.ersteZeilen.last() : m_ctx.Text(750));
        return 1;
    }
    return 0;
}
