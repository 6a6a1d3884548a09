/*
 * Turns the connection configuration dialog's use into its captions, buttons and actions, without
 * touching any widget. Titel, OkText and the visibility checks read only the Verwendung.
 * Aktivieren decides at opening whether to wait, confirm at once or defer to a connection already
 * in use. Ok saves the list, and when connecting or choosing for Autoread it opens the current
 * connection through oeffnen, which records the result and hands over to the USB logger read, the
 * connect dialog or the pruefeAnschluss hook. Every Umfeld hook is called only when set.
 */
#include "dialogs/AnschlussKonfiguration.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "bus/PasswortForm.h"
#include "dialogs/Anschlussliste.h"

#include <exception>
#include <optional>

namespace {
// The USB converter: one logger at address 1, no search.
constexpr int16_t UsbKonverter = 9;
constexpr int16_t UsbAdresse = 1;
} // namespace

AnschlussKonfiguration::AnschlussKonfiguration(Kontext &ctx, Anschlussliste &liste, Verwendung verwendung,
                                               Umfeld umfeld)
    : m_ctx(ctx), m_liste(liste), m_verwendung(verwendung), m_umfeld(std::move(umfeld))
{
}

int AnschlussKonfiguration::Titel() const
{
    // Konfigurieren breaks out to the shared return below, which also covers any value outside the
    // three listed.
    switch (m_verwendung) {
    case Verwendung::Autoread: return 22;
    case Verwendung::Verbinden: return 20;
    case Verwendung::Konfigurieren: break;
    }
    return 21;
}

int AnschlussKonfiguration::OkText() const
{
    return m_verwendung == Verwendung::Verbinden ? 220 : 200;
}

bool AnschlussKonfiguration::AbbrechenSichtbar() const
{
    return m_verwendung != Verwendung::Autoread;
}

bool AnschlussKonfiguration::EditButtons() const
{
    return m_verwendung == Verwendung::Konfigurieren;
}

bool AnschlussKonfiguration::OkAktiv() const
{
    return m_liste.ItemCount() > 0;
}

AnschlussKonfiguration::Aktivierung AnschlussKonfiguration::Aktivieren() const
{
    // Configuring and Autoread always wait for the user. A live logger window or an open remote
    // connection counts as in use before the list is counted, so even a single entry does not open
    // a second connection. An unset liveLoggerOffen hook counts as no live logger.
    if (m_verwendung != Verwendung::Verbinden)
        return Aktivierung::Warten;
    const BusVerbindung *v = m_ctx.verbindung;
    const bool live = m_umfeld.liveLoggerOffen && m_umfeld.liveLoggerOffen();
    if (live || (v && v->FernverbindungOffen))
        return Aktivierung::SchonInBenutzung;
    return m_liste.ItemCount() == 1 ? Aktivierung::SofortOk : Aktivierung::Warten;
}

void AnschlussKonfiguration::InBenutzungAnbieten()
{
    const BusVerbindung *v = m_ctx.verbindung;
    // The USB converter only gets a beep. Any other converter reopens the connect dialog, named
    // after the open remote connection when there is one and otherwise after the list's current
    // entry.
    if (v && v->Konverter() == UsbKonverter) {
        if (m_ctx.meldungen)
            m_ctx.meldungen->piep();
    } else if (m_umfeld.verbindenDialog) {
        m_umfeld.verbindenDialog(v && v->FernverbindungOffen ? v->VerbindungsName : m_liste.GetName(), false);
    }
}

bool AnschlussKonfiguration::Ok()
{
    try {
        // The list is saved first, so configuring ends here and the other two uses open what was
        // just saved. An exception from saving or opening is shown with the prefix "1: " and
        // reported as false.
        m_liste.SettingsSave();
        if (m_verwendung == Verwendung::Konfigurieren)
            return true;
        if (m_verwendung == Verwendung::Autoread)
            AutoreadAnschluss = m_liste.GetName();
        oeffnen();
    } catch (const std::exception &e) {
        m_ctx.ZeigeMeldung(QStringLiteral("1: ") + QString::fromLocal8Bit(e.what()), mb::Critical,
                           QStringLiteral("ConfigAnschluss.btn_Ok"));
        return false;
    }
    return true;
}

