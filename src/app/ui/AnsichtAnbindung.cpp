/*
 * Connects the view-file reader and writer (Ansichtformat) to the running shell. It reports and
 * applies the placement and tab page of the main window and of each logger, function and diagram
 * window, opens and closes those windows while a view is restored, and gives access to each
 * diagram window's state through a cached adapter per slot. Placement crosses over in twips and is
 * converted to and from pixels here. The object also acts as the format's connection list unless
 * another is passed in; it remembers by name the connection a restore selected, and the next open
 * or load clears that choice.
 */
#include "app/ui/AnsichtAnbindung.h"

#include "app/FensterListen.h"
#include "app/Hauptsteuerung.h"
#include "arbeitsbereich/Arbeitsbereich.h"
#include "app/ui/KindFensterVerwaltung.h"
#include "app/ui/LoggerFensterVerwaltung.h"
#include "app/ui/MDI.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "diagrams/ui/frm_Diagramm.h"
#include "dialogs/ui/RanconnListe.h"
#include "functions/ui/frm_Funktion.h"
#include "logger/LoggerSitzung.h"
#include "logger/ui/frm_Logger.h"
#include "plotvane/Diagram.h"
#include "ranconn/CL_Connections.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>

namespace {

// Placement in twips, as a view file keeps it: 15 twips a pixel.
constexpr int TwipsJePixel = 15;

// Converts the widget's pixel geometry to twips and folds the two flags into one state, with
// minimised winning over maximised; a window at x 100 px is stored with left 1500.
AnsichtFenster::Lage lageVon(const QWidget *w, bool minimiert, bool maximiert)
{
    AnsichtFenster::Lage l;
    l.zustand = minimiert ? AnsichtFenster::Minimiert : maximiert ? AnsichtFenster::Maximiert : AnsichtFenster::Normal;
    const QRect r = w->geometry();
    l.top = r.y() * TwipsJePixel;
    l.left = r.x() * TwipsJePixel;
    l.width = r.width() * TwipsJePixel;
    l.height = r.height() * TwipsJePixel;
    return l;
}

// For a maximised or minimised state the window is only shown that way and the stored rectangle is
// not applied; otherwise each field that is not Fehlt replaces the matching edge or size,
// converted back to pixels.
void lageAnwenden(QWidget *w, const AnsichtFenster::Lage &l)
{
    if (l.zustand == AnsichtFenster::Maximiert) {
        w->showMaximized();
        return;
    }
    if (l.zustand == AnsichtFenster::Minimiert) {
        w->showMinimized();
        return;
    }
    // Returns to the normal state first, so the rectangle set below is the one the window takes.
    if (w->isMaximized() || w->isMinimized())
        w->showNormal();
    QRect r = w->geometry();
    // Integer division drops the remainder, so 1507 twips become 100 px.
    const auto px = [](int twips) { return twips / TwipsJePixel; };
    if (l.left != AnsichtFenster::Fehlt)
        r.moveLeft(px(l.left));
    if (l.top != AnsichtFenster::Fehlt)
        r.moveTop(px(l.top));
    if (l.width != AnsichtFenster::Fehlt)
        r.setWidth(std::max(px(l.width), 50));
    if (l.height != AnsichtFenster::Fehlt)
        r.setHeight(std::max(px(l.height), 50));
    w->setGeometry(r);
}

} // namespace

// A diagram window's view state: its control's members, the toggles through
// the window's menu commands (their check marks follow).
class AnsichtAnbindung::Diagramm final : public DiagrammAnsicht
{
public:
    explicit Diagramm(frm_Diagramm *d) : m_d(d) {}
    // Called on each lookup, because the slot may hold a different window than when the adapter
    // was made.
    void setzen(frm_Diagramm *d) { m_d = d; }

