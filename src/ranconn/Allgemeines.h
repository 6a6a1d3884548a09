#pragma once
#include "ranconn/Anschluss.h"
#include "ranconn/RanconnExport.h"
#include "ranconn/Tresor.h"

#include <QString>
#include <QVector>

namespace ranconn {

// What the connection list and its edit dialog share: the record table, the
// current record, the result of the last edit, and the way all of it is kept
// in the store (sections "Selected" and "List" of "Ranconn_Connections") and
// the saved passwords in the credential store. No widgets: the controls show
// it, the tests drive it directly.
class RANCONN_EXPORT Allgemeines
{
public:
    // The record table in list order: record k (1-based) is tabelle[k - 1].
    QVector<Anschluss> tabelle;
    // The current record: the connection the Get... members report.
    Anschluss aktuell;
    // Result of the edit dialog.
    QString EditedName;
    bool RecordChanged = false;

    int Count() const { return static_cast<int>(tabelle.size()); }
    // Record k (1-based), or nullptr outside 1..Count.
    const Anschluss *Satz(int k) const;
    Anschluss *Satz(int k);
    // 1-based index of the first record with exactly this name, or 0.
    int Tabelle_SucheName(const QString &name) const;

    // Reads the current record and the table from the store. A password that
    // an older version saved in a record is moved into the credential store.
    void SettingsLoad();
    // Writes the selection (record k becomes the current record; 0 when the
    // list is empty) and the table, after carrying out the renames and
    // deletions of saved passwords that the edits since the last save asked
    // for. False when the store refused a write.
    bool SettingsSave(int k);
    // Makes the named record current and writes it as "Selected"; false for
    // an unknown name or a refused write (nothing changes then).
    bool SetConnection(const QString &name);

    // Add: a record from the current record's values as the edit dialog left
    // them, without delay, init string or saved password; it becomes current.
    void Anhaengen();
    // Delete record k; the saved password goes with it at the next save.
    void Loeschen(int k);
    // The edit dialog renamed a record; its saved password follows at the
    // next save.
    void Umbenannt(const QString &alt, const QString &neu);

    // A value of the stored current record ("Selected").
    QString Gespeichert(const QString &schluessel, const QString &vorgabe = QString()) const;

    // Saves the password of the current record in the credential store (an
    // empty text removes it) and sets the record's marker. False when the
    // password was to be saved but no credential store took it; the record
    // then has no saved password.
    bool PasswortSetzen(const QString &passwort);
    // The saved password of the stored current connection.
    Tresor::Ergebnis GespeichertesPasswort(QString &passwort) const;

    // The marker of a saved password in the PWC field. It holds a character
    // that the scrambled form of older versions cannot (their characters are
    // all below U+0100), so the two are never mixed up.
    static const QString Marke;
    static bool PasswortGespeichert(const QString &pwc);

    // Text to number as the store holds them ("-1" true, "0" false).
    static int16_t Als16(const QString &text, int16_t vorgabe);
    static int32_t Als32(const QString &text, int32_t vorgabe);
    static bool AlsSchalter(const QString &text);
    static QString Schalter(bool wert);

    static const QString Selected, List;

private:
    struct TresorSchritt {
        bool loeschen = false;
        QString alt, neu;
    };
    QVector<TresorSchritt> m_tresorSchritte;

    void tresorAbgleichen();
    Anschluss leseSatz(const QString &abschnitt, const QString &suffix) const;
    bool schreibeSatz(const QString &abschnitt, const QString &suffix, const Anschluss &a) const;
    QString altesPasswortUebernehmen(const QString &name, const QString &pwc) const;
};

} // namespace ranconn
