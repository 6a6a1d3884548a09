/*
 * Searches a bus for logger modules and fills the LoggerListe. Suchen picks a remote search over
 * an open modem line or a local one. The local search identifies modules through the converter: a
 * bus-master scan, or the library's address table after a fast search or a full system
 * initialisation. The remote search polls addresses from 1 upward until one stays silent. Modules
 * sharing an address lead either to a bus-master reinitialisation followed by a fresh search, or
 * to adresskonflikt, which assigns addresses 1 to n. auflisten then reads each logger's
 * designations and channel count into list entries. m_stufe records how far the search got for the
 * exception message. The std::function hooks are optional and are called only when set.
 */
#include "ablauf/LoggerSuche.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Uhr.h"
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "ablauf/LoggerFamilie.h"
#include "logger/KanalKennung.h"

#include <algorithm>
#include <exception>

namespace {
constexpr int BusmasterScanBis = 9;          // a bus master numbers its modules from 1 on
constexpr int HoechsteModulAdresse = 250;
constexpr double MindestMasterVersion = 16;  // version × 10: system initialisation from 1.6 on
constexpr int ArtBusmaster = 0;
constexpr int ArtPavor = 1;
constexpr int ArtTorvale = 6;
} // namespace

LoggerSuche::LoggerSuche(Kontext &ctx, LoggerListe &liste) : m_ctx(ctx), m_liste(liste) {}

// ---------------------------------------------------------------- helpers

BusVerbindung &LoggerSuche::verbindung() const
{
    // Suchen returns early without a connection, so the search steps can rely on it.
    Q_ASSERT(m_ctx.verbindung);
    return *m_ctx.verbindung;
}

bool LoggerSuche::Modemleitung() const
{
    return m_ctx.verbindung && m_ctx.verbindung->FernverbindungOffen;
}

QString LoggerSuche::ZeilenText(const LoggerListenEintrag &e)
{
    return kennung::text(quint32(e.ID)) + QLatin1Char(' ') + e.Type;
}

QString LoggerSuche::pruefText(const QString &erste, const QList<int> &zeilen, const QString &zusatz) const
{
    // The message is the first text, two fixed texts, each listed text, and the extra text, each
    // followed by a newline.
    QString t = erste + QLatin1Char('\n') + m_ctx.Text(751) + QLatin1Char('\n') + m_ctx.Text(752) + QLatin1Char('\n');
    for (int z : zeilen)
        t += m_ctx.Text(z) + QLatin1Char('\n');
    if (!zusatz.isEmpty())
        t += zusatz + QLatin1Char('\n');
    return t;
}

int LoggerSuche::pavorProbe() const
{
    if (!m_ctx.bus)
        return BusVerbindung::KeineBibliothek;
    // Straight to the library: the probe must not be repeated on a modem line.
    int16_t status = 0;
    double wert = 0;
    int32_t nummer = -1;
    return m_ctx.bus->KVTransmit(kv::adresse::Pavor, kv::befehl::AdresseLesen, &status, &wert, &nummer);
}

bool LoggerSuche::pavorDa(int ergebnis)
{
    // Any result other than these three counts as a Pavor present, including other errors.
    return ergebnis != kv::KeineAntwort && ergebnis != kv::PavorFehlt32 && ergebnis != kv::SucheFehler34;
}

int LoggerSuche::gespeicherteLaden()
{
    // Returns -1 when no settings are available.
    return m_ctx.einstellungen ? m_ctx.einstellungen->GetRecentLoggers(AnschlussName, m_liste) : -1;
}

void LoggerSuche::listeSpeichern()
{
    // Saved only when ListeSpeichern is set, with the list's current size as the count.
    if (ListeSpeichern && m_ctx.einstellungen)
        m_ctx.einstellungen->SaveRecentLoggers(int(m_liste.eintraege.size()), AnschlussName, m_liste);
}

void LoggerSuche::Suchen()
{
    if (!m_ctx.verbindung)
        return;
    if (Modemleitung())
        SucheRemote();
    else
        SucheLokal();
}

void LoggerSuche::zeigen()
{
    if (auffrischen)
        auffrischen();
}

void LoggerSuche::warten(double sekunden)
{
    if (warte)
        warte(sekunden);
}

bool LoggerSuche::liveSchliessen()
{
    // Without a hook, the live windows count as closed, so address changes can go ahead.
    return !liveLoggerSchliessen || liveLoggerSchliessen();
}

