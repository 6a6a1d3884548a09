/*
 * Wraps a tick list of kind Logger, turning the host's 1-based row numbers into the list's 0-based
 * rows. Clicks and setItem both go through setzeZeilenHaken, and Change is emitted only when a
 * row's tick actually changed.
 */
#include "ranconn/CL_Logger.h"

#include "ranconn/Haekchenliste.h"
#include "ranconn/Texte.h"

#include <QVBoxLayout>

namespace ranconn {

CL_Logger::CL_Logger(QWidget *parent) : QWidget(parent), m_liste(new Haekchenliste(Haekchenliste::Art::Logger, this))
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_liste);
    connect(m_liste, &Haekchenliste::angeklickt, this, &CL_Logger::angeklickt);
}

QString CL_Logger::VersionString() const
{
    return ranconn::VersionString();
}

void CL_Logger::AddItem(const QString &Name, int32_t BezeichnerZahl, const QStringList &Bezeichnerliste)
{
    m_liste->zeileAnhaengen(Name, Haekchenliste::bezeichner(BezeichnerZahl, Bezeichnerliste), false);
}

void CL_Logger::Init(const QString &LoggerCaption, const QString &BezeichnerCaption)
{
    m_liste->kopfSetzen(LoggerCaption, BezeichnerCaption);
}

bool CL_Logger::Item(int Index) const
{
    // Example: Item(1) reads row 0.
    return m_liste->zeilenHaken(Index - 1);
}

void CL_Logger::setItem(int Index, bool wert)
{
    if (m_liste->setzeZeilenHaken(Index - 1, wert))
        emit Change();
}

void CL_Logger::Refresh()
{
    m_liste->viewport()->update();
}

void CL_Logger::Clear()
{
    // Emits no Change, although ticks vanish with the rows.
    m_liste->leeren();
}

int16_t CL_Logger::ItemCount() const
{
    return static_cast<int16_t>(m_liste->anzahl());
}

// The clicked position within the row is ignored; only the row matters.
void CL_Logger::angeklickt(int zeile, int)
{
    // The name, its box and every designation of the row toggle the row.
    if (m_liste->setzeZeilenHaken(zeile, !m_liste->zeilenHaken(zeile)))
        emit Change();
}

} // namespace ranconn
