#pragma once
// DatenVerteilen on the program's side: after a read-out a logger window hands
// its new data here, and this hands them on to every open diagram window and
// every open function window, each of which takes what it shows of that
// logger window (a diagram its series, a function window the channels its
// functions use).
//
// Whoever keeps the diagram and function windows sets `fenster`; while it is
// unset nothing is handed on.
#include "logger/DatenEmpfaenger.h"

#include <QList>

#include <functional>

class DatenVerteiler final : public DatenEmpfaenger
{
public:
    // Every open diagram and function window that follows new logger data.
    std::function<QList<DatenEmpfaenger *>()> fenster;

    void loggerDatenNeu(int quellModul, int kanal, const LoggerDaten &daten) override;
    void loggerSerienAuffrischen(int quellModul) override;

private:
    QList<DatenEmpfaenger *> empfaenger() const;
};
