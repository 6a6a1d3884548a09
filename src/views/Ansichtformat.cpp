/*
 * Builds a view file from the workspace and runs the Save View and Open View commands around it.
 * ansicht() walks the logger, function and diagram slots in order and numbers the sections it
 * writes from 1 upward, skipping empty slots. The slot-to-section maps it fills as it goes turn
 * later references (a function's source logger, a diagram's curve) into section numbers instead of
 * slot numbers, so loggers must be written before functions and both before diagrams. The commands
 * ask the file dialog for a path, remember its folder in the settings and report failures as
 * messages.
 */
#include "views/Ansichtformat.h"

#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/DateiDialog.h"
#include "base/Einstellungen.h"
#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "diagrams/DiagrammZiel.h"
#include "functions/FunktionsFensterModell.h"
#include "logger/LoggerSitzung.h"
#include "views/AnsichtFenster.h"
#include "views/AnsichtWerte.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Every global key goes into this section; being created first, it stays the first section of the
// file even though its counts are written last.
const QString Mdi = QStringLiteral("MDI");

QString nr(int n)
{
    return QString::number(n);
}

void lageSchreiben(ProfilDatei &p, const QString &sektion, const AnsichtFenster::Lage &l, bool immer)
{
    // "State" is always written; with `immer` false the four placement keys are written only for
    // the normal state.
    p.schreiben(sektion, QStringLiteral("State"), l.zustand);
    if (!immer && l.zustand != AnsichtFenster::Normal)
        return;
    p.schreiben(sektion, QStringLiteral("Top"), l.top);
    p.schreiben(sektion, QStringLiteral("Left"), l.left);
    p.schreiben(sektion, QStringLiteral("Width"), l.width);
    p.schreiben(sektion, QStringLiteral("Height"), l.height);
}

} // namespace

Ansichtformat::Ansichtformat(Kontext &ctx, Arbeitsbereich &arbeit, AnsichtFenster &fenster,
                             AnsichtVerbindung *verbindung)
    : m_ctx(ctx), m_arbeit(arbeit), m_fenster(fenster), m_verbindung(verbindung)
{
}

