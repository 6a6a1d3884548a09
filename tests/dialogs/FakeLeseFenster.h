#pragma once
// A logger window for the read-out dialog's tests: a session of its own, its
// unsaved mark and a scripted save-as.
#include "base/Kontext.h"
#include "logger/LoggerModell.h"
#include "logger/LoggerSitzung.h"
#include "logger/LoggerSteuerung.h"

#include <memory>
#include <vector>

struct FakeFenster
{
    FakeFenster(Kontext &ctx, const QString &caption) : sitzung(ctx, caption, 1), m(sitzung.modell()) {}

    // Save-as as the dialog asks for it: true when saved.
    bool speichernUnter()
    {
        ++speichern;
        if (speichernErgebnis == 0)
            sitzung.setzeUngespeichert(false);
        return speichernErgebnis == 0;
    }

    LoggerSitzung sitzung;
    LoggerModell &m;
    int speichernErgebnis = 0;   // 0 saved, 2 cancelled, another number an error
    int speichern = 0;
};

// The windows into the dialog's list (slots from 1), their save-as wired.
template <typename Dialog>
void einsetzen(Dialog &d, std::vector<std::unique_ptr<FakeFenster>> &fenster)
{
    int slot = 1;
    for (auto &f : fenster) {
        f->sitzung.setzeSlot(slot++);
        d.sitzungen.append(&f->sitzung);
    }
    d.speichernUnter = [&fenster](LoggerSitzung &s) {
        for (auto &f : fenster)
            if (&f->sitzung == &s)
                return f->speichernUnter();
        return false;
    };
}
