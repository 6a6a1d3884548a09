#pragma once
// The reports: a table report of a logger or function document (blocks of
// lines side by side, newspaper style, with page numbers) and a diagram
// report (a block per source window, then the diagram), each page with the
// header (pictures, title, comment, identity, grids) and the footer (print
// date, picture). All layout happens here, in millimetres on a Druckflaeche;
// drawing it is the surface's business.
//
//   Bericht b(ctx, quelle, optionen, flaeche, fortschritt);
//   BerichtErgebnis e = b.drucken();
#include "base/DruckEinstellungen.h"
#include "print/BerichtQuelle.h"
#include "print/Druckflaeche.h"

#include <QString>
#include <QStringList>

#include <functional>

struct Kontext;
class Fortschritt;

// What the print dialog chose.
struct BerichtOptionen
{
    DruckEinstellungen e;                          // options, pictures, orientation
    int oben = 5, unten = 5, links = 15, rechts = 5;   // margins, whole millimetres
    qint32 start = 0, stopp = -1;                  // table range, records from 0; -1: to the last
    bool autoread = false;                         // no message box about a failed diagram
    QString titel;                                 // title of message boxes (the dialog's caption)
};

struct BerichtErgebnis
{
    bool ok = false;
    int seiten = 0;            // pages printed
    bool abgebrochen = false;  // Cancel in the progress window (the pages so far are printed)
    bool verworfen = false;    // the preview was closed without printing
    QString fehler;            // why it failed (also shown as a message unless silent)
};

class Bericht
{
public:
    // Texts of the reports' own messages.
    enum Text {
        TextSeiteZuKlein = 764, TextBildUnlesbar = 765, TextKommentarZuLang = 766, TextZuVieleQuellen = 767,
        TextStatistik = 420
    };
    static constexpr int MaxZeilen = 50;     // lines (and paragraphs) of a wrapped comment
    static constexpr int MaxQuellen = 21;    // source windows of one diagram
    static constexpr double DiagrammMindestens = 100;   // mm the source blocks leave for the diagram

    Bericht(Kontext &ctx, const BerichtQuelle &quelle, const BerichtOptionen &optionen, Druckflaeche &flaeche,
            Fortschritt &fortschritt);

    // The report of the source's kind.
    BerichtErgebnis drucken();
    BerichtErgebnis ReportTabelle();
    BerichtErgebnis ReportDiagramm();

    // A picture that could not be read (it is left out); by default a message box.
    std::function<void(const QString &meldung)> warnung;

    // --- the pieces, public for the tests
    struct Bereich
    {
        double kopfEnde = 0;    // HeaderEndeY: the first free y under the header
        double fussAnfang = 0;  // FooterAnfangY: the top of the footer
    };
    // SeiteEinrichten: DruckBreite and DruckHoehe from the paper and the margins.
    void SeiteEinrichten();
    // Draws the header and the footer of the current page.
    Bereich Header();
    struct Umbruch
    {
        QStringList zeilen;
        bool zuLang = false;    // more than MaxZeilen lines or paragraphs
        int anzahl() const { return int(zeilen.size()); }
        QString text() const;   // the lines, each followed by a carriage return
    };
    // TextUmbrechen: the text wrapped to DruckBreite in the current font.
    Umbruch TextUmbrechen(const QString &text) const;
    // The widest text of a grid column in the current font, whole millimetres; -1 for an empty grid.
    int SpaltenbreiteErmitteln(const BerichtRaster &raster, int spalte) const;

    double DruckBreite = 0, DruckHoehe = 0;
    int Seitennummer = 1;

private:
    struct Fehler
    {
        int nummer;
        QString text;
    };
    [[noreturn]] void fehler(int text, const QString &zusatz = QString()) const;
    BerichtErgebnis gescheitert(const Fehler &f, bool still);
    void bilderVorbereiten();
    void text(double x, double y, const QString &t);
    void textRechts(double rechts, double y, const QString &t);
    void linie(double x1, double y1, double x2, double y2, int staerke);
    double th() const;
    double raster(const BerichtRaster &r, double y, double versatz);
    void kommentar(const QString &kommentar, double y, double &yNeu);
    void seitenNummer();
    QString versionText(double progVersion) const;
    double quellBlock(const BerichtKopf &k, double y);
    void neueSeite();
    void statistikBlock(const QVector<QStringList> &tabelle, Bereich &b);

    Kontext &m_ctx;
    const BerichtQuelle &q;
    const BerichtOptionen &o;
    Druckflaeche &f;
    Fortschritt &m_fortschritt;
    bool m_kopfbild = false, m_fussbild = false;
    QSizeF m_kopfbildGroesse, m_fussbildGroesse;
};
