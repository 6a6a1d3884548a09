#pragma once
// The rules of the job list dialog (frm_Autoread) without its widgets: the
// entries, Add, Edit and Delete with their refusals, the report file (choose,
// show, delete) and OK, which switches Autoread on or off, writes the
// activation line to the report and stores everything.
#include <QString>
#include <QStringList>

struct Kontext;
class AutoreadAuftraege;

class AutoreadListe
{
public:
    AutoreadListe(Kontext &ctx, AutoreadAuftraege &auftraege);

    // What the dialog shows and the user changes.
    bool aktiv = false;             // "Autoread activated"
    QString berichtDatei;           // the report file box
    int auswahl = -1;               // selected entry; -1: none

    QStringList eintraege() const;
    bool bearbeitenMoeglich() const;   // Edit and Delete
    // The entries again after a change (the selection kept where it can be).
    void auffrischen();

    // Add: false after the refusal (a connection in use: text 844; 20 jobs:
    // texts 848, "20", 849); true: the editor opens for a new job.
    bool Hinzufuegen(bool verbindungInBenutzung);
    // Edit: false after text 815 when nothing is selected.
    bool Bearbeiten();
    // Delete the selected job after asking (814); the later jobs move down
    // and the table is stored.
    bool Loeschen();

    // The report file's contents with CR LF line ends (empty when it cannot be read).
    QString berichtInhalt() const;
    // The delete-file button: asks (819) and deletes the report file.
    bool BerichtLoeschen();

    // OK: a name gets ".txt", a missing folder is created after asking (705;
    // false and the dialog stays when declined or when it cannot be created).
    // A change of the switch writes its line (846 or 847, " - ", date and
    // time) to the new report file; switching on re-plans every job. Then
    // the state and the table are stored.
    bool Ok();

private:
    Kontext &m_ctx;
    AutoreadAuftraege &m_auftraege;
};
