#pragma once
// The function definition dialog without its widgets: what its source lists
// offer, the name and unit it proposes, and the checks of OK before the
// evaluator's state is set and the series is added or edited.
//
//   FunktionsEingabe e(ctx, fenster, funktionsFenster);
//   e.quellEintraege()            -> the rows of each source list
//   e.ok(r, art, auswahl, konstanten, name, einheit, dp, titel) -> 0 or the text of the failed check
#include <QString>
#include <QStringList>
#include <QVector>

struct Kontext;
class Fensterzugang;
class FunktionsFensterModell;
class Funktionsrechner;

class FunktionsEingabe
{
public:
    // Text numbers of the checks.
    enum Text { KeineQuelle = 413, UngueltigeZahl = 714, FalscheEinheit = 414, NurEinLogger = 412 };

    struct Kanal
    {
        int kanal = 0;          // from 1
        QString text;           // label " [" unit "]"
        QString einheit;        // unit text
        QString messart;        // measurement-kind text
    };
    struct Eintrag
    {
        QString logger;         // the logger window's caption
        int slot = 0;
        QVector<Kanal> kanaele;
    };
    // The choice in one source list; kanal 0: nothing chosen.
    struct Auswahl
    {
        QString logger;
        int kanal = 0;
    };

    FunktionsEingabe(Kontext &ctx, Fensterzugang &fenster, FunktionsFensterModell &funktion);

    bool BearbeitenModus = false;
    int BearbeiteteSerie = 0;   // from 1, in edit mode

    // The rows of a source list: every open logger window with records while
    // the function window has no series, else only its time source.
    QVector<Eintrag> quellEintraege() const;
    // The mean's proposal for a chosen channel: its unit and "Mean value" and its kind.
    QString mittelName(const Kanal &k) const;

    // A number typed with the locale's decimal separator (a point is taken as
    // well); false when it is none.
    bool zahlLesen(const QString &text, double &wert) const;

    // OK: the checks in their order, then the evaluator's state and the
    // window's SeriesAdd (SeriesEdit in edit mode). 0 when the dialog may
    // close (the window said what it did not take), else the failed check's
    // text (already shown, titled `titel`); `fokusKonstante` names the
    // constant box that failed (-1: none).
    int ok(Funktionsrechner &r, int art, const QVector<Auswahl> &quellen, const QStringList &konstanten,
           const QString &name, const QString &einheit, int dp, const QString &titel, int *fokusKonstante = nullptr);

private:
    bool kanal(const Auswahl &a, int &slot, Kanal &k) const;

    Kontext &m_ctx;
    Fensterzugang &m_fenster;
    FunktionsFensterModell &m_funktion;
};
