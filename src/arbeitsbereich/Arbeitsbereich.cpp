/*
 * Keeps the program's open documents in three slot tables, for logger sessions, function windows
 * and diagrams, addressed by slot numbers from 1. Index 0 is never handed out, so 0 can mean
 * failure or none. A closed slot is reset to an empty entry and handed out again before a table
 * grows. Setters and lookups check that the slot is open, and each close clears the entry before
 * it emits its signal.
 */
#include "arbeitsbereich/Arbeitsbereich.h"

#include "diagrams/LoggerSerie.h"
#include "files/LoggerDatei.h"
#include "functions/FunktionsFensterModell.h"
#include "logger/LoggerSitzung.h"
#include "logger/LoggerSteuerung.h"

#include <limits>

namespace {

template <typename Eintrag>
int neuerSlot(QVector<Eintrag> &liste)
{
    // The lowest closed slot is reused: with slot 1 closed and slot 2 open, the next call returns
    // 1.
    for (int i = 1; i < liste.size(); ++i) {
        if (!liste[i].offen) {
            liste[i] = Eintrag{};
            liste[i].offen = true;
            return i;
        }
    }
    // A table stops at 32768 entries, so slot numbers fit a qint16. Beyond that -1 is returned,
    // which callers treat like 0.
    if (liste.size() > std::numeric_limits<qint16>::max())
        return -1;
    liste.append(Eintrag{});
    liste.last().offen = true;
    return int(liste.size()) - 1;
}

template <typename Eintrag>
bool offen(const QVector<Eintrag> &liste, int i)
{
    return i >= 1 && i < liste.size() && liste[i].offen;
}

} // namespace

Arbeitsbereich::Arbeitsbereich(Kontext &ctx, QObject *parent) : QObject(parent), m_ctx(ctx)
{
    m_logger.resize(1);
    m_funktionen.resize(1);
    m_diagramme.resize(1);
}

Arbeitsbereich::~Arbeitsbereich() = default;

int Arbeitsbereich::neuerLoggerSlot() { return neuerSlot(m_logger); }
int Arbeitsbereich::neuerFunktionsSlot() { return neuerSlot(m_funktionen); }
int Arbeitsbereich::neuerDiagrammSlot() { return neuerSlot(m_diagramme); }

// Tells which slot neuerDiagrammSlot would hand out, without opening it; when no slot is free it
// returns the table's size.
int Arbeitsbereich::naechsterDiagrammSlot() const
{
    for (int i = 1; i < m_diagramme.size(); ++i)
        if (!m_diagramme[i].offen)
            return i;
    return int(m_diagramme.size());
}

bool Arbeitsbereich::loggerSlotOffen(int slot) const { return offen(m_logger, slot); }
bool Arbeitsbereich::funktionsSlotOffen(int slot) const { return offen(m_funktionen, slot); }
bool Arbeitsbereich::diagrammSlotOffen(int slot) const { return offen(m_diagramme, slot); }

// Only logger sessions and diagrams count here, not function windows.
bool Arbeitsbereich::dokumenteOffen() const
{
    for (int i = 1; i < m_logger.size(); ++i)
        if (m_logger[i].offen)
            return true;
    for (int i = 1; i < m_diagramme.size(); ++i)
        if (m_diagramme[i].offen)
            return true;
    return false;
}

// --- logger sessions

void Arbeitsbereich::setzeLogger(int slot, std::shared_ptr<LoggerSitzung> sitzung)
{
    if (!loggerSlotOffen(slot))
        return;
    if (sitzung) {
        sitzung->setzeSlot(slot);
        // The session asks the workspace for its receivers at each call, so receivers set later
        // are seen; with none set it gets an empty list.
        sitzung->Empfaenger = [this] { return Empfaenger ? Empfaenger() : QList<DatenEmpfaenger *>{}; };
    }
    m_logger[slot].sitzung = std::move(sitzung);
}

int Arbeitsbereich::loggerOeffnen(const QString &titel, qint16 adresse, bool still, BerichtSenke *senke)
{
    const int slot = neuerLoggerSlot();
    if (slot < 1)
        return 0;
    setzeLogger(slot, std::make_shared<LoggerSitzung>(m_ctx, titel, adresse, still, senke));
    // A session that fails to load is closed again, which also emits loggerGeschlossen for the
    // slot, and the caller gets 0.
    if (!m_logger[slot].sitzung->laden()) {
        loggerSchliessen(slot);
        return 0;
    }
    return slot;
}

int Arbeitsbereich::dateiSitzung(const QString &pfad)
{
    const int slot = neuerLoggerSlot();
    if (slot < 1)
        return 0;
    setzeLogger(slot, LoggerSitzung::datei(m_ctx, pfad));
    return slot;
}

