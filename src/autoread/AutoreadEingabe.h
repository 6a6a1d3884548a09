#pragma once
// The rules of the job editor (frm_AutoreadEingabe) without its widgets: the
// fields of a new or an existing job, the lists the cycle offers, the file
// preview, the loggers chosen through the connect dialog, and OK with its
// checks in order, which stores the job planned from its most recent due time.
#include "autoread/AutoreadAuftrag.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>

struct Kontext;
class AutoreadAuftraege;

class AutoreadEingabe
{
public:
    // `auftrag`: the job edited, -1 for a new one.
    AutoreadEingabe(Kontext &ctx, AutoreadAuftraege &auftraege, int auftrag = -1);

    int auftrag() const { return m_auftrag; }

    // --- the fields
    QString name;
    QString anschluss;              // empty until chosen (shown as "-?-")
    QList<AutoreadLogger> logger;   // IDs and addresses
    QString pfad;
    QString praefix;
    bool singleFile = false;
    bool exportieren = false;
    bool diagrammDruck = false;
    int zyklus = AutoreadAuftrag::Taeglich;
    int monatsTag = 0;              // index into monatsTage()
    int wochentag = 0;              // index into wochentage()
    QString zeit;                   // time of day as typed
    bool alleDaten = true;
    int ueberlappung = 0;           // index into ueberlappungen()

    // --- what the dialog offers and shows
    QString anschlussText() const;          // the name, or "-?-"
    QStringList loggerZeilen() const;       // 8-digit IDs
    QStringList monatsTage() const;         // "1." ... "31." with the locale's date separator
    QStringList wochentage() const;         // from the locale's first day of the week
    QStringList ueberlappungen() const;     // texts 806 ... 810
    QString wochenHilfe() const;            // which day the week starts with (text 361)
    QString vorschau() const;               // the file names a run writes

    // The connect dialog's choice: the connection and its ticked loggers (ID, address).
    void loggerGewaehlt(const QString &anschlussName, const QList<QPair<int32_t, int16_t>> &auswahl);

    // The field OK stopped at, after its message.
    enum class Feld { Keins, Name, Zeit, Anschluss, Pfad, Praefix, Logger };
    // OK: checks in order (name 811, time 716, connection 812, path 813,
    // prefix 370, missing folder created after 705 with OK/Cancel, loggers
    // 812), then stores the job (a new one at the end) planned from its most
    // recent due time, and saves every job. Feld::Keins when stored.
    Feld Ok();

private:
    Kontext &m_ctx;
    AutoreadAuftraege &m_auftraege;
    int m_auftrag;
};
