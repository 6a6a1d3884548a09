// The logger window shows its record: header, device tab, recordings, the
// data-info table, the data table and the legends. Every cell is written
// only when its text changes.
#include "logger/ui/frm_Logger.h"

#include "base/Einstellungen.h"
#include "base/Fortschritt.h"
#include "base/Kontext.h"
#include "base/Zeitzone.h"
#include "logger/LoggerDatenTabelle.h"
#include "logger/LoggerFensterUmgebung.h"
#include "logger/LoggerTexte.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>

namespace {

// Twips to pixels (1440 twips an inch).
int twips(const QWidget *w, int t)
{
    return int(t * w->logicalDpiX() / 1440.0 + 0.5);
}

// Creates the item the first time a cell is written, so callers can fill an empty grid without
// creating items first; every later call reuses that item.
void setzeZelle(QTableWidget *t, int z, int s, const QString &text)
{
    QTableWidgetItem *item = t->item(z, s);
    if (!item) {
        item = new QTableWidgetItem;
        t->setItem(z, s, item);
    }
    // Refreshes rewrite every cell through this helper, so an unchanged text leaves its item
    // untouched.
    if (item->text() != text)
        item->setText(text);
}

void setzeText(QLabel *l, const QString &text)
{
    if (l->text() != text)
        l->setText(text);
}

// The first matching case sets the colour. An error text (one starting with the context's error
// word) beats a halted logger, which beats recording (active with at least one record), which
// beats waiting. With none of these the grey stopped colour stays.
QPixmap zustandsBild(const LoggerModell &m, const QString &text, const QString &fehlerWort)
{
    QColor farbe(0x9a, 0xa3, 0xad);                       // stopped
    if (text.startsWith(fehlerWort))
        farbe = QColor(0xc0, 0x39, 0x2b);
    else if (m.P_LoggerHalted)
        farbe = QColor(0xd3, 0x54, 0x00);
    else if (m.LoggerAktiv && m.P_Datensaetze > 0)
        farbe = QColor(0x27, 0xae, 0x60);                  // recording
    else if (m.LoggerAktiv)
        farbe = QColor(0xf1, 0xc4, 0x0f);                  // waiting to start
    // Drawn in the screen's pixels, sharp when the screen is scaled.
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    // The pixmap holds 18 logical pixels in device pixels. At a ratio of 1.5 it is 27 by 27
    // pixels, and setting the ratio makes it draw as 18 by 18.
    QPixmap bild(qRound(18 * dpr), qRound(18 * dpr));
    bild.setDevicePixelRatio(dpr);
    // The transparent fill lets only the circle show. The 14-pixel circle at offset 2 leaves a
    // 2-pixel margin, and its outline is a darker shade of the fill.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(farbe.darker(130), 1));
    p.setBrush(farbe);
    p.drawEllipse(QRectF(2, 2, 14, 14));
    return bild;
}

} // namespace

// Refreshes the header, device tab, recordings and data info in that order. The data table itself
// is rebuilt only by ZeigeTabelle.
void frm_Logger::anzeigen()
{
    kopfAnzeigen();
    geraetAnzeigen();
    aufzeichnungenAnzeigen();
    datenInfoAnzeigen();
}

void frm_Logger::kopfAnzeigen()
{
    const LoggerAnzeige &a = m_steuerung->anzeige();
    setzeText(lbl_MyName, m.MyName);
    lbl_MyName->setVisible(!m.MyName.isEmpty());
    // The controller's ID text wins. Only when it is empty and the model's ID is nonzero is the ID
    // shown in hexadecimal: an ID of 255 shows as "ff".
    setzeText(lbl_ID, a.idText.isEmpty() && m.ID ? QString::number(m.ID, 16) : a.idText);
    // An empty caption stays empty rather than becoming a lone colon.
    setzeText(lbl_TypCaption, a.typBeschriftung.isEmpty() ? QString() : a.typBeschriftung + QLatin1Char(':'));
    setzeText(lbl_Typ, m.P_LoggerTyp);
    setzeText(lbl_Version, a.versionText);
    // While the name box has focus a refresh leaves it alone, so it does not overwrite what is
    // being typed. The name is cut to MaxNamenLaenge characters.
    if (txb_Name->text() != m.MyName.left(MaxNamenLaenge) && !txb_Name->hasFocus())
        txb_Name->setText(m.MyName.left(MaxNamenLaenge));
    // A data file never shows the Recordings tab. A live logger shows it when it is a multiple
    // logger or the controller asks for the tab.
    const bool mehrfach = !m.P_DatenDatei() && (m.Info_LoggerMehrfach || a.aufzeichnungenTab);
    Register->setTabVisible(TabAufzeichnungen, mehrfach);
}

