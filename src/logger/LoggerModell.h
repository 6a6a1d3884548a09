#pragma once
// The logger record: everything a logger window knows of one logger or one
// data file. Its identity, the channel descriptions (LoggerKanal, with the
// extended KanalInfo and the alarms KanalAlarm), the logger state, the
// recording list of a multi-recording logger and the read data (LoggerDaten).
// The window (frm_Logger) owns one and shows it; the command sequences of
// LoggerSteuerung fill it from the bus, a data-file reader fills it from a
// file. Nothing here talks to the bus or shows anything.
//
// Filling it:
//   - live logger: LoggerSteuerung::LeseKennung / LeseEigenschaften /
//     LeseLoggerZustand; the read-out fills `daten`.
//   - data file: set Filename, the identity (ID, ProgKennung, ProgVersion,
//     P_LoggerTyp, LoggerBezeichner), setzeKanalzahl(n) and the channels
//     (kanal, info, alarm), then `daten` (see LoggerDaten.h), P_DatenKommentar
//     and MyName. P_Zykluszeit, StartZeit and StoppZeit may be left as they are.
// Channel arrays count from 0: kanal[0] is channel 1.
#include "logger/Aufzeichnung.h"
#include "logger/KanalAlarm.h"
#include "logger/KanalInfo.h"
#include "logger/LoggerDaten.h"
#include "logger/LoggerKanal.h"
#include "zeit/Datum.h"

#include <QString>
#include <QVector>
#include <QtGlobal>

class LoggerModell
{
public:
    static constexpr int MaxKanaele = 10;          // channels of one module
    static constexpr qint16 DateiAdresse = 256;     // base address of a data-file window
    static constexpr int KeineAufzeichnung = -1;

    // --- Window and identity
    int MyIndex = 0;                   // slot in the main window's logger list
    QString Filename;                  // the data file shown; empty for a live logger
    QString MyName;                    // user-given name
    quint32 ID = 0;                    // module serial number (8 hex digits read as decimal)
    qint32 ProgKennung = 0;            // program identifier (command 254)
    double ProgVersion = 0;            // version x 10 (52 means 5.2)
    QString P_LoggerTyp;               // type text of the ID
    bool Info_LoggerMehrfach = false;  // multi-recording logger
    qint32 LoggerMaxDatensaetze = 0;   // memory size in records; 0 unknown
    bool LoggerBezeichner = false;     // designations supported
    bool LoggerRingMemory = false;
    bool P_IsNotStopable = false;
    bool P_IsEchtzeitLogger = false;   // has a real-time clock
    qint32 P_Zykluszeit = 0;           // recording cycle, seconds (0 or below: unknown/invalid)
    QString LoggerMemoryType;
    bool EinstellungenGeladen = false; // the settings register has been read

    // --- Channels, 0-based (see setzeKanalzahl)
    QVector<LoggerKanal> kanal;
    QVector<KanalInfo> info;
    QVector<KanalAlarm> alarm;

    // --- Logger-wide settings flags (settings register)
    bool AlarmHaltenVorhanden = false, AlarmHalten = false;
    bool TastenStoppSperreVorhanden = false, TastenStoppGesperrt = false;
    bool AltitudeAktivVorhanden = false, AltitudeAktiv = false;
    qint16 AltitudeAdresse = 0;
    bool InfoErweitertGelesen = false, InfoErweitertVorhanden = false;

    // --- State
    bool LoggerAktiv = false;          // state code not 0
    bool P_LoggerHalted = false;       // state 7
    qint32 P_Datensaetze = 0;          // records in memory
    Datum StartZeit = 0;               // first and last record, standard time
    Datum StoppZeit = 0;
    Datum P_Loggertime = 0;            // last logger clock value (PC time without a clock)
    Datum LetzteEchtzeitAbfrage = 0;   // PC time and logger time of the last clock read
    Datum LetzteEchtzeit = 0;
    int Batterie = -1;                 // percent; -1 not read yet
    qint32 Info_LMA_Anzahl = 0;        // recordings
    qint16 Info_LMA_AufzeichnungsIndex = 0;   // selected recording, 0-based
    bool Info_LMA_InfosGeladen = false;
    QVector<Aufzeichnung> aufzeichnungen;     // 0 .. Info_LMA_Anzahl - 1 once listed

    // --- Read data
    LoggerDaten daten;
    bool DatenAusAufzeichnung = false;
    qint32 DatenAufzeichnungsIndex = KeineAufzeichnung;
    QString P_DatenKommentar;
    qint32 LLS_NrOfValuesWanted = 0;
    Datum LLS_ReadStartTime = 0;
    qint32 LLS_DataOffset = 0;

    // Sizes the channel arrays to n (1..MaxKanaele), keeping channel 1's
    // address and every channel that stays. False for a count out of range.
    bool setzeKanalzahl(int n);

    qint32 P_Serien() const { return qint32(kanal.size()); }
    bool P_DatenDatei() const { return !Filename.isEmpty(); }
    // Channel 1's address; DateiAdresse for a data-file window.
    qint16 P_Basisadresse() const;
    // The designation, or "---" when the logger has none; k 0-based.
    QString P_Bezeichner(int k) const;
    int P_BezeichnerZahl() const { return LoggerBezeichner ? P_Serien() : 1; }
    // The display format of the channel's decimals ("0.00" for 2; "0" outside 1..8).
    QString P_DezimalFormat(int k) const;
    static QString dezimalFormat(int dp);
    bool LoggerHasData() const { return P_Datensaetze != 0 || (Info_LoggerMehrfach && Info_LMA_Anzahl > 0); }
    // First and last record: of the selected recording on a multi-recording
    // logger whose list is known, else StartZeit/StoppZeit.
    Datum P_LoggerStart() const;
    Datum P_LoggerStopp() const;
    bool LoggerZyklusUeberTastenEinstellbar() const;
    // The ID of channel k (0-based): the decimal serial counts on per channel.
    quint32 KanalId(int k) const;

    // The title of channel `kanal`'s series (from 1): the designation, " - "
    // and the channel's ID when there is a designation, else the ID; a data
    // file adds " - " and its file name.
    QString SerienTitel(int kanal) const;

    // The selected recording, or nullptr when none is listed at that index.
    const Aufzeichnung *gewaehlteAufzeichnung() const;
    // The window's name as the designations give it: channel 1's, " - " and
    // channel 2's for two channels, " ... " and the last one's for more;
    // empty when they give none.
    QString NameAusBezeichnern() const;
};
