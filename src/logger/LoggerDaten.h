#pragma once
// The read data of one logger window: P_Daten_T (the time of each record) and
// P_Daten_Y (one value per series and record), with the header of DateiKopf.
//
// How to fill it (a read-out or a data-file reader):
//   LoggerDaten &d = modell.daten;
//   if (!d.anlegen(serien, datensaetze, start, zyklus)) -> counts out of range
//       or not enough memory; the data are then empty.
//   d.serie(s)[i] = v;            // or d.setzeWert(s, i, v)
//   d.setzeZeit(i, t);            // only when the times are not start + i * cycle
//   d.kuerzen(n);                 // keep the first n records (a cancelled read-out)
// How to read it (table, diagram, export, functions):
//   d.P_Daten_Serien(), d.P_Daten_Datensaetze(), d.DatenStart(), d.DatenStopp(), d.DatenZyklus()
//   d.P_Daten_T(i), d.P_Daten_Y(s, i), or d.serie(s) for the contiguous values of series s.
// Indexes count from 0 here: records 0 .. P_Daten_Datensaetze() - 1, series
// 0 .. P_Daten_Serien() - 1 (series s is channel s + 1). Dates are standard
// time (no daylight saving). A stored value of 16352 or more is an error
// code (istFehlerwert), whose text is BusVerbindung::FehlerwertText.
//
// Storage: one contiguous array per series; the times are the start and the
// cycle, with an array of their own only when a record's time was set apart
// from that rule. Ten series of a million records cost 80 MB and no more.
#include "logger/DateiKopf.h"
#include "zeit/Datum.h"

#include <QtGlobal>

#include <memory>
#include <new>
#include <utility>
#include <vector>

// Leaves new values uninitialised: a reader that fills every value at once
// does not pay for writing zeros first.
template <class T>
struct OhneNullen : std::allocator<T>
{
    template <class U>
    struct rebind { using other = OhneNullen<U>; };
    OhneNullen() = default;
    template <class U>
    OhneNullen(const OhneNullen<U> &) noexcept {}
    template <class U>
    void construct(U *p) noexcept { ::new (static_cast<void *>(p)) U; }
    template <class U, class... A>
    void construct(U *p, A &&...a) { ::new (static_cast<void *>(p)) U(std::forward<A>(a)...); }
};

class LoggerDaten
{
public:
    static constexpr int MaxSerien = 10;
    // Stored values from here on are error codes, not measurements.
    static constexpr double FehlerGrenze = 16352;
    // A module reports a measuring error as a value of this or more.
    static constexpr double ModulFehlerGrenze = 100000000;

    static bool istFehlerwert(double wert) { return wert >= FehlerGrenze; }
    // A value as a module delivered it, as it is stored: a measuring error
    // (ModulFehlerGrenze and more) becomes its error code 16352 + (value - 100000000).
    static double speicherwert(double modulwert)
    {
        return modulwert >= ModulFehlerGrenze ? modulwert - ModulFehlerGrenze + FehlerGrenze : modulwert;
    }

    // Makes room for `datensaetze` records of `serien` series, every value 0,
    // record i at start + i * zyklus seconds. False, and the data empty, when
    // a count is out of range (series 0..10, records 0..2^31-1) or memory is short.
    bool anlegen(qint32 serien, qint32 datensaetze, Datum start, qint32 zyklus);
    // The same, the values left unset: for a reader that writes every value
    // (or empties the data when it cannot).
    bool anlegenUngefuellt(qint32 serien, qint32 datensaetze, Datum start, qint32 zyklus);
    void leeren();
    // Keeps the first n records (n below 0 counts as 0; more than there are changes nothing).
    void kuerzen(qint32 n);

    const DateiKopf &kopf() const { return m_kopf; }
    qint32 P_Daten_Serien() const { return m_kopf.Serien; }
    qint32 P_Daten_Datensaetze() const { return m_kopf.Datensaetze; }
    bool leer() const { return m_kopf.Datensaetze <= 0 || m_kopf.Serien <= 0; }
    Datum DatenStart() const { return m_kopf.Start; }
    Datum DatenStopp() const { return m_kopf.Stopp; }
    qint32 DatenZyklus() const { return m_kopf.Zyklus; }
    void setzeQuellArt(DateiKopf::Quelle q) { m_kopf.QuellArt = q; }

    // Time of record i (0-based); 0 outside the records.
    Datum P_Daten_T(qint32 i) const;
    // Sets the time of record i; from then on the times are kept in an array.
    void setzeZeit(qint32 i, Datum t);
    // True while every record's time is start + i * cycle (no time array).
    bool gleichabstaendig() const { return m_zeiten.empty(); }
    // Every time as one array (for consumers that want an array).
    std::vector<double> zeitArray() const;

    // Value of series s at record i; 0 outside.
    double P_Daten_Y(int serie, qint32 i) const;
    void setzeWert(int serie, qint32 i, double wert);
    // The contiguous values of series s (P_Daten_Datensaetze() of them); nullptr outside.
    double *serie(int s);
    const double *serie(int s) const;

private:
    bool inBereich(int serie, qint32 i) const
    {
        return serie >= 0 && serie < m_kopf.Serien && i >= 0 && i < m_kopf.Datensaetze;
    }
    void stoppNachfuehren();

    DateiKopf m_kopf;
    bool anlegen(qint32 serien, qint32 datensaetze, Datum start, qint32 zyklus, bool nullen);

    using Werte = std::vector<double, OhneNullen<double>>;
    std::vector<Werte> m_werte;                 // one array per series
    std::vector<double> m_zeiten;               // empty while the times are equidistant
};
