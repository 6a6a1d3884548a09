/*
 * Drives the main window's toolbar, menus and status panels from the state of the child windows,
 * and runs the periodic timer. Each method reads the three window lists through FensterListen,
 * writes the button states and panel texts kept here, and then emits ansichtGeaendert so the view
 * redraws. The timer tick runs Autoread, polls live loggers in turns within one interval's budget,
 * updates the connection panels and may close an idle remote line. The quit methods ask logger and
 * function windows in order and undo earlier answers when one refuses.
 */
#include "app/Hauptsteuerung.h"

#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Kontext.h"
#include "base/Zeittexte.h"
#include "base/Uhr.h"
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "logger/LoggerSitzung.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <exception>

namespace knopf {
// Maps a toolbar position to its fixed name. Any position without a case gives an empty string,
// which istTrenner reads as a separator.
QString beschreibung(int position)
{
    switch (position) {
    case Open: return QStringLiteral("open");
    case Save: return QStringLiteral("save");
    case Print: return QStringLiteral("print");
    case Search: return QStringLiteral("search");
    case Start: return QStringLiteral("start");
    case Stop: return QStringLiteral("stop");
    case Read: return QStringLiteral("read");
    case Clear: return QStringLiteral("clear");
    case Funktion: return QStringLiteral("funktion");
    case Diagram: return QStringLiteral("diagram");
    case Interface: return QStringLiteral("interface");
    case Info: return QStringLiteral("info");
    default: return QString();
    }
}

bool istTrenner(int position)
{
    return beschreibung(position).isEmpty();
}
} // namespace knopf

Hauptsteuerung::Hauptsteuerung(Kontext &ctx, FensterListen &listen, QObject *parent)
    : QObject(parent), m_ctx(ctx), m_listen(listen)
{
}

bool Hauptsteuerung::befehlErlaubt()
{
    // The activity time is stamped even when the command is refused; verbindungsPanels measures
    // the auto-disconnect countdown from it.
    if (m_ctx.uhr)
        m_ctx.LetzteAktivitaet = m_ctx.uhr->jetzt();
    return !m_ctx.flags.AuslesenAktiv;
}

void Hauptsteuerung::LoggerButtonsAus()
{
    // The highest-numbered open window showing a live logger becomes the active one. With none it
    // is KeinLoggerFenster, which keeps livePolling from running.
    AktivesLoggerFenster = KeinLoggerFenster;
    for (int i = m_listen.loggerObergrenze(); i >= 1; --i) {
        if (m_listen.loggerOffen(i) && m_listen.logger(i).fenster->zeigtLiveLogger()) {
            AktivesLoggerFenster = i;
            break;
        }
    }
    knoepfe[knopf::Save].aktiv = false;
    knoepfe[knopf::Print].aktiv = false;
    knoepfe[knopf::Clear].aktiv = false;
    knoepfe[knopf::Start].sichtbar = false;
    knoepfe[knopf::Stop].sichtbar = false;
    knoepfe[knopf::Read].sichtbar = false;
    emit ansichtGeaendert();
}

bool Hauptsteuerung::holtDaten(const LoggerFensterInfo *f) const
{
    // A window has data to read out when its logger holds stored data or, for a multi-recording
    // logger, at least one recording.
    return f->hatSpeicherDaten() || (f->istMultiAufnahme() && f->aufnahmeAnzahl() > 0);
}

