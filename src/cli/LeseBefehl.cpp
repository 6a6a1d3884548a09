/*
 * Runs read. It checks that there is a data file writer, parses --from and --to, and makes sure
 * the output folder can be written, all before connecting. Through CliLauf it then connects and
 * finds the loggers, and AusleseAblauf reads each logger into a data file. Each logger read or
 * found empty gives one JSON line on the output; every failure goes to the error stream as a
 * one-line note and makes the exit status 1.
 */
#include "cli/LeseBefehl.h"

#include "ablauf/AusleseAblauf.h"
#include "ablauf/LoggerSuche.h"
#include "base/Kontext.h"
#include "base/Uhr.h"
#include "base/Zeittexte.h"
#include "bus/BusVerbindung.h"
#include "cli/CliFortschritt.h"
#include "cli/CliLauf.h"
#include "cli/CliMeldungen.h"
#include "cli/CliOptionen.h"
#include "logger/BerichtSenke.h"
#include "logger/KanalKennung.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSitzung.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

constexpr int TextKeinSchreiber = 547;
constexpr int TextOrdner = 548;
constexpr int TextNichtVerbunden = 549;
constexpr int TextKeineWerte = 550;
constexpr int TextNichtGespeichert = 551;

// Notes go out one per line: line breaks become spaces and runs of blanks are squeezed.
QString eineZeile(const QString &text)
{
    return QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

// What a silent logger would have shown goes to the error stream.
class Notizen final : public BerichtSenke
{
public:
    explicit Notizen(std::function<void(const QString &)> n) : m_notiz(std::move(n)) {}
    void melde(const QString &titel, const QString &text) override { m_notiz(titel + QStringLiteral(": ") + text); }

private:
    std::function<void(const QString &)> m_notiz;
};

} // namespace

LeseBefehl::Schreiber &LeseBefehl::schreiber()
{
    // Fetched once and shared by every call; an empty writer stops read before anything else.
    static Schreiber s = AusleseAblauf::datenDateiSchreiber();
    return s;
}

bool LeseBefehl::isoZeit(const QString &text, Datum &wert)
{
    return IsoOrtszeitLesen(text, wert);
}

int LeseBefehl::ausfuehren(const CliOptionen &o, Kontext &ctx, QTextStream &aus, QTextStream &fehler,
                          Schluesselbund *schluesselbund)
{
    auto notiz = [&](const QString &text) {
        fehler << eineZeile(text) << Qt::endl;
    };
    if (!schreiber()) {
        notiz(ctx.Text(TextKeinSchreiber));
        return 1;
    }
    // Absent bounds stay 0; the mitVon and mitBis flags below, not these values, decide whether a
    // bound applies.
    Datum von = 0, bis = 0;
    if (!o.von.isEmpty() && !isoZeit(o.von, von)) {
        notiz(ctx.Text(468) + o.von);
        return 1;
    }
    if (!o.bis.isEmpty() && !isoZeit(o.bis, bis)) {
        notiz(ctx.Text(468) + o.bis);
        return 1;
    }
    // The folder must take the files before the first logger is read (a modem call costs).
    if (!QDir().mkpath(o.ausgabe) || !QFileInfo(o.ausgabe).isDir() || !AusleseAblauf::ordnerBeschreibbar(o.ausgabe)) {
        notiz(ctx.Text(TextOrdner) + o.ausgabe);
        return 1;
    }

    CliMeldungen meldungen(ctx, o.ja, notiz);
    CliFortschritt fortschritt(notiz);
    CliLauf lauf(ctx, schluesselbund, notiz, meldungen, &fortschritt);
    if (!lauf.verbinden(o))
        return 1;
    LoggerListe liste;
    // A non-negative result from the search is kept as the starting status, so the run's exit
    // status reflects it too.
    int status = lauf.loggerFinden(o, meldungen, liste);
    if (status < 0)
        return 1;

    Notizen senke(notiz);
    AusleseAblauf ablauf(lauf.ctx);
    ablauf.bericht = &senke;
    ablauf.schreiber = schreiber();
    ablauf.ordner = o.ausgabe;
    // The current clock value rounded down.
    ablauf.tag = std::floor(lauf.ctx.uhr->jetzt());
    ablauf.bereich.mitVon = !o.von.isEmpty();
    ablauf.bereich.mitBis = !o.bis.isEmpty();
    // The bounds were read as local time and are handed to the run in normal time through the
    // run's time zone.
    ablauf.bereich.von = lauf.zeitzone.ZuNormalzeit(von);
    ablauf.bereich.bis = lauf.zeitzone.ZuNormalzeit(bis);
    for (const LoggerListenEintrag &e : std::as_const(liste.eintraege)) {
        // Once the line is closed, the remaining loggers are skipped, with no line and no note.
        if (!lauf.verbindung().AnschlussOffen)
            break;
        const QString wer = LoggerSuche::ZeilenText(e);
        const AusleseAblauf::Ergebnis r = ablauf.auslesen(lauf.arbeit, e.Address);
        // s is only used in the Leer and Gelesen cases.
        const LoggerSitzung *s = lauf.arbeit.logger(r.slot);
        switch (r.stand) {
        case AusleseAblauf::Stand::NichtVerbunden:
            notiz(wer + QStringLiteral(": ") + ctx.Text(TextNichtVerbunden));
            status = 1;
            break;
        case AusleseAblauf::Stand::AufzeichnungFehlt:
        case AusleseAblauf::Stand::KeinBereich:
            status = 1;   // told through the notes
            break;
        case AusleseAblauf::Stand::Leer: {
            // An empty logger is no failure: a line without a file.
            QJsonObject zeile;
            zeile[QStringLiteral("id")] = kennung::text(s->modell().ID);
            zeile[QStringLiteral("records")] = 0;
            zeile[QStringLiteral("series")] = s->modell().P_Serien();
            zeile[QStringLiteral("complete")] = true;
            aus << QString::fromUtf8(QJsonDocument(zeile).toJson(QJsonDocument::Compact)) << Qt::endl;
            break;
        }
        case AusleseAblauf::Stand::NichtGelesen:
            notiz(wer + QStringLiteral(": ") + ctx.Text(TextKeineWerte));
            status = 1;
            break;
        case AusleseAblauf::Stand::NichtGespeichert:
            notiz(wer + QStringLiteral(": ") + ctx.Text(TextNichtGespeichert) + r.grund);
            status = 1;
            break;
        case AusleseAblauf::Stand::Gelesen: {
            // A partial read still prints its line, with complete false.
            if (!r.vollstaendig)
                status = 1;   // partly read: what was read is saved all the same
            const LoggerModell &m = s->modell();
            QJsonObject zeile;
            zeile[QStringLiteral("file")] = QDir::toNativeSeparators(r.pfad);
            zeile[QStringLiteral("id")] = kennung::text(m.ID);
            zeile[QStringLiteral("records")] = m.daten.P_Daten_Datensaetze();
            zeile[QStringLiteral("series")] = m.daten.P_Daten_Serien();
            zeile[QStringLiteral("complete")] = r.vollstaendig;
            aus << QString::fromUtf8(QJsonDocument(zeile).toJson(QJsonDocument::Compact)) << Qt::endl;
            break;
        }
        }
        // Every slot is closed, whatever the result.
        lauf.arbeit.loggerSchliessen(r.slot);
    }
    return status;
}