void LoggerSuche::warteZeiger(bool an)
{
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(an);
}

void LoggerSuche::begonnen(bool fern)
{
    // The list is emptied before the hook is told, so the hook sees an empty list.
    m_liste.eintraege.clear();
    if (suchBeginn)
        suchBeginn(fern);
}

int16_t LoggerSuche::uebertragen(int16_t adresse, int16_t befehl, double &wert, int32_t &nummer)
{
    int16_t status = 0;
    // The result is kept in m_letztesErgebnis because tabelleLesen checks the last transfer's code
    // for the battery case.
    m_letztesErgebnis = verbindung().Uebertragen(adresse, befehl, status, wert, nummer);
    return m_letztesErgebnis;
}

int16_t LoggerSuche::uebertragen(int16_t adresse, int16_t befehl)
{
    double wert = 0;
    int32_t nummer = 0;
    return uebertragen(adresse, befehl, wert, nummer);
}

int16_t LoggerSuche::leseBezeichner(int16_t adresse, QString &text)
{
    int16_t status = 0;
    int32_t nummer = 0;
    text.clear();
    m_letztesErgebnis = verbindung().UebertragenString(adresse, kv::befehl::BezeichnerLesen, status, text, nummer);
    return m_letztesErgebnis;
}

void LoggerSuche::warteText(const QString &text)
{
    WarteText = text;
    WarteSichtbar = true;
    zeigen();
}

void LoggerSuche::pruefMeldung(const QString &erste, const QList<int> &zeilen, int symbol, const QString &zusatz)
{
    m_ctx.ZeigeMeldung(pruefText(erste, zeilen, zusatz), mb::OkOnly | symbol, Caption);
}

void LoggerSuche::listenFehler(int ergebnis, const QString &tag)
{
    m_ctx.ZeigeMeldung(verbindung().BusFehlerText(ergebnis), mb::OkOnly | mb::Information, Caption + QLatin1Char(' ') + tag);
}

void LoggerSuche::laufzeitFehler(const QString &wo, int stufe)
{
    m_ctx.ZeigeMeldung(QStringLiteral("Fehler bei %1, Fehlernummer  %2").arg(wo).arg(stufe),
                       mb::OkOnly | mb::Critical, Caption);
}

void LoggerSuche::anpassenUndAufraeumen()
{
    WarteSichtbar = false;
    warteZeiger(false);
    zeigen();
}

// ---------------------------------------------------------------- local search

void LoggerSuche::SucheLokal()
{
    try {
        // The loop repeats only when busmasterInitialisierung returns NochEinmal; every other path
        // leaves after one pass.
        for (;;) {
            warteText(m_ctx.Text(251) + AnschlussName + QStringLiteral("..."));
            begonnen(false);
            warteZeiger(true);
            zeigen();

            Weiter w = lokalErkennen();
            if (w == Weiter::Ende)
                break;
            if (m_konflikt) {
                // A bus master is reinitialised as a whole, while other converters get new
                // addresses for their modules.
                w = KonverterArt == ArtBusmaster ? busmasterInitialisierung() : adresskonflikt(false);
                if (w == Weiter::NochEinmal)
                    continue;
                if (w == Weiter::Ende)
                    break;
            }
            m_stufe = 400;
            if (m_module.empty())
                keineLogger(false);
            else
                auflisten(false);
            break;
        }
    } catch (const std::exception &) {
        // The message names the search and the stage m_stufe reached when the exception occurred.
        laufzeitFehler(QStringLiteral("NeueSucheLocal"), m_stufe);
    }
    anpassenUndAufraeumen();
}

