// The command sequences of a logger session: its parts, the window load
// and the calls the parts offer.
#include "logger/LoggerSteuerung.h"

#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "logger/LoggerAktionen.h"
#include "logger/LoggerIdentifikation.h"
#include "logger/LoggerZustand.h"

namespace bf = kv::befehl;

namespace {
// Numbers of the texts fetched through m_ctx.Text for the progress window's title.
constexpr int TextVerbinden = 250, TextAdresse = 911;
}

// The three parts get *this while they are built, but their pointers in the shared state are set
// only in the body, after all three exist; so a part can reach another part through LoggerTeil
// only after construction.
LoggerSteuerung::LoggerSteuerung(Kontext &ctx, LoggerModell &modell, bool still, BerichtSenke *senke,
                                 QObject *parent)
    : QObject(parent), LoggerVerbund(ctx, modell, still, senke),
      m_identifikation(std::make_unique<LoggerIdentifikation>(*this)),
      m_zustand(std::make_unique<LoggerZustand>(*this)), m_aktionen(std::make_unique<LoggerAktionen>(*this))
{
    m_identifikationTeil = m_identifikation.get();
    m_zustandTeil = m_zustand.get();
    m_aktionenTeil = m_aktionen.get();
    // The parts call LoggerTeil::geaendert and menuesPruefen, which run these hooks, so both
    // signals are emitted by this QObject.
    m_geaendert = [this] { emit geaendert(); };
    m_menuesPruefen = [this] { emit menuesPruefen(); };
}

LoggerSteuerung::~LoggerSteuerung() = default;

// --- the parts' calls

bool LoggerSteuerung::LeseKennung() { return m_identifikation->LeseKennung(); }
bool LoggerSteuerung::LeseEigenschaften() { return m_identifikation->LeseEigenschaften(); }
void LoggerSteuerung::ZeigeEigenschaften() { m_identifikation->ZeigeEigenschaften(); }
bool LoggerSteuerung::LeseEchtzeit() { return m_zustand->LeseEchtzeit(); }
void LoggerSteuerung::LeseLoggerZustand() { m_zustand->LeseLoggerZustand(); }
bool LoggerSteuerung::ZeigeMesswerte() { return m_zustand->ZeigeMesswerte(); }
QString LoggerSteuerung::ZustandsText(int zustand, double wert) { return m_zustand->ZustandsText(zustand, wert); }
void LoggerSteuerung::ZeigeLoggerinfo() { m_zustand->ZeigeLoggerinfo(); }
void LoggerSteuerung::UhrStellen() { m_aktionen->UhrStellen(); }
void LoggerSteuerung::AlarmReset() { m_aktionen->AlarmReset(); }
bool LoggerSteuerung::LoggerStop() { return m_aktionen->LoggerStop(); }
bool LoggerSteuerung::LoggerClear() { return m_aktionen->LoggerClear(); }
bool LoggerSteuerung::StoppUndLoeschenFragen() { return m_aktionen->StoppUndLoeschenFragen(); }
void LoggerSteuerung::AufzeichnungenDarstellen() { m_aktionen->AufzeichnungenDarstellen(); }
void LoggerSteuerung::AufzeichnungWaehlen(int zeile) { m_aktionen->AufzeichnungWaehlen(zeile); }

// --- window load

bool LoggerSteuerung::Laden()
{
    // The previous value is restored at the end, so a load nested in another load leaves the outer
    // one's flag set.
    const bool vorher = m_ctx.flags.LoggerFensterLaedt;
    m_ctx.flags.LoggerFensterLaedt = true;
    KeinFortschritt ohne;
    // A silent session, or a context without a progress service, sends every progress call to the
    // local KeinFortschritt.
    Fortschritt &f = m_ctx.fortschritt && !m_still ? *m_ctx.fortschritt : static_cast<Fortschritt &>(ohne);
    // A window shown already (the connect dialog's, naming the logger and
    // counting) stays the caller's; else this one names the address.
    const bool eigeneAnzeige = !f.sichtbar();
    if (eigeneAnzeige) {
        f.setzeTitel(m_ctx.Text(TextVerbinden) + QStringLiteral(": ") + m_ctx.Text(TextAdresse) + QLatin1Char(' ')
                     + QString::number(m.P_Basisadresse()));
        f.zeigen();
    }
    // Progress runs 10, 33, 66 and 100 as the steps succeed.
    f.setzeWert(10);
    f.auffrischen();
    m.P_IsEchtzeitLogger = true;
    // Each step runs only when the one before succeeded; a failed identification skips properties,
    // state and values but still reaches the progress close, the flag restore and the signal.
    bool ok = LeseKennung();
    if (ok) {
        f.setzeWert(33);
        f.auffrischen();
        ok = LeseEigenschaften();
    }
    if (ok) {
        LeseLoggerZustand();
        ZeigeEigenschaften();
        // A silent multi-recording load selects the last recording (3 recordings give index 2) and
        // then reads the state again, so the state belongs to that recording; the transfer's
        // result and status are not checked.
        if (m_still && m.Info_LoggerMehrfach && m.Info_LMA_Anzahl > 0) {
            AufzeichnungenDarstellen();
            qint32 letzte = m.Info_LMA_Anzahl - 1;
            double wert = 0;
            if (m_ctx.verbindung) {
                int16_t status = 0;
                m_ctx.verbindung->Uebertragen(m.P_Basisadresse(), bf::AufzeichnungWaehlen, status, &wert, letzte);
            }
            LeseLoggerZustand();
        }
        ZeigeMesswerte();
        f.setzeWert(66);
        f.auffrischen();
    }
    f.setzeWert(100);
    if (eigeneAnzeige)
        f.schliessen();
    m_ctx.flags.LoggerFensterLaedt = vorher;
    // Emitted on success and on failure alike.
    emit geaendert();
    return ok;
}
