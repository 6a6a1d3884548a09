/*
 * Builds the read-out form and mirrors the LoggerLesen core in both directions. User input goes to
 * the core: option clicks, edited date and time fields, ticks in the logger list, and focus
 * leaving or returning. zeigeZustand then writes the core's caption, visibility, field texts,
 * ticks and OK state back into the widgets. The core gets the fokus and verbergen callbacks and is
 * loaded before the list is filled from its rows. Ausfuehren repeats the modal loop when the core
 * hid the dialog and it must come back.
 */
#include "dialogs/ui/frm_LoggerLesen.h"

#include "dialogs/ui/OkAbbrechen.h"

#include "base/Kontext.h"
#include "ranconn/CL_Logger.h"
#include "ranconn/Haekchenliste.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int TextDatenlogger = 902;
constexpr int TextBezeichnung = 914;
constexpr int TextAlleDaten = 962;
constexpr int TextGemeinsam = 963;
constexpr int TextErster = 904;
constexpr int TextLetzter = 905;
constexpr int TextUm = 964;
// The logger list: at least this wide, and grown for long names up to the maximum.
constexpr int ListeMinBreite = 420;
constexpr int ListeMaxBreite = 900;
// Margins, separator, the entries' spacing and a vertical scroll bar.
constexpr int ListenLuft = 90;

// Focus that moves inside the dialog (not to a message box or another window).
bool imDialog(const QFocusEvent *e)
{
    // Any other reason, such as Tab, a click or the OtherFocusReason used by the core's fokus
    // callback, counts as a move inside the dialog.
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

} // namespace

