/*
 * Holds the editable fields of one Autoread job for the editor and turns them into a stored
 * AutoreadAuftrag. The constructor copies an existing job into the fields, turning its stored
 * forms (the 1-based month day, the Daten code, the time as a day fraction) into the list indexes
 * and text the dialog uses. loggerGewaehlt replaces the connection and the logger list, and the
 * list methods supply the choices that the index fields point into. Ok checks the fields in a
 * fixed order, stops at the first one that fails after showing its message, and only then writes
 * the job, restarts each logger's schedule and saves every job.
 */
#include "autoread/AutoreadEingabe.h"

#include "autoread/AutoreadAuftraege.h"
#include "autoread/AutoreadDateien.h"
#include "autoread/AutoreadTexte.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Uhr.h"
#include "base/Zeittexte.h"
#include "logger/KanalKennung.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {
constexpr int TextBearbeiten = 25, TextUngueltigeZeit = 716, TextOrdnerAnlegen = 705, TextUeberlappungKeine = 806,
              TextNameFehlt = 811, TextQuelleFehlt = 812, TextDateiFehlt = 813, TextNurBis = 848,
              TextAuftraegeErlaubt = 849;
}

// An index outside the job list is treated as a new job, so Ok appends the job instead of
// overwriting one.
AutoreadEingabe::AutoreadEingabe(Kontext &ctx, AutoreadAuftraege &auftraege, int auftrag)
    : m_ctx(ctx), m_auftraege(auftraege), m_auftrag(auftrag >= 0 && auftrag < auftraege.Anzahl() ? auftrag : -1)
{
    const QString zeitTrenner = ctx.einstellungen ? ctx.einstellungen->LocaleTimeSeparator : QStringLiteral(":");
    if (m_auftrag < 0) {
        // For a new job every other field keeps its default; only the time starts as midnight with
        // the locale's separator, e.g. "00:00".
        zeit = QStringLiteral("00") + zeitTrenner + QStringLiteral("00");
        return;
    }
    const AutoreadAuftrag &a = auftraege.auftraege.at(m_auftrag);
    name = a.Auftragsname;
    anschluss = a.Anschluss;
    logger = a.logger;
    pfad = QDir::toNativeSeparators(AutoreadAuftraege::Ordner(a.Datei));
    praefix = AutoreadAuftraege::Praefix(a.Datei);
    singleFile = a.SingleFile;
    exportieren = a.Export;
    diagrammDruck = a.DiagrammDruck;
    zyklus = a.Zyklus;
    if (a.Zyklus == AutoreadAuftrag::Monatlich)
        monatsTag = std::clamp(a.ZyklusTag - 1, 0, 30);
    else if (a.Zyklus == AutoreadAuftrag::Woechentlich)
        wochentag = std::clamp(int(a.ZyklusTag), 0, 6);
    const QTime z = datum::zuZeit(a.ZyklusZeit);
    zeit = QStringLiteral("%1").arg(z.hour(), 2, 10, QLatin1Char('0')) + zeitTrenner
           + QStringLiteral("%1").arg(z.minute(), 2, 10, QLatin1Char('0'));
    // Seconds are shown only when they are not zero: 6:30:00 gives "06:30", 6:30:15 gives
    // "06:30:15".
    if (z.second() != 0)
        zeit += zeitTrenner + QStringLiteral("%1").arg(z.second(), 2, 10, QLatin1Char('0'));
    alleDaten = a.Daten == AutoreadAuftrag::AlleDaten;
    // Daten codes 1 to 5 map to overlap indexes 0 to 4 (OhneUeberlappung gives 0, EinMonat gives
    // 4); for AlleDaten the index stays 0.
    ueberlappung = alleDaten ? 0 : a.Daten - 1;
}

QString AutoreadEingabe::anschlussText() const
{
    return anschluss.isEmpty() ? QStringLiteral("-?-") : anschluss;
}

QStringList AutoreadEingabe::loggerZeilen() const
{
    QStringList l;
    for (const AutoreadLogger &x : logger)
        l << kennung::text(x.LoggerID);
    return l;
}

QStringList AutoreadEingabe::monatsTage() const
{
    const QString trenner = m_ctx.einstellungen ? m_ctx.einstellungen->LocaleDateSeparator : QStringLiteral(".");
    QStringList l;
    for (int i = 1; i <= 31; ++i)
        l << QString::number(i) + trenner;
    return l;
}

QStringList AutoreadEingabe::wochentage() const
{
    QStringList l;
    for (int i = 0; i < 7; ++i)
        l << WochentagName(m_auftraege.locale(), i);
    return l;
}

QStringList AutoreadEingabe::ueberlappungen() const
{
    QStringList l;
    for (int i = 0; i < 5; ++i)
        l << m_ctx.Text(TextUeberlappungKeine + i);
    return l;
}

QString AutoreadEingabe::wochenHilfe() const
{
    return m_ctx.Text(text::WochenHilfe).arg(WochentagName(m_auftraege.locale(), 0));
}

QString AutoreadEingabe::vorschau() const
{
    // Without settings the date order falls back to 1, the same fallback the run uses for the real
    // names, so the preview and the files agree.
    return autoreaddatei::Vorschau(praefix, singleFile, m_ctx.einstellungen ? m_ctx.einstellungen->LocaleDateOrder : 1);
}

