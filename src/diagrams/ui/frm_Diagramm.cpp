/*
 * A window holding one plotvane::Diagram, which the rest of the program drives through the
 * forwarding members here. The constructor builds the control, reroutes its toolbar Remove to
 * serienEntfernen, ties the control's signals to the menu ticks and builds the menus through
 * KindMenues. Closing is reported to the environment by closeEvent, or by the destructor when no
 * close event came first. Query members turn the control's QVariant results into plain values,
 * with -1 where there is no source. New logger data can leave the control in batch mode for a
 * source module until that module's series are refreshed.
 */
#include "diagrams/ui/frm_Diagramm.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "diagrams/KindFensterUmgebung.h"
#include "diagrams/LoggerSerie.h"
#include "diagrams/ui/KindMenues.h"
#include "plotvane/Diagram.h"
#include "plotvane/frm_DiagrammLoeschen.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

frm_Diagramm::frm_Diagramm(Kontext &ctx, KindFensterUmgebung &umgebung, int slot, const QString &name, QWidget *eltern)
    : QWidget(eltern), m_ctx(ctx), m_umgebung(umgebung), m_slot(slot)
{
    setObjectName(QStringLiteral("frm_Diagramm"));
    // Title text 10 followed by the slot number: slot 3 gives "<text 10> 3".
    setWindowTitle(ctx.Text(10) + QLatin1Char(' ') + QString::number(slot));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    Diagram1 = new plotvane::Diagram(this);
    Diagram1->setObjectName(QStringLiteral("Diagram1"));
    Diagram1->SetLanguage(short(ctx.Sprachbasis));
    Diagram1->setTitel(name);
    lay->addWidget(Diagram1);

    // The control's own removal closes the window it lives in when nothing
    // is left; in a work area that would be the main window. The toolbar's
    // Remove goes through this window's removal instead.
    if (QAction *entfernen = Diagram1->werkzeug(QStringLiteral("Remove"))) {
        // Passing nullptr as the slot removes every connection from triggered to Diagram1, while
        // connections to other receivers stay.
        disconnect(entfernen, &QAction::triggered, Diagram1, nullptr);
        connect(entfernen, &QAction::triggered, this, &frm_Diagramm::serienEntfernen);
    }
    // Add Series from the control waits while commands are refused, then opens the series dialog
    // for this slot.
    connect(Diagram1, &plotvane::Diagram::AddSeriesButton, this, [this] {
        if (m_umgebung.befehlErlaubt())
            m_umgebung.diagrammDialog(m_slot);
    });
    // Labels decide whether Delete Labels is visible, so a change of labels reruns the whole menu
    // check.
    connect(Diagram1, &plotvane::Diagram::LabelsChanged, this, &frm_Diagramm::CheckMenues);
    connect(Diagram1, &plotvane::Diagram::CursorChanged, this, &frm_Diagramm::hakenSetzen);
    connect(Diagram1, &plotvane::Diagram::SymbolsChanged, this, &frm_Diagramm::hakenSetzen);
    connect(Diagram1, &plotvane::Diagram::LegendChanged, this, &frm_Diagramm::hakenSetzen);
    menuesAufbauen();
    // hakenSetzen uses the menu actions, so it can only run after menuesAufbauen.
    hakenSetzen();
    resize(760, 500);
}

frm_Diagramm::~frm_Diagramm()
{
    // Reports only when closeEvent has not already done so, so a window destroyed without a close
    // event still frees its slot and a closed one is not reported twice.
    if (!m_geschlossen)
        m_umgebung.geschlossen(KindFensterUmgebung::Art::Diagramm, m_slot, this);
}

void frm_Diagramm::closeEvent(QCloseEvent *e)
{
    // the slot is free only once the window has really closed
    e->accept();
    m_geschlossen = true;
    m_umgebung.geschlossen(KindFensterUmgebung::Art::Diagramm, m_slot, this);
}