LoggerSuche::Weiter LoggerSuche::lokalErkennen()
{
    m_konflikt = false;
    m_konfliktAdresse = 0;
    m_konfliktIndex = 0;
    m_module.clear();
    m_stufe = 10;
    BusBibliothek *bus = m_ctx.bus;
    if (!bus) {
        pruefMeldung(verbindung().BusFehlerText(BusVerbindung::KeineBibliothek), {}, mb::Exclamation);
        return Weiter::Ende;
    }
    const bool fast = Fast;
    switch (KonverterArt) {
    case ArtBusmaster:
        m_stufe = 20;
        if (pavorDa(pavorProbe())) {
            pruefMeldung(m_ctx.Text(747), {}, mb::Exclamation);
            return Weiter::Ende;
        }
        m_stufe = 30;
        return scanneBusmaster() ? Weiter::Listen : Weiter::Ende;
    case ArtPavor: {
        m_stufe = 40;
        // Only a missing answer stops the search here; other probe results go on to the address
        // search.
        if (pavorProbe() == kv::KeineAntwort) {
            pruefMeldung(m_ctx.Text(748), {753}, mb::Exclamation);
            return Weiter::Ende;
        }
        m_stufe = 50;
        // A fast search passes 1 to the library, and a normal one passes 0.
        const int16_t n = bus->KVSearchAddresses(fast ? 1 : 0);
        return tabelleLesen(n);
    }
    default: {
        m_stufe = 200;
        int16_t n = 0;
        if (fast) {
            n = bus->KVSearchAddresses(1);
            // When the fast search reports a collision, the bus is reset and the Pavor probe
            // repeated before the slower full initialisation runs.
            if (kv::IstKollision(n)) {
                // Modules at one address: the full search finds them all.
                uebertragen(kv::adresse::Alle, kv::befehl::Ruecksetzen);
                warten(0.5);
                if (pavorDa(pavorProbe())) {
                    pruefMeldung(m_ctx.Text(747), {}, mb::Exclamation);
                    return Weiter::Ende;
                }
                n = bus->KVSysinit(kv::adresse::Alle);
            }
        } else {
            if (pavorDa(pavorProbe())) {
                pruefMeldung(m_ctx.Text(747), {}, mb::Exclamation);
                return Weiter::Ende;
            }
            n = bus->KVSysinit(kv::adresse::Alle);
        }
        // Every path that gets here resets the modules and waits half a second before the table is
        // read.
        uebertragen(kv::adresse::Alle, kv::befehl::Ruecksetzen);
        warten(0.5);
        return tabelleLesen(n);
    }
    }
}

LoggerSuche::Weiter LoggerSuche::tabelleLesen(int16_t n)
{
    m_stufe = 60;
    // These three codes end the search with only the bus error text.
    if (n == kv::SucheFehler47 || n == kv::SucheFehler29 || n == kv::SucheFehler34) {
        pruefMeldung(verbindung().BusFehlerText(n), {}, mb::Exclamation);
        return Weiter::Ende;
    }
    if (n < 0) {
        QList<int> zeilen;
        // A Torvale converter short of battery garbles the answers (-24).
        if (KonverterArt == ArtTorvale && (n == kv::Kollision24 || m_letztesErgebnis == kv::Kollision24))
            zeilen << 763;
        pruefMeldung(verbindung().BusFehlerText(n), zeilen, mb::Exclamation);
        return Weiter::Ende;
    }
    BusBibliothek &bus = *m_ctx.bus;
    // The library's table holds at most 256 entries; a larger count is not believed.
    const int anzahl = std::min<int>(n, MaxModule);
    for (int i = 0; i < anzahl; ++i) {
        const int32_t id = bus.KVReadID(int16_t(i));
        const int16_t adresse = bus.KVReadAddress(int16_t(i));
        // Entries below the factory address or above 250 are skipped without a message.
        if (adresse < kv::adresse::Werk || adresse > HoechsteModulAdresse)
            continue;   // no address a module can have
        m_module.push_back({id, adresse});
    }
    // Every pair is compared, and the last duplicate pair found sets the conflict. Modules at 5,
    // 7, 5, 7 leave m_konfliktAdresse 7 and index 1.
    for (size_t i = 0; i < m_module.size(); ++i)
        for (size_t j = i + 1; j < m_module.size(); ++j)
            if (m_module[i].adresse == m_module[j].adresse) {
                m_konflikt = true;
                m_konfliktAdresse = m_module[i].adresse;
                m_konfliktIndex = int(i);
            }
    return Weiter::Listen;
}

bool LoggerSuche::scanneBusmaster()
{
    // Only addresses 1 to 9 are asked, and an address without an answer is passed over.
    for (int16_t a = 1; a <= BusmasterScanBis; ++a) {
        double wert = 0;
        int32_t id = 0;
        const int16_t r = uebertragen(a, kv::befehl::IdNummer, wert, id);
        if (kv::IstKollision(r)) {
            m_konflikt = true;
            m_konfliktAdresse = a;
        } else if (r < 0 && r != kv::KeineAntwort) {
            pruefMeldung(verbindung().BusFehlerText(r), {753, 754}, mb::Exclamation);
            return false;
        } else if (r == kv::Ok && BusmasterLoggerFamilie(quint32(id))) {
            m_module.push_back({id, a});
        }
    }
    return true;
}

