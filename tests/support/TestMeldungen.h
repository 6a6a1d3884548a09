#pragma once
#include "base/Meldungen.h"

#include <QList>
#include <functional>
#include <QString>

// Records every message and answers from a script (first in, first out);
// with the script empty it answers with the box's first button.
class TestMeldungen final : public Meldungen
{
public:
    struct Eintrag
    {
        QString text;
        int stil = 0;
        QString titel;
    };

    int zeige(const QString &text, int stil, const QString &titel) override;
    void piep() override { ++piepse; }

    void antworte(int antwort) { m_script.append(antwort); }
    void leeren() { gezeigt.clear(); m_script.clear(); }
    const Eintrag &letzte() const { return gezeigt.last(); }

    QList<Eintrag> gezeigt;
    int piepse = 0;
    // Called while the box is "open" (to look at flags then).
    std::function<void()> waehrendOffen;

private:
    QList<int> m_script;
};
