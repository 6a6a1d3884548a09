/*
 * Hosts the automatic read-out runner in the main window. It loads and edits the job table and
 * answers the runner's calls: the start delay, whether a connection is busy, which connection is
 * open, questions, closing modal dialogs, hiding the toolbar, opening a named connection and timed
 * waits. A remote connection opened for a job sends the list's saved password through
 * StillesPasswort instead of asking, and the interactive password source is set back once the
 * attempt returns. The name of the last connection opened successfully is kept, so
 * offeneVerbindung can report it while its port and converter still match.
 */
#include "app/ui/AutoreadAnbindung.h"

#include "app/FensterListen.h"
#include "app/ui/LoggerVerbindenAufruf.h"
#include "app/ui/MDI.h"
#include "autoread/AutoreadSperre.h"
#include "autoread/ui/frm_Autoread.h"
#include "autoread/ui/frm_AutoreadQuest.h"
#include "base/Kontext.h"
#include "base/Uhr.h"
#include "base/Zeittexte.h"
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "bus/PasswortAbfrage.h"
#include "bus/PasswortForm.h"
#include "dialogs/ui/RanconnListe.h"
#include "dialogs/ui/frm_ConfigAnschluss.h"
#include "ranconn/CL_Connections.h"
#include "texts/Ansi.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <QToolBar>

namespace {

// Text index for the line written to the report when a run ends.
constexpr int TextBeendet = 845;

// The saved password of the job's connection, sent without asking: nobody
// may be at the screen.
class StillesPasswort final : public PasswortAbfrage
{
public:
    StillesPasswort(const Kontext &ctx, QString klar) : m_ctx(ctx), m_klar(std::move(klar)) {}
    ~StillesPasswort() override { m_klar.fill(QLatin1Char('\0')); }
    QString gespeichertesPasswort() override
    {
        // The clear password is encoded with the language's ANSI code page and encrypted with the
        // key from the context's storage; the byte copy is wiped before the encrypted form is
        // returned.
        QByteArray bytes = ansi::kodieren(m_klar, ansi::fuerSprache(m_ctx.Sprachbasis));
        const QString form = passwort::Verschluesseln(bytes, passwort::Schluessel(m_ctx.speicher));
        bytes.fill('\0');
        return form;
    }
    // No dialog is shown; the call always answers false.
    bool abfragen() override { return false; }

private:
    const Kontext &m_ctx;
    QString m_klar;
};

} // namespace

AutoreadAnbindung::AutoreadAnbindung(Kontext &ctx, FensterListen &listen, Hauptsteuerung &steuerung, MDI &mdi,
                                     LoggerVerbindenAufruf &verbinden, AnschlussKonfiguration::Umfeld anschlussUmfeld,
                                     PasswortAbfrage *passwortDialog)
    : auftraege(ctx), pipeline(ctx), lauf(ctx, auftraege, pipeline, *this), m_ctx(ctx), m_listen(listen),
      m_steuerung(steuerung), m_mdi(mdi), m_verbinden(verbinden), m_anschlussUmfeld(std::move(anschlussUmfeld)),
      m_passwortDialog(passwortDialog)
{
    // Lock files go to autoreadsperre's standard folder.
    lauf.sperrOrdner = autoreadsperre::standardOrdner();
}

void AutoreadAnbindung::laden()
{
    auftraege.AutoreadLaden();
}

void AutoreadAnbindung::konfigurieren()
{
    // The job table stays as it is while a job runs from it.
    if (m_ctx.flags.AutoreadLaeuft)
        return;
    frm_Autoread::Umfeld u;
    u.verbindungInBenutzung = [this] { return verbindungInBenutzung(); };
    u.loggerSuche = [this](QString &anschluss, QList<QPair<int32_t, int16_t>> &auswahl) {
        return loggerSuchen(anschluss, auswahl);
    };
    frm_Autoread dialog(m_ctx, auftraege, u, &m_mdi);
    dialog.exec();
    // The menus are rechecked after the dialog closes, because it may have changed the job table.
    m_steuerung.PruefeMenues();
}

void AutoreadAnbindung::beenden()
{
    if (!auftraege.AutoreadAktiv)
        return;
    // Without a clock the report line carries time 0.
    const Datum jetzt = m_ctx.uhr ? m_ctx.uhr->jetzt() : 0;
    auftraege.BerichtSchreiben(m_ctx.Text(TextBeendet) + QStringLiteral(" - ") + DatumText(m_ctx, jetzt)
                               + QLatin1Char(' ') + UhrzeitText(m_ctx, jetzt));
}

bool AutoreadAnbindung::loggerSuchen(QString &anschluss, QList<QPair<int32_t, int16_t>> &auswahl)
{
    bool gewaehlt = false;
    AnschlussKonfiguration::Umfeld u = m_anschlussUmfeld;
    // Captures locals by reference; this works because the dialog runs modally inside this call.
    // The callback stores the loggers the user picked.
    u.verbindenDialog = [&](const QString &name, bool) {
        m_verbinden.zeigen(name, true, [&](const QList<QPair<int32_t, int16_t>> &liste) {
            auswahl = liste;
            gewaehlt = true;
        });
    };
    frm_ConfigAnschluss dialog(m_ctx, true, true, u, &m_mdi);
    dialog.exec();
    anschluss = dialog.logik().AutoreadAnschluss;
    // The connection was opened only to find the loggers.
    m_steuerung.PruefeAnschluss();
    // True only when loggers were picked and a connection name came back.
    return gewaehlt && !anschluss.isEmpty();
}