    QString Titel() const override { return m_d->MyName(); }
    bool ShowToolbar() const override { return c().ShowToolbar(); }
    void setShowToolbar(bool an) override
    {
        c().setShowToolbar(an);
        // Each setter is followed by CheckMenues so the window's menu check marks match the
        // changed state.
        m_d->CheckMenues();
    }
    bool IsShowingCursor() const override { return c().IsShowingCursor(); }
    bool IsShowingLegend() const override { return c().IsShowingLegend(); }
    bool IsShowingSymbols() const override { return c().IsShowingSymbols(); }
    void ToggleCursor() override
    {
        c().ToggleCursor();
        m_d->CheckMenues();
    }
    void ToggleLegende() override
    {
        c().ToggleLegende();
        m_d->CheckMenues();
    }
    void SetSymbole(bool an) override
    {
        // The control receives -1 for on and 0 for off.
        c().SetSymbole(an ? -1 : 0);
        m_d->CheckMenues();
    }
    bool ZoomedX() const override { return m_d->ZoomedX(); }
    bool Zoomed(short g) const override { return m_d->Zoomed(g); }
    double Tmin() const override { return m_d->Tmin(); }
    double Tmax() const override { return m_d->Tmax(); }
    double Ymin(short g) const override { return m_d->Ymin(g); }
    double Ymax(short g) const override { return m_d->Ymax(g); }
    bool ZoomErweitert(short g, double tmin, double tmax, double ymin, double ymax) override
    {
        return m_d->ZoomErweitert(g, tmin, tmax, ymin, ymax);
    }
    short LabelCount() const override { return c().LabelCount(); }
    QString LabelText(short i) const override { return c().LabelText(i); }
    short LabelGroup(short i) const override { return c().LabelGroup(i); }
    short LabelSeries(short i) const override { return c().LabelSeries(i); }
    int LabelPoint(short i) const override { return c().LabelPoint(i); }
    bool LabelAdd(short g, short k, int punkt, const QString &text) override
    {
        const bool ok = c().LabelAdd(g, k, punkt, text);
        m_d->CheckMenues();
        return ok;
    }

private:
    // Requires the window's Diagram1 to exist whenever the adapter is used.
    plotvane::Diagram &c() const { return *m_d->Diagram1; }
    frm_Diagramm *m_d;
};

AnsichtAnbindung::AnsichtAnbindung(Kontext &ctx, FensterListen &listen, Hauptsteuerung &steuerung, MDI &mdi,
                                   LoggerFensterVerwaltung &logger, KindFensterVerwaltung &kind,
                                   AnsichtVerbindung *verbindung)
    : m_ctx(ctx), m_listen(listen), m_steuerung(steuerung), m_mdi(mdi), m_logger(logger), m_kind(kind),
      m_dialog(&mdi), m_format(ctx, listen.arbeit(), *this, verbindung ? verbindung : this)
{
    // The format keeps a pointer to the file dialog member, which lives as long as this object.
    m_format.dialog = &m_dialog;
}

AnsichtAnbindung::~AnsichtAnbindung() = default;

void AnsichtAnbindung::befehlSpeichern()
{
    m_format.AnsichtSpeichern();
}

void AnsichtAnbindung::befehlOeffnen()
{
    // A new view starts with no connection chosen, so oeffnen uses the list's current entry unless
    // the view picks one through waehlen.
    m_gewaehlt.clear();
    m_format.AnsichtOeffnen();
    menuesPruefen();
}

void AnsichtAnbindung::befehlLaden(const QString &pfad)
{
    m_gewaehlt.clear();
    // A file in a foreign format shows a warning; the menus are rechecked in either case.
    if (m_format.AnsichtLaden(pfad) == Ansichtformat::Fremd)
        m_ctx.ZeigeMeldung(m_ctx.Text(Ansichtformat::TextFormat), mb::OkOnly | mb::Exclamation,
                           m_ctx.Text(Ansichtformat::TextDateiOeffnen));
    menuesPruefen();
}

// --- placement

QWidget *AnsichtAnbindung::fenster(Art art, int slot) const
{
    QWidget *w = nullptr;
    switch (art) {
    case Art::Logger: w = m_logger.fenster(slot); break;
    case Art::Funktion: w = m_kind.funktionsFenster(slot); break;
    case Art::Diagramm: w = m_kind.diagrammFenster(slot); break;
    }
    if (!w)
        return nullptr;
    // the work area's frame around it carries the placement
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    // Falls back to the widget itself when it has no sub-window frame.
    return sub ? static_cast<QWidget *>(sub) : w;
}

