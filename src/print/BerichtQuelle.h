#pragma once
// What a report needs of the document it prints, as plain data: the header
// fields of each window (title, comment, identity, type, version, the
// settings and information grids of a logger), the table (record times,
// headings and value texts) and the diagram. Each document kind fills one
// (BerichtQuellen.h); the report itself does not care where it comes from.
#include "zeit/Datum.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class Druckflaeche;

// A grid of texts, its visible rows only; each row's cells from the left.
using BerichtRaster = QVector<QStringList>;

// The table of a logger or function document. Records and series count from 0.
class BerichtTabelle
{
public:
    virtual ~BerichtTabelle() = default;
    virtual qint32 datensaetze() const = 0;
    // The record's time, standard time.
    virtual Datum zeit(qint32 satz) const = 0;
    virtual int serien() const = 0;
    // The heading lines of a series' column: as many for every series (one or two).
    virtual QStringList kopf(int serie) const = 0;
    // A value as the document's own table shows it (error texts included).
    virtual QString wert(qint32 satz, int serie) const = 0;
};

// The diagram of a diagram document.
class BerichtDiagramm
{
public:
    virtual ~BerichtDiagramm() = default;
    virtual QString titel() const = 0;
    virtual void setzeTitel(const QString &titel) = 0;
    // Draws the diagram into the rectangle whose top-left corner stands at
    // (x, y), millimetres from the paper's corner; false when it failed.
    virtual bool zeichnen(Druckflaeche &flaeche, double x, double y, double breite, double hoehe) = 0;
};

// The header fields of one window.
struct BerichtKopf
{
    enum class Art { Logger, Funktion, Diagramm };
    Art art = Art::Logger;
    QString MyName;          // the title the window shows
    QString caption;         // the window's caption (a file window: the file's path)
    QString kommentar;
    bool datei = false;      // shows a data or function file
    // Logger windows only.
    QString idText;          // the identity label: the ID, and " - " and the ID of each further channel
    QString typ;             // P_LoggerTyp
    double ProgVersion = 0;  // ten times the version (52 is 5.2)
    BerichtRaster einstellungen, info;
};

struct BerichtQuelle
{
    // The report kinds (Berichtsart); 0: nothing to print.
    enum Art { Keine = 0, Logger = 1, Diagramm = 2, Funktion = 3 };
    int art = Keine;
    BerichtKopf kopf;
    // Logger and function documents.
    std::shared_ptr<const BerichtTabelle> tabelle;
    // The statistics of each series over records [von, bis] (from 0), as the
    // statistics panel shows them: a head row with the figures' names, then
    // a row per series. Empty where the document offers none.
    std::function<QVector<QStringList>(qint32 von, qint32 bis)> statistik;
    // Diagram documents: the windows their series come from, each once, in
    // the order of the series; and the diagram.
    QVector<BerichtKopf> quellen;
    std::shared_ptr<BerichtDiagramm> diagramm;

    bool istTabelle() const { return (art == Logger || art == Funktion) && tabelle; }
};
