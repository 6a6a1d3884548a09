/*
 * Binds the connection table in Allgemeines to a CL_Anschluesse list and a bar of add, edit and
 * delete buttons. The constructor loads the store and builds the rows. Each change to the table
 * goes through Liste_Zeigen, which rebuilds every row and selects the one named like the current
 * record. Most Get... members parse stored text through Allgemeines. Table positions from
 * Tabelle_SucheName start at 1, while list rows start at 0, so code moving between them adds or
 * subtracts one. Add, edit and delete forward their outcome to the host through Change,
 * ItemChangeName and ItemDelete.
 */
#include "ranconn/CL_Connections.h"

#include "ranconn/CL_Anschluesse.h"
#include "ranconn/Rueckfragen.h"
#include "ranconn/Texte.h"
#include "ranconn/Umgebung.h"
#include "ranconn/frm_Edit.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ranconn {

CL_Connections::CL_Connections(QWidget *parent)
    : QWidget(parent), m_liste(new CL_Anschluesse(this)), m_knopfLeiste(new QWidget(this)),
      btn_add(new QPushButton(m_knopfLeiste)), btn_edit(new QPushButton(m_knopfLeiste)),
      btn_delete(new QPushButton(m_knopfLeiste))
{
    btn_add->setObjectName(QStringLiteral("btn_add"));
    btn_edit->setObjectName(QStringLiteral("btn_edit"));
    btn_delete->setObjectName(QStringLiteral("btn_delete"));
    // With autoDefault off, Return in a hosting dialog does not press these buttons.
    for (QPushButton *b : {btn_add, btn_edit, btn_delete})
        b->setAutoDefault(false);

    auto *knoepfe = new QHBoxLayout(m_knopfLeiste);
    knoepfe->setContentsMargins(0, 0, 0, 0);
    knoepfe->addWidget(btn_add);
    knoepfe->addWidget(btn_edit);
    knoepfe->addWidget(btn_delete);
    knoepfe->addStretch();

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_liste, 1);
    lay->addWidget(m_knopfLeiste);

    connect(btn_add, &QPushButton::clicked, this, &CL_Connections::Hinzufuegen);
    connect(btn_edit, &QPushButton::clicked, this, &CL_Connections::Bearbeiten);
    connect(btn_delete, &QPushButton::clicked, this, &CL_Connections::Loeschen);
    connect(m_liste, &CL_Anschluesse::Change, this, &CL_Connections::Change);
    connect(m_liste, &CL_Anschluesse::DblClick, this, &CL_Connections::DblClick);

    texteSetzen();
    // Loads only after the widgets exist, because SettingsLoad fills the list through
    // Liste_Zeigen.
    SettingsLoad();
}

CL_Connections::~CL_Connections() = default;

QString CL_Connections::VersionString() const
{
    return ranconn::VersionString();
}

QString CL_Connections::GetName() const
{
    // Reads the stored value, not the in-memory record, so edits show here only once they are in
    // the store.
    return m_a.Gespeichert(QStringLiteral("Name"));
}

QString CL_Connections::GetNumber() const
{
    return m_a.Gespeichert(QStringLiteral("Number"));
}

bool CL_Connections::GetAutoOffHookEnabled() const
{
    return Allgemeines::AlsSchalter(m_a.Gespeichert(QStringLiteral("OffHookEnabled")));
}

QString CL_Connections::GetPasswordSaved() const
{
    return m_a.Gespeichert(QStringLiteral("PWC"));
}

bool CL_Connections::SetPasswordSaved(const QString &passwort)
{
    const bool ok = m_a.PasswortSetzen(passwort);
    // Saves the whole list at once, so the password marker is written even when the host never
    // calls SettingsSave.
    SettingsSave();
    return ok;
}

int16_t CL_Connections::GetAutoOffHookTime() const
{
    // Text that does not parse falls back to a default-constructed Anschluss's value; the same
    // holds for the converter and the port.
    return Allgemeines::Als16(m_a.Gespeichert(QStringLiteral("OffHookTime")), Anschluss{}.OffHookTime);
}

int16_t CL_Connections::GetConverter() const
{
    return Allgemeines::Als16(m_a.Gespeichert(QStringLiteral("Converter")), Anschluss{}.Converter);
}

bool CL_Connections::GetConnectionIsRemote() const
{
    return Allgemeines::AlsSchalter(m_a.Gespeichert(QStringLiteral("ConnectionIsRemote")));
}

int32_t CL_Connections::GetAdditionalDelay() const
{
    // Taken from the in-memory record, unlike the stored values read by the other getters.
    return m_a.aktuell.AdditionalDelay;
}

QString CL_Connections::GetRemoteInitString() const
{
    return m_a.aktuell.RemoteInitString;
}

int16_t CL_Connections::GetPort() const
{
    return Allgemeines::Als16(m_a.Gespeichert(QStringLiteral("Port")), Anschluss{}.Port);
}

bool CL_Connections::Liste_Zeigen()
{
    m_liste->Clear();
    for (const Anschluss &a : std::as_const(m_a.tabelle))
        m_liste->AddItem(a.Name + QStringLiteral(" [COM") + QString::number(a.Port) + QLatin1Char(']'),
                         a.ConnectionIsRemote);
    const int16_t r = Liste_SucheName(m_a.aktuell.Name);
    // A current name that matches no row still selects row 0, as Liste_SucheName returns 0 then.
    if (m_liste->ListCount() > 0)
        m_liste->setListIndex(r);
    // Edit and Delete follow the rebuilt row count.
    knoepfePruefen();
    return true;
}

