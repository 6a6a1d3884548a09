/*
 * Builds the function window's widgets and keeps them in step with the model m: a toolbar, a bold
 * name label, and a two-tab register holding an info grid, the series table with a statistics
 * panel under it, and a comment editor. The model reports changes through two callbacks set in the
 * constructor: DatenGeaendert redraws either the whole table or only its values, and
 * UngespeichertGeaendert tells the environment and rechecks the menus. ZeigeTabelle rebuilds the
 * table model, fills the info grid, sizes the columns and then widens the window to fit them.
 * dateiLaden reads through FunktionsDatei and copies the comment into the editor while its change
 * signal is muted.
 */
#include "functions/ui/frm_Funktion.h"

#include "base/Kontext.h"
#include "base/Zeittexte.h"
#include "base/Zeitzone.h"
#include "diagrams/KindFensterUmgebung.h"
#include "diagrams/ui/KindMenues.h"
#include "functions/FunktionsDatei.h"
#include "functions/FunktionsStatistik.h"
#include "functions/FunktionsTabelle.h"
#include "functions/Funktionszugang.h"
#include "logger/LoggerTexte.h"
#include "logger/ui/StatistikTafel.h"

#include <QAction>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Text numbers passed to m_ctx.Text: the two tab titles and the labels of the info grid's three
// rows.
constexpr int TextDaten = 971, TextKommentar = 972, TextDatensaetze = 907, TextErster = 904, TextLetzter = 905;
constexpr int Rand = 14;   // room beside a column's widest text, in pixels

