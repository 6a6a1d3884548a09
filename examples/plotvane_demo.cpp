// A window with one diagram fed with generated logger-like series: two
// temperature loggers (one with a gap), a humidity series on the right axis
// and a long one-second series. Options:
//   --lang de|en|cs|fr|es     language of the control
//   --shots DIR               write screenshots of a few states and a PDF, then quit
// The toolbar's "add series" button adds one more generated temperature logger.
#include "plotvane/Datumswert.h"
#include "plotvane/Diagram.h"
#include "plotvane/PlotvaneGemeinsam.h"
#include "plotvane/PlotvaneSpeicher.h"
#include "plotvane/Rueckfragen.h"
#include "plotvane/frm_DiagrammLoeschen.h"
#include "plotvane/frm_DiagrammSettings.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPageSize>
#include <QPdfWriter>
#include <QTabWidget>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {
// Date values count in days, so one minute is 1/1440 of a day and one second is 1/86400.
constexpr double Minute = 1.0 / 1440.0;

// One generated series: the time of each point in `t` and its value in `y`, at the same index.
struct Reihe {
    QVector<double> t, y;
};

// A day-night temperature curve with some noise, one value per minute.
Reihe temperatur(double start, int minuten, double mittel, double schwankung, double phase, bool luecke)
{
    // The seed depends on the mean, so each logger gets its own noise: 21 °C gives 12555 and 16 °C
    // gives 12505. The unsigned arithmetic wraps on overflow, and no other state is shared between
    // calls.
    Reihe r;
    unsigned zufall = 12345u + static_cast<unsigned>(mittel * 10);
    for (int i = 0; i < minuten; ++i) {
        const double t = start + i * Minute;
        zufall = zufall * 1103515245u + 12345u;
        // `(zufall >> 16) % 1000` lies in 0..999, so the noise lies in −0.5..0.499 and adds at
        // most ±0.15 after the factor 0.3.
        const double rauschen = ((zufall >> 16) % 1000) / 1000.0 - 0.5;
        // `t - start` counts days, so the sine completes one cycle per day: warm by day, cool by
        // night, shifted by `phase`.
        double v = mittel + schwankung * std::sin(2 * M_PI * (t - start) + phase) + 0.3 * rauschen;
        // With 4320 minutes this marks the indices 2161 through 2399, in the middle of the second
        // day.
        if (luecke && i > minuten / 2 && i < minuten / 2 + 240)
            v = 1e308;   // four hours without data
        r.t << t;
        // Values are kept to two decimals, as a logger would write them.
        r.y << std::round(v * 100) / 100;
    }
    return r;
}

// Humidity, one value per minute with one decimal. It is 55 ± 12 over the day plus a ±3 ripple
// with a period of about 232 minutes, so it stays within 40..70. These are the bounds the settings
// dialog is later given for the second axis.
Reihe feuchte(double start, int minuten)
{
    Reihe r;
    for (int i = 0; i < minuten; ++i) {
        const double t = start + i * Minute;
        r.t << t;
        r.y << std::round((55 - 12 * std::sin(2 * M_PI * (t - start) + 0.4) + 3 * std::sin(i / 37.0)) * 10) / 10;
    }
    return r;
}

// One value per second. For three days this is 259 200 points, so both vectors are reserved up
// front instead of growing point by point.
Reihe lang(double start, int sekunden)
{
    Reihe r;
    r.t.reserve(sekunden);
    r.y.reserve(sekunden);
    unsigned zufall = 99u;
    for (int i = 0; i < sekunden; ++i) {
        zufall = zufall * 1664525u + 1013904223u;
        const double t = start + i / 86400.0;
        r.t << t;
        // written with two decimals, as a logger would
        r.y << std::round((18 + 4 * std::sin(2 * M_PI * (t - start) * 1.0) + ((zufall >> 8) % 1000) / 400.0) * 100) / 100;
    }
    return r;
}

// Maps a language code to the number the control takes as its language. Any unknown or empty code
// falls back to 2000, which the two functions below treat as English.
int sprache(const QString &s)
{
    if (s == QLatin1String("de")) return 1000;
    if (s == QLatin1String("cs")) return 3000;
    if (s == QLatin1String("es")) return 4000;
    if (s == QLatin1String("fr")) return 5000;
    return 2000;
}

