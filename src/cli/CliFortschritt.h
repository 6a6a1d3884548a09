#pragma once
// The progress window of a run without a person: the caption and every tenth
// of the bar as plain lines on the error stream. Cancel is never pressed.
#include "base/Fortschritt.h"

#include <QString>

#include <functional>

class CliFortschritt final : public Fortschritt
{
public:
    explicit CliFortschritt(std::function<void(const QString &)> zeile) : m_zeile(std::move(zeile)) {}

    void zeigen() override;
    void schliessen() override { m_sichtbar = false; }
    bool sichtbar() const override { return m_sichtbar; }
    void setzeTitel(const QString &titel) override;
    void setzeWert(int prozent) override;
    void balkenSichtbar(bool) override {}
    void setzeRest(const QString &) override {}
    void restOben(bool) override {}
    void setzeShowCancel(bool) override { m_cancel = false; }
    bool cancel() const override { return m_cancel; }
    void setzeCancel(bool gesetzt) override { m_cancel = gesetzt; }
    void auffrischen() override {}

private:
    std::function<void(const QString &)> m_zeile;
    QString m_titel;
    int m_zehntel = -1;
    bool m_sichtbar = false;
    bool m_cancel = false;
};