int Arbeitsbereich::dateiOeffnen(const QString &pfad)
{
    const int slot = dateiSitzung(pfad);
    if (slot < 1)
        return 0;
    LoggerSitzung &s = *m_logger[slot].sitzung;
    // The file's contents are read into the session's model; on failure the slot is closed as
    // above.
    if (!LoggerDatei(m_ctx, s.modell()).DateiLaden()) {
        loggerSchliessen(slot);
        return 0;
    }
    // What the file holds is shown; the session counts as saved.
    s.setzeUngespeichert(false);
    s.steuerung().ZeigeEigenschaften();
    return slot;
}

LoggerSitzung *Arbeitsbereich::logger(int slot) const
{
    return loggerSlotOffen(slot) ? m_logger[slot].sitzung.get() : nullptr;
}

std::shared_ptr<LoggerSitzung> Arbeitsbereich::geteilterLogger(int slot) const
{
    return loggerSlotOffen(slot) ? m_logger[slot].sitzung : nullptr;
}

void Arbeitsbereich::loggerSchliessen(int slot)
{
    if (!loggerSlotOffen(slot))
        return;
    // Taken out of the slot first: whoever hears of the close finds the slot free.
    const std::shared_ptr<LoggerSitzung> weg = std::move(m_logger[slot].sitzung);
    m_logger[slot] = LoggerEintrag{};
    emit loggerGeschlossen(slot);
}

// Only live sessions are searched; the first match in slot order wins, and the result is 0 when
// none matches.
int Arbeitsbereich::loggerFuerAdresse(qint16 adresse) const
{
    for (int i = 1; i < m_logger.size(); ++i)
        if (const LoggerSitzung *s = logger(i); s && s->live() && s->adresse() == adresse)
            return i;
    return 0;
}

int Arbeitsbereich::loggerFuerDatei(const QString &pfad) const
{
    // A file session matches on its path or on its title, and live sessions are skipped.
    for (int i = 1; i < m_logger.size(); ++i)
        if (const LoggerSitzung *s = logger(i); s && !s->live() && (s->pfad() == pfad || s->titel() == pfad))
            return i;
    return 0;
}

QList<int> Arbeitsbereich::liveLogger() const
{
    QList<int> l;
    for (int i = 1; i < m_logger.size(); ++i)
        if (const LoggerSitzung *s = logger(i); s && s->live())
            l << i;
    return l;
}

const LoggerModell *Arbeitsbereich::loggerModell(int slot) const
{
    const LoggerSitzung *s = logger(slot);
    return s ? &s->modell() : nullptr;
}

QString Arbeitsbereich::loggerCaption(int slot) const
{
    const LoggerSitzung *s = logger(slot);
    return s ? s->titel() : QString();
}

bool Arbeitsbereich::loggerZeigeDiagramm(int slot, int diagramm, int kanal)
{
    const LoggerSitzung *s = logger(slot);
    DiagrammZiel *d = this->diagramm(diagramm);
    // False when either the logger slot or the diagram slot is not open.
    return s && d && diagramme::LoggerKanalZeigen(*d, s->modell(), slot, kanal);
}

// --- function and diagram documents

void Arbeitsbereich::setzeFunktion(int slot, FunktionsFensterModell *funktion)
{
    // A closed slot ignores the call, so a window cannot be attached to a slot that was already
    // given up.
    if (funktionsSlotOffen(slot))
        m_funktionen[slot].funktion = funktion;
}

void Arbeitsbereich::setzeDiagramm(int slot, DiagrammZiel *diagramm)
{
    if (diagrammSlotOffen(slot))
        m_diagramme[slot].diagramm = diagramm;
}

FunktionsFensterModell *Arbeitsbereich::funktion(int slot) const
{
    return funktionsSlotOffen(slot) ? m_funktionen[slot].funktion : nullptr;
}

DiagrammZiel *Arbeitsbereich::diagramm(int slot) const
{
    return diagrammSlotOffen(slot) ? m_diagramme[slot].diagramm : nullptr;
}

void Arbeitsbereich::funktionSchliessen(int slot)
{
    if (!funktionsSlotOffen(slot))
        return;
    m_funktionen[slot] = FunktionsEintrag{};
    emit funktionGeschlossen(slot);
}

void Arbeitsbereich::diagrammSchliessen(int slot)
{
    if (!diagrammSlotOffen(slot))
        return;
    m_diagramme[slot] = DiagrammEintrag{};
    emit diagrammGeschlossen(slot);
}

// --- the unsaved question

QList<int> Arbeitsbereich::ungespeicherteLogger() const
{
    QList<int> l;
    for (int i = 1; i < m_logger.size(); ++i)
        if (const LoggerSitzung *s = logger(i); s && s->ungespeichert())
            l << i;
    return l;
}

QList<int> Arbeitsbereich::ungespeicherteFunktionen() const
{
    QList<int> l;
    for (int i = 1; i < m_funktionen.size(); ++i)
        if (const FunktionsFensterModell *f = funktion(i); f && f->ungespeichert())
            l << i;
    return l;
}

bool Arbeitsbereich::ungespeichert() const
{
    // Diagrams never count as unsaved; only logger sessions and function windows do.
    return !ungespeicherteLogger().isEmpty() || !ungespeicherteFunktionen().isEmpty();
}