void frm_Logger::geraetAnzeigen()
{
    const LoggerAnzeige &a = m_steuerung->anzeige();
    // Measured values: one column per channel.
    const int spalten = std::max<int>(1, int(a.messwerte.size()));
    // Items are created only when the channel count changes. With no channels one empty column
    // remains, since the count is at least 1. Row 1, the value, gets a bold 10-point font.
    if (grd_Messungen->columnCount() != spalten) {
        grd_Messungen->setColumnCount(spalten);
        for (int s = 0; s < spalten; ++s) {
            for (int z = 0; z < 4; ++z) {
                auto *item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                grd_Messungen->setItem(z, s, item);
            }
            QFont f = grd_Messungen->font();
            f.setPointSizeF(10);
            f.setBold(true);
            grd_Messungen->item(1, s)->setFont(f);
        }
    }
    // Widths are measured with the font each row is drawn in: plain for rows 0, 2 and 3, bold
    // 10-point for the value row.
    const QFontMetrics fm(grd_Messungen->font());
    QFont fett = grd_Messungen->font();
    fett.setPointSizeF(10);
    fett.setBold(true);
    const QFontMetrics fmFett(fett);
    for (int s = 0; s < a.messwerte.size(); ++s) {
        const MesswertSpalte &w = a.messwerte[s];
        setzeZelle(grd_Messungen, 0, s, w.bezeichner);
        setzeZelle(grd_Messungen, 1, s, w.wert);
        setzeZelle(grd_Messungen, 2, s, w.messart);
        setzeZelle(grd_Messungen, 3, s, w.status);
        // Only a status flagged red is drawn red. Otherwise the palette's text colour is used, so
        // a status that stops being red turns back.
        const QColor farbe = w.statusRot ? QColor(0xc0, 0x39, 0x2b) : palette().color(QPalette::Text);
        if (grd_Messungen->item(3, s)->foreground().color() != farbe)
            grd_Messungen->item(3, s)->setForeground(farbe);
        // The column widens to its texts.
        const int breite = std::max({fm.horizontalAdvance(w.bezeichner), fmFett.horizontalAdvance(w.wert),
                                     fm.horizontalAdvance(w.messart), fm.horizontalAdvance(w.status), 80})
                           + twips(this, 100) + 8;
        // Columns only grow, so a shorter text later keeps the wider column. Example: for a widest
        // text of 60 px at 96 dpi, the 80 floor + 7 (100 twips) + 8 gives 95.
        if (grd_Messungen->columnWidth(s) < breite)
            grd_Messungen->setColumnWidth(s, breite);
    }
    // The maximum width is the header, frame and all columns added up, so the grid never stretches
    // past its content. The height adds the scroll bar only while that bar is visible.
    int gesamt = grd_Messungen->verticalHeader()->width() + 2 * grd_Messungen->frameWidth();
    for (int s = 0; s < grd_Messungen->columnCount(); ++s)
        gesamt += grd_Messungen->columnWidth(s);
    grd_Messungen->setMaximumWidth(gesamt);
    grd_Messungen->setMaximumHeight(grd_Messungen->verticalHeader()->length() + 2 * grd_Messungen->frameWidth()
                                    + (grd_Messungen->horizontalScrollBar()->isVisible()
                                           ? grd_Messungen->horizontalScrollBar()->height()
                                           : 0));

    // State.
    setzeText(lbl_Zustand, a.zustand);
    // The state picture is redrawn on every refresh, because its colour depends on the model as
    // well as on the text.
    pic_Zustand->setPixmap(zustandsBild(m, a.zustand, m_ctx.FehlerWort()));

    // Logger table.
    for (int z = 0; z < LoggerAnzeige::MaxZeilen; ++z)
        setzeZelle(grd_Logger, z, 0, a.loggerTabelle[z]);
    // All MaxZeilen rows are written, but rows from loggerZeilen on are hidden.
    for (int z = 0; z < LoggerAnzeige::MaxZeilen; ++z)
        grd_Logger->setRowHidden(z, z >= a.loggerZeilen);
    // The table is at least 2000 twips wide (about 133 px at 96 dpi). Each visible row's text plus
    // the margin can widen it.
    int breite = twips(this, 2000);
    for (int z = 0; z < a.loggerZeilen; ++z)
        breite = std::max(breite, fm.horizontalAdvance(a.loggerTabelle[z]) + twips(this, 100) + 8);
    grd_Logger->setMinimumWidth(breite + grd_Logger->verticalHeader()->width() + 2 * grd_Logger->frameWidth());
    // The header length counts only visible rows, so hiding rows shrinks the fixed height.
    grd_Logger->setFixedHeight(grd_Logger->verticalHeader()->length() + 2 * grd_Logger->frameWidth());

    // A data file has no live logger behind it: no state, clock, alarms or battery.
    const bool live = !m.P_DatenDatei();
    // The clock and norm-signal buttons need both the controller's flag and a live logger. The
    // alarm reset needs only a live logger.
    btn_Clock->setVisible(a.uhrKnopf && live);
    btn_AlarmReset->setVisible(live);
    btn_Normsignal->setVisible(a.normsignalKnopf && live);
    // The widget holding the state picture is hidden as a whole.
    pic_Zustand->parentWidget()->setVisible(live);
    prg_Batterie->setVisible(live);
    lbl_Batterie->setVisible(live);
    lbl_BatterieCaption->setVisible(live);

    // Battery.
    if (prg_Batterie->value() != a.batterieBalken)
        prg_Batterie->setValue(a.batterieBalken);
    setzeText(lbl_Batterie, a.batterieText);
    const QString farbe = a.batterieRot ? QStringLiteral("color: #c0392b;") : QString();
    // Comparing first avoids re-applying an unchanged style sheet. The caption shares the value's
    // colour.
    if (lbl_Batterie->styleSheet() != farbe) {
        lbl_Batterie->setStyleSheet(farbe);
        lbl_BatterieCaption->setStyleSheet(farbe);
    }

    // The no-data labels.
    const QString keine = a.keineDaten.isEmpty() ? m_ctx.Text(778) : a.keineDaten;
    // Falls back to the context's text 778 when the controller gives no text. The second label
    // always shows texts 778 and 777 on two lines.
    setzeText(lbl_KeineDaten, keine);
    setzeText(lbl_KeineDaten2, m_ctx.Text(778) + QLatin1Char('\n') + m_ctx.Text(777));
}

