#pragma once
// The clearing of loggers' memories, without a dialog: the chosen loggers
// that record are stopped, then the chosen ones that are halted, or stopped
// with recordings kept, are cleared; a logger that waits for its start (or
// still records) keeps its memory. Every listed logger's settings are read
// again afterwards. The clear dialog (LoggerLoeschen) runs it after its one
// question, ostrani-cli after --yes.
#include <QString>
#include <QVector>

struct Kontext;
class LoggerSitzung;

class LoeschAblauf
{
public:
    struct Posten
    {
        LoggerSitzung *sitzung = nullptr;
        bool gewaehlt = true;   // to be cleared; else only its settings are read again
    };

    explicit LoeschAblauf(Kontext &ctx);

    // The title of its messages.
    QString titel;

    void ausfuehren(const QVector<Posten> &posten);

    // --- afterwards
    QVector<LoggerSitzung *> geloescht;   // loggers whose memory was cleared
    bool fehler = false;                  // a state read or command failed

private:
    bool zustandLesen(LoggerSitzung &s, qint32 &zustand);

    Kontext &m_ctx;
};