void Hauptsteuerung::PruefeMenues()
{
    bool loggerGeladen = false;
    bool funktionGeladen = false;
    for (int i = 1; i <= m_listen.loggerObergrenze(); ++i)
        loggerGeladen = loggerGeladen || m_listen.loggerOffen(i);
    for (int i = 1; i <= m_listen.funktionObergrenze(); ++i)
        funktionGeladen = funktionGeladen || m_listen.funktionOffen(i);

    // Step 1: what the live loggers allow.
    bool live = false, lesbar = false, laeuft = false, loeschbar = false;
    // With no logger or function window loaded the loop is skipped, and Start, Read and Stop are
    // all hidden.
    if (loggerGeladen || funktionGeladen) {
        for (int i = 1; i <= m_listen.loggerObergrenze(); ++i) {
            if (!m_listen.loggerOffen(i))
                continue;
            const LoggerFensterInfo *f = m_listen.logger(i).fenster;
            if (!f->zeigtLiveLogger())
                continue;
            live = true;
            lesbar = lesbar || holtDaten(f);
            // Stop is offered for a logger that records and is not halted; Clear is offered for
            // one that holds stored data and is halted.
            laeuft = laeuft || (f->zeichnetAuf() && !f->angehalten());
            loeschbar = loeschbar || (f->hatSpeicherDaten() && f->angehalten());
        }
    }
    knoepfe[knopf::Start].sichtbar = live;
    knoepfe[knopf::Read].sichtbar = lesbar;
    knoepfe[knopf::Stop].sichtbar = laeuft;

    // Steps 2 and 3: save and print follow the active window. With no logger
    // or function window loaded the two keep their state.
    if (loggerGeladen || funktionGeladen) {
        bool speichern = false;
        bool drucken = false;
        if (aktiv.art == FensterArt::Logger && m_listen.loggerOffen(aktiv.index)) {
            const auto *f = m_listen.logger(aktiv.index).fenster;
            speichern = f->speichernAktiv();
            drucken = f->datenSaetze() > 0;
        } else if (aktiv.art == FensterArt::Funktion && m_listen.funktionOffen(aktiv.index)) {
            const auto *f = m_listen.funktion(aktiv.index).fenster;
            speichern = f->speichernAktiv();
            drucken = f->datenSaetze() > 0;
        } else if (aktiv.art == FensterArt::Diagramm && m_listen.diagrammOffen(aktiv.index)) {
            drucken = true;
        }
        knoepfe[knopf::Save].aktiv = speichern;
        knoepfe[knopf::Print].aktiv = drucken;
    } else if (aktiv.art == FensterArt::Diagramm && m_listen.diagrammOffen(aktiv.index)) {
        knoepfe[knopf::Print].aktiv = true;
    }

    // Step 4: diagram and function buttons.
    bool loggerDaten = false;
    for (int i = 1; i <= m_listen.loggerObergrenze(); ++i)
        if (m_listen.loggerOffen(i) && m_listen.logger(i).fenster->datenSaetze() > 0)
            loggerDaten = true;
    // A function window alone is enough for a diagram, but a function needs logger data to work
    // on.
    knoepfe[knopf::Diagram].aktiv = loggerDaten || funktionGeladen;
    knoepfe[knopf::Funktion].aktiv = loggerDaten;

    // Step 5: the connection panel while no modem line is up.
    BusVerbindung *verbindung = m_ctx.verbindung;
    if (!verbindung || !verbindung->FernverbindungOffen) {
        panel[3] = verbindung ? verbindung->AnschlussText : QString();
        // No connection text means no panel picture either.
        if (panel[3].isEmpty())
            bild3 = PanelBild::Keins;
    }

    // Step 6.
    if (autoread)
        panel[5] = autoread->panelText();
    knoepfe[knopf::Print].sichtbar = m_ctx.DruckerVorhanden;
    knoepfe[knopf::Clear].aktiv = loeschbar;
    emit ansichtGeaendert();
}

int Hauptsteuerung::GrauGrund(int position) const
{
    constexpr int TextNichtsZuSpeichern = 630, TextNichtsZuDrucken = 631, TextNichtsZuLoeschen = 632,
                  TextKeineDaten = 633, TextVerbindungInBenutzung = 634;
    // Only a greyed button within range has a reason. An active one, a position outside 1..Anzahl,
    // or a button without its own text gives 0.
    if (position < 1 || position > knopf::Anzahl || knoepfe[position].aktiv)
        return 0;
    switch (position) {
    case knopf::Save: return TextNichtsZuSpeichern;
    case knopf::Print: return TextNichtsZuDrucken;
    case knopf::Clear: return TextNichtsZuLoeschen;
    case knopf::Funktion:
    case knopf::Diagram: return TextKeineDaten;
    case knopf::Interface: return TextVerbindungInBenutzung;
    default: return 0;
    }
}

