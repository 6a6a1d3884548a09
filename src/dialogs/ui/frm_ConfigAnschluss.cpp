/*
 * Hosts the library's connection control in a dialog and leaves the decisions to
 * AnschlussKonfiguration, which sees the control through a RanconnListe adapter. The constructor
 * derives the use from its two flags, takes the title, button texts and edit buttons from the
 * logic, and forwards the control's delete, rename, change and double-click signals. On first
 * show, activation is deferred to the event loop. From then on m_fertig lets OK, activation and
 * cancel end the dialog only once, so the logic hears of one outcome.
 */
#include "dialogs/ui/frm_ConfigAnschluss.h"

#include "base/Kontext.h"
#include "ranconn/CL_Connections.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Member order matters here: Connections1 is created before m_liste binds to it, and m_logik is
// built last with that adapter.
frm_ConfigAnschluss::frm_ConfigAnschluss(Kontext &ctx, bool ShowForOpeningLogger, bool LoggerFuerAutoread,
                                         AnschlussKonfiguration::Umfeld umfeld, QWidget *parent)
    : QDialog(parent), Connections1(new ranconn::CL_Connections(this)), btn_Ok(new QPushButton(this)),
      btn_Cancel(new QPushButton(this)), m_ctx(ctx), m_liste(*Connections1),
      m_logik(std::make_unique<AnschlussKonfiguration>(ctx, m_liste,
                                                       VerwendungFuer(ShowForOpeningLogger, LoggerFuerAutoread),
                                                       std::move(umfeld)))
{
    setObjectName(QStringLiteral("frm_ConfigAnschluss"));
    Connections1->setObjectName(QStringLiteral("Connections1"));
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(Connections1, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Ok);
    knoepfe->addWidget(btn_Cancel);
    lay->addLayout(knoepfe);

    // Loading.
    Connections1->SetLanguage(static_cast<int16_t>(ctx.Sprachbasis));
    Connections1->SetFalkmer(false);
    setWindowTitle(ctx.Text(m_logik->Titel()));
    btn_Ok->setText(ctx.Text(m_logik->OkText()));
    btn_Cancel->setText(ctx.Text(201));
    btn_Cancel->setVisible(m_logik->AbbrechenSichtbar());
    Connections1->setEditButtons(m_logik->EditButtons());
    btn_Ok->setDefault(true);
    okPruefen();
    resize(std::max(sizeHint().width(), 420), 320);

    connect(btn_Ok, &QPushButton::clicked, this, &frm_ConfigAnschluss::btn_Ok_Click);
    connect(btn_Cancel, &QPushButton::clicked, this, &frm_ConfigAnschluss::btn_Cancel_Click);
    connect(Connections1, &ranconn::CL_Connections::ItemDelete, this, [this](const QString &name) {
        m_logik->Geloescht(name);
    });
    connect(Connections1, &ranconn::CL_Connections::ItemChangeName, this,
            [this](const QString &alt, const QString &neu) {
                m_logik->Umbenannt(alt, neu);
                okPruefen();
            });
    connect(Connections1, &ranconn::CL_Connections::Change, this, [this] {
        okPruefen();
        Connections1->update();
    });
    connect(Connections1, &ranconn::CL_Connections::DblClick, this, &frm_ConfigAnschluss::btn_Ok_Click);
}

frm_ConfigAnschluss::~frm_ConfigAnschluss() = default;

// Autoread wins over the other flag. (false, true) and (true, true) both give Autoread, (true,
// false) gives Verbinden, and (false, false) gives Konfigurieren.
AnschlussKonfiguration::Verwendung frm_ConfigAnschluss::VerwendungFuer(bool ShowForOpeningLogger,
                                                                       bool LoggerFuerAutoread)
{
    if (LoggerFuerAutoread)
        return AnschlussKonfiguration::Verwendung::Autoread;
    return ShowForOpeningLogger ? AnschlussKonfiguration::Verwendung::Verbinden
                                : AnschlussKonfiguration::Verwendung::Konfigurieren;
}

void frm_ConfigAnschluss::okPruefen()
{
    btn_Ok->setEnabled(m_logik->OkAktiv());
}

void frm_ConfigAnschluss::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    if (!m_aktiviert) {
        m_aktiviert = true;
        // A zero-delay single shot runs aktivieren after the show has been processed, so the
        // dialog is on screen before the logic may close it again. m_aktiviert keeps later shows
        // from repeating this.
        QTimer::singleShot(0, this, &frm_ConfigAnschluss::aktivieren);
    }
}

void frm_ConfigAnschluss::aktivieren()
{
    // The dialog may have been closed or hidden between the show and this queued call.
    if (m_fertig || !isVisible())
        return;
    switch (m_logik->Aktivieren()) {
    case AnschlussKonfiguration::Aktivierung::Warten: break;
    case AnschlussKonfiguration::Aktivierung::SofortOk: btn_Ok_Click(); break;
    case AnschlussKonfiguration::Aktivierung::SchonInBenutzung:
        // Set before reject, so that reject does not also report Abbrechen to the logic.
        m_fertig = true;
        hide();
        m_logik->InBenutzungAnbieten();
        reject();
        break;
    }
}

void frm_ConfigAnschluss::btn_Ok_Click()
{
    if (m_fertig || !m_logik->OkAktiv())
        return;
    // Setting m_fertig first keeps a second click or a double-click from running Ok twice. The
    // dialog is hidden while the logic's Ok runs and accepted after it returns.
    m_fertig = true;
    hide();
    m_logik->Ok();
    accept();
}

void frm_ConfigAnschluss::btn_Cancel_Click()
{
    reject();
}

void frm_ConfigAnschluss::reject()
{
    // Cancel, Escape and the window's close box.
    if (!m_fertig) {
        m_fertig = true;
        m_logik->Abbrechen();
    }
    QDialog::reject();
}
