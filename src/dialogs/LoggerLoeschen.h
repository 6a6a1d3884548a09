#pragma once
// The clear dialog without its widgets (frm_LoggerLoeschen shows it): lists
// the connected loggers that hold data, asks once, and clears the ticked ones
// (LoeschAblauf). With exactly one bus logger, and that one listed, the form
// calls Ok at once (`sofort`).
#include <QString>
#include <QVector>

struct Kontext;
class LoggerSitzung;

class LoggerLoeschen
{
public:
    // One check box.
    struct Zeile
    {
        int slot = 0;
        LoggerSitzung *sitzung = nullptr;
        QString name;
        bool haken = true;
    };

    explicit LoggerLoeschen(Kontext &ctx);

    // --- set by the opener: the sessions of the open logger windows (live or file)
    QVector<LoggerSitzung *> sitzungen;

    // --- the form's state
    QString caption;
    QVector<Zeile> zeilen;
    int busAnzahl = 0;         // windows of bus loggers
    bool okAktiv = false;
    bool sofort() const { return busAnzahl == 1 && zeilen.size() == 1; }

    // --- after OK
    QVector<int> geloescht;    // slots whose memory was cleared
    bool fehler = false;       // a state read or command failed

    void Laden();
    void Haken(int zeile, bool an);
    void Ok();
    void Abbrechen();

private:
    void anschlussSchliessen();

    Kontext &m_ctx;
};
