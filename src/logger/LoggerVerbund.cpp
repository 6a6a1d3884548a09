/*
 * Builds the state that a logger's parts share, over a record and context held by reference. The
 * constructor and setzeAdresse give the record at least one channel, so kanal[0] exists. Caption
 * picks the name, the address or the ID and type.
 */
#include "logger/LoggerVerbund.h"

#include "base/Kontext.h"
#include "logger/KanalKennung.h"

namespace {
constexpr int TextAdresse = 911;
}

LoggerVerbund::LoggerVerbund(Kontext &ctx, LoggerModell &modell, bool still, BerichtSenke *senke)
    : m_ctx(ctx), m(modell), m_still(still), m_senke(senke)
{
    if (m.kanal.isEmpty())
        m.setzeKanalzahl(1);
}

void LoggerVerbund::setzeAdresse(qint16 adresse)
{
    if (m.kanal.isEmpty())
        m.setzeKanalzahl(1);
    m.kanal[0].Adresse = adresse;
}

QString LoggerVerbund::Caption() const
{
    if (!m.MyName.isEmpty())
        return m.MyName;
    if (m.ID == 0 && !m.P_DatenDatei())
        return m_ctx.Text(TextAdresse) + QLatin1Char(' ') + QString::number(m.P_Basisadresse());
    return (kennung::text(m.ID) + QLatin1Char(' ') + m.P_LoggerTyp).trimmed();
}
