/*
 * Builds the Connect Loggers form over a LoggerVerbinden core and serves as that core's view: the
 * core calls auffrischen, warte, verbergen, wiederZeigen and entladen, and the form turns clicks,
 * the fast box and tick changes into calls on the core. zeigen loads the core, sets the modem-only
 * controls and the polling timer, and shows the window application-modal without blocking.
 * ausfuehren also runs a local event loop, which entladen quits. The list control is refilled only
 * when its row texts differ from m_gezeigt, and m_fuelle keeps ticks set during a refill out of
 * the core.
 */
#include "dialogs/ui/frm_LoggerVerbinden.h"

#include "base/Kontext.h"
#include "ranconn/CL_Logger.h"
#include "ranconn/Fabrik.h"
#include "ranconn/Haekchenliste.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int ListeBreite = 520;      // room for a type text and a few designations
constexpr int ListeHoeheMax = 460;
} // namespace

frm_LoggerVerbinden::frm_LoggerVerbinden(Kontext &ctx, LoggerFensterOeffner *oeffner, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_kern(ctx, *this, oeffner)
{
    setObjectName(QStringLiteral("frm_LoggerVerbinden"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Anything the factory returns that is not a CL_Logger, null included, is replaced by a plain
    // CL_Logger. After this, Logger1 is never null.
    QWidget *steuerelement = ranconn::Erzeugen(QStringLiteral("Ranconn.CL_Logger"), this);
    Logger1 = qobject_cast<ranconn::CL_Logger *>(steuerelement);
    if (!Logger1) {
        delete steuerelement;
        Logger1 = new ranconn::CL_Logger(this);
    }
    Logger1->setObjectName(QStringLiteral("Logger1"));
    Logger1->Init(ctx.Text(902), ctx.Text(914));
    Logger1->setMinimumWidth(ListeBreite);

    btn_Ok = new QPushButton(ctx.Text(200), this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Ok->setDefault(true);
    btn_Cancel = new QPushButton(ctx.Text(201), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    btn_Suchen = new QPushButton(ctx.Text(219), this);
    btn_Suchen->setObjectName(QStringLiteral("btn_Suchen"));
    // Focus on this button does not make it the default, so Enter keeps going to OK.
    btn_Suchen->setAutoDefault(false);
    btn_trennen = new QPushButton(ctx.Text(221), this);
    btn_trennen->setObjectName(QStringLiteral("btn_trennen"));
    btn_trennen->setAutoDefault(false);
    lin_Trennen = new QFrame(this);
    lin_Trennen->setFrameShape(QFrame::HLine);
    lin_Trennen->setFrameShadow(QFrame::Sunken);
    chk_Fast = new QCheckBox(ctx.Text(230), this);
    chk_Fast->setObjectName(QStringLiteral("chk_Fast"));
    chk_Fast->setToolTip(ctx.Text(382) + QStringLiteral(" | ") + ctx.Text(383));

    // OK, Cancel and (on a modem line) the button that hangs up, right of the list.
    auto *knoepfe = new QVBoxLayout;
    knoepfe->setSpacing(6);
    knoepfe->addWidget(btn_Ok);
    knoepfe->addWidget(btn_Cancel);
    knoepfe->addStretch(1);
    knoepfe->addWidget(lin_Trennen);
    knoepfe->addWidget(btn_trennen);
    // All three right-hand buttons get the widest one's width plus two average characters, so they
    // line up whatever their texts.
    int breite = 0;
    for (QPushButton *k : {btn_Ok, btn_Cancel, btn_trennen})
        breite = std::max(breite, k->sizeHint().width());
    breite += 2 * fontMetrics().averageCharWidth();
    for (QPushButton *k : {btn_Ok, btn_Cancel, btn_trennen})
        k->setMinimumWidth(breite);

    // New Search and "fast" under the list.
    auto *suche = new QHBoxLayout;
    suche->setSpacing(12);
    btn_Suchen->setMinimumWidth(btn_Suchen->sizeHint().width() + 2 * fontMetrics().averageCharWidth());
    suche->addWidget(btn_Suchen);
    suche->addWidget(chk_Fast);
    suche->addStretch(1);

    auto *raster = new QGridLayout(this);
    raster->setContentsMargins(12, 12, 12, 12);
    raster->setHorizontalSpacing(12);
    raster->setVerticalSpacing(10);
    raster->addWidget(Logger1, 0, 0);
    raster->addLayout(knoepfe, 0, 1);
    raster->addLayout(suche, 1, 0);
    raster->setRowStretch(0, 1);
    raster->setColumnStretch(0, 1);

    // The wait panel lies over the list while a search runs.
    pic_Wait = new QFrame(this);
    pic_Wait->setObjectName(QStringLiteral("pic_Wait"));
    pic_Wait->setFrameShape(QFrame::StyledPanel);
    pic_Wait->setFrameShadow(QFrame::Raised);
    pic_Wait->setAutoFillBackground(true);
    lbl_Wait = new QLabel(pic_Wait);
    lbl_Wait->setObjectName(QStringLiteral("lbl_Wait"));
    lbl_Wait->setAlignment(Qt::AlignCenter);
    lbl_Wait->setWordWrap(true);
    auto *warteLage = new QVBoxLayout(pic_Wait);
    warteLage->setContentsMargins(16, 12, 16, 12);
    warteLage->addWidget(lbl_Wait);
    pic_Wait->hide();

    tmr_RemotePolling = new QTimer(this);
    tmr_RemotePolling->setInterval(LoggerVerbinden::RemotePollingMs);
    connect(tmr_RemotePolling, &QTimer::timeout, this, [this] { m_kern.RemotePolling(); });

    // The result of Ok is kept so bestaetigt() can report it after the loop has ended.
    connect(btn_Ok, &QPushButton::clicked, this, [this] { m_bestaetigt = m_kern.Ok(); });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { m_kern.Abbrechen(); });
    connect(btn_Suchen, &QPushButton::clicked, this, [this] { m_kern.NeueSucheKlick(); });
    connect(btn_trennen, &QPushButton::clicked, this, [this] { m_kern.VerbindungTrennen(); });
    connect(chk_Fast, &QCheckBox::toggled, this, [this](bool an) { m_kern.Fast = an; });
    connect(Logger1, &ranconn::CL_Logger::Change, this, &frm_LoggerVerbinden::haekchenGeaendert);
}

frm_LoggerVerbinden::~frm_LoggerVerbinden() = default;

void frm_LoggerVerbinden::zeigen()
{
    // Reset so that a form shown again after an unload runs its loop once more.
    m_entladen = false;
    m_kern.Laden();
    setWindowTitle(m_kern.Caption);
    const bool modem = m_kern.Modemleitung();
    btn_trennen->setVisible(modem);
    lin_Trennen->setVisible(modem);
    chk_Fast->setVisible(m_kern.FastSichtbar());
    if (modem)
        tmr_RemotePolling->start();
    else
        tmr_RemotePolling->stop();
    // Modality without exec(): show() returns at once, and ausfuehren supplies the waiting loop.
    setWindowModality(Qt::ApplicationModal);
    listeZeigen();
    // This runs while the window is still hidden, which is the only time hoeheAnpassen sets the
    // height.
    hoeheAnpassen();
    show();
    raise();
    activateWindow();
    m_kern.Aktivieren();
}

void frm_LoggerVerbinden::ausfuehren()
{
    zeigen();
    // If the core unloaded the form while it was being shown, no loop is started, because nothing
    // would quit it.
    if (m_entladen)
        return;
    QEventLoop schleife;
    // entladen quits the loop through this pointer. It is cleared afterwards so that a later
    // entladen does not reach a loop that no longer exists.
    m_schleife = &schleife;
    schleife.exec(QEventLoop::DialogExec);
    m_schleife = nullptr;
}

// ---------------------------------------------------------------- VerbindenAnsicht

void frm_LoggerVerbinden::auffrischen()
{
    listeZeigen();
    lbl_Wait->setText(m_kern.WarteText);
    if (m_kern.WarteSichtbar) {
        // The panel is placed before it is shown, so it sits centred on the list at the list's
        // current size.
        wartePanelLegen();
        pic_Wait->show();
        pic_Wait->raise();
    } else {
        pic_Wait->hide();
    }
    btn_Ok->setEnabled(m_kern.OkAktiv);
    btn_trennen->setEnabled(m_kern.TrennenAktiv);
    {
        // The blocker keeps setChecked from emitting toggled, which would only write the same
        // value back into the core.
        const QSignalBlocker sperre(chk_Fast);
        chk_Fast->setChecked(m_kern.Fast);
    }
    // Clicks wait until the work is done; painting and timers go on.
    if (isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frm_LoggerVerbinden::warte(double sekunden)
{
    // The test is written as a negation so that zero, negatives and NaN all return at once. For
    // example, 0.25 seconds gives a 250 ms single shot.
    if (!(sekunden > 0))
        return;
    QEventLoop schleife;
    QTimer::singleShot(int(sekunden * 1000.0), &schleife, &QEventLoop::quit);
    // User input waits, but timers, including the one that quits this loop, and painting still
    // run.
    schleife.exec(QEventLoop::ExcludeUserInputEvents);
}

void frm_LoggerVerbinden::verbergen()
{
    hide();
}

void frm_LoggerVerbinden::wiederZeigen()
{
    show();
    raise();
    activateWindow();
}

void frm_LoggerVerbinden::entladen()
{
    // closeEvent reads this flag: once it is set, closing is no longer turned into a cancel, and
    // ausfuehren starts no loop.
    m_entladen = true;
    tmr_RemotePolling->stop();
    hide();
    if (m_schleife)
        m_schleife->quit();
}

void frm_LoggerVerbinden::reject()
{
    // Escape and the window's close button cancel like the button.
    m_kern.Abbrechen();
}

void frm_LoggerVerbinden::closeEvent(QCloseEvent *ereignis)
{
    if (!m_entladen) {
        // While the form is loaded, closing the window only runs the core's cancel.
        ereignis->ignore();
        m_kern.Abbrechen();
    }
}

void frm_LoggerVerbinden::resizeEvent(QResizeEvent *ereignis)
{
    QDialog::resizeEvent(ereignis);
    // Keeps the wait panel centred on the list after every size change.
    wartePanelLegen();
}

// ---------------------------------------------------------------- the list

void frm_LoggerVerbinden::listeZeigen()
{
    QStringList inhalt;
    for (const LoggerListenEintrag &e : std::as_const(m_kern.Liste.eintraege)) {
        // Each entry becomes one text holding its row text, its tick and its labels, joined by the
        // character 0x1F, with at least one label. Comparing these texts shows whether anything
        // the control displays has changed.
        QString zeile = LoggerVerbinden::ZeilenText(e) + QLatin1Char('\x1f') + (e.Checked ? QLatin1Char('1') : QLatin1Char('0'));
        for (int j = 0; j < std::max<int>(e.Labels, 1); ++j)
            zeile += QLatin1Char('\x1f') + e.Label[size_t(j)];
        inhalt << zeile;
    }
    // When nothing has changed, the control is not cleared and refilled on every refresh.
    if (inhalt == m_gezeigt)
        return;
    m_gezeigt = inhalt;
    // Set around the refill so that the Change signals caused by setItem are ignored in
    // haekchenGeaendert.
    m_fuelle = true;
    Logger1->Clear();
    // The control numbers its items from 1.
    int zeile = 1;
    for (const LoggerListenEintrag &e : std::as_const(m_kern.Liste.eintraege)) {
        QStringList bezeichner;
        for (const QString &l : e.Label)
            bezeichner << l;
        Logger1->AddItem(LoggerVerbinden::ZeilenText(e), e.Labels, bezeichner);
        if (e.Checked)
            Logger1->setItem(zeile, true);
        ++zeile;
    }
    Logger1->Refresh();
    m_fuelle = false;
    hoeheAnpassen();
}

void frm_LoggerVerbinden::haekchenGeaendert()
{
    if (m_fuelle)
        return;
    // Each tick is read back from the control by its 1-based number and handed to the core, index
    // by index.
    for (int i = 0; i < m_kern.Liste.eintraege.size(); ++i)
        m_kern.setzeHaken(i, Logger1->Item(i + 1));
    // The list now shows what the core holds.
    for (int i = 0; i < m_gezeigt.size() && i < m_kern.Liste.eintraege.size(); ++i) {
        // Only the tick field (part 1) of each remembered text is updated. The user's own click
        // then does not count as a change, and the next listeZeigen does not rebuild the list.
        QStringList teile = m_gezeigt[i].split(QLatin1Char('\x1f'));
        if (teile.size() > 1)
            teile[1] = m_kern.Liste.eintraege[i].Checked ? QStringLiteral("1") : QStringLiteral("0");
        m_gezeigt[i] = teile.join(QLatin1Char('\x1f'));
    }
}

void frm_LoggerVerbinden::hoeheAnpassen()
{
    // The list has one height from the start, room for a bus full of
    // loggers (more rows scroll): the dialog neither grows nor moves when
    // the search fills it, so a click aimed at OK lands on OK.
    if (isVisible())
        return;
    // Lower bound: four button heights plus 40. For example, a button height of 25 and a font
    // height of 16 give a bound of 140 and 18 × 16 = 288, so the list is 288 high; with a font
    // height of 30, 540 is cut to 460.
    const int knoepfe = btn_Ok->sizeHint().height() * 4 + 40;
    Logger1->setFixedHeight(std::clamp(18 * fontMetrics().height(), knoepfe, ListeHoeheMax));
    adjustSize();
}

void frm_LoggerVerbinden::wartePanelLegen()
{
    // Both pointers start as null and are set in the constructor; until then nothing is placed.
    if (!Logger1 || !pic_Wait)
        return;
    const QRect liste = Logger1->geometry();
    // For a list 520 wide and a panel hint of 280, the width is min(480, max(320, 280)) = 320. The
    // panel is centred on the list's centre.
    const int breite = std::min(liste.width() - 40, std::max(320, pic_Wait->sizeHint().width()));
    // The height follows the word-wrapped text at that width and is at least 64.
    const int hoehe = std::max(64, pic_Wait->heightForWidth(breite));
    pic_Wait->setGeometry(liste.center().x() - breite / 2, liste.center().y() - hoehe / 2, breite, hoehe);
}