void Hauptsteuerung::PruefeAnschluss()
{
    bool inBenutzung = false;
    for (int i = 1; i <= m_listen.loggerObergrenze(); ++i)
        if (m_listen.loggerOffen(i) && m_listen.logger(i).fenster->zeigtLiveLogger())
            inBenutzung = true;
    // The connect dialog is asked only when no live logger window already holds the interface.
    if (!inBenutzung && verbindenDialogInBenutzung)
        inBenutzung = verbindenDialogInBenutzung();

    if (inBenutzung) {
        knoepfe[knopf::Interface].aktiv = false;
    } else {
        // With the interface free, the connection's use ends, the Interface button is enabled and
        // the action dialogs are unloaded.
        if (m_ctx.verbindung)
            m_ctx.verbindung->BeendeNutzung();
        knoepfe[knopf::Interface].aktiv = true;
        if (aktionsDialogeEntladen)
            aktionsDialogeEntladen();
    }
    // Every open logger, function and diagram window gets the same interface menu state as the
    // toolbar button.
    verbindungsMenueAktiv = knoepfe[knopf::Interface].aktiv;
    for (int i = 1; i <= m_listen.loggerObergrenze(); ++i)
        if (m_listen.loggerOffen(i))
            m_listen.logger(i).fenster->setzeVerbindungsMenueAktiv(verbindungsMenueAktiv);
    for (int i = 1; i <= m_listen.funktionObergrenze(); ++i)
        if (m_listen.funktionOffen(i))
            m_listen.funktion(i).fenster->setzeVerbindungsMenueAktiv(verbindungsMenueAktiv);
    for (int i = 1; i <= m_listen.diagrammObergrenze(); ++i)
        if (m_listen.diagrammOffen(i))
            m_listen.diagramm(i).fenster->setzeVerbindungsMenueAktiv(verbindungsMenueAktiv);
    emit ansichtGeaendert();
}