// The demo's own words in the language the control speaks: English, German,
// Czech, French, Spanish.
enum Wort { Buero, Kuehlraum, Halle, Temperatur, Feuchte, Diagramm, BueroUndKuehlraum, Bueroklima, TuerOffen,
            Demo, WortAnzahl };
// Maps the language number to the column of the word table below. The columns run English, German,
// Czech, French, Spanish, so French (5000) is 3 and Spanish (4000) is 4, not in numeric order.
int sprachIndex(int basis)
{
    switch (basis) {
    case 1000: return 1;
    case 3000: return 2;
    case 5000: return 3;
    case 4000: return 4;
    default: return 0;
    }
}
// Looks up a demo word as row `w` and a column chosen by the language number. The table is UTF-8
// text, hence `fromUtf8`.
QString wort(int basis, Wort w)
{
    static const char *const tabelle[WortAnzahl][5] = {
        {"Office", "Büro", "Kancelář", "Bureau", "Oficina"},
        {"Cold store", "Kühlraum", "Chladírna", "Chambre froide", "Cámara frigorífica"},
        {"Hall", "Halle", "Hala", "Hall", "Nave"},
        {"Temperature", "Temperatur", "Teplota", "Température", "Temperatura"},
        {"Humidity", "Feuchte", "Vlhkost", "Humidité", "Humedad"},
        {"Diagram", "Diagramm", "Graf", "Diagramme", "Diagrama"},
        {"Office and cold store", "Büro und Kühlraum", "Kancelář a chladírna", "Bureau et chambre froide",
         "Oficina y cámara frigorífica"},
        {"Office climate", "Büroklima", "Klima v kanceláři", "Climat du bureau", "Clima de la oficina"},
        {"door open", "Tür offen", "dveře otevřené", "porte ouverte", "puerta abierta"},
        {"Plotvane demo", "Plotvane-Demo", "Ukázka Plotvane", "Démo Plotvane", "Demostración de Plotvane"},
    };
    return QString::fromUtf8(tabelle[w][sprachIndex(basis)]);
}

// Number and date formats matching the language number. The default is British English, the same
// fallback as `sprache`.
QLocale localeFuer(int basis)
{
    switch (basis) {
    case 1000: return QLocale(QLocale::German, QLocale::Germany);
    case 3000: return QLocale(QLocale::Czech, QLocale::CzechRepublic);
    case 4000: return QLocale(QLocale::Spanish, QLocale::Spain);
    case 5000: return QLocale(QLocale::French, QLocale::France);
    default: return QLocale(QLocale::English, QLocale::UnitedKingdom);
    }
}

// One demo window. `diagramm` is created as a child of `haupt` and becomes its central widget, so
// destroying the `Fenster` destroys the diagram with it. `start` is the date value of the first
// sample.
struct Fenster {
    QMainWindow haupt;
    plotvane::Diagram *diagramm = nullptr;
    double start = 0;
    int basis = 2000;
    QString w(Wort x) const { return wort(basis, x); }
};

void fuelle(Fenster &f, bool zweiAchsen, bool langeReihe)
{
    // Batching brackets all the adds, and `ZoomAll` comes only after batching ends, so the view is
    // fitted once to every series.
    plotvane::Diagram &d = *f.diagramm;
    d.setIsBatched(true);
    // Three days at one value a minute, 4320 points each. Only the cold store's series has the run
    // of gap values.
    const Reihe a = temperatur(f.start, 3 * 1440, 21, 3, 0, false);
    const Reihe b = temperatur(f.start, 3 * 1440, 16, 5, 0.8, true);
    const QString buero = f.w(Buero) + QStringLiteral(" 1");
    d.SeriesAdd(buero, 0, 1, 1, a.t.size(), a.t, a.y, QStringLiteral("°C"), f.w(Temperatur), false, 0, 0);
    d.SeriesAdd(f.w(Kuehlraum), 0, 2, 1, b.t.size(), b.t, b.y, QStringLiteral("°C"), f.w(Temperatur), false, 0, 0);
    if (zweiAchsen) {
        const Reihe h = feuchte(f.start, 3 * 1440);
        // The same name as the office temperature, but 2 as the fourth argument, which the demo's
        // description calls the right axis.
        d.SeriesAdd(buero, 0, 1, 2, h.t.size(), h.t, h.y, QStringLiteral("%rH"), f.w(Feuchte), false, 0, 0);
    }
    if (langeReihe) {
        // Three days at one value a second: 3 × 86400 = 259 200 points.
        const Reihe l = lang(f.start, 3 * 86400);
        d.SeriesAdd(f.w(Halle), 0, 3, 1, l.t.size(), l.t, l.y, QStringLiteral("°C"), f.w(Temperatur), false, 0, 0);
    }
    d.setIsBatched(false);
    d.ZoomAll();
}

