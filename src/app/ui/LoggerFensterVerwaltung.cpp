/*
 * Keeps one Eintrag per logger slot in m_eintraege, each holding a guarded pointer to its
 * frm_Logger. The slot record in FensterListen points at that entry, so the main timer and the
 * menus read the window's model through it. zeigen builds the window for a workspace session,
 * registers the entry, and wires up the window's destruction and the session's read-out signal.
 * geschlossen, the destroyed handler and the workspace's loggerGeschlossen signal each drop the
 * entry. The rest forwards what the windows ask of the main window to Hauptsteuerung, to the MDI
 * command table and to the std::function hooks, and arranges the work area's subwindows.
 */
#include "app/ui/LoggerFensterVerwaltung.h"

#include "app/FensterListen.h"
#include "app/Hauptsteuerung.h"
#include "app/ui/MDI.h"
#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "bus/BusVerbindung.h"
#include "logger/LoggerSitzung.h"
#include "logger/ui/frm_Logger.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>

// A window in the main window's list, as the main timer and the menus see it.
class LoggerFensterVerwaltung::Eintrag final : public LoggerFensterInfo
{
public:
    // The window is held through a QPointer, which reads null once the window is destroyed;
    // vorBeendenFragen and fragenVergessen check for that, while the other accessors expect a live
    // window.
    explicit Eintrag(frm_Logger *f) : fenster(f) {}

    void entladen() override { fenster->entladen(); }
    bool schliessenAnfragen() override
    {
        // Closes the MDI frame when the window sits in one, so the frame goes along with it; the
        // result is that close() call's, false when the close is refused.
        QWidget *rahmen = fenster->parentWidget();
        return rahmen ? rahmen->close() : fenster->close();
    }
    // A window that is already gone has nothing to ask, so it counts as agreeing to quit.
    bool vorBeendenFragen() override { return !fenster || fenster->vorBeendenFragen(); }
    void fragenVergessen() override
    {
        if (fenster)
            fenster->fragenVergessen();
    }
    QString caption() const override { return fenster->caption(); }
    void setzeVerbindungsMenueAktiv(bool aktiv) override { fenster->setzeVerbindungsMenueAktiv(aktiv); }
    // Live means the model has no data file set; a data-file session answers false.
    bool zeigtLiveLogger() const override { return !m().P_DatenDatei(); }
    bool hatSpeicherDaten() const override { return m().P_Datensaetze > 0; }
    bool istMultiAufnahme() const override { return m().Info_LoggerMehrfach; }
    int aufnahmeAnzahl() const override { return m().Info_LMA_Anzahl; }
    bool zeichnetAuf() const override { return m().LoggerAktiv; }
    bool angehalten() const override { return m().P_LoggerHalted; }
    // An empty data store gives zero records without being asked for its count.
    long datenSaetze() const override { return m().daten.leer() ? 0 : m().daten.P_Daten_Datensaetze(); }
    bool speichernAktiv() const override { return fenster->speichernAktiv(); }
    bool LeseEchtzeit() override { return fenster->steuerung().LeseEchtzeit(); }
    void ZeigeMesswerte() override { fenster->steuerung().ZeigeMesswerte(); }

    QPointer<frm_Logger> fenster;

private:
    // Every model accessor reads through the window, so all of them need it alive.
    const LoggerModell &m() const { return fenster->modell(); }
};

LoggerFensterVerwaltung::LoggerFensterVerwaltung(Kontext &ctx, FensterListen &listen, Hauptsteuerung &steuerung,
                                                 MDI &mdi)
    : m_ctx(ctx), m_listen(listen), m_steuerung(steuerung), m_mdi(mdi)
{
    // Each activation of a subwindow holding a logger window is passed to that window; other
    // windows, and a null subwindow when none is active, are ignored.
    connect(mdi.mdiArea(), &QMdiArea::subWindowActivated, this, [](QMdiSubWindow *sub) {
        if (auto *f = sub ? qobject_cast<frm_Logger *>(sub->widget()) : nullptr)
            f->aktivieren();
    });
    // A session the workspace closed on its own: its window goes too.
    connect(&listen.arbeit(), &Arbeitsbereich::loggerGeschlossen, this, [this](int slot) {
        // A slot that has no entry here is ignored.
        const auto it = m_eintraege.find(slot);
        if (it == m_eintraege.end())
            return;
        // The pointer is copied before the erase, because erasing destroys the entry and its
        // QPointer; the window is unloaded only if it still exists, and its destroyed handler then
        // finds no entry to remove.
        QPointer<frm_Logger> f = it->second->fenster;
        m_eintraege.erase(it);
        if (f)
            f->entladen();
    });
}

LoggerFensterVerwaltung::~LoggerFensterVerwaltung() = default;

