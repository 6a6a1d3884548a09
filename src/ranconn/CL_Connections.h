#pragma once
#include "ranconn/Allgemeines.h"
#include "ranconn/RanconnExport.h"
#include "ranconn/Tresor.h"

#include <QWidget>

#include <cstdint>

class QPushButton;

namespace ranconn {

class CL_Anschluesse;

// The connection manager: the list of logger connections with the buttons
// to add, edit and delete them. It reads the store when it is created, keeps
// the table in memory, and writes it back when the host calls SettingsSave.
// The Get... members report the stored current connection.
class RANCONN_EXPORT CL_Connections : public QWidget
{
    Q_OBJECT
public:
    explicit CL_Connections(QWidget *parent = nullptr);
    ~CL_Connections() override;

    QString VersionString() const;
    QString GetName() const;
    QString GetNumber() const;
    bool GetAutoOffHookEnabled() const;
    // The stored marker of a saved password: empty or "0" when none.
    QString GetPasswordSaved() const;
    // Saves the password of the current connection in the credential store
    // (an empty text: no saved password), marks the record and saves the
    // list. False when the password was to be saved but no credential store
    // took it.
    bool SetPasswordSaved(const QString &passwort);
    int16_t GetAutoOffHookTime() const;
    int16_t GetConverter() const;
    bool GetConnectionIsRemote() const;
    int32_t GetAdditionalDelay() const;
    QString GetRemoteInitString() const;
    int16_t GetPort() const;
    bool Liste_Zeigen();
    int16_t Liste_SucheName(const QString &Name) const;
    void SetLanguage(int16_t LanCode);
    void SetFalkmer(bool IsFalkmer);
    bool SettingsSave();
    int16_t ItemCount() const;
    bool EditButtons() const { return m_editButtons; }
    void setEditButtons(bool an);
    bool SetConnection(const QString &ConnectionName);

    // Reads the store again (done when the control is created).
    void SettingsLoad();
    // The saved password of the stored current connection, from the
    // credential store.
    Tresor::Ergebnis GespeichertesPasswort(QString &passwort) const;

    // The buttons' work, also for a host that offers it elsewhere.
    void Hinzufuegen();
    void Bearbeiten();
    void Loeschen();

    Allgemeines &allgemeines() { return m_a; }
    CL_Anschluesse *Anschluesse() const { return m_liste; }

signals:
    void ItemDelete(const QString &Name);
    void ItemChangeName(const QString &OldName, const QString &NewName);
    void Change();
    void DblClick();

private:
    void texteSetzen();
    void knoepfePruefen();

    Allgemeines m_a;
    CL_Anschluesse *m_liste;
    QWidget *m_knopfLeiste;
    QPushButton *btn_add, *btn_edit, *btn_delete;
    bool m_editButtons = true;
};

} // namespace ranconn