AnsichtFenster::Lage AnsichtAnbindung::hauptfenster() const
{
    return lageVon(&m_mdi, m_mdi.isMinimized(), m_mdi.isMaximized());
}

void AnsichtAnbindung::hauptfensterSetzen(const Lage &lage)
{
    lageAnwenden(&m_mdi, lage);
}

AnsichtFenster::Lage AnsichtAnbindung::lage(Art art, int slot) const
{
    const QWidget *w = fenster(art, slot);
    // A slot without a window gives a default Lage.
    return w ? lageVon(w, w->isMinimized(), w->isMaximized()) : Lage{};
}

void AnsichtAnbindung::lageSetzen(Art art, int slot, const Lage &lage)
{
    if (QWidget *w = fenster(art, slot))
        lageAnwenden(w, lage);
}

int AnsichtAnbindung::tab(Art art, int slot) const
{
    // Only logger and function windows have tab pages; diagram windows and empty slots give -1.
    if (art == Art::Logger)
        if (const frm_Logger *f = m_logger.fenster(slot))
            return f->register_()->currentIndex();
    if (art == Art::Funktion)
        if (const frm_Funktion *f = m_kind.funktionsFenster(slot))
            return f->Register->currentIndex();
    return -1;
}

void AnsichtAnbindung::tabSetzen(Art art, int slot, int seite)
{
    QTabWidget *t = nullptr;
    if (art == Art::Logger)
        if (frm_Logger *f = m_logger.fenster(slot))
            t = f->register_();
    if (art == Art::Funktion)
        if (frm_Funktion *f = m_kind.funktionsFenster(slot))
            t = f->Register;
    // A page beyond the tab count or a disabled page leaves the current page as it is.
    if (t && seite < t->count() && t->isTabEnabled(seite))
        t->setCurrentIndex(seite);
}

// --- windows

bool AnsichtAnbindung::alleSchliessen()
{
    // diagram and function windows first (a function window may refuse),
    // then the logger windows with their questions
    if (!m_steuerung.kindFensterSchliessen())
        return false;
    m_mdi.mdiArea()->closeAllSubWindows();
    // Pending deletions and events are handled before the lists are checked, so a window that
    // agreed to close no longer counts as open.
    ereignisse();
    // The cached adapters point at diagram windows that were just closed.
    m_diagramme.clear();
    // Returns false if any function slot is still open, otherwise true only when FensterOffen
    // reports no window.
    for (int i = 1; i <= m_listen.funktionObergrenze(); ++i)
        if (m_listen.funktionOffen(i))
            return false;
    return !m_listen.FensterOffen();
}

void AnsichtAnbindung::ereignisse()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void AnsichtAnbindung::loggerZeigen(int slot, bool aktiv)
{
    frm_Logger *f = m_logger.zeigen(slot);
    if (!f)
        return;
    // a data file: everything it holds shown, as when the file is opened
    if (const LoggerSitzung *s = m_listen.arbeit().logger(slot); s && !s->live())
        m_logger.zeigeDaten(slot);
    f->CheckMenues();
    // Only an active window becomes AktivesLoggerFenster and gets the focus; menus and connection
    // state are rechecked either way.
    if (aktiv) {
        m_steuerung.AktivesLoggerFenster = slot;
        m_logger.fokussiere(slot);
    }
    m_steuerung.PruefeMenues();
    m_steuerung.PruefeAnschluss();
}

int AnsichtAnbindung::neueFunktion()
{
    return m_kind.NeuesFunktionsFenster(QString(), false);
}

int AnsichtAnbindung::funktionsDatei(const QString &pfad)
{
    return m_kind.NeuesFunktionsFenster(pfad, false);
}

int AnsichtAnbindung::neuesDiagramm(const QString &name)
{
    return m_kind.NeuesDiagrammFenster(name);
}

