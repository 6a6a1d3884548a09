#pragma once
// The main window's Read command (menu, toolbar button 8 and the logger
// windows' Read entry) and the read-out of one recording (a double click in a
// logger window's recordings list): the read-out dialog over the sessions of
// the live logger windows open now. Their read-out hands the new data to the
// diagram and function windows; the windows follow their sessions.
#include <QPointer>

#include <memory>
#include <vector>

struct Kontext;
class DatenEmpfaenger;
class FensterListen;
class Hauptsteuerung;
class LoggerFensterVerwaltung;
class LoggerSitzung;
class QWidget;
class frm_LoggerLesen;

class LoggerLesenAufruf
{
public:
    LoggerLesenAufruf(Kontext &ctx, FensterListen &listen, LoggerFensterVerwaltung &fenster,
                      Hauptsteuerung &steuerung, DatenEmpfaenger &verteiler, QWidget *eltern);
    ~LoggerLesenAufruf();

    // LoggerLesen: every live logger that holds records or recordings.
    void lesen();
    // LoggerLesenSingleFile: recording `aufzeichnung` (from 0) of the logger in
    // `slot`; afterwards the port closes unless the connection is in use.
    void lesenEinzeln(int slot, int aufzeichnung);

    // The dialog while it is loaded.
    frm_LoggerLesen *dialog() const;
    // The connection is no longer in use: the dialog goes (not while it reads).
    void entladen();

private:
    void zeigen(bool einzeln, int slot, int aufzeichnung);
    std::vector<std::shared_ptr<LoggerSitzung>> liveSitzungen();
    void werkzeugleiste(bool an);

    Kontext &m_ctx;
    FensterListen &m_listen;
    LoggerFensterVerwaltung &m_fenster;
    Hauptsteuerung &m_steuerung;
    DatenEmpfaenger &m_verteiler;
    QWidget *m_eltern;
    QPointer<frm_LoggerLesen> m_dialog;
};