// The toolbar's pictures: a name tag, a plus, a pencil, a minus; `skala` 2
// draws them for screens scaled to 150 and 200 %.
QPixmap bildMalen(char art, int skala)
{
    // With the device pixel ratio set to skala, the painter still works in 24-unit coordinates, so
    // one set of drawing steps serves both sizes; skala 2 gives a 48 x 48 pixel image.
    QPixmap p(24 * skala, 24 * skala);
    p.setDevicePixelRatio(skala);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor blau(0x1f, 0x5f, 0xa8), gruen(0x2e, 0x8b, 0x3a), rot(0xb8, 0x32, 0x2c);
    // 'n', 'a' and 'e' pick the name tag, plus and pencil; any other character, such as the 'r'
    // passed for Remove, falls to the minus.
    switch (art) {
    case 'n': {
        g.setPen(QPen(blau, 1.5));
        g.setBrush(QColor(0xe8, 0xf0, 0xfa));
        g.drawRoundedRect(QRectF(2.5, 6.5, 19, 11), 2, 2);
        g.setPen(QPen(blau, 2));
        g.drawLine(QPointF(6, 10), QPointF(12, 10));
        g.drawLine(QPointF(6, 14), QPointF(17, 14));
        break;
    }
    case 'a':
        g.setPen(QPen(gruen, 3.2, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(12, 5), QPointF(12, 19));
        g.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case 'e': {
        QPainterPath stift;
        stift.moveTo(5, 19);
        stift.lineTo(6.5, 14);
        stift.lineTo(16, 4.5);
        stift.lineTo(19.5, 8);
        stift.lineTo(10, 17.5);
        stift.closeSubpath();
        g.setPen(QPen(blau, 1.4));
        g.setBrush(QColor(0xf5, 0xd0, 0x6a));
        g.drawPath(stift);
        break;
    }
    default:
        g.setPen(QPen(rot, 3.2, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    }
    g.end();
    return p;
}

QIcon bild(char art)
{
    // One icon holds both the 1x and the 2x pixmap, so Qt can take the one that matches the
    // screen's scale.
    QIcon icon;
    for (int skala : {1, 2})
        icon.addPixmap(bildMalen(art, skala));
    return icon;
}
} // namespace

// m is built from ctx, fenster and slot before m_datei, which takes a reference to it; this holds
// because the header declares m before m_datei.
frm_Funktion::frm_Funktion(Kontext &ctx, KindFensterUmgebung &umgebung, Funktionszugang &fenster, int slot,
                           QWidget *eltern)
    : QWidget(eltern), m_ctx(ctx), m_umgebung(umgebung), m_fenster(fenster), m(ctx, fenster, slot),
      m_datei(std::make_unique<FunktionsDatei>(ctx, m))
{
    setObjectName(QStringLiteral("frm_Funktion"));
    // The widgets must exist before the callbacks are installed, because datenGeaendert uses
    // m_tabelle and CheckMenues uses the toolbar actions.
    aufbauen();
    menuesAufbauen();
    // The flag tells whether the number of series or records changed: true rebuilds the whole
    // table, false only refreshes the values.
    m.DatenGeaendert = [this](bool anzahl) { datenGeaendert(anzahl); };
    m.UngespeichertGeaendert = [this](bool ja) {
        // Save is enabled only while m.ungespeichert(), so the menus are rechecked together with
        // the environment's unsaved mark.
        m_umgebung.setzeUngespeichert(m.MyIndex, ja);
        CheckMenues();
    };
    captionSetzen();
    ZeigeTabelle();
    resize(520, 420);
}

frm_Funktion::~frm_Funktion()
{
    // The callbacks capture this; clearing them stops the model from calling into the window while
    // its members are being destroyed.
    m.DatenGeaendert = nullptr;
    m.UngespeichertGeaendert = nullptr;
    // closeEvent sets m_geschlossen after it reports the close, so the environment hears of this
    // window only once.
    if (!m_geschlossen)
        m_umgebung.geschlossen(KindFensterUmgebung::Art::Funktion, m.MyIndex, this);
}

void frm_Funktion::aufbauen()
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 4, 6, 6);
    lay->setSpacing(4);
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(24, 24));
    // Each button gets its drawn icon, the object name "btn_" plus the description, the
    // description as data, and a tooltip looked up from the text number.
    const auto knopf = [this](char art, const char *beschreibung, int tipp) {
        QAction *a = Toolbar1->addAction(bild(art), QString());
        a->setObjectName(QStringLiteral("btn_") + QLatin1String(beschreibung));
        a->setData(QLatin1String(beschreibung));   // the toolbar dispatches by the description
        a->setToolTip(m_ctx.Text(tipp));
        return a;
    };
    btn_Name = knopf('n', "Name", 321);
    btn_Add = knopf('a', "Add", 322);
    btn_Edit = knopf('e', "Edit", 323);
    btn_Remove = knopf('r', "Remove", 324);
    connect(btn_Name, &QAction::triggered, this, &frm_Funktion::Rename);
    connect(btn_Add, &QAction::triggered, this, &frm_Funktion::SeriesAdd);
    connect(btn_Edit, &QAction::triggered, this, &frm_Funktion::SeriesEdit);
    connect(btn_Remove, &QAction::triggered, this, &frm_Funktion::SeriesDelete);
    lay->addWidget(Toolbar1);

    lbl_MyName = new QLabel(this);
    lbl_MyName->setObjectName(QStringLiteral("lbl_MyName"));
    QFont gross = lbl_MyName->font();
    gross.setBold(true);
    gross.setPointSizeF(gross.pointSizeF() * 1.25);
    lbl_MyName->setFont(gross);
    lay->addWidget(lbl_MyName);

    Register = new QTabWidget(this);
    Register->setObjectName(QStringLiteral("Register"));
    auto *daten = new QWidget(Register);
    auto *dl = new QVBoxLayout(daten);
    dl->setContentsMargins(6, 6, 6, 6);
    // Three rows and two columns, label and value; with no headers, editing, selection, focus or
    // scroll bars it reads as a fixed block, sized in ZeigeDatenInfo.
    grd_DatenInfo = new QTableWidget(3, 2, daten);
    grd_DatenInfo->setObjectName(QStringLiteral("grd_DatenInfo"));
    grd_DatenInfo->horizontalHeader()->hide();
    grd_DatenInfo->verticalHeader()->hide();
    grd_DatenInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_DatenInfo->setSelectionMode(QAbstractItemView::NoSelection);
    grd_DatenInfo->setFocusPolicy(Qt::NoFocus);
    grd_DatenInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grd_DatenInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Left alignment keeps the fixed-size grid at its own width instead of stretching it across
    // the tab.
    dl->addWidget(grd_DatenInfo, 0, Qt::AlignLeft);
    grd_Daten = new QTableView(daten);
    grd_Daten->setObjectName(QStringLiteral("grd_Daten"));
    m_tabelle = new FunktionsTabelle(m_ctx, m, this);
    grd_Daten->setModel(m_tabelle);
    grd_Daten->verticalHeader()->hide();
    grd_Daten->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows get a fixed height of the font height plus 6 pixels.
    grd_Daten->verticalHeader()->setDefaultSectionSize(grd_Daten->fontMetrics().height() + 6);
    grd_Daten->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grd_Daten->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grd_Daten->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Daten->setWordWrap(false);
    dl->addWidget(grd_Daten, 1);
    // The lambda builds a new FunktionsStatistik from m each time it is called, so the panel
    // always works on the model's current data.
    m_statistik = new StatistikTafel(m_ctx, grd_Daten, [this] { return FunktionsStatistik(m); }, daten);
    dl->addWidget(m_statistik);
    Register->addTab(daten, m_ctx.Text(TextDaten));
    txb_Kommentar = new QPlainTextEdit(Register);
    txb_Kommentar->setObjectName(QStringLiteral("txb_Kommentar"));
    Register->addTab(txb_Kommentar, m_ctx.Text(TextKommentar));
    lay->addWidget(Register, 1);
    // kommentarGeaendert checks m_kommentarSetzen, so text set by the program is not counted as a
    // user edit.
    connect(txb_Kommentar, &QPlainTextEdit::textChanged, this, &frm_Funktion::kommentarGeaendert);

    // a right click anywhere on the window opens the Function menu
    for (QWidget *w : QList<QWidget *>{this, grd_DatenInfo, grd_Daten, Register, Toolbar1, lbl_MyName, txb_Kommentar}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        // kontextMenue does not use the widget it is given, so every one of these widgets shows
        // the same menu at the cursor.
        connect(w, &QWidget::customContextMenuRequested, this, [this, w] { kontextMenue(w); });
    }
}

