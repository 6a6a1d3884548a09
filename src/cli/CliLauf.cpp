/*
 * Builds a run's own context from the program's, with its own settings, time zone and workspace.
 * verbinden picks a bus if none is set, creates the bus connection and opens the named connection.
 * loggerFinden fills a logger list from the saved one or from a search, turning the search's wait
 * texts into notes. verbinden must come before loggerFinden and verbindung(), which use the
 * connection it creates. The destructor closes every logger slot, then the connection.
 */
#include "cli/CliLauf.h"

#include "ablauf/LoggerSuche.h"
#include "bus/BusVerbindung.h"
#include "cli/CliAnschluss.h"
#include "cli/CliMeldungen.h"
#include "cli/CliOptionen.h"

#include <QThread>

CliLauf::CliLauf(const Kontext &programm, Schluesselbund *schluesselbund, Notiz notiz, Meldungen &meldungen,
                 Fortschritt *fortschritt)
    : ctx(programm), einstellungen(ctx), zeitzone(ctx.uhr), arbeit(ctx), m_schluesselbund(schluesselbund),
      m_notiz(std::move(notiz))
{
    // The copied context is pointed at this run's own parts; no connection exists until verbinden.
    ctx.meldungen = &meldungen;
    ctx.fortschritt = fortschritt;
    ctx.einstellungen = &einstellungen;
    ctx.zeitzone = &zeitzone;
    ctx.verbindung = nullptr;
    zeitzone.ZeitzoneLesen();
    // A read-out applies the comment template as the program's does.
    einstellungen.ReadStandardCommentOptions();
}

CliLauf::~CliLauf()
{
    // The sessions go before the connection they talk over.
    for (int i = 1; i <= arbeit.loggerObergrenze(); ++i)
        arbeit.loggerSchliessen(i);
    if (m_verbindung)
        m_verbindung->SchliesseAnschluss();
}

QString CliLauf::anschlussName() const
{
    return m_anschluss ? m_anschluss->name : QString();
}

bool CliLauf::verbinden(const CliOptionen &o)
{
    // A bus the program's context already has is kept as is; only otherwise is one chosen from
    // options and settings.
    if (!ctx.bus) {
        m_auswahl = BusAuswahl::waehle(ctx, *ctx.speicher, o.busBibliothek, o.busSzenario,
                                       BusAuswahl::Ersatz::NichtFuerOption);
        // With an error but a usable library and no scenario asked for, the note is given and the
        // run goes on with that library.
        if (!m_auswahl.fehler().isEmpty()) {
            m_notiz(m_auswahl.fehler());
            // Working on another bus than the one asked for would mislead.
            if (!m_auswahl.bibliothek() || !o.busSzenario.isEmpty())
                return false;
        }
        ctx.bus = m_auswahl.bibliothek();
    }
    m_verbindung = std::make_unique<BusVerbindung>(ctx);
    ctx.verbindung = m_verbindung.get();
    m_anschluss = std::make_unique<CliAnschluss>(ctx, m_schluesselbund);
    return m_anschluss->oeffnen(o, *m_verbindung, m_notiz);
}

int CliLauf::loggerFinden(const CliOptionen &o, const CliMeldungen &meldungen, LoggerListe &liste)
{
    LoggerSuche suche(ctx, liste);
    suche.AnschlussName = anschlussName();
    suche.ListeSpeichern = !o.verbindung.isEmpty();
    suche.KonverterArt = m_verbindung->Konverter();
    suche.Caption = ctx.Text(2);
    // The wait texts of a search become progress lines; waiting sleeps.
    QString letzter;
    suche.auffrischen = [&] {
        if (!suche.WarteSichtbar || suche.WarteText == letzter)
            return;
        letzter = suche.WarteText;
        m_notiz(letzter);
    };
    suche.warte = [](double sekunden) {
        if (sekunden > 0)
            QThread::msleep(static_cast<unsigned long>(sekunden * 1000.0));
    };
    // When loading the saved list gives no count above zero, the list is emptied.
    if (suche.gespeicherteLaden() <= 0)
        liste.eintraege.clear();
    // --recent takes the saved list as it is and never searches.
    if (o.suchart == CliOptionen::Suchart::Letzte) {
        if (liste.eintraege.isEmpty()) {
            m_notiz(ctx.Text(466));
            return 1;
        }
        return 0;
    }
    if (o.suchart == CliOptionen::Suchart::Gespeichert) {
        einstellungen.ReadFastOpenOption();
        suche.Fast = einstellungen.FastOpen != 0;
    } else {
        suche.Fast = o.suchart == CliOptionen::Suchart::Schnell;
    }
    // Messages are counted before the search. If the search adds one, the last one's first line
    // says why nothing was found: e.g. 2 before and 3 after names the third.
    const qsizetype gezeigt = meldungen.ersteZeilen.size();
    suche.Suchen();
    if (liste.eintraege.isEmpty()) {
        // The search said why (a check message, an unanswered question):
        // its first line ends the run.
        m_notiz(meldungen.ersteZeilen.size() > gezeigt ? meldungen.ersteZeilen.last() : ctx.Text(750));
        return 1;
    }
    return 0;
}
