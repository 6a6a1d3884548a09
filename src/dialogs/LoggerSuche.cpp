/*
 * Searches a local or remote bus for logger modules and fills the list of the connect dialog.
 * Detection depends on the converter kind and collects id/address pairs in m_module. When two
 * modules share an address, a bus master is re-initialised and the detection repeated, while other
 * buses are given new addresses 1…n. Auflisten then reads each module's designation and channel
 * count into list entries. m_stufe names the step reached, which is reported if an exception ends
 * the search.
 */
#include "dialogs/LoggerSuche.h"

#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Uhr.h"
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "dialogs/LoggerFamilie.h"
#include "logger/KanalKennung.h"
#include "dialogs/LoggerFensterOeffner.h"
#include "dialogs/LoggerVerbinden.h"
#include "dialogs/VerbindenAnsicht.h"

#include <algorithm>
#include <exception>

namespace {
// The bus master scan stops at address 9, and no module address goes above 250.
constexpr int BusmasterScanBis = 9;          // a bus master numbers its modules from 1 on
constexpr int HoechsteModulAdresse = 250;
constexpr double MindestMasterVersion = 16;  // version × 10: system initialisation from 1.6 on
constexpr int ArtBusmaster = 0;
constexpr int ArtPavor = 1;
constexpr int ArtTorvale = 6;
} // namespace

// Works on the dialog, its context and its connection, so the dialog must outlive this object.
LoggerSuche::LoggerSuche(LoggerVerbinden &dialog) : m_d(dialog), m_ctx(dialog.m_ctx), m_v(dialog.verbindung()) {}

// ---------------------------------------------------------------- helpers

int16_t LoggerSuche::uebertragen(int16_t adresse, int16_t befehl, double &wert, int32_t &nummer)
{
    int16_t status = 0;
    // The last result is kept so that tabelleLesen can see a -24 answer from an earlier transfer.
    // The status word is discarded.
    m_letztesErgebnis = m_v.Uebertragen(adresse, befehl, status, wert, nummer);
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
    m_letztesErgebnis = m_v.UebertragenString(adresse, kv::befehl::BezeichnerLesen, status, text, nummer);
    return m_letztesErgebnis;
}

void LoggerSuche::warteText(const QString &text)
{
    m_d.WarteText = text;
    m_d.WarteSichtbar = true;
    // The view is refreshed at once so the text shows during the blocking bus calls that follow.
    m_d.m_ansicht.auffrischen();
}

void LoggerSuche::pruefMeldung(const QString &erste, const QList<int> &zeilen, int symbol, const QString &zusatz)
{
    m_ctx.ZeigeMeldung(m_d.pruefText(erste, zeilen, zusatz), mb::OkOnly | symbol, m_d.Caption);
}

void LoggerSuche::listenFehler(int ergebnis, const QString &tag)
{
    m_ctx.ZeigeMeldung(m_v.BusFehlerText(ergebnis), mb::OkOnly | mb::Information, m_d.Caption + QLatin1Char(' ') + tag);
}

void LoggerSuche::laufzeitFehler(const QString &wo, int stufe)
{
    m_ctx.ZeigeMeldung(QStringLiteral("Fehler bei %1, Fehlernummer  %2").arg(wo).arg(stufe),
                       mb::OkOnly | mb::Critical, m_d.Caption);
}

void LoggerSuche::anpassenUndAufraeumen()
{
    m_d.WarteSichtbar = false;
    m_d.warteZeiger(false);
    m_d.m_ansicht.auffrischen();
}

// ---------------------------------------------------------------- local search