void Hauptsteuerung::TimerTick()
{
    // A tick that is still running (a message box, "let events run") keeps
    // the next one out.
    if (m_imTick)
        return;
    m_imTick = true;
    const qint64 eintritt = m_ctx.uhr ? m_ctx.uhr->tickMs() : 0;
    // StartVerzoegerung counts down by one per tick and stops at 0.
    if (StartVerzoegerung > 0)
        --StartVerzoegerung;

    try {
        if (autoread && autoread->eingeschaltet()) {
            const Datum aufschub = autoread->aufschub();
            const Datum jetzt = m_ctx.uhr ? m_ctx.uhr->jetzt() : 0;
            // Datum counts days, so 5.0 / 1440.0 is five minutes. Autoread runs once the clock is
            // at least five minutes past aufschub, and runs at once when aufschub is 0 or less.
            if (aufschub <= 0 || jetzt - aufschub >= 5.0 / 1440.0)
                autoread->jobRunner();
        }
        // While a message box is up or a view is connecting, polling and the connection panels
        // wait for a later tick; Autoread above and the clock panels below still run.
        if (!m_ctx.flags.MeldungAktiv && !m_ctx.flags.AnsichtVerbindet) {
            livePolling(eintritt);
            verbindungsPanels();
        }
    } catch (const std::exception &e) {
        emit timerFehler(QStringLiteral("TimerError 0: %1").arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        // Whatever it was, the next tick must still run.
        emit timerFehler(QStringLiteral("TimerError 0: ?"));
    }
    // Both catch clauses take every exception, so the clock panels are updated and m_imTick is
    // reset even after a failing poll.
    aktualisiereUhrPanels();
    m_imTick = false;
    emit ansichtGeaendert();
}

void Hauptsteuerung::livePolling(qint64 eintritt)
{
    const BesetztFlags &f = m_ctx.flags;
    // Polling pauses while any of these busy flags is set, and while no live logger window is
    // active.
    if (f.LoggerFensterLaedt || f.LeseDialogAktiv || f.AnsichtLaedt || f.VerbindenDialogAktiv || f.AuslesenAktiv
        || f.AutoreadLaeuft || AktivesLoggerFenster == KeinLoggerFenster)
        return;
    // Each tick may spend at most 95 % of the timer interval on polling, rounded down: a 1000 ms
    // interval gives 950 ms. The slot reached when the budget runs out is polled first on the next
    // tick, so later loggers still get their turn.
    const qint64 budget = qint64(std::floor(0.95 * TimerIntervallMs));
    const int n = m_listen.loggerObergrenze();
    if (m_naechsterSlot < 1 || m_naechsterSlot > n)
        m_naechsterSlot = 1;
    for (int i = m_naechsterSlot; i <= n; ++i) {
        if (m_ctx.uhr && m_ctx.uhr->tickMs() - eintritt >= budget) {
            m_naechsterSlot = i;
            return;
        }
        if (!m_listen.loggerOffen(i))
            continue;
        LoggerFensterInfo *fenster = m_listen.logger(i).fenster;
        if (m_listen.dateiSlot(i) || !fenster->zeigtLiveLogger())
            continue;
        const bool ok = fenster->LeseEchtzeit();
        // The poll may let events run (a message box): the lists may have
        // grown meanwhile, or the window may have gone on its own.
        if (!m_listen.loggerOffen(i) || m_listen.logger(i).fenster != fenster)
            continue;
        LoggerSlot &slot = m_listen.logger(i);
        if (ok) {
            // The measured values are shown on every seventh successful poll: the counter runs 1
            // to 7, the values are shown at 7, and the counter goes back to 0 if the window is
            // still open afterwards.
            if (++slot.Anzeigezaehler > 6) {
                fenster->ZeigeMesswerte();
                if (m_listen.loggerOffen(i))
                    m_listen.logger(i).Anzeigezaehler = 0;
            }
            continue;
        }
        // The logger is lost: the window goes (after this tick), then the
        // menus and the connection are examined again.
        slot.WirdEntladen = true;
        fenster->entladen();
        PruefeMenues();
        PruefeAnschluss();
        BusVerbindung *verbindung = m_ctx.verbindung;
        // After a lost logger, a remote line whose modem check reports a negative value is given
        // up as well.
        if (verbindung && verbindung->AnschlussOffen && verbindung->FernverbindungOffen && m_ctx.bus
            && m_ctx.bus->KVModemCheckLine() < 0)
            verbindung->BeendeNutzung();
    }
    // A pass that reached the end makes the next tick start at slot 1 again.
    m_naechsterSlot = 1;
}

void Hauptsteuerung::verbindungsPanels()
{
    BusVerbindung *verbindung = m_ctx.verbindung;
    if (!verbindung || !verbindung->FernverbindungOffen || !m_ctx.uhr)
        return;
    const Datum jetzt = m_ctx.uhr->jetzt();
    const Datum dauer = jetzt - verbindung->VerbindungsBeginn;
    // Only the fraction of a day is shown, so a connection of 1.5 days reads as 12:00:00, and a
    // start in the future shows 0.
    const QTime alsUhrzeit = datum::zuZeit(dauer < 0 ? 0 : dauer - std::floor(dauer));
    // The locale's long time format as a duration: no time-zone field, no
    // AM/PM (fifteen seconds on the line are not "12:00:15 AM").
    const QString format = UhrformatAlsDauer(QLocale::system().timeFormat(QLocale::LongFormat));
    panel[3] = m_ctx.Text(269) + verbindung->VerbindungsName + QStringLiteral(": ")
               + QLocale::system().toString(alsUhrzeit, format);
    if (!verbindung->AutoTrennen)
        return;
    // Idle seconds since the last command, rounded down. The 1e-6 keeps a value such as
    // 299.9999999, which floating-point days can produce, from losing a second.
    const qint64 vergangen = qint64(std::floor((jetzt - m_ctx.LetzteAktivitaet) * 86400.0 + 1e-6));
    const qint64 grenze = verbindung->AutoTrennenSekunden;
    // The countdown never shows less than 0, but the line closes only once the idle time exceeds
    // the limit: with a limit of 300 that happens at 301 seconds.
    panel[4] = m_ctx.Text(409) + DauerText(m_ctx, qint32(std::max<qint64>(grenze - vergangen, 0)));
    if (vergangen > grenze) {
        verbindung->SchliesseAnschluss();
        if (verbindenDialogEntladen)
            verbindenDialogEntladen();
        const QDateTime zeit = datum::zuQDateTime(jetzt);
        emit automatischGetrennt(QLocale::system().toString(zeit, QLocale::ShortFormat) + QLatin1Char('\n')
                                 + m_ctx.Text(792));
    }
}

void Hauptsteuerung::aktualisiereUhrPanels()
{
    if (!m_ctx.uhr)
        return;
    const Datum jetzt = m_ctx.uhr->jetzt();
    panel[1] = UhrzeitText(m_ctx, jetzt);
    panel[2] = DatumText(m_ctx, jetzt);
}

bool Hauptsteuerung::LoggerLoeschenErlaubt() const
{
    for (int i = 1; i <= m_listen.loggerObergrenze(); ++i) {
        if (!m_listen.loggerOffen(i) || m_listen.dateiSlot(i))
            continue;
        const LoggerFensterInfo *f = m_listen.logger(i).fenster;
        // Clearing is allowed for a connected logger that is halted with stored data, or for any
        // multi-recording logger; data-file windows are skipped.
        if ((f->hatSpeicherDaten() && f->angehalten()) || f->istMultiAufnahme())
            return true;
    }
    return false;
}

bool Hauptsteuerung::sofortBeendenErlaubt() const
{
    // Quitting without questions needs no read-out running and no document open in the workspace.
    return !m_ctx.flags.AuslesenAktiv && !m_listen.FensterOffen();
}

bool Hauptsteuerung::beendenFragen()
{
    // An Autoread window may not close: the program stays, nothing asked.
    for (int i = 1; i <= m_listen.loggerObergrenze(); ++i)
        if (m_listen.loggerOffen(i) && m_listen.arbeit().logger(i) && m_listen.arbeit().logger(i)->still())
            return false;
    // Windows that already agreed are kept here, so they can forget that answer if a later window
    // refuses.
    QList<KindFenster *> gefragt;
    const auto fragen = [&](KindFenster *f) {
        if (f->vorBeendenFragen()) {
            gefragt << f;
            return true;
        }
        // Called off: every window stays as it was, and asks again next time.
        for (KindFenster *g : std::as_const(gefragt))
            g->fragenVergessen();
        return false;
    };
    // Logger windows are asked before function windows; diagram windows are not asked.
    for (int i = 1; i <= m_listen.loggerObergrenze(); ++i)
        if (m_listen.loggerOffen(i) && !fragen(m_listen.logger(i).fenster))
            return false;
    for (int i = 1; i <= m_listen.funktionObergrenze(); ++i)
        if (m_listen.funktionOffen(i) && !fragen(m_listen.funktion(i).fenster))
            return false;
    return true;
}

void Hauptsteuerung::beendenAbgesagt()
{
    for (int i = 1; i <= m_listen.loggerObergrenze(); ++i)
        if (m_listen.loggerOffen(i))
            m_listen.logger(i).fenster->fragenVergessen();
    for (int i = 1; i <= m_listen.funktionObergrenze(); ++i)
        if (m_listen.funktionOffen(i))
            m_listen.funktion(i).fenster->fragenVergessen();
}

bool Hauptsteuerung::kindFensterSchliessen()
{
    // Diagram windows are asked to close first; logger windows are not asked here.
    for (int i = 1; i <= m_listen.diagrammObergrenze(); ++i)
        if (m_listen.diagrammOffen(i) && !m_listen.diagramm(i).fenster->schliessenAnfragen())
            return false;
    // A function window may refuse (Cancel at its save question): that stops
    // the close like a logger window that refuses.
    for (int i = 1; i <= m_listen.funktionObergrenze(); ++i)
        if (m_listen.funktionOffen(i) && !m_listen.funktion(i).fenster->schliessenAnfragen())
            return false;
    return true;
}

void Hauptsteuerung::panel3Bild(Bild bild)
{
    bild3 = bild;
    emit ansichtGeaendert();
}

void Hauptsteuerung::panel3Text(const QString &text)
{
    panel[3] = text;
    emit ansichtGeaendert();
}

void Hauptsteuerung::panel4Text(const QString &text)
{
    panel[4] = text;
    emit ansichtGeaendert();
}