void frm_Logger::aufzeichnungenAnzeigen()
{
    const LoggerAnzeige &a = m_steuerung->anzeige();
    // Rewritten only when the list changed (a selection made meanwhile stays).
    QString stand = QString::number(a.aufzeichnungMarkiert) + QLatin1Char('|') + QString::number(a.aufzeichnungSichtbar);
    for (const AufzeichnungsZeile &r : a.aufzeichnungen)
        stand += r.nummer + r.datensaetze + r.erste + r.letzte + r.zyklus;
    if (stand == m_aufzeichnungenStand)
        return;
    m_aufzeichnungenStand = stand;
    if (grd_Aufzeichnungen->rowCount() != a.aufzeichnungen.size())
        grd_Aufzeichnungen->setRowCount(int(a.aufzeichnungen.size()));
    for (int z = 0; z < a.aufzeichnungen.size(); ++z) {
        const AufzeichnungsZeile &r = a.aufzeichnungen[z];
        const QString werte[5] = {r.nummer, r.datensaetze, r.erste, r.letzte, r.zyklus};
        for (int s = 0; s < 5; ++s) {
            setzeZelle(grd_Aufzeichnungen, z, s, werte[s]);
            // The number and record-count columns are right-aligned; the time and cycle columns
            // are left-aligned.
            grd_Aufzeichnungen->item(z, s)->setTextAlignment((s <= 1 ? Qt::AlignRight : Qt::AlignLeft)
                                                             | Qt::AlignVCenter);
        }
    }
    if (grd_Aufzeichnungen->rowCount() > 0)
        grd_Aufzeichnungen->resizeColumnsToContents();
    // An index out of range, such as -1, selects nothing and scrolls nowhere.
    if (a.aufzeichnungMarkiert >= 0 && a.aufzeichnungMarkiert < grd_Aufzeichnungen->rowCount())
        grd_Aufzeichnungen->selectRow(a.aufzeichnungMarkiert);
    if (a.aufzeichnungSichtbar >= 0 && a.aufzeichnungSichtbar < grd_Aufzeichnungen->rowCount())
        grd_Aufzeichnungen->scrollToItem(grd_Aufzeichnungen->item(a.aufzeichnungSichtbar, 0));
}