// The window flags leave only the title bar and the close button, with no minimize or maximize.
frm_LoggerLesen::frm_LoggerLesen(Kontext &ctx, LoggerLesen &kern, QWidget *eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ctx(ctx), m_kern(kern)
{
    setObjectName(QStringLiteral("frm_LoggerLesen"));
    setModal(true);

    Logger1 = new ranconn::CL_Logger(this);
    Logger1->setObjectName(QStringLiteral("Logger1"));
    Logger1->Init(ctx.Text(TextDatenlogger), ctx.Text(TextBezeichnung));
    Logger1->setMinimumSize(ListeMinBreite, 140);

    for (int i = 0; i < 2; ++i) {
        opt_Bereich[i] = new QRadioButton(ctx.Text(i == 0 ? TextAlleDaten : TextGemeinsam), this);
        opt_Bereich[i]->setObjectName(QStringLiteral("opt_Bereich_%1").arg(i));
        // Each option passes its index, 0 or 1, to the core, and the whole form is then redrawn
        // from the core's state.
        connect(opt_Bereich[i], &QRadioButton::clicked, this, [this, i] {
            m_kern.Option(i);
            zeigeZustand();
        });
    }

    frm_Bereich = new QGroupBox(this);
    frm_Bereich->setObjectName(QStringLiteral("frm_Bereich"));
    auto neuesFeld = [this](const char *name, const QString &muster) {
        auto *f = new QLineEdit(frm_Bereich);
        f->setObjectName(QLatin1String(name));
        // Each field is sized to its sample text plus 24 pixels and may grow by at most 40 more.
        const int breite = f->fontMetrics().horizontalAdvance(muster) + 24;
        f->setMinimumWidth(breite);
        f->setMaximumWidth(breite + 40);
        // The filter reports focus leaving and entering to the core; see eventFilter.
        f->installEventFilter(this);
        return f;
    };
    txb_StartDate = neuesFeld("txb_StartDate", QStringLiteral("00.00.0000"));
    txb_StartTime = neuesFeld("txb_StartTime", QStringLiteral("00:00:00"));
    txb_StoppDate = neuesFeld("txb_StoppDate", QStringLiteral("00.00.0000"));
    txb_StoppTime = neuesFeld("txb_StoppTime", QStringLiteral("00:00:00"));
    lbl_vom = new QLabel(ctx.Text(TextErster), frm_Bereich);
    lbl_vom->setObjectName(QStringLiteral("lbl_vom"));
    lbl_bis = new QLabel(ctx.Text(TextLetzter), frm_Bereich);
    lbl_bis->setObjectName(QStringLiteral("lbl_bis"));
    for (int i = 0; i < 2; ++i) {
        lbl_um[i] = new QLabel(ctx.Text(TextUm), frm_Bereich);
        lbl_um[i]->setObjectName(QStringLiteral("lbl_um_%1").arg(i));
    }
    auto *raster = new QGridLayout(frm_Bereich);
    raster->setHorizontalSpacing(10);
    raster->setVerticalSpacing(8);
    raster->addWidget(lbl_vom, 0, 0);
    raster->addWidget(txb_StartDate, 0, 1);
    raster->addWidget(lbl_um[0], 0, 2);
    raster->addWidget(txb_StartTime, 0, 3);
    raster->addWidget(lbl_bis, 1, 0);
    raster->addWidget(txb_StoppDate, 1, 1);
    raster->addWidget(lbl_um[1], 1, 2);
    raster->addWidget(txb_StoppTime, 1, 3);
    raster->setColumnStretch(4, 1);

    for (LoggerLesen::Feld f : {LoggerLesen::StartDatum, LoggerLesen::StartZeit, LoggerLesen::StoppDatum,
                                LoggerLesen::StoppZeit})
        connect(feld(f), &QLineEdit::textEdited, this, [this, f](const QString &t) { m_kern.FeldGeaendert(f, t); });

    lbl_LoadInfo = new QLabel(this);
    lbl_LoadInfo->setObjectName(QStringLiteral("lbl_LoadInfo"));
    lbl_LoadInfo->setWordWrap(true);
    lbl_LoadInfo->setMinimumHeight(lbl_LoadInfo->fontMetrics().height() * 2);

    const OkAbbrechen knoepfeOk = OkAbbrechenKnoepfe(ctx, this);
    btn_Ok = knoepfeOk.ok;
    btn_Cancel = knoepfeOk.abbrechen;
    connect(btn_Ok, &QPushButton::clicked, this, &frm_LoggerLesen::btn_Ok_Click);
    connect(btn_Cancel, &QPushButton::clicked, this, &frm_LoggerLesen::reject);

    auto *optionen = new QHBoxLayout;
    optionen->addWidget(opt_Bereich[0]);
    optionen->addSpacing(16);
    optionen->addWidget(opt_Bereich[1]);
    optionen->addStretch(1);
    QHBoxLayout *knoepfe = knoepfeOk.zeile;
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(14, 14, 14, 14);
    spalte->setSpacing(10);
    spalte->addWidget(Logger1, 1);
    spalte->addLayout(optionen);
    spalte->addWidget(frm_Bereich);
    spalte->addWidget(lbl_LoadInfo);
    spalte->addLayout(knoepfe);

    // The inner list is watched for focus coming in. The options are watched both for focus
    // leaving and for focus coming in.
    Logger1->liste()->installEventFilter(this);
    for (QRadioButton *o : opt_Bereich)
        o->installEventFilter(this);
    connect(Logger1, &ranconn::CL_Logger::Change, this, &frm_LoggerLesen::haekchenGeaendert);

    // The core calls this to put the cursor back into a field, with all its text selected for
    // retyping.
    m_kern.fokus = [this](LoggerLesen::Feld f) {
        if (QLineEdit *e = feld(f)) {
            e->setFocus(Qt::OtherFocusReason);
            e->selectAll();
        }
    };
    // Hiding ends the running exec(); btn_Ok_Click and Ausfuehren deal with that.
    m_kern.verbergen = [this] { hide(); };

    // Laden fills the core's rows before they are copied into the list. Each row is appended and
    // then ticked at its new last index, the count minus 1.
    m_kern.Laden();
    for (const LoggerLesen::Zeile &z : m_kern.zeilen) {
        Logger1->AddItem(z.name, z.bezeichnerZahl, z.bezeichner);
        Logger1->liste()->setzeZeilenHaken(Logger1->ItemCount() - 1, z.haken);
    }
    listeBreite();
    zeigeZustand();
}

void frm_LoggerLesen::listeBreite()
{
    // Every logger name and its widest designation side by side: a designation
    // wider than the room left beside the names would be cut off.
    const QFontMetrics fm(Logger1->liste()->font());
    int name = 0, bezeichnung = 0;
    for (const LoggerLesen::Zeile &z : m_kern.zeilen) {
        name = std::max(name, fm.horizontalAdvance(z.name));
        for (const QString &b : z.bezeichner)
            bezeichnung = std::max(bezeichnung, fm.horizontalAdvance(b));
    }
    // The indicator width allows for the check box in front of each row, and ListenLuft covers the
    // rest. For example, names of 150, designations of 200 and an indicator of 13 need
    // 150+200+13+90 = 453, which lies within 420..900 and is kept. A need of 300 would be raised
    // to 420.
    const int kaestchen = Logger1->liste()->style()->pixelMetric(QStyle::PM_IndicatorWidth);
    const int noetig = name + bezeichnung + kaestchen + ListenLuft;
    Logger1->setMinimumWidth(std::clamp(noetig, ListeMinBreite, ListeMaxBreite));
}

QLineEdit *frm_LoggerLesen::feld(LoggerLesen::Feld f) const
{
    switch (f) {
    case LoggerLesen::StartDatum: return txb_StartDate;
    case LoggerLesen::StartZeit: return txb_StartTime;
    case LoggerLesen::StoppDatum: return txb_StoppDate;
    case LoggerLesen::StoppZeit: return txb_StoppTime;
    }
    return nullptr;
}

void frm_LoggerLesen::zeigeZustand()
{
    // m_zeigt marks that the widgets are being set from the core, so ticks changed here do not
    // come back through haekchenGeaendert.
    m_zeigt = true;
    setWindowTitle(m_kern.caption);
    Logger1->setVisible(m_kern.listeSichtbar);
    for (QRadioButton *o : opt_Bereich)
        o->setVisible(m_kern.listeSichtbar);
    opt_Bereich[m_kern.option]->setChecked(true);
    for (LoggerLesen::Feld f : {LoggerLesen::StartDatum, LoggerLesen::StartZeit, LoggerLesen::StoppDatum,
                                LoggerLesen::StoppZeit}) {
        QLineEdit *e = feld(f);
        // Text is replaced only when it differs, so a field the user is typing in keeps its
        // cursor.
        if (e->text() != m_kern.felder[f])
            e->setText(m_kern.felder[f]);
        e->setEnabled(m_kern.felderAktiv());
    }
    lbl_LoadInfo->setText(m_kern.ladeInfo);
    btn_Ok->setEnabled(m_kern.okAktiv);
    // Rows are compared up to the shorter of the core's rows and the list. The list's Item is
    // 1-based, hence Item(i + 1) against row i.
    for (int i = 0; i < m_kern.zeilen.size() && i < Logger1->ItemCount(); ++i)
        if (Logger1->Item(i + 1) != m_kern.zeilen[i].haken)
            Logger1->liste()->setzeZeilenHaken(i, m_kern.zeilen[i].haken);
    m_zeigt = false;
}

void frm_LoggerLesen::haekchenGeaendert()
{
    if (m_zeigt)
        return;
    // Only rows whose tick differs from the core are reported. zeigeZustand then shows whatever
    // the core made of the change.
    for (int i = 0; i < m_kern.zeilen.size() && i < Logger1->ItemCount(); ++i)
        if (Logger1->Item(i + 1) != m_kern.zeilen[i].haken)
            m_kern.Haken(i, Logger1->Item(i + 1));
    zeigeZustand();
}

bool frm_LoggerLesen::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // Leaving any of the four fields or either option tells the core. Coming into any watched
    // widget while the core's FeldVerlassen is set calls FokusErhalten and redraws. The event is
    // always passed on.
    if (ereignis->type() == QEvent::FocusOut && imDialog(static_cast<QFocusEvent *>(ereignis))) {
        for (QLineEdit *e : {txb_StartDate, txb_StartTime, txb_StoppDate, txb_StoppTime})
            if (objekt == e)
                m_kern.FeldVerlassenMelden();
        if (objekt == opt_Bereich[0] || objekt == opt_Bereich[1])
            m_kern.FeldVerlassenMelden();
    } else if (ereignis->type() == QEvent::FocusIn && imDialog(static_cast<QFocusEvent *>(ereignis)) &&
               m_kern.FeldVerlassen) {
        m_kern.FokusErhalten();
        zeigeZustand();
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void frm_LoggerLesen::btn_Ok_Click()
{
    // Only Entladen closes the dialog with accept. Any other outcome leaves it open, showing the
    // core's new state.
    if (m_kern.Ok() == LoggerLesen::Ausgang::Entladen) {
        accept();
        return;
    }
    // Hidden for the read-out and back after a cancelled save: hiding ended
    // the modal loop, so Ausfuehren runs it again.
    m_nochmal = !isVisible();
    zeigeZustand();
}

int frm_LoggerLesen::Ausfuehren()
{
    int ergebnis = 0;
    do {
        m_nochmal = false;
        // Each pass starts with m_nochmal false. btn_Ok_Click sets it when OK found the dialog
        // hidden, and the loop then opens exec again. The result of the last exec is returned.
        ergebnis = exec();
    } while (m_nochmal);
    return ergebnis;
}

void frm_LoggerLesen::reject()
{
    // While the read-out runs, Escape and the close box are ignored.
    if (m_ctx.flags.AuslesenAktiv)
        return;   // the read-out runs: its own Cancel stops it
    m_kern.Abbrechen();
    QDialog::reject();
}
