/*
 * Connection list held in the test: each getter returns a public field a test sets, SettingsSave
 * only counts its calls, and SetPasswordSaved logs every argument. tresorAntwortet decides both
 * whether the saved password can be read and whether a non-empty one can be stored. This lets one
 * flag drive the connection dialog's password outcomes.
 */
#pragma once
// A connection list held in the test: the stored current connection, its
// saved password, and what the dialogs asked of it.
#include "dialogs/Anschlussliste.h"

#include <QStringList>

class FakeAnschlussliste final : public Anschlussliste
{
public:
    QString name = QStringLiteral("Lab"), nummer = QStringLiteral("0");
    bool offHook = false, fern = false;
    int16_t offHookZeit = 10, konverter = 6, port = 2;
    int32_t verzoegerung = 0;
    QString init;
    int16_t anzahl = 1;
    QString passwort;                 // saved password ("" none)
    bool tresorAntwortet = true;
    int gespeichert = 0;              // SettingsSave calls
    QStringList passwortGesetzt;      // SetPasswordSaved arguments

    QString GetName() const override { return name; }
    QString GetNumber() const override { return nummer; }
    bool GetAutoOffHookEnabled() const override { return offHook; }
    int16_t GetAutoOffHookTime() const override { return offHookZeit; }
    int16_t GetConverter() const override { return konverter; }
    bool GetConnectionIsRemote() const override { return fern; }
    int32_t GetAdditionalDelay() const override { return verzoegerung; }
    QString GetRemoteInitString() const override { return init; }
    int16_t GetPort() const override { return port; }
    int16_t ItemCount() const override { return anzahl; }
    bool SettingsSave() override
    {
        ++gespeichert;
        return true;
    }
    // Three outcomes. No saved password gives Keins. A saved one with an answering store gives
    // Bereit and the password. A saved one without an answering store gives KeinSpeicher and an
    // empty pw.
    PasswortStand GespeichertesPasswort(QString &pw) const override
    {
        pw = tresorAntwortet ? passwort : QString();
        if (passwort.isEmpty())
            return PasswortStand::Keins;
        return tresorAntwortet ? PasswortStand::Bereit : PasswortStand::KeinSpeicher;
    }
    // Every call is logged first. With a silent store a non-empty password is refused and kept out
    // of passwort; an empty one is always accepted and clears it.
    bool SetPasswordSaved(const QString &pw) override
    {
        passwortGesetzt << pw;
        if (!tresorAntwortet && !pw.isEmpty())
            return false;
        passwort = pw;
        return true;
    }
};
