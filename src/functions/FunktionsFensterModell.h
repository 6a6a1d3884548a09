#pragma once
// The function window without its widgets: up to ten series computed from
// the channels of one logger window, on one time axis, with their
// definitions, and everything done to them: adding, editing, deleting,
// renaming, recomputing when the source logger window gets new data, showing
// them in diagram windows and taking them out again when the window closes.
// The window (frm_Funktion) shows this state and turns clicks into calls.
//
//   FunktionsFensterModell f(ctx, fenster, slot);
//   Funktionsrechner r(ctx);   r.FunktionsArt = ...; r.QuellLogger = {3}; r.QuellSerie = {1}; ...
//   f.SeriesAdd(r, name, einheit, dp, {3});
//   f.ZeigeDiagramm(diagrammSlot, 1);
//
// Series and records count from 1 in the members named as the window's
// public members (P_Daten_Y(serie, satz) etc.), from 0 in serie(k) and werte.
#include "diagrams/Kurvenquelle.h"
#include "functions/FunktionsSerie.h"
#include "logger/DatenEmpfaenger.h"
#include "logger/DateiKopf.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>

struct Kontext;
class Fensterzugang;
class Funktionsrechner;

class FunktionsFensterModell final : public DatenEmpfaenger, public Kurvenquelle
{
public:
    static constexpr int MaxSerien = 10;
    static constexpr int MaxNamenLaenge = 40;
    // Text numbers of the window's messages.
    enum Text { TextZehnSerien = 802, TextQuelleFehlt = 800, TextNeuerTitel = 31 };

    FunktionsFensterModell(Kontext &ctx, Fensterzugang &fenster, int slot);

    // --- The window
    int MyIndex = 0;
    QString caption;                 // "Function 3", or the file's path
    QString MyName;                  // the title in the name label
    QString Filename;                // the function file; empty until saved
    QString P_DatenKommentar;
    bool DefinitionenBekannt = true; // false for a window loaded from a file
    int ZeitQuelle = -1;             // logger window slot of the time axis; -1 without series
    bool P_Daten_Datei() const { return !Filename.isEmpty(); }
    QString quellName() const override { return caption; }

    bool ungespeichert() const { return m_ungespeichert; }
    void setzeUngespeichert(bool ja);
    // The window refreshes what it shows: after the series changed
    // (anzahlGeaendert: columns came or went).
    std::function<void(bool anzahlGeaendert)> DatenGeaendert;
    std::function<void(bool)> UngespeichertGeaendert;

    // --- Data
    const DateiKopf &kopf() const { return m_kopf; }
    int P_Daten_Serien() const override { return int(m_serien.size()); }
    qint32 P_Daten_Datensaetze() const override { return m_kopf.Datensaetze; }
    qint32 P_Daten_Zyklus() const { return m_kopf.Zyklus; }
    double P_Daten_Start() const { return m_kopf.Start; }
    double P_Daten_Stopp() const { return m_kopf.Stopp; }
    // record 1..m; 0 outside
    double P_Daten_T(qint32 satz) const;
    // series 1..n, record 1..m; 0 outside
    double P_Daten_Y(int serie, qint32 satz) const;
    QString P_Daten_Messart(int serie) const override;
    QString P_Daten_Einheit(int serie) const override;
    QString P_DezimalFormat(int serie) const;
    const QVector<double> &zeit() const { return m_zeit; }
    const FunktionsSerie &serie(int k) const { return m_serien[k]; }

    // --- Commands (the evaluator's state set by the definition dialog)
    // A new series from the logger windows `quellen` (element 0 the time
    // source). False, after a message, when it was not added.
    bool SeriesAdd(Funktionsrechner &r, const QString &name, const QString &einheit, int dp,
                   const QVector<int> &quellen);
    // Series `serie` (from 1) defined anew and recomputed.
    bool SeriesEdit(int serie, Funktionsrechner &r, const QString &name, const QString &einheit, int dp,
                    const QVector<int> &quellen);
    // Removes the series (numbers from 1, any order).
    void SeriesDelete(const QList<int> &serien);
    // The logger window in `loggerSlot` has new data in `kanaele`: the series
    // computed from them are computed again (all of that window's series
    // when its time axis changed), the diagrams follow, once.
    void SeriesUpdate(int loggerSlot, const QSet<int> &kanaele);
    // A new title (cut to 40 characters); false when empty or unchanged.
    bool Rename(const QString &neu);
    // Series `serie` (from 1) into diagram window `diagrammSlot`.
    bool ZeigeDiagramm(int diagrammSlot, int serie) override;
    // Closing: every series of this window leaves the diagram windows; a
    // diagram left without series closes.
    void ausDiagrammenEntfernen();

    // The open logger window that supplies the time axis (caption of series
    // 1's source); 0 when it is not open (or the window has no series).
    int zeitQuelleOffen() const;
    // The logger windows a series' sources may come from.
    bool quelleOffen(int loggerSlot, const QString &caption) const;

    // --- Loading from a function file: the series as read (no definitions).
    void datenUebernehmen(const DateiKopf &kopf, QVector<double> zeit, QVector<FunktionsSerie> serien);

    // --- New data of a logger window (DatenVerteilen): collected per
    // channel, computed once the window's series are refreshed.
    void loggerDatenNeu(int quellModul, int kanal, const LoggerDaten &daten) override;
    void loggerSerienAuffrischen(int quellModul) override;
    bool hatAusstehendes() const { return !m_ausstehend.isEmpty(); }
    void ausstehendesVerarbeiten();

private:
    bool berechnen(FunktionsSerie &s, Funktionsrechner &r, const QVector<int> &quellen);
    bool zeitachseUebernehmen(int loggerSlot);
    void diagrammeAktualisieren(const QList<int> &serien);
    QVector<double> diagrammWerte(int k) const;
    void meldeFehler(const QString &text, int symbol);

    Kontext &m_ctx;
    Fensterzugang &m_fenster;
    DateiKopf m_kopf;
    QVector<double> m_zeit;
    QVector<FunktionsSerie> m_serien;
    bool m_ungespeichert = false;
    QMap<int, QSet<int>> m_ausstehend;   // logger slot -> channels with new data
};