frm_Logger *LoggerFensterVerwaltung::fenster(int slot) const
{
    const auto it = m_eintraege.find(slot);
    return it == m_eintraege.end() ? nullptr : it->second->fenster.data();
}

Arbeitsbereich &LoggerFensterVerwaltung::arbeit() const
{
    return m_listen.arbeit();
}

int LoggerFensterVerwaltung::NeuesLoggerFenster(const QString &titel, qint16 adresse, bool autoread,
                                                BerichtSenke *bericht)
{
    Arbeitsbereich &arbeit = m_listen.arbeit();
    // A live logger is identified before its window shows; a failure frees the slot again.
    const int slot = adresse == LoggerModell::DateiAdresse ? arbeit.dateiSitzung(titel)
                                                          : arbeit.loggerOeffnen(titel, adresse, autoread, bericht);
    // Both workspace calls report failure with a slot below 1; the menu and connection checks
    // still run before 0 is returned.
    if (slot < 1) {
        m_steuerung.PruefeMenues();
        m_steuerung.PruefeAnschluss();
        return 0;
    }
    zeigen(slot);
    return slot;
}

frm_Logger *LoggerFensterVerwaltung::zeigen(int slot)
{
    // A slot without a session gives nullptr, and one that already has a window returns that
    // window, so repeated calls make only one window per slot.
    const std::shared_ptr<LoggerSitzung> sitzung = m_listen.arbeit().geteilterLogger(slot);
    if (!sitzung)
        return nullptr;
    if (frm_Logger *schon = fenster(slot))
        return schon;
    auto *f = new frm_Logger(m_ctx, *this, sitzung, nullptr);
    auto eintrag = std::make_unique<Eintrag>(f);
    // The list's slot record is reset to defaults and then pointed at the entry; m_eintraege owns
    // the entry, and the record only borrows it.
    LoggerSlot &s = m_listen.logger(slot);
    s = LoggerSlot{};
    s.fenster = eintrag.get();
    m_eintraege[slot] = std::move(eintrag);
    if (m_ctx.einstellungen)
        m_ctx.einstellungen->MenueAnmelden(f);
    // On destruction the window's menus are unregistered; the entry and slot are dropped only if
    // the entry still holds this now-null window, so nothing more happens when geschlossen or the
    // workspace signal removed it first.
    connect(f, &QObject::destroyed, this, [this, slot, f] {
        if (m_ctx.einstellungen)
            m_ctx.einstellungen->MenueAbmelden(f);
        const auto it = m_eintraege.find(slot);
        if (it != m_eintraege.end() && it->second->fenster.isNull()) {
            m_eintraege.erase(it);
            m_listen.loggerEntladen(slot);
        }
    });
    // A read-out's new data: the window shows them and comes to the front.
    connect(sitzung.get(), &LoggerSitzung::datenGelesen, f, [this, slot, f] {
        f->nachAuslesen();
        fokussiere(slot);
    });
    // The window is told it is loaded before it enters the work area and is shown.
    f->geladen();

    QMdiSubWindow *sub = m_mdi.kindHinzufuegen(f);
    sub->setWindowIcon(m_mdi.windowIcon());
    m_mdi.setzeKindMenue(f, f->menues());
    // A data-file session opens with its table in view.
    if (!sitzung->live())
        f->ZeigeTabelle();
    m_mdi.kindZeigen(sub, f->size());
    m_mdi.mdiArea()->setActiveSubWindow(sub);
    // Activation comes with the work area's signal; a hidden main window sends none.
    if (m_mdi.mdiArea()->activeSubWindow() != sub)
        f->aktivieren();
    if (m_ctx.einstellungen)
        m_ctx.einstellungen->RefreshRecentFileMenus();
    return f;
}

int LoggerFensterVerwaltung::fensterFuerAdresse(qint16 adresse) const
{
    // The workspace may name a slot whose window is not open; loggerOffen filters that case out to
    // 0.
    const int slot = m_listen.arbeit().loggerFuerAdresse(adresse);
    return m_listen.loggerOffen(slot) ? slot : 0;
}

int LoggerFensterVerwaltung::fensterFuerDatei(const QString &pfad) const
{
    const int slot = m_listen.arbeit().loggerFuerDatei(pfad);
    return m_listen.loggerOffen(slot) ? slot : 0;
}

void LoggerFensterVerwaltung::fokussiere(int slot)
{
    // Only a window inside an MDI frame can be focused; a minimized frame is restored before it is
    // activated.
    if (frm_Logger *f = fenster(slot))
        if (auto *sub = qobject_cast<QMdiSubWindow *>(f->parentWidget())) {
            if (sub->isMinimized())
                sub->showNormal();
            m_mdi.mdiArea()->setActiveSubWindow(sub);
        }
}

