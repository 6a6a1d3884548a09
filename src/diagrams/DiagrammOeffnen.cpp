/*
 * Holds the open-diagram dialog's state and actions without its widgets. The caller sets
 * DiagrammNeuOeffnen and DiagrammIndex, then laden() fills the title, the proposed name and one
 * Quelle per logger or function window that has records, each with its curve labels. ok() takes
 * the ticks against those quellen. For each ticked curve it finds the source window again by its
 * caption, opens the new diagram window on the first curve it can add, and has the source window
 * add the curve. The target diagram is batched meanwhile and the progress window runs from 10
 * towards 98.
 */
#include "diagrams/DiagrammOeffnen.h"

#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Pfade.h"
#include "diagrams/DiagrammZiel.h"
#include "diagrams/Fensterzugang.h"
#include "diagrams/Kurvenquelle.h"
#include "logger/LoggerModell.h"

namespace {
// Text numbers passed to m_ctx.Text.
constexpr int TextDiagramm = 10, TextNeu = 11, TextHinzufuegen = 12, TextOeffnet = 258;
} // namespace

DiagrammOeffnen::DiagrammOeffnen(Kontext &ctx, Fensterzugang &fenster) : m_ctx(ctx), m_fenster(fenster) {}

void DiagrammOeffnen::laden()
{
    quellen.clear();
    // A nonzero DiagrammIndex means curves are added to an existing diagram, so the "add" title is
    // used; otherwise the "new" title.
    titel = m_ctx.Text(DiagrammIndex != 0 ? TextHinzufuegen : TextNeu);
    nameEditierbar = DiagrammNeuOeffnen;
    if (DiagrammNeuOeffnen) {
        // The default name is the diagram text, a space and the slot number the next diagram
        // window will take.
        name = m_ctx.Text(TextDiagramm) + QLatin1Char(' ') + QString::number(m_fenster.naechsterDiagrammSlot());
    } else {
        const DiagrammZiel *d = m_fenster.diagramm(DiagrammIndex);
        // A slot without a diagram gives an empty name.
        name = d ? d->caption() : QString();
    }

    // Every logger window with data, each of its channels a curve. (A
    // logger without designations offers every channel too, under its kind.)
    int logger = 0, funktionen = 0;
    // Holds the caption of the last logger window seen, or of a function window when no logger
    // window is open; it is used only when exactly one window exists.
    QString einziger;
    for (int i = 1; i <= m_fenster.loggerObergrenze(); ++i) {
        const LoggerModell *m = m_fenster.loggerModell(i);
        if (!m)
            continue;
        // Windows are counted before the data check, so a lone window without records still names
        // the diagram.
        ++logger;
        einziger = m_fenster.loggerCaption(i);
        if (m->daten.P_Daten_Datensaetze() <= 0)
            continue;
        Quelle q{m_fenster.loggerCaption(i), false, i, {}};
        // Limited to the smaller of the data's series and the channel entries so that kanal[k]
        // stays in range.
        const int kanaele = std::min<int>(m->daten.P_Daten_Serien(), int(m->kanal.size()));
        for (int k = 0; k < kanaele; ++k) {
            // The designation is used only when the model has LoggerBezeichner set and the
            // channel's designation is not blank; otherwise the kind text is used.
            const QString bezeichner = m->LoggerBezeichner && !m->kanal[k].Bezeichner.trimmed().isEmpty()
                                           ? m->P_Bezeichner(k)
                                           : m->kanal[k].MessartText;
            q.kurven << bezeichner + QStringLiteral(" [") + m->kanal[k].EinheitText + QLatin1Char(']');
        }
        quellen.append(q);
    }
    for (int i = 1; i <= m_fenster.funktionObergrenze(); ++i) {
        const Kurvenquelle *f = m_fenster.kurvenquelle(i);
        if (!f)
            continue;
        ++funktionen;
        if (logger == 0)
            einziger = f->quellName();
        if (f->P_Daten_Datensaetze() <= 0 || f->P_Daten_Serien() <= 0)
            continue;
        Quelle q{f->quellName(), true, i, {}};
        // Function series count from 1, unlike logger channels.
        for (int k = 1; k <= f->P_Daten_Serien(); ++k)
            q.kurven << f->P_Daten_Messart(k) + QStringLiteral(" [") + f->P_Daten_Einheit(k) + QLatin1Char(']');
        quellen.append(q);
    }
    // OK stays disabled when no window has records.
    okAktiv = !quellen.isEmpty();

    // One window alone names the new diagram, its path shortened.
    if (DiagrammNeuOeffnen && logger + funktionen == 1) {
        QString gekuerzt;
        PfadKuerzen(m_ctx.Text(TextDiagramm) + QLatin1Char(' ') + einziger, NamensGrenze, gekuerzt);
        name = gekuerzt;
    }
}