void frm_Logger::datenInfoAnzeigen()
{
    const LoggerDaten &d = m.daten;
    const bool daten = !d.leer();
    QString anzahl = QString::number(d.P_Daten_Datensaetze());
    // For data read from a recording, the count names that recording one-based: index 2 shows as
    // recording 3.
    if (daten && m.DatenAusAufzeichnung && m.DatenAufzeichnungsIndex >= 0)
        anzahl += QStringLiteral(" (") + m_ctx.Text(600) + QStringLiteral(" #")
                  + loggertext::ZweiStellen(m.DatenAufzeichnungsIndex + 1) + QLatin1Char(')');
    // Times are converted to local time only when the context has a time zone; otherwise they are
    // shown as stored.
    const auto ort = [&](Datum t) { return m_ctx.zeitzone ? m_ctx.zeitzone->ZuOrtszeit(t) : t; };
    // With no data, the count reads "0" and start and stop stay empty.
    setzeZelle(grd_DatenInfo, 0, 0, daten ? anzahl : QStringLiteral("0"));
    setzeZelle(grd_DatenInfo, 1, 0, daten ? loggertext::DatumZeitLang(m_ctx, ort(d.DatenStart())) : QString());
    setzeZelle(grd_DatenInfo, 2, 0, daten ? loggertext::DatumZeitLang(m_ctx, ort(d.DatenStopp())) : QString());
    for (int z = 0; z < 3; ++z)
        grd_DatenInfo->item(z, 0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grd_DatenInfo->resizeColumnsToContents();
    // Adds 80 twips to the fitted width.
    grd_DatenInfo->setColumnWidth(0, grd_DatenInfo->columnWidth(0) + twips(this, 80));
    // The fixed size holds exactly the three rows. The extra height is twips(90)/3, which is 2 px
    // at 96 dpi.
    grd_DatenInfo->setFixedHeight(grd_DatenInfo->verticalHeader()->length() + 2 * grd_DatenInfo->frameWidth()
                                  + twips(this, 90) / 3);
    grd_DatenInfo->setFixedWidth(grd_DatenInfo->verticalHeader()->width() + grd_DatenInfo->columnWidth(0)
                                 + 2 * grd_DatenInfo->frameWidth());
}

void frm_Logger::zeigeDatenGrid(bool sichtbar)
{
    grd_Daten->setVisible(sichtbar);
    lbl_KeineDaten->setVisible(!sichtbar);
    // A data file keeps its comment box visible even without data. The second no-data label
    // appears only for a live logger.
    txb_Kommentar->setVisible(sichtbar || m.P_DatenDatei());
    lbl_KeineDaten2->setVisible(!sichtbar && !m.P_DatenDatei());
    // Legend frame 0 depends on m_habeDaten, which ZeigeTabelle sets before calling this.
    legendenAnzeigen();
}

void frm_Logger::ZeigeTabelle()
{
    // m_habeDaten is set first because zeigeDatenGrid and the legends read it. The table is
    // rebuilt before spaltenBreiten measures its columns.
    m_habeDaten = !m.daten.leer();
    m_tabelle->neuAufbauen();
    spaltenBreiten();
    datenInfoAnzeigen();
    zeigeDatenGrid(m_habeDaten);
    if (txb_Kommentar->toPlainText() != m.P_DatenKommentar) {
        // The blocker keeps the box's change signal from firing for text that comes from the
        // record.
        const QSignalBlocker sperre(txb_Kommentar);
        txb_Kommentar->setPlainText(m.P_DatenKommentar);
    }
    // Unlike kopfAnzeigen, this sets the name even while the box has focus.
    if (txb_Name->text() != m.MyName.left(MaxNamenLaenge))
        txb_Name->setText(m.MyName.left(MaxNamenLaenge));
    kopfAnzeigen();
    CheckMenues();
}

void frm_Logger::spaltenBreiten()
{
    const QFontMetrics fm(grd_Daten->font());
    const QFontMetrics kopf(grd_Daten->horizontalHeader()->font());
    // A column's width is the widest of "W.WWW", its header lines and one measure that depends on
    // the column, plus this margin. Column 0 is measured by the record count's digits, columns 1
    // and 2 by their first cell, and channel columns by their error texts.
    const int rand = twips(this, 100) + 10;
    const int kanaele = m_tabelle->columnCount() - LoggerDatenTabelle::ErsteKanalSpalte;
    // Every error text of a column counts; finding them takes a moment on long data.
    const bool fortschritt = m_ctx.fortschritt && !m_sitzung->still() && m.daten.P_Daten_Datensaetze() > 200000;
    if (fortschritt) {
        m_ctx.fortschritt->setzeTitel(m_ctx.Text(261));
        m_ctx.fortschritt->setzeWert(0);
        m_ctx.fortschritt->zeigen();
    }
    for (int s = 0; s < m_tabelle->columnCount(); ++s) {
        int breite = fm.horizontalAdvance(QStringLiteral("W.WWW"));
        for (const QString &zeile : m_tabelle->kopfZeilen(s))
            breite = std::max(breite, kopf.horizontalAdvance(zeile));
        if (s == 0)
            breite = std::max(breite, fm.horizontalAdvance(QString::number(m.daten.P_Daten_Datensaetze())));
        else if (s <= 2)
            breite = std::max(breite, fm.horizontalAdvance(m_tabelle->zelle(0, s)));
        else
            for (const QString &fehler : m_tabelle->fehlerTexte(s - LoggerDatenTabelle::ErsteKanalSpalte))
                breite = std::max(breite, fm.horizontalAdvance(fehler));
        grd_Daten->setColumnWidth(s, breite + rand);
        // Progress counts finished columns in percent: after the fifth of 10 columns it reads 50.
        if (fortschritt && kanaele > 0)
            m_ctx.fortschritt->setzeWert(100 * (s + 1) / m_tabelle->columnCount());
    }
    if (fortschritt)
        m_ctx.fortschritt->schliessen();
    // Three header lines.
    grd_Daten->horizontalHeader()->setMinimumHeight(kopf.height() * 3 + 10);
}

void frm_Logger::legendenAnzeigen()
{
    // Legends are on when there are no settings or ShowLegends is set. Frame 0 serves a live
    // logger with data, frame 1 a data file, and both labels get the same text.
    const bool an = !m_ctx.einstellungen || m_ctx.einstellungen->ShowLegends;
    const bool frame0 = an && !m.P_DatenDatei() && m_habeDaten;
    const bool frame1 = an && m.P_DatenDatei();
    QStringList zeilen;
    for (int k = 0; k < m.P_Serien(); ++k) {
        const LoggerKanal &kanal = m.kanal[k];
        // Each series gives one line: its ID text, its label when labels are on and the label is
        // not blank, the measure type, and the range. In the range, spaces are made non-breaking.
        QString zeile = kanal.IDText;
        if (m.LoggerBezeichner && !kanal.Bezeichner.trimmed().isEmpty())
            zeile += QStringLiteral("  ") + kanal.Bezeichner;
        // A wrapped line keeps the range and its unit together.
        zeile += QStringLiteral("  ") + kanal.MessartText + QStringLiteral("  ")
                 + loggertext::AnzeigeBereich(m_ctx, kanal.AnzeigeMin, kanal.AnzeigeMax, kanal.DP, kanal.EinheitText)
                       .replace(QLatin1Char(' '), QChar(0x00A0));
        zeilen << zeile;
    }
    const QString text = zeilen.join(QLatin1Char('\n'));
    for (QLabel *l : lbl_Legende)
        setzeText(l, text);
    fra_Legende[0]->setVisible(frame0);
    fra_Legende[1]->setVisible(frame1);
}
