#pragma once
// The print service over Qt's print support: the installed printers
// (QPrinterInfo), their paper, a report on a printer with a preview first
// (QPrintPreviewDialog), and a report into a PDF file.
#include "print/DruckDienst.h"

class QWidget;
struct Kontext;

class QtDruckDienst final : public DruckDienst
{
public:
    explicit QtDruckDienst(Kontext &ctx, QWidget *eltern = nullptr);

    bool druckerListe(QStringList &namen, QString &fehler) override;
    QString aktuellerDrucker() const override { return m_aktuell; }
    void setzeAktuellerDrucker(const QString &name) override { m_aktuell = name; }
    QSizeF papier(const DruckZiel &ziel, int ausrichtung) override;
    BerichtErgebnis drucken(const BerichtQuelle &quelle, const BerichtOptionen &optionen,
                            const DruckZiel &ziel) override;

    void setzeEltern(QWidget *eltern) { m_eltern = eltern; }

private:
    Kontext &m_ctx;
    QWidget *m_eltern;
    QString m_aktuell;
};
