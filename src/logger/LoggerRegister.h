#pragma once
// The settings register of a logger window: reads the per-channel settings
// (alarm limits and delay, altitude, offset and slope, the logger-wide
// switches) and the extended channel information, probes which of them the
// module lets be written, and changes them: a cell of the settings table, a
// switch, the alarm reset, the normalized-signal input. A setting that needs
// a stopped, empty logger is preceded by the stop-and-clear question.
//
// The window owns one beside its LoggerSteuerung; the Settings and About
// tabs show `einstellungen()` and `info()` and turn edits into calls.
// Reading is lazy: on entering a tab, before a read-out, after a change.
#include "logger/RegisterAnzeige.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

struct Kontext;
class ConfigQVard;
class LoggerModell;
class LoggerSteuerung;

class LoggerRegister : public QObject
{
    Q_OBJECT
public:
    // Rows of the settings table.
    enum Zeile { Bezeichnung = 0, AlarmMin, AlarmMax, Verzoegerung, Hoehe, Offset, Steigung };
    static constexpr int EditorLaenge = 40;   // characters the cell editor takes

    // The steps, named in the titles of failure messages in the program's
    // language: the numbers of their texts.
    struct Schritt
    {
        enum : int {
            Altitude = 59, AlarmMin, AlarmMax, Verzoegerung, OffsetKorr, SteigungKorr, Flag0, Flag47,
            MessbereichEinheit, MessbereichDP, MessbereichMin, MessbereichMax, MessbereichMessart, Zeitraum, Pulse
        };
    };

    // Takes over the command sequences' hook that re-reads the settings.
    LoggerRegister(Kontext &ctx, LoggerModell &modell, LoggerSteuerung &steuerung, QObject *parent = nullptr);
    ~LoggerRegister() override;

    const EinstellungenAnzeige &einstellungen() const { return e; }
    const InfoAnzeige &info() const { return i; }

    bool Register_EinstellungenLesen();
    void Register_EinstellungenZeigeWerte();
    void Register_EinstellungenZeigeFarben();
    bool Register_InfoErweitertLesen();
    void Register_InfoErweitertZeigen();
    // Reads what has not been read yet of both (before a read-out) and shows it.
    void EinstellungenUndInfoLesen();

    // Entering the Settings or the About tab.
    void EinstellungenBetreten();
    void InfoBetreten();

    // --- the cell editor (channel k from 0)
    bool editierbar(int zeile, int kanal) const;
    // The text the editor opens with (a blank designation opens empty).
    QString editorText(int zeile, int kanal) const;
    // Enter, or leaving the editor. True: the editor closes.
    bool Uebernehmen(int zeile, int kanal, const QString &text);

    // --- the boxes and buttons below the table
    void AlarmHaltenKlick(bool an);
    void TastenStoppKlick(bool an);
    void HoehenKorrekturKlick(bool an);
    void AlarmZuruecksetzen();
    void NormsignalKonfigurieren();

    // Shows the normalized-signal dialog modally over the prepared core;
    // true when it was closed with OK.
    std::function<bool(ConfigQVard &)> NormsignalDialog;
    // The name of the connection in use (the recent loggers are kept under
    // it); by default the modem line's name, else the connection chosen in
    // the connection list.
    std::function<QString()> Anschlussname;

signals:
    // What the tabs show changed.
    void geaendert();

private:
    bool live() const;
    int16_t sende(qint16 adresse, qint16 befehl, double &wert, qint32 &nummer);
    int16_t sende(qint16 adresse, qint16 befehl, qint32 &nummer);
    int16_t sende(qint16 adresse, qint16 befehl, double &wert);
    void busFehler(int code, const QString &schritt, int symbol);
    void busFehler(int code, int schritt, int symbol);
    void zeigen();
    bool bezeichnungSchreiben(int kanal, const QString &text);
    bool zahlAusEditor(int zeile, int kanal, const QString &text, double &wert) const;
    double gespeichert(int zeile, int kanal) const;
    bool alarmBereich(int kanal, double &min, double &max);
    bool alarmGrenzePruefen(int zeile, int kanal, double neu);
    bool schreibbar(int zeile, int kanal) const;
    int16_t schreiben(int zeile, int kanal, double &wert);
    void flagKlick(int flag, qint16 adresse, bool &gespeichert, bool an);
    bool kanaeleNeuLesen();
    QString standardAnschlussname() const;

    Kontext &m_ctx;
    LoggerModell &m;
    LoggerSteuerung &m_st;
    EinstellungenAnzeige e;
    InfoAnzeige i;
};
