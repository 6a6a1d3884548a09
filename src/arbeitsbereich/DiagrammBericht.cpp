/*
 * Builds the report of one diagram document from the workspace it was opened in. The title is the
 * diagram's caption. The single header field pairs the series label with the titles of all series,
 * comma-separated. The diagram takes each of its series from its source's own report.
 */
#include "arbeitsbereich/DiagrammBericht.h"

#include "arbeitsbereich/Arbeitsbereich.h"
#include "diagrams/DiagrammZiel.h"
#include "functions/FunktionsBericht.h"
#include "logger/LoggerBericht.h"
#include "logger/LoggerSitzung.h"

namespace {
constexpr int TextKurven = 182;   // "Legend" (the series)
}

DiagrammBericht::DiagrammBericht(const Arbeitsbereich &arbeit, const DiagrammZiel &diagramm)
    : m_arbeit(arbeit), m_d(diagramm)
{
}

QString DiagrammBericht::titel() const
{
    return m_d.caption();
}

QList<BerichtFeld> DiagrammBericht::kopfFelder() const
{
    QStringList namen;
    // Builds the whole diagram, and so every source's report, just to collect the series titles.
    for (const BerichtSerie &s : diagramm().serien)
        namen << s.titel;
    // Every '&' is removed from the label text before it is used as the field name.
    return {{QString(m_arbeit.kontext().Text(TextKurven)).remove(QLatin1Char('&')), namen.join(QStringLiteral(", "))}};
}

BerichtDiagramm DiagrammBericht::diagramm() const
{
    BerichtDiagramm b;
    b.titel = m_d.caption();
    // Groups and series are numbered from 1, as the diagram's accessors count them.
    for (short g = 1; g <= m_d.NumGroups(); ++g) {
        for (int k = 1; k <= m_d.NumSeries(g); ++k) {
            const int quelle = m_d.QuellModul(g, short(k));
            const int kanal = m_d.QuellKanal(g, short(k));
            BerichtDiagramm von;
            if (m_d.QuellFormArt(g, short(k)) == DiagrammZiel::LoggerQuelle) {
                // A closed or empty source slot gives null here, so that series leaves `von`
                // empty.
                if (LoggerSitzung *s = m_arbeit.logger(quelle))
                    von = LoggerBericht(*s).diagramm();
            } else if (const FunktionsFensterModell *f = m_arbeit.funktion(quelle)) {
                von = FunktionsBericht(m_arbeit.kontext(), *f).diagramm();
            }
            // The channel is 1-based: channel 3 takes von.serien[2]. A channel outside the
            // source's series, or a missing source, adds nothing, so the report can show fewer
            // series than the diagram.
            if (kanal >= 1 && kanal <= von.serien.size())
                b.serien.append(von.serien[kanal - 1]);
        }
    }
    return b;
}
