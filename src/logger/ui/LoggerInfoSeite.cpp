/*
 * Fills the About tab from the register's info display, rebuilding the table each time the
 * register reports a change. The table has a fixed number of rows (InfoAnzeige::Zeilen) and, per
 * row, a group caption, a title and one cell per channel, so zeigen first sets the column count to
 * channels plus two. After the texts are set it spans the group captions over row pairs, widens
 * the columns and hands the table to tabelleEinpassen, which fixes its size to its contents;
 * resizeEvent repeats that fit for the page's new width.
 */
#include "logger/ui/LoggerInfoSeite.h"

#include "logger/LoggerRegister.h"
#include "logger/ui/TabelleEinpassen.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

LoggerInfoSeite::LoggerInfoSeite(LoggerRegister &reg, QWidget *eltern) : QWidget(eltern), m_reg(reg)
{
    setObjectName(QStringLiteral("tab_Info"));
    // Starts with the two caption columns only; zeigen adds one column per channel.
    grd_Info = new QTableWidget(InfoAnzeige::Zeilen, 2, this);
    grd_Info->setObjectName(QStringLiteral("grd_Info"));
    grd_Info->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Info->setSelectionMode(QAbstractItemView::NoSelection);
    grd_Info->setFocusPolicy(Qt::NoFocus);
    grd_Info->horizontalHeader()->setVisible(false);
    grd_Info->verticalHeader()->setVisible(false);
    grd_Info->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grd_Info->verticalHeader()->setDefaultSectionSize(grd_Info->fontMetrics().height() + 8);
    grd_Info->setWordWrap(false);
    // Only until the first fit: tabelleEinpassen switches the table to a fixed size and ignores
    // this policy from then on.
    grd_Info->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    grd_Info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbl_Version = new QLabel(this);
    lbl_Version->setObjectName(QStringLiteral("lbl_VersionInfo"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(8, 8, 8, 8);
    l->setSpacing(8);
    l->addWidget(grd_Info, 0, Qt::AlignLeft | Qt::AlignTop);
    l->addWidget(lbl_Version);
    l->addStretch(1);
    // The page is filled only by zeigen, here on every change the register reports, or when a
    // caller runs it.
    connect(&m_reg, &LoggerRegister::geaendert, this, &LoggerInfoSeite::zeigen);
}

void LoggerInfoSeite::zeigen()
{
    const InfoAnzeige &i = m_reg.info();
    // The channel count comes from row 0; every row's cells are then read up to that count, so
    // each row must hold at least as many cells as row 0. With no channels the table keeps just
    // its two caption columns.
    const int kanaele = int(i.zellen[0].size());
    QTableWidget *t = grd_Info;
    // Spans from the last display are removed first, since rows may have become hidden since then
    // and a span over a hidden row would stay.
    t->clearSpans();
    t->setColumnCount(kanaele + 2);
    const QColor titel = palette().color(QPalette::Button);
    for (int z = 0; z < InfoAnzeige::Zeilen; ++z) {
        t->setRowHidden(z, !i.sichtbar[z]);
        for (int s = 0; s < kanaele + 2; ++s) {
            // Items are reused across displays; new ones appear only on the first display or when
            // the channel count grows.
            QTableWidgetItem *item = t->item(z, s);
            if (!item) {
                item = new QTableWidgetItem;
                t->setItem(z, s, item);
            }
            const QString text = s == 0 ? i.gruppe[z] : s == 1 ? i.titel[z] : i.zellen[z][s - 2];
            // Texts are set only when they differ, so an unchanged register causes no item
            // updates.
            if (item->text() != text)
                item->setText(text);
            if (s < 2)
                item->setBackground(titel);
            item->setTextAlignment((s < 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        }
    }
    // Each group caption spans its two rows.
    for (int z = 0; z + 1 < InfoAnzeige::Zeilen; z += 2)
        if (i.sichtbar[z] && i.sichtbar[z + 1])
            t->setSpan(z, 0, 2, 1);
    // Fits every column to its texts; the group column is set again just below.
    t->resizeColumnsToContents();
    // The group captions span two rows, which the fit above leaves out.
    int gruppe = 0;
    for (const QString &g : i.gruppe)
        gruppe = std::max(gruppe, t->fontMetrics().horizontalAdvance(g));
    // The widest caption plus 16 pixels of margin; channel columns get the same 16 pixels added to
    // their fitted width.
    t->setColumnWidth(0, gruppe + 16);
    for (int s = 2; s < kanaele + 2; ++s)
        t->setColumnWidth(s, t->columnWidth(s) + 16);
    // The fit needs the final column widths, so it comes after them.
    tabelleEinpassen(t);
    lbl_Version->setText(i.version);
}

void LoggerInfoSeite::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    tabelleEinpassen(grd_Info);
}
