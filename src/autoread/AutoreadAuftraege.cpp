/*
 * Keeps the Autoread job table in the application's "Autoread" settings section and drives its
 * schedule. Loading checks the range of every stored value, stops at the first bad one, and plans
 * anew any logger with no last run. Saving deletes the section and writes the whole table back.
 * The two dates of each logger are written and saved on their own, so planning and noting a run
 * reach the store at once, and DatenNeuLesen pulls in dates that another process may have written.
 * Due times come from an AutoreadPlan built per job with the locale's first weekday. Report lines
 * go to an optional callback and are appended to the report file.
 */
#include "autoread/AutoreadAuftraege.h"

#include "autoread/AutoreadTexte.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Uhr.h"
#include "base/Zeittexte.h"
#include "texts/Ansi.h"

#include <QDir>
#include <QFile>
#include <QTime>

#include <cmath>
#include <limits>

const QString AutoreadAuftraege::Abschnitt = QStringLiteral("Autoread");

namespace {

// A whole number of the stored text (as the store holds it: decimal, maybe
// with a fraction of zero); false when it is none or out of [min, max].
bool ganzzahl(const QString &text, qint64 min, qint64 max, qint64 &wert)
{
    bool ok = false;
    // Parsed as a double so that a stored "3.0" counts as 3, while "3.5", inf and nan fail.
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || d != std::floor(d) || d < double(min) || d > double(max))
        return false;
    wert = qint64(d);
    return true;
}

bool schalter(const QString &text)
{
    // On is "true" in any letter case or any nonzero number. An empty, unparsable or zero text is
    // off.
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double w = t.toDouble(&ok);
    return ok && w != 0;
}

QString schalterText(bool an)
{
    // On is written as "-1", which schalter reads back as on because it is nonzero.
    return an ? QStringLiteral("-1") : QStringLiteral("0");
}

QString jobSchluessel(int i, const char *feld)
{
    // For example, jobSchluessel(2, "Datei") gives "2_Datei".
    return QString::number(i) + QLatin1Char('_') + QLatin1String(feld);
}

QString loggerSchluessel(int i, int j, const char *feld)
{
    // For example, loggerSchluessel(2, 0, "Letzter") gives "2_0_Letzter".
    return QString::number(i) + QLatin1Char('_') + QString::number(j) + QLatin1Char('_') + QLatin1String(feld);
}

bool istTrenner(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

qsizetype letzterTrenner(const QString &datei)
{
    // Both '/' and '\\' count on every platform. The result is -1 when neither occurs.
    for (qsizetype i = datei.size() - 1; i >= 0; --i)
        if (istTrenner(datei.at(i)))
            return i;
    return -1;
}

} // namespace

AutoreadAuftraege::AutoreadAuftraege(Kontext &ctx, const QLocale &locale) : m_ctx(ctx), m_locale(locale) {}

AutoreadPlan AutoreadAuftraege::plan(int auftrag) const
{
    return AutoreadPlan::von(auftraege.at(auftrag), ersterWochentag());
}

// ---------------------------------------------------------------- checks