DiagrammAnsicht *AnsichtAnbindung::diagrammAnsicht(int slot)
{
    frm_Diagramm *d = m_kind.diagrammFenster(slot);
    // A slot without a window drops any cached adapter, so none stays cached for a closed window.
    if (!d) {
        m_diagramme.erase(slot);
        return nullptr;
    }
    // One adapter per slot, created on first use and reused; the returned pointer stays valid
    // until that slot is erased or alleSchliessen clears the map.
    auto &a = m_diagramme[slot];
    if (!a)
        a = std::make_unique<Diagramm>(d);
    a->setzen(d);
    return a.get();
}

void AnsichtAnbindung::schliessen(Art art, int slot)
{
    if (art == Art::Funktion) {
        if (frm_Funktion *f = m_kind.funktionsFenster(slot))
            f->entladen();
    } else if (art == Art::Diagramm) {
        // The adapter is removed before the window closes, so it cannot be reached pointing at a
        // closed window.
        m_diagramme.erase(slot);
        if (frm_Diagramm *d = m_kind.diagrammFenster(slot))
            d->schliessen();
    } else {
        // Any other kind is a logger and is unloaded by slot.
        m_logger.entladen(slot);
    }
}

QString AnsichtAnbindung::caption(Art art, int slot) const
{
    const QWidget *w = nullptr;
    switch (art) {
    case Art::Logger: w = m_logger.fenster(slot); break;
    case Art::Funktion: w = m_kind.funktionsFenster(slot); break;
    case Art::Diagramm: w = m_kind.diagrammFenster(slot); break;
    }
    return w ? w->windowTitle() : QString();
}

void AnsichtAnbindung::auslesen()
{
    // Nothing happens when no read-out dialog is set.
    if (Auslesen)
        Auslesen();
}

void AnsichtAnbindung::menuesPruefen()
{
    m_steuerung.PruefeMenues();
    m_steuerung.PruefeAnschluss();
}

// --- the connection list

QString AnsichtAnbindung::name() const
{
    // A fresh list object is built on each call, and its current entry is reported.
    ranconn::CL_Connections liste;
    return liste.GetName();
}

int AnsichtAnbindung::port() const
{
    ranconn::CL_Connections liste;
    return liste.GetPort();
}

bool AnsichtAnbindung::waehlen(const QString &name)
{
    ranconn::CL_Connections liste;
    // An unknown name returns false and keeps the earlier choice.
    if (!liste.SetConnection(name))
        return false;
    m_gewaehlt = name;
    return true;
}

int AnsichtAnbindung::oeffnen()
{
    BusVerbindung *v = m_ctx.verbindung;
    // Gives -1 when the context has no bus connection.
    if (!v)
        return -1;
    ranconn::CL_Connections liste;
    // Selects the connection a restore chose; without one the list's current entry is used.
    if (!m_gewaehlt.isEmpty())
        liste.SetConnection(m_gewaehlt);
    RanconnListe l(liste);
    // a connection no window uses any more ends before another opens
    m_steuerung.PruefeAnschluss();
    if (m_ctx.bus)
        m_ctx.bus->SetAdditionalDelay(l.GetAdditionalDelay());
    v->ModemInitString = l.GetRemoteInitString();
    // A local entry opens only its port and converter.
    if (!l.GetConnectionIsRemote())
        return v->OeffneAnschluss(l.GetPort(), l.GetConverter());
    // A saved password goes out without asking; one the credential store does
    // not give out is said so when dialling, and the dialog asks.
    QString gespeichert;
    // mitPasswort is true for any stored state other than Keins; the clear text is wiped right
    // away, because only the flag is passed on.
    const bool mitPasswort = l.GespeichertesPasswort(gespeichert) != Anschlussliste::PasswortStand::Keins;
    gespeichert.fill(QLatin1Char('\0'));
    QString nummer = l.GetNumber();
    return v->OeffneFernverbindung(l.GetPort(), l.GetConverter(), nummer, l.GetName(), l.GetAutoOffHookEnabled(),
                                   l.GetAutoOffHookTime(), true, mitPasswort);
}