// ---------------------------------------------------------------- conflicts

LoggerSuche::Weiter LoggerSuche::adresskonflikt(bool remote)
{
    m_stufe = 300;
    const int16_t c = m_konfliktAdresse;
    QString erste;
    // A clash away from the factory address needs no probing; the question names the address.
    if (c != kv::adresse::Werk) {
        erste = m_ctx.Text(787) + QString::number(c) + m_ctx.Text(788);
    } else {
        // Park one module of the factory address aside and look at who is left.
        double wert = 0;
        int32_t nummer = m_module.at(size_t(m_konfliktIndex)).id;
        // The module at m_konfliktIndex is moved to the reserve address by its ID, so whatever
        // still answers at the factory address can be inspected.
        int16_t r = uebertragen(kv::adresse::Reserve, kv::befehl::AdresseZuweisen, wert, nummer);
        if (r < 0) {
            listenFehler(r, QString());
            return Weiter::Ende;
        }
        nummer = 0;
        r = uebertragen(kv::adresse::Werk, kv::befehl::IdNummer, wert, nummer);
        if (r == kv::KeineAntwort) {
            uebertragen(kv::adresse::Reserve, kv::befehl::Ruecksetzen);
            erste = m_ctx.Text(785);
        } else {
            int32_t kanaele = 0;
            r = uebertragen(kv::adresse::Werk, kv::befehl::Kanalzahl, wert, kanaele);
            // The first line depends on whether the remaining module answered with a channel count
            // above 1.
            erste = m_ctx.Text(r != kv::Ok || kanaele <= 1 ? 785 : 786);
        }
    }
    const QString frage = erste + QLatin1Char('\n') + m_ctx.Text(789) + QLatin1Char('\n') + m_ctx.Text(790);
    // Any answer but Yes empties the list, and on a local bus also resets the modules.
    if (m_ctx.ZeigeMeldung(frage, mb::YesNo | mb::Information, produkt::Name) != mb::Yes) {
        m_liste.eintraege.clear();
        if (!remote) {
            uebertragen(kv::adresse::Alle, kv::befehl::Ruecksetzen);
            warten(0.5);
        }
        return Weiter::Ende;
    }
    // New addresses only once no logger window talks to the bus any more.
    if (!liveSchliessen())
        return Weiter::Ende;

    BusBibliothek &bus = *m_ctx.bus;
    if (remote) {
        // The scan of a modem line reads no module that collides; the
        // library's full search over the line finds them all.
        m_module.clear();
        const int16_t n = bus.KVSysinit(kv::adresse::Alle);
        if (n < 0) {
            listenFehler(n, QString());
            return Weiter::Ende;
        }
        for (int i = 0; i < std::min<int>(n, MaxModule); ++i)
            m_module.push_back({bus.KVReadID(int16_t(i)), bus.KVReadAddress(int16_t(i))});
    }
    // Only 250 addresses exist, so any modules beyond that are dropped before numbering.
    if (m_module.size() > size_t(HoechsteModulAdresse))
        m_module.resize(size_t(HoechsteModulAdresse));
    // Addresses are handed out by ID in list order. With three modules, they receive 1, 2 and 3,
    // and the list records the new addresses.
    for (size_t i = 0; i < m_module.size(); ++i) {
        double wert = 0;
        int32_t id = m_module[i].id;
        const auto adresse = int16_t(i + 1);
        const int16_t r = uebertragen(adresse, kv::befehl::AdresseZuweisen, wert, id);
        if (r < 0) {
            listenFehler(r, QString());
            return Weiter::Ende;
        }
        m_module[i].adresse = adresse;
    }
    // The conflict is cleared, so the caller lists the modules under their new addresses without
    // searching again.
    m_konflikt = false;
    return Weiter::Listen;
}

