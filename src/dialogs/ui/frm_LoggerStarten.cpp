/*
 * Builds the logger-start form over the LoggerStarten core. The core is loaded once in the
 * constructor; its rows fill the list, and its memory mode and interval set the matching widgets.
 * Input goes into the core: trigger and memory options, typed start date and time, typed interval,
 * and ticks. zeigeZustand writes the caption, list visibility, start fields, the logger's current
 * date and time, trigger choice, period and OK state back. A 400 ms timer calls the core's Tick
 * and redraws, and is stopped while OK runs. The core gets the fokus, verbergen and wiederZeigen
 * callbacks.
 */
#include "dialogs/ui/frm_LoggerStarten.h"

#include "dialogs/ui/OkAbbrechen.h"

#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "dialogs/ui/StartLinien.h"
#include "ranconn/CL_Logger.h"
#include "ranconn/Haekchenliste.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int TextDatenlogger = 902, TextBezeichnung = 914, TextStart = 680, TextNach = 965, TextUhr = 966,
              TextSofort = 681, TextWennAlarm = 676, TextExtern = 677, TextAktuell = 300, TextIntervall = 956, TextIntervallHilfe = 877,
              TextZeitraum = 912, TextSpeicher = 957, TextRing = 958, TextVoll = 959;

// The read-only back colour of the settings (blue in bits 16-23).
QColor nurLesenFarbe(const Kontext &ctx)
{
    // Without settings, a fixed default is used. Red sits in the low byte, green in the next and
    // blue in bits 16-23, so 0x0000FF gives pure red.
    const quint32 c = ctx.einstellungen ? ctx.einstellungen->ReadOnlyBackColor : 0xE1FFFFu;
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace

frm_LoggerStarten::frm_LoggerStarten(Kontext &ctx, LoggerStarten &kern, QWidget *eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_ctx(ctx), m_kern(kern)
{
    setObjectName(QStringLiteral("frm_LoggerStarten"));
    setModal(true);

    Logger1 = new ranconn::CL_Logger(this);
    Logger1->setObjectName(QStringLiteral("Logger1"));
    Logger1->Init(ctx.Text(TextDatenlogger), ctx.Text(TextBezeichnung));
    Logger1->setMinimumHeight(130);

    // The start: time on the left, the triggers on the right, lines between.
    frm_Start = new QFrame(this);
    frm_Start->setObjectName(QStringLiteral("frm_Start"));
    frm_Start->setFrameShape(QFrame::StyledPanel);
    // The width is fixed at the sample text plus 18 pixels, so the fields do not stretch with the
    // grid.
    auto feld = [](QWidget *rahmen, const char *name, const QString &muster) {
        auto *f = new QLineEdit(rahmen);
        f->setObjectName(QLatin1String(name));
        f->setFixedWidth(f->fontMetrics().horizontalAdvance(muster) + 18);
        return f;
    };
    lbl_at = new QLabel(ctx.Text(TextStart) + QLatin1Char(' ') + ctx.Text(TextNach), frm_Start);
    lbl_at->setObjectName(QStringLiteral("lbl_at_0"));
    txb_StartDate = feld(frm_Start, "txb_StartDate", QStringLiteral("00.00.00000"));
    txb_StartTime = feld(frm_Start, "txb_StartTime", QStringLiteral("00:00:000"));
    lbl_Uhr[0] = new QLabel(ctx.Text(TextUhr) + QLatin1Char(','), frm_Start);
    lbl_Uhr[0]->setObjectName(QStringLiteral("lbl_Uhr_0"));
    const int texte[3] = {TextSofort, TextWennAlarm, TextExtern};
    for (int i = 0; i < 3; ++i) {
        opt_Start[i] = new QRadioButton(ctx.Text(texte[i]), frm_Start);
        opt_Start[i]->setObjectName(QStringLiteral("opt_Start_%1").arg(i));
        // The clicked trigger's index becomes the core's ausloeser. The form is then redrawn,
        // which also moves the bold line to that option.
        connect(opt_Start[i], &QRadioButton::clicked, this, [this, i] {
            m_kern.ausloeser = i;
            zeigeZustand();
        });
    }
    Linien = new StartLinien(frm_Start);
    Linien->setMinimumWidth(48);
    // Lines run from the start time field to the three trigger options; StartLinien holds them as
    // guarded pointers.
    Linien->setzeEnden(txb_StartTime, {opt_Start[0], opt_Start[1], opt_Start[2]});

    lbl_cLoggerTime = new QLabel(ctx.Text(TextAktuell), frm_Start);
    lbl_cLoggerTime->setObjectName(QStringLiteral("lbl_cLoggerTime"));
    // Each display label copies the fixed width already given to the field above it, so the date
    // and time columns line up.
    auto anzeige = [&](const char *name, QLineEdit *wie) {
        auto *l = new QLabel(frm_Start);
        l->setObjectName(QLatin1String(name));
        l->setFixedWidth(wie->width());
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, nurLesenFarbe(ctx));
        l->setPalette(p);
        l->setContentsMargins(3, 1, 3, 1);
        return l;
    };
    lbl_LoggerDate = anzeige("lbl_LoggerDate", txb_StartDate);
    lbl_LoggerTime = anzeige("lbl_LoggerTime", txb_StartTime);
    lbl_Uhr[1] = new QLabel(ctx.Text(TextUhr), frm_Start);
    lbl_Uhr[1]->setObjectName(QStringLiteral("lbl_Uhr_1"));

    auto *start = new QGridLayout(frm_Start);
    start->setContentsMargins(10, 8, 10, 8);
    start->setHorizontalSpacing(8);
    start->setVerticalSpacing(4);
    start->addWidget(lbl_at, 1, 0);
    start->addWidget(txb_StartDate, 1, 1);
    start->addWidget(txb_StartTime, 1, 2);
    start->addWidget(lbl_Uhr[0], 1, 3);
    // Linien spans rows 0 to 2 in column 4, matching the three options in column 5. The start
    // fields sit in row 1, the middle one.
    start->addWidget(Linien, 0, 4, 3, 1);
    for (int i = 0; i < 3; ++i)
        start->addWidget(opt_Start[i], i, 5);
    start->addWidget(lbl_cLoggerTime, 3, 0);
    start->addWidget(lbl_LoggerDate, 3, 1);
    start->addWidget(lbl_LoggerTime, 3, 2);
    start->addWidget(lbl_Uhr[1], 3, 3);
    start->setColumnStretch(6, 1);
    start->setRowMinimumHeight(3, txb_StartDate->sizeHint().height() + 10);

    // Interval and memory.
    frm_Cycle = new QGroupBox(ctx.Text(TextIntervall), this);
    frm_Cycle->setObjectName(QStringLiteral("frm_Cycle"));
    txb_CycleTime = new QLineEdit(frm_Cycle);
    txb_CycleTime->setObjectName(QStringLiteral("txb_CycleTime"));
    // How a typed interval is read (ZyklusAusText): fractions count.
    txb_CycleTime->setToolTip(ctx.Text(TextIntervall) + QLatin1Char('\n') + ctx.Text(TextIntervallHilfe));
    lbl_Zeitraum = new QLabel(frm_Cycle);
    lbl_Zeitraum->setObjectName(QStringLiteral("lbl_Zeitraum"));
    lbl_Zeitraum->setToolTip(ctx.Text(TextZeitraum));
    // Sized for a long period text, so the layout does not jump as the period changes.
    lbl_Zeitraum->setMinimumWidth(lbl_Zeitraum->fontMetrics().horizontalAdvance(QStringLiteral("9999 days 23 h 59 min 59 s")));
    auto *cl = new QVBoxLayout(frm_Cycle);
    cl->addWidget(txb_CycleTime);
    cl->addWidget(lbl_Zeitraum);
    frm_Memory = new QGroupBox(ctx.Text(TextSpeicher), this);
    frm_Memory->setObjectName(QStringLiteral("frm_Memory"));
    auto *ml = new QVBoxLayout(frm_Memory);
    for (int i = 0; i < 2; ++i) {
        opt_Memory[i] = new QRadioButton(ctx.Text(i == 0 ? TextRing : TextVoll), frm_Memory);
        opt_Memory[i]->setObjectName(QStringLiteral("opt_Memory_%1").arg(i));
        ml->addWidget(opt_Memory[i]);
        // Index 0 sets the core's ringspeicher to true and index 1 to false, without a redraw.
        connect(opt_Memory[i], &QRadioButton::clicked, this, [this, i] { m_kern.ringspeicher = i == 0; });
    }
    auto *mitte = new QHBoxLayout;
    mitte->addWidget(frm_Cycle, 1);
    mitte->addWidget(frm_Memory, 1);

    const OkAbbrechen knoepfeOk = OkAbbrechenKnoepfe(ctx, this);
    btn_Ok = knoepfeOk.ok;
    btn_Cancel = knoepfeOk.abbrechen;
    connect(btn_Ok, &QPushButton::clicked, this, &frm_LoggerStarten::btn_Ok_Click);
    connect(btn_Cancel, &QPushButton::clicked, this, &frm_LoggerStarten::reject);
    QHBoxLayout *knoepfe = knoepfeOk.zeile;

    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(12, 12, 12, 12);
    spalte->setSpacing(10);
    spalte->addWidget(Logger1, 1);
    spalte->addWidget(frm_Start);
    spalte->addLayout(mitte);
    spalte->addLayout(knoepfe);

    // textEdited is used here too, so the setText calls in zeigeZustand are not reported to the
    // core.
    connect(txb_StartDate, &QLineEdit::textEdited, this,
            [this](const QString &t) { m_kern.StartFeldGeaendert(LoggerStarten::StartDatum, t); });
    connect(txb_StartTime, &QLineEdit::textEdited, this,
            [this](const QString &t) { m_kern.StartFeldGeaendert(LoggerStarten::StartZeit, t); });
    // The period label is updated right away from the core's zeitraum after every edit, without a
    // full redraw.
    connect(txb_CycleTime, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_kern.IntervallGeaendert(t);
        lbl_Zeitraum->setText(m_kern.zeitraum);
    });
    connect(Logger1, &ranconn::CL_Logger::Change, this, &frm_LoggerStarten::haekchenGeaendert);

    m_kern.fokus = [this](LoggerStarten::Feld f) {
        QLineEdit *e = f == LoggerStarten::StartDatum ? txb_StartDate
                       : f == LoggerStarten::StartZeit ? txb_StartTime
                                                       : txb_CycleTime;
        e->setFocus(Qt::OtherFocusReason);
        e->selectAll();
    };
    // verbergen sets m_verborgen, so that btn_Ok_Click can tell after Ok that the core hid the
    // dialog and so ended the running exec().
    m_kern.verbergen = [this] {
        m_verborgen = true;
        hide();
    };
    m_kern.wiederZeigen = [this] { show(); };

    m_kern.Laden();
    for (const LoggerStarten::Zeile &z : std::as_const(m_kern.zeilen)) {
        Logger1->AddItem(z.name, z.bezeichnerZahl, z.bezeichner);
        Logger1->liste()->setzeZeilenHaken(Logger1->ItemCount() - 1, z.haken);
    }
    // The list is at least as wide as the start frame.
    Logger1->setMinimumWidth(frm_Start->sizeHint().width());
    opt_Memory[m_kern.ringspeicher ? 0 : 1]->setChecked(true);
    txb_CycleTime->setText(m_kern.intervall);

    StartTimer = new QTimer(this);
    StartTimer->setObjectName(QStringLiteral("StartTimer"));
    // Every 400 ms the core ticks and the form redraws, so the current date and time labels show
    // whatever the core holds after each tick.
    StartTimer->setInterval(400);
    connect(StartTimer, &QTimer::timeout, this, [this] {
        m_kern.Tick();
        zeigeZustand();
    });
    StartTimer->start();
    zeigeZustand();
    adjustSize();
}