void frm_Diagramm::menuesAufbauen()
{
    m_menues = new KindMenues(m_ctx, m_umgebung, this);
    KindMenues &k = *m_menues;
    using B = KindFensterUmgebung::Befehl;
    QMenu *datei = k.datei;
    mnu_DOeffnen = k.befehl(datei, 102, B::Oeffnen);
    // Close goes through schliessen, so in a work area the sub-window frame closes as well.
    mnu_DSchliessen = k.eintrag(datei, 105, [this] { schliessen(); });
    datei->addSeparator();
    mnu_DProjektOeffnen = k.befehl(datei, 110, B::AnsichtOeffnen);
    mnu_DProjektSpeichern = k.befehl(datei, 111, B::AnsichtSpeichern);
    datei->addSeparator();
    mnu_DDrucken = k.eintrag(datei, 107, [this] { m_umgebung.drucken(KindFensterUmgebung::Art::Diagramm, m_slot); });
    // Recent files and Exit come last in File.
    k.letzteDateienUndEnde(datei);
    mnu_DOeffnen->setShortcut(QKeySequence::Open);
    mnu_DSchliessen->setShortcuts(QKeySequence::Close);
    mnu_DDrucken->setShortcut(QKeySequence::Print);

    QMenu *d = k.diagramm;
    // The diagram menu works on the control; only Add Series waits while a read-out runs.
    const auto steuer = [&](int text, auto aktion) {
        QAction *a = d->addAction(m_ctx.Text(text));
        // The result of befehlErlaubt is ignored: these entries run even when commands are
        // refused, and the call is still made for each.
        connect(a, &QAction::triggered, this, [this, aktion] {
            m_umgebung.befehlErlaubt();
            aktion();
        });
        return a;
    };
    d->addSeparator();
    mnu_DUmbenennen = steuer(190, [this] { Diagram1->Rename(); });
    // Each toggle is followed by re-reading all ticks from the control instead of flipping the
    // entry.
    mnu_DCursor = steuer(189, [this] { Diagram1->ToggleCursor(); hakenSetzen(); });
    mnu_DLegende = steuer(182, [this] { Diagram1->ToggleLegende(); hakenSetzen(); });
    mnu_DSymbole = steuer(183, [this] { Diagram1->ToggleSymbole(); hakenSetzen(); });
    // A checkable action has already changed its checked state when triggered fires, so
    // isChecked() here is the new setting.
    mnu_DToolbar = steuer(193, [this] { Diagram1->setShowToolbar(mnu_DToolbar->isChecked()); });
    for (QAction *a : {mnu_DCursor, mnu_DLegende, mnu_DSymbole, mnu_DToolbar})
        a->setCheckable(true);
    // Only a start value; hakenSetzen in the constructor replaces it with the control's own
    // setting.
    mnu_DToolbar->setChecked(true);
    d->addSeparator();
    mnu_DZoomAlles = steuer(184, [this] { Diagram1->ZoomAll(); });
    mnu_DZoomZurueck = steuer(185, [this] { Diagram1->ZoomZurueck(); });
    d->addSeparator();
    // Unlike the control entries, this one goes through eintrag and waits while commands are
    // refused.
    mnu_DKurvenHinzufuegen = k.eintrag(d, 187, [this] { m_umgebung.diagrammDialog(m_slot); });
    mnu_DKurvenLoeschen = steuer(188, [this] { serienEntfernen(); });
    d->addSeparator();
    mnu_DLabelHinzufuegen = steuer(191, [this] { Diagram1->LabelAddManually(); });
    mnu_DLabelsLoeschen = steuer(192, [this] {
        Diagram1->LabelRemove();
        // The check hides Delete Labels once no label is left.
        CheckMenues();
    });
    d->addSeparator();
    mnu_DSettings = steuer(186, [this] { Diagram1->DialogSettings(); });

    for (QMenu *m : k.alle())
        connect(m, &QMenu::aboutToShow, this, &frm_Diagramm::CheckMenues);
    // File and Diagram get the suffix "Diagramm", so "mnu_Datei" becomes "mnu_DateiDiagramm".
    for (QWidget *w : QList<QWidget *>{k.datei, k.diagramm})
        w->setObjectName(w->objectName() + QStringLiteral("Diagramm"));
}

QList<QMenu *> frm_Diagramm::menues() const
{
    return m_menues->alle();
}

void frm_Diagramm::hakenSetzen()
{
    mnu_DCursor->setChecked(Diagram1->IsShowingCursor());
    mnu_DLegende->setChecked(Diagram1->IsShowingLegend());
    mnu_DSymbole->setChecked(Diagram1->IsShowingSymbols());
    mnu_DToolbar->setChecked(Diagram1->ShowToolbar());
}

