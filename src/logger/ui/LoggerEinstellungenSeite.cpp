/*
 * Shows the settings table, check boxes and button from the LoggerRegister state and edits one
 * channel cell at a time through a borderless line edit laid over it. Each geaendert signal from
 * the register redraws everything through zeigen, while box and button clicks call the register
 * directly. A click on a channel cell first commits any open editor and then opens the clicked
 * one. Return, or focus moving elsewhere in the window, commits through m_reg.Uebernehmen, and
 * Escape discards. m_zeichnet and m_uebernimmt stop a commit from running during a redraw or
 * re-entering during a commit.
 */
#include "logger/ui/LoggerEinstellungenSeite.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "logger/LoggerRegister.h"
#include "logger/ui/TabelleEinpassen.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QColor nurLesenFarbe(const Kontext &ctx)
{
    // Red sits in the lowest byte of the setting, then green, then blue in bits 16 to 23. A
    // built-in value is used without settings.
    const quint32 c = ctx.einstellungen ? ctx.einstellungen->ReadOnlyBackColor : 0xE1FFFFu;
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Focus that moves inside the window (not to a message box or another window).
bool imFenster(const QFocusEvent *e)
{
    // Focus lost through window activation or a popup is not the user moving within the form, so
    // the editor keeps its text instead of committing.
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

} // namespace

LoggerEinstellungenSeite::LoggerEinstellungenSeite(Kontext &ctx, LoggerRegister &reg, QWidget *eltern)
    : QWidget(eltern), m_ctx(ctx), m_reg(reg)
{
    setObjectName(QStringLiteral("tab_Einstellungen"));
    // The table starts with one column; zeigen sets the real count. The table itself never edits
    // or takes focus, so every change goes through txb_Edit.
    grd_Einstellungen = new QTableWidget(EinstellungenAnzeige::Zeilen, 1, this);
    grd_Einstellungen->setObjectName(QStringLiteral("grd_Einstellungen"));
    grd_Einstellungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Einstellungen->setSelectionMode(QAbstractItemView::NoSelection);
    grd_Einstellungen->setFocusPolicy(Qt::NoFocus);
    grd_Einstellungen->horizontalHeader()->setVisible(false);
    grd_Einstellungen->verticalHeader()->setVisible(false);
    grd_Einstellungen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grd_Einstellungen->verticalHeader()->setDefaultSectionSize(grd_Einstellungen->fontMetrics().height() + 8);
    grd_Einstellungen->setWordWrap(false);
    grd_Einstellungen->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    grd_Einstellungen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grd_Einstellungen->viewport()->installEventFilter(this);

    // The cell editor: a borderless box laid over one cell.
    txb_Edit = new QLineEdit(grd_Einstellungen->viewport());
    txb_Edit->setObjectName(QStringLiteral("txb_Edit"));
    txb_Edit->setFrame(false);
    txb_Edit->setMaxLength(LoggerRegister::EditorLaenge);
    txb_Edit->hide();
    txb_Edit->installEventFilter(this);
    // The editor keeps a fixed geometry, so after horizontal scrolling it would no longer cover
    // its cell. It is closed instead, and the typed text is dropped.
    connect(grd_Einstellungen->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { editorSchliessen(); });

    auto kasten = [this](const char *name) {
        auto *c = new QCheckBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    chk_AlarmHalten = kasten("chk_AlarmHalten");
    chk_TastenStopp = kasten("chk_TastenStopp");
    chk_Hoehe = kasten("chk_Hoehe");
    btn_AlarmReset = new QPushButton(this);
    btn_AlarmReset->setObjectName(QStringLiteral("btn_AlarmResetEinstellungen"));
    // clicked is not emitted by setChecked, so zeigen setting the boxes does not call back into
    // the register.
    connect(chk_AlarmHalten, &QCheckBox::clicked, this, [this](bool an) { m_reg.AlarmHaltenKlick(an); });
    connect(chk_TastenStopp, &QCheckBox::clicked, this, [this](bool an) { m_reg.TastenStoppKlick(an); });
    connect(chk_Hoehe, &QCheckBox::clicked, this, [this](bool an) { m_reg.HoehenKorrekturKlick(an); });
    connect(btn_AlarmReset, &QPushButton::clicked, this, [this] { m_reg.AlarmZuruecksetzen(); });

    auto *alarm = new QHBoxLayout;
    alarm->addWidget(chk_AlarmHalten);
    alarm->addSpacing(12);
    alarm->addWidget(btn_AlarmReset);
    alarm->addStretch(1);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(8, 8, 8, 8);
    l->setSpacing(6);
    l->addWidget(grd_Einstellungen, 0, Qt::AlignLeft | Qt::AlignTop);
    l->addLayout(alarm);
    l->addWidget(chk_TastenStopp);
    l->addWidget(chk_Hoehe);
    l->addStretch(1);
    connect(&m_reg, &LoggerRegister::geaendert, this, &LoggerEinstellungenSeite::zeigen);
}

// m_zeichnet stays set for the whole redraw, so a focus change caused by it cannot commit the
// editor. Items are reused, and their text is set only when it changed.
void LoggerEinstellungenSeite::zeigen()
{
    m_zeichnet = true;
    const EinstellungenAnzeige &e = m_reg.einstellungen();
    // The channel count comes from row 0, so every row must hold that many cells. editierbar rows
    // may be shorter, and missing entries show read-only.
    const int kanaele = int(e.zellen[0].size());
    QTableWidget *t = grd_Einstellungen;
    t->setColumnCount(kanaele + 1);
    const QColor nurLesen = nurLesenFarbe(m_ctx);
    const QColor titel = palette().color(QPalette::Button);
    const QColor normal = palette().color(QPalette::Base);
    for (int z = 0; z < EinstellungenAnzeige::Zeilen; ++z) {
        t->setRowHidden(z, !e.sichtbar[z]);
        for (int s = 0; s <= kanaele; ++s) {
            QTableWidgetItem *item = t->item(z, s);
            if (!item) {
                item = new QTableWidgetItem;
                t->setItem(z, s, item);
            }
            const QString text = s == 0 ? e.titel[z] : e.zellen[z][s - 1];
            if (item->text() != text)
                item->setText(text);
            const bool editierbar = s > 0 && s - 1 < e.editierbar[z].size() && e.editierbar[z][s - 1];
            item->setBackground(s == 0 ? titel : editierbar ? normal : nurLesen);
            item->setTextAlignment((s == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        }
    }
    t->resizeColumnsToContents();
    for (int s = 1; s <= kanaele; ++s)
        t->setColumnWidth(s, std::max(t->columnWidth(s) + 16, 110));
    tabelleEinpassen(t);
    chk_AlarmHalten->setText(e.alarmHalten.text);
    chk_AlarmHalten->setVisible(e.alarmHalten.sichtbar);
    chk_AlarmHalten->setChecked(e.alarmHalten.an);
    chk_TastenStopp->setText(e.tastenStopp.text);
    chk_TastenStopp->setVisible(e.tastenStopp.sichtbar);
    chk_TastenStopp->setChecked(e.tastenStopp.an);
    chk_Hoehe->setText(e.hoehenKorrektur.text);
    chk_Hoehe->setVisible(e.hoehenKorrektur.sichtbar);
    chk_Hoehe->setChecked(e.hoehenKorrektur.an);
    btn_AlarmReset->setText(e.alarmResetText);
    btn_AlarmReset->setVisible(e.alarmResetSichtbar);
    // The editor follows its cell (the columns may have moved).
    if (txb_Edit->isVisible() && m_zeile >= 0)
        txb_Edit->setGeometry(t->visualItemRect(t->item(m_zeile, m_kanal + 1)));
    m_zeichnet = false;
}

bool LoggerEinstellungenSeite::editorOffen() const
{
    return txb_Edit->isVisible();
}

// Returns false and leaves the state as it was when refused. m_offenSeit starts the double-click
// window that the event filter checks.
bool LoggerEinstellungenSeite::editorOeffnen(int zeile, int kanal)
{
    // Not while a message box is open, nor over a cell that cannot change.
    if (m_ctx.flags.MeldungAktiv || !m_reg.editierbar(zeile, kanal))
        return false;
    QTableWidgetItem *item = grd_Einstellungen->item(zeile, kanal + 1);
    if (!item)
        return false;
    m_zeile = zeile;
    m_kanal = kanal;
    m_nachFehler = false;
    txb_Edit->setGeometry(grd_Einstellungen->visualItemRect(item));
    txb_Edit->setText(m_reg.editorText(zeile, kanal));
    txb_Edit->show();
    txb_Edit->raise();
    txb_Edit->setFocus(Qt::OtherFocusReason);
    zahlWaehlen();
    m_offenSeit.start();
    return true;
}

// An optional sign, a digit, then digits, points or commas, followed by blanks and one last word.
// "28.0 °C" selects "28.0", while "28.0" alone or a plain word selects everything.
void LoggerEinstellungenSeite::zahlWaehlen()
{
    // A number with its unit ("28.0 °C"): the number is selected, so that
    // typing replaces the value and the unit may stay or go.
    static const QRegularExpression zahl(QStringLiteral("^\\s*[-+\\x{2212}]?\\d[\\d.,]*(?=\\s+\\S+$)"));
    const QRegularExpressionMatch treffer = zahl.match(txb_Edit->text());
    if (treffer.hasMatch())
        txb_Edit->setSelection(int(treffer.capturedStart()), int(treffer.capturedLength()));
    else
        txb_Edit->selectAll();
}

// Nothing is written here, so Escape and scrolling drop the typed text.
void LoggerEinstellungenSeite::editorSchliessen()
{
    m_zeile = m_kanal = -1;
    m_nachFehler = false;
    txb_Edit->hide();
}

void LoggerEinstellungenSeite::uebernehmen()
{
    // Returns when a redraw or a commit is already running, or when no editor is open, so the
    // FocusOut and Return paths cannot write twice.
    if (m_zeichnet || m_uebernimmt || m_zeile < 0 || !txb_Edit->isVisible())
        return;
    // Left unchanged after a refusal: nothing to write, the editor goes.
    if (m_nachFehler && txb_Edit->text() == m_zurueckgesetzt) {
        editorSchliessen();
        return;
    }
    // Any event during the register call that reaches uebernehmen returns at once because of this
    // flag.
    m_uebernimmt = true;
    const int zeile = m_zeile, kanal = m_kanal;
    const bool zu = m_reg.Uebernehmen(zeile, kanal, txb_Edit->text());
    m_uebernimmt = false;
    if (zu) {
        editorSchliessen();
        return;
    }
    // Refused (the message has been shown): the editor holds the cell's
    // value again, selected for a new entry, and the user may leave it.
    if (!txb_Edit->isVisible())
        return;
    // Remembered so that leaving the restored text untouched closes the editor without a second
    // refusal.
    m_zurueckgesetzt = m_reg.editorText(zeile, kanal);
    m_nachFehler = true;
    txb_Edit->setText(m_zurueckgesetzt);
    txb_Edit->setFocus(Qt::OtherFocusReason);
    txb_Edit->selectAll();
}

bool LoggerEinstellungenSeite::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == grd_Einstellungen->viewport() && ereignis->type() == QEvent::MouseButtonRelease) {
        const auto *m = static_cast<QMouseEvent *>(ereignis);
        const QModelIndex index = grd_Einstellungen->indexAt(m->position().toPoint());
        // Only channel columns react. The editor opens only if the commit closed the old one, so
        // after a refusal the editor stays on its cell.
        if (index.isValid() && index.column() > 0) {
            if (txb_Edit->isVisible())
                uebernehmen();
            if (!txb_Edit->isVisible())
                editorOeffnen(index.row(), index.column() - 1);
        }
    } else if (objekt == txb_Edit) {
        // The editor opens on the first click of a double click; the second
        // lands in it and would select the word under the mouse (the unit).
        const bool imDoppelklick = m_offenSeit.isValid() && m_offenSeit.elapsed() < QApplication::doubleClickInterval();
        if (imDoppelklick
            && (ereignis->type() == QEvent::MouseButtonDblClick || ereignis->type() == QEvent::MouseButtonRelease)) {
            zahlWaehlen();
            return true;
        }
        if (ereignis->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(ereignis);
            // Return and Enter are consumed so that nothing else in the window acts on them.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                uebernehmen();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                editorSchliessen();
                return true;
            }
        } else if (ereignis->type() == QEvent::FocusOut && imFenster(static_cast<QFocusEvent *>(ereignis))) {
            uebernehmen();
        }
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void LoggerEinstellungenSeite::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The table is refitted to the new size, as zeigen does after each redraw.
    tabelleEinpassen(grd_Einstellungen);
}
