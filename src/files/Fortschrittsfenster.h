#pragma once
// Hourglass and progress window for the time of one file operation.
// Reading and writing data and function files show it.
#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "files/DatenDatei.h"

#include <QString>

class Fortschrittsfenster
{
public:
    Fortschrittsfenster(Kontext &ctx, const QString &titel) : m_ctx(ctx)
    {
        if (m_ctx.meldungen)
            m_ctx.meldungen->warteZeiger(true);
        if (m_ctx.fortschritt) {
            m_ctx.fortschritt->zeigen();
            m_ctx.fortschritt->setzeTitel(titel);
            m_ctx.fortschritt->setzeWert(0);
        }
    }
    ~Fortschrittsfenster()
    {
        if (m_ctx.fortschritt)
            m_ctx.fortschritt->schliessen();
        if (m_ctx.meldungen)
            m_ctx.meldungen->warteZeiger(false);
    }
    datendatei::Fortschritt melder() const
    {
        Fortschritt *f = m_ctx.fortschritt;
        if (!f)
            return {};
        return [f](int prozent) {
            f->setzeWert(prozent);
            f->auffrischen();
        };
    }

private:
    Kontext &m_ctx;
};