LoggerSuche::Weiter LoggerSuche::busmasterInitialisierung()
{
    m_stufe = 210;
    double version = 0;
    int32_t nummer = 0;
    int16_t r = uebertragen(kv::adresse::Busmaster, kv::befehl::Programmkennung, version, nummer);
    // Versions are compared as version × 10, so a master reporting below 16, or not answering, is
    // refused.
    if (r != kv::Ok || version < MindestMasterVersion) {
        m_ctx.ZeigeMeldung(m_ctx.Text(745), mb::OkOnly | mb::Information, produkt::Name);
        return Weiter::Ende;
    }
    m_stufe = 220;
    if (m_ctx.ZeigeMeldung(m_ctx.Text(746), mb::OkCancel | mb::Information, produkt::Name) == mb::Cancel)
        return Weiter::Ende;
    m_stufe = 230;
    if (!liveSchliessen())
        return Weiter::Ende;
    r = uebertragen(kv::adresse::Busmaster, kv::befehl::Ruecksetzen);
    if (r < 0) {
        listenFehler(r, QString());
        return Weiter::Ende;
    }
    const Uhr *uhr = m_ctx.uhr;
    const qint64 start = uhr ? uhr->tickMs() : 0;
    m_stufe = 240;
    warteText(m_ctx.Text(262));
    // The master is polled every half second until it answers again. Without a clock the loop
    // gives up after the first failed poll, and with one after InitGrenzeMs.
    for (;;) {
        warten(0.5);
        r = uebertragen(kv::adresse::Busmaster, kv::befehl::Programmkennung, version, nummer);
        if (r == kv::Ok)
            break;
        if (!uhr || uhr->tickMs() - start > InitGrenzeMs) {
            m_ctx.ZeigeMeldung(m_ctx.Text(749), mb::OkOnly | mb::Critical, produkt::Name);
            return Weiter::Ende;
        }
    }
    m_stufe = 250;
    warten(1.0);
    // NochEinmal makes the caller start the whole search again on the reinitialised bus.
    return Weiter::NochEinmal;
}

// ---------------------------------------------------------------- remote search

void LoggerSuche::SucheRemote()
{
    if (!verbindung().AnschlussOffen)
        return;
    try {
        for (;;) {
            // The activity time is stamped when the search starts and again for each logger found,
            // because modem traffic counts as activity.
            m_ctx.LetzteAktivitaet = m_ctx.uhr ? m_ctx.uhr->jetzt() : 0;
            begonnen(true);
            warteZeiger(true);
            const QString basis = m_ctx.Text(265) + AnschlussName;
            warteText(basis);

            m_konflikt = false;
            m_konfliktAdresse = 0;
            m_module.clear();
            m_stufe = 10;
            bool abgebrochen = false;
            for (int16_t a = 1; a <= HoechsteModulAdresse; ++a) {
                // The text shows the address just finished: 1 while address 1 is asked, then a − 1
                // followed by dots.
                warteText(basis + m_ctx.Text(266)
                          + (a == 1 ? QStringLiteral("1") : QString::number(a - 1) + QStringLiteral("...")));
                double wert = 0;
                int32_t id = 0;
                const int16_t r = uebertragen(a, kv::befehl::IdNummer, wert, id);
                if (kv::IstKollision(r)) {
                    m_konflikt = true;
                    m_konfliktAdresse = a;
                } else if (r == kv::KeineAntwort) {
                    break;   // the modules of a remote bus sit at 1, 2, 3, … without gaps
                } else if (r < 0) {
                    pruefMeldung(verbindung().BusFehlerText(r), {753, 754}, mb::Exclamation);
                    abgebrochen = true;
                    break;
                } else if (LoggerFamilie(quint32(id)) && m_module.size() < size_t(MaxModule)) {
                    m_module.push_back({id, a});
                    m_ctx.LetzteAktivitaet = m_ctx.uhr ? m_ctx.uhr->jetzt() : 0;
                }
            }
            // After a bus error, conflict handling and listing are skipped, but the cleanup below
            // still runs.
            if (abgebrochen)
                break;
            if (m_konflikt) {
                const Weiter w = KonverterArt == ArtBusmaster ? busmasterInitialisierung() : adresskonflikt(true);
                if (w == Weiter::NochEinmal)
                    continue;
                if (w == Weiter::Ende)
                    break;
            }
            m_stufe = 400;
            if (m_module.empty())
                keineLogger(true);
            else
                auflisten(true);
            break;
        }
    } catch (const std::exception &) {
        laufzeitFehler(QStringLiteral("NeueSucheRemote"), m_stufe);
    }
    WarteSichtbar = false;
    if (pruefeMenues)
        pruefeMenues();
    anpassenUndAufraeumen();
}

