/*
 * Builds the parts of one logger session around a single logger record and wires them together.
 * The command sequences get the bus address first, and their change and menu signals are forwarded
 * as the session's own. The register is then built on the same record and sequences. The memory
 * read-out gets the title and silence, and its hooks are lambdas that call back into the session:
 * settings reading through the register, view signals, the unsaved mark and the list of receivers.
 * The session owns all three parts, so the lambdas capturing `this` never outlive it.
 */
#include "logger/LoggerSitzung.h"

#include "logger/BerichtSenke.h"
#include "logger/LoggerRegister.h"
#include "logger/LoggerSpeicherLesen.h"
#include "logger/LoggerSteuerung.h"

LoggerSitzung::LoggerSitzung(Kontext &ctx, const QString &titel, qint16 adresse, bool still, BerichtSenke *senke)
    : m_ctx(ctx), m_titel(titel), m_still(still), m_senke(senke)
{
    // For a data file the title is its path, kept as the record's file name before any part is
    // built.
    if (adresse == LoggerModell::DateiAdresse)
        m.Filename = titel;
    m_steuerung = std::make_unique<LoggerSteuerung>(ctx, m, still, senke);
    m_steuerung->setzeAdresse(adresse);
    connect(m_steuerung.get(), &LoggerSteuerung::geaendert, this, &LoggerSitzung::geaendert);
    connect(m_steuerung.get(), &LoggerSteuerung::menuesPruefen, this, &LoggerSitzung::menuesPruefen);
    // The register takes the sequences by reference, so they must exist first.
    m_register = std::make_unique<LoggerRegister>(ctx, m, *m_steuerung);

    m_leser = std::make_unique<LoggerSpeicherLesen>(ctx, m);
    LoggerSpeicherLesen &l = *m_leser;
    l.Caption = titel;
    l.Still = still;
    if (senke)
        l.Bericht = [senke](const QString &t, const QString &text) { senke->melde(t, text); };
    // The read-out reads settings through the register, which reads only what is still missing.
    l.EinstellungenLesen = [this] { m_register->EinstellungenUndInfoLesen(); };
    l.DatenVerbergen = [this] { emit datenVerbergen(); };
    l.DatenZeigen = [this] { emit datenGelesen(); };
    // Marks through the session, so `ungespeichertGeaendert` fires only on a real change, while
    // `datenMarkiert` fires every time.
    l.SetzeUngespeichert = [this](bool ja) {
        setzeUngespeichert(ja);
        emit datenMarkiert();
    };
    // Without an `Empfaenger` hook, the read-out sees an empty list and hands its data to no one.
    l.Empfaenger = [this] { return Empfaenger ? Empfaenger() : QList<DatenEmpfaenger *>{}; };
}

LoggerSitzung::~LoggerSitzung()
{
    // The register lets go of the command sequences before they go.
    m_register.reset();
}

std::shared_ptr<LoggerSitzung> LoggerSitzung::datei(Kontext &ctx, const QString &pfad)
{
    return std::make_shared<LoggerSitzung>(ctx, pfad, LoggerModell::DateiAdresse);
}

void LoggerSitzung::setzeTitel(const QString &titel)
{
    if (titel == m_titel)
        return;
    m_titel = titel;
    m_leser->Caption = titel;
    emit titelGeaendert(titel);
}

void LoggerSitzung::setzeUngespeichert(bool ja)
{
    if (ja == m_ungespeichert)
        return;
    m_ungespeichert = ja;
    emit ungespeichertGeaendert(ja);
}

void LoggerSitzung::einstellungenNeuLesen()
{
    if (m_steuerung->EinstellungenNeuLesen)
        m_steuerung->EinstellungenNeuLesen();
}

// A data file succeeds without touching the sequences; a live logger is only as usable as its
// identification.
bool LoggerSitzung::laden()
{
    return !live() || m_steuerung->Laden();
}
