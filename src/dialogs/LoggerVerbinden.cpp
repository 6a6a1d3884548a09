/*
 * The connect dialog's logic without widgets: it loads the logger list kept for the connection,
 * searches the bus through its LoggerSuche, opens or hands over the ticked loggers on OK, and
 * polls a modem line. The constructor wires the search's callbacks back into the dialog's fields
 * and view, and suche() copies the dialog's options into the search before each use. Laden must
 * come before Aktivieren, which searches when the list is empty. A Beschaeftigung guard counts
 * running handlers so that Ok, Abbrechen, VerbindungTrennen and RemotePolling stay out while
 * another one lets events run. Entladen clears the main timer's flag and tells the view.
 */
#include "dialogs/LoggerVerbinden.h"

#include "base/Einstellungen.h"
#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Uhr.h"
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "logger/KanalKennung.h"
#include "dialogs/LoggerFensterOeffner.h"
#include "dialogs/VerbindenAnsicht.h"

#include <algorithm>

namespace {
// The progress window while the ticked loggers are opened.
constexpr int TextVerbindenTitel = 250, TextLoggerVon = 628;
} // namespace

// Counts the handlers under way, so that the modem polling keeps out of a
// search or an OK that lets events run.
struct LoggerVerbinden::Beschaeftigung
{
    // The count rises here and falls in the destructor, so every return from a handler, early ones
    // included, releases it; copying is deleted so one guard always means exactly one increment.
    explicit Beschaeftigung(LoggerVerbinden &d) : m_d(d) { ++m_d.m_beschaeftigt; }
    ~Beschaeftigung() { --m_d.m_beschaeftigt; }
    Beschaeftigung(const Beschaeftigung &) = delete;
    Beschaeftigung &operator=(const Beschaeftigung &) = delete;
    LoggerVerbinden &m_d;
};

// The search gets the context and the dialog's own Liste, so both work on one list; without a
// connection KonverterArt stays 0 and the "fast" box is hidden.
LoggerVerbinden::LoggerVerbinden(Kontext &ctx, VerbindenAnsicht &ansicht, LoggerFensterOeffner *oeffner)
    : m_ctx(ctx), m_ansicht(ansicht), m_oeffner(oeffner), m_suche(ctx, Liste)
{
    if (m_ctx.verbindung)
        KonverterArt = m_ctx.verbindung->Konverter();
    // What the search shows, the dialog shows.
    m_suche.auffrischen = [this] {
        // The view shows the dialog's fields, so the search's wait state is copied over before the
        // view repaints.
        WarteText = m_suche.WarteText;
        WarteSichtbar = m_suche.WarteSichtbar;
        m_ansicht.auffrischen();
    };
    m_suche.warte = [this](double sekunden) { m_ansicht.warte(sekunden); };
    // A search disables OK, and a remote one also the close button; listeFertig enables OK again,
    // and the close button only on a modem line.
    m_suche.suchBeginn = [this](bool fern) {
        OkAktiv = false;
        if (fern)
            TrennenAktiv = false;
    };
    m_suche.listeFertig = [this] {
        OkAktiv = true;
        if (Modemleitung())
            TrennenAktiv = true;
    };
    // Without an opener there are no live windows, which counts as closed.
    m_suche.liveLoggerSchliessen = [this] { return !m_oeffner || m_oeffner->liveFensterSchliessen(); };
    m_suche.verbindungBeendet = [this] { Entladen(); };
    m_suche.pruefeMenues = [this] {
        if (PruefeMenues)
            PruefeMenues();
    };
}

LoggerSuche &LoggerVerbinden::suche()
{
    // The options are copied on every call, so a change on the form since the last search (the
    // "fast" box, for instance) applies to the next one.
    m_suche.AnschlussName = AnschlussName;
    m_suche.KonverterArt = KonverterArt;
    m_suche.Fast = Fast;
    m_suche.ListeSpeichern = ListeSpeichern;
    m_suche.Caption = Caption;
    m_suche.WarteText = WarteText;
    m_suche.WarteSichtbar = WarteSichtbar;
    return m_suche;
}

