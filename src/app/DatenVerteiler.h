#pragma once
// DatenVerteilen on the program's side: after a read-out a logger window hands
// its new data here, and this hands them on to every open diagram window and
// every open function window, each of which takes what it shows of that
// logger window (a diagram its series, a function window the channels its
// functions use).
//
// The diagram and function windows join by setting the two look-ups below
// where they are opened; while they are unset nothing is handed on.
#include "logger/DatenEmpfaenger.h"

#include <QList>

#include <functional>

class FensterListen;

class DatenVerteiler final : public DatenEmpfaenger
{
public:
    explicit DatenVerteiler(const FensterListen &listen);

    // The receiver behind an open diagram (function) window's slot; nullptr: none.
    std::function<DatenEmpfaenger *(int slot)> diagrammEmpfaenger;
    std::function<DatenEmpfaenger *(int slot)> funktionsEmpfaenger;

    // Every open diagram window's receiver, then every open function window's.
    QList<DatenEmpfaenger *> empfaenger() const;

    void loggerDatenNeu(int quellModul, int kanal, const LoggerDaten &daten) override;
    void loggerSerienAuffrischen(int quellModul) override;

private:
    const FensterListen &m_listen;
};
