#pragma once
// The clear dialog without its widgets (frm_LoggerLoeschen shows it): lists
// the connected loggers that hold data, asks once, stops the ticked ones that
// record and clears those that are halted or keep recordings. Loggers that
// wait for their start are left alone. With exactly one bus logger, and that
// one listed, the form calls Ok at once (`sofort`).
#include <QString>
#include <QVector>

struct Kontext;
class SteuerFenster;

class LoggerLoeschen
{
public:
    struct FensterSlot
    {
        int slot = 0;
        SteuerFenster *fenster = nullptr;
    };
    // One check box.
    struct Zeile
    {
        int slot = 0;
        SteuerFenster *fenster = nullptr;
        QString name;
        bool haken = true;
    };

    explicit LoggerLoeschen(Kontext &ctx);

    // --- set by the opener: every open logger window (live or file)
    QVector<FensterSlot> fenster;

    // --- the form's state
    QString caption;
    QVector<Zeile> zeilen;
    int busAnzahl = 0;         // windows of bus loggers
    bool okAktiv = false;
    bool sofort() const { return busAnzahl == 1 && zeilen.size() == 1; }

    // --- after OK (ostrani-cli reports it)
    QVector<int> geloescht;    // slots whose memory was cleared
    bool fehler = false;       // a state read or command failed

    void Laden();
    void Haken(int zeile, bool an);
    // ohneFrage: the question was answered already (ostrani-cli --yes).
    void Ok(bool ohneFrage = false);
    void Abbrechen();

private:
    bool zustandLesen(SteuerFenster &f, qint32 &zustand);
    void anschlussSchliessen();

    Kontext &m_ctx;
};
