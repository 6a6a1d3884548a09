#pragma once
#include <QString>

// Message boxes as the core sees them. Styles and answers use the classic
// numeric values so that a style is "buttons + icon".
namespace mb {
// Buttons
inline constexpr int OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5;
// Icons
inline constexpr int Critical = 16, Question = 32, Exclamation = 48, Information = 64;
// Flags
inline constexpr int DefaultButton2 = 256, DefaultButton3 = 512, Vordergrund = 65536;
// Answers
inline constexpr int Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7;
inline int knoepfe(int stil) { return stil & 7; }
inline int symbol(int stil) { return stil & 0x70; }
} // namespace mb

class Meldungen
{
public:
    virtual ~Meldungen() = default;
    // Shows a modal message box and returns the button pressed (mb::Antwort).
    virtual int zeige(const QString &text, int stil, const QString &titel) = 0;
    // A short beep (before a dialog that asks for input).
    virtual void piep() {}
    // Hourglass on/off.
    virtual void warteZeiger(bool /*an*/) {}
};

// Discards every message and answers with the box's first button (for silent runs).
class StilleMeldungen final : public Meldungen
{
public:
    int zeige(const QString &, int stil, const QString &) override;
};
