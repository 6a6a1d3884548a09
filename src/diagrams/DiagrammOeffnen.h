#pragma once
// The open-diagram dialog without its widgets: which logger and function
// windows offer curves, the proposed name, and what OK does with the ticked
// curves (a new diagram window or an existing one, batched while the series
// arrive, with the progress window).
//
//   DiagrammOeffnen d(ctx, fenster);
//   d.DiagrammNeuOeffnen = true; d.laden();
//   ... the dialog shows d.quellen, d.name, d.titel ...
//   d.ok(haken);   // haken[q][k]: curve k + 1 of source q ticked
#include <QString>
#include <QStringList>
#include <QVector>

struct Kontext;
class Fensterzugang;

class DiagrammOeffnen
{
public:
    static constexpr int NamensGrenze = 5;   // path shortening of the proposed name

    struct Quelle
    {
        QString name;          // the window's caption
        bool funktion = false; // a function window (else a logger window)
        int slot = 0;
        QStringList kurven;    // one entry per curve: label " [" unit "]"
    };

    DiagrammOeffnen(Kontext &ctx, Fensterzugang &fenster);

    // Set by the caller before laden().
    bool DiagrammNeuOeffnen = true;
    int DiagrammIndex = 0;

    // Set by laden().
    QVector<Quelle> quellen;
    QString name;              // txb_Name
    bool nameEditierbar = true;
    QString titel;             // the dialog's caption
    bool okAktiv = false;

    void laden();
    // Adds the ticked curves; the diagram's slot, 0 when nothing was added.
    int ok(const QVector<QVector<bool>> &haken);

private:
    Kontext &m_ctx;
    Fensterzugang &m_fenster;
};