int DiagrammOeffnen::ok(const QVector<QVector<bool>> &haken)
{
    // Only the overlap of quellen and haken counts; extra entries in either are ignored. A count
    // of zero returns before the cursor or the progress window is touched, which also keeps n from
    // being a divisor of zero.
    int n = 0;
    for (int q = 0; q < std::min<int>(quellen.size(), haken.size()); ++q)
        for (int k = 0; k < std::min<int>(quellen[q].kurven.size(), haken[q].size()); ++k)
            n += haken[q][k] ? 1 : 0;
    if (n == 0)
        return 0;

    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(true);
    Fortschritt *f = m_ctx.fortschritt;
    if (f) {
        f->zeigen();
        f->setzeTitel(m_ctx.Text(TextOeffnet));
        f->setzeWert(10);
    }
    // For a new diagram the window is opened lazily at the first ticked curve whose source still
    // exists, so nothing opens when every source has closed.
    DiagrammZiel *ziel = DiagrammIndex != 0 ? m_fenster.diagramm(DiagrammIndex) : nullptr;
    bool gebuendelt = false;
    int fertig = 0;
    for (int q = 0; q < std::min<int>(quellen.size(), haken.size()); ++q) {
        const Quelle &quelle = quellen[q];
        // the window is looked for by its caption: it may have closed meanwhile
        int slot = 0;
        if (quelle.funktion) {
            const Kurvenquelle *fm = m_fenster.kurvenquelle(quelle.slot);
            // The stored slot is used when its window still carries the same caption; otherwise
            // every slot is searched for that caption, and the result is 0 when none matches.
            slot = fm && fm->quellName() == quelle.name ? quelle.slot : 0;
            for (int i = 1; slot == 0 && i <= m_fenster.funktionObergrenze(); ++i)
                if (const Kurvenquelle *w = m_fenster.kurvenquelle(i); w && w->quellName() == quelle.name)
                    slot = i;
        } else {
            slot = m_fenster.loggerModell(quelle.slot) && m_fenster.loggerCaption(quelle.slot) == quelle.name
                       ? quelle.slot
                       : 0;
            for (int i = 1; slot == 0 && i <= m_fenster.loggerObergrenze(); ++i)
                if (m_fenster.loggerModell(i) && m_fenster.loggerCaption(i) == quelle.name)
                    slot = i;
        }
        for (int k = 0; k < std::min<int>(quelle.kurven.size(), haken[q].size()); ++k) {
            // Skipped curves are not counted in fertig, so the progress can end below 98.
            if (!haken[q][k] || slot == 0)
                continue;
            if (!ziel) {
                DiagrammIndex = m_fenster.NeuesDiagrammFenster(name);
                ziel = DiagrammIndex != 0 ? m_fenster.diagramm(DiagrammIndex) : nullptr;
                if (!ziel)
                    break;
            }
            if (f)
                f->setzeTitel(m_ctx.Text(TextOeffnet) + QStringLiteral(": ") + ziel->caption());
            ziel->zeigen();
            // Batch mode is switched on only if it was off, and gebuendelt records that, so only
            // this call switches it off again.
            if (!ziel->IsBatched()) {
                ziel->setIsBatched(true);
                gebuendelt = true;
            }
            if (quelle.funktion) {
                if (Kurvenquelle *fm = m_fenster.kurvenquelle(slot))
                    fm->ZeigeDiagramm(DiagrammIndex, k + 1);
            } else {
                // Channels count from 1, so the index k + 1 is passed.
                m_fenster.loggerZeigeDiagramm(slot, DiagrammIndex, k + 1);
            }
            ++fertig;
            if (f) {
                // Integer arithmetic: with n = 4, the first curve gives 10 + 88 * 1 / 4 = 32 and
                // the fourth gives 98.
                f->setzeWert(10 + 88 * fertig / n);
                f->auffrischen();
            }
            // the diagram may have closed under the progress window's events
            ziel = m_fenster.diagramm(DiagrammIndex);
            if (!ziel)
                break;
        }
        // Stops once the diagram in use has gone. When no window could be opened, DiagrammIndex is
        // 0 and the next source tries again.
        if (DiagrammIndex != 0 && !ziel)
            break;
    }
    // Only a diagram this call put into batch mode, and which is still open, is released.
    if (gebuendelt && ziel)
        ziel->setIsBatched(false);   // the diagram is drawn once
    if (f)
        f->schliessen();
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(false);
    // Gives the slot whenever a target diagram is still open at the end, and 0 otherwise.
    return ziel ? DiagrammIndex : 0;
}