void LoggerSuche::SucheLokal()
{
    try {
        // The loop runs again only when a bus master initialisation asks for a fresh detection
        // (NochEinmal).
        for (;;) {
            warteText(m_ctx.Text(251) + m_d.AnschlussName + QStringLiteral("..."));
            m_d.Liste.eintraege.clear();
            m_d.OkAktiv = false;
            m_d.warteZeiger(true);
            m_d.m_ansicht.auffrischen();

            Weiter w = lokalErkennen();
            if (w == Weiter::Ende)
                break;
            if (m_konflikt) {
                // A bus master is re-initialised, while other converters have their modules
                // readdressed.
                w = m_d.KonverterArt == ArtBusmaster ? busmasterInitialisierung() : adresskonflikt(false);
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
        // The reported number is the step reached when the exception came.
        laufzeitFehler(QStringLiteral("NeueSucheLocal"), m_stufe);
    }
    // Runs after every outcome, including an exception.
    anpassenUndAufraeumen();
}

LoggerSuche::Weiter LoggerSuche::lokalErkennen()
{
    // Conflict state and module list start empty on every pass of the search loop.
    m_konflikt = false;
    m_konfliktAdresse = 0;
    m_konfliktIndex = 0;
    m_module.clear();
    m_stufe = 10;
    BusBibliothek *bus = m_ctx.bus;
    if (!bus) {
        pruefMeldung(m_v.BusFehlerText(BusVerbindung::KeineBibliothek), {}, mb::Exclamation);
        return Weiter::Ende;
    }
    const bool fast = m_d.Fast;
    switch (m_d.KonverterArt) {
    case ArtBusmaster:
        m_stufe = 20;
        // On a bus master line, an answering Pavor probe stops the search with a message.
        if (LoggerVerbinden::pavorDa(m_d.pavorProbe())) {
            pruefMeldung(m_ctx.Text(747), {}, mb::Exclamation);
            return Weiter::Ende;
        }
        m_stufe = 30;
        // A finished scan leads to the listing even when it found no module.
        return scanneBusmaster() ? Weiter::Listen : Weiter::Ende;
    case ArtPavor: {
        m_stufe = 40;
        if (m_d.pavorProbe() == kv::KeineAntwort) {
            pruefMeldung(m_ctx.Text(748), {753}, mb::Exclamation);
            return Weiter::Ende;
        }
        m_stufe = 50;
        // The fast flag goes to the library as 1 or 0.
        const int16_t n = bus->KVSearchAddresses(fast ? 1 : 0);
        return tabelleLesen(n);
    }
    default: {
        m_stufe = 200;
        int16_t n = 0;
        // The fast search runs first. If it reports a collision, all modules are reset and the
        // full search (KVSysinit) runs after the same Pavor check.
        if (fast) {
            n = bus->KVSearchAddresses(1);
            if (kv::IstKollision(n)) {
                // Modules at one address: the full search finds them all.
                uebertragen(kv::adresse::Alle, kv::befehl::Ruecksetzen);
                m_d.m_ansicht.warte(0.5);
                if (LoggerVerbinden::pavorDa(m_d.pavorProbe())) {
                    pruefMeldung(m_ctx.Text(747), {}, mb::Exclamation);
                    return Weiter::Ende;
                }
                n = bus->KVSysinit(kv::adresse::Alle);
            }
        } else {
            if (LoggerVerbinden::pavorDa(m_d.pavorProbe())) {
                pruefMeldung(m_ctx.Text(747), {}, mb::Exclamation);
                return Weiter::Ende;
            }
            n = bus->KVSysinit(kv::adresse::Alle);
        }
        // Every path of this case resets all modules and waits half a second before the table is
        // read.
        uebertragen(kv::adresse::Alle, kv::befehl::Ruecksetzen);
        m_d.m_ansicht.warte(0.5);
        return tabelleLesen(n);
    }
    }
}

LoggerSuche::Weiter LoggerSuche::tabelleLesen(int16_t n)
{
    m_stufe = 60;
    // These three codes get the bare bus message, without the extra hint lines.
    if (n == kv::SucheFehler47 || n == kv::SucheFehler29 || n == kv::SucheFehler34) {
        pruefMeldung(m_v.BusFehlerText(n), {}, mb::Exclamation);
        return Weiter::Ende;
    }
    if (n < 0) {
        QList<int> zeilen;
        // A Torvale converter short of battery garbles the answers (-24).
        if (m_d.KonverterArt == ArtTorvale && (n == kv::Kollision24 || m_letztesErgebnis == kv::Kollision24))
            zeilen << 763;
        pruefMeldung(m_v.BusFehlerText(n), zeilen, mb::Exclamation);
        return Weiter::Ende;
    }
    // Only reached from lokalErkennen, after m_ctx.bus was checked.
    BusBibliothek &bus = *m_ctx.bus;
    // The library's table holds at most 256 entries; a larger count is not believed.
    const int anzahl = std::min<int>(n, MaxModule);
    for (int i = 0; i < anzahl; ++i) {
        const int32_t id = bus.KVReadID(int16_t(i));
        const int16_t adresse = bus.KVReadAddress(int16_t(i));
        // The module is skipped, but its id still occupies a table index.
        if (adresse < kv::adresse::Werk || adresse > HoechsteModulAdresse)
            continue;   // no address a module can have
        m_module.push_back({id, adresse});
    }
    // Checks every pair, and the last clashing pair found wins. Example: addresses 3, 5, 3 give
    // conflict address 3 and index 0.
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
    for (int16_t a = 1; a <= BusmasterScanBis; ++a) {
        double wert = 0;
        int32_t id = 0;
        // A collision marks a conflict and a silent address is skipped. Any other error ends the
        // scan, and only ids of the bus master family are kept.
        const int16_t r = uebertragen(a, kv::befehl::IdNummer, wert, id);
        if (kv::IstKollision(r)) {
            m_konflikt = true;
            m_konfliktAdresse = a;
        } else if (r < 0 && r != kv::KeineAntwort) {
            pruefMeldung(m_v.BusFehlerText(r), {753, 754}, mb::Exclamation);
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
    // A clash away from the factory address is reported with its address in the message.
    if (c != kv::adresse::Werk) {
        erste = m_ctx.Text(787) + QString::number(c) + m_ctx.Text(788);
    } else {
        // Park one module of the factory address aside and look at who is left.
        double wert = 0;
        int32_t nummer = m_module.at(size_t(m_konfliktIndex)).id;
        // The colliding module is addressed by its id and moved to the reserve address. Then the
        // factory address is asked whether another module still answers there.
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
            // Text 786 is chosen only when the module left at the factory address reports more
            // than one channel.
            erste = m_ctx.Text(r != kv::Ok || kanaele <= 1 ? 785 : 786);
        }
    }
    const QString frage = erste + QLatin1Char('\n') + m_ctx.Text(789) + QLatin1Char('\n') + m_ctx.Text(790);
    // Any answer but Yes clears the list. On a local bus every module is also reset, with the
    // half-second wait.
    if (m_ctx.ZeigeMeldung(frage, mb::YesNo | mb::Information, produkt::Name) != mb::Yes) {
        m_d.Liste.eintraege.clear();
        if (!remote) {
            uebertragen(kv::adresse::Alle, kv::befehl::Ruecksetzen);
            m_d.m_ansicht.warte(0.5);
        }
        return Weiter::Ende;
    }
    // New addresses only once no logger window talks to the bus any more.
    if (m_d.m_oeffner && !m_d.m_oeffner->liveFensterSchliessen())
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
    // At most 250 modules can get addresses 1…250, and the rest are dropped.
    if (m_module.size() > size_t(HoechsteModulAdresse))
        m_module.resize(size_t(HoechsteModulAdresse));
    // Module i gets address i + 1, found by its id. Example: three modules get 1, 2 and 3. A
    // failure stops midway, and modules already moved keep their new address.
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
    m_konflikt = false;
    return Weiter::Listen;
}

LoggerSuche::Weiter LoggerSuche::busmasterInitialisierung()
{
    m_stufe = 210;
    double version = 0;
    int32_t nummer = 0;
    // The program id returns the version in `wert`, which must reach 16.
    int16_t r = uebertragen(kv::adresse::Busmaster, kv::befehl::Programmkennung, version, nummer);
    if (r != kv::Ok || version < MindestMasterVersion) {
        m_ctx.ZeigeMeldung(m_ctx.Text(745), mb::OkOnly | mb::Information, produkt::Name);
        return Weiter::Ende;
    }
    m_stufe = 220;
    if (m_ctx.ZeigeMeldung(m_ctx.Text(746), mb::OkCancel | mb::Information, produkt::Name) == mb::Cancel)
        return Weiter::Ende;
    m_stufe = 230;
    if (m_d.m_oeffner && !m_d.m_oeffner->liveFensterSchliessen())
        return Weiter::Ende;
    r = uebertragen(kv::adresse::Busmaster, kv::befehl::Ruecksetzen);
    if (r < 0) {
        listenFehler(r, QString());
        return Weiter::Ende;
    }
    const Uhr *uhr = m_ctx.uhr;
    // Without a clock the wait loop gives up after the first unanswered query.
    const qint64 start = uhr ? uhr->tickMs() : 0;
    m_stufe = 240;
    warteText(m_ctx.Text(262));
    // Polls every half second until the master answers again or InitGrenzeMs has passed.
    for (;;) {
        m_d.m_ansicht.warte(0.5);
        r = uebertragen(kv::adresse::Busmaster, kv::befehl::Programmkennung, version, nummer);
        if (r == kv::Ok)
            break;
        if (!uhr || uhr->tickMs() - start > InitGrenzeMs) {
            m_ctx.ZeigeMeldung(m_ctx.Text(749), mb::OkOnly | mb::Critical, produkt::Name);
            return Weiter::Ende;
        }
    }
    m_stufe = 250;
    m_d.m_ansicht.warte(1.0);
    // Tells the caller to run the whole detection again.
    return Weiter::NochEinmal;
}

// ---------------------------------------------------------------- remote search

void LoggerSuche::SucheRemote()
{
    // Nothing happens, not even clean-up, when the connection is closed.
    if (!m_v.AnschlussOffen)
        return;
    try {
        for (;;) {
            // The activity time is stamped when each pass starts and for each module found.
            m_ctx.LetzteAktivitaet = m_ctx.uhr ? m_ctx.uhr->jetzt() : 0;
            m_d.Liste.eintraege.clear();
            m_d.OkAktiv = false;
            m_d.TrennenAktiv = false;
            m_d.warteZeiger(true);
            const QString basis = m_ctx.Text(265) + m_d.AnschlussName;
            warteText(basis);

            m_konflikt = false;
            m_konfliktAdresse = 0;
            m_module.clear();
            m_stufe = 10;
            bool abgebrochen = false;
            for (int16_t a = 1; a <= HoechsteModulAdresse; ++a) {
                // The text shows the last address already asked: "1" first, then a − 1 followed by
                // "...".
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
                    pruefMeldung(m_v.BusFehlerText(r), {753, 754}, mb::Exclamation);
                    abgebrochen = true;
                    break;
                } else if (LoggerFamilie(quint32(id)) && m_module.size() < size_t(MaxModule)) {
                    m_module.push_back({id, a});
                    m_ctx.LetzteAktivitaet = m_ctx.uhr ? m_ctx.uhr->jetzt() : 0;
                }
            }
            // An aborted scan skips both conflict handling and listing.
            if (abgebrochen)
                break;
            if (m_konflikt) {
                const Weiter w = m_d.KonverterArt == ArtBusmaster ? busmasterInitialisierung() : adresskonflikt(true);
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
    m_d.WarteSichtbar = false;
    if (m_d.PruefeMenues)
        m_d.PruefeMenues();
    anpassenUndAufraeumen();
}

void LoggerSuche::keineLogger(bool remote)
{
    QList<int> zeilen{753, 754};
    if (m_d.KonverterArt == ArtBusmaster)
        zeilen << 755;
    else if (remote)
        zeilen << 758 << 759;
    pruefMeldung(m_ctx.Text(750), zeilen, mb::Information);
    // On a remote line the use ends. If that closes the connection, the dialog is unloaded.
    if (remote && m_v.FernverbindungOffen) {
        warteText(m_ctx.Text(271));
        m_v.BeendeNutzung();
        if (!m_v.AnschlussOffen)
            m_d.Entladen();
    }
}

// ---------------------------------------------------------------- listing

void LoggerSuche::auflisten(bool remote)
{
    m_stufe = 400;
    const QString basis = m_ctx.Text(263);
    warteText(basis);
    m_d.Liste.eintraege.clear();
    for (const Modul &m : m_module) {
        // Modules from the local table were not checked for the family until here.
        if (!LoggerFamilie(quint32(m.id)))
            continue;
        if (remote)
            warteText(basis + m_ctx.Text(266) + QString::number(m.adresse));
        // The first failed read ends the listing. OK stays off and the list is not saved.
        if (!listeEintrag(m)) {
            m_d.m_ansicht.auffrischen();
            return;
        }
    }
    m_stufe = 500;
    // Only a list with entries is saved, and it enables OK (and Disconnect on a modem line).
    if (!m_d.Liste.eintraege.isEmpty()) {
        m_d.OkAktiv = true;
        if (m_d.Modemleitung())
            m_d.TrennenAktiv = true;
        m_d.m_ansicht.auffrischen();
        m_d.listeSpeichern();
    } else {
        m_d.WarteSichtbar = false;
        m_d.m_ansicht.auffrischen();
        m_ctx.ZeigeMeldung(m_ctx.Text(750), mb::OkOnly | mb::Information, m_d.Caption);
    }
}

bool LoggerSuche::listeEintrag(const Modul &m)
{
    // Returning true skips the rest quietly without counting the listing as failed.
    if (m_d.Liste.eintraege.size() >= LoggerListe::MaxLogger)
        return true;   // the list is full; the rest is not offered
    QString bezeichner;
    int16_t r = leseBezeichner(m.adresse, bezeichner);
    if (r == kv::Unbekannt) {
        bezeichner = QStringLiteral("---");
    } else if (r < 0) {
        listenFehler(r, QStringLiteral("(xString 1)"));
        return false;
    }
    double wert = 0;
    int32_t kanaele = 0;
    r = uebertragen(m.adresse, kv::befehl::Kanalzahl, wert, kanaele);
    // An unknown channel count still lists the module, with Labels 0 and only its first
    // designation.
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
    // The count is capped at the number of label slots.
    e.Labels = int16_t(std::min<int32_t>(kanaele, LoggerListenEintrag::MaxLabels));
    e.ID = m.id;
    e.Type = m_v.TypText(m.id);
    e.Checked = true;
    e.Label[0] = bezeichner;
    // For each further channel the channel id is derived from the module id. Reading the address
    // of that channel id overwrites `adresse` with the channel's bus address. Example: three
    // channels fill Label[1] and Label[2].
    for (int k = 2; k <= e.Labels; ++k) {
        auto adresse = int32_t(kennung::weiter(quint32(m.id), k - 1));
        r = uebertragen(kv::adresse::Alle, kv::befehl::AdresseLesen, wert, adresse);
        if (r != kv::Ok) {
            listenFehler(r, QStringLiteral("(GetAddress 2)"));
            return false;
        }
        QString text = QStringLiteral("---");
        // A channel whose address lies outside 1…250 is labelled "---" without a read.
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
    m_d.Liste.eintraege.append(e);
    m_d.m_ansicht.auffrischen();
    return true;
}
