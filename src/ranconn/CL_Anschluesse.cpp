/*
 * Wraps a QListWidget that shows connections with a local or remote picture and keeps its own
 * remembered row in m_index. Only a row change made by the user updates m_index and emits Change.
 * AddItem, setListIndex and Clear raise m_intern around their own changes to the widget, so the
 * signal handlers ignore them. The owning control fills the list, selects rows through
 * setListIndex, and reads names back through List, which drops the " [COMn]" tail.
 */
#include "ranconn/CL_Anschluesse.h"

#include "ranconn/Bilder.h"
#include "ranconn/Texte.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace ranconn {
namespace {
// Side length in pixels, used both to draw the pictures and as the list's icon size, so icons are
// never scaled.
constexpr int Bildgroesse = 32;
}

CL_Anschluesse::CL_Anschluesse(QWidget *parent) : QWidget(parent), m_liste(new QListWidget(this))
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_liste);
    m_liste->setObjectName(QStringLiteral("lst_Anschluesse"));
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_liste->setIconSize(QSize(Bildgroesse, Bildgroesse));
    m_liste->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_liste->setUniformItemSizes(true);
    m_liste->setSpacing(1);

    // With m_intern set the change comes from this class itself. Row -1 arrives when the list is
    // emptied. Neither may overwrite m_index or emit Change.
    connect(m_liste, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_intern || row < 0)
            return;
        m_index = row;
        emit Change();
    });
    // A Ctrl+click must not leave the list without its selected row.
    connect(m_liste, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_intern || !m_liste->selectedItems().isEmpty() || m_liste->count() == 0)
            return;
        m_intern = true;
        // Puts the selection back on the remembered row; m_intern keeps this from being taken for
        // a user choice.
        m_liste->setCurrentRow(m_index, QItemSelectionModel::ClearAndSelect);
        m_intern = false;
    });
    connect(m_liste, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
}

QString CL_Anschluesse::VersionString() const
{
    return ranconn::VersionString();
}

void CL_Anschluesse::AddItem(const QString &Name, bool Remote)
{
    auto *item = new QListWidgetItem(QIcon(Remote ? bilder::Fern(Bildgroesse) : bilder::Lokal(Bildgroesse)), Name);
    item->setData(Qt::UserRole, Remote);
    item->setToolTip(Name);
    // Any selection signal fired while the row goes in is ignored, so m_index and Change stay as
    // they were.
    m_intern = true;
    m_liste->addItem(item);
    m_intern = false;
}

bool CL_Anschluesse::Item(int Index) const
{
    // Compares against m_index rather than the widget's selection. Example: three rows, m_index 1:
    // Item(1) is true, Item(0) and Item(3) are false.
    return Index >= 0 && Index < m_liste->count() && Index == m_index;
}

int16_t CL_Anschluesse::ListIndex() const
{
    return static_cast<int16_t>(m_index);
}

void CL_Anschluesse::setListIndex(int Index)
{
    if (Index < 0 || Index >= m_liste->count())
        return;
    m_index = Index;
    m_intern = true;
    m_liste->setCurrentRow(Index, QItemSelectionModel::ClearAndSelect);
    m_liste->scrollToItem(m_liste->item(Index));
    m_intern = false;
}

void CL_Anschluesse::Refresh()
{
    m_liste->viewport()->update();
}

void CL_Anschluesse::Clear()
{
    m_intern = true;
    m_liste->clear();
    m_intern = false;
    // The remembered row falls back to 0 while there are no rows, so ListIndex reports 0 on an
    // empty list.
    m_index = 0;
}

int16_t CL_Anschluesse::ListCount() const
{
    return static_cast<int16_t>(m_liste->count());
}

QString CL_Anschluesse::List(int Index) const
{
    if (Index < 0 || Index >= m_liste->count())
        return QString();
    return OhneAnschluss(m_liste->item(Index)->text());
}

QString CL_Anschluesse::OhneAnschluss(const QString &caption)
{
    // Example: "Home [COM3]" gives "Home". A caption without " [" comes back whole.
    const qsizetype p = caption.indexOf(QLatin1String(" ["));
    return p < 0 ? caption : caption.left(p);
}

} // namespace ranconn
