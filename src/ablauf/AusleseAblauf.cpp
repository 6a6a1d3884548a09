#include "ablauf/AusleseAblauf.h"

#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Zeittexte.h"
#include "files/DatenDatei.h"
#include "files/DateiTexte.h"
#include "files/LoggerDatei.h"
#include "logger/KanalKennung.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerRegister.h"
#include "logger/LoggerSitzung.h"
#include "logger/LoggerSpeicherLesen.h"
#include "logger/LoggerSteuerung.h"

#include <QDir>
#include <QFileInfo>

AusleseAblauf::AusleseAblauf(Kontext &ctx) : m_ctx(ctx) {}

AusleseAblauf::Schreiber AusleseAblauf::datenDateiSchreiber()
{
    // As a logger window saves its record.
    return [](Kontext &ctx, const LoggerModell &logger, const QString &pfad, QString &grund) {
        const DateiFehler f = datendatei::Schreiben(pfad, LoggerDatei::Beschreibung(logger), logger.daten,
                                                    ansi::fuerSprache(ctx.Sprachbasis));
        if (!f.ok())
            grund = FehlerText(ctx, f);
        return f.ok();
    };
}

QString AusleseAblauf::dateiName(const Kontext &ctx, quint32 id, Datum tag, const QString &ordner)
{
    const int reihenfolge = ctx.einstellungen ? ctx.einstellungen->LocaleDateOrder : 1;
    const QString basis =
        QDir(ordner).filePath(kennung::text(id) + QStringLiteral("__") + DatumText(tag, reihenfolge, QStringLiteral("_")));
    QString name = basis + QStringLiteral(".lx1");
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = basis + QLatin1Char('_') + QString::number(n) + QStringLiteral(".lx1");
    return name;
}

int AusleseAblauf::verbinden(Arbeitsbereich &arbeit, qint16 adresse)
{
    const int slot = arbeit.loggerOeffnen(QString::number(adresse), adresse, true, bericht);
    if (LoggerSitzung *s = arbeit.logger(slot))
        s->setzeTitel(s->steuerung().Caption());
    return slot;
}

void AusleseAblauf::einstellungen(LoggerSitzung &s)
{
    const LoggerModell &m = s.modell();
    if (!m.EinstellungenGeladen || !m.InfoErweitertGelesen)
        s.register_().EinstellungenUndInfoLesen();
}

AusleseAblauf::Stand AusleseAblauf::lesen(LoggerSitzung &s)
{
    m_abgebrochen = false;
    m_vollstaendig = true;
    LoggerModell &m = s.modell();
    if (!(m.P_Datensaetze > 0 || m.Info_LMA_Anzahl > 0))
        return Stand::Leer;
    LoggerSpeicherLesen &l = s.leser();
    // A recording that cannot be selected is not read (it would be the wrong one).
    if (m.Info_LoggerMehrfach && m.Info_LMA_Anzahl > 0 && l.LLS_SetzeFileZeiger() < 0)
        return Stand::AufzeichnungFehlt;
    einstellungen(s);
    Datum start = 0, stopp = 0;
    bereich.fuer(m, start, stopp);
    const bool gelesen = l.LLS_LeseLoggerspeicher(start, stopp);
    m_abgebrochen = l.Abgebrochen;
    m_vollstaendig = !l.AutoreadLesefehler;
    return gelesen ? Stand::Gelesen : Stand::NichtGelesen;
}

bool AusleseAblauf::speichern(LoggerSitzung &s, QString &pfad, QString &grund)
{
    const Schreiber schreiben = schreiber ? schreiber : datenDateiSchreiber();
    pfad = dateiName(m_ctx, s.modell().ID, tag, ordner);
    if (!schreiben(m_ctx, s.modell(), pfad, grund))
        return false;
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
    e.vollstaendig = m_vollstaendig;
    if (e.stand != Stand::Gelesen)
        return e;
    // Partly read: what was read is saved all the same.
    if (!speichern(*s, e.pfad, e.grund))
        e.stand = Stand::NichtGespeichert;
    return e;
}
