/*
 * Runs one logger's read-out from connecting to saving. verbinden opens and titles a session in
 * the workspace. lesen checks the range against the logger's first and last record and then reads
 * it into the session's record. speichern claims a free file name and writes the record there.
 * auslesen chains these steps and stops at the first one that does not succeed. The outcome of the
 * last lesen stays in m_abgebrochen and m_vollstaendig for the caller. File names join the logger
 * ID and the day, and get _2, _3 and so on while a name is taken.
 */
#include "ablauf/AusleseAblauf.h"

#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Zeittexte.h"
#include "files/DatenDatei.h"
#include "files/DateiTexte.h"
#include "files/LoggerDatei.h"
#include "logger/BerichtSenke.h"
#include "logger/KanalKennung.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerRegister.h"
#include "logger/LoggerSitzung.h"
#include "logger/LoggerSpeicherLesen.h"
#include "logger/LoggerSteuerung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {
constexpr int TextKeinDatensatz = 80, TextAnfangNachEnde = 723;
constexpr double Toleranz = 0.00001;   // days: times this close count as one
// Names tried before a folder counts as full.
constexpr int MaxNamen = 10000;
} // namespace

AusleseAblauf::AusleseAblauf(Kontext &ctx) : m_ctx(ctx) {}

AusleseAblauf::Schreiber AusleseAblauf::datenDateiSchreiber()
{
    // As a logger window saves its record.
    return [](Kontext &ctx, const LoggerModell &logger, const QString &pfad, QString &grund) {
        // Writes the logger's description and its data. The text encoding is chosen for the
        // context's language, and a failure is turned into the reason text through FehlerText.
        const DateiFehler f = datendatei::Schreiben(pfad, LoggerDatei::Beschreibung(logger), logger.daten,
                                                    ansi::fuerSprache(ctx.Sprachbasis));
        if (!f.ok())
            grund = FehlerText(ctx, f);
        return f.ok();
    };
}

namespace {
QString namensBasis(const Kontext &ctx, quint32 id, Datum tag, const QString &ordner)
{
    // Without settings, date order 1 is used, so a name can still be built.
    const int reihenfolge = ctx.einstellungen ? ctx.einstellungen->LocaleDateOrder : 1;
    return QDir(ordner).filePath(kennung::text(id) + QStringLiteral("__")
                                 + DatumText(tag, reihenfolge, QStringLiteral("_")));
}

QString nummeriert(const QString &basis, int n)
{
    // An n of 0 or 1 gives the plain name basis.lx1, while n = 3 gives basis_3.lx1. dateiName and
    // dateiNameBelegen therefore both start at the unnumbered name.
    return n < 2 ? basis + QStringLiteral(".lx1") : basis + QLatin1Char('_') + QString::number(n) + QStringLiteral(".lx1");
}
} // namespace

QString AusleseAblauf::dateiName(const Kontext &ctx, quint32 id, Datum tag, const QString &ordner)
{
    const QString basis = namensBasis(ctx, id, tag, ordner);
    QString name = nummeriert(basis, 1);
    // This only looks at the folder and creates nothing, so the name it returns is not reserved.
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = nummeriert(basis, n);
    return name;
}

QString AusleseAblauf::dateiNameBelegen(const Kontext &ctx, quint32 id, Datum tag, const QString &ordner,
                                        QString &grund)
{
    const QString basis = namensBasis(ctx, id, tag, ordner);
    for (int n = 1; n <= MaxNamen; ++n) {
        const QString name = nummeriert(basis, n);
        QFile f(name);
        // Created only when it does not exist yet: the system gives it to one caller alone.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        // The open failed although the file does not exist, so the cause is the folder and not a
        // taken name. Trying further numbers would fail the same way, so QFile's error text is
        // returned.
        if (!QFileInfo::exists(name)) {
            grund = f.errorString();
            return QString();
        }
    }
    // All MaxNamen names are taken, and the reason given is the last name tried, in the platform's
    // separators.
    grund = QDir::toNativeSeparators(nummeriert(basis, MaxNamen));
    return QString();
}

bool AusleseAblauf::ordnerBeschreibbar(const QString &ordner)
{
    // QTemporaryFile replaces XXXXXX with a unique part and removes the file when probe goes out
    // of scope, so the check leaves nothing in the folder.
    QTemporaryFile probe(QDir(ordner).filePath(QStringLiteral(".ostrani-XXXXXX")));
    return probe.open();
}

