/*
 * A statistics panel that follows a data table view: its figures come from the source callback
 * over the records the table has selected, or over all records. Every trigger (new model data, a
 * changed header, a new selection, a toggle of the panel, a new activation energy) goes through
 * planen, which restarts a single-shot timer, so a burst of signals ends in one aktualisieren.
 * aktualisieren reads the source, derives the record ranges, writes the range label and, when the
 * table part is open, the rows of figures; hoeheAnpassen then fixes the panel's table height to at
 * most four rows. The event filter keeps the panel visible exactly while the table is shown.
 */
#include "logger/ui/StatistikTafel.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Zeitzone.h"
#include "logger/LoggerTexte.h"

#include <QAbstractItemModel>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Numbers of the texts looked up through Kontext::Text.
constexpr int TextStatistik = 420, TextMktLang = 431, TextAktivierungsenergie = 432, TextAlle = 433,
              TextMarkiert = 434, TextHinweis = 435;
// Rows the panel shows before it scrolls.
constexpr int SichtbareZeilen = 4;
}

StatistikTafel::StatistikTafel(Kontext &ctx, QTableView *tabelle, std::function<statistik::Quelle()> quelle,
                               QWidget *eltern)
    : QWidget(eltern), m_ctx(ctx), m_tabelle(tabelle), m_quelle(std::move(quelle))
{
    setObjectName(QStringLiteral("StatistikTafel"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 2, 0, 0);
    l->setSpacing(2);
    auto *kopf = new QHBoxLayout;
    kopf->setSpacing(8);
    btn_Statistik = new QToolButton(this);
    btn_Statistik->setObjectName(QStringLiteral("btn_Statistik"));
    btn_Statistik->setAutoRaise(true);
    btn_Statistik->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btn_Statistik->setArrowType(Qt::DownArrow);
    QFont fett = btn_Statistik->font();
    fett.setBold(true);
    btn_Statistik->setFont(fett);
    lbl_Bereich = new QLabel(this);
    lbl_Bereich->setObjectName(QStringLiteral("lbl_Bereich"));
    lbl_Bereich->setTextFormat(Qt::PlainText);
    lbl_Bereich->setWordWrap(true);   // a narrow window: two lines rather than a cut
    lbl_Aktivierungsenergie = new QLabel(this);
    txb_Aktivierungsenergie = new QDoubleSpinBox(this);
    txb_Aktivierungsenergie->setObjectName(QStringLiteral("txb_Aktivierungsenergie"));
    // Values from 1 to 1000 with three decimals, stepping by 1.
    txb_Aktivierungsenergie->setRange(1, 1000);
    txb_Aktivierungsenergie->setDecimals(3);
    txb_Aktivierungsenergie->setSingleStep(1);
    txb_Aktivierungsenergie->setSuffix(QStringLiteral(" kJ/mol"));
    // valueChanged then comes only after Enter, leaving the box or a step, not on every keystroke,
    // so a typed number is saved and computed once.
    txb_Aktivierungsenergie->setKeyboardTracking(false);
    lbl_Aktivierungsenergie->setBuddy(txb_Aktivierungsenergie);
    kopf->addWidget(btn_Statistik);
    kopf->addWidget(lbl_Bereich, 1);
    kopf->addWidget(lbl_Aktivierungsenergie);
    kopf->addWidget(txb_Aktivierungsenergie);
    l->addLayout(kopf);

    grd_Statistik = new QTableWidget(this);
    grd_Statistik->setObjectName(QStringLiteral("grd_Statistik"));
    grd_Statistik->setColumnCount(statistik::SpaltenZahl);
    grd_Statistik->verticalHeader()->setVisible(false);
    grd_Statistik->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grd_Statistik->verticalHeader()->setDefaultSectionSize(grd_Statistik->fontMetrics().height() + 6);
    grd_Statistik->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grd_Statistik->horizontalHeader()->setStretchLastSection(false);
    grd_Statistik->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Statistik->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Statistik->setWordWrap(false);
    grd_Statistik->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    l->addWidget(grd_Statistik);

    // The stored settings are read again before the box takes its starting value; the value is set
    // before the connection below, so this start does not save the settings back.
    if (m_ctx.einstellungen)
        m_ctx.einstellungen->ReadStatisticsSettings();
    txb_Aktivierungsenergie->setValue(statistik::aktivierungsenergie(m_ctx));
    connect(txb_Aktivierungsenergie, &QDoubleSpinBox::valueChanged, this, [this](double wert) {
        // Saves only a changed value; without settings the new value still triggers a new
        // computation.
        if (m_ctx.einstellungen && wert != m_ctx.einstellungen->ActivationEnergy) {
            m_ctx.einstellungen->ActivationEnergy = wert;
            m_ctx.einstellungen->SaveStatisticsSettings();
        }
        planen(0);
    });
    connect(btn_Statistik, &QToolButton::clicked, this, [this] {
        // A hidden table means the click opens the panel: the arrow points down while open and
        // right while closed.
        const bool offen = grd_Statistik->isHidden();
        btn_Statistik->setArrowType(offen ? Qt::DownArrow : Qt::RightArrow);
        grd_Statistik->setVisible(offen);
        planen(0);
    });

    m_zeitgeber.setSingleShot(true);
    connect(&m_zeitgeber, &QTimer::timeout, this, &StatistikTafel::aktualisieren);
    // Without a model only the selection and the table's visibility trigger a computation.
    if (QAbstractItemModel *modell = m_tabelle->model()) {
        connect(modell, &QAbstractItemModel::modelReset, this, [this] { planen(0); });
        connect(modell, &QAbstractItemModel::dataChanged, this, [this] { planen(0); });
        connect(modell, &QAbstractItemModel::headerDataChanged, this, [this] { planen(0); });
    }
    if (QItemSelectionModel *auswahl = m_tabelle->selectionModel())
        connect(auswahl, &QItemSelectionModel::selectionChanged, this, [this] { planen(150); });
    m_tabelle->installEventFilter(this);
    // The panel starts with the table's own hidden flag, so a table hidden at this point hides the
    // panel too.
    setVisible(!m_tabelle->isHidden());
    beschriften();
    // The first computation runs from the event loop rather than inside the constructor.
    planen(0);
}

bool StatistikTafel::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // Seen while the table is.
    if (objekt == m_tabelle) {
        // These events follow show and hide calls on the table itself; the panel computes again on
        // showing so it reflects any change made meanwhile. The event is never consumed.
        if (ereignis->type() == QEvent::ShowToParent) {
            setVisible(true);
            planen(0);
        } else if (ereignis->type() == QEvent::HideToParent) {
            setVisible(false);
        }
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void StatistikTafel::resizeEvent(QResizeEvent *ereignis)
{
    QWidget::resizeEvent(ereignis);
    hoeheAnpassen();
}

void StatistikTafel::planen(int ms)
{
    // Starting a running single-shot timer restarts it, so only the last call's delay counts.
    m_zeitgeber.start(ms);
}

void StatistikTafel::beschriften()
{
    btn_Statistik->setText(m_ctx.Text(TextStatistik));
    lbl_Aktivierungsenergie->setText(m_ctx.Text(TextAktivierungsenergie));
    lbl_Bereich->setToolTip(m_ctx.Text(TextHinweis));
    btn_Statistik->setToolTip(m_ctx.Text(TextHinweis));
    grd_Statistik->setHorizontalHeaderLabels(statistik::kopfZeile(m_ctx));
    // The header item exists only when kopfZeile gave a label for this column.
    if (QTableWidgetItem *mkt = grd_Statistik->horizontalHeaderItem(statistik::SpMkt))
        mkt->setToolTip(m_ctx.Text(TextMktLang));
}

// Each selection range becomes a half-open range of records, from its top row to one past its
// bottom row, and the list is passed to statistik::ordnen with the record count. If these ranges
// cover fewer than two rows, the figures cover all records instead: a selection of row 3 alone
// gives {3, 4}, one row, so the result is {0, datensaetze}; rows 3 to 7 give {3, 8}, five rows,
// which are kept. With no records at all the result is empty.
QVector<statistik::Bereich> StatistikTafel::bereiche(qint64 datensaetze) const
{
    QVector<statistik::Bereich> b;
    if (QItemSelectionModel *auswahl = m_tabelle->selectionModel()) {
        for (const QItemSelectionRange &r : auswahl->selection())
            b.append({r.top(), qint64(r.bottom()) + 1});
        b = statistik::ordnen(b, datensaetze);
    }
    qint64 zeilen = 0;
    for (const statistik::Bereich &x : b)
        zeilen += x.bis - x.von;
    // One row is where the cursor stands, not a choice of records.
    if (zeilen < 2)
        return datensaetze > 0 ? QVector<statistik::Bereich>{{0, datensaetze}} : QVector<statistik::Bereich>{};
    return b;
}

void StatistikTafel::aktualisieren()
{
    // A direct call also cancels any computation still pending.
    m_zeitgeber.stop();
    beschriften();
    // Without a source callback the panel computes over a default-constructed source.
    const statistik::Quelle q = m_quelle ? m_quelle() : statistik::Quelle();
    const QVector<statistik::Bereich> b = bereiche(q.datensaetze);
    bool temperatur = false;
    for (const statistik::Serie &s : q.serien)
        temperatur = temperatur || s.temperatur != statistik::Temperatur::Keine;
    // The activation energy matters only for temperature series, so its box is shown only when at
    // least one series has a temperature kind.
    lbl_Aktivierungsenergie->setVisible(temperatur);
    txb_Aktivierungsenergie->setVisible(temperatur);

    // Which records: their count and the times of the first and the last.
    qint64 anzahl = 0;
    for (const statistik::Bereich &x : b)
        anzahl += x.bis - x.von;
    // No ranges (no records) or no time lookup for the source leaves the range label empty.
    if (b.isEmpty() || !q.zeit) {
        lbl_Bereich->clear();
    } else {
        const auto zeit = [&](qint64 i) {
            const Datum t = q.zeit(i);
            return loggertext::DatumZeitLang(m_ctx, m_ctx.zeitzone ? m_ctx.zeitzone->ZuOrtszeit(t) : t);
        };
        // The label says all records when the ranges add up to the record count, and marked ones
        // otherwise.
        const bool alle = anzahl == q.datensaetze;
        lbl_Bereich->setText(m_ctx.Text(alle ? TextAlle : TextMarkiert)
                                 .arg(anzahl)
                                 .arg(zeit(b.first().von), zeit(b.last().bis - 1)));
    }

    // A closed panel skips the computation but still sets its height.
    if (grd_Statistik->isHidden()) {
        hoeheAnpassen();
        return;
    }
    const QList<QStringList> tabelle =
        statistik::tabelle(m_ctx, q, statistik::berechnen(q, b, statistik::aktivierungsenergie(m_ctx)));
    // The result's first row is left out; rows 1 onward become the panel's rows, and cells past
    // SpaltenZahl are dropped.
    grd_Statistik->setRowCount(int(tabelle.size()) - 1);
    for (int r = 1; r < tabelle.size(); ++r)
        for (int s = 0; s < tabelle[r].size() && s < statistik::SpaltenZahl; ++s) {
            // Each computation puts new items into every cell it fills, replacing the earlier
            // ones.
            auto *zelle = new QTableWidgetItem(tabelle[r][s]);
            zelle->setTextAlignment(s == statistik::SpName ? Qt::AlignLeft | Qt::AlignVCenter
                                                          : Qt::AlignRight | Qt::AlignVCenter);
            grd_Statistik->setItem(r - 1, s, zelle);
        }
    hoeheAnpassen();
}

void StatistikTafel::hoeheAnpassen()
{
    // As high as its rows (up to four, then it scrolls); the data table
    // above gives up the room.
    const int kopf = grd_Statistik->horizontalHeader()->sizeHint().height() + 2 * grd_Statistik->frameWidth();
    const int zeile = grd_Statistik->verticalHeader()->defaultSectionSize();
    // Even without rows one row of room is kept; from five rows on the height stays at four and
    // the table scrolls.
    const int zeilen = std::clamp(grd_Statistik->rowCount(), 1, SichtbareZeilen);
    // Room for the horizontal scroll bar when the columns are wider than the panel.
    int platz = grd_Statistik->width() - 2 * grd_Statistik->frameWidth();
    // Past four rows the vertical scroll bar takes part of the width, which can make the columns
    // no longer fit.
    if (grd_Statistik->rowCount() > SichtbareZeilen)
        platz -= grd_Statistik->verticalScrollBar()->sizeHint().width();
    const int leiste = grd_Statistik->horizontalHeader()->length() > platz
                           ? grd_Statistik->horizontalScrollBar()->sizeHint().height()
                           : 0;
    // For example a 22-pixel header with frames, 20-pixel rows and six rows give 22 + 4 * 20 =
    // 102, plus the scroll bar's height when the header is longer than the room.
    const int hoehe = kopf + zeilen * zeile + leiste;
    // The height is set and the layouts run again only when it changes, so repeated calls with the
    // same rows do nothing.
    if (grd_Statistik->minimumHeight() != hoehe || grd_Statistik->maximumHeight() != hoehe) {
        grd_Statistik->setFixedHeight(hoehe);
        // laid out at once, not on the next turn of the event loop
        for (QWidget *w : {static_cast<QWidget *>(this), parentWidget()})
            if (w && w->layout())
                w->layout()->activate();
    }
}