ProfilDatei Ansichtformat::ansicht() const
{
    ProfilDatei p;
    using Art = AnsichtFenster::Art;
    // The first keys written, so "Version" and "Program" head the MDI section.
    p.schreiben(Mdi, QStringLiteral("Version"),
                QStringLiteral("%1.%2.%3").arg(produkt::Major).arg(produkt::Minor).arg(produkt::Revision));
    p.schreiben(Mdi, QStringLiteral("Program"), ansicht::Programm);
    // a maximised or minimised main window keeps no placement
    lageSchreiben(p, Mdi, m_fenster.hauptfenster(), false);

    // Loggers in slot order; each slot remembers its section.
    QMap<int, int> loggerSektion;
    int n = 0;
    // Slots run from 1 to the workspace's upper bound inclusive; `n` counts only occupied slots,
    // so with loggers in slots 2 and 5 the sections are Logger1 and Logger2 and the map holds 2→1,
    // 5→2.
    for (int slot = 1; slot <= m_arbeit.loggerObergrenze(); ++slot) {
        const LoggerSitzung *s = m_arbeit.logger(slot);
        if (!s)
            continue;
        const QString sek = QStringLiteral("Logger") + nr(++n);
        loggerSektion[slot] = n;
        const LoggerModell &m = s->modell();
        p.schreiben(sek, QStringLiteral("Name"), s->name());
        p.schreiben(sek, QStringLiteral("Schnittstelle"), s->adresse());
        // A live logger keeps the connection's name (empty when there is none) instead of a file
        // path; a stored one keeps its path.
        if (s->live())
            p.schreiben(sek, QStringLiteral("Verbindung"), m_verbindung ? m_verbindung->name() : QString());
        else
            p.schreiben(sek, QStringLiteral("Pfad"), s->pfad());
        p.schreiben(sek, QStringLiteral("Index"), n);
        p.schreiben(sek, QStringLiteral("Tab"), m_fenster.tab(Art::Logger, slot));
        p.schreiben(sek, QStringLiteral("Daten"), m.daten.P_Daten_Datensaetze());
        lageSchreiben(p, sek, m_fenster.lage(Art::Logger, slot), true);
        p.schreiben(sek, QStringLiteral("Mehrfach"), ansicht::boolText(m.Info_LoggerMehrfach));
        p.schreiben(sek, QStringLiteral("MehrfachNr"), m.Info_LMA_AufzeichnungsIndex);
    }
    p.schreiben(Mdi, QStringLiteral("LoggerZahl"), n);
    // The port is 0 when no connection object was given.
    p.schreiben(Mdi, QStringLiteral("Port"), m_verbindung ? m_verbindung->port() : 0);

    // Function windows: the file, or every series' definition.
    QMap<int, int> funktionsSektion;
    n = 0;
    for (int slot = 1; slot <= m_arbeit.funktionObergrenze(); ++slot) {
        const FunktionsFensterModell *f = m_arbeit.funktion(slot);
        if (!f)
            continue;
        const QString sek = QStringLiteral("Funktionen") + nr(++n);
        funktionsSektion[slot] = n;
        // A function window that has a file is saved as that path alone; only an unsaved one
        // writes its series definitions.
        if (!f->Filename.isEmpty()) {
            p.schreiben(sek, QStringLiteral("Pfad"), f->Filename);
        } else {
            p.schreiben(sek, QStringLiteral("Name"), f->MyName);
            p.schreiben(sek, QStringLiteral("Funktionszahl"), f->P_Daten_Serien());
            // Series keys carry the 1-based series number, and constants and variables a second
            // 1-based number after an underscore, e.g. the second constant of series 3 is
            // "Konst3_2".
            for (int k = 0; k < f->P_Daten_Serien(); ++k) {
                const FunktionsSerie &s = f->serie(k);
                const QString j = nr(k + 1);
                p.schreiben(sek, QStringLiteral("Funktion") + j, s.def.art);
                p.schreiben(sek, QStringLiteral("DP") + j, s.dp);
                p.schreiben(sek, QStringLiteral("Bezeichner") + j, s.name);
                p.schreiben(sek, QStringLiteral("Einheit") + j, s.einheit);
                p.schreiben(sek, QStringLiteral("KonstZahl") + j, s.def.konstanten.size());
                for (int c = 0; c < s.def.konstanten.size(); ++c)
                    p.schreiben(sek, QStringLiteral("Konst%1_%2").arg(j).arg(c + 1),
                                ansicht::zahlText(m_ctx, s.def.konstanten[c]));
                p.schreiben(sek, QStringLiteral("VarZahl") + j, s.def.quelle.size());
                for (int v = 0; v < s.def.quelle.size(); ++v) {
                    // A source logger that was not written (not in the map) is stored as section
                    // 0.
                    p.schreiben(sek, QStringLiteral("VarQuelle%1_%2").arg(j).arg(v + 1),
                                loggerSektion.value(s.def.quelle[v], 0));
                    p.schreiben(sek, QStringLiteral("VarIndex%1_%2").arg(j).arg(v + 1), s.def.index.value(v));
                }
            }
        }
        p.schreiben(sek, QStringLiteral("Index"), n);
        p.schreiben(sek, QStringLiteral("Tab"), m_fenster.tab(Art::Funktion, slot));
        p.schreiben(sek, QStringLiteral("Daten"), f->P_Daten_Datensaetze());
        lageSchreiben(p, sek, m_fenster.lage(Art::Funktion, slot), true);
    }
    p.schreiben(Mdi, QStringLiteral("FunktionenZahl"), n);

    // Diagrams: curves by the sections of their sources, zoom, options, labels.
    n = 0;
    // A diagram is written only when both its target and its view exist; otherwise no section is
    // made and `n` is not advanced.
    for (int slot = 1; slot <= m_arbeit.diagrammObergrenze(); ++slot) {
        const DiagrammZiel *d = m_arbeit.diagramm(slot);
        DiagrammAnsicht *a = m_fenster.diagrammAnsicht(slot);
        if (!d || !a)
            continue;
        const QString sek = QStringLiteral("Diagramm") + nr(++n);
        lageSchreiben(p, sek, m_fenster.lage(Art::Diagramm, slot), true);
        p.schreiben(sek, QStringLiteral("Toolbar"), ansicht::boolText(a->ShowToolbar()));
        int c = 0;
        // Curves of value axes 1 and 2 are numbered consecutively across both axes; a curve whose
        // source has no section is left out without leaving a gap in the numbering.
        for (short g = 1; g <= 2; ++g)
            for (short k = 1; k <= d->NumSeries(g); ++k) {
                const int modul = d->QuellModul(g, k), kanal = d->QuellKanal(g, k);
                if (d->QuellFormArt(g, k) == DiagrammZiel::FunktionsQuelle) {
                    if (const int q = funktionsSektion.value(modul, 0); q > 0)
                        p.schreiben(sek, QStringLiteral("Kurve") + nr(++c), QStringLiteral("%1,%2,1").arg(q).arg(kanal));
                } else if (const int q = loggerSektion.value(modul, 0); q > 0) {
                    p.schreiben(sek, QStringLiteral("Kurve") + nr(++c), QStringLiteral("%1,%2").arg(q).arg(kanal));
                }
            }
        // the zoom of each value axis the diagram has (an axis without series keeps none)
        for (short g = 1; g <= std::min<short>(2, d->NumGroups()); ++g) {
            // An axis that is not zoomed, or whose bounds are at or above DiagrammZiel::Luecke,
            // writes no zoom keys.
            if (!a->Zoomed(g) || a->Ymin(g) >= DiagrammZiel::Luecke || a->Ymax(g) >= DiagrammZiel::Luecke)
                continue;
            p.schreiben(sek, QStringLiteral("Xmin"), ansicht::datumText(m_ctx, a->Tmin()));
            p.schreiben(sek, QStringLiteral("Xmax"), ansicht::datumText(m_ctx, a->Tmax()));
            p.schreiben(sek, QStringLiteral("Ymin") + nr(g), ansicht::zahlText(m_ctx, a->Ymin(g)));
            p.schreiben(sek, QStringLiteral("Ymax") + nr(g), ansicht::zahlText(m_ctx, a->Ymax(g)));
        }
        p.schreiben(sek, QStringLiteral("Name"), a->Titel());
        p.schreiben(sek, QStringLiteral("Cursor"), ansicht::boolText(a->IsShowingCursor()));
        p.schreiben(sek, QStringLiteral("Legende"), ansicht::boolText(a->IsShowingLegend()));
        p.schreiben(sek, QStringLiteral("Symbole"), ansicht::boolText(a->IsShowingSymbols()));
        // "Xall" is true when the time axis is not zoomed.
        p.schreiben(sek, QStringLiteral("Xall"), ansicht::boolText(!a->ZoomedX()));
        const short labels = a->LabelCount();
        p.schreiben(sek, QStringLiteral("Lcount"), labels);
        // Labels are numbered 1 to LabelCount, each with its text, group, series and point.
        for (short i = 1; i <= labels; ++i) {
            p.schreiben(sek, QStringLiteral("Ltext") + nr(i), a->LabelText(i));
            p.schreiben(sek, QStringLiteral("Lgroup") + nr(i), a->LabelGroup(i));
            p.schreiben(sek, QStringLiteral("Lseries") + nr(i), a->LabelSeries(i));
            p.schreiben(sek, QStringLiteral("Lpoint") + nr(i), a->LabelPoint(i));
        }
    }
    p.schreiben(Mdi, QStringLiteral("DiagrammZahl"), n);
    return p;
}