// ---------------------------------------------------------------- the runner's host

bool AutoreadAnbindung::startVerzoegerungLaeuft() const
{
    // Any positive delay counts as running; ending it sets it to 0.
    return m_steuerung.StartVerzoegerung > 0;
}

void AutoreadAnbindung::startVerzoegerungBeenden()
{
    m_steuerung.StartVerzoegerung = 0;
}

bool AutoreadAnbindung::verbindungInBenutzung() const
{
    for (int i = 1; i <= m_listen.loggerObergrenze(); ++i)
        if (m_listen.loggerOffen(i) && m_listen.logger(i).fenster->zeigtLiveLogger())
            return true;
    return m_verbinden.haeltVerbindung();
}

QString AutoreadAnbindung::offeneVerbindung() const
{
    const BusVerbindung *v = m_ctx.verbindung;
    // Empty when no port is open; a remote line reports its own name.
    if (!v || !v->AnschlussOffen)
        return QString();
    if (v->FernverbindungOffen)
        return v->VerbindungsName;
    // A local port: the connection of the list the dialog opened, the one
    // the runner opened, or else just the port.
    ranconn::CL_Connections liste;
    // m_geoeffnet is reported only while its list entry still has the open port and converter;
    // after the entry is changed, the check falls through to the current entry.
    if (!m_geoeffnet.isEmpty() && liste.SetConnection(m_geoeffnet) && liste.GetPort() == v->Port()
        && liste.GetConverter() == v->Konverter())
        return m_geoeffnet;
    ranconn::CL_Connections aktuell;
    if (aktuell.GetPort() == v->Port() && aktuell.GetConverter() == v->Konverter())
        return aktuell.GetName();
    return v->AnschlussText;
}

bool AutoreadAnbindung::fragen(const QString &text)
{
    frm_AutoreadQuest dialog(m_ctx, text, &m_mdi);
    m_frage = &dialog;
    // When frageAusfuehren is set it runs the dialog in place of exec; m_frage marks the dialog so
    // dialogeSchliessen leaves it open.
    const int ergebnis = frageAusfuehren ? frageAusfuehren(dialog) : dialog.exec();
    m_frage = nullptr;
    return ergebnis == QDialog::Accepted;
}

bool AutoreadAnbindung::dialogeSchliessen()
{
    // Rejected, never destroyed: a dialog's own event loop may lie below
    // this tick; it ends when the tick returns.
    bool offen = false;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *d = qobject_cast<QDialog *>(w);
        // Skips non-dialogs, the runner's own question, hidden dialogs and modeless ones; a dialog
        // counts as modal by either flag.
        if (!d || d == m_frage || !d->isVisible() || (!d->isModal() && d->windowModality() == Qt::NonModal))
            continue;
        d->reject();
        offen = true;
    }
    return offen;
}

void AutoreadAnbindung::laufAnzeigen(bool laeuft)
{
    // The toolbar is found by object name and hidden while a run is on.
    if (auto *leiste = m_mdi.findChild<QToolBar *>(QStringLiteral("Toolbar")))
        leiste->setVisible(!laeuft);
    m_steuerung.PruefeMenues();
}

int16_t AutoreadAnbindung::verbindungOeffnen(const QString &name, bool &modem)
{
    BusVerbindung *v = m_ctx.verbindung;
    ranconn::CL_Connections liste;
    // Gives VerbindungUnbekannt when there is no bus connection or the name is not in the list.
    if (!v || !liste.SetConnection(name))
        return VerbindungUnbekannt;
    RanconnListe l(liste);
    modem = l.GetConnectionIsRemote();
    if (m_ctx.bus)
        m_ctx.bus->SetAdditionalDelay(l.GetAdditionalDelay());
    v->ModemInitString = l.GetRemoteInitString();
    int16_t r = 0;
    if (modem) {
        QString klar;
        // Only a password in the Bereit state counts as saved; the clear copy is wiped once
        // StillesPasswort holds its own.
        const bool gespeichert = l.GespeichertesPasswort(klar) == Anschlussliste::PasswortStand::Bereit;
        StillesPasswort passwort(m_ctx, klar);
        klar.fill(QLatin1Char('\0'));
        // The silent password source lives on the stack only for this call, so the dialog source
        // is set back right after.
        v->setzePasswortAbfrage(&passwort);
        QString nummer = l.GetNumber();
        r = v->OeffneFernverbindung(l.GetPort(), l.GetConverter(), nummer, name, l.GetAutoOffHookEnabled(),
                                    l.GetAutoOffHookTime(), false, gespeichert);
        v->setzePasswortAbfrage(m_passwortDialog);
    } else {
        r = v->OeffneAnschluss(l.GetPort(), l.GetConverter(), false);
    }
    // Only a success (0) is remembered for offeneVerbindung.
    if (r == 0)
        m_geoeffnet = name;
    return r;
}

void AutoreadAnbindung::warten(double sekunden)
{
    // The window keeps painting; what the user types waits for the job.
    QEventLoop schleife;
    // Seconds become milliseconds, truncated to int: 2.5 gives 2500 ms.
    QTimer::singleShot(int(sekunden * 1000), &schleife, &QEventLoop::quit);
    schleife.exec(QEventLoop::ExcludeUserInputEvents);
}
