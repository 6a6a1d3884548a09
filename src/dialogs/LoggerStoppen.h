#pragma once
// The stop dialog without its widgets (frm_LoggerStoppen shows it): lists
// the connected loggers that record and stops the ticked ones (StoppAblauf),
// each after its own question (and the unsaved-data question first). With
// exactly one live logger, and that one recording, the form calls Ok at once
// without showing the list (`sofort`).
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

struct Kontext;
class LoggerSitzung;

class LoggerStoppen
{
public:
    struct Zeile
    {
        int slot = 0;
        LoggerSitzung *sitzung = nullptr;
        QString name;
        int bezeichnerZahl = 1;
        QStringList bezeichner;
        bool haken = true;
    };
    // Entladen: the dialog goes; WiederZeigen: a question was cancelled, the
    // dialog is shown again.
    enum class Ausgang { Entladen, WiederZeigen };

    explicit LoggerStoppen(Kontext &ctx);

    // --- set by the opener: the sessions of the open logger windows (live or file)
    QVector<LoggerSitzung *> sitzungen;
    // Saves a session's unsaved data under a new name.
    std::function<void(LoggerSitzung &)> speichernUnter;

    // --- the form's state
    QString caption;
    QVector<Zeile> zeilen;
    int liveAnzahl = 0;        // live loggers among the windows
    bool okAktiv = false;
    // Exactly one live logger and it is listed: OK at once, without the list.
    bool sofort() const { return liveAnzahl == 1 && zeilen.size() == 1; }

    std::function<void()> verbergen;

    void Laden();
    void Haken(int zeile, bool an);
    Ausgang Ok();
    void Abbrechen();
    // Unloading: the stop dialog's busy flag goes.
    void Entladen();

private:
    Kontext &m_ctx;
};
