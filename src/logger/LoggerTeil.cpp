/*
 * Shared helpers that every logger part inherits: transfers over the context's bus connection,
 * messages that a silent session routes to the report sink instead of showing, and clock and
 * time-zone lookups that fall back when the context lacks them. The signal calls forward to the
 * hooks LoggerSteuerung stores in the shared state, so the parts never emit anything themselves.
 */
#include "logger/LoggerTeil.h"

#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Uhr.h"
#include "base/Zeitzone.h"
#include "bus/BusVerbindung.h"
#include "logger/BerichtSenke.h"

namespace {
constexpr int TextUnplausibel = 650;
}

// All parts hold references to the same context, record and display of the shared state.
LoggerTeil::LoggerTeil(LoggerVerbund &st) : m_st(st), m_ctx(st.m_ctx), m(st.m), a(st.a) {}

int16_t LoggerTeil::sende(qint16 adresse, qint16 befehl, double &wert, qint32 &nummer, qint16 *status)
{
    // Without a connection nothing is sent and wert, nummer and the status stay untouched.
    if (!m_ctx.verbindung)
        return BusVerbindung::KeineBibliothek;
    int16_t st = 0;
    const int16_t r = m_ctx.verbindung->Uebertragen(adresse, befehl, st, &wert, nummer);
    if (status)
        *status = st;
    return r;
}

// For commands whose value is not needed; the value is discarded after the call.
int16_t LoggerTeil::sende(qint16 adresse, qint16 befehl, qint32 &nummer)
{
    double wert = 0;
    return sende(adresse, befehl, wert, nummer);
}

int LoggerTeil::meldung(const QString &text, int stil, const QString &titel, int stillAntwort)
{
    // Only messages with just an OK button reach the sink; questions return stillAntwort without
    // any report.
    if (m_st.still()) {
        // Questions take their silent answer; what would have been shown goes to the report.
        if (m_st.m_senke && mb::knoepfe(stil) == mb::OkOnly)
            m_st.m_senke->melde(titel, text);
        return stillAntwort;
    }
    return m_ctx.ZeigeMeldung(text, stil, titel);
}

void LoggerTeil::busFehler(int code, const QString &schritt, int symbol)
{
    // Either the connection's text for the bus error or the error word followed by the code's
    // number.
    const QString text = m_ctx.verbindung ? m_ctx.verbindung->BusFehlerText(code)
                                          : m_ctx.FehlerWort() + QString::number(code);
    // The title is the caption, with ", " and the step added when a step is given.
    meldung(text, symbol, schritt.isEmpty() ? Caption() : Caption() + QStringLiteral(", ") + schritt);
}

void LoggerTeil::busFehler(int code, int schritt, int symbol)
{
    busFehler(code, m_ctx.Text(schritt), symbol);
}

void LoggerTeil::unplausibel(const QString &was, int schritt)
{
    meldung(m_ctx.Text(TextUnplausibel) + was, mb::Information, Caption() + QStringLiteral(", ") + m_ctx.Text(schritt));
}

QString LoggerTeil::Caption() const
{
    return m_st.Caption();
}

Datum LoggerTeil::jetzt() const
{
    // 0 when the context has no clock.
    return m_ctx.uhr ? m_ctx.uhr->jetzt() : 0;
}

Datum LoggerTeil::ortszeit(Datum normalzeit) const
{
    // Without a time zone the standard time is returned unchanged.
    return m_ctx.zeitzone ? m_ctx.zeitzone->ZuOrtszeit(normalzeit) : normalzeit;
}

double LoggerTeil::sommerzeitversatz() const
{
    return m_ctx.zeitzone ? m_ctx.zeitzone->Sommerzeitversatz : 0.0;
}

void LoggerTeil::geaendert()
{
    // The hooks may be unset; the call is then skipped.
    if (m_st.m_geaendert)
        m_st.m_geaendert();
}

void LoggerTeil::menuesPruefen()
{
    if (m_st.m_menuesPruefen)
        m_st.m_menuesPruefen();
}
