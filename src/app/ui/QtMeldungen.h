#pragma once
#include "base/Meldungen.h"

class QWidget;

// Message boxes shown with QMessageBox.
class QtMeldungen final : public Meldungen
{
public:
    explicit QtMeldungen(QWidget *eltern = nullptr) : m_eltern(eltern) {}
    void setzeEltern(QWidget *eltern) { m_eltern = eltern; }
    int zeige(const QString &text, int stil, const QString &titel) override;
    void piep() override;
    void warteZeiger(bool an) override;

private:
    QWidget *m_eltern;
};