LoggerVerbinden::~LoggerVerbinden()
{
    // Only while still loaded; Entladen has already cleared the flag otherwise.
    if (Geladen)
        m_ctx.flags.VerbindenDialogAktiv = false;
}

BusVerbindung &LoggerVerbinden::verbindung() const
{
    Q_ASSERT(m_ctx.verbindung);
    return *m_ctx.verbindung;
}

bool LoggerVerbinden::Modemleitung() const
{
    return m_ctx.verbindung && m_ctx.verbindung->FernverbindungOffen;
}

void LoggerVerbinden::warteZeiger(bool an)
{
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(an);
}

void LoggerVerbinden::setzeHaken(int zeile, bool an)
{
    // Rows outside the list are ignored.
    if (zeile >= 0 && zeile < Liste.eintraege.size())
        Liste.eintraege[zeile].Checked = an;
}

void LoggerVerbinden::Laden()
{
    Geladen = true;
    // Reset so that HaeltVerbindung is true again for a reloaded dialog.
    m_fertig = false;
    // The main timer leaves the loggers alone while this dialog is loaded:
    // a search lets events run and must not share the bus with the polling.
    m_ctx.flags.VerbindenDialogAktiv = true;
    Caption = m_ctx.Text(LoggerFuerAutoread ? 23 : 2);
    // Nothing stored (0 or a negative count) empties the list and defers a search to Aktivieren;
    // OK is enabled only when there are entries.
    const int gelesen = suche().gespeicherteLaden();
    if (gelesen <= 0) {
        Liste.eintraege.clear();
        SucheBeimAktivieren = true;
    }
    OkAktiv = !Liste.eintraege.isEmpty();
    TrennenAktiv = true;
    m_ansicht.auffrischen();
    if (Modemleitung() && m_ctx.meldungen)
        m_ctx.meldungen->piep();
}

void LoggerVerbinden::Aktivieren()
{
    // Each activation clears Cancelled and takes "fast" from the stored option.
    Cancelled = false;
    if (m_ctx.einstellungen) {
        m_ctx.einstellungen->ReadFastOpenOption();
        Fast = m_ctx.einstellungen->FastOpen != 0;
    }
    m_ansicht.auffrischen();
    if (Liste.eintraege.isEmpty() && SucheBeimAktivieren) {
        // Cleared before the search, so a later activation does not search again.
        SucheBeimAktivieren = false;
        Suchen();
    }
}

void LoggerVerbinden::NeueSucheKlick()
{
    if (!m_ctx.verbindung)
        return;
    // Unless "fast" or on a modem line, a reset goes to all addresses before the search; its
    // status and values are ignored.
    if (!Fast && !Modemleitung()) {
        int16_t status = 0;
        double wert = 0;
        int32_t nummer = 0;
        verbindung().Uebertragen(kv::adresse::Alle, kv::befehl::Ruecksetzen, status, wert, nummer);
    }
    if (m_ctx.einstellungen) {
        m_ctx.einstellungen->FastOpen = Fast ? 1 : 0;
        m_ctx.einstellungen->SaveFastOpenOption();
    }
    Suchen();
}

void LoggerVerbinden::Suchen()
{
    if (!m_ctx.verbindung)
        return;
    // Holds the count while the search lets events run, keeping the other handlers out.
    Beschaeftigung b(*this);
    suche().Suchen();
}