void AusleseAblauf::meldung(LoggerSitzung &s, const QString &text)
{
    // A silent session shows no dialog: its text goes to bericht when one is set, and is dropped
    // otherwise.
    if (s.still()) {
        if (bericht)
            bericht->melde(s.titel(), text);
        return;
    }
    m_ctx.ZeigeMeldung(text, mb::Exclamation, s.titel());
}

int AusleseAblauf::verbinden(Arbeitsbereich &arbeit, qint16 adresse)
{
    const int slot = arbeit.loggerOeffnen(QString::number(adresse), adresse, true, bericht);
    // Only a session that exists is titled; when the logger could not be identified, the slot is
    // returned as it is.
    if (LoggerSitzung *s = arbeit.logger(slot))
        s->setzeTitel(s->steuerung().Caption());
    return slot;
}

void AusleseAblauf::einstellungen(LoggerSitzung &s)
{
    const LoggerModell &m = s.modell();
    // The register is read when either the settings or the extended information is missing.
    if (!m.EinstellungenGeladen || !m.InfoErweitertGelesen)
        s.register_().EinstellungenUndInfoLesen();
}

AusleseAblauf::Stand AusleseAblauf::lesen(LoggerSitzung &s)
{
    // The flags are reset before any early return, so a refused or empty read reports neither a
    // cancel nor missing values.
    m_abgebrochen = false;
    m_vollstaendig = true;
    LoggerModell &m = s.modell();
    // A logger with neither records nor recordings holds nothing to read.
    if (!(m.P_Datensaetze > 0 || m.Info_LMA_Anzahl > 0))
        return Stand::Leer;
    Datum start = 0, stopp = 0;
    bereich.fuer(m, start, stopp);
    // A range without a record of the logger is not read: a read-out of it
    // would bring the nearest record stamped with the time asked for.
    if (bereich.mitVon && bereich.mitBis && bereich.von > bereich.bis + Toleranz) {
        meldung(s, m_ctx.Text(TextAnfangNachEnde));
        return Stand::KeinBereich;
    }
    // With records from 46000.0 to 46000.75, a start of 46001.0 lies beyond 46000.75 + 0.00001, so
    // nothing is read and the message is shown.
    if (start > m.P_LoggerStopp() + Toleranz || stopp < m.P_LoggerStart() - Toleranz || start > stopp + Toleranz) {
        meldung(s, m_ctx.Text(TextKeinDatensatz));
        return Stand::KeinBereich;
    }
    LoggerSpeicherLesen &l = s.leser();
    // A recording that cannot be selected is not read (it would be the wrong one).
    if (m.Info_LoggerMehrfach && m.Info_LMA_Anzahl > 0 && l.LLS_SetzeFileZeiger() < 0)
        return Stand::AufzeichnungFehlt;
    einstellungen(s);
    // The settings are brought up to date before the memory is read.
    const bool gelesen = l.LLS_LeseLoggerspeicher(start, stopp);
    m_abgebrochen = l.Abgebrochen;
    // A read error during the read marks the result incomplete; what was read is kept.
    m_vollstaendig = !l.AutoreadLesefehler;
    return gelesen ? Stand::Gelesen : Stand::NichtGelesen;
}

bool AusleseAblauf::speichern(LoggerSitzung &s, QString &pfad, QString &grund)
{
    // A writer set by the caller takes precedence over the program's data-file writer.
    const Schreiber schreiben = schreiber ? schreiber : datenDateiSchreiber();
    pfad = dateiNameBelegen(m_ctx, s.modell().ID, tag, ordner, grund);
    if (pfad.isEmpty())
        return false;
    // The writer puts the finished file in place of the empty one this run made.
    if (!schreiben(m_ctx, s.modell(), pfad, grund)) {
        // Removes the empty file this run claimed, so a failed save leaves no file.
        QFile::remove(pfad);
        return false;
    }
    // The session is marked saved only after the writer succeeded.
    s.setzeUngespeichert(false);
    return true;
}

AusleseAblauf::Ergebnis AusleseAblauf::auslesen(Arbeitsbereich &arbeit, qint16 adresse)
{
    Ergebnis e;
    e.slot = verbinden(arbeit, adresse);
    LoggerSitzung *s = arbeit.logger(e.slot);
    if (!s) {
        e.stand = Stand::NichtVerbunden;
        return e;
    }
    e.stand = lesen(*s);
    // vollstaendig is copied even when the read is refused, so the caller sees the state of this
    // lesen.
    e.vollstaendig = m_vollstaendig;
    if (e.stand != Stand::Gelesen)
        return e;
    // Partly read: what was read is saved all the same.
    if (!speichern(*s, e.pfad, e.grund))
        e.stand = Stand::NichtGespeichert;
    return e;
}
