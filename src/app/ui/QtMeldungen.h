#pragma once
#include "base/Meldungen.h"

class QMessageBox;
class QString;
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

    // Room above the text, and a width that holds the whole title.
    static void rahmen(QMessageBox &box, const QString &titel);

private:
    QWidget *m_eltern;
};
