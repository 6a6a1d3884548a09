/*
 * Owns the function and diagram child windows of the MDI area and stands between them and the main
 * window. Each open window has an entry, FunktionsEintrag or DiagrammEintrag, held in a map keyed
 * by slot. FensterListen keeps a plain pointer to that entry, and the workspace a pointer to the
 * window's model or diagram, so an entry is erased only together with its list slot. Windows reach
 * the main window's buttons, commands and state through this object. They report activation and
 * closing through aktiviert and geschlossen, which update Hauptsteuerung and re-evaluate its
 * menus. A slot lookup succeeds only while both the map and FensterListen hold it open.
 */
#include "app/ui/KindFensterVerwaltung.h"

#include "app/FensterListen.h"
#include "app/Hauptsteuerung.h"
#include "app/ui/LoggerFensterVerwaltung.h"
#include "app/ui/MDI.h"
#include "arbeitsbereich/Arbeitsbereich.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "diagrams/LoggerSerie.h"
#include "diagrams/ui/frm_Diagramm.h"
#include "diagrams/ui/frm_DiagrammOeffnen.h"
#include "functions/ui/frm_Funktion.h"
#include "logger/LoggerSitzung.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

// The windows in the main window's lists, as its timer and menus see them.
class KindFensterVerwaltung::FunktionsEintrag final : public FunktionsFensterInfo
{
public:
    // fenster is a QPointer, so it turns null once the window is destroyed; every method checks it
    // and then acts as if nothing is left.
    explicit FunktionsEintrag(frm_Funktion *f) : fenster(f) {}
    void entladen() override
    {
        if (fenster)
            fenster->entladen();
    }
    bool schliessenAnfragen() override
    {
        if (!fenster)
            return true;
        // Closing the MDI frame, when there is one, removes the whole sub-window. close returns
        // false when the window refuses, and that result is passed on.
        QWidget *rahmen = fenster->parentWidget();
        return rahmen ? rahmen->close() : fenster->close();
    }
    bool vorBeendenFragen() override { return !fenster || fenster->vorBeendenFragen(); }
    void fragenVergessen() override
    {
        if (fenster)
            fenster->fragenVergessen();
    }
    QString caption() const override { return fenster ? fenster->caption() : QString(); }
    void setzeVerbindungsMenueAktiv(bool aktiv) override
    {
        if (fenster)
            fenster->setzeVerbindungsMenueAktiv(aktiv);
    }
    long datenSaetze() const override
    {
        // The record count is reported only when the model has at least one series; otherwise it
        // is 0.
        return fenster && fenster->modell().P_Daten_Serien() > 0 ? fenster->modell().P_Daten_Datensaetze() : 0;
    }
    bool speichernAktiv() const override { return fenster && fenster->speichernAktiv(); }

    QPointer<frm_Funktion> fenster;
};

class KindFensterVerwaltung::DiagrammEintrag final : public DiagrammFensterInfo
{
public:
    explicit DiagrammEintrag(frm_Diagramm *d) : fenster(d) {}
    void entladen() override
    {
        // A diagram is unloaded by closing it through its own schliessen.
        if (fenster)
            fenster->schliessen();
    }
    bool schliessenAnfragen() override
    {
        if (!fenster)
            return true;
        QWidget *rahmen = fenster->parentWidget();
        return rahmen ? rahmen->close() : fenster->close();
    }
    QString caption() const override { return fenster ? fenster->caption() : QString(); }
    // Diagrams ignore the flag and only re-check their menus.
    void setzeVerbindungsMenueAktiv(bool) override
    {
        if (fenster)
            fenster->CheckMenues();
    }

    QPointer<frm_Diagramm> fenster;
};

KindFensterVerwaltung::KindFensterVerwaltung(Kontext &ctx, FensterListen &listen, Hauptsteuerung &steuerung, MDI &mdi,
                                             LoggerFensterVerwaltung &logger)
    : m_ctx(ctx), m_listen(listen), m_steuerung(steuerung), m_mdi(mdi), m_logger(logger), m_dateiDialog(&mdi),
      m_exportDialog(ctx, &mdi)
{
    // When no sub-window becomes active, sub is null and nothing is called.
    connect(mdi.mdiArea(), &QMdiArea::subWindowActivated, this, [](QMdiSubWindow *sub) {
        QWidget *w = sub ? sub->widget() : nullptr;
        if (auto *f = qobject_cast<frm_Funktion *>(w))
            f->aktivieren();
        else if (auto *d = qobject_cast<frm_Diagramm *>(w))
            d->aktivieren();
    });
}