void frm_Diagramm::CheckMenues()
{
    // Shared entries first, then this window's own; the ticks are refreshed last.
    m_menues->pruefen();
    using K = KindFensterUmgebung::Knopf;
    mnu_DLabelsLoeschen->setVisible(Diagram1->HasLabels());
    mnu_DDrucken->setVisible(m_ctx.DruckerVorhanden);
    mnu_DDrucken->setEnabled(m_umgebung.druckenVorhanden());
    // The whole Function menu is hidden, not just greyed, when its button is inactive.
    m_menues->funktion->menuAction()->setVisible(m_umgebung.knopfAktiv(K::KnopfFunktion));
    const std::pair<QAction *, KindFensterUmgebung::Befehl> befehle[] = {
        {mnu_DOeffnen, KindFensterUmgebung::Befehl::Oeffnen},
        {mnu_DProjektOeffnen, KindFensterUmgebung::Befehl::AnsichtOeffnen},
        {mnu_DProjektSpeichern, KindFensterUmgebung::Befehl::AnsichtSpeichern},
    };
    for (const auto &[a, b] : befehle)
        a->setEnabled(m_umgebung.befehlVorhanden(b));
    hakenSetzen();
}

void frm_Diagramm::LetzteDateienZeigen(const QStringList &dateien)
{
    m_menues->LetzteDateienZeigen(dateien);
}

QString frm_Diagramm::versionString() const
{
    return Diagram1->VersionString();
}

void frm_Diagramm::aktivieren()
{
    // A control that reported a load error closes instead of announcing its activation.
    if (Diagram1->Ladefehler().toBool()) {
        schliessen();
        return;
    }
    m_umgebung.aktiviert(KindFensterUmgebung::Art::Diagramm, m_slot);
    // Settings may be absent in the context; then the recent-file menus are not refreshed.
    if (m_ctx.einstellungen)
        m_ctx.einstellungen->RefreshRecentFileMenus();
    CheckMenues();
}

void frm_Diagramm::serienEntfernen()
{
    plotvane::frm_DiagrammLoeschen dlg(this);
    // Both groups are always offered, each with series numbered from 1 and the group's unit.
    for (short g = 1; g <= 2; ++g) {
        QStringList eintraege;
        for (int k = 1; k <= NumSeries(g); ++k)
            eintraege << Diagram1->seriesName(g, k);
        dlg.setzeEintraege(g, eintraege, Diagram1->Unit(g));
    }
    dlg.ordneAn();
    if (dlg.exec() == QDialog::Accepted && dlg.DialogOk) {
        // group 2 before group 1, each from its highest series down, so that
        // no removal moves one still to be removed
        for (short g = 2; g >= 1; --g) {
            // For example, selecting series 1 and 3 deletes 3 and then 1. Deleting 1 first would
            // move the old series 3 to position 2.
            QList<int> wahl = dlg.auswahl(g);
            std::sort(wahl.begin(), wahl.end(), std::greater<int>());
            for (int k : wahl)
                Diagram1->SeriesDelete(g, short(k));
        }
    }
    // Runs on Cancel too, so a diagram that already has no groups closes.
    CheckMenues();
    if (NumGroups() == 0)
        schliessen();
}

// --- forwarding members

short frm_Diagramm::NumGroups() const { return Diagram1->NumGroups(); }
// An invalid result from the control turns into 0 series.
int frm_Diagramm::NumSeries(short gruppe) const { return Diagram1->NumSeries(gruppe).toInt(); }
double frm_Diagramm::Tmin() const { return Diagram1->AnsichtTmin().toDouble(); }
double frm_Diagramm::Tmax() const { return Diagram1->AnsichtTmax().toDouble(); }
double frm_Diagramm::Ymin(short achse) const { return Diagram1->AnsichtYmin(achse).toDouble(); }
double frm_Diagramm::Ymax(short achse) const { return Diagram1->AnsichtYmax(achse).toDouble(); }
// A group counts as zoomed at any zoom level above 0.
bool frm_Diagramm::Zoomed(short gruppe) const { return Diagram1->CurrentZoomLevel(gruppe) > 0; }
bool frm_Diagramm::ZoomedX() const { return Diagram1->ZoomedX(); }
QString frm_Diagramm::MyName() const { return Diagram1->Titel(); }