bool LoggerVerbinden::okFuerEintrag(int i, bool &schleifeVerlassen)
{
    // Returns false only when the user picks Cancel after a logger did not answer;
    // schleifeVerlassen skips the remaining ticked loggers. A logger that already has a live
    // window only gets focus.
    LoggerListenEintrag &e = Liste.eintraege[i];
    if (m_oeffner && m_oeffner->fokusAufLiveFenster(e.Address))
        return true;
    BusVerbindung &v = verbindung();
    if (!v.AnschlussOffen) {
        schleifeVerlassen = true;
        return true;
    }
    m_ansicht.warte(0.2);
    // For any converter kind but 1, a positive Pavor probe shows text 747, saves the list and ends
    // the loop.
    if (KonverterArt != 1 && LoggerSuche::pavorDa(m_suche.pavorProbe())) {
        m_ctx.ZeigeMeldung(m_suche.pruefText(m_ctx.Text(747), {}), mb::OkOnly | mb::Exclamation, Caption);
        Cancelled = true;
        suche().listeSpeichern();
        schleifeVerlassen = true;
        return true;
    }
    int16_t status = 0;
    double wert = 0;
    int32_t id = 0;
    const int16_t r = v.Uebertragen(e.Address, kv::befehl::IdNummer, status, wert, id);
    // No answer: OK goes on with the next ticked logger, Cancel returns false; Cancelled stays set
    // either way.
    if (r == kv::KeineAntwort) {
        Cancelled = true;
        const int antwort = m_ctx.ZeigeMeldung(m_suche.pruefText(m_ctx.Text(729) + QStringLiteral(": ") + e.Type, {753, 754}),
                                               mb::OkCancel | mb::Exclamation, m_ctx.Text(2));
        // Cancel: back to the dialog, this OK ends here.
        return antwort != mb::Cancel;
    }
    // Another negative result shows the bus error text; with converter kind 6 and a collision the
    // message also names the address.
    if (r < 0) {
        QString zusatz;
        if (KonverterArt == 6 && kv::IstKollision(r))
            zusatz = m_ctx.Text(756) + QLatin1Char(' ') + QString::number(e.Address) + QStringLiteral("?\n")
                     + m_ctx.Text(757);
        m_ctx.ZeigeMeldung(m_suche.pruefText(v.BusFehlerText(r), {753, 754}, zusatz), mb::OkOnly | mb::Exclamation,
                           m_ctx.Text(2) + QStringLiteral(": ") + e.Type);
        Cancelled = true;
        suche().listeSpeichern();
        schleifeVerlassen = true;
        return true;
    }
    // A window opens when the ID read matches the listed one, or whenever the list has fewer than
    // two entries, even with a different ID; otherwise a message names the address and no window
    // opens.
    if (id == e.ID || Liste.eintraege.size() < 2) {
        if (m_oeffner)
            m_oeffner->NeuesLoggerFenster(kennung::text(quint32(id)) + QLatin1Char(' ') + v.TypText(id), e.Address);
    } else {
        const QString text = m_ctx.Text(840) + QLatin1Char(' ') + QString::number(e.Address) + QLatin1Char(' ')
                             + m_ctx.Text(841);
        if (m_ctx.meldungen)
            m_ctx.meldungen->zeige(text, mb::OkOnly | mb::Exclamation, produkt::Name);
    }
    return true;
}