void LoggerSuche::keineLogger(bool remote)
{
    QList<int> zeilen{753, 754};
    if (KonverterArt == ArtBusmaster)
        zeilen << 755;
    else if (remote)
        zeilen << 758 << 759;
    pruefMeldung(m_ctx.Text(750), zeilen, mb::Information);
    // With no loggers found on a modem line, the line is released, and the hook runs only when the
    // port closed.
    if (remote && verbindung().FernverbindungOffen) {
        warteText(m_ctx.Text(271));
        verbindung().BeendeNutzung();
        if (!verbindung().AnschlussOffen && verbindungBeendet)
            verbindungBeendet();
    }
}

// ---------------------------------------------------------------- listing

void LoggerSuche::auflisten(bool remote)
{
    m_stufe = 400;
    const QString basis = m_ctx.Text(263);
    warteText(basis);
    m_liste.eintraege.clear();
    for (const Modul &m : m_module) {
        // Local searches can collect non-logger modules, so the family filter is applied here.
        if (!LoggerFamilie(quint32(m.id)))
            continue;
        if (remote)
            warteText(basis + m_ctx.Text(266) + QString::number(m.adresse));
        // A failing module stops the listing, and entries already added stay. The list is neither
        // reported as finished nor saved.
        if (!listeEintrag(m)) {
            zeigen();
            return;
        }
    }
    m_stufe = 500;
    if (!m_liste.eintraege.isEmpty()) {
        if (listeFertig)
            listeFertig();
        zeigen();
        listeSpeichern();
    } else {
        // Every module was filtered or skipped, so the wait text is hidden before the message.
        WarteSichtbar = false;
        zeigen();
        m_ctx.ZeigeMeldung(m_ctx.Text(750), mb::OkOnly | mb::Information, Caption);
    }
}

bool LoggerSuche::listeEintrag(const Modul &m)
{
    // Returning true lets auflisten go on past a full list without an error.
    if (m_liste.eintraege.size() >= LoggerListe::MaxLogger)
        return true;   // the list is full; the rest is not offered
    QString bezeichner;
    int16_t r = leseBezeichner(m.adresse, bezeichner);
    // A module that does not know the command is listed with "---" as its designation.
    if (r == kv::Unbekannt) {
        bezeichner = QStringLiteral("---");
    } else if (r < 0) {
        listenFehler(r, QStringLiteral("(xString 1)"));
        return false;
    }
    double wert = 0;
    int32_t kanaele = 0;
    r = uebertragen(m.adresse, kv::befehl::Kanalzahl, wert, kanaele);
    if (r == kv::Unbekannt) {
        kanaele = 0;
    } else if (r < 0) {
        listenFehler(r, QStringLiteral("(Get#Channels)"));
        return false;
    } else if (kanaele <= 0) {
        return true;   // -1: the address of a further channel, listed with its first
    }
    LoggerListenEintrag e;
    e.Address = m.adresse;
    // Channels beyond MaxLabels get no label.
    e.Labels = int16_t(std::min<int32_t>(kanaele, LoggerListenEintrag::MaxLabels));
    e.ID = m.id;
    e.Type = verbindung().TypText(m.id);
    e.Checked = true;
    e.Label[0] = bezeichner;
    // Label k comes from the address of channel k, looked up by kennung::weiter(id, k − 1). A
    // 3-channel logger asks for steps 1 and 2, and the reply overwrites adresse.
    for (int k = 2; k <= e.Labels; ++k) {
        auto adresse = int32_t(kennung::weiter(quint32(m.id), k - 1));
        r = uebertragen(kv::adresse::Alle, kv::befehl::AdresseLesen, wert, adresse);
        if (r != kv::Ok) {
            listenFehler(r, QStringLiteral("(GetAddress 2)"));
            return false;
        }
        QString text = QStringLiteral("---");
        // A reply outside 1 to 250 keeps "---" without asking the module.
        if (adresse >= 1 && adresse <= HoechsteModulAdresse) {
            r = leseBezeichner(int16_t(adresse), text);
            // A logger without designations has none on any channel.
            if (r == kv::Unbekannt) {
                text = QStringLiteral("---");
            } else if (r < 0) {
                listenFehler(r, QStringLiteral("(xString 2)"));
                return false;
            }
        }
        e.Label[size_t(k - 1)] = text;
    }
    m_liste.eintraege.append(e);
    zeigen();
    return true;
}
