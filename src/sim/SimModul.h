#pragma once
// One simulated module on a Kovinet bus: its channels with their addresses and
// settings, its clock, the recording state machine and the memory, whose
// values are computed from the record time when they are read.
#include "sim/Szenario.h"

#include <QByteArray>
#include <QJsonObject>

#include <cstdint>
#include <vector>

namespace sim {

class SimModul
{
public:
    // States of command 229.
    enum Zustand { Gestoppt = 0, Aufzeichnung = 1, WartetAlarm = 2, WartetExtern = 4, WartetZeit = 6, Angehalten = 7 };

    // `jetzt`: the PC's standard time in seconds (date value x 86400).
    SimModul(const ModulKonfig &konfig, double jetzt);

    uint32_t id() const { return m_k.id; }
    uint32_t kanalId(int kanal) const { return sim::kanalId(m_k.id, kanal); }
    int kanalZahl() const { return int(m_kanal.size()); }
    int adresse(int kanal) const { return m_kanal[size_t(kanal)].adresse; }
    void setzeAdresse(int kanal, int adresse) { m_kanal[size_t(kanal)].adresse = adresse; }
    const ModulKonfig &konfig() const { return m_k; }

    // One command to channel `kanal` (from 0). `geaendert` is set when the
    // change belongs into the state file.
    int16_t befehl(int kanal, int befehl, int16_t *status, double *value, int32_t *number, double jetzt,
                   bool *geaendert);
    int16_t stringBefehl(int kanal, int befehl, char *buffer, bool *geaendert);

    // State file
    QJsonObject zustand() const;
    void ladeZustand(const QJsonObject &o);

    // Tests and knobs
    void setzeSeriennummerWerte(bool an) { m_seriennummer = an; }
    bool externerStart(double jetzt);
    // Moves this module's time on to its next record (a record "appears").
    void naechsterDatensatz(double jetzt);
    int zustandsCode(double jetzt);
    qint64 datensaetze(double jetzt);
    // The recorded value of channel `kanal` for the record made at `zeit`
    // (module clock, seconds) with 0-based serial number `serie`.
    double wert(int kanal, double zeit, qint64 serie) const;
    // Signal value without rounding to a record (live values).
    double signal(int kanal, double zeit) const;
    double uhrVersatz() const { return m_versatz; }

private:
    struct Kanal
    {
        int adresse = 0;
        QByteArray bezeichner;
        int32_t status = 0;
        double alarmMin = 0, alarmMax = 0;
        int32_t verzoegerung = 0;
        int32_t altitude = 0;
        double offset = 0, steigung = 100;
        int einheit = 1, messart = 1, dp = 1;
        double anzeigeMin = 0, anzeigeMax = 0;
    };
    // A recording; times are the PC's standard time in seconds.
    struct Rec
    {
        double start = 0;
        double zyklus = 60;
        qint64 anzahl = 0;   // finished: records; running: counted from the time
    };

    void aktualisiere(double t);
    void beginne(double t);
    qint64 kapazitaet() const;          // records the running recording may take
    qint64 gemacht(const Rec &r, double t) const;   // records made so far (not cut by the ring)
    const Rec *gewaehlt() const;        // recording the pointer and 224 refer to
    qint64 imSpeicher(const Rec &r, double t) const;
    bool einstellbar() const { return !m_k.nurGestopptEinstellbar || m_zustand == Gestoppt; }
    bool kennt(int befehl) const;
    int32_t statusWort(int kanal, double t) const;
    bool alarmFrei(double t) const;
    int16_t blockLesen(int kanal, double *value, int32_t *number, double t);
    int16_t zeiger(int32_t *number, double t);
    int16_t aufzeichnungSteuern(double verzoegerung, int32_t art, double t);
    int16_t zyklusSetzen(int32_t *number);
    static int16_t runde(double *wert, int dp, double min, double max);

    ModulKonfig m_k;
    std::vector<Kanal> m_kanal;
    int m_zustand = Gestoppt;
    std::vector<Rec> m_recs;            // single-recording: at most one
    double m_zyklus = 60;
    bool m_ring = true;
    double m_geplant = 0;               // planned start (PC seconds), 0: none
    double m_startzeit232 = 0;          // start time set with 232, PC seconds
    bool m_extern = false;              // external start signal seen
    double m_versatz = 0;               // module clock minus PC time, seconds
    double m_vorlauf = 0;               // test: time this module runs ahead
    std::optional<bool> m_alarmHalten, m_tastenSperre, m_altitudeAktiv;
    int m_batterie = 90;
    qint64 m_zeiger = -1;               // serial number at read index 0, -1: reset
    int m_auswahl = -1;                 // 238
    bool m_seriennummer = false;
};

} // namespace sim