void frm_Funktion::kontextMenue(QWidget *)
{
    // Rechecks the enabled states first, so the popup shows them current.
    CheckMenues();
    funktionsMenue()->popup(QCursor::pos());
}

void frm_Funktion::captionSetzen()
{
    setWindowTitle(m.caption);
    lbl_MyName->setText(m.MyName);
}

// A changed count takes the full ZeigeTabelle path, which also rebuilds the model, shows or hides
// the table and widens the window; otherwise only the values, the info grid and the widths are
// refreshed.
void frm_Funktion::datenGeaendert(bool anzahlGeaendert)
{
    if (anzahlGeaendert)
        ZeigeTabelle();
    else {
        m_tabelle->werteGeaendert();
        ZeigeDatenInfo();
        grd_Daten_SpaltenFormatieren(0);
    }
    captionSetzen();
    CheckMenues();
}

void frm_Funktion::ZeigeTabelle()
{
    captionSetzen();
    // The model is rebuilt first: grd_Daten_SpaltenFormatieren does nothing unless the column
    // count already matches the series count.
    m_tabelle->neuAufbauen();
    ZeigeDatenInfo();
    grd_Daten_SpaltenFormatieren(0);
    grd_Daten->setVisible(m.P_Daten_Serien() > 0);
    // Runs last because it adds up the column widths set just before.
    breiteAnpassen();
}

void frm_Funktion::ZeigeDatenInfo()
{
    // With no records the first and last times show as empty text; otherwise a time goes to local
    // time through m_ctx.zeitzone when one is set, and is used unchanged when none is.
    const auto zeit = [this](double t) {
        if (m.P_Daten_Datensaetze() <= 0)
            return QString();
        return loggertext::DatumZeitLang(m_ctx, m_ctx.zeitzone ? m_ctx.zeitzone->ZuOrtszeit(t) : t);
    };
    const std::pair<int, QString> zeilen[] = {
        {TextDatensaetze, QString::number(m.P_Daten_Datensaetze())},
        {TextErster, zeit(m.P_Daten_Start())},
        {TextLetzter, zeit(m.P_Daten_Stopp())},
    };
    int r = 0;
    for (const auto &[text, wert] : zeilen) {
        // setItem takes ownership of each new item and replaces the one that was there, so
        // repeated calls leave no stale rows.
        grd_DatenInfo->setItem(r, 0, new QTableWidgetItem(m_ctx.Text(text)));
        grd_DatenInfo->setItem(r, 1, new QTableWidgetItem(wert));
        ++r;
    }
    // as large as its texts
    for (int s = 0; s < 2; ++s) {
        // Each column fits its widest text plus Rand; a widest text of 100 pixels gives a width of
        // 114.
        grd_DatenInfo->resizeColumnToContents(s);
        grd_DatenInfo->setColumnWidth(s, grd_DatenInfo->columnWidth(s) + Rand);
    }
    grd_DatenInfo->resizeRowsToContents();
    // The height is both frame borders plus the three row heights, and the width is built the same
    // way from the two columns, so the grid never needs to scroll.
    int hoehe = 2 * grd_DatenInfo->frameWidth();
    for (int z = 0; z < 3; ++z)
        hoehe += grd_DatenInfo->rowHeight(z);
    grd_DatenInfo->setFixedSize(grd_DatenInfo->columnWidth(0) + grd_DatenInfo->columnWidth(1) +
                                    2 * grd_DatenInfo->frameWidth(),
                                hoehe);
}

