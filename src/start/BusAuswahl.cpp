/*
 * Picks the bus: a shared library when a path comes from the option or the setting, else the
 * simulator with a scenario file or the built-in one. Faults are gathered as user texts in
 * m_fehler. A library that fails to load leaves no bus. So does a broken scenario named by the
 * option under Ersatz::NichtFuerOption.
 */
#include "start/BusAuswahl.h"

#include "base/EinstellungsSpeicher.h"
#include "base/Kontext.h"
#include "bus/BusLader.h"
#include "sim/SimBus.h"
#include "sim/Szenario.h"

#include <QDir>

namespace {
const QString App = QStringLiteral("Ostrani");
const QString Abschnitt = QStringLiteral("Bus");
// "The command is not run."
constexpr int TextKeinBus = 663;
}

BusAuswahl::BusAuswahl() = default;
BusAuswahl::~BusAuswahl() = default;
BusAuswahl::BusAuswahl(BusAuswahl &&) noexcept = default;
BusAuswahl &BusAuswahl::operator=(BusAuswahl &&) noexcept = default;

BusAuswahl BusAuswahl::waehle(const Kontext &ctx, const EinstellungsSpeicher &speicher,
                              const QString &bibliothekOption, const QString &szenarioOption, Ersatz ersatz)
{
    BusAuswahl a;
    const QString bibliothek = !bibliothekOption.isEmpty()
                                   ? bibliothekOption
                                   : speicher.lesen(App, Abschnitt, QStringLiteral("Library")).trimmed();
    // Once a library path is given, the simulator is ruled out even if loading fails; m_bus then
    // stays empty.
    if (!bibliothek.isEmpty()) {
        auto lader = std::make_unique<BusLader>(bibliothek);
        if (lader->geladen()) {
            a.m_bus = std::move(lader);
            return a;
        }
        // What failed in the user's language, the path, and the system's own
        // reason (or the missing functions) on a line of its own.
        const bool fehlt = lader->fehlerart() == BusLader::Fehlerart::FunktionFehlt;
        a.m_fehler = ctx.Text(fehlt ? 897 : 891) + QStringLiteral("\n") + QDir::toNativeSeparators(bibliothek)
                     + QStringLiteral("\n") + lader->grund() + QStringLiteral("\n\n") + ctx.Text(892);
        return a;
    }

    const QString szenarioDatei = !szenarioOption.isEmpty()
                                      ? szenarioOption
                                      : speicher.lesen(App, Abschnitt, QStringLiteral("Scenario")).trimmed();
    std::optional<sim::Szenario> szenario;
    if (!szenarioDatei.isEmpty()) {
        QString fehler;
        szenario = sim::Szenario::ausDatei(szenarioDatei, &fehler);
        // A broken file from the settings, or any broken file under Ersatz::Eingebaut, gets text
        // 894 and falls through to the built-in scenario below.
        if (!szenario) {
            const bool ohneBus = ersatz == Ersatz::NichtFuerOption && !szenarioOption.isEmpty();
            a.m_fehler = ctx.Text(893) + QStringLiteral("\n") + QDir::toNativeSeparators(szenarioDatei)
                         + QStringLiteral("\n") + fehler + QStringLiteral("\n\n")
                         + ctx.Text(ohneBus ? TextKeinBus : 894);
            if (ohneBus)
                return a;
        }
    }
    if (!szenario)
        szenario = sim::Szenario::standard();
    sim::SimOptionen optionen;
    // Each scenario keeps its own state, so switching scenarios loses nothing.
    optionen.zustandsDatei = sim::SimBus::standardZustandsDatei();
    // The state file gets the hash of the path text, in at least eight hex digits, before ".json".
    // The same file spelled differently therefore gets another state, and a file that failed to
    // read uses the default state file.
    if (!szenarioDatei.isEmpty() && a.m_fehler.isEmpty())
        optionen.zustandsDatei.replace(QStringLiteral(".json"),
                                       QStringLiteral("-%1.json").arg(qHash(szenarioDatei), 8, 16, QLatin1Char('0')));
    auto simBus = std::make_unique<sim::SimBus>(*szenario, optionen);
    // A state that cannot be read still leaves the simulator as the bus; its note is appended
    // after any scenario message.
    if (!simBus->zustandsFehler().isEmpty()) {
        if (!a.m_fehler.isEmpty())
            a.m_fehler += QStringLiteral("\n\n");
        a.m_fehler += ctx.Text(895) + QStringLiteral("\n") + simBus->zustandsFehler() + QStringLiteral("\n") + ctx.Text(896);
    }
    a.m_bus = std::move(simBus);
    return a;
}
