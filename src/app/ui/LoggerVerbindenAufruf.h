#pragma once
// Shows the connect dialog (frm_LoggerVerbinden) for the open connection and
// keeps track of it for the main window: whether it holds the connection,
// and unloading it when an idle modem line is hung up.
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

class frm_LoggerVerbinden;
class Hauptsteuerung;
class LoggerFensterOeffner;
class QWidget;
struct Kontext;

class LoggerVerbindenAufruf
{
public:
    using AutoreadAuswahl = std::function<void(const QList<QPair<int32_t, int16_t>> &)>;

    LoggerVerbindenAufruf(Kontext &ctx, Hauptsteuerung &steuerung, LoggerFensterOeffner &oeffner, QWidget *eltern);

    // Modal, for the connection opened under `anschlussName`; returns once
    // the dialog is unloaded. False when it was cancelled.
    bool zeigen(const QString &anschlussName, bool fuerAutoread = false, AutoreadAuswahl auswahl = {});
    bool geladen() const;
    bool haeltVerbindung() const;
    void entladen();

private:
    Kontext &m_ctx;
    Hauptsteuerung &m_steuerung;
    LoggerFensterOeffner &m_oeffner;
    QWidget *m_eltern;
    QPointer<frm_LoggerVerbinden> m_dialog;
};
