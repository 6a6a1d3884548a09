/*
 * Stops loggers one after another: each logger's state is read again, a logger that is not active
 * or is already halted is passed over, unsaved data may be saved under a new name, and then a stop
 * question decides for that logger alone. A Cancel at either question ends the whole run at once,
 * so later loggers stay untouched, while loggers stopped before it stay stopped.
 */
#include "ablauf/StoppAblauf.h"

#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSitzung.h"
#include "logger/LoggerSteuerung.h"

namespace {
constexpr int TextUngespeichert = 722, TextLoeschtDaten = 779, TextWirklichStoppen = 780;
} // namespace

StoppAblauf::StoppAblauf(Kontext &ctx) : m_ctx(ctx) {}

StoppAblauf::Ausgang StoppAblauf::ausfuehren(const QVector<LoggerSitzung *> &sitzungen)
{
    const int knoepfe = einzeln ? mb::YesNo : mb::YesNoCancel;
    for (LoggerSitzung *s : sitzungen) {
        LoggerModell &m = s->modell();
        // The state is read before the check below, so the check uses what the logger reports now
        // rather than what the session last knew.
        s->steuerung().LeseLoggerZustand();
        if (!m.LoggerAktiv || m.P_LoggerHalted)
            continue;
        if (s->ungespeichert()) {
            const int antwort = m_ctx.ZeigeMeldung(m_ctx.Text(TextUngespeichert),
                                                   einzeln ? mb::YesNo : mb::YesNoCancel | mb::Question, s->titel());
            if (antwort == mb::Cancel)
                return Ausgang::Abgebrochen;
            // A Yes while speichernUnter is unset saves nothing, but the run still goes on to the
            // stop question.
            if (antwort == mb::Yes && speichernUnter)
                speichernUnter(*s);
        }
        // A logger without clock loses what it recorded.
        const QString frage = m.P_IsEchtzeitLogger ? m_ctx.Text(TextWirklichStoppen)
                                                   : m_ctx.Text(TextLoeschtDaten) + QLatin1Char('\n')
                                                         + m_ctx.Text(TextWirklichStoppen);
        const int antwort = m_ctx.ZeigeMeldung(frage, knoepfe | mb::Question, s->titel());
        if (antwort == mb::Cancel)
            return Ausgang::Abgebrochen;
        if (antwort == mb::Yes)
            s->steuerung().LoggerStop();
    }
    return Ausgang::Fertig;
}