KindFensterVerwaltung::~KindFensterVerwaltung()
{
    // Windows still open go now, while they can still report it here.
    QList<QPointer<QWidget>> fenster;
    // The windows to delete are gathered first, because a deleted window can report its closing
    // through geschlossen, which erases entries from these maps. Deleting while walking the maps
    // would break the loop.
    for (const auto &[slot, e] : m_funktionen)
        if (e->fenster)
            fenster << (e->fenster->parentWidget() ? e->fenster->parentWidget() : e->fenster.data());
    for (const auto &[slot, e] : m_diagramme)
        if (e->fenster)
            fenster << (e->fenster->parentWidget() ? e->fenster->parentWidget() : e->fenster.data());
    // A QPointer turns null when an earlier delete in this loop already took that widget, and
    // deleting null does nothing.
    for (const QPointer<QWidget> &w : fenster)
        delete w.data();
}

frm_Funktion *KindFensterVerwaltung::funktionsFenster(int slot) const
{
    const auto it = m_funktionen.find(slot);
    // Gives null when the map has no entry, when FensterListen no longer holds the slot open, or
    // when the window is already gone.
    return it == m_funktionen.end() || !m_listen.funktionOffen(slot) ? nullptr : it->second->fenster.data();
}

frm_Diagramm *KindFensterVerwaltung::diagrammFenster(int slot) const
{
    const auto it = m_diagramme.find(slot);
    return it == m_diagramme.end() || !m_listen.diagrammOffen(slot) ? nullptr : it->second->fenster.data();
}

void KindFensterVerwaltung::zeigen(QWidget *fenster, const QList<QMenu *> &menues)
{
    QMdiSubWindow *sub = m_mdi.kindHinzufuegen(fenster);
    // Activating the sub-window emits subWindowActivated, which the constructor turns into the
    // window's aktivieren call.
    sub->setWindowIcon(m_mdi.windowIcon());
    m_mdi.setzeKindMenue(fenster, menues);
    m_mdi.kindZeigen(sub, fenster->size());
    m_mdi.mdiArea()->setActiveSubWindow(sub);
}

int KindFensterVerwaltung::NeuesFunktionsFenster(const QString &datei, bool ersteSerieFragen)
{
    const int slot = m_listen.NeuerFunktionsSlot();
    // A slot below 1 means no free function slot, and 0 is returned as "no window".
    if (slot < 1)
        return 0;
    auto *f = new frm_Funktion(m_ctx, *this, *this, slot);
    f->setzeDialoge(&m_dateiDialog, &m_exportDialog);
    auto eintrag = std::make_unique<FunktionsEintrag>(f);
    // The list and the workspace are given their pointers before the map takes the entry. The
    // unique_ptr move does not move the entry object, so the list's pointer stays valid.
    m_listen.funktion(slot).fenster = eintrag.get();
    m_listen.arbeit().setzeFunktion(slot, &f->modell());
    m_funktionen[slot] = std::move(eintrag);
    // If the file fails to load, all three registrations are undone and the window is deleted, so
    // nothing is left pointing at it.
    if (!datei.isEmpty() && !f->dateiLaden(datei)) {
        m_listen.funktionEntladen(slot);
        m_funktionen.erase(slot);
        delete f;
        return 0;
    }
    if (datei.isEmpty())
        f->modell().setzeUngespeichert(true);   // a new window counts as unsaved
    if (m_ctx.einstellungen) {
        m_ctx.einstellungen->MenueAnmelden(f);
        // The window is unregistered from the settings menus when it is destroyed; f is only used
        // as a key there.
        connect(f, &QObject::destroyed, this, [this, f] {
            if (m_ctx.einstellungen)
                m_ctx.einstellungen->MenueAbmelden(f);
        });
        m_ctx.einstellungen->RefreshRecentFileMenus();
    }
    zeigen(f, f->menues());
    m_steuerung.PruefeMenues();
    // a new window asks for its first series at once
    if (datei.isEmpty() && ersteSerieFragen)
        QTimer::singleShot(0, f, [f] { f->SeriesAdd(); });
    return slot;
}

void KindFensterVerwaltung::neueFunktion()
{
    NeuesFunktionsFenster();
}

void KindFensterVerwaltung::neuesDiagramm()
{
    // Slot 0 opens the diagram dialog in its mode for a new diagram.
    diagrammDialog(0);
}

bool KindFensterVerwaltung::funktionsFensterVorholen(const QString &pfad)
{
    for (const auto &[slot, e] : m_funktionen)
        if (frm_Funktion *f = funktionsFenster(slot); f && f->caption() == pfad) {
            if (auto *sub = qobject_cast<QMdiSubWindow *>(f->parentWidget()))
                m_mdi.mdiArea()->setActiveSubWindow(sub);
            return true;
        }
    return false;
}

