#pragma once
// Which bus library the program talks to: the built-in simulator (the
// default, with the compiled-in scenario or a scenario file), or a shared
// library that exports the bus functions. Chosen by option or by setting
// ("Bus"/"Library", "Bus"/"Scenario" of the program's store).
#include <QString>

#include <memory>

class BusBibliothek;
class EinstellungsSpeicher;
struct Kontext;

class BusAuswahl
{
public:
    BusAuswahl();
    ~BusAuswahl();
    BusAuswahl(BusAuswahl &&) noexcept;
    BusAuswahl &operator=(BusAuswahl &&) noexcept;

    // What a scenario file that cannot be used leads to.
    enum class Ersatz {
        Eingebaut,        // the built-in scenario runs instead (the program)
        NichtFuerOption,  // so for a file from the settings; one the option
                          // names leaves no bus at all: the caller stops (ostrani-cli)
    };

    // Options win over settings. A library or scenario that cannot be used
    // leaves a message in fehler() that says what happens next; a broken
    // scenario falls back as `ersatz` says, a library that cannot be loaded
    // leaves no bus at all.
    static BusAuswahl waehle(const Kontext &ctx, const EinstellungsSpeicher &speicher,
                             const QString &bibliothekOption, const QString &szenarioOption,
                             Ersatz ersatz = Ersatz::Eingebaut);

    BusBibliothek *bibliothek() const { return m_bus.get(); }
    const QString &fehler() const { return m_fehler; }

private:
    std::unique_ptr<BusBibliothek> m_bus;
    QString m_fehler;
};
