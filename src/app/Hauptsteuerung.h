#pragma once
// The main window's logic without widgets: toolbar and status-bar state, the
// child-window bookkeeping of the menus, the connection check and the 400 ms
// main timer with its live-polling walk. The window (MDI) shows this state
// and turns clicks into calls here.
#include "zeit/Datum.h"
#include "app/FensterListen.h"
#include "bus/VerbindungsAnzeige.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

struct Kontext;

namespace knopf {
// Toolbar positions; 4, 10, 12, 14, 16 and 17 are separators.
enum Position : int {
    Open = 1, Save = 2, Print = 3, Search = 5, Start = 6, Stop = 7, Read = 8, Clear = 9,
    Funktion = 11, Diagram = 13, Interface = 15, Info = 18
};
inline constexpr int Anzahl = 18;
// Description texts that tell the buttons apart.
QString beschreibung(int position);
bool istTrenner(int position);
} // namespace knopf

struct KnopfZustand
{
    bool aktiv = true;
    bool sichtbar = true;
};

using PanelBild = VerbindungsAnzeige::Bild;

// The Autoread scheduler as the main timer drives it.
class AutoreadTakt
{
public:
    virtual ~AutoreadTakt() = default;
    virtual bool eingeschaltet() const = 0;
    virtual Datum aufschub() const = 0;      // postponement time, 0 when none
    virtual void jobRunner() = 0;
    virtual QString panelText() const = 0;   // "Autoread activated" ...
};

class Hauptsteuerung : public QObject, public VerbindungsAnzeige
{
    Q_OBJECT
public:
    static constexpr int TimerIntervallMs = 400;

    Hauptsteuerung(Kontext &ctx, FensterListen &listen, QObject *parent = nullptr);

    enum class FensterArt { Keins, Logger, Funktion, Diagramm };
    struct AktivesFenster
    {
        FensterArt art = FensterArt::Keins;
        int index = 0;
    };

    // Public members of the main window.
    int AktivesLoggerFenster = KeinLoggerFenster;
    int LoggerIsActiveForm = 0;
    bool MDI_entladen = false;
    int StartVerzoegerung = 0;

    // Shown state.
    KnopfZustand knoepfe[knopf::Anzahl + 1];
    QString panel[6];              // 1 time, 2 date, 3 connection, 4 disconnect countdown, 5 Autoread
    PanelBild bild3 = PanelBild::Keins;   // picture of panel 3
    bool verbindungsMenueAktiv = true;
    AktivesFenster aktiv;

    // Wiring (optional pieces that later subsystems provide).
    AutoreadTakt *autoread = nullptr;
    std::function<bool()> verbindenDialogInBenutzung;   // connect dialog loaded and not cancelled
    std::function<void()> verbindenDialogEntladen;
    std::function<void()> aktionsDialogeEntladen;       // start, stop and read-out dialogs

    void LoggerButtonsAus();
    void PruefeMenues();
    void PruefeAnschluss();
    // One tick of the main timer.
    void TimerTick();
    bool imTick() const { return m_imTick; }

    // Gate of every toolbar, menu and status-bar command: notes the activity
    // and says whether the command may run (not while a read-out runs).
    bool befehlErlaubt();
    // The clear dialog is offered only when some live logger holds halted data
    // or records several recordings.
    bool LoggerLoeschenErlaubt() const;
    // Why the toolbar button at `position` is greyed: the number of the text
    // that says so (shown as its tip), 0 while it is available.
    int GrauGrund(int position) const;
    // The main window's own Exit: true when the program may end at once.
    bool sofortBeendenErlaubt() const;
    // Exit, before anything closes: every logger and function window with
    // unsaved data asks its question. False when one was cancelled (or may
    // not close): then every window stays as it was. After true the windows
    // close without asking again; beendenAbgesagt() undoes that when the end
    // is called off later.
    bool beendenFragen();
    void beendenAbgesagt();
    // Query-unload: closes every diagram and function window; false when one refused.
    bool kindFensterSchliessen();

    void aktualisiereUhrPanels();

    // Status bar panels 3 and 4, kept by the bus connection.
    void panel3Bild(Bild bild) override;
    void panel3Text(const QString &text) override;
    void panel4Text(const QString &text) override;

signals:
    void ansichtGeaendert();
    void timerFehler(const QString &text);
    void automatischGetrennt(const QString &text);

private:
    void livePolling(qint64 eintritt);
    void verbindungsPanels();
    bool holtDaten(const LoggerFensterInfo *f) const;

    Kontext &m_ctx;
    FensterListen &m_listen;
    int m_naechsterSlot = 1;
    bool m_imTick = false;
};