void frm_LoggerStarten::zeigeZustand()
{
    m_zeigt = true;
    setWindowTitle(m_kern.caption);
    // With one logger the list goes and the start frame moves up.
    if (Logger1->isVisibleTo(this) != m_kern.listeSichtbar) {
        Logger1->setVisible(m_kern.listeSichtbar);
        adjustSize();
    }
    if (txb_StartDate->text() != m_kern.startDatum)
        txb_StartDate->setText(m_kern.startDatum);
    if (txb_StartTime->text() != m_kern.startZeit)
        txb_StartTime->setText(m_kern.startZeit);
    lbl_LoggerDate->setText(m_kern.aktuellDatum);
    lbl_LoggerTime->setText(m_kern.aktuellZeit);
    opt_Start[2]->setVisible(m_kern.externSichtbar);
    // An ausloeser outside 0..2 checks no option. It is still passed to Linien, where no line then
    // gets the bold pen.
    if (m_kern.ausloeser >= 0 && m_kern.ausloeser < 3)
        opt_Start[m_kern.ausloeser]->setChecked(true);
    Linien->setzeGewaehlt(m_kern.ausloeser);
    lbl_Zeitraum->setText(m_kern.zeitraum);
    btn_Ok->setEnabled(m_kern.okAktiv);
    // Ticks are set only where they differ, and m_zeigt stops the resulting Change from reaching
    // haekchenGeaendert.
    for (int i = 0; i < m_kern.zeilen.size() && i < Logger1->ItemCount(); ++i)
        if (Logger1->Item(i + 1) != m_kern.zeilen[i].haken)
            Logger1->liste()->setzeZeilenHaken(i, m_kern.zeilen[i].haken);
    m_zeigt = false;
}