// Moves the mouse, with no button pressed, to a point given as fractions of the plot area. For
// example, 0.37 and 0.5 land 37 % from the left and halfway down. `sendEvent` delivers it at once,
// so the cursor is in place before the next grab.
void zeigeCursor(plotvane::Diagram &d, double anteilX, double anteilY)
{
    QWidget *w = d.chartWidget();
    const QRect p = d.chart().plotRect();
    const QPointF pos(p.left() + p.width() * anteilX, p.top() + p.height() * anteilY);
    QMouseEvent e(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

std::unique_ptr<Fenster> neuesFenster(int basis, const QString &titel)
{
    auto f = std::make_unique<Fenster>();
    f->basis = basis;
    f->diagramm = new plotvane::Diagram(&f->haupt);
    f->diagramm->SetLanguage(static_cast<short>(basis));
    f->haupt.setCentralWidget(f->diagramm);
    f->haupt.setWindowTitle(titel);
    f->haupt.resize(960, 600);
    // `start` is midnight of the date passed here, as a date value. Every series and zoom below is
    // counted from it.
    f->start = plotvane::pvdatum::ausDatumZeit(2024, 3, 11, 0, 0, 0);
    return f;
}

void speichere(Fenster &f, const QString &pfad)
{
    // Pending layout and paint events run first, so the grab shows the window's current state.
    QApplication::processEvents();
    f.haupt.grab().save(pfad);
}

int screenshots(const QString &ordner, int basis, const QString &kuerzel)
{
    QDir().mkpath(ordner);
    // File names carry the language code as a prefix, for example `en_one_axis.png` in the given
    // folder.
    auto datei = [&](const char *name) { return ordner + QLatin1Char('/') + kuerzel + QLatin1Char('_') + QLatin1String(name) + QStringLiteral(".png"); };
    {
        // Each window lives in its own block and is destroyed before the next one opens.
        auto f = neuesFenster(basis, wort(basis, Diagramm) + QStringLiteral(" 1"));
        f->diagramm->setTitel(f->w(BueroUndKuehlraum));
        f->haupt.show();
        fuelle(*f, false, true);
        zeigeCursor(*f->diagramm, 0.37, 0.5);
        speichere(*f, datei("one_axis"));
    }
    {
        auto f = neuesFenster(basis, wort(basis, Diagramm) + QStringLiteral(" 2"));
        f->diagramm->setTitel(f->w(Bueroklima));
        f->haupt.show();
        fuelle(*f, true, false);
        if (!f->diagramm->IsShowingLegend())
            f->diagramm->ToggleLegende();
        zeigeCursor(*f->diagramm, 0.62, 0.3);
        speichere(*f, datei("two_axes_legend"));
        // zoomed to half a day with symbols and a data label
        double t0 = f->start + 1.25, t1 = f->start + 1.5;
        f->diagramm->ZoomExplizit(1, t0, t1, 8, 26);
        f->diagramm->SetSymbole(-1);
        f->diagramm->LabelAdd(1, 1, 1440 + 420, f->w(TuerOffen));
        zeigeCursor(*f->diagramm, 0.45, 0.4);
        speichere(*f, datei("zoomed_symbols"));
        if (kuerzel == QLatin1String("en")) {
            // The PDF is written only once, on the English run.
            QPdfWriter pdf(ordner + QStringLiteral("/print.pdf"));
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setPageOrientation(QPageLayout::Landscape);
            pdf.setResolution(300);
            f->diagramm->PrintToDestination(&pdf, 10, 10, 270, 180);
        }
        f->diagramm->SetSymbole(0);
        if (f->diagramm->IsShowingLegend())
            f->diagramm->ToggleLegende();
        // the dialogs as they open over this diagram
        plotvane::EinstellungsAustausch a;
        // Filled by hand to match this diagram: two series on the first axis and one on the
        // second, their units as titles, and the zoomed window against the full three days. The
        // value ranges are those of the zoom and of the humidity series.
        a.anzahl[0] = 2;
        a.anzahl[1] = 1;
        a.titel[0] = QStringLiteral("°C");
        a.titel[1] = QStringLiteral("%rH");
        a.tMin = t0;
        a.tMax = t1;
        a.tVollMin = f->start;
        a.tVollMax = f->start + 3;
        a.yMin[0] = 8;
        a.yMax[0] = 26;
        a.yMin[1] = 40;
        a.yMax[1] = 70;
        plotvane::frm_DiagrammSettings einstellungen(a, plotvane::Rueckfragen::standard(), &f->haupt);
        einstellungen.show();
        QApplication::processEvents();
        einstellungen.grab().save(datei("settings_zoom"));
        // Switches the dialog to its third page for the second shot.
        einstellungen.Register->setCurrentIndex(2);
        QApplication::processEvents();
        einstellungen.grab().save(datei("settings_lines"));
        plotvane::frm_DiagrammLoeschen loeschen(&f->haupt);
        // The trailing space joins the name and the quantity, as in "Office 1 Temperature".
        const QString buero = f->w(Buero) + QStringLiteral(" 1 ");
        loeschen.setzeEintraege(1, {buero + f->w(Temperatur), f->w(Kuehlraum) + QLatin1Char(' ') + f->w(Temperatur)},
                                QStringLiteral("°C"));
        loeschen.setzeEintraege(2, {buero + f->w(Feuchte)}, QStringLiteral("%rH"));
        // Called after both axes have their entries, before the dialog is shown.
        loeschen.ordneAn();
        loeschen.show();
        QApplication::processEvents();
        loeschen.grab().save(datei("remove_series"));
    }
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    // `--lang` takes a code and defaults to "en". `--shots` has no default, so `isSet` decides the
    // mode.
    QCommandLineOption lang(QStringLiteral("lang"), QStringLiteral("Language: de, en, cs, fr, es."), QStringLiteral("code"),
                            QStringLiteral("en"));
    QCommandLineOption shots(QStringLiteral("shots"), QStringLiteral("Write screenshots into a folder and quit."),
                             QStringLiteral("dir"));
    parser.addOption(lang);
    parser.addOption(shots);
    parser.process(app);
    // the demo keeps its settings to itself
    plotvane::PlotvaneSpeicher::setzen(std::make_shared<plotvane::PlotvaneSpeicherImSpeicher>());
    const int basis = sprache(parser.value(lang));
    // The locale is set before any window exists.
    plotvane::PlotvaneGemeinsam::setzeLocale(localeFuer(basis));
    if (parser.isSet(shots)) {
        // The result of `screenshots` is not used, so the shot run always exits with 0.
        screenshots(parser.value(shots), basis, parser.value(lang));
        return 0;
    }
    auto f = neuesFenster(basis, wort(basis, Demo));
    f->diagramm->setTitel(f->w(Bueroklima));
    f->haupt.show();
    fuelle(*f, true, true);
    // Five series on two axes: the legend says which is which from the start.
    if (!f->diagramm->IsShowingLegend())
        f->diagramm->ToggleLegende();
    // the toolbar's "add series" asks the host for more data: one more
    // generated logger each time (the axis refuses a 16th series)
    int weitere = 0;
    // The lambda holds `f` and `weitere` by reference; both live in `main` until `exec` returns.
    // The first click adds "Office 2" at a mean of 20 °C with the third argument 11, the next
    // click 21 °C with 12, and so on.
    QObject::connect(f->diagramm, &plotvane::Diagram::AddSeriesButton, f->diagramm, [&f, &weitere] {
        ++weitere;
        const Reihe r = temperatur(f->start, 3 * 1440, 19 + weitere, 2, 0.5 * weitere, false);
        // The view is refitted only when `SeriesAdd` reports success, so a refused series leaves
        // the zoom as it is.
        if (f->diagramm->SeriesAdd(f->w(Buero) + QStringLiteral(" %1").arg(weitere + 1), 0, static_cast<short>(10 + weitere), 1,
                                   r.t.size(), r.t, r.y, QStringLiteral("°C"), f->w(Temperatur), false, 0, 0))
            f->diagramm->ZoomAll();
    });
    return app.exec();
}