int frm_Diagramm::QuellKanal(short gruppe, short serie) const
{
    const QVariant v = Diagram1->QuellKanal(gruppe, serie);
    // -1 tells callers that the series has no recorded source.
    return v.isValid() ? v.toInt() : -1;
}

int frm_Diagramm::QuellModul(short gruppe, short serie) const
{
    const QVariant v = Diagram1->QuellModul(gruppe, serie);
    return v.isValid() ? v.toInt() : -1;
}

int frm_Diagramm::QuellFormArt(short gruppe, short serie) const
{
    const QVariant v = Diagram1->QuellFormart(gruppe, serie);
    return v.isValid() ? v.toInt() : -1;
}

bool frm_Diagramm::Zoom(short achse, double tmin, double tmax, double ymin, double ymax)
{
    return Diagram1->ZoomExplizit(achse, tmin, tmax, ymin, ymax);
}

bool frm_Diagramm::ZoomErweitert(short achse, double tmin, double tmax, double ymin, double ymax)
{
    return Diagram1->ZoomExplizitErweitert(achse, tmin, tmax, ymin, ymax);
}

bool frm_Diagramm::IsBatched() const { return Diagram1->IsBatched(); }
void frm_Diagramm::setIsBatched(bool an) { Diagram1->setIsBatched(an); }
bool frm_Diagramm::ZoomAll() { return Diagram1->ZoomAll(); }

bool frm_Diagramm::SeriesAdd(const QString &quelle, short formart, short modul, short kanal, int anzahl,
                             const QVector<double> &x, const QVector<double> &y, const QString &einheit,
                             const QString &messart, bool alarm, double alarmMin, double alarmMax)
{
    // counts and indexes are checked before the control sees them
    if (anzahl < 0 || anzahl > x.size() || anzahl > y.size() || modul < 1 || kanal < 1)
        return false;
    const bool ok = Diagram1->SeriesAdd(quelle, formart, modul, kanal, anzahl, x, y, einheit, messart, alarm, alarmMin,
                                        alarmMax);
    // Menus are checked whether the control accepted the series or not.
    CheckMenues();
    return ok;
}

void frm_Diagramm::SeriesUpdate(short formart, short modul, short kanal, int anzahl, const QVector<double> &x,
                                const QVector<double> &y)
{
    if (anzahl < 0 || anzahl > x.size() || anzahl > y.size() || kanal < 1)
        return;
    // the control takes the values of series `kanal` from Y(kanal)
    QVector<QVector<double>> werte(kanal);
    werte[kanal - 1] = y;
    Diagram1->SeriesUpdate(formart, modul, kanal, anzahl, x, werte);
}

bool frm_Diagramm::SeriesDelete(short gruppe, short serie)
{
    const bool rest = Diagram1->SeriesDelete(gruppe, serie);
    // The control's return value is handed through unchanged.
    CheckMenues();
    return rest;
}

void frm_Diagramm::zeigen()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    // In a work area the sub-window frame is shown, restored and activated instead of the bare
    // widget.
    QWidget *w = sub ? static_cast<QWidget *>(sub) : this;
    if (w->isMinimized())
        w->showNormal();
    w->show();
    w->raise();
    if (sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
}

void frm_Diagramm::schliessen()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

// --- new data of logger windows

void frm_Diagramm::loggerDatenNeu(int quellModul, int kanal, const LoggerDaten &daten)
{
    // LoggerKanalAktualisieren leaves the control batched. Only a call that found batching off
    // records the module, and that module's refresh later releases the batch.
    const bool vorher = IsBatched();
    if (diagramme::LoggerKanalAktualisieren(*this, quellModul, kanal, daten) && !vorher)
        m_gebuendeltFuer.insert(quellModul);   // drawn once, when the window's series are refreshed
}

void frm_Diagramm::loggerSerienAuffrischen(int quellModul)
{
    // remove is true only for a recorded module. The batch ends when the last recorded module is
    // refreshed: with {2} recorded, refreshing 5 changes nothing and refreshing 2 turns batching
    // off.
    if (m_gebuendeltFuer.remove(quellModul) && m_gebuendeltFuer.isEmpty())
        setIsBatched(false);
}
