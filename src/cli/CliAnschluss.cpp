#include "cli/CliAnschluss.h"

#include "base/Kontext.h"
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "cli/AnschlussEintrag.h"
#include "cli/CliOptionen.h"

namespace {
constexpr int TextPasswortNichtLesbar = 593, TextPasswortNichtImSpeicher = 594, TextAltesPasswortVerloren = 595;
}

bool CliAnschluss::oeffnen(const CliOptionen &o, BusVerbindung &verbindung,
                           const std::function<void(const QString &)> &notiz)
{
    int16_t r = 0;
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
        // Passwords of older versions leave the records as they do when the
        // program reads the list; this run still dials with the one it read.
        for (const QString &verloren :
             AnschlussEintrag::altePasswoerterUebernehmen(*m_ctx.speicher, m_schluesselbund, m_ctx.Sprachbasis))
            notiz(m_ctx.Text(TextAltesPasswortVerloren).arg(verloren));
        if (m_ctx.bus)
            m_ctx.bus->SetAdditionalDelay(a.AdditionalDelay);
        verbindung.ModemInitString = a.RemoteInitString;
        if (a.ConnectionIsRemote) {
            m_zugang = std::make_unique<GespeicherterZugang>(m_ctx, m_schluesselbund, a.Name, a.PWC);
            // A password kept in the credential store that cannot be read is
            // said so, and nothing is dialled (the remote side would only
            // refuse an empty one).
            switch (m_zugang->vorbereiten()) {
            case GespeicherterZugang::Stand::KeinSpeicher:
                notiz(m_ctx.Text(TextPasswortNichtLesbar).arg(a.Name));
                return false;
            case GespeicherterZugang::Stand::NichtGefunden:
                notiz(m_ctx.Text(TextPasswortNichtImSpeicher).arg(a.Name));
                return false;
            default: break;
            }
            verbindung.setzePasswortAbfrage(m_zugang.get());
            QString nummer = a.Number;
            r = verbindung.OeffneFernverbindung(a.Port, a.Converter, nummer, a.Name, a.OffHookEnabled, a.OffHookTime,
                                                false, a.PasswortGespeichert());
            verbindung.setzePasswortAbfrage(nullptr);
        } else {
            r = verbindung.OeffneAnschluss(a.Port, a.Converter, false);
        }
    }
    if (r < 0) {
        notiz(m_ctx.Text(718) + QStringLiteral(": ") + verbindung.BusFehlerText(r));
        return false;
    }
    return true;
}
