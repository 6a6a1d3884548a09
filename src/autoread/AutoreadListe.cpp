/*
 * Keeps the state of the job list dialog (switch, report file name, selected entry), seeded from
 * the job table and written back to it only by Loeschen and Ok. Hinzufuegen and Bearbeiten only
 * check and refuse: on refusal they show a message and return false, and they never change the
 * table. The report file is read for display, deleted after a question, and on OK normalised, its
 * folder created, and given an activation or deactivation line when the switch changed.
 * auffrischen keeps the selection inside the table after any change.
 */
#include "autoread/AutoreadListe.h"

#include "autoread/AutoreadAuftraege.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Uhr.h"
#include "base/Zeittexte.h"
#include "texts/Ansi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr int TextAutoread = 24, TextAnschlussInBenutzung = 844, TextAktiviert = 846, TextDeaktiviert = 847,
              TextNurBis = 848, TextAuftraegeErlaubt = 849, TextOrdnerAnlegen = 705, TextLoeschenFrage = 814,
              TextNichtGewaehlt = 815, TextDateiLoeschen = 819;
}

// The selection starts at -1, so auffrischen moves it to the first job when there is one and
// leaves -1 when the table is empty.
AutoreadListe::AutoreadListe(Kontext &ctx, AutoreadAuftraege &auftraege) : m_ctx(ctx), m_auftraege(auftraege)
{
    aktiv = m_auftraege.AutoreadAktiv;
    berichtDatei = m_auftraege.BerichtDatei;
    auffrischen();
}

QStringList AutoreadListe::eintraege() const
{
    QStringList l;
    for (int i = 0; i < m_auftraege.Anzahl(); ++i)
        l << m_auftraege.AutoreadText(i);
    return l;
}

bool AutoreadListe::bearbeitenMoeglich() const
{
    return m_auftraege.Anzahl() > 0;
}

// Clamps the selection to the current table: with 3 jobs a selection of 5 becomes 2, -1 becomes 0,
// and with no jobs it is always -1.
void AutoreadListe::auffrischen()
{
    const int n = m_auftraege.Anzahl();
    if (n == 0)
        auswahl = -1;
    else if (auswahl < 0)
        auswahl = 0;
    else if (auswahl >= n)
        auswahl = n - 1;
}

bool AutoreadListe::Hinzufuegen(bool verbindungInBenutzung)
{
    // The connection check comes first, so with a connection in use the job limit is not reported
    // even when it is reached.
    if (verbindungInBenutzung) {
        m_ctx.ZeigeMeldung(m_ctx.Text(TextAnschlussInBenutzung), mb::OkOnly | mb::Exclamation, m_ctx.Text(TextAutoread));
        return false;
    }
    if (m_auftraege.Anzahl() >= AutoreadAuftraege::MaxAuftraege) {
        m_ctx.ZeigeMeldung(m_ctx.Text(TextNurBis) + QString::number(AutoreadAuftraege::MaxAuftraege)
                               + m_ctx.Text(TextAuftraegeErlaubt),
                           mb::OkOnly | mb::Exclamation, m_ctx.Text(TextAutoread));
        return false;
    }
    return true;
}

bool AutoreadListe::Bearbeiten()
{
    // Checked against the current count, not only against -1; Loeschen reuses this, so it shows
    // the same message when nothing is selected.
    if (auswahl < 0 || auswahl >= m_auftraege.Anzahl()) {
        m_ctx.ZeigeMeldung(m_ctx.Text(TextNichtGewaehlt), mb::OkOnly | mb::Exclamation, m_ctx.Text(TextAutoread));
        return false;
    }
    return true;
}

