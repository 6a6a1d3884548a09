#pragma once
// A logger window for the read-out dialog's tests: its own record and
// read-out, an unsaved flag and a scripted save-as.
#include "dialogs/LeseFenster.h"

#include "base/Kontext.h"

// A logger window with its own record and read-out.
struct FakeFenster final : LeseFenster
{
    FakeFenster(Kontext &ctx, const QString &caption) : lesen(ctx, m), name(caption) { lesen.Caption = caption; }
    LoggerModell &modell() override { return m; }
    LoggerSpeicherLesen &leser() override { return lesen; }
    QString caption() const override { return name; }
    bool ungespeichert() const override { return offen; }
    void AufzeichnungenDarstellen() override
    {
        ++dargestellt;
        m.Info_LMA_AufzeichnungsIndex = qint16(m.Info_LMA_Anzahl - 1);
    }
    int DateiSpeichernUnter() override
    {
        ++speichern;
        if (speichernErgebnis == 0)
            offen = false;
        return speichernErgebnis;
    }

    LoggerModell m;
    LoggerSpeicherLesen lesen;
    QString name;
    bool offen = false;
    int speichernErgebnis = 0;
    int speichern = 0;
    int dargestellt = 0;
};