void AnschlussKonfiguration::oeffnen()
{
    BusVerbindung *v = m_ctx.verbindung;
    if (!v)
        return;
    if (m_ctx.bus)
        m_ctx.bus->SetAdditionalDelay(m_liste.GetAdditionalDelay());
    v->ModemInitString = m_liste.GetRemoteInitString();
    const int16_t port = m_liste.GetPort();
    const int16_t konverter = m_liste.GetConverter();
    // While the connection opens (a password dialog, a credential store that
    // takes its time) the main timer leaves the bus alone.
    struct Sperre {
        bool &flag;
        bool vorher;
        explicit Sperre(bool &f) : flag(f), vorher(f) { flag = true; }
        ~Sperre() { flag = vorher; }
    };
    // The lock is held in an optional so that reset can end it early below. If opening throws, its
    // destructor still restores the flag's previous value during unwinding.
    std::optional<Sperre> sperre(std::in_place, m_ctx.flags.VerbindenDialogAktiv);
    if (m_liste.GetConnectionIsRemote()) {
        // A saved password is sent without asking; one the credential store
        // does not give out is said so, and the dialog asks for it.
        QString gespeichert;
        const Anschlussliste::PasswortStand stand = m_liste.GespeichertesPasswort(gespeichert);
        // Only the stand is used here, so the password text is overwritten with zero characters
        // right after it is read.
        gespeichert.fill(QLatin1Char('\0'));
        const bool mitPasswort = stand == Anschlussliste::PasswortStand::Bereit;
        if (stand == Anschlussliste::PasswortStand::KeinSpeicher
            || stand == Anschlussliste::PasswortStand::NichtImSpeicher)
            m_ctx.ZeigeMeldung(passwort::NichtLesbarText(m_ctx, stand == Anschlussliste::PasswortStand::KeinSpeicher,
                                                        m_liste.GetName()),
                               mb::OkOnly | mb::Exclamation, m_ctx.Text(7));
        QString nummer = m_liste.GetNumber();
        OeffnenErgebnis = v->OeffneFernverbindung(port, konverter, nummer, m_liste.GetName(),
                                                  m_liste.GetAutoOffHookEnabled(), m_liste.GetAutoOffHookTime(),
                                                  true, mitPasswort);
        if (mitPasswort && OeffnenErgebnis == kv::PasswortFalsch) {
            // The remote side refused the saved password: it is forgotten, so
            // that the next attempt asks for it instead of failing for good.
            m_liste.SetPasswordSaved(QString());
            m_ctx.ZeigeMeldung(m_ctx.Text(589), mb::OkOnly | mb::Information, m_ctx.Text(7));
        }
    } else {
        OeffnenErgebnis = v->OeffneAnschluss(port, konverter);
    }
    sperre.reset();
    KonverterArt = konverter;
    // A negative result ends here, but KonverterArt already holds the converter that was tried.
    if (OeffnenErgebnis < 0)
        return;
    if (konverter == UsbKonverter) {
        usbLogger();
    } else if (m_umfeld.verbindenDialog) {
        m_umfeld.verbindenDialog(m_liste.GetName(), m_verwendung == Verwendung::Autoread);
    } else {
        hook(m_umfeld.pruefeAnschluss);
    }
}

void AnschlussKonfiguration::usbLogger()
{
    BusVerbindung &v = *m_ctx.verbindung;
    m_ctx.flags.VerbindenDialogAktiv = true;
    int16_t status = 0;
    double wert = 0;
    int32_t id = 0;
    const int16_t r = v.Uebertragen(UsbAdresse, kv::befehl::IdNummer, status, wert, id);
    // On zero, the logger window opens, titled with the logger's id. No answer asks with
    // OK/Cancel, another negative result shows the bus's error text, and a positive one shows
    // nothing. Both hooks below run in every case.
    if (r == 0) {
        if (m_umfeld.loggerFensterOeffnen)
            m_umfeld.loggerFensterOeffnen(LoggerTitel(id, v.TypText(id)), UsbAdresse);
    } else if (r == kv::KeineAntwort) {
        m_ctx.ZeigeMeldung(PruefMeldung(m_ctx, m_ctx.Text(729), {751, 752, 753}), mb::OkCancel | mb::Exclamation,
                           m_ctx.Text(2));
    } else if (r < 0) {
        m_ctx.ZeigeMeldung(PruefMeldung(m_ctx, v.BusFehlerText(r), {751, 752, 753}), mb::OkOnly | mb::Exclamation,
                           m_ctx.Text(2));
    }
    m_ctx.flags.VerbindenDialogAktiv = false;
    hook(m_umfeld.pruefeAnschluss);
    hook(m_umfeld.pruefeMenues);
}

void AnschlussKonfiguration::Abbrechen()
{
    if (m_liste.ItemCount() > 0)
        hook(m_umfeld.pruefeAnschluss);
}

void AnschlussKonfiguration::Umbenannt(const QString &alt, const QString &neu)
{
    if (m_ctx.einstellungen)
        m_ctx.einstellungen->RenameRecentLoggers(alt, neu);
}

void AnschlussKonfiguration::Geloescht(const QString &name)
{
    if (m_ctx.einstellungen)
        m_ctx.einstellungen->DeleteRecentLoggers(name);
}

QString AnschlussKonfiguration::PruefMeldung(const Kontext &ctx, const QString &erste, std::initializer_list<int> zeilen)
{
    // Every line, the first included, ends in a line break. With zeilen {751, 752, 753} the result
    // holds four lines: erste followed by those three texts.
    QString t = erste + QLatin1Char('\n');
    for (int n : zeilen)
        t += ctx.Text(n) + QLatin1Char('\n');
    return t;
}

QString AnschlussKonfiguration::LoggerTitel(int32_t id, const QString &typ)
{
    // The id is cast to unsigned, so a negative one prints as its two's complement. For example,
    // id 6699 gives "00001A2B" and -1 gives "FFFFFFFF", each followed by a blank and typ.
    return QStringLiteral("%1").arg(static_cast<quint32>(id), 8, 16, QLatin1Char('0')).toUpper() + QLatin1Char(' ')
           + typ;
}