void LoggerFensterVerwaltung::zeigeDaten(int slot)
{
    if (frm_Logger *f = fenster(slot)) {
        // The properties are refreshed first, then the table is rebuilt from them.
        f->steuerung().ZeigeEigenschaften();
        f->ZeigeTabelle();
    }
}

void LoggerFensterVerwaltung::datenGelesen(int slot)
{
    if (frm_Logger *f = fenster(slot))
        f->nachAuslesen();
}

void LoggerFensterVerwaltung::entladen(int slot)
{
    if (frm_Logger *f = fenster(slot))
        f->entladen();
}

// --- what the windows need of the main window

void LoggerFensterVerwaltung::PruefeMenues()
{
    m_steuerung.PruefeMenues();
}

void LoggerFensterVerwaltung::PruefeAnschluss()
{
    m_steuerung.PruefeAnschluss();
}

// Any activated logger becomes both the active form and the active window; only a live one becomes
// AktivesLoggerFenster, while a data-file window switches the logger buttons off instead.
void LoggerFensterVerwaltung::aktiviert(int slot, bool live)
{
    m_steuerung.LoggerIsActiveForm = slot;
    m_steuerung.aktiv = {Hauptsteuerung::FensterArt::Logger, slot};
    if (live)
        m_steuerung.AktivesLoggerFenster = slot;
    else
        m_steuerung.LoggerButtonsAus();
}

// The entry and slot go first; the active markers are cleared only if they point at this slot;
// then the Interface button is enabled, Diagram disabled, the logger buttons switched off, and the
// connection and menus re-checked.
void LoggerFensterVerwaltung::geschlossen(int slot)
{
    m_eintraege.erase(slot);
    m_listen.loggerEntladen(slot);
    if (m_steuerung.LoggerIsActiveForm == slot)
        m_steuerung.LoggerIsActiveForm = 0;
    if (m_steuerung.aktiv.art == Hauptsteuerung::FensterArt::Logger && m_steuerung.aktiv.index == slot)
        m_steuerung.aktiv = {};
    m_steuerung.knoepfe[knopf::Interface].aktiv = true;
    m_steuerung.knoepfe[knopf::Diagram].aktiv = false;
    m_steuerung.LoggerButtonsAus();
    m_steuerung.PruefeAnschluss();
    m_steuerung.PruefeMenues();
}

bool LoggerFensterVerwaltung::knopfSichtbar(int position) const
{
    // Positions outside 1..knopf::Anzahl read as invisible instead of indexing knoepfe out of
    // range.
    return position >= 1 && position <= knopf::Anzahl && m_steuerung.knoepfe[position].sichtbar;
}

QString LoggerFensterVerwaltung::grauGrund(int position) const
{
    // GrauGrund gives a text number, where 0 means no reason, which yields an empty string.
    const int text = m_steuerung.GrauGrund(position);
    return text ? m_ctx.Text(text) : QString();
}

bool LoggerFensterVerwaltung::knopfAktiv(int position) const
{
    return position >= 1 && position <= knopf::Anzahl && m_steuerung.knoepfe[position].aktiv;
}

bool LoggerFensterVerwaltung::verbindungsMenueAktiv() const
{
    return m_steuerung.verbindungsMenueAktiv;
}

bool LoggerFensterVerwaltung::ungespeichert(int slot) const
{
    frm_Logger *f = fenster(slot);
    return f && f->sitzung().ungespeichert();
}

void LoggerFensterVerwaltung::setzeUngespeichert(int slot, bool ja)
{
    if (frm_Logger *f = fenster(slot))
        f->sitzung().setzeUngespeichert(ja);
}

// Maps a command to its slot in the MDI command table; the commands that are not there, such as
// quitting and window arrangement, give nullptr and befehl handles them directly.
const std::function<void()> *LoggerFensterVerwaltung::mdiBefehl(Befehl b) const
{
    const MDIBefehle &x = m_mdi.befehle;
    switch (b) {
    case Befehl::Oeffnen: return &x.dateiOeffnen;
    case Befehl::AnsichtOeffnen: return &x.ansichtOeffnen;
    case Befehl::AnsichtSpeichern: return &x.ansichtSpeichern;
    case Befehl::Verbinden: return &x.loggerVerbinden;
    case Befehl::Starten: return &x.loggerStarten;
    case Befehl::Stoppen: return &x.loggerStoppen;
    case Befehl::Lesen: return &x.loggerLesen;
    case Befehl::NeueFunktion: return &x.neueFunktion;
    case Befehl::NeuesDiagramm: return &x.neuesDiagramm;
    case Befehl::Anschluss: return &x.anschlussKonfigurieren;
    case Befehl::Autoread: return &x.autoreadKonfigurieren;
    case Befehl::Sprache: return &x.sprache;
    case Befehl::Info: return &x.info;
    case Befehl::Trennen: return &x.verbindungTrennen;
    case Befehl::Hilfe: return &x.hilfe;
    default: return nullptr;
    }
}

