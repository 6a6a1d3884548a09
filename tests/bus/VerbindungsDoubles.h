#pragma once
// Small stand-ins for what the connection handling talks to: the status bar,
// the password dialog, the progress window and a clock that runs.
#include "base/Fortschritt.h"
#include "base/Uhr.h"
#include "bus/PasswortAbfrage.h"
#include "bus/VerbindungsAnzeige.h"

class Anzeige final : public VerbindungsAnzeige
{
public:
    void panel3Bild(Bild b) override { bild = b; }
    void panel3Text(const QString &t) override { text3 = t; }
    void panel4Text(const QString &t) override { text4 = t; }
    Bild bild = Bild::Keins;
    QString text3, text4 = QStringLiteral("countdown");
};

class Abfrage final : public PasswortAbfrage
{
public:
    QString gespeichertesPasswort() override { return gespeichert; }
    bool abfragen() override
    {
        ++gefragt;
        return erfolg;
    }
    QString gespeichert;
    bool erfolg = true;
    int gefragt = 0;
};

// A progress window that remembers whether it is shown.
class Fenster final : public Fortschritt
{
public:
    void zeigen() override { sichtbar_ = true; }
    void schliessen() override { sichtbar_ = false; }
    bool sichtbar() const override { return sichtbar_; }
    void setzeTitel(const QString &t) override { titel = t; }
    void setzeWert(int) override {}
    void balkenSichtbar(bool) override {}
    void setzeRest(const QString &t) override { rest = t; }
    void restOben(bool) override {}
    void setzeShowCancel(bool) override {}
    bool cancel() const override { return false; }
    void setzeCancel(bool) override {}
    void auffrischen() override {}
    bool sichtbar_ = false;
    QString titel, rest;
};

// Moves 10 ms forward every time it is read, like time passing during bus calls.
class LaufendeUhr final : public Uhr
{
public:
    Datum jetzt() const override { return 45000.5; }
    qint64 tickMs() const override { return t += 10; }
    mutable qint64 t = 0;
};