bool Ansichtformat::AnsichtSchreiben(const QString &pfad, QString *fehler) const
{
    // The whole file is built in memory first, then saved in one step.
    return ansicht().speichern(pfad, fehler);
}

void Ansichtformat::ordnerMerken(const QString &pfad)
{
    // Only the folder is kept, as an absolute path, and only when settings exist.
    if (m_ctx.einstellungen)
        m_ctx.einstellungen->ViewDirectory = QFileInfo(pfad).absolutePath();
}

int Ansichtformat::AnsichtSpeichern()
{
    // With no dialog set the command does nothing and reports cancellation.
    if (!dialog)
        return Abgebrochen;
    DateiDialogAuftrag auftrag;
    auftrag.titel = m_ctx.Text(TextSpeichern);
    auftrag.filter = m_ctx.Text(TextFilter);
    if (m_ctx.einstellungen && !m_ctx.einstellungen->ViewDirectory.isEmpty())
        auftrag.ordner = m_ctx.einstellungen->ViewDirectory;
    // The dialog asks before an existing file is overwritten.
    auftrag.ueberschreibenFragen = true;
    const QString pfad = dialog->speichern(auftrag);
    if (pfad.isEmpty())
        return Abgebrochen;
    // The folder is remembered before writing, so it is kept even when writing then fails.
    ordnerMerken(pfad);
    QString grund;
    if (!AnsichtSchreiben(pfad, &grund)) {
        // The message is the error word, the number 75 and the file system's reason.
        m_ctx.ZeigeMeldung(m_ctx.FehlerWort() + QString::number(Schreibfehler) + QStringLiteral(": ") + grund,
                           mb::OkOnly | mb::Exclamation, m_ctx.Text(TextSpeichern));
        return Schreibfehler;
    }
    return 0;
}

int Ansichtformat::AnsichtOeffnen()
{
    if (!dialog)
        return Abgebrochen;
    DateiDialogAuftrag auftrag;
    auftrag.titel = m_ctx.Text(TextOeffnen);
    auftrag.filter = m_ctx.Text(TextFilter);
    if (m_ctx.einstellungen && !m_ctx.einstellungen->ViewDirectory.isEmpty())
        auftrag.ordner = m_ctx.einstellungen->ViewDirectory;
    const QStringList gewaehlt = dialog->oeffnen(auftrag);
    if (gewaehlt.isEmpty())
        return Abgebrochen;
    // Only the first chosen file is restored; its folder is remembered whatever the result.
    const int r = AnsichtLaden(gewaehlt.first());
    ordnerMerken(gewaehlt.first());
    if (r == Fremd)
        m_ctx.ZeigeMeldung(m_ctx.Text(TextFormat), mb::OkOnly | mb::Exclamation, m_ctx.Text(TextDateiOeffnen));
    // The progress display is closed after the restore on every result.
    if (m_ctx.fortschritt)
        m_ctx.fortschritt->schliessen();
    return r;
}
