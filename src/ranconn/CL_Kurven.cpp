/*
 * Wraps a tick list of kind Kurven with one row per logger and one box per curve. The host's
 * 1-based logger and curve numbers are turned into the list's 0-based positions. Every tick
 * change, whether from a click, a button or setItem, goes through haken or setzeAlleEintraege and
 * emits Change only when a box really changed. Change is also wired to knoepfeAnpassen, so the two
 * buttons keep up with the ticks. In single-select mode haken clears every other box whenever one
 * is ticked.
 */
#include "ranconn/CL_Kurven.h"

#include "ranconn/Haekchenliste.h"
#include "ranconn/Texte.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ranconn {

CL_Kurven::CL_Kurven(QWidget *parent)
    : QWidget(parent), btn_all(new QPushButton(this)), btn_none(new QPushButton(this)),
      m_liste(new Haekchenliste(Haekchenliste::Art::Kurven, this))
{
    btn_all->setObjectName(QStringLiteral("btn_all"));
    btn_none->setObjectName(QStringLiteral("btn_none"));
    btn_all->setAutoDefault(false);
    btn_none->setAutoDefault(false);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_liste, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btn_all);
    knoepfe->addWidget(btn_none);
    knoepfe->addStretch();
    lay->addLayout(knoepfe);
    // Clicks arrive as (row, box), with a negative box meaning the logger label.
    connect(m_liste, &Haekchenliste::angeklickt, this, &CL_Kurven::angeklickt);
    connect(btn_all, &QPushButton::clicked, this, [this] {
        if (m_liste->setzeAlleEintraege(true))
            emit Change();
    });
    connect(btn_none, &QPushButton::clicked, this, [this] {
        if (m_liste->setzeAlleEintraege(false))
            emit Change();
    });
    // Members that change rows without emitting Change, such as AddItem, Clear and
    // setSingleSelect, call knoepfeAnpassen directly instead.
    connect(this, &CL_Kurven::Change, this, &CL_Kurven::knoepfeAnpassen);
    // Starts with the captions of the library's current language base until Init or SetLanguage
    // names another.
    SetLanguage(static_cast<int16_t>(Sprachbasis()));
    knoepfeAnpassen();
}

void CL_Kurven::knoepfeAnpassen()
{
    btn_all->setVisible(!m_singleSelect);
    // Enabled only while some box is clear; ticking every box greys it.
    btn_all->setEnabled(!m_singleSelect && m_liste->irgendeinEintragFrei());
    btn_none->setEnabled(m_liste->irgendeinEintrag());
}

QString CL_Kurven::VersionString() const
{
    return ranconn::VersionString();
}

void CL_Kurven::Init(int16_t LanCode, const QString &LoggerCaption, const QString &BezeichnerCaption)
{
    m_liste->kopfSetzen(LoggerCaption, BezeichnerCaption);
    SetLanguage(LanCode);
}

void CL_Kurven::AddItem(const QString &Name, int32_t BezeichnerZahl, const QStringList &Bezeichnerliste)
{
    m_liste->zeileAnhaengen(Name, Haekchenliste::bezeichner(BezeichnerZahl, Bezeichnerliste), false);
    knoepfeAnpassen();
}

bool CL_Kurven::Item(int Loggerindex, int Kurvenindex) const
{
    // Example: Item(1, 1) reads the first box of the first row, i.e. position (0, 0).
    return m_liste->eintragHaken(Loggerindex - 1, Kurvenindex - 1);
}

void CL_Kurven::setItem(int Loggerindex, int Kurvenindex, bool wert)
{
    // Going through haken keeps the single-select rule for the host's calls as well.
    if (haken(Loggerindex - 1, Kurvenindex - 1, wert))
        emit Change();
}

void CL_Kurven::SetLanguage(int16_t LanCode)
{
    btn_all->setText(TextRoh(1, LanCode));
    btn_none->setText(TextRoh(2, LanCode));
}

int16_t CL_Kurven::Loggercount() const
{
    return static_cast<int16_t>(m_liste->anzahl());
}

int16_t CL_Kurven::Kurvencount(int Logger) const
{
    return static_cast<int16_t>(m_liste->eintraege(Logger - 1));
}

QString CL_Kurven::KurvenName(int Logger, int Kurve) const
{
    return m_liste->eintrag(Logger - 1, Kurve - 1);
}

QString CL_Kurven::LoggerName(int Logger) const
{
    return m_liste->name(Logger - 1);
}

void CL_Kurven::Clear()
{
    m_liste->leeren();
    knoepfeAnpassen();
}

void CL_Kurven::setSingleSelect(bool an)
{
    m_singleSelect = an;
    knoepfeAnpassen();
}

bool CL_Kurven::ItemSelected() const
{
    return m_liste->irgendeinEintrag();
}

QString CL_Kurven::Caption() const
{
    return m_liste->kopfLinks();
}

void CL_Kurven::setCaption(const QString &caption)
{
    m_liste->kopfSetzen(caption, m_liste->kopfRechts());
}

bool CL_Kurven::haken(int zeile, int eintrag, bool an)
{
    // A false result means the box did not change: the other boxes are left alone and the caller
    // emits no Change.
    if (!m_liste->setzeEintragHaken(zeile, eintrag, an))
        return false;
    // Only ticking enforces the rule; unticking in single-select mode touches no other box.
    if (an && m_singleSelect) {
        // the one ticked box of the control
        for (int r = 0; r < m_liste->anzahl(); ++r)
            for (int e = 0; e < m_liste->eintraege(r); ++e)
                if (r != zeile || e != eintrag)
                    m_liste->setzeEintragHaken(r, e, false);
    }
    return true;
}

void CL_Kurven::angeklickt(int zeile, int eintrag)
{
    // A box click toggles just that box, subject to the single-select rule in haken.
    if (eintrag >= 0) {
        if (haken(zeile, eintrag, !m_liste->eintragHaken(zeile, eintrag)))
            emit Change();
        return;
    }
    // A logger label sets all of its row's boxes to the opposite of the
    // first one's tick (not in single-select mode).
    if (m_singleSelect)
        return;
    // Example: first box ticked, so every box of the row is cleared; first box clear, so every box
    // is ticked.
    const bool an = !m_liste->eintragHaken(zeile, 0);
    bool geaendert = false;
    for (int e = 0; e < m_liste->eintraege(zeile); ++e)
        geaendert = m_liste->setzeEintragHaken(zeile, e, an) || geaendert;
    if (geaendert)
        emit Change();
}

} // namespace ranconn