int16_t CL_Connections::Liste_SucheName(const QString &Name) const
{
    // The last row whose name matches; an empty name matches every row; 0
    // when none matches.
    int16_t gefunden = 0;
    // Scans every row without stopping, so with duplicate names the later row wins.
    for (int i = 0; i < m_liste->ListCount(); ++i)
        if (Name.isEmpty() || m_liste->List(i) == Name)
            gefunden = static_cast<int16_t>(i);
    return gefunden;
}

void CL_Connections::SetLanguage(int16_t LanCode)
{
    setzeSprachbasis(LanCode);
    texteSetzen();
}

void CL_Connections::SetFalkmer(bool IsFalkmer)
{
    setzePartner(IsFalkmer);
    texteSetzen();
}

void CL_Connections::texteSetzen()
{
    btn_add->setText(Text(302));
    btn_edit->setText(Text(303));
    btn_delete->setText(Text(304));
    m_liste->setToolTip(Text(500));
    // The tooltip goes on both the wrapper and the inner list widget, since the list covers the
    // wrapper completely.
    m_liste->liste()->setToolTip(Text(500));
    btn_add->setToolTip(Text(501));
    btn_edit->setToolTip(Text(502));
    btn_delete->setToolTip(Text(503));
}

void CL_Connections::knoepfePruefen()
{
    const bool zeilen = m_liste->ListCount() > 0;
    btn_edit->setEnabled(zeilen);
    // Add always stays enabled; Edit and Delete need a selected row, and an empty list has none.
    btn_delete->setEnabled(zeilen);
}

bool CL_Connections::SettingsSave()
{
    // The selected row's name is turned into its 1-based table position; with no rows, 0 is
    // passed.
    const int k = m_liste->ListCount() > 0 ? m_a.Tabelle_SucheName(m_liste->List(m_liste->ListIndex())) : 0;
    return m_a.SettingsSave(k);
}

int16_t CL_Connections::ItemCount() const
{
    return m_liste->ListCount();
}

void CL_Connections::setEditButtons(bool an)
{
    m_editButtons = an;
    // Hides the whole bar, so the list takes its space; the work is still reachable through
    // Hinzufuegen, Bearbeiten and Loeschen.
    m_knopfLeiste->setVisible(an);
}

bool CL_Connections::SetConnection(const QString &ConnectionName)
{
    if (!m_a.SetConnection(ConnectionName))
        return false;
    const int k = m_a.Tabelle_SucheName(ConnectionName);
    // The table position is 1-based, so row k-1 is selected. A name not in the table gives -1,
    // which setListIndex ignores.
    m_liste->setListIndex(k - 1);
    return true;
}

void CL_Connections::SettingsLoad()
{
    m_a.SettingsLoad();
    Liste_Zeigen();
}

Tresor::Ergebnis CL_Connections::GespeichertesPasswort(QString &passwort) const
{
    return m_a.GespeichertesPasswort(passwort);
}

void CL_Connections::Hinzufuegen()
{
    frm_Edit dialog(m_a, 0, this);
    // Index 0 asks the dialog for a new record. A dialog that closes on activation counts as
    // cancelled.
    if (dialog.CloseOnActivate() || Umgebung::rueckfragen().dialog(dialog) != QDialog::Accepted)
        return;   // Cancel leaves the list and its selection as they were
    // The accepted dialog has filled the current record, which is appended as a new row.
    m_a.Anhaengen();
    Liste_Zeigen();
    emit Change();
}

void CL_Connections::Bearbeiten()
{
    if (m_liste->ListCount() == 0)
        return;
    // The record is found by the name without its port tail, because the caption carries "
    // [COMn]".
    const QString alt = m_liste->List(m_liste->ListIndex());
    const int k = m_a.Tabelle_SucheName(alt);
    if (k < 1)
        return;
    frm_Edit dialog(m_a, k, this);
    if (dialog.CloseOnActivate() || Umgebung::rueckfragen().dialog(dialog) != QDialog::Accepted)
        return;
    // The rebuilt list selects the current record by its possibly new name, so the edited row
    // stays selected.
    Liste_Zeigen();
    const QString neu = m_liste->List(m_liste->ListIndex());
    // Change is emitted only when the edit altered a stored field of an existing record; a plain
    // reopen stays silent.
    if (m_a.Tabelle_SucheName(neu) > 0 && m_a.RecordChanged)
        emit Change();
    if (m_a.EditedName != alt) {
        // The rename is passed to Allgemeines before the host hears of it, so handlers of
        // ItemChangeName see the table already renamed.
        m_a.Umbenannt(alt, m_a.EditedName);
        emit ItemChangeName(alt, m_a.EditedName);
    }
}

void CL_Connections::Loeschen()
{
    if (m_liste->ListCount() == 0)
        return;
    const QString name = m_liste->List(m_liste->ListIndex());
    const int k = m_a.Tabelle_SucheName(name);
    if (k < 1)
        return;
    // Asked, No the default: a connection deleted by Return would be gone
    // with its saved password once the list is kept.
    if (Umgebung::rueckfragen().meldung(this, Text(504).arg(name), mb::YesNo | mb::Question | mb::DefaultButton2,
                                        Text(503))
        != mb::Yes)
        return;
    // The record goes first, then the list is rebuilt and the selection falls on the current
    // record's row or row 0, then the signals follow.
    m_a.Loeschen(k);
    Liste_Zeigen();
    emit Change();
    emit ItemDelete(name);
}

} // namespace ranconn
