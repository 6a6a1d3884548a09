/*
 * Answers message boxes for a run without a person. Each message's first line is kept, and
 * questions get an answer set by --yes. An answered question is noted together with the text of
 * its answer.
 */
#include "cli/CliMeldungen.h"

#include "base/Kontext.h"

// Trims, cuts at the first newline and trims again: "  Error\n details" gives "Error".
QString CliMeldungen::ersteZeile(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype ende = t.indexOf(QLatin1Char('\n'));
    return (ende < 0 ? t : t.left(ende)).trimmed();
}

int CliMeldungen::zeige(const QString &text, int stil, const QString &)
{
    ersteZeilen << ersteZeile(text);
    int antwort = mb::Ok;
    switch (mb::knoepfe(stil)) {
    case mb::YesNo:
    case mb::YesNoCancel:
        antwort = m_ja ? mb::Yes : mb::No;
        break;
    case mb::OkCancel:
        antwort = m_ja ? mb::Ok : mb::Cancel;
        break;
    // Retry and Abort boxes never retry, whatever --yes says.
    case mb::RetryCancel:
        antwort = mb::Cancel;
        break;
    case mb::AbortRetryIgnore:
        antwort = mb::Abort;
        break;
    // Any other button set returns OK without a note or a count.
    default:
        return mb::Ok;
    }
    if (antwort == mb::No || antwort == mb::Cancel || antwort == mb::Abort)
        ++verneint;
    if (m_notiz)
        m_notiz(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified() + QStringLiteral(" -> ")
                + antwortText(antwort));
    return antwort;
}

QString CliMeldungen::antwortText(int antwort) const
{
    const int text = antwort == mb::Yes ? 476 : antwort == mb::No ? 477 : antwort == mb::Ok ? 200 : 201;
    // '&' characters are dropped from the button text.
    return m_ctx.Text(text).remove(QLatin1Char('&'));
}