void frm_Funktion::grd_Daten_SpaltenFormatieren(int spalte)
{
    const int n = m.P_Daten_Serien();
    // Nothing happens with no series, or while the table model has not yet been rebuilt for the
    // current series count.
    if (n == 0 || m_tabelle->columnCount() != n + FunktionsTabelle::ErsteSerienSpalte)
        return;
    const QFontMetrics zelle = grd_Daten->fontMetrics();
    const QFontMetrics kopf = grd_Daten->horizontalHeader()->fontMetrics();
    // Width is the widest of the header lines, measured in the header's font, and of the sample
    // values, measured in the cell font, plus Rand.
    const auto breite = [&](const QStringList &koepfe, const QStringList &werte) {
        int b = 0;
        for (const QString &t : koepfe)
            b = std::max(b, kopf.horizontalAdvance(t));
        for (const QString &t : werte)
            b = std::max(b, zelle.horizontalAdvance(t));
        return b + Rand;
    };
    const bool alle = spalte == 0;
    // The first three columns are sized on every full pass, and on a single-column call too when
    // there is only one series.
    if (alle || n == 1) {
        // A fixed sample time, counted as days from the QDate base day plus the day's fraction for
        // a time of day, with two-digit fields, so the date and time texts come out as wide as
        // real ones.
        const double beispiel = QDate(1899, 12, 30).daysTo(QDate(2000, 12, 26)) + (12 * 3600 + 22 * 60 + 22) / 86400.0;
        // Column 0 is measured on the record count itself; 12345 records measure the text "12345".
        grd_Daten->setColumnWidth(0, breite(m_tabelle->kopfZeilen(0), {QString::number(m.P_Daten_Datensaetze())}));
        grd_Daten->setColumnWidth(1, breite(m_tabelle->kopfZeilen(1), {DatumText(m_ctx, beispiel)}));
        grd_Daten->setColumnWidth(2, breite(m_tabelle->kopfZeilen(2), {UhrzeitText(m_ctx, beispiel)}));
    }
    for (int s = FunktionsTabelle::ErsteSerienSpalte; s < m_tabelle->columnCount(); ++s)
        if (alle || s == spalte)
            grd_Daten->setColumnWidth(s, breite(m_tabelle->kopfZeilen(s), m_tabelle->breitesteTexte(s)));
    // two header lines
    grd_Daten->horizontalHeader()->setMinimumHeight(kopf.height() * 2 + 10);
}

// b adds the column widths, the scroll bar, both frame borders and 40 pixels of slack.
void frm_Funktion::breiteAnpassen()
{
    // the window widens so that the whole table fits (within the work area)
    int b = 0;
    for (int s = 0; s < m_tabelle->columnCount(); ++s)
        b += grd_Daten->columnWidth(s);
    b += grd_Daten->verticalScrollBar()->sizeHint().width() + 2 * grd_Daten->frameWidth() + 40;
    // Inside an MDI area the frame that gets resized is the QMdiSubWindow; otherwise it is this
    // widget.
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    QWidget *rahmen = sub ? static_cast<QWidget *>(sub) : this;
    // zusatz is the room the frame takes around the table; 40 is taken off it because b already
    // holds that slack. With columns of 700, b is 757; a 520-wide frame around a 490-wide table
    // gives zusatz 30, which counts as 0, so the target is 757, capped at the MDI viewport's
    // width.
    const int zusatz = rahmen->width() - grd_Daten->width();
    int ziel = std::max(rahmen->width(), b + std::max(0, zusatz - 40));
    if (sub && sub->mdiArea())
        ziel = std::min(ziel, sub->mdiArea()->viewport()->width());
    // The window only grows here and is never made narrower.
    if (ziel > rahmen->width())
        rahmen->resize(ziel, rahmen->height());
}

void frm_Funktion::kommentarGeaendert()
{
    // Text that dateiLaden puts in is not copied back into the model and does not mark it unsaved.
    if (m_kommentarSetzen)
        return;
    m.P_DatenKommentar = txb_Kommentar->toPlainText();
    m.setzeUngespeichert(true);
}

bool frm_Funktion::dateiLaden(const QString &pfad)
{
    // When reading fails the views are left untouched.
    if (!m_datei->DateiLaden(pfad))
        return false;
    // The flag surrounds setPlainText, so a freshly loaded comment does not make the window
    // unsaved.
    m_kommentarSetzen = true;
    txb_Kommentar->setPlainText(m.P_DatenKommentar);
    m_kommentarSetzen = false;
    captionSetzen();
    ZeigeTabelle();
    CheckMenues();
    return true;
}

void frm_Funktion::setzeDialoge(DateiDialog *dateiDialog, ExportDialogAnzeige *exportDialog)
{
    m_dateiDialog = dateiDialog;
    m_exportDialog = exportDialog;
    // Save, Save As and Export depend on these dialog pointers, so the menus are rechecked.
    CheckMenues();
}

void frm_Funktion::LetzteDateienZeigen(const QStringList &dateien)
{
    // m_menues is set by menuesAufbauen in the constructor, so it is not null here.
    m_menues->LetzteDateienZeigen(dateien);
}