bool LoggerFensterVerwaltung::befehlVorhanden(Befehl b) const
{
    // Closing the connection is offered while one is open.
    if (b == Befehl::Trennen && !(m_ctx.verbindung && m_ctx.verbindung->AnschlussOffen))
        return false;
    // A table command is offered only when its function is set; a command outside the table is
    // offered unconditionally.
    const std::function<void()> *f = mdiBefehl(b);
    return f ? static_cast<bool>(*f) : true;
}

void LoggerFensterVerwaltung::befehl(Befehl b)
{
    // A table command runs when set and counts as activity even when unset.
    if (const std::function<void()> *f = mdiBefehl(b)) {
        if (*f)
            (*f)();
        m_steuerung.befehlErlaubt();   // the end of a command counts as activity
        return;
    }
    switch (b) {
    case Befehl::Beenden: m_mdi.close(); break;
    case Befehl::Kaskade: m_mdi.mdiArea()->cascadeSubWindows(); break;
    case Befehl::Vertikal: kacheln(true); break;
    case Befehl::Horizontal: kacheln(false); break;
    case Befehl::Symbole: symboleAnordnen(); break;
    default: break;
    }
}

// Side by side with 3 windows and a viewport 1000 wide gives x = 0, 333, 666, each 333 wide;
// stacked works the same way on the height.
void LoggerFensterVerwaltung::kacheln(bool nebeneinander)
{
    // Only visible, non-minimized frames are tiled; minimized ones are left to symboleAnordnen.
    QList<QMdiSubWindow *> fenster;
    for (QMdiSubWindow *s : m_mdi.mdiArea()->subWindowList())
        if (s->isVisible() && !s->isMinimized())
            fenster << s;
    if (fenster.isEmpty())
        return;
    const QRect flaeche = m_mdi.mdiArea()->viewport()->rect();
    const int n = int(fenster.size());
    for (int i = 0; i < n; ++i) {
        // A maximized frame is returned to normal before its geometry is set.
        if (fenster[i]->isMaximized())
            fenster[i]->showNormal();
        const QRect r = nebeneinander
                            ? QRect(flaeche.width() * i / n, 0, flaeche.width() / n, flaeche.height())
                            : QRect(0, flaeche.height() * i / n, flaeche.width(), flaeche.height() / n);
        fenster[i]->setGeometry(r);
    }
}

void LoggerFensterVerwaltung::symboleAnordnen()
{
    const QRect flaeche = m_mdi.mdiArea()->viewport()->rect();
    // Minimized frames line up left to right along the viewport's bottom edge, each one after the
    // previous frame's width: three frames 160 wide land at x = 0, 160, 320.
    int x = 0;
    for (QMdiSubWindow *s : m_mdi.mdiArea()->subWindowList()) {
        if (!s->isMinimized())
            continue;
        const QSize g = s->size();
        s->move(x, flaeche.height() - g.height());
        x += g.width();
    }
}

void LoggerFensterVerwaltung::zuletztOeffnen(const QString &pfad)
{
    if (m_mdi.befehle.zuletztOeffnen)
        m_mdi.befehle.zuletztOeffnen(pfad);
}

void LoggerFensterVerwaltung::lesenEinzeln(int slot, int aufzeichnung)
{
    if (LesenEinzeln)
        LesenEinzeln(slot, aufzeichnung);
}

bool LoggerFensterVerwaltung::speichern(int slot, bool neuerName)
{
    // An unset save hook reports failure, while an unset DiagrammeSchliessen reports true, so the
    // close it guards goes ahead.
    return Speichern ? Speichern(slot, neuerName) : false;
}

bool LoggerFensterVerwaltung::dateiBefehlVorhanden(int) const
{
    // File commands are offered for every slot, exactly when a save hook is set.
    return static_cast<bool>(Speichern);
}

void LoggerFensterVerwaltung::exportieren(int slot)
{
    if (Exportieren)
        Exportieren(slot);
}

void LoggerFensterVerwaltung::drucken(int slot)
{
    if (Drucken)
        Drucken(slot);
}

bool LoggerFensterVerwaltung::diagrammeSchliessen(int slot)
{
    return DiagrammeSchliessen ? DiagrammeSchliessen(slot) : true;
}

void LoggerFensterVerwaltung::legendenGeaendert()
{
    // Each window still alive re-checks its menus and redraws its legends; destroyed ones are
    // skipped.
    for (const auto &[slot, e] : m_eintraege)
        if (e->fenster) {
            e->fenster->CheckMenues();
            e->fenster->legendenAnzeigen();
        }
}