void KindFensterVerwaltung::funktionsDateiFensterOeffnen(const QString &pfad)
{
    NeuesFunktionsFenster(pfad);
}

QList<DatenEmpfaenger *> KindFensterVerwaltung::empfaenger()
{
    QList<DatenEmpfaenger *> liste;
    // Open diagrams come before function models in the list; closed slots are skipped.
    for (const auto &[slot, e] : m_diagramme)
        if (frm_Diagramm *d = diagrammFenster(slot))
            liste << d;
    for (const auto &[slot, e] : m_funktionen)
        if (frm_Funktion *f = funktionsFenster(slot))
            liste << &f->modell();
    return liste;
}

void KindFensterVerwaltung::speichern(int slot)
{
    if (frm_Funktion *f = funktionsFenster(slot))
        f->mnu_DSpeichern_Click();
}

bool KindFensterVerwaltung::diagrammeSchliessen(int loggerSlot)
{
    QList<frm_Diagramm *> zu;
    // Matching diagrams are collected first, because schliessen can lead to geschlossen erasing
    // entries from m_diagramme. The result is always true.
    for (const auto &[slot, e] : m_diagramme)
        if (frm_Diagramm *d = diagrammFenster(slot); d && diagramme::zeigtQuelle(*d, DiagrammZiel::LoggerQuelle, loggerSlot))
            zu << d;
    for (frm_Diagramm *d : zu)
        d->schliessen();
    return true;
}

// --- Fensterzugang

int KindFensterVerwaltung::loggerObergrenze() const
{
    return m_listen.loggerObergrenze();
}

const LoggerModell *KindFensterVerwaltung::loggerModell(int slot) const
{
    // Without an open slot no session is looked up, and the result is null.
    const LoggerSitzung *s = m_listen.loggerOffen(slot) ? m_listen.arbeit().logger(slot) : nullptr;
    return s ? &s->modell() : nullptr;
}

QString KindFensterVerwaltung::loggerCaption(int slot) const
{
    return m_listen.loggerOffen(slot) ? m_listen.logger(slot).fenster->caption() : QString();
}

bool KindFensterVerwaltung::loggerZeigeDiagramm(int slot, int diagramm, int kanal)
{
    const LoggerModell *m = loggerModell(slot);
    DiagrammZiel *d = this->diagramm(diagramm);
    // Gives false when either the logger model or the diagram is missing; otherwise returns the
    // result of showing the channel.
    return m && d && diagramme::LoggerKanalZeigen(*d, *m, m->MyIndex, kanal);
}

int KindFensterVerwaltung::funktionObergrenze() const
{
    return m_listen.funktionObergrenze();
}

FunktionsFensterModell *KindFensterVerwaltung::funktion(int slot)
{
    frm_Funktion *f = funktionsFenster(slot);
    return f ? &f->modell() : nullptr;
}

int KindFensterVerwaltung::diagrammObergrenze() const
{
    return m_listen.diagrammObergrenze();
}

DiagrammZiel *KindFensterVerwaltung::diagramm(int slot)
{
    return diagrammFenster(slot);
}

int KindFensterVerwaltung::NeuesDiagrammFenster(const QString &name)
{
    const int slot = m_listen.NeuerDiagrammSlot();
    if (slot < 1)
        return 0;
    auto *d = new frm_Diagramm(m_ctx, *this, slot, name);
    // Each new diagram window overwrites the stored version text with its own.
    m_diagrammVersion = d->versionString();
    auto eintrag = std::make_unique<DiagrammEintrag>(d);
    m_listen.diagramm(slot).fenster = eintrag.get();
    // The diagram window itself is what the workspace holds for this slot.
    m_listen.arbeit().setzeDiagramm(slot, d);
    m_diagramme[slot] = std::move(eintrag);
    if (m_ctx.einstellungen) {
        m_ctx.einstellungen->MenueAnmelden(d);
        connect(d, &QObject::destroyed, this, [this, d] {
            if (m_ctx.einstellungen)
                m_ctx.einstellungen->MenueAbmelden(d);
        });
        m_ctx.einstellungen->RefreshRecentFileMenus();
    }
    zeigen(d, d->menues());
    return slot;
}

int KindFensterVerwaltung::naechsterDiagrammSlot() const
{
    return m_listen.arbeit().naechsterDiagrammSlot();
}

// --- what the windows need of the main window

bool KindFensterVerwaltung::knopfSichtbar(int position) const
{
    // Toolbar questions by position are answered by the logger-window manager.
    return m_logger.knopfSichtbar(position);
}

QString KindFensterVerwaltung::grauGrund(int position) const
{
    return m_logger.grauGrund(position);
}

bool KindFensterVerwaltung::knopfAktiv(int position) const
{
    return m_logger.knopfAktiv(position);
}

