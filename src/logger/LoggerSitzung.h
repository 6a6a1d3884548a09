#pragma once
// One logger as the program works with it, without a window: a connected
// logger (a bus address) or a data file (no address). The session owns the
// logger record (LoggerModell) with its data, the command sequences
// (LoggerSteuerung: identify, state, clock, values, stop, clear), the
// settings register (LoggerRegister), the memory read-out
// (LoggerSpeicherLesen), the unsaved mark, its title and its file.
//
// A logger window (frm_Logger) is a view of one session: it shows what the
// session holds and follows its signals; it does not make one. A silent
// session (Autoread, ostrani-cli) has no view at all: it asks nothing and
// hands what it would have shown to its report sink.
//
//   auto s = std::make_shared<LoggerSitzung>(ctx, titel, adresse);
//   if (!s->laden()) ...                       // identification failed
//   AusleseAblauf(ctx).lesen(*s);              // the read-out pipeline (ablauf/)
//
//   auto d = LoggerSitzung::datei(ctx, pfad);  // a data file: fill d->modell()
#include "logger/LoggerModell.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

struct Kontext;
class BerichtSenke;
class DatenEmpfaenger;
class LoggerRegister;
class LoggerSpeicherLesen;
class LoggerSteuerung;

class LoggerSitzung final : public QObject
{
    Q_OBJECT
public:
    // A live logger at `adresse` (LoggerModell::DateiAdresse: a data file
    // whose path is `titel`). `still`: a silent session that asks nothing and
    // hands its messages to `senke`.
    LoggerSitzung(Kontext &ctx, const QString &titel, qint16 adresse, bool still = false,
                  BerichtSenke *senke = nullptr);
    ~LoggerSitzung() override;
    LoggerSitzung(const LoggerSitzung &) = delete;
    LoggerSitzung &operator=(const LoggerSitzung &) = delete;

    // A session for the data file at `pfad` (to be filled by a reader).
    static std::shared_ptr<LoggerSitzung> datei(Kontext &ctx, const QString &pfad);

    Kontext &kontext() const { return m_ctx; }
    LoggerModell &modell() { return m; }
    const LoggerModell &modell() const { return m; }
    LoggerSteuerung &steuerung() { return *m_steuerung; }
    const LoggerSteuerung &steuerung() const { return *m_steuerung; }
    LoggerRegister &register_() { return *m_register; }
    LoggerSpeicherLesen &leser() { return *m_leser; }

    // The slot in the workspace (from 1; 0 while it has none).
    int slot() const { return m.MyIndex; }
    void setzeSlot(int slot) { m.MyIndex = slot; }
    // A connected logger, not a data file.
    bool live() const { return !m.P_DatenDatei(); }
    // Channel 1's bus address; LoggerModell::DateiAdresse for a data file.
    qint16 adresse() const { return m.P_Basisadresse(); }
    bool still() const { return m_still; }
    BerichtSenke *senke() const { return m_senke; }

    // The title a view shows (the logger's ID and type as the connect dialog
    // named it, or the data file's path).
    QString titel() const { return m_titel; }
    void setzeTitel(const QString &titel);
    QString pfad() const { return m.Filename; }
    QString name() const { return m.MyName; }

    // Data read from the logger (or changed) and not yet saved.
    bool ungespeichert() const { return m_ungespeichert; }
    void setzeUngespeichert(bool ja);

    // Reads the settings register again (and the extended information when
    // it was never read) and shows it.
    void einstellungenNeuLesen();
    // Asks the views to check their menus (after a command changed the logger's state).
    void pruefeMenues() { emit menuesPruefen(); }

    // Identifies a live logger and reads its properties, state and values
    // (with the progress window unless silent). False: the session is of no
    // use. A data file: true.
    bool laden();

    // Who also shows this session's data (function and diagram documents):
    // a read-out hands its new data to them.
    std::function<QList<DatenEmpfaenger *>()> Empfaenger;

signals:
    // The record or what is shown of it changed.
    void geaendert();
    // The menus of a view (and the main window's buttons) need a check.
    void menuesPruefen();
    void titelGeaendert(const QString &titel);
    void ungespeichertGeaendert(bool ja);
    // A read-out is about to replace the data: a view stops showing them.
    void datenVerbergen();
    // A read-out has new data in the record.
    void datenGelesen();
    // A read-out marked the data unsaved, or gave them up (the data are empty then).
    void datenMarkiert();

private:
    Kontext &m_ctx;
    LoggerModell m;
    QString m_titel;
    bool m_still;
    BerichtSenke *m_senke;
    bool m_ungespeichert = false;
    std::unique_ptr<LoggerSteuerung> m_steuerung;
    std::unique_ptr<LoggerRegister> m_register;
    std::unique_ptr<LoggerSpeicherLesen> m_leser;
};
