#pragma once
// View files: the workspace's documents with the windows' placement, saved
// and restored. Saving writes the open logger sessions (live loggers with
// their address and connection, data files), the function documents (their
// file, or the definitions of their series) and the diagram documents (their
// curves, zoom, options and labels) in slot order; restoring closes every
// window and rebuilds them, reconnecting live loggers on the bus. Every value
// read back is range-checked: a section that holds a bad one is skipped with
// a message and the rest restores; each kind keeps a map from its section
// numbers to the slots restored, so that references stay right.
//
//   Ansichtformat a(ctx, arbeit, fenster, &verbindung);
//   a.dialog = &dateiDialog;
//   a.AnsichtSpeichern();                     // the Save View command
//   a.AnsichtLaden(pfad);                     // -1: not a view of this program
#include "views/ProfilDatei.h"

#include <QMap>
#include <QString>
#include <QStringList>

struct Kontext;
class Arbeitsbereich;
class AnsichtFenster;
class AnsichtVerbindung;
class DateiDialog;

class Ansichtformat
{
public:
    // Results besides 0 and error numbers.
    static constexpr int Fremd = -1;          // not a view of this program
    static constexpr int Abgebrochen = 2;     // the dialog was cancelled
    static constexpr int NichtGeschlossen = 3;// a window refused to close: nothing restored
    static constexpr int Schreibfehler = 75;  // the file could not be written

    // Text numbers (beyond the commands' titles and the shared ones).
    enum Text {
        TextOeffnen = 18, TextSpeichern = 19, TextFilter = 405, TextDateiOeffnen = 5, TextDiagramm = 10,
        TextDiagrammOeffnen = 258, TextNichtGefunden = 719, TextFormat = 724, TextLoggerFehlt = 729,
        TextAdresse = 911, TextAuslesen = 793, TextFunktionFehlt = 794, TextDiagrammFehlt = 795,
        TextZoom = 796, TextVerbindungFehlt = 799, TextSektion = 875
    };

    Ansichtformat(Kontext &ctx, Arbeitsbereich &arbeit, AnsichtFenster &fenster, AnsichtVerbindung *verbindung);

    // The file dialogs (unset: the commands do nothing).
    DateiDialog *dialog = nullptr;

    // The Save View command: the dialog, then the file. 0, Abgebrochen, or
    // the error number (shown).
    int AnsichtSpeichern();
    // The Open View command: the dialog, then the restore with the busy
    // flags set. The restore's result, Abgebrochen, or Fremd (shown).
    int AnsichtOeffnen();
    // The restore: Fremd when the file is not a view of this program
    // (nothing changed), NichtGeschlossen when a window refused to close,
    // else 0. The busy flags and the diagrams' batch mode are cleared on
    // every way out.
    int AnsichtLaden(const QString &pfad);

    // The workspace as a view file's sections, and written to `pfad`
    // (through a temporary file); false when it could not be written.
    ProfilDatei ansicht() const;
    bool AnsichtSchreiben(const QString &pfad, QString *fehler = nullptr) const;

    // The slots the last restore gave each section (section number -> slot).
    const QMap<int, int> &loggerSlots() const { return m_loggerSlots; }
    const QMap<int, int> &funktionsSlots() const { return m_funktionsSlots; }
    const QMap<int, int> &diagrammSlots() const { return m_diagrammSlots; }

private:
    class Laden;
    void ordnerMerken(const QString &pfad);

    Kontext &m_ctx;
    Arbeitsbereich &m_arbeit;
    AnsichtFenster &m_fenster;
    AnsichtVerbindung *m_verbindung;
    QMap<int, int> m_loggerSlots, m_funktionsSlots, m_diagrammSlots;
};
