#pragma once
#include "plotvane/Achsenbeschriftung.h"
#include "plotvane/PlotvaneExport.h"
#include "plotvane/SerienLod.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QLocale>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <QVector>

#include <limits>
#include <vector>

class QPainter;

namespace plotvane {

// The drawing behind the diagram control: two groups of series, each on its
// own value axis (left, right), one time axis, value labels for the time
// axis, grid, header, legend, cursor markers and data labels. It holds data
// and draws into any painter; the control decides what is shown.
class PLOTVANE_EXPORT Chart
{
public:
    static constexpr double GapValue = SerienLod::GapValue;
    static constexpr int MaxSerien = 15;

    struct Stil {
        int linienMuster = 2;
        QColor linienFarbe;
        int linienBreite = 1;
        int symbolForm = 1;   // shown shape; 1 = none
        QColor symbolFarbe;
        int symbolGroesse = 6;
    };
    struct Serie {
        // The points. Set from a caller's arrays they share them (Qt's
        // implicit sharing): the one copy is the caller's until either side
        // changes it.
        QVector<double> t, y;
        SerienLod lod;
        QString legende;
        // the points changed: rebuilds the level of detail
        void neuBerechnen() { lod.baue(zeiten(), werte()); }
        std::size_t anzahl() const { return static_cast<std::size_t>(std::min(t.size(), y.size())); }
        SerienLod::Werte zeiten() const { return {t.constData(), static_cast<std::size_t>(t.size())}; }
        SerienLod::Werte werte() const { return {y.constData(), static_cast<std::size_t>(y.size())}; }
    };
    struct Achse {
        double min = 1e308, max = 1e308;   // view; 1e308 = unset
        QString titel;
        bool sichtbar = true;
        bool autoAbstand = true;
        double abstand = 0;
        int dezimalen = 0;
    };
    struct Gitter {
        QColor farbe = QColor(0x80, 0x80, 0x80);
        int muster = 2;
        int breite = 1;
    };
    struct DatenLabel {
        int gruppe = 1, serie = 1;   // 1-based
        int punkt = 1;               // 1-based
        QString text;
    };
    struct Bereich {
        double min = 1e308, max = 1e308;   // 1e308 while there are no points
        bool leer() const { return !(min < 1e308); }
    };
    struct Treffer {
        int serie = 0;   // 1-based, 0 = none
        int punkt = 0;   // 1-based
        double abstand = std::numeric_limits<double>::infinity();
    };

    Chart();

    std::vector<Serie> gruppen[2];
    Stil stile[2][MaxSerien];
    Achse x, y[2];
    QVector<achsen::Wertmarke> zeitMarken;
    QString kopf;
    bool legendeSichtbar = false;
    QStringList legendenTexte[2];   // shown legend texts (shortened)
    Gitter gitterX, gitterY;
    bool rahmen = true;
    double markerT = std::numeric_limits<double>::quiet_NaN();   // vertical cursor marker
    double markerY = std::numeric_limits<double>::quiet_NaN();   // horizontal, left axis
    QVector<DatenLabel> labels;
    QFont schrift;
    QLocale locale;
    // the rubber band of the mouse zoom (pixels), empty = none
    QRect band;

    Serie *serie(int gruppe, int nummer);   // 1-based; null when out of range
    const Serie *serie(int gruppe, int nummer) const;

    Bereich datenX() const;
    Bereich datenY(int gruppe) const;   // 1 or 2

    // Layout for a chart of that size; sets plotRect().
    void layout(QSize groesse);
    QRect plotRect() const { return m_plot; }
    QSize groesse() const { return m_groesse; }

    // Conversions between the chart's pixels and the data of a group (1, 2).
    double tZuPixel(double t) const;
    double yZuPixel(int gruppe, double v) const;
    double pixelZuT(double px) const;
    double pixelZuY(int gruppe, double py) const;
    // The point of a group nearest to a pixel position (within the time view).
    Treffer naechsterPunkt(int gruppe, QPointF px) const;

    // The left axis's effective spacing (its own or the chart's choice).
    achsen::Abstand abstandLinks() const;
    achsen::Abstand abstandRechts() const;

    // Draws the chart laid out for groesse() at the painter's origin.
    void zeichne(QPainter &p) const;
    // The same in two parts: everything but the rubber band, and the band.
    void zeichneOhneBand(QPainter &p) const;
    void zeichneBand(QPainter &p) const;

private:
    // a text laid out for the chart's font, and its advance
    struct Text {
        QStaticText statisch;
        int breite = 0;
    };

    QRect m_plot;
    QSize m_groesse;
    QRect m_legende;
    mutable QHash<QString, Text> m_texte;
    mutable QFont m_textSchrift;

    const Text &text(const QString &s) const;
    void schreibe(QPainter &p, const QRectF &r, int ausrichtung, const QString &s) const;
    void zeichneRahmen(QPainter &p, const QRect &r, const QColor &farbe, bool pixelRaster) const;

    void zeichneSerie(QPainter &p, int g, int k, const Serie &s, const Stil &stil) const;
    void zeichneSpalten(QPainter &p, int g, const Serie &s, std::size_t von, std::size_t bis, int spalten) const;
    void zeichneLegende(QPainter &p) const;
    void zeichneLabels(QPainter &p) const;
    QStringList achsenTexte(int gruppe, std::vector<double> *werte) const;
    int legendenHoehe(int breite) const;
};

} // namespace plotvane