void frm_LoggerStarten::haekchenGeaendert()
{
    if (m_zeigt)
        return;
    // Unlike the read-out form, every row's tick is passed to the core, changed or not, and the
    // form is not redrawn here.
    for (int i = 0; i < m_kern.zeilen.size() && i < Logger1->ItemCount(); ++i)
        m_kern.Haken(i, Logger1->Item(i + 1));
}

void frm_LoggerStarten::btn_Ok_Click()
{
    // m_verborgen is cleared first, so only a hide during this Ok counts. The timer is paused
    // while Ok runs and restarted only if the dialog stays open.
    m_verborgen = false;
    StartTimer->stop();
    const LoggerStarten::Ausgang a = m_kern.Ok();
    if (a == LoggerStarten::Ausgang::Entladen) {
        m_nochmal = false;
        accept();
        return;
    }
    // Hidden for saving a file: hiding ended the modal loop, so Ausfuehren runs it again.
    m_nochmal = m_verborgen;
    StartTimer->start();
    zeigeZustand();
}

int frm_LoggerStarten::Ausfuehren()
{
    int ergebnis = 0;
    do {
        m_nochmal = false;
        // As in the read-out form, a pass ends when exec returns. An m_nochmal set by btn_Ok_Click
        // after the core hid the dialog starts another pass, and the result of the last exec is
        // returned.
        ergebnis = exec();
    } while (m_nochmal);
    return ergebnis;
}

void frm_LoggerStarten::reject()
{
    // Every way of closing without OK, whether Cancel, Escape or the close box, reaches the core's
    // Abbrechen before the dialog closes.
    m_kern.Abbrechen();
    QDialog::reject();
}