bool KindFensterVerwaltung::verbindungsMenueAktiv() const
{
    return m_steuerung.verbindungsMenueAktiv;
}

namespace {
// Each child-window command maps to the logger command of the same name, so both sides share one
// command set.
LoggerFensterUmgebung::Befehl alsLoggerBefehl(KindFensterUmgebung::Befehl b)
{
    using K = KindFensterUmgebung::Befehl;
    using L = LoggerFensterUmgebung::Befehl;
    switch (b) {
    case K::Oeffnen: return L::Oeffnen;
    case K::AnsichtOeffnen: return L::AnsichtOeffnen;
    case K::AnsichtSpeichern: return L::AnsichtSpeichern;
    case K::Beenden: return L::Beenden;
    case K::Verbinden: return L::Verbinden;
    case K::Starten: return L::Starten;
    case K::Stoppen: return L::Stoppen;
    case K::Lesen: return L::Lesen;
    case K::NeueFunktion: return L::NeueFunktion;
    case K::NeuesDiagramm: return L::NeuesDiagramm;
    case K::Anschluss: return L::Anschluss;
    case K::Autoread: return L::Autoread;
    case K::Sprache: return L::Sprache;
    case K::Info: return L::Info;
    case K::Vertikal: return L::Vertikal;
    case K::Horizontal: return L::Horizontal;
    case K::Kaskade: return L::Kaskade;
    case K::Symbole: return L::Symbole;
    case K::Trennen: return L::Trennen;
    case K::Hilfe: return L::Hilfe;
    }
    // A value outside the listed cases falls back to Info.
    return L::Info;
}
} // namespace

bool KindFensterVerwaltung::befehlVorhanden(Befehl b) const
{
    return m_logger.befehlVorhanden(alsLoggerBefehl(b));
}

void KindFensterVerwaltung::befehl(Befehl b)
{
    m_logger.befehl(alsLoggerBefehl(b));
}

bool KindFensterVerwaltung::befehlErlaubt()
{
    return m_steuerung.befehlErlaubt();
}

void KindFensterVerwaltung::zuletztOeffnen(const QString &pfad)
{
    m_logger.zuletztOeffnen(pfad);
}

void KindFensterVerwaltung::aktiviert(Art art, int slot)
{
    // A function or diagram window becomes the active window, so no logger is active; the logger
    // buttons are switched off before the connection and menu checks.
    m_steuerung.LoggerIsActiveForm = 0;
    m_steuerung.aktiv = {art == Art::Funktion ? Hauptsteuerung::FensterArt::Funktion : Hauptsteuerung::FensterArt::Diagramm,
                         slot};
    m_steuerung.LoggerButtonsAus();
    m_steuerung.PruefeAnschluss();
    m_steuerung.PruefeMenues();
}

void KindFensterVerwaltung::geschlossen(Art art, int slot, const void *wer)
{
    if (art == Art::Funktion) {
        const auto it = m_funktionen.find(slot);
        // wer is only compared with the stored window pointer and never dereferenced.
        if (it == m_funktionen.end() || it->second->fenster.data() != wer)
            return;   // the slot belongs to another window by now
        m_listen.funktionEntladen(slot);
        m_funktionen.erase(it);
    } else {
        const auto it = m_diagramme.find(slot);
        if (it == m_diagramme.end() || it->second->fenster.data() != wer)
            return;
        m_listen.diagrammEntladen(slot);
        m_diagramme.erase(it);
        // the main window evaluates these two again
        m_steuerung.knoepfe[knopf::Diagram].aktiv = false;
        m_steuerung.knoepfe[knopf::Print].aktiv = false;
    }
    const Hauptsteuerung::FensterArt fa =
        art == Art::Funktion ? Hauptsteuerung::FensterArt::Funktion : Hauptsteuerung::FensterArt::Diagramm;
    // The active mark is cleared only when it pointed at this very window.
    if (m_steuerung.aktiv.art == fa && m_steuerung.aktiv.index == slot)
        m_steuerung.aktiv = {};
    m_steuerung.LoggerButtonsAus();
    m_steuerung.PruefeAnschluss();
    m_steuerung.PruefeMenues();
}

void KindFensterVerwaltung::setzeUngespeichert(int, bool)
{
    // The workspace asks the function document for its own mark.
}

void KindFensterVerwaltung::diagrammDialog(int slot)
{
    // The dialog runs modally; its version text is stored before it opens, and the menus are
    // re-evaluated after it closes.
    frm_DiagrammOeffnen dialog(m_ctx, *this, slot == 0, slot, &m_mdi);
    m_kurvenVersion = dialog.versionString();
    dialog.exec();
    m_steuerung.PruefeMenues();
}