bool LoggerVerbinden::Ok()
{
    // While another handler runs, OK is refused and the dialog stays.
    if (!m_ctx.verbindung || Beschaeftigt())
        return false;
    Beschaeftigung b(*this);
    warteZeiger(true);
    // Hidden while windows open; the Cancel path shows it again.
    m_ansicht.verbergen();
    if (!Fast && !Modemleitung()) {
        int16_t status = 0;
        double wert = 0;
        int32_t nummer = 0;
        verbindung().Uebertragen(kv::adresse::Alle, kv::befehl::Ruecksetzen, status, wert, nummer);
    }
    // For Autoread no logger is contacted; the ticked (ID, address) pairs go to the callback in
    // list order.
    if (LoggerFuerAutoread) {
        QList<QPair<int32_t, int16_t>> auswahl;
        for (const LoggerListenEintrag &e : std::as_const(Liste.eintraege))
            if (e.Checked)
                auswahl.append({e.ID, e.Address});
        if (AutoreadAuswahl)
            AutoreadAuswahl(auswahl);
    } else {
        // One progress window for all ticked loggers: which one of how many,
        // named as the list shows it, before its first transfer.
        const auto anzahl = std::count_if(Liste.eintraege.cbegin(), Liste.eintraege.cend(),
                                          [](const LoggerListenEintrag &e) { return e.Checked; });
        // The destructor closes the progress window on every way out, the early return inside the
        // loop included; with no ticked logger there is no window at all.
        struct Anzeige
        {
            Fortschritt *f;
            ~Anzeige()
            {
                if (f)
                    f->schliessen();
            }
        } anzeige{anzahl > 0 ? m_ctx.fortschritt : nullptr};
        if (anzeige.f) {
            anzeige.f->zeigen();
            anzeige.f->setzeTitel(m_ctx.Text(TextVerbindenTitel));
            anzeige.f->restOben(true);
        }
        qsizetype nummer = 0;
        for (int i = 0; i < Liste.eintraege.size(); ++i) {
            const LoggerListenEintrag &e = Liste.eintraege[i];
            if (!e.Checked)
                continue;
            if (anzeige.f) {
                QString name = ZeilenText(e);
                // The first label is added unless it is empty or "---"; the counter runs over
                // ticked rows only, so the second of three ticked loggers gets the arguments 2 and
                // 3.
                if (e.Labels > 0 && !e.Label[0].isEmpty() && e.Label[0] != QLatin1String("---"))
                    name += QStringLiteral(" – ") + e.Label[0];
                anzeige.f->setzeRest(m_ctx.Text(TextLoggerVon).arg(++nummer).arg(anzahl) + QLatin1Char('\n') + name);
                anzeige.f->setzeWert(0);
                anzeige.f->auffrischen();
            }
            bool verlassen = false;
            if (!okFuerEintrag(i, verlassen)) {
                warteZeiger(false);
                m_ansicht.wiederZeigen();
                return false;
            }
            if (verlassen)
                break;
        }
    }
    // Reached also after the loop was broken off: the list is saved, and m_fertig makes
    // HaeltVerbindung false before the main window checks the connection.
    suche().listeSpeichern();
    m_ctx.flags.VerbindenDialogAktiv = false;
    // The dialog no longer holds the connection: without a logger window it ends.
    m_fertig = true;
    if (PruefeAnschluss)
        PruefeAnschluss();
    if (PruefeMenues)
        PruefeMenues();
    warteZeiger(false);
    Entladen();
    return true;
}

void LoggerVerbinden::Abbrechen()
{
    if (Beschaeftigt())
        return;
    // Cancelled is set before PruefeAnschluss, so the main window already sees the dialog as no
    // longer holding the connection.
    Cancelled = true;
    if (PruefeAnschluss)
        PruefeAnschluss();
    Entladen();
}

void LoggerVerbinden::VerbindungTrennen()
{
    if (!m_ctx.verbindung || Beschaeftigt())
        return;
    Beschaeftigung b(*this);
    verbindung().SchliesseAnschluss();
    // Live windows are closed only when the port really closed.
    if (!verbindung().AnschlussOffen && m_oeffner)
        m_oeffner->liveFensterSchliessen();
    Entladen();
}

void LoggerVerbinden::RemotePolling()
{
    // Runs only while loaded, idle, on a modem line and with a bus library; any result other than
    // no answer to the address read means the line is alive and nothing happens.
    if (!Geladen || Beschaeftigt() || !Modemleitung() || !m_ctx.bus)
        return;
    Beschaeftigung b(*this);
    int16_t status = 0;
    double wert = 0;
    int32_t nummer = -1;
    if (verbindung().Uebertragen(kv::adresse::Alle, kv::befehl::AdresseLesen, status, wert, nummer) != kv::KeineAntwort)
        return;
    const int16_t leitung = m_ctx.bus->KVModemCheckLine();
    // A line state from LeitungWeg to InitAbgelehnt is reported and the line hung up; otherwise
    // the user is asked, and Cancel keeps the line. Without a message service it hangs up without
    // asking.
    if (leitung >= kv::LeitungWeg && leitung <= kv::InitAbgelehnt) {
        if (m_ctx.meldungen)
            m_ctx.meldungen->zeige(m_ctx.Text(843), mb::OkOnly | mb::Exclamation, produkt::Name);
    } else if (m_ctx.meldungen
               && m_ctx.meldungen->zeige(m_ctx.Text(842), mb::OkCancel, produkt::Name) == mb::Cancel) {
        return;
    }
    verbindung().SchliesseAnschluss();
    Entladen();
}

void LoggerVerbinden::Entladen()
{
    // A second call does nothing, so the view is unloaded once.
    if (!Geladen)
        return;
    Geladen = false;
    m_ctx.flags.VerbindenDialogAktiv = false;
    m_ansicht.entladen();
}
