#pragma once
#include <QString>

// The progress window as the core sees it: a modeless box with a caption, a
// bar (0-100), a remainder text and an optional Cancel button.
class Fortschritt
{
public:
    virtual ~Fortschritt() = default;
    virtual void zeigen() = 0;                       // load and show (clears Cancel)
    virtual void schliessen() = 0;                   // unload
    virtual bool sichtbar() const = 0;
    virtual void setzeTitel(const QString &titel) = 0;
    virtual void setzeWert(int prozent) = 0;         // 0..100
    virtual void balkenSichtbar(bool sichtbar) = 0;
    virtual void setzeRest(const QString &text) = 0; // remainder label
    virtual void restOben(bool oben) = 0;            // remainder label moved to the top
    virtual void setzeShowCancel(bool zeigen) = 0;   // shows/hides the button, clears Cancel
    virtual bool cancel() const = 0;
    virtual void setzeCancel(bool gesetzt) = 0;
    virtual void auffrischen() = 0;                  // repaint and let pending events run
};

// Does nothing; for silent runs and tests that do not look at progress.
class KeinFortschritt final : public Fortschritt
{
public:
    void zeigen() override { m_cancel = false; m_sichtbar = true; }
    void schliessen() override { m_sichtbar = false; }
    bool sichtbar() const override { return m_sichtbar; }
    void setzeTitel(const QString &) override {}
    void setzeWert(int) override {}
    void balkenSichtbar(bool) override {}
    void setzeRest(const QString &) override {}
    void restOben(bool) override {}
    void setzeShowCancel(bool) override { m_cancel = false; }
    bool cancel() const override { return m_cancel; }
    void setzeCancel(bool g) override { m_cancel = g; }
    void auffrischen() override {}

private:
    bool m_cancel = false;
    bool m_sichtbar = false;
};
