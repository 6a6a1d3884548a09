#pragma once
// Delimited-text export of a logger window's or a function window's data: a
// header block that describes the source, the column heads and units, then
// one line per record with its number, its time (local time) and one column
// per series. Written through a temporary file and a rename in one buffered
// stream; numbers and times are formatted without locale-aware streams.
#include "files/DateiFehler.h"
#include "files/DatenDatei.h"
#include "files/ExportFormat.h"
#include "logger/LoggerDaten.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cmath>
#include <functional>

struct Kontext;
class LoggerModell;

struct ExportQuelle
{
    bool funktion = false;
    QString caption;                  // the window caption
    QString kommentar;
    // Logger data only: identity and the two tables of the logger window
    // (settings, information), each as its visible rows of cell texts.
    quint32 ID = 0;
    QString typ;
    double ProgVersion = 0;
    QList<QStringList> einstellungen;
    QList<QStringList> info;
    // Column head per series: the labels of a logger that has them (else
    // none), the measurement kinds of a function window.
    QStringList spaltenKoepfe;
    QStringList einheiten;            // unit text per series
    // For the workbook and the CSV for programs: a name per series (the
    // label, else the channel ID; the series name of a function window) and
    // its decimals. Missing entries fall back to the column heads and 2.
    QStringList namen;
    QList<int> dezimalen;
    const LoggerDaten *daten = nullptr;
    // The text of an error value: logger values above 13056 (the bus
    // library's text), function results of 1e307 and more (the failure text).
    std::function<QString(double)> fehlerText;
};

// Logger values above this are error values, written as their text.
inline constexpr double ExportFehlerGrenze = 13056;
// Function results from here on are failure markers.
inline constexpr double FunktionsFehlerGrenze = 1.0e307;
// An error value of the source by the rule of the delimited text; besides,
// a value that is no finite number (a damaged file) is never written as one.
inline bool istExportFehler(const ExportQuelle &q, double w)
{
    return (q.funktion ? w >= FunktionsFehlerGrenze : w > ExportFehlerGrenze) || !std::isfinite(w);
}

DateiFehler ExportSchreiben(Kontext &ctx, const QString &pfad, const ExportQuelle &quelle, const ExportFormat &format,
                            const datendatei::Fortschritt &fortschritt = {});

// The source of a logger window's export: its record, its caption and its
// tables; error texts come from the bus library.
ExportQuelle LoggerExportQuelle(Kontext &ctx, const LoggerModell &m, const QString &caption,
                                const QList<QStringList> &einstellungen = {}, const QList<QStringList> &info = {});