void AutoreadEingabe::loggerGewaehlt(const QString &anschlussName, const QList<QPair<int32_t, int16_t>> &auswahl)
{
    anschluss = anschlussName;
    logger.clear();
    for (const auto &[id, adresse] : auswahl) {
        // Only the first MaxLogger entries of the choice are taken; the rest are dropped without a
        // message.
        if (logger.size() >= AutoreadAuftraege::MaxLogger)
            break;
        logger << AutoreadLogger{quint32(id), adresse, 0, 0};
    }
}

AutoreadEingabe::Feld AutoreadEingabe::Ok()
{
    const QString titel = m_ctx.Text(TextBearbeiten);
    // Each failed check shows its text as a warning and returns the field to go back to; no later
    // check runs.
    auto nein = [&](int text, Feld feld) {
        m_ctx.ZeigeMeldung(m_ctx.Text(text), mb::OkOnly | mb::Exclamation, titel);
        return feld;
    };
    if (name.trimmed().isEmpty())
        return nein(TextNameFehlt, Feld::Name);
    Datum uhrzeit = 0;
    // Only a time within one day is accepted: a value below 0, or 24:00 and later, is refused.
    if (!DatumZeitLesen(m_ctx, zeit.trimmed(), uhrzeit) || uhrzeit < 0 || uhrzeit >= 1)
        return nein(TextUngueltigeZeit, Feld::Zeit);
    if (anschluss.isEmpty())
        return nein(TextQuelleFehlt, Feld::Anschluss);
    if (pfad.trimmed().isEmpty())
        return nein(TextDateiFehlt, Feld::Pfad);
    if (!AutoreadAuftraege::PraefixZulaessig(praefix))
        return nein(text::PraefixUngueltig, Feld::Praefix);
    // The typed path may hold native separators and surrounding spaces; it is normalized before
    // the folder test, the folder's creation and storing.
    const QString ordner = QDir::cleanPath(QDir::fromNativeSeparators(pfad.trimmed()));
    if (!QFileInfo(ordner).isDir()) {
        // Any answer but OK leaves the job unstored and returns to the path without a further
        // message.
        if (m_ctx.ZeigeMeldung(m_ctx.Text(TextOrdnerAnlegen), mb::OkCancel | mb::Question, titel) != mb::Ok)
            return Feld::Pfad;
        if (!QDir().mkpath(ordner)) {
            m_ctx.ZeigeMeldung(m_ctx.FehlerWort() + QStringLiteral("76: ") + QDir::toNativeSeparators(ordner),
                               mb::OkOnly | mb::Critical, titel);
            return Feld::Pfad;
        }
    }
    if (logger.isEmpty())
        return nein(TextQuelleFehlt, Feld::Logger);
    // The job limit applies only to a new job; an edited job replaces its own slot.
    if (m_auftrag < 0 && m_auftraege.Anzahl() >= AutoreadAuftraege::MaxAuftraege) {
        m_ctx.ZeigeMeldung(m_ctx.Text(TextNurBis) + QString::number(AutoreadAuftraege::MaxAuftraege)
                               + m_ctx.Text(TextAuftraegeErlaubt),
                           mb::OkOnly | mb::Exclamation, titel);
        return Feld::Name;
    }

    AutoreadAuftrag a;
    a.Auftragsname = name.trimmed();
    a.Anschluss = anschluss;
    a.logger = logger;
    a.Datei = AutoreadAuftraege::DateiAus(ordner, praefix);
    a.SingleFile = singleFile;
    a.Export = exportieren;
    a.DiagrammDruck = diagrammDruck;
    // The public fields can hold any value, so they are clamped again before storing.
    a.Zyklus = int16_t(std::clamp(zyklus, 0, 2));
    a.ZyklusTag = a.Zyklus == AutoreadAuftrag::Monatlich      ? int16_t(std::clamp(monatsTag, 0, 30) + 1)
                  : a.Zyklus == AutoreadAuftrag::Woechentlich ? int16_t(std::clamp(wochentag, 0, 6))
                                                              : int16_t(0);
    // The time is rounded to whole seconds: 6:30:15.6 is stored as 6:30:16.
    a.ZyklusZeit = std::round(uhrzeit * datum::SekundenProTag) / datum::SekundenProTag;
    a.Daten = alleDaten ? int16_t(AutoreadAuftrag::AlleDaten) : int16_t(std::clamp(ueberlappung, 0, 4) + 1);
    if (m_auftrag < 0) {
        m_auftraege.auftraege << a;
        // After the first OK the new job is the last one, so a later OK in the same editor
        // overwrites it instead of appending it again.
        m_auftrag = m_auftraege.Anzahl() - 1;
    } else {
        m_auftraege.auftraege[m_auftrag] = a;
    }
    // Planned from its most recent due time; then every job is stored.
    const Datum letzte = m_auftraege.plan(m_auftrag).LetzteFaelligkeit(m_ctx.uhr ? m_ctx.uhr->jetzt() : 0);
    // Every logger, including one kept from before, restarts from that due time with no success
    // time; the next run therefore reads all data even when the job asks for an overlap.
    for (AutoreadLogger &l : m_auftraege.auftraege[m_auftrag].logger) {
        l.Letzter = letzte;
        l.LetzterErfolgreich = 0;
    }
    m_auftraege.AutoreadSpeichern();
    return Feld::Keins;
}