bool AutoreadAuftraege::PraefixZulaessig(const QString &praefix)
{
    for (QChar c : praefix)
        if (istTrenner(c) || c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString AutoreadAuftraege::Ordner(const QString &datei)
{
    // With no separator, the folder is empty. A separator at index 0 is kept, so "/x" gives "/"
    // rather than an empty folder, and "C:\\a\\b" gives "C:\\a".
    const qsizetype p = letzterTrenner(datei);
    if (p < 0)
        return QString();
    return p == 0 ? datei.left(1) : datei.left(p);
}

QString AutoreadAuftraege::Praefix(const QString &datei)
{
    // With no separator, letzterTrenner gives -1, so the whole text is the prefix.
    return datei.mid(letzterTrenner(datei) + 1);
}

QString AutoreadAuftraege::DateiAus(const QString &ordner, const QString &praefix)
{
    QString o = QDir::toNativeSeparators(ordner);
    // One trailing separator is dropped so none is doubled. DateiAus("/", "x") becomes "" plus
    // separator plus "x", which mirrors Ordner and Praefix of "/x".
    if (!o.isEmpty() && istTrenner(o.back()))
        o.chop(1);
    return o + QDir::separator() + praefix;
}

QString AutoreadAuftraege::OhneSteuerzeichen(const QString &text)
{
    QString t;
    t.reserve(text.size());
    for (QChar c : text) {
        // Line breaks and tabs become blanks and other control characters are dropped, so a stored
        // value shows on a single line.
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            t += QLatin1Char(' ');
        else if (c.category() != QChar::Other_Control)
            t += c;
    }
    return t;
}

QString AutoreadAuftraege::DatumsText(Datum d)
{
    return d == 0 ? QStringLiteral("0") : ZeitstempelText(d);
}

Datum AutoreadAuftraege::DatumAusText(const QString &text)
{
    return ZeitstempelLesen(text.trimmed());
}

// ---------------------------------------------------------------- store

QString AutoreadAuftraege::lesen(const QString &schluessel, const QString &vorgabe) const
{
    // Without a store, every key reads as its default.
    return m_ctx.speicher ? m_ctx.speicher->lesen(Einstellungen::App, Abschnitt, schluessel, vorgabe) : vorgabe;
}

SpeicherFehler AutoreadAuftraege::schreiben(const QString &schluessel, const QString &wert)
{
    // Without a store, the default SpeicherFehler is returned, which callers test as no failure.
    if (!m_ctx.speicher)
        return {};
    return m_ctx.speicher->schreiben(Einstellungen::App, Abschnitt, schluessel, wert);
}

void AutoreadAuftraege::ladeFehler(int nummer, const QString &beschreibung)
{
    m_ctx.ZeigeMeldung(m_ctx.FehlerWort() + QString::number(nummer) + QStringLiteral(": ")
                           + QStringLiteral("Fehler beim einlesen der Autoread-Daten:") + QLatin1Char('\n')
                           + beschreibung,
                       mb::OkOnly | mb::Critical, produkt::Name);
}

void AutoreadAuftraege::speicherFehler(const SpeicherFehler &f)
{
    m_ctx.ZeigeMeldung(m_ctx.Text(784) + QStringLiteral(" (Autoread)") + QLatin1Char('\n') + QString::number(f.nummer)
                           + QStringLiteral(": ") + f.beschreibung,
                       mb::OkOnly | mb::Critical, produkt::Name);
}

bool AutoreadAuftraege::AutoreadLaden()
{
    // The table is emptied first. A job is appended only once all its values have passed, so a
    // failed load keeps just the jobs completed before the bad value.
    auftraege.clear();
    AutoreadAktiv = schalter(lesen(QStringLiteral("Aktiv"), QStringLiteral("0")));
    BerichtDatei = lesen(QStringLiteral("Protokoll"));
    // The context's switch follows the stored flag before any job is read, so it is set even when
    // loading fails later.
    m_ctx.AutoreadEingeschaltet = AutoreadAktiv;

    // Every value is checked before it is used; the first bad one ends the
    // reading and what was read before it stays.
    bool ok = true;
    // The default is passed as decimal text, so a missing key yields `vorgabe`, which lies within
    // each range given here. A failure is shown and marks the load failed.
    auto zahl = [&](const QString &schluessel, qint64 min, qint64 max, qint64 vorgabe, qint64 &wert) {
        const QString text = lesen(schluessel, QString::number(vorgabe));
        if (ganzzahl(text, min, max, wert))
            return true;
        ladeFehler(FehlerUngueltig, m_ctx.Text(text::UngueltigerWert) + schluessel + QStringLiteral(" = ") + text);
        ok = false;
        return false;
    };
    qint64 anzahl = 0;
    if (!zahl(QStringLiteral("Anzahl"), 0, std::numeric_limits<int>::max(), 0, anzahl))
        return false;
    // A count above 20 is shown and clamped, but reading goes on. With Anzahl = 25, twenty jobs
    // are read and the result is false.
    if (anzahl > MaxAuftraege) {
        ladeFehler(FehlerUngueltig, m_ctx.Text(text::UngueltigerWert) + QStringLiteral("Anzahl = ")
                                        + QString::number(anzahl));
        anzahl = MaxAuftraege;
        ok = false;
    }
    // Without a clock, the most recent due time is planned from 0.
    const Datum jetzt = m_ctx.uhr ? m_ctx.uhr->jetzt() : 0;
    for (int i = 0; i < anzahl; ++i) {
        AutoreadAuftrag a;
        a.Auftragsname = lesen(jobSchluessel(i, "Auftragsname"));
        a.Anschluss = lesen(jobSchluessel(i, "Anschluss"));
        a.Datei = lesen(jobSchluessel(i, "Datei"));
        a.SingleFile = schalter(lesen(jobSchluessel(i, "SingleFile"), QStringLiteral("0")));
        a.Export = schalter(lesen(jobSchluessel(i, "Export"), QStringLiteral("0")));
        a.DiagrammDruck = schalter(lesen(jobSchluessel(i, "DiagrammDruck"), QStringLiteral("0")));
        qint64 loggerzahl = 0, zyklus = 0, tag = 0, daten = 0;
        if (!zahl(jobSchluessel(i, "Loggerzahl"), 0, MaxLogger, 0, loggerzahl)
            || !zahl(jobSchluessel(i, "Zyklus"), AutoreadAuftrag::Monatlich, AutoreadAuftrag::Taeglich,
                     AutoreadAuftrag::Taeglich, zyklus))
            return false;
        const bool monatlich = zyklus == AutoreadAuftrag::Monatlich;
        const bool woechentlich = zyklus == AutoreadAuftrag::Woechentlich;
        // The allowed day depends on the cycle: 1..31 (default 1) for monthly, 0..6 for weekly,
        // 0..32767 otherwise. A daily job keeps 0 whatever was stored.
        if (!zahl(jobSchluessel(i, "ZyklusTag"), monatlich ? 1 : 0, monatlich ? 31 : woechentlich ? 6 : 32767,
                  monatlich ? 1 : 0, tag)
            || !zahl(jobSchluessel(i, "Daten"), AutoreadAuftrag::AlleDaten, AutoreadAuftrag::EinMonat,
                     AutoreadAuftrag::AlleDaten, daten))
            return false;
        // Only the part after the last separator is checked. The shown value has its control
        // characters removed.
        if (!PraefixZulaessig(Praefix(a.Datei))) {
            ladeFehler(FehlerUngueltig,
                       m_ctx.Text(text::UngueltigerWert) + jobSchluessel(i, "Datei") + QStringLiteral(" = ")
                           + OhneSteuerzeichen(a.Datei));
            return false;
        }
        a.Zyklus = int16_t(zyklus);
        a.ZyklusTag = int16_t(woechentlich || monatlich ? tag : 0);
        a.Daten = int16_t(daten);
        a.ZyklusZeit = DatumAusText(lesen(jobSchluessel(i, "ZyklusZeit"), QStringLiteral("0")));
        // Only the fractional part of the stored date is kept. For example, 45000.25 becomes 0.25.
        a.ZyklusZeit -= std::floor(a.ZyklusZeit);
        QList<int> neuZuPlanen;
        for (int j = 0; j < loggerzahl; ++j) {
            AutoreadLogger l;
            qint64 id = 0, adresse = 0;
            // The accepted range runs from the signed 32-bit minimum to the unsigned maximum, and
            // the value is cast to quint32, so a stored -1 becomes 4294967295.
            if (!zahl(loggerSchluessel(i, j, "LoggerID"), std::numeric_limits<qint32>::min(),
                      std::numeric_limits<quint32>::max(), 0, id)
                || !zahl(loggerSchluessel(i, j, "Loggeradresse"), 0, std::numeric_limits<int16_t>::max(), 0, adresse))
                return false;
            l.LoggerID = quint32(id);
            l.Loggeradresse = int16_t(adresse);
            l.Letzter = DatumAusText(lesen(loggerSchluessel(i, j, "Letzter"), QStringLiteral("0")));
            l.LetzterErfolgreich = DatumAusText(lesen(loggerSchluessel(i, j, "LetzterErfolgreich"), QStringLiteral("0")));
            if (l.Letzter <= 0)
                neuZuPlanen << j;
            a.logger << l;
        }
        auftraege << a;
        // A logger without a known last run starts from the most recent due
        // time, not from the epoch (which would make every period since due).
        for (int j : std::as_const(neuZuPlanen)) {
            // This is done only after the job is appended, because plan(i) reads auftraege.at(i).
            // A store failure is shown and loading continues.
            auftraege.last().logger[j].Letzter = plan(i).LetzteFaelligkeit(jetzt);
            if (const SpeicherFehler f = loggerDatenSchreiben(i, j))
                speicherFehler(f);
        }
    }
    // The result can be false here only when Anzahl was clamped, since every other failure returns
    // early.
    return ok;
}

bool AutoreadAuftraege::AutoreadSpeichern()
{
    SpeicherFehler f;
    // After the first failure, all later writes are skipped, so one error is reported.
    auto schreibe = [&](const QString &schluessel, const QString &wert) {
        if (!f)
            f = schreiben(schluessel, wert);
    };
    // The old section is deleted first so that keys of removed jobs or loggers do not remain.
    // Shrinking from 3 jobs to 2 would otherwise leave the "2_…" keys behind.
    if (m_ctx.speicher && m_ctx.speicher->vorhanden(Einstellungen::App, Abschnitt, QStringLiteral("Anzahl")))
        f = m_ctx.speicher->loescheAbschnitt(Einstellungen::App, Abschnitt);
    schreibe(QStringLiteral("Aktiv"), schalterText(AutoreadAktiv));
    schreibe(QStringLiteral("Anzahl"), QString::number(Anzahl()));
    schreibe(QStringLiteral("Protokoll"), BerichtDatei);
    for (int i = 0; i < Anzahl(); ++i) {
        const AutoreadAuftrag &a = auftraege.at(i);
        schreibe(jobSchluessel(i, "Auftragsname"), a.Auftragsname);
        schreibe(jobSchluessel(i, "Anschluss"), a.Anschluss);
        schreibe(jobSchluessel(i, "Datei"), a.Datei);
        schreibe(jobSchluessel(i, "SingleFile"), schalterText(a.SingleFile));
        schreibe(jobSchluessel(i, "Export"), schalterText(a.Export));
        schreibe(jobSchluessel(i, "DiagrammDruck"), schalterText(a.DiagrammDruck));
        schreibe(jobSchluessel(i, "Loggerzahl"), QString::number(a.Loggerzahl()));
        schreibe(jobSchluessel(i, "Zyklus"), QString::number(a.Zyklus));
        schreibe(jobSchluessel(i, "ZyklusTag"), QString::number(a.ZyklusTag));
        schreibe(jobSchluessel(i, "ZyklusZeit"), DatumsText(a.ZyklusZeit));
        schreibe(jobSchluessel(i, "Daten"), QString::number(a.Daten));
        for (int j = 0; j < a.logger.size(); ++j) {
            const AutoreadLogger &l = a.logger.at(j);
            schreibe(loggerSchluessel(i, j, "LoggerID"), QString::number(l.LoggerID));
            schreibe(loggerSchluessel(i, j, "Loggeradresse"), QString::number(l.Loggeradresse));
            schreibe(loggerSchluessel(i, j, "Letzter"), DatumsText(l.Letzter));
            schreibe(loggerSchluessel(i, j, "LetzterErfolgreich"), DatumsText(l.LetzterErfolgreich));
        }
    }
    // The store is saved only when every write succeeded.
    if (!f && m_ctx.speicher)
        f = m_ctx.speicher->sichern();
    if (f) {
        speicherFehler(f);
        return false;
    }
    return true;
}

bool AutoreadAuftraege::DatenNeuLesen(int auftrag)
{
    if (auftrag < 0 || auftrag >= Anzahl())
        return false;
    AutoreadAuftrag &a = auftraege[auftrag];
    // What this process has written goes out, what the other wrote comes in.
    if (m_ctx.speicher)
        m_ctx.speicher->sichern();
    // A changed job name, or a different LoggerID at any index, means the stored job is another
    // one. Loggers checked before the mismatch have already been updated.
    if (lesen(jobSchluessel(auftrag, "Auftragsname")) != a.Auftragsname)
        return false;
    for (int j = 0; j < a.logger.size(); ++j) {
        AutoreadLogger &l = a.logger[j];
        qint64 id = 0;
        if (!ganzzahl(lesen(loggerSchluessel(auftrag, j, "LoggerID")), std::numeric_limits<qint32>::min(),
                      std::numeric_limits<quint32>::max(), id)
            || quint32(id) != l.LoggerID)
            return false;
        const Datum letzter = DatumAusText(lesen(loggerSchluessel(auftrag, j, "Letzter"), QStringLiteral("0")));
        // A stored 0 does not overwrite the last run held in memory, whereas the success time is
        // taken as stored, including 0.
        if (letzter > 0)
            l.Letzter = letzter;
        l.LetzterErfolgreich = DatumAusText(lesen(loggerSchluessel(auftrag, j, "LetzterErfolgreich"), QStringLiteral("0")));
    }
    return true;
}

SpeicherFehler AutoreadAuftraege::loggerDatenSchreiben(int i, int j)
{
    const AutoreadLogger &l = auftraege.at(i).logger.at(j);
    // Writes the two dates and then saves the store. The first failure is returned and stops the
    // rest.
    SpeicherFehler f = schreiben(loggerSchluessel(i, j, "Letzter"), DatumsText(l.Letzter));
    if (!f)
        f = schreiben(loggerSchluessel(i, j, "LetzterErfolgreich"), DatumsText(l.LetzterErfolgreich));
    if (!f && m_ctx.speicher)
        f = m_ctx.speicher->sichern();
    return f;
}

// ---------------------------------------------------------------- schedule

void AutoreadAuftraege::AutoreadPlanen(int auftrag)
{
    if (auftrag < 0 || auftrag >= Anzahl())
        return;
    const Datum jetzt = m_ctx.uhr ? m_ctx.uhr->jetzt() : 0;
    // One due time, computed once, is set for every logger, and each success time is reset. After
    // a store failure the remaining loggers change only in memory, and a single box is shown.
    const Datum letzte = plan(auftrag).LetzteFaelligkeit(jetzt);
    AutoreadAuftrag &a = auftraege[auftrag];
    SpeicherFehler f;
    for (int j = 0; j < a.logger.size(); ++j) {
        a.logger[j].Letzter = letzte;
        a.logger[j].LetzterErfolgreich = 0;
        if (!f)
            f = loggerDatenSchreiben(auftrag, j);
    }
    if (f)
        speicherFehler(f);
}

SpeicherFehler AutoreadAuftraege::AutoreadMerken(Datum letzter, Datum erfolgreich, int auftrag, int logger)
{
    // Indices out of range change nothing and report no failure.
    if (auftrag < 0 || auftrag >= Anzahl() || logger < 0 || logger >= auftraege.at(auftrag).logger.size())
        return {};
    AutoreadLogger &l = auftraege[auftrag].logger[logger];
    l.Letzter = letzter;
    l.LetzterErfolgreich = erfolgreich;
    return loggerDatenSchreiben(auftrag, logger);
}

void AutoreadAuftraege::AutoreadZuruecksetzen()
{
    for (int i = 0; i < Anzahl(); ++i)
        AutoreadPlanen(i);
}

Datum AutoreadAuftraege::NaechsteFaelligkeit(int auftrag, int logger) const
{
    // Expects valid job and logger indices; there is no range test here.
    return plan(auftrag).NaechsteFaelligkeit(auftraege.at(auftrag).logger.at(logger).Letzter);
}

bool AutoreadAuftraege::Faellig(int auftrag, Datum jetzt) const
{
    if (auftrag < 0 || auftrag >= Anzahl())
        return false;
    const AutoreadPlan p = plan(auftrag);
    // Any one logger being due makes the job due. A job with no loggers is never due.
    for (const AutoreadLogger &l : auftraege.at(auftrag).logger)
        if (jetzt >= p.NaechsteFaelligkeit(l.Letzter))
            return true;
    return false;
}

// ---------------------------------------------------------------- report

bool AutoreadAuftraege::BerichtSchreiben(const QString &zeile)
{
    // The callback gets every line, even without a report file or when writing fails.
    if (mitlesen)
        mitlesen(zeile);
    if (BerichtDatei.isEmpty())
        return true;
    QFile f(BerichtDatei);
    // Encoded in the code page of the program's language and ended with CR LF.
    const QByteArray bytes = ansi::kodieren(zeile, ansi::fuerSprache(m_ctx.Sprachbasis)) + QByteArrayLiteral("\r\n");
    // The file is opened in append mode for each line. Success clears the remembered failure, so a
    // later failure of the same file is shown again.
    if (f.open(QIODevice::WriteOnly | QIODevice::Append) && f.write(bytes) == bytes.size() && f.flush()) {
        m_berichtFehlerGezeigt.clear();
        return true;
    }
    // One box per unwritable file, not one per line: a run writes many.
    if (m_berichtFehlerGezeigt != BerichtDatei) {
        m_berichtFehlerGezeigt = BerichtDatei;
        // A permission error gives 70, an open error 75, and any other error 57.
        const int nummer = f.error() == QFileDevice::PermissionsError ? 70 : f.error() == QFileDevice::OpenError ? 75 : 57;
        m_ctx.ZeigeMeldung(m_ctx.FehlerWort() + QString::number(nummer) + QStringLiteral(": ") + f.errorString()
                               + QStringLiteral(" (") + QDir::toNativeSeparators(BerichtDatei) + QLatin1Char(')'),
                           mb::OkOnly | mb::Critical, m_ctx.Text(6));
    }
    return false;
}

void AutoreadAuftraege::Berichten(const QString &text)
{
    const Datum jetzt = m_ctx.uhr ? m_ctx.uhr->jetzt() : 0;
    // Control characters are removed from the whole line, including the text, so each entry stays
    // on one report line.
    BerichtSchreiben(OhneSteuerzeichen(DatumText(m_ctx, jetzt) + QLatin1Char(' ') + UhrzeitText(m_ctx, jetzt)
                                       + QLatin1Char(' ') + text));
}

// ---------------------------------------------------------------- texts

QString AutoreadAuftraege::AutoreadText(int auftrag) const
{
    const AutoreadAuftrag &a = auftraege.at(auftrag);
    QString t = a.Auftragsname + QStringLiteral(": ") + m_ctx.Text(303) + QLatin1Char(' ') + a.Anschluss;
    switch (a.Zyklus) {
    case AutoreadAuftrag::Monatlich: {
        // The monthly day is followed by the locale's date separator, or "." without settings. Day
        // 15 gives "15.".
        const QString trenner = m_ctx.einstellungen ? m_ctx.einstellungen->LocaleDateSeparator : QStringLiteral(".");
        t += QLatin1Char(' ') + m_ctx.Text(991) + QLatin1Char(' ') + m_ctx.Text(984) + QLatin1Char(' ')
             + QString::number(a.ZyklusTag) + trenner;
        break;
    }
    case AutoreadAuftrag::Woechentlich:
        t += QLatin1Char(' ') + m_ctx.Text(992) + QLatin1Char(' ') + m_ctx.Text(984) + QLatin1Char(' ')
             + WochentagName(m_locale, a.ZyklusTag);
        break;
    default:
        t += QLatin1Char(' ') + m_ctx.Text(993);
        break;
    }
    // The time of day is formatted in the locale's short format.
    t += QLatin1Char(' ') + m_ctx.Text(964) + QLatin1Char(' ')
         + m_locale.toString(datum::zuZeit(a.ZyklusZeit), QLocale::ShortFormat) + QLatin1Char(' ') + m_ctx.Text(966);
    return t;
}

QString AutoreadAuftraege::AutoreadAnzeige() const
{
    // A running job takes precedence over the on/off state.
    if (m_ctx.flags.AutoreadLaeuft)
        return m_ctx.Text(976);
    return m_ctx.Text(AutoreadAktiv ? 974 : 975);
}

QString WochentagName(const QLocale &locale, int index)
{
    // Index 0 is the locale's first day of the week, and the index is taken modulo 7, including
    // negative values. With Monday first, index 6 gives (0+6)%7+1 = 7, Sunday. With Sunday first
    // (7), index 1 gives (6+1)%7+1 = 1, Monday.
    const int tag = (int(locale.firstDayOfWeek()) - 1 + ((index % 7) + 7) % 7) % 7 + 1;
    return locale.dayName(tag, QLocale::LongFormat);
}
