/*
 * Installs the program's bus library, settings store, credential store and message boxes as the
 * ranconn library's process-wide environment, and removes them again when it is destroyed. Each
 * adapter turns one ranconn interface into calls on the context's objects, with fallbacks when one
 * is missing: no bus library, no credential store. The context must outlive this object, since the
 * adapters and the old-password converter keep references to it.
 */
#include "dialogs/ui/RanconnAnbindung.h"

#include "base/EinstellungsSpeicher.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "bus/PasswortForm.h"
#include "platform/Schluesselbund.h"
#include "ranconn/BusZugang.h"
#include "ranconn/Rueckfragen.h"
#include "ranconn/Speicher.h"
#include "ranconn/Tresor.h"
#include "ranconn/Umgebung.h"
#include "texts/Ansi.h"

#include <memory>

const char *const RanconnAnbindung::Dienst = "Ranconn_Connections";

namespace {

class BusAdapter final : public ranconn::BusZugang
{
public:
    explicit BusAdapter(Kontext &ctx) : m_ctx(ctx) {}
    int16_t SearchForComPorts(int16_t *ports, int16_t *count) override
    {
        if (!m_ctx.bus)
            return ranconn::KeinBus().SearchForComPorts(ports, count);
        return m_ctx.bus->SearchForComPorts(ports, count);
    }
    int16_t KVOpenCom(int16_t port, int32_t baud, int16_t converter) override
    {
        return m_ctx.bus ? m_ctx.bus->KVOpenCom(port, baud, converter) : BusVerbindung::KeineBibliothek;
    }
    int16_t KVCloseCom() override { return m_ctx.bus ? m_ctx.bus->KVCloseCom() : int16_t(0); }
    int16_t GetErrorMessageRet(int32_t index, char *buffer) override
    {
        if (m_ctx.bus)
            return m_ctx.bus->GetErrorMessageRet(index, buffer);
        // Without a bus library the program's own words say why.
        ansi::inPuffer(m_ctx.Text(892), buffer, ansi::fuerSprache(m_ctx.Sprachbasis));
        return 0;
    }
    bool AnschlussOffen() const override { return m_ctx.verbindung && m_ctx.verbindung->AnschlussOffen; }

private:
    Kontext &m_ctx;
};

class SpeicherAdapter final : public ranconn::Speicher
{
public:
    explicit SpeicherAdapter(EinstellungsSpeicher &s) : m_s(s) {}
    bool vorhanden(const QString &abschnitt, const QString &schluessel) const override
    {
        return m_s.vorhanden(Einstellungen::AppVerbindungen, abschnitt, schluessel);
    }
    QString lesen(const QString &abschnitt, const QString &schluessel, const QString &vorgabe) const override
    {
        return m_s.lesen(Einstellungen::AppVerbindungen, abschnitt, schluessel, vorgabe);
    }
    bool schreiben(const QString &abschnitt, const QString &schluessel, const QString &wert) override
    {
        // Negated: the store's result and this interface's bool have opposite senses; the same
        // holds for deleting a section and saving.
        return !m_s.schreiben(Einstellungen::AppVerbindungen, abschnitt, schluessel, wert);
    }
    bool loescheAbschnitt(const QString &abschnitt) override
    {
        return !m_s.loescheAbschnitt(Einstellungen::AppVerbindungen, abschnitt);
    }
    bool sichern() override { return !m_s.sichern(); }

private:
    EinstellungsSpeicher &m_s;
};

class TresorAdapter final : public ranconn::Tresor
{
public:
    explicit TresorAdapter(Schluesselbund &b) : m_b(b) {}
    Ergebnis lesen(const QString &name, QString &passwort) override { return umsetzen(m_b.lesen(name, passwort)); }
    Ergebnis schreiben(const QString &name, const QString &passwort) override
    {
        return umsetzen(m_b.schreiben(name, passwort));
    }
    Ergebnis loeschen(const QString &name) override { return umsetzen(m_b.loeschen(name)); }

private:
    // KeinSpeicher, and any value not listed, map to KeinTresor.
    static Ergebnis umsetzen(Schluesselbund::Ergebnis e)
    {
        switch (e) {
        case Schluesselbund::Ergebnis::Ok: return Ergebnis::Ok;
        case Schluesselbund::Ergebnis::NichtGefunden: return Ergebnis::NichtGefunden;
        case Schluesselbund::Ergebnis::KeinSpeicher: break;
        }
        return Ergebnis::KeinTresor;
    }
    Schluesselbund &m_b;
};

// The library's message boxes go through the program's, which pause the
// live polling while they are open.
class RueckfragenAdapter final : public ranconn::Rueckfragen
{
public:
    explicit RueckfragenAdapter(Kontext &ctx) : m_ctx(ctx) {}
    int meldung(QWidget *, const QString &text, int stil, const QString &titel) override
    {
        return m_ctx.ZeigeMeldung(text, stil, titel);
    }

private:
    Kontext &m_ctx;
};

} // namespace

RanconnAnbindung::RanconnAnbindung(Kontext &ctx, Schluesselbund *schluesselbund)
{
    ranconn::Umgebung::setzeBus(std::make_shared<BusAdapter>(ctx));
    // Without a settings store none is installed.
    if (ctx.speicher)
        ranconn::Umgebung::setzeSpeicher(std::make_shared<SpeicherAdapter>(*ctx.speicher));
    // Without a key ring the library gets ranconn's KeinTresor.
    if (schluesselbund)
        ranconn::Umgebung::setzeTresor(std::make_shared<TresorAdapter>(*schluesselbund));
    else
        ranconn::Umgebung::setzeTresor(std::make_shared<ranconn::KeinTresor>());
    // Owned here and handed over as a raw pointer, so it stays valid until the destructor resets
    // the environment.
    m_rueckfragen = std::make_unique<RueckfragenAdapter>(ctx);
    ranconn::Umgebung::setzeRueckfragen(m_rueckfragen.get());
    // A password an older version saved in the record: its bytes in the code
    // page of the interface language.
    ranconn::Umgebung::setzeAltform(
        [&ctx](const QString &pwc) { return passwort::AltKlartext(pwc, ctx.speicher, ctx.Sprachbasis); });
}

RanconnAnbindung::~RanconnAnbindung()
{
    // Removes every adapter installed by the constructor from the library.
    ranconn::Umgebung::zuruecksetzen();
}