bool AutoreadListe::Loeschen()
{
    if (!Bearbeiten())
        return false;
    if (m_ctx.ZeigeMeldung(m_ctx.Text(TextLoeschenFrage), mb::YesNo | mb::Question, m_ctx.Text(TextAutoread))
        != mb::Yes)
        return false;
    // Later jobs move down one place; after the store, auffrischen clamps the selection, so
    // deleting the last of 3 jobs (selection 2) selects 1.
    m_auftraege.auftraege.removeAt(auswahl);
    m_auftraege.AutoreadSpeichern();
    auffrischen();
    return true;
}

QString AutoreadListe::berichtInhalt() const
{
    QFile f(berichtDatei);
    // An empty name or a file that cannot be opened gives an empty text rather than an error.
    if (berichtDatei.isEmpty() || !f.open(QIODevice::ReadOnly))
        return QString();
    QString t = ansi::dekodieren(f.readAll(), ansi::fuerSprache(m_ctx.Sprachbasis));
    // CR LF becomes LF first so it is not doubled later; then lone CR becomes LF and every LF
    // becomes CR LF: "a\r\nb\rc\n" gives "a\r\nb\r\nc\r\n".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

bool AutoreadListe::BerichtLoeschen()
{
    // Returns false without asking when there is no name or no such file; otherwise the result is
    // that of QFile::remove.
    if (berichtDatei.isEmpty() || !QFileInfo::exists(berichtDatei))
        return false;
    if (m_ctx.ZeigeMeldung(m_ctx.Text(TextDateiLoeschen), mb::YesNo | mb::Question, m_ctx.Text(TextAutoread))
        != mb::Yes)
        return false;
    return QFile::remove(berichtDatei);
}

bool AutoreadListe::Ok()
{
    QString name = berichtDatei.trimmed();
    // An empty name stays empty: no report.
    if (!name.isEmpty()) {
        // The suffix check ignores case: "bericht.TXT" is kept, and "bericht" becomes
        // "bericht.txt".
        if (!name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
            name += QStringLiteral(".txt");
        const QString ordner = QFileInfo(name).absolutePath();
        if (!QFileInfo(ordner).isDir()) {
            if (m_ctx.ZeigeMeldung(m_ctx.Text(TextOrdnerAnlegen), mb::YesNo | mb::Question, m_ctx.Text(TextAutoread))
                != mb::Yes)
                return false;
            // mkpath also creates missing parent folders; on failure nothing is stored and the
            // dialog stays open.
            if (!QDir().mkpath(ordner)) {
                m_ctx.ZeigeMeldung(m_ctx.FehlerWort() + QStringLiteral("76: ") + QDir::toNativeSeparators(ordner),
                                   mb::OkOnly | mb::Critical, m_ctx.Text(TextAutoread));
                return false;
            }
        }
    }
    // The name is stored before the activation line is written, so that line goes to the new file.
    berichtDatei = name;
    // The new report file takes the activation line.
    m_auftraege.BerichtDatei = name;
    // Without a clock the line carries time 0.
    const Datum jetzt = m_ctx.uhr ? m_ctx.uhr->jetzt() : 0;
    const QString wann = QStringLiteral(" - ") + DatumText(m_ctx, jetzt) + QLatin1Char(' ') + UhrzeitText(m_ctx, jetzt);
    // A line is written only when the switch changed; switching on also resets the jobs' schedules
    // and beeps when a message service exists.
    if (aktiv != m_auftraege.AutoreadAktiv) {
        if (aktiv) {
            m_auftraege.BerichtSchreiben(m_ctx.Text(TextAktiviert) + wann);
            m_auftraege.AutoreadZuruecksetzen();
            if (m_ctx.meldungen)
                m_ctx.meldungen->piep();
        } else {
            m_auftraege.BerichtSchreiben(m_ctx.Text(TextDeaktiviert) + wann);
        }
    }
    // Both the table and the context get the new state before the table is stored.
    m_auftraege.AutoreadAktiv = aktiv;
    m_ctx.AutoreadEingeschaltet = aktiv;
    m_auftraege.AutoreadSpeichern();
    return true;
}
