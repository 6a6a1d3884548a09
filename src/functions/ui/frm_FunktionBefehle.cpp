// The function window's commands: its menus, the toolbar's Name, Add, Edit
// and Remove, saving, export, and the question before it closes.
#include "functions/ui/frm_Funktion.h"

#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "diagrams/KindFensterUmgebung.h"
#include "diagrams/ui/KindMenues.h"
#include "files/LoggerDateiBefehle.h"
#include "functions/FunktionsDatei.h"
#include "functions/Funktionszugang.h"
#include "functions/ui/frm_FunktionKurvenauswahl.h"
#include "functions/ui/frm_FunktionsEingabe.h"

#include <QAction>
#include <QCloseEvent>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>

namespace {
// Text numbers for m_ctx.Text: the rename prompt, the selection dialogs' titles and the
// unsaved-data question.
constexpr int TextNeuerTitel = 31, TitelBearbeiten = 33, TitelLoeschen = 34, TextUngespeichert = 722;
} // namespace

void frm_Funktion::menuesAufbauen()
{
    // k.befehl ties an entry to an environment command given as a Befehl, k.eintrag to a lambda of
    // this window.
    m_menues = new KindMenues(m_ctx, m_umgebung, this);
    KindMenues &k = *m_menues;
    using B = KindFensterUmgebung::Befehl;
    QMenu *datei = k.datei;
    mnu_DOeffnen = k.befehl(datei, 102, B::Oeffnen);
    mnu_DSpeichern = k.eintrag(datei, 103, [this] { mnu_DSpeichern_Click(); });
    mnu_DSpeichernUnter = k.eintrag(datei, 104, [this] { DateiSpeichernUnter(); });
    // Closes the surrounding sub-window when there is one, otherwise the widget itself; either way
    // closeEvent decides whether the close goes ahead.
    mnu_DSchliessen = k.eintrag(datei, 105, [this] {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
    datei->addSeparator();
    mnu_DProjektOeffnen = k.befehl(datei, 110, B::AnsichtOeffnen);
    mnu_DProjektSpeichern = k.befehl(datei, 111, B::AnsichtSpeichern);
    datei->addSeparator();
    mnu_DDrucken = k.eintrag(datei, 107, [this] { m_umgebung.drucken(KindFensterUmgebung::Art::Funktion, m.MyIndex); });
    mnu_DExport = k.eintrag(datei, 109, [this] { DateiExportieren(); });
    k.letzteDateienUndEnde(datei);
    mnu_DOeffnen->setShortcut(QKeySequence::Open);
    mnu_DSpeichern->setShortcut(QKeySequence::Save);
    // setShortcuts, because the standard Close key may map to several sequences on one platform.
    mnu_DSchliessen->setShortcuts(QKeySequence::Close);
    mnu_DDrucken->setShortcut(QKeySequence::Print);

    QMenu *f = k.funktion;
    f->addSeparator();
    // the toolbar's own commands check themselves (Add and Edit wait for a read-out)
    const auto eintrag = [&](int text, void (frm_Funktion::*aktion)()) {
        QAction *a = f->addAction(m_ctx.Text(text));
        connect(a, &QAction::triggered, this, aktion);
        return a;
    };
    // These four entries call the same slots as the toolbar buttons, and CheckMenues enables each
    // pair together.
    mnu_FUmbenennen = eintrag(142, &frm_Funktion::Rename);
    mnu_FAdd = eintrag(143, &frm_Funktion::SeriesAdd);
    mnu_FEdit = eintrag(144, &frm_Funktion::SeriesEdit);
    mnu_FDelete = eintrag(145, &frm_Funktion::SeriesDelete);

    // Each menu rechecks its states just before it opens.
    for (QMenu *menue : k.alle())
        connect(menue, &QMenu::aboutToShow, this, &frm_Funktion::CheckMenues);
    k.datei->setObjectName(QStringLiteral("mnu_DateiFunktion"));
    k.funktion->setObjectName(QStringLiteral("mnu_FunktionFunktion"));
}

QList<QMenu *> frm_Funktion::menues() const
{
    return m_menues->alle();
}

QMenu *frm_Funktion::funktionsMenue() const
{
    return m_menues->funktion;
}

bool frm_Funktion::speichernAktiv() const
{
    return m.ungespeichert();
}

void frm_Funktion::CheckMenues()
{
    // During construction CheckMenues can run before menuesAufbauen, when the actions do not exist
    // yet.
    if (!m_menues)
        return;
    m_menues->pruefen();
    using B = KindFensterUmgebung::Befehl;
    // Data means at least one series and at least one record; two series with no records leave
    // Save, Save As, Export and Print disabled.
    const bool daten = m.P_Daten_Serien() > 0 && m.P_Daten_Datensaetze() > 0;
    mnu_DSpeichern->setEnabled(m.ungespeichert() && daten && m_dateiDialog);
    mnu_DSpeichernUnter->setEnabled(daten && m_dateiDialog);
    mnu_DExport->setEnabled(daten && m_dateiDialog && m_exportDialog);
    mnu_DDrucken->setEnabled(daten && m_umgebung.druckenVorhanden());
    // Without a printer the Print entry is hidden, not merely disabled.
    mnu_DDrucken->setVisible(m_ctx.DruckerVorhanden);
    mnu_DOeffnen->setEnabled(m_umgebung.befehlVorhanden(B::Oeffnen));
    mnu_DProjektOeffnen->setEnabled(m_umgebung.befehlVorhanden(B::AnsichtOeffnen));
    mnu_DProjektSpeichern->setEnabled(m_umgebung.befehlVorhanden(B::AnsichtSpeichern));
    // a window loaded from a file knows no definitions: nothing to add or edit
    btn_Add->setEnabled(m.DefinitionenBekannt);
    mnu_FAdd->setEnabled(m.DefinitionenBekannt);
    btn_Edit->setEnabled(m.DefinitionenBekannt && m.P_Daten_Serien() > 0);
    mnu_FEdit->setEnabled(btn_Edit->isEnabled());
    // Remove is enabled in every state; the selection dialog's OK stays off until a series is
    // chosen.
    btn_Remove->setEnabled(true);
    mnu_FDelete->setEnabled(true);
}

void frm_Funktion::aktivieren()
{
    // Tells the environment this window is active, then refreshes its own menus.
    m_umgebung.aktiviert(KindFensterUmgebung::Art::Funktion, m.MyIndex);
    CheckMenues();
}

bool frm_Funktion::befehl()
{
    return m_umgebung.befehlErlaubt();
}

void frm_Funktion::SeriesAdd()
{
    if (!befehl() || !m.DefinitionenBekannt)
        return;
    // more series come from the logger window of the first one
    if (m.P_Daten_Serien() > 0 && m.zeitQuelleOffen() == 0) {
        // With series already present, a closed time source window (zeitQuelleOffen() returns 0)
        // blocks adding more series.
        m_ctx.ZeigeMeldung(m_ctx.Text(FunktionsFensterModell::TextQuelleFehlt), mb::OkOnly | mb::Exclamation, m.caption);
        return;
    }
    // Series 0 opens the input dialog in add mode; the dialog writes the new series into m.
    frm_FunktionsEingabe dialog(m_ctx, m_fenster, m, 0, this);
    dialog.exec();
    CheckMenues();
}

void frm_Funktion::SeriesEdit()
{
    if (!befehl() || !m.DefinitionenBekannt || m.P_Daten_Serien() == 0)
        return;
    // Numbers start at 1; with a single series no selection dialog is shown.
    int serie = 1;
    if (m.P_Daten_Serien() > 1) {
        frm_FunktionKurvenauswahl auswahl(m_ctx, m, false, m_ctx.Text(TitelBearbeiten), this);
        if (auswahl.exec() != QDialog::Accepted || auswahl.GewaehlteKurve.isEmpty())
            return;
        // The list is single-select, so the first entry is the only one.
        serie = auswahl.GewaehlteKurve.first();
    }
    // The model's index starts at 0, hence serie - 1.
    const FunktionsDefinition &d = m.serie(serie - 1).def;
    // Editing needs the first source of the series to be open, identified by its slot and caption;
    // a series with no sources is refused as well.
    if (d.quelle.isEmpty() || !m.quelleOffen(d.quelle[0], d.quellCaption)) {
        m_ctx.ZeigeMeldung(m_ctx.Text(FunktionsFensterModell::TextQuelleFehlt), mb::OkOnly | mb::Exclamation, m.caption);
        return;
    }
    frm_FunktionsEingabe dialog(m_ctx, m_fenster, m, serie, this);
    dialog.exec();
    CheckMenues();
}

void frm_Funktion::SeriesDelete()
{
    m_umgebung.befehlErlaubt();
    frm_FunktionKurvenauswahl auswahl(m_ctx, m, true, m_ctx.Text(TitelLoeschen), this);
    // Cancel leaves the model unchanged.
    if (auswahl.exec() != QDialog::Accepted)
        return;
    // Passes the chosen 1-based series numbers.
    m.SeriesDelete(auswahl.GewaehlteKurve);
    CheckMenues();
}

void frm_Funktion::Rename()
{
    m_umgebung.befehlErlaubt();
    bool ok = false;
    // The prompt starts with the current name.
    const QString neu = QInputDialog::getText(this, m.caption, m_ctx.Text(TextNeuerTitel), QLineEdit::Normal, m.MyName, &ok);
    // The caption is refreshed only when the dialog was confirmed and the model accepted the name.
    if (ok && m.Rename(neu))
        captionSetzen();
}

void frm_Funktion::mnu_DSpeichern_Click()
{
    if (!m_dateiDialog)
        return;
    // The lambda reports whether a path is taken: another open function window loaded from a file
    // whose caption equals the path; closed slots give nullptr and are skipped.
    m_datei->mnu_DSpeichern_Click(*m_dateiDialog, [this](const QString &pfad) {
        for (int i = 1; i <= m_fenster.funktionObergrenze(); ++i)
            if (const FunktionsFensterModell *f = m_fenster.funktion(i); f && f != &m && f->P_Daten_Datei() && f->caption == pfad)
                return true;
        return false;
    });
    captionSetzen();
    CheckMenues();
}

int frm_Funktion::DateiSpeichernUnter()
{
    // Without a file dialog this counts as cancelled; ungespeichertFragen treats only 0 as a
    // successful save.
    if (!m_dateiDialog)
        return FunktionsDatei::Abgebrochen;
    const int r = m_datei->DateiSpeichernUnter(*m_dateiDialog, [this](const QString &pfad) {
        for (int i = 1; i <= m_fenster.funktionObergrenze(); ++i)
            if (const FunktionsFensterModell *f = m_fenster.funktion(i); f && f != &m && f->P_Daten_Datei() && f->caption == pfad)
                return true;
        return false;
    });
    captionSetzen();
    CheckMenues();
    return r;
}

void frm_Funktion::DateiExportieren()
{
    // Without both dialogs export does nothing.
    if (m_dateiDialog && m_exportDialog)
        m_datei->DateiExportieren(*m_dateiDialog, *m_exportDialog);
}

void frm_Funktion::entladen()
{
    // Makes closeEvent skip the unsaved-data question.
    m_schliessenErlaubt = true;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

// The unsaved-data question; false: the window stays (Cancel, or a save
// that failed or was cancelled).
bool frm_Funktion::ungespeichertFragen()
{
    // Nothing to ask when there are no series or nothing is unsaved.
    if (m.P_Daten_Serien() == 0 || !m.ungespeichert())
        return true;
    const int antwort = m_ctx.ZeigeMeldung(m_ctx.Text(TextUngespeichert), mb::YesNoCancel | mb::Question, m.caption);
    if (antwort == mb::Cancel)
        return false;
    // Yes saves to the known file name directly, or otherwise goes through Save As; with neither a
    // name nor a dialog r stays Abgebrochen and the window stays open. No drops the data.
    if (antwort == mb::Yes) {
        int r = FunktionsDatei::Abgebrochen;
        if (!m.Filename.isEmpty())
            r = m_datei->FILE_DateiSpeichern(m.Filename);
        else if (m_dateiDialog)
            r = DateiSpeichernUnter();
        if (r != 0)
            return false;
    }
    return true;
}

bool frm_Funktion::vorBeendenFragen()
{
    if (!ungespeichertFragen())
        return false;
    // A later closeEvent then skips the question; fragenVergessen clears this when the exit does
    // not go ahead.
    m_gefragt = true;
    return true;
}

void frm_Funktion::closeEvent(QCloseEvent *e)
{
    // The question is asked only when neither entladen nor vorBeendenFragen has already settled
    // it; ignoring the event keeps the window open.
    if (!m_schliessenErlaubt && !m_gefragt && !ungespeichertFragen()) {
        e->ignore();
        return;
    }
    // The series are taken out of the diagrams only for a close that goes ahead.
    m.ausDiagrammenEntfernen();
    e->accept();
    // the slot is free only once the window has really closed
    m_geschlossen = true;
    m_umgebung.geschlossen(KindFensterUmgebung::Art::Funktion, m.MyIndex, this);
}
