#pragma once
// The connect dialog's core run without a window: the wait texts of a search
// become progress lines, waiting sleeps.
#include "dialogs/VerbindenAnsicht.h"

#include <QString>

#include <functional>

class LoggerVerbinden;

class CliAnsicht final : public VerbindenAnsicht
{
public:
    explicit CliAnsicht(std::function<void(const QString &)> fortschritt) : m_fortschritt(std::move(fortschritt)) {}

    void setzeDialog(const LoggerVerbinden *dialog) { m_dialog = dialog; }

    void auffrischen() override;
    void warte(double sekunden) override;
    void verbergen() override {}
    void wiederZeigen() override { ++wiederGezeigt; }
    void entladen() override { entladen_ = true; }

    int wiederGezeigt = 0;
    bool entladen_ = false;

private:
    std::function<void(const QString &)> m_fortschritt;
    const LoggerVerbinden *m_dialog = nullptr;
    QString m_letzter;
};
