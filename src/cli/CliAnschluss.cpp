/*
 * Opens the connection a command line names: either a bare port or an entry of the connection
 * list. ListenAnschlussOeffnen is the path for list entries. It moves old passwords first, then
 * applies the entry's delay and modem init string. It then opens a local port, or dials a remote
 * line with the stored password lent to the bus connection for that dial only.
 * CliAnschluss::oeffnen chooses between a port and a list entry, records the name, and turns any
 * failure into a single note.
 */
#include "cli/CliAnschluss.h"

#include "base/Kontext.h"
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "bus/PasswortForm.h"
#include "cli/AnschlussEintrag.h"
#include "cli/CliOptionen.h"

namespace {
constexpr int TextAltesPasswortVerloren = 595;
}

int16_t ListenAnschlussOeffnen(Kontext &ctx, Schluesselbund *bund, BusVerbindung &verbindung,
                               const AnschlussEintrag &a, const std::function<void(const QString &)> &notiz,
                               bool *gemeldet)
{
    // Cleared first, so the caller's flag reports only this call's password message.
    if (gemeldet)
        *gemeldet = false;
    // Passwords of older versions leave the records as they do when the
    // program reads the list; this run still dials with the one it read.
    for (const QString &verloren : AnschlussEintrag::altePasswoerterUebernehmen(*ctx.speicher, bund, ctx.Sprachbasis))
        notiz(ctx.Text(TextAltesPasswortVerloren).arg(verloren));
    // The extra delay reaches only a bus the context already has; without one it is skipped.
    if (ctx.bus)
        ctx.bus->SetAdditionalDelay(a.AdditionalDelay);
    verbindung.ModemInitString = a.RemoteInitString;
    if (!a.ConnectionIsRemote)
        return verbindung.OeffneAnschluss(a.Port, a.Converter, false);
    // A password kept in the credential store that cannot be read is said
    // so, and nothing is dialled (the remote side would only refuse an empty one).
    GespeicherterZugang zugang(ctx, bund, a.Name, a.PWC);
    const GespeicherterZugang::Stand stand = zugang.vorbereiten();
    // Only a missing store or a missing entry stops here; any other state goes on to dial.
    if (stand == GespeicherterZugang::Stand::KeinSpeicher || stand == GespeicherterZugang::Stand::NichtGefunden) {
        notiz(passwort::NichtLesbarText(ctx, stand == GespeicherterZugang::Stand::KeinSpeicher, a.Name));
        if (gemeldet)
            *gemeldet = true;
        return kv::PasswortNoetig;
    }
    // The stored access is lent for the dial only and taken back after it, because zugang ends
    // with this function.
    verbindung.setzePasswortAbfrage(&zugang);
    QString nummer = a.Number;
    const int16_t r = verbindung.OeffneFernverbindung(a.Port, a.Converter, nummer, a.Name, a.OffHookEnabled,
                                                      a.OffHookTime, false, a.PasswortGespeichert());
    verbindung.setzePasswortAbfrage(nullptr);
    return r;
}

bool CliAnschluss::oeffnen(const CliOptionen &o, BusVerbindung &verbindung,
                           const std::function<void(const QString &)> &notiz)
{
    int16_t r = 0;
    // A port above zero wins over a connection name, and its name is formed from the number, e.g.
    // port 3 gives "COM3".
    if (o.port > 0) {
        name = QStringLiteral("COM%1").arg(o.port);
        r = verbindung.OeffneAnschluss(int16_t(o.port), int16_t(o.konverter), false);
    } else {
        name = o.verbindung;
        AnschlussEintrag a;
        if (!AnschlussEintrag::lesen(*m_ctx.speicher, o.verbindung, a)) {
            notiz(m_ctx.Text(467) + o.verbindung);
            return false;
        }
        bool gemeldet = false;
        r = ListenAnschlussOeffnen(m_ctx, m_schluesselbund, verbindung, a, notiz, &gemeldet);
        // The password problem was already told through notiz, so no second message follows.
        if (gemeldet)
            return false;
    }
    // Only a negative result counts as failure and is told with the bus's error text; zero or
    // above means opened.
    if (r < 0) {
        notiz(m_ctx.Text(718) + QStringLiteral(": ") + verbindung.BusFehlerText(r));
        return false;
    }
    return true;
}
