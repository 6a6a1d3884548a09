#include "cli/LeseBefehl.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Uhr.h"
#include "base/Zeittexte.h"
#include "base/Zeitzone.h"
#include "bus/BusVerbindung.h"
#include "cli/CliFortschritt.h"
#include "cli/CliLoggerSuche.h"
#include "cli/CliMeldungen.h"
#include "cli/CliOptionen.h"
#include "dialogs/LoggerVerbinden.h"
#include "files/DatenDatei.h"
#include "files/LoggerDatei.h"
#include "logger/BerichtSenke.h"
#include "logger/KanalKennung.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSpeicherLesen.h"
#include "logger/LoggerSteuerung.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int TextKeinSchreiber = 547;
constexpr int TextOrdner = 548;
constexpr int TextNichtVerbunden = 549;
constexpr int TextKeineWerte = 550;
constexpr int TextNichtGespeichert = 551;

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
    // The program's data-file writer, as a logger window saves its record.
    static Schreiber s = [](Kontext &ctx, const LoggerModell &logger, const QString &pfad, QString &grund) {
        const DateiFehler f = datendatei::Schreiben(pfad, LoggerDatei::Beschreibung(logger), logger.daten,
                                                    ansi::fuerSprache(ctx.Sprachbasis));
        if (!f.ok())
            grund = FehlerText(ctx, f);
        return f.ok();
    };
    return s;
}

bool LeseBefehl::isoZeit(const QString &text, Datum &wert)
{
    return IsoOrtszeitLesen(text, wert);
}

QString LeseBefehl::dateiName(const Kontext &ctx, quint32 id, Datum tag, const QString &ordner)
{
    const int reihenfolge = ctx.einstellungen ? ctx.einstellungen->LocaleDateOrder : 1;
    const QString basis =
        QDir(ordner).filePath(kennung::text(id) + QStringLiteral("__") + DatumText(tag, reihenfolge, QStringLiteral("_")));
    QString name = basis + QStringLiteral(".lx1");
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = basis + QLatin1Char('_') + QString::number(n) + QStringLiteral(".lx1");
    return name;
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
    Datum von = 0, bis = 0;
    if (!o.von.isEmpty() && !isoZeit(o.von, von)) {
        notiz(ctx.Text(468) + o.von);
        return 1;
    }
    if (!o.bis.isEmpty() && !isoZeit(o.bis, bis)) {
        notiz(ctx.Text(468) + o.bis);
        return 1;
    }
    if (!QDir().mkpath(o.ausgabe) || !QFileInfo(o.ausgabe).isDir()) {
        notiz(ctx.Text(TextOrdner) + o.ausgabe);
        return 1;
    }

    CliMeldungen meldungen(ctx, o.ja, notiz);
    CliFortschritt fortschritt(notiz);
    Meldungen *vorherM = ctx.meldungen;
    Fortschritt *vorherF = ctx.fortschritt;
    ctx.meldungen = &meldungen;
    ctx.fortschritt = &fortschritt;
    struct Zurueck
    {
        Kontext &ctx;
        Meldungen *m;
        Fortschritt *f;
        ~Zurueck()
        {
            ctx.meldungen = m;
            ctx.fortschritt = f;
        }
    } zurueck{ctx, vorherM, vorherF};

    CliLoggerSuche suche(ctx, schluesselbund, notiz);
    int status = suche.finden(o, meldungen);
    if (status < 0)
        return 1;
    BusVerbindung &verbindung = suche.verbindung();
    Zeitzone &zeitzone = suche.zeitzone;

    Notizen senke(notiz);
    const Datum heute = std::floor(ctx.uhr->jetzt());
    for (const LoggerListenEintrag &e : std::as_const(suche.kern().Liste.eintraege)) {
        if (!verbindung.AnschlussOffen)
            break;
        const QString wer = LoggerVerbinden::ZeilenText(e);
        LoggerModell logger;
        LoggerSteuerung steuerung(ctx, logger, true, &senke);
        steuerung.setzeAdresse(e.Address);
        if (!steuerung.Laden()) {
            notiz(wer + QStringLiteral(": ") + ctx.Text(TextNichtVerbunden));
            status = 1;
            continue;
        }
        LoggerSpeicherLesen lesen(ctx, logger);
        lesen.Caption = steuerung.Caption();
        lesen.Still = true;
        lesen.Bericht = [&](const QString &titel, const QString &text) { senke.melde(titel, text); };
        if (logger.Info_LoggerMehrfach && logger.Info_LMA_Anzahl > 0 && lesen.LLS_SetzeFileZeiger() < 0) {
            status = 1;
            continue;
        }
        Datum start = o.von.isEmpty() ? logger.P_LoggerStart() : zeitzone.ZuNormalzeit(von);
        Datum stopp = o.bis.isEmpty() ? logger.P_LoggerStopp() : zeitzone.ZuNormalzeit(bis);
        if (!(logger.P_Datensaetze > 0 || logger.Info_LMA_Anzahl > 0) ||
            !lesen.LLS_LeseLoggerspeicher(start, stopp)) {
            notiz(wer + QStringLiteral(": ") + ctx.Text(TextKeineWerte));
            status = 1;
            continue;
        }
        if (lesen.AutoreadLesefehler)
            status = 1;   // partly read: what was read is saved all the same
        const QString pfad = dateiName(ctx, logger.ID, heute, o.ausgabe);
        QString grund;
        if (!schreiber()(ctx, logger, pfad, grund)) {
            notiz(wer + QStringLiteral(": ") + ctx.Text(TextNichtGespeichert) + grund);
            status = 1;
            continue;
        }
        QJsonObject zeile;
        zeile[QStringLiteral("file")] = QDir::toNativeSeparators(pfad);
        zeile[QStringLiteral("id")] = kennung::text(logger.ID);
        zeile[QStringLiteral("records")] = logger.daten.P_Daten_Datensaetze();
        zeile[QStringLiteral("series")] = logger.daten.P_Daten_Serien();
        zeile[QStringLiteral("complete")] = !lesen.AutoreadLesefehler;
        aus << QString::fromUtf8(QJsonDocument(zeile).toJson(QJsonDocument::Compact)) << Qt::endl;
    }
    return status;
}
